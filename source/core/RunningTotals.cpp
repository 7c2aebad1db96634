/*
 * Keeps the sum of inflow minus outflow of every transaction by day and by block of
 * StoredSums::BlockDays days, so that the balance before a day is the sum of the blocks before its
 * block plus the days of its own block. The sums come from the book's stored block sums when
 * StoredSums finds them current, otherwise from a full scan, done here by build or on a background
 * pass that adoptPass takes over. Temporary triggers installed by the follower pass each of this
 * connection's inserts, deletes and updates to add, which keeps both maps in step. A failed write
 * or a rollback marks the sums invalid, and closing the book stops the pass.
 */
#include "RunningTotals.h"

#include "StoredSums.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/Statement.h"

#include <cmath>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr qint64 BlockDays = StoredSums::BlockDays;
// Bounds beyond this are no day the sums know.
constexpr double MaxDay = 1e15;

qint64 blockOf(qint64 day)
{
    return StoredSums::blockOf(day);
}

// %1 stands for the instance's name.
const TransactionsFollower::Triggers triggers = {
    "CREATE TEMP TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON transactions BEGIN "
    "SELECT %1(1, new.tdate, coalesce(new.inflow, 0) - coalesce(new.outflow, 0)); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON transactions BEGIN "
    "SELECT %1(-1, old.tdate, coalesce(old.inflow, 0) - coalesce(old.outflow, 0)); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS %1_update AFTER UPDATE OF tdate, inflow, outflow ON transactions BEGIN "
    "SELECT %1(-1, old.tdate, coalesce(old.inflow, 0) - coalesce(old.outflow, 0)); "
    "SELECT %1(1, new.tdate, coalesce(new.inflow, 0) - coalesce(new.outflow, 0)); END",
};

} // namespace

struct RunningTotalsCallbacks
{
    // The SQL function the triggers call; it always returns NULL and ignores calls while the sums
    // are invalid or the follower is not counting.
    static void change(sqlite3_context *context, int argc, sqlite3_value **argv)
    {
        auto *self = static_cast<RunningTotals *>(sqlite3_user_data(context));
        sqlite3_result_null(context);
        if (!self || argc != 3 || !self->m_valid || !self->m_follower.counting())
            return;
        self->add(sqlite3_value_int(argv[0]), sqlite3_value_type(argv[1]), sqlite3_value_double(argv[1]),
                  sqlite3_value_type(argv[2]), sqlite3_value_double(argv[2]));
    }
};

const char *const RunningTotals::Tally::Columns = "tdate, coalesce(inflow, 0) - coalesce(outflow, 0)";

// The follower registers the three-argument function under the given name prefix, with this object
// as its user data.
RunningTotals::RunningTotals(Connection &connection)
    : m_connection(connection),
      m_follower(connection, "quillary_running_", triggers, 3, &RunningTotalsCallbacks::change, this),
      m_pass(connection)
{
    // Sums read from the book's own table may have been undone too.
    m_failedWrites = QObject::connect(&m_connection, &Connection::executeFailed, [this] { m_valid = false; });
    m_rollbacks = QObject::connect(&m_connection, &Connection::rolledBack, [this] { m_valid = false; });
    // Maintenance closes the book to copy, convert or replace it: no reader may hold it then.
    m_closing = QObject::connect(&m_connection, &Connection::aboutToClose, [this] { m_pass.stop(); });
}

RunningTotals::~RunningTotals()
{
    // The connections are dropped before the pass stops, so no signal reaches a destroyed object.
    QObject::disconnect(m_failedWrites);
    QObject::disconnect(m_rollbacks);
    QObject::disconnect(m_closing);
    m_pass.stop();
}

void RunningTotals::setBackgroundPass(std::function<Book()> book, std::function<void()> ready)
{
    m_ready = std::move(ready);
    // passFinished runs when the worker is done, and it then calls `ready`.
    m_pass.schedule().setBook(std::move(book), [this] { passFinished(); });
}

