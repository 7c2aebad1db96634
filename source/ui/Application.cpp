#include "Application.h"

#include "engine/DbError.h"

#include <QMessageBox>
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
        reportError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

void Application::reportError(const QString &message)
{
    // An error while the report itself is open must not stack report upon report.
    if (m_reporting)
        return;
    m_reporting = true;
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_reporting};
    if (m_errorHandler) {
        m_errorHandler(message);
        return;
    }
    QMessageBox::critical(nullptr, QStringLiteral("Quillary"), message);
}
