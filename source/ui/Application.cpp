#include "Application.h"

#include "engine/DbError.h"

#include <QMessageBox>
#include <QScopedValueRollback>
#include <exception>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // No display name of its own: the platform would add it to every window title ("Welcome to
    // Quillary! — Quillary"). Message boxes that ask for it get the application's name.
    setApplicationName(QStringLiteral("Quillary"));
    setApplicationVersion(QStringLiteral("1.3.1"));
    setDesktopFileName(QStringLiteral("quillary"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &error) {
        reportError(error.message());
    } catch (const std::exception &error) {
        reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportError(tr("An unexpected error occurred."));
    }
    return false;
}

void Application::reportError(const QString &message)
{
    if (m_reportDepth >= 2) {
        qWarning("Error while an error was being reported: %s", qUtf8Printable(message));
        return;
    }
    const QScopedValueRollback<int> depth(m_reportDepth, m_reportDepth + 1);
    if (m_reportDepth == 1 && m_errorHandler) {
        m_errorHandler(message);
        return;
    }
    if (m_plainHandler) {
        m_plainHandler(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillary"), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