void RunningTotals::Tally::addRow(const Statement &row, int first)
{
    sums.addRow(row.handle(), first);
}

void RunningTotals::reset()
{
    m_valid = false;
    m_follower.lose();
    m_stored = false;
    m_days.clear();
    m_blocks.clear();
}

// Stored sums without a follower can only be checked against the book state; with a follower, only
// the follower decides.
bool RunningTotals::stillValid() const
{
    if (!m_valid)
        return false;
    // The book keeps the sums itself; this connection's writes reach them through the follower, and
    // any other change has them read anew (a few thousand rows). Without the follower every change
    // does.
    if (m_stored && !m_storedFollowed)
        return m_connection.bookState() == m_storedState;
    return m_follower.current();
}

bool RunningTotals::validBound(const QVariant &day) const
{
    const int type = day.typeId();
    // Only numeric whole days with a magnitude below MaxDay count as bounds, so a string or a
    // fractional day never yields a sum.
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
        return false;
    const double bound = day.toDouble();
    return std::isfinite(bound) && std::floor(bound) == bound && std::fabs(bound) < MaxDay;
}

// Amounts are kept as integer units and come out divided by 10000. For a bound in block b, the
// blocks below b are summed first, then the days from b * BlockDays up to the day before the
// bound. When no row lies before the bound, the result is a NULL QVariant rather than 0.
bool RunningTotals::sumBefore(qint64 before, QVariant *amount) const
{
    const qint64 block = blockOf(before);
    __int128 units = 0;
    qint64 rows = 0;
    for (auto it = m_blocks.cbegin(); it != m_blocks.cend() && it->first < block; ++it) {
        units += it->second.units;
        rows += it->second.rows;
    }
    if (m_stored) {
        // The book keeps whole blocks only: the days of the bound's own block come from its rows.
        DayCell part;
        // A failed read of the block's rows leaves `amount` untouched and returns false.
        if (!StoredSums::addRows(m_connection, block * BlockDays, before, &part))
            return false;
        units += part.units;
        rows += part.rows;
        *amount = rows == 0 ? QVariant() : QVariant(double(static_cast<long double>(units) / 10000.0L));
        return true;
    }
    for (auto it = m_days.lower_bound(block * BlockDays); it != m_days.cend() && it->first < before; ++it) {
        units += it->second.units;
        rows += it->second.rows;
    }
    *amount = rows == 0 ? QVariant() : QVariant(double(static_cast<long double>(units) / 10000.0L));
    return true;
}

bool RunningTotals::balanceBefore(const QVariant &day, QVariant *amount)
{
    if (!m_connection.isOpen() || !validBound(day))
        return false;
    // The result of a running pass is used if it is ready; otherwise the sums are read from the
    // book or built on this thread.
    if (m_pass.running())
        adoptPass();
    if (!stillValid() && !readStored()) {
        build();
        if (!m_valid)
            return false;
    }
    // An amount that fell outside the range the sums can hold makes every answer unknown.
    return !m_outOfRange && sumBefore(static_cast<qint64>(day.toDouble()), amount);
}

RunningTotals::Answer RunningTotals::balanceBeforeOrPending(const QVariant &day, QVariant *amount)
{
    if (!m_connection.isOpen() || !validBound(day))
        return Answer::Unknown;
    if (!stillValid() && !readStored()) {
        // When a pass starts, nothing is built here: the caller hears Pending, and the `ready`
        // callback comes when the pass ends.
        if (m_pass.start())
            return Answer::Pending;
        build();
        if (!m_valid)
            return Answer::Unknown;
    }
    return !m_outOfRange && sumBefore(static_cast<qint64>(day.toDouble()), amount) ? Answer::Known : Answer::Unknown;
}

bool RunningTotals::prepareHandle()
{
    reset();
    // prepareHandle clears the sums and reinstalls the triggers; it returns false when they cannot
    // be installed.
    m_outOfRange = false;
    return m_follower.install();
}

