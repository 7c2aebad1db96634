#pragma once

#include <QApplication>
#include <functional>

// The application object. Errors must never cross Qt's event loop: every event handler runs inside
// notify(), which catches what escapes a command, abandons that command and reports the error.
class Application final : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    // Who reports an error that no command handled (the main window once it exists).
    void setErrorHandler(std::function<void(const QString &)> handler) { m_errorHandler = std::move(handler); }
    // Reports an error: through the error handler; while that report is open, in a plain message box
    // (setPlainErrorHandler replaces it); while that box is open too, only in the log, so an error
    // that repeats (in a paint handler, say) cannot stack windows without end.
    void reportError(const QString &message);
    void setPlainErrorHandler(std::function<void(const QString &)> handler) { m_plainHandler = std::move(handler); }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::function<void(const QString &)> m_errorHandler;
    std::function<void(const QString &)> m_plainHandler;
    int m_reportDepth = 0;
};
