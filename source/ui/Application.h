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
    void reportError(const QString &message);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::function<void(const QString &)> m_errorHandler;
    bool m_reporting = false;
};