bool RunningTotals::readStored()
{
    // The triggers that keep the sums change only with the schema: after writes alone they are
    // known to be in place still.
    const Connection::BookState now = m_connection.bookState();
    // If the handle, serial and schema version are unchanged, the stored sums are taken as still
    // kept, and the isCurrent check is skipped.
    const bool triggersKept = m_stored && now.handle == m_storedState.handle && now.serial == m_storedState.serial &&
                              now.schemaVersion == m_storedState.schemaVersion;
    if (!triggersKept && !StoredSums::isCurrent(m_connection))
        return false;
    // A running pass is stopped, because the stored sums replace whatever it would return.
    m_pass.stop();
    reset();
    // When the follower installs, this connection's own writes update m_blocks through add.
    // Otherwise stillValid compares the book state.
    m_storedFollowed = m_follower.install();
    m_outOfRange = !StoredSums::read(m_connection, &m_blocks);
    if (m_storedFollowed)
        m_follower.markCurrent();
    m_storedState = now;
    m_stored = true;
    m_valid = true;
    ++m_storedReads;
    return true;
}

void RunningTotals::build()
{
    // The triggers are in place before the pass, and nothing writes during it.
    if (!prepareHandle())
        return;
    Statement pass = m_connection.prepareNative(
        QStringLiteral("SELECT tdate, coalesce(inflow, 0) - coalesce(outflow, 0) FROM transactions"));
    DaySums sums;
    // Column 0 holds the date; the amount is read from the next column.
    while (pass.step())
        sums.addRow(pass.handle(), 0);
    sums.flush();
    takeSums(std::move(sums), false);
}

void RunningTotals::takeSums(DaySums sums, bool counted)
{
    m_days = std::move(sums.days);
    m_outOfRange = sums.outOfRange;
    m_blocks.clear();
    // The block totals are derived from the day totals, so the two maps agree.
    for (const auto &entry : m_days) {
        DayCell &block = m_blocks[blockOf(entry.first)];
        block.units += entry.second.units;
        block.rows += entry.second.rows;
    }
    m_follower.markCurrent();
    m_valid = true;
    // A taken pass was already counted in adoptPass.
    if (!counted)
        ++m_passes;
}

void RunningTotals::passFinished()
{
    // A pass that was taken over or stopped meanwhile has nothing more to say.
    if (!m_pass.running())
        return;
    try {
        adoptPass();
    } catch (const DbError &) {
        reset();
    }
    if (m_ready)
        m_ready();
}

bool RunningTotals::adoptPass()
{
    using Outcome = BackgroundPass<Tally>::Outcome;
    const Outcome outcome = m_pass.finish([this](Tally &&tally) {
        if (!prepareHandle())
            return false;
        takeSums(std::move(tally.sums), true);
        return true;
    });
    // A stale pass counts as a pass even though its sums are dropped.
    if (outcome == Outcome::Stale || outcome == Outcome::Taken)
        ++m_passes;
    return outcome == Outcome::Taken;
}

void RunningTotals::add(int sign, int tdateType, double tdate, int amountType, double amount)
{
    qint64 day = 0;
    __int128 units = 0;
    // Rows whose date or amount cannot be turned into a day and units are skipped; dayAndUnits may
    // set m_outOfRange.
    if (!DaySums::dayAndUnits(tdateType, tdate, amountType, amount, &day, &units, &m_outOfRange))
        return;
    const auto apply = [&](DayCells &cells, qint64 key) {
        DayCell &cell = cells[key];
        cell.units += units * sign;
        cell.rows += sign;
        // Cells back at zero rows and zero units are removed, so the maps hold only days and
        // blocks that have rows.
        if (cell.rows == 0 && cell.units == 0)
            cells.erase(key);
    };
    // With the book's own sums only whole blocks are kept.
    if (!m_stored)
        apply(m_days, day);
    apply(m_blocks, blockOf(day));
}
