#include "CommandGuard.h"

#include "Application.h"
#include "engine/DbError.h"

#include <QCoreApplication>
#include <exception>

namespace CommandGuard {

bool run(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const DbError &error) {
        report(error.message());
    } catch (const std::exception &error) {
        report(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void report(const QString &message)
{
    if (auto *application = qobject_cast<Application *>(QCoreApplication::instance()))
        application->reportError(message);
    else
        qWarning("Error in a command: %s", qUtf8Printable(message));
}

} // namespace CommandGuard
