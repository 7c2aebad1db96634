#pragma once

#include "DaySums.h"
#include "TransactionsFollower.h"
#include "TransactionsPass.h"
#include "engine/Connection.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>

class Statement;

// The balance of all transactions dated before a day, as "SELECT sum(coalesce(inflow,0)-
// coalesce(outflow,0)) FROM transactions where tdate < :day" gives it (a NULL amount counts as 0),
// without walking the table at every call.
//
// A book that keeps its sums per block of days itself (StoredSums) answers from them and the rows
// of the bound's own block: they are read again (a few thousand rows) whenever the book may have
// changed since, by this connection (its count of changed rows, a rollback, a failed write) or
// another (data_version), or its schema changed.
//
// Without them (a read-only book that could not get them), the sums per day are read in one pass
// over the table and then kept current by the connection's row triggers (TransactionsFollower);
// anything they might have missed drops the sums, and the next call reads the table again.
//
// The pass over a large book takes a noticeable moment. A caller that can show its figure later
// asks with balanceBeforeOrPending: the pass then runs on a worker (BackgroundPass), and the sums
// are taken over when the book did not change meanwhile (read again otherwise).
class RunningTotals final
{
public:
    explicit RunningTotals(Connection &connection);
    ~RunningTotals();
    RunningTotals(const RunningTotals &) = delete;
    RunningTotals &operator=(const RunningTotals &) = delete;

    // The sum of inflow - outflow (a NULL amount as 0) of the transactions whose "tdate" is before
    // `day`, NULL (an invalid QVariant) when there is none, as the query gives it. False when it cannot answer: no open
    // connection, a bound that is not a whole day count, or amounts out of the range it counts in;
    // the caller then runs the query. Waits for a pass running on the worker. Throws DbError when
    // reading the table fails.
    bool balanceBefore(const QVariant &day, QVariant *amount);

    enum class Answer { Known, Pending, Unknown };
    // As balanceBefore (Known, or Unknown where that returns false), but never reads a large book
    // on this thread: Pending while its pass runs on the worker; the `ready` callback of
    // setBackgroundPass runs once the sums are in (or once the pass failed, when asking again
    // reads the table here).
    Answer balanceBeforeOrPending(const QVariant &day, QVariant *amount);
    bool pending() const { return m_pass.running(); }

    // Where a worker finds the book (its file and password), and what runs on this thread when
    // its pass is over.
    using Book = PassBook;
    void setBackgroundPass(std::function<Book()> book, std::function<void()> ready);
    // Books smaller than this are read on the caller's thread: that takes no longer.
    void setBackgroundThreshold(qint64 bytes) { m_pass.schedule().setThreshold(bytes); }
    static constexpr qint64 DefaultBackgroundBytes = PassSchedule::DefaultThresholdBytes;

    // One pass's count of the table's rows (on the worker).
    struct Tally
    {
        static const char *const Columns;
        DaySums sums;
        void addRow(const Statement &row, int first);
        void finish() { sums.flush(); }
    };

    // Forgets the sums (they are read again at the next call).
    void reset();

    // For tests: how often the table was read (on this thread, or on the worker, whether or not
    // its sums were taken over).
    int passes() const { return m_passes; }
    // For tests: how often the sums the book keeps were read.
    int storedReads() const { return m_storedReads; }

private:
    bool validBound(const QVariant &day) const;
    // False when the rows of the bound's block cannot be counted exactly. Throws DbError.
    bool sumBefore(qint64 before, QVariant *amount) const;
    bool stillValid() const;
    // Takes the sums the book keeps, when it keeps them current; false otherwise.
    bool readStored();
    void build();
    bool prepareHandle();
    void takeSums(DaySums sums, bool counted); // counted: the pass is in passes() already
    void add(int sign, int tdateType, double tdate, int amountType, double amount);
    void passFinished();
    bool adoptPass();
    friend struct RunningTotalsCallbacks; // the SQLite callbacks

    Connection &m_connection;
    // Keeps the sums current with this connection's writes: per day and per block, or per block
    // only over the sums the book keeps.
    TransactionsFollower m_follower;
    QMetaObject::Connection m_failedWrites;
    QMetaObject::Connection m_rollbacks;
    QMetaObject::Connection m_closing;
    bool m_valid = false;
    bool m_outOfRange = false;
    int m_passes = 0;
    int m_storedReads = 0;
    bool m_stored = false;              // the sums come from the book's own table
    bool m_storedFollowed = false;      // and this connection's writes reach them through the follower
    Connection::BookState m_storedState; // the book when they were read
    // Per day (not with stored sums), and per block of days for the long run of whole blocks
    // before a bound.
    DayCells m_days;
    DayCells m_blocks;

    std::function<void()> m_ready;
    BackgroundPass<Tally> m_pass; // last: its worker ends before anything it could reach goes
};
