#pragma once

#include "DaySums.h"

#include <QString>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;

// Reads the day sums of a book on a worker thread, on a connection of its own, a slice of rows at
// a time so that a writer never waits long for the file. The sums say nothing of writes made while
// they were read: whoever takes them compares the book's state before and after.
class DaySumsReader final
{
public:
    // `finished` runs on the worker once the read ended, whatever its outcome.
    DaySumsReader(const QString &path, const QString &password, std::function<void()> finished);
    // Stops a read in progress and waits for the worker: nothing here can fail.
    ~DaySumsReader();
    DaySumsReader(const DaySumsReader &) = delete;
    DaySumsReader &operator=(const DaySumsReader &) = delete;

    // Waits for the worker; the sums, or nothing when the read failed or was stopped.
    std::optional<DaySums> take();

private:
    void run(const QString &path, const QString &password);
    // The sums, or nothing when the read failed or was stopped.
    std::optional<DaySums> read(const QString &path, const QString &password);
    void stop() noexcept;

    std::mutex m_lock;
    sqlite3 *m_reading = nullptr; // while a slice may run: what stop() interrupts
    bool m_stopped = false;
    std::optional<DaySums> m_sums;
    std::function<void()> m_finished;
    std::thread m_worker; // last: it starts once everything above is in place
};
