#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QVariant>
#include <QtGlobal>
#include <map>

class Connection;
struct sqlite3;

// The balance of all transactions dated before a day, as "SELECT sum(coalesce(inflow,0)-
// coalesce(outflow,0)) FROM transactions where tdate < :day" gives it (a NULL amount counts as 0),
// without walking the table at every call: the sums per day are read in one pass over the table
// and then kept current by row triggers that live only on this connection (TEMP, never in the
// file), so every write is seen whatever path it takes (data sets, statements by key, approvals,
// plain SQL).
//
// Anything the triggers might have missed drops the sums, and the next call reads the table again:
// a rolled-back transaction, a failed write, a change of the schema (a rebuilt table loses its
// triggers), another connection writing to the file, another handle. Amounts count in units of
// 1/10000, the precision of a money column, so adding and taking away a row leaves no rounding.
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
    // the caller then runs the query. Throws DbError when reading the table fails.
    bool balanceBefore(const QVariant &day, QVariant *amount);

    // Forgets the sums (they are read again at the next call).
    void reset();

    // For tests: how often the table was read.
    int passes() const { return m_passes; }

private:
    struct Cell
    {
        __int128 units = 0; // amounts in 1/10000
        qint64 rows = 0;    // rows counted (a row whose amounts are both NULL counts, with 0)
    };

    bool stillValid() const;
    void build();
    void install();
    void uninstall() noexcept;
    bool rowAmount(int tdateType, double tdate, int amountType, double amount, qint64 *day, __int128 *units);
    void add(int sign, int tdateType, double tdate, int amountType, double amount);
    qint64 pragma(const char *sql) const;
    friend struct RunningTotalsCallbacks; // the SQLite callbacks

    Connection &m_connection;
    QMetaObject::Connection m_failedWrites;
    QMetaObject::Connection m_rollbacks;
    QByteArray m_name;                // of the function and the triggers: each instance has its own
    sqlite3 *m_installedOn = nullptr; // the handle carrying the triggers, the function and the hook
    quint64 m_serial = 0;
    bool m_valid = false;
    bool m_outOfRange = false;
    qint64 m_schemaVersion = 0;
    qint64 m_dataVersion = 0;
    int m_passes = 0;
    // Per day, and per block of days for the long run of whole blocks before a bound.
    std::map<qint64, Cell> m_days;
    std::map<qint64, Cell> m_blocks;
};
