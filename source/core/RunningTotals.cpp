#include "RunningTotals.h"

#include "DaySumsReader.h"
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
// Passes on the worker that may fail in a row (the book changed while they read) before the
// table is read on the caller's thread.
constexpr int MaxFailedPasses = 3;

qint64 blockOf(qint64 day)
{
    return StoredSums::blockOf(day);
}

// %1 stands for the instance's name.
const char *const triggerSql[] = {
    "CREATE TEMP TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON transactions BEGIN "
    "SELECT %1(1, new.tdate, coalesce(new.inflow, 0) - coalesce(new.outflow, 0)); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON transactions BEGIN "
    "SELECT %1(-1, old.tdate, coalesce(old.inflow, 0) - coalesce(old.outflow, 0)); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS %1_update AFTER UPDATE OF tdate, inflow, outflow ON transactions BEGIN "
    "SELECT %1(-1, old.tdate, coalesce(old.inflow, 0) - coalesce(old.outflow, 0)); "
    "SELECT %1(1, new.tdate, coalesce(new.inflow, 0) - coalesce(new.outflow, 0)); END",
};

QByteArray named(const char *sql, const QByteArray &name)
{
    return QByteArray(sql).replace("%1", name);
}

// Stands in for the change function once the sums are gone, so that a trigger left behind can
// never reach a dead object nor fail a write.
void ignoreChange(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_null(context);
}

} // namespace

struct RunningTotalsCallbacks
{
    static void change(sqlite3_context *context, int argc, sqlite3_value **argv)
    {
        auto *self = static_cast<RunningTotals *>(sqlite3_user_data(context));
        sqlite3_result_null(context);
        if (!self || argc != 3 || !self->m_valid)
            return;
        self->add(sqlite3_value_int(argv[0]), sqlite3_value_type(argv[1]), sqlite3_value_double(argv[1]),
                  sqlite3_value_type(argv[2]), sqlite3_value_double(argv[2]));
    }
};

RunningTotals::RunningTotals(Connection &connection) : m_connection(connection), m_inbox(std::make_unique<QObject>())
{
    static int instances = 0;
    m_name = "quillary_running_" + QByteArray::number(++instances);
    // Rows the triggers counted may have been undone.
    m_failedWrites = QObject::connect(&m_connection, &Connection::executeFailed, [this] { m_valid = false; });
    m_rollbacks = QObject::connect(&m_connection, &Connection::rolledBack, [this] { m_valid = false; });
    // Maintenance closes the book to copy, convert or replace it: no reader may hold it then.
    m_closing = QObject::connect(&m_connection, &Connection::aboutToClose, [this] { stopPass(); });
}

RunningTotals::~RunningTotals()
{
    QObject::disconnect(m_failedWrites);
    QObject::disconnect(m_rollbacks);
    QObject::disconnect(m_closing);
    stopPass();
    uninstall();
}

void RunningTotals::setBackgroundPass(std::function<Book()> book, std::function<void()> ready)
{
    m_book = std::move(book);
    m_ready = std::move(ready);
}

void RunningTotals::reset()
{
    m_valid = false;
    m_stored = false;
    m_days.clear();
    m_blocks.clear();
}

qint64 RunningTotals::pragma(const char *sql) const
{
    Statement statement = m_connection.prepareNative(QString::fromLatin1(sql));
    return statement.step() ? sqlite3_column_int64(statement.handle(), 0) : 0;
}

bool RunningTotals::stillValid() const
{
    if (m_valid && m_stored) {
        // The book keeps the sums itself: any change read anew (a few thousand rows).
        return m_connection.handle() == m_storedOn && m_connection.openSerial() == m_serial &&
               sqlite3_total_changes(m_storedOn) == m_totalChanges &&
               pragma("PRAGMA schema_version") == m_schemaVersion && pragma("PRAGMA data_version") == m_dataVersion;
    }
    if (!m_valid || m_connection.handle() != m_installedOn || m_connection.openSerial() != m_serial)
        return false;
    // A rebuilt table has lost the triggers; another connection's writes never passed them.
    return pragma("PRAGMA schema_version") == m_schemaVersion && pragma("PRAGMA data_version") == m_dataVersion;
}

bool RunningTotals::validBound(const QVariant &day) const
{
    const int type = day.typeId();
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
        return false;
    const double bound = day.toDouble();
    return std::isfinite(bound) && std::floor(bound) == bound && std::fabs(bound) < MaxDay;
}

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
    if (m_reader)
        adoptPass();
    if (!stillValid() && !readStored()) {
        build();
        if (!m_valid)
            return false;
    }
    return !m_outOfRange && sumBefore(static_cast<qint64>(day.toDouble()), amount);
}

