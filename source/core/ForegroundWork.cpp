#include "ForegroundWork.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <atomic>
#include <chrono>

namespace {

std::atomic<bool> windowBusy{false};
std::atomic<qint64> commandStart{0}; // ms on the steady clock

// A window that never waits for events (a command that runs long, a loop that only polls them)
// holds reads up no longer than this after its last command began.
constexpr qint64 LongestHoldMs = 250;

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Once per event dispatcher: the busy time ends when its thread is about to wait.
void followEventLoop()
{
    static QAbstractEventDispatcher *followed = nullptr;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || dispatcher == followed)
        return;
    followed = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                     [] { windowBusy.store(false, std::memory_order_relaxed); });
    QObject::connect(dispatcher, &QObject::destroyed, [] { followed = nullptr; });
}

} // namespace

namespace ForegroundWork {

void commandStarted()
{
    followEventLoop();
    commandStart.store(nowMs(), std::memory_order_relaxed);
    windowBusy.store(true, std::memory_order_relaxed);
}

bool busy()
{
    return windowBusy.load(std::memory_order_relaxed) &&
           nowMs() - commandStart.load(std::memory_order_relaxed) < LongestHoldMs;
}

} // namespace ForegroundWork
