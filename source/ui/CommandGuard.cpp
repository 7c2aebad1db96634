#include "CommandGuard.h"

#include "Application.h"
#include "ForegroundWork.h"
#include "engine/DbError.h"

#include <QCoreApplication>
#include <exception>

namespace CommandGuard {

bool run(const std::function<void()> &command)
{
    // Reads on workers give way until the window has done the command and painted it.
    ForegroundWork::commandStarted();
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