RunningTotals::Answer RunningTotals::balanceBeforeOrPending(const QVariant &day, QVariant *amount)
{
    if (!m_connection.isOpen() || !validBound(day))
        return Answer::Unknown;
    if (!stillValid() && !readStored()) {
        if (m_reader || startPass())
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
    m_outOfRange = false;
    sqlite3 *db = m_connection.handle();
    if (!db)
        return false;
    // The previous handle closed with its triggers; only a live one is cleaned.
    if (m_installedOn && (m_installedOn != db || m_connection.openSerial() != m_serial))
        m_installedOn = nullptr;
    m_serial = m_connection.openSerial();
    install();
    return m_installedOn != nullptr;
}

bool RunningTotals::readStored()
{
    if (!StoredSums::isCurrent(m_connection))
        return false;
    // The rows of the book keep the sums now: this connection's own followers are not needed.
    stopPass();
    reset();
    uninstall();
    m_outOfRange = !StoredSums::read(m_connection, &m_blocks);
    m_storedOn = m_connection.handle();
    m_serial = m_connection.openSerial();
    m_totalChanges = sqlite3_total_changes(m_storedOn);
    m_schemaVersion = pragma("PRAGMA schema_version");
    m_dataVersion = pragma("PRAGMA data_version");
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
    while (pass.step())
        sums.addRow(pass.handle(), 0);
    sums.flush();
    takeSums(std::move(sums), false);
}

void RunningTotals::takeSums(DaySums sums, bool counted)
{
    const qint64 schemaVersion = pragma("PRAGMA schema_version");
    const qint64 dataVersion = pragma("PRAGMA data_version");
    m_days = std::move(sums.days);
    m_outOfRange = sums.outOfRange;
    m_blocks.clear();
    for (const auto &entry : m_days) {
        DayCell &block = m_blocks[blockOf(entry.first)];
        block.units += entry.second.units;
        block.rows += entry.second.rows;
    }
    m_schemaVersion = schemaVersion;
    m_dataVersion = dataVersion;
    m_valid = true;
    if (!counted)
        ++m_passes;
}

bool RunningTotals::startPass()
{
    sqlite3 *db = m_connection.handle();
    // Inside a transaction the worker would not see this connection's uncommitted rows.
    if (!m_book || m_failedPasses >= MaxFailedPasses || !db || !sqlite3_get_autocommit(db))
        return false;
    if (pragma("PRAGMA page_count") * pragma("PRAGMA page_size") < m_backgroundBytes)
        return false;
    const Book book = m_book();
    if (book.path.isEmpty())
        return false;
    m_passStart = m_connection.bookState();
    // A stopped pass still says it finished: its notice names its pass, so that it is never taken
    // for a newer one (which would then be waited for here).
    const quint64 pass = ++m_passNumber;
    m_reader = std::make_unique<DaySumsReader>(book.path, book.password, [this, pass, inbox = m_inbox.get()] {
        QMetaObject::invokeMethod(
            inbox, [this, pass] { passFinished(pass); }, Qt::QueuedConnection);
    });
    return true;
}

void RunningTotals::passFinished(quint64 pass)
{
    // A pass that was taken over or stopped meanwhile has nothing more to say.
    if (!m_reader || pass != m_passNumber)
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
    const std::unique_ptr<DaySumsReader> reader = std::move(m_reader);
    std::optional<DaySums> sums = reader->take();
    if (sums)
        ++m_passes;
    sqlite3 *db = m_connection.handle();
    if (!sums || !db || !sqlite3_get_autocommit(db) || m_connection.bookState() != m_passStart || !prepareHandle()) {
        ++m_failedPasses;
        return false;
    }
    takeSums(std::move(*sums), true);
    m_failedPasses = 0;
    return true;
}

void RunningTotals::stopPass() noexcept
{
    m_reader.reset();
}

void RunningTotals::install()
{
    sqlite3 *db = m_connection.handle();
    // REPLACE removes rows without delete triggers unless triggers may recurse.
    bool ok = sqlite3_create_function_v2(db, m_name.constData(), 3, SQLITE_UTF8, this, &RunningTotalsCallbacks::change,
                                         nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA recursive_triggers = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char *sql : triggerSql)
        ok = ok && sqlite3_exec(db, named(sql, m_name).constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    m_installedOn = db;
    if (!ok) {
        uninstall();
        m_installedOn = nullptr;
    }
}

void RunningTotals::uninstall() noexcept
{
    sqlite3 *db = m_connection.handle();
    if (!m_installedOn || db != m_installedOn || m_connection.openSerial() != m_serial)
        return;
    for (const char *suffix : {"_insert", "_delete", "_update"}) {
        const QByteArray sql = "DROP TRIGGER IF EXISTS temp." + m_name + suffix;
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_create_function_v2(db, m_name.constData(), 3, SQLITE_UTF8, nullptr, &ignoreChange, nullptr, nullptr,
                               nullptr);
    m_installedOn = nullptr;
}

void RunningTotals::add(int sign, int tdateType, double tdate, int amountType, double amount)
{
    qint64 day = 0;
    __int128 units = 0;
    if (!DaySums::dayAndUnits(tdateType, tdate, amountType, amount, &day, &units, &m_outOfRange))
        return;
    const auto apply = [&](DayCells &cells, qint64 key) {
        DayCell &cell = cells[key];
        cell.units += units * sign;
        cell.rows += sign;
        if (cell.rows == 0 && cell.units == 0)
            cells.erase(key);
    };
    apply(m_days, day);
    apply(m_blocks, blockOf(day));
}
