#include "RunningTotals.h"

#include "engine/Connection.h"
#include "engine/Statement.h"

#include <cmath>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr qint64 BlockDays = 32;
constexpr long double UnitsPerMoney = 10000.0L;
// Amounts and days up to these sizes are whole numbers of units in a long double; the program
// itself refuses amounts from 1e15 on.
constexpr double MaxAmount = 1e15;
constexpr double MaxDay = 1e15;

qint64 blockOf(qint64 day)
{
    return day >= 0 ? day / BlockDays : -((-day + BlockDays - 1) / BlockDays);
}

bool isNumber(int type)
{
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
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

RunningTotals::RunningTotals(Connection &connection) : m_connection(connection)
{
    static int instances = 0;
    m_name = "quillary_running_" + QByteArray::number(++instances);
    // Rows the triggers counted may have been undone.
    m_failedWrites = QObject::connect(&m_connection, &Connection::executeFailed, [this] { m_valid = false; });
    m_rollbacks = QObject::connect(&m_connection, &Connection::rolledBack, [this] { m_valid = false; });
}

RunningTotals::~RunningTotals()
{
    QObject::disconnect(m_failedWrites);
    QObject::disconnect(m_rollbacks);
    uninstall();
}

void RunningTotals::reset()
{
    m_valid = false;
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
    if (!m_valid || m_connection.handle() != m_installedOn || m_connection.openSerial() != m_serial)
        return false;
    // A rebuilt table has lost the triggers; another connection's writes never passed them.
    return pragma("PRAGMA schema_version") == m_schemaVersion && pragma("PRAGMA data_version") == m_dataVersion;
}

bool RunningTotals::balanceBefore(const QVariant &day, QVariant *amount)
{
    if (!m_connection.isOpen())
        return false;
    const int type = day.typeId();
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
        return false;
    const double bound = day.toDouble();
    if (!std::isfinite(bound) || std::floor(bound) != bound || std::fabs(bound) >= MaxDay)
        return false;
    if (!stillValid()) {
        build();
        if (!m_valid)
            return false;
    }
    if (m_outOfRange)
        return false;

    const auto before = static_cast<qint64>(bound);
    const qint64 block = blockOf(before);
    __int128 units = 0;
    qint64 rows = 0;
    for (auto it = m_blocks.cbegin(); it != m_blocks.cend() && it->first < block; ++it) {
        units += it->second.units;
        rows += it->second.rows;
    }
    for (auto it = m_days.lower_bound(block * BlockDays); it != m_days.cend() && it->first < before; ++it) {
        units += it->second.units;
        rows += it->second.rows;
    }
    *amount = rows == 0 ? QVariant() : QVariant(double(static_cast<long double>(units) / UnitsPerMoney));
    return true;
}

void RunningTotals::build()
{
    reset();
    m_outOfRange = false;
    sqlite3 *db = m_connection.handle();
    if (!db)
        return;
    // The previous handle closed with its triggers; only a live one is cleaned.
    if (m_installedOn && (m_installedOn != db || m_connection.openSerial() != m_serial))
        m_installedOn = nullptr;
    m_serial = m_connection.openSerial();
    install();
    if (!m_installedOn)
        return;

    // The triggers are in place before the pass, and nothing writes during it. Rows come about in
    // date order, so the rows of one day are summed before the day's cell is looked up.
    Statement pass = m_connection.prepareNative(
        QStringLiteral("SELECT tdate, coalesce(inflow, 0) - coalesce(outflow, 0) FROM transactions"));
    sqlite3_stmt *row = pass.handle();
    try {
        qint64 runDay = 0;
        Cell run;
        const auto flush = [&] {
            if (run.rows == 0)
                return;
            Cell &cell = m_days[runDay];
            cell.units += run.units;
            cell.rows += run.rows;
            run = Cell();
        };
        while (pass.step()) {
            qint64 day = 0;
            __int128 units = 0;
            if (!rowAmount(sqlite3_column_type(row, 0), sqlite3_column_double(row, 0), sqlite3_column_type(row, 1),
                           sqlite3_column_double(row, 1), &day, &units))
                continue;
            if (day != runDay) {
                flush();
                runDay = day;
            }
            run.units += units;
            ++run.rows;
        }
        flush();
        for (const auto &entry : m_days) {
            Cell &block = m_blocks[blockOf(entry.first)];
            block.units += entry.second.units;
            block.rows += entry.second.rows;
        }
        m_schemaVersion = pragma("PRAGMA schema_version");
        m_dataVersion = pragma("PRAGMA data_version");
    } catch (...) {
        reset();
        throw;
    }
    m_valid = true;
    ++m_passes;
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

bool RunningTotals::rowAmount(int tdateType, double tdate, int amountType, double amount, qint64 *day, __int128 *units)
{
    // Rows the query leaves out: a date that is not a number never compares below a day. (NULL
    // amounts arrive here as 0.)
    if (!isNumber(tdateType) || !isNumber(amountType))
        return false;
    if (!std::isfinite(tdate) || !std::isfinite(amount) || std::fabs(tdate) >= MaxDay ||
        std::fabs(amount) >= MaxAmount) {
        m_outOfRange = true;
        return false;
    }
    *day = static_cast<qint64>(std::floor(tdate));
    // Every amount a person types fits the quick way; the same stored value always gives the
    // same units, so a row taken away cancels exactly what it added.
    const double scaled = amount * double(UnitsPerMoney);
    if (std::fabs(scaled) < 4e18)
        *units = std::llround(scaled);
    else
        *units = static_cast<__int128>(std::round(static_cast<long double>(amount) * UnitsPerMoney));
    return true;
}

void RunningTotals::add(int sign, int tdateType, double tdate, int amountType, double amount)
{
    qint64 day = 0;
    __int128 units = 0;
    if (!rowAmount(tdateType, tdate, amountType, amount, &day, &units))
        return;
    const auto apply = [&](std::map<qint64, Cell> &cells, qint64 key) {
        Cell &cell = cells[key];
        cell.units += units * sign;
        cell.rows += sign;
        if (cell.rows == 0 && cell.units == 0)
            cells.erase(key);
    };
    apply(m_days, day);
    apply(m_blocks, blockOf(day));
}
