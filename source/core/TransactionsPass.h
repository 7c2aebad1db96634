#pragma once

#include "engine/Connection.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class Statement;
struct sqlite3;

// Reads the transactions table on a worker thread, on a connection of its own, a slice of rows at
// a time so that a writer never waits long for the file. Says nothing of writes made while it
// read: whoever uses what it read compares the book's state before and after.
class TransactionsSliceReader final
{
public:
    // Sees each row on the worker: the rowid in column 0, the columns asked for from 1.
    using Row = std::function<void(const Statement &row)>;
    // `finished` runs on the worker once the read ended, whatever its outcome.
    TransactionsSliceReader(const QString &path, const QString &password, const QString &columns, Row row,
                            std::function<void()> finished);
    // Stops a read in progress and waits for the worker: nothing here can fail.
    ~TransactionsSliceReader();
    TransactionsSliceReader(const TransactionsSliceReader &) = delete;
    TransactionsSliceReader &operator=(const TransactionsSliceReader &) = delete;

    // Waits for the worker; true when every row was read (false when the read failed or was stopped).
    bool wait();

private:
    bool read(const QString &path, const QString &password, const QString &columns);
    // Whether the read gives way to the window now (see ForegroundWork), and the wait while it does.
    bool windowBusy() const;
    void giveWayToTheWindow() const;

    std::atomic<bool> m_waitedFor{false}; // the window waits for the read: it no longer gives way
    std::atomic<bool> m_stopping{false};
    std::mutex m_lock;
    sqlite3 *m_reading = nullptr; // while a slice may run: what the destructor interrupts
    bool m_stopped = false;
    bool m_complete = false;
    Row m_row;
    std::function<void()> m_finished;
    std::thread m_worker; // last: it starts once everything above is in place
};

// Where a worker finds the book: its file and password.
struct PassBook
{
    QString path;
    QString password;
};

// When a pass over a large book runs on a worker, and whether what it read still holds once it is
// in: only when nothing changed the book meanwhile (its state as Connection::bookState tells it),
// and the connection is outside a transaction. A few failed passes in a row and the owner reads
// the table on its own thread instead.
class PassSchedule final
{
public:
    explicit PassSchedule(Connection &connection);
    ~PassSchedule();
    PassSchedule(const PassSchedule &) = delete;
    PassSchedule &operator=(const PassSchedule &) = delete;

    // Where the worker finds the book; what runs on the owner's thread once a pass has ended.
    void setBook(std::function<PassBook()> book, std::function<void()> arrived);
    // Books smaller than this are read on the owner's thread: that takes no longer.
    void setThreshold(qint64 bytes) { m_thresholdBytes = bytes; }
    static constexpr qint64 DefaultThresholdBytes = 4 * 1024 * 1024;

    // The book to read on a worker now, or nothing when a pass should not start; a pass that
    // starts is given `notice()` as what it runs when finished.
    std::optional<PassBook> begin();
    // Posts the end of the pass begun last to the owner's thread; a notice of an older pass is
    // never taken for a newer one.
    std::function<void()> notice();
    // Whether the notice of `pass` arrived for the pass still running.
    bool latest(quint64 pass) const { return pass == m_number; }
    // Whether the book is as it was when the pass began. Throws DbError.
    bool unchanged() const;
    void failed() { ++m_failed; }
    void succeeded() { m_failed = 0; }

private:
    Connection &m_connection;
    std::function<PassBook()> m_book;
    std::function<void()> m_arrived;
    qint64 m_thresholdBytes = DefaultThresholdBytes;
    int m_failed = 0;             // in a row
    Connection::BookState m_start; // the book when the latest pass began
    quint64 m_number = 0;         // of the latest pass begun
    // Receives the workers' notices on the owner's thread; outlives every worker that posts to it.
    std::unique_ptr<QObject> m_inbox;
};

// A tally of the transactions table (the sums per day, the notes dictionary) counted on a worker
// for a large book and taken over on the owner's thread (see PassSchedule). A Tally has
// `static const char *const Columns` (what it reads of each row), `void addRow(const Statement &,
// int firstColumn)` and `void finish()`.
template <typename Tally>
class BackgroundPass final
{
public:
    enum class Outcome { None, NotRead, Stale, Taken };

    explicit BackgroundPass(Connection &connection) : m_schedule(connection) {}

    PassSchedule &schedule() { return m_schedule; }
    bool running() const { return m_run != nullptr; }
    // Starts a pass when the book is large enough; false when none runs now.
    bool start()
    {
        if (m_run)
            return true;
        const std::optional<PassBook> book = m_schedule.begin();
        if (!book)
            return false;
        m_run = std::make_unique<Run>(*book, m_schedule.notice());
        return true;
    }
    // Waits for the running pass and gives its tally to `adopt` when it holds for the book as it is
    // now; `adopt` says whether it took it. Throws DbError.
    Outcome finish(const std::function<bool(Tally &&)> &adopt)
    {
        const std::unique_ptr<Run> run = std::move(m_run);
        if (!run)
            return Outcome::None;
        if (!run->reader.wait()) {
            m_schedule.failed();
            return Outcome::NotRead;
        }
        run->tally.finish();
        if (!m_schedule.unchanged() || !adopt(std::move(run->tally))) {
            m_schedule.failed();
            return Outcome::Stale;
        }
        m_schedule.succeeded();
        return Outcome::Taken;
    }
    void stop() noexcept { m_run.reset(); }

private:
    struct Run
    {
        Run(const PassBook &book, std::function<void()> finished)
            : reader(book.path, book.password, QString::fromLatin1(Tally::Columns),
                     [this](const Statement &row) { tally.addRow(row, 1); }, std::move(finished))
        {
        }
        Tally tally;
        TransactionsSliceReader reader; // after the tally: the worker ends before the tally goes
    };

    PassSchedule m_schedule; // before the run: its inbox outlives the worker
    std::unique_ptr<Run> m_run;
};
