#pragma once

#include <QString>
#include <functional>
#include <utility>

// A command starts in a slot, a callback or an event handler that Qt's own frames call. Debian
// builds Qt Gui and Widgets without exception tables, so an error must never unwind through those
// frames: every command's connection runs it through guarded(), which ends the command at its
// error and opens the error report, as Application::notify does for what still arrives there.
namespace CommandGuard {

// Runs the command; a DbError or another std::exception it throws is reported and gives false.
bool run(const std::function<void()> &command);
// Hands the message to the application's error report (the log when there is no application
// object of ours, as in some tests).
void report(const QString &message);

} // namespace CommandGuard

// The command for connect(): takes as many of the signal's arguments as the function does.
template <typename Function> auto guarded(Function function)
{
    return [function = std::move(function)](auto &&...args) -> decltype(void(function(args...))) {
        CommandGuard::run([&] { function(args...); });
    };
}

// A member function of an area, the window or a dialog as the command: guarded(this, &DatabaseMenu::Backup1Click).
template <typename Object, typename Class, typename Result, typename... Args>
auto guarded(Object *object, Result (Class::*member)(Args...))
{
    return [object, member](Args... args) { CommandGuard::run([&] { (object->*member)(args...); }); };
}
