#include "StoredSums.h"

#include "engine/Connection.h"
#include "engine/Statement.h"
#include "engine/Transaction.h"

#include <QHash>
#include <limits>
#include <sqlcipher/sqlite3.h>

namespace {

const char *const tableSql =
    "CREATE TABLE blocksums (block INTEGER PRIMARY KEY, units INTEGER, rows INTEGER, wide INTEGER)";

// A row's block, amount, "wide" flag and units, with %r standing for "new" or "old". The same
// expressions fill the table, keep it and add up the rows of a bound's own block, so a row taken
// away cancels exactly what it added. The block is floor(tdate / 32) (the math functions may be
// missing from SQLite; a division by 32 is exact). An amount of 1e11 or more, a day beyond 1e15 or
// an amount that is no number makes the row "wide": it is counted, but the sums then leave the
// answer to the balance query, as they cannot hold it exactly.
const char *const blockExpr =
    "(CAST(%r.tdate / 32.0 AS INTEGER) - (%r.tdate / 32.0 < CAST(%r.tdate / 32.0 AS INTEGER)))";
const char *const amountExpr = "(coalesce(%r.inflow, 0) - coalesce(%r.outflow, 0))";
const char *const wideExpr = "coalesce(abs(%r.tdate) >= 1e15 OR abs(%a) >= 1e11, 1)";
const char *const unitsExpr = "CASE WHEN %w THEN 0 ELSE CAST(round(%a * 10000) AS INTEGER) END";
// The rows the balance query compares with a day: a date that is no number never lies before one.
const char *const numericDate = "typeof(%r.tdate) IN ('integer', 'real')";

QByteArray expression(const char *text, const char *row)
{
    QByteArray result(text);
    result.replace("%w", wideExpr);
    result.replace("%a", amountExpr);
    result.replace("%r", row);
    return result;
}

// Adds a row to its block's cell, or takes it away (sign "-"). The cell is made when the update
// finds none (changes() counts the statements of the trigger itself). Nothing in them can fail a
// constraint (no NOT NULL, REPLACE for a key that cannot be there): a statement on the
// transactions then needs no statement journal for them, which would encrypt every page it
// touches once more.
QByteArray upsert(const char *row, const char *sign)
{
    const QByteArray block = expression(blockExpr, row);
    const QByteArray units = QByteArray(sign) + "(" + expression(unitsExpr, row) + ")";
    const QByteArray wide = QByteArray(sign) + "(" + expression(wideExpr, row) + ")";
    const QByteArray rows = QByteArray(sign) + "1";
    return "UPDATE blocksums SET units = units + " + units + ", rows = rows + " + rows + ", wide = wide + " + wide +
           " WHERE block = " + block + "; INSERT OR REPLACE INTO blocksums (block, units, rows, wide) SELECT " + block + ", " + units +
           ", " + rows + ", " + wide + " WHERE changes() = 0;";
}

struct Trigger
{
    QByteArray name;
    QByteArray sql;
};

QVector<Trigger> triggers()
{
    const QByteArray changed = "(old.tdate IS NOT new.tdate OR old.inflow IS NOT new.inflow OR "
                               "old.outflow IS NOT new.outflow)";
    return {
        {"blocksums_insert", "CREATE TRIGGER blocksums_insert AFTER INSERT ON transactions WHEN " +
                               expression(numericDate, "new") + " BEGIN " + upsert("new", "") + " END"},
        {"blocksums_delete", "CREATE TRIGGER blocksums_delete AFTER DELETE ON transactions WHEN " +
                               expression(numericDate, "old") + " BEGIN " + upsert("old", "-") + " END"},
        // Two triggers: the old and the new date may be a number each or not. An update that
        // leaves date and amounts as they were costs nothing.
        {"blocksums_update_old", "CREATE TRIGGER blocksums_update_old AFTER UPDATE OF tdate, inflow, outflow ON "
                               "transactions WHEN " +
                                   expression(numericDate, "old") + " AND " + changed + " BEGIN " +
                                   upsert("old", "-") + " END"},
        {"blocksums_update_new", "CREATE TRIGGER blocksums_update_new AFTER UPDATE OF tdate, inflow, outflow ON "
                               "transactions WHEN " +
                                   expression(numericDate, "new") + " AND " + changed + " BEGIN " +
                                   upsert("new", "") + " END"},
    };
}

void run(Connection &connection, const QByteArray &sql)
{
    Statement statement = connection.prepareNative(QString::fromUtf8(sql));
    statement.step();
}

} // namespace

qint64 StoredSums::blockOf(qint64 day)
{
    return day >= 0 ? day / BlockDays : -((-day + BlockDays - 1) / BlockDays);
}

bool StoredSums::isCurrent(const Connection &connection)
{
    if (!connection.isOpen())
        return false;
    QHash<QByteArray, QByteArray> found;
    Statement statement = connection.prepareNative(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE (type = 'trigger' AND tbl_name = 'transactions' AND name LIKE "
        "'blocksums\\_%' ESCAPE '\\') OR (type = 'table' AND name = 'blocksums')"));
    while (statement.step())
        found.insert(statement.value(0).toString().toUtf8(), statement.value(1).toString().toUtf8());
    if (found.value("blocksums") != tableSql)
        return false;
    for (const Trigger &trigger : triggers()) {
        if (found.value(trigger.name) != trigger.sql)
            return false;
    }
    return true;
}

void StoredSums::rebuild(Connection &connection)
{
    Transaction transaction(connection);
    // Taken away first: the table is filled from the rows as they are, then followed.
    dropTriggers(connection);
    run(connection, "DROP TABLE IF EXISTS blocksums");
    run(connection, tableSql);

    struct Cell
    {
        __int128 units = 0;
        qint64 rows = 0;
        qint64 wide = 0;
    };
    std::map<qint64, Cell> cells;
    {
        Statement pass = connection.prepareNative(QString::fromUtf8(
            "SELECT " + expression(blockExpr, "t") + ", " + expression(unitsExpr, "t") + ", " +
            expression(wideExpr, "t") + " FROM transactions AS t WHERE " + expression(numericDate, "t")));
        sqlite3_stmt *row = pass.handle();
        qint64 runBlock = std::numeric_limits<qint64>::min();
        Cell *cell = nullptr;
        while (pass.step()) {
            const qint64 block = sqlite3_column_int64(row, 0);
            // The rows of one block mostly come together: the cell is looked up once per run.
            if (!cell || block != runBlock) {
                cell = &cells[block];
                runBlock = block;
            }
            cell->units += sqlite3_column_int64(row, 1);
            ++cell->rows;
            cell->wide += sqlite3_column_int64(row, 2);
        }
    }
    {
        Statement insert = connection.prepareNative(
            QStringLiteral("INSERT INTO blocksums (block, units, rows, wide) VALUES (?1, ?2, ?3, ?4)"));
        constexpr __int128 largest = std::numeric_limits<qint64>::max();
        for (const auto &[block, cell] : cells) {
            insert.reset();
            insert.bind(1, block);
            // A sum beyond 64 bits is kept as a REAL: read() then knows it cannot answer.
            if (cell.units > largest || cell.units < -largest)
                insert.bind(2, double(cell.units));
            else
                insert.bind(2, qint64(cell.units));
            insert.bind(3, cell.rows);
            insert.bind(4, cell.wide);
            insert.step();
        }
    }
    for (const Trigger &trigger : triggers())
        run(connection, trigger.sql);
    transaction.commit();
}

bool StoredSums::read(const Connection &connection, DayCells *blocks)
{
    blocks->clear();
    Statement statement =
        connection.prepareNative(QStringLiteral("SELECT block, units, rows, wide, typeof(units) FROM blocksums"));
    sqlite3_stmt *row = statement.handle();
    while (statement.step()) {
        if (sqlite3_column_int64(row, 3) != 0 || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
            blocks->clear();
            return false;
        }
        DayCell cell;
        cell.units = sqlite3_column_int64(row, 1);
        cell.rows = sqlite3_column_int64(row, 2);
        if (cell.rows != 0 || cell.units != 0)
            blocks->emplace_hint(blocks->cend(), sqlite3_column_int64(row, 0), cell);
    }
    return true;
}

bool StoredSums::addRows(const Connection &connection, qint64 from, qint64 to, DayCell *sum)
{
    // A text or NULL date never lies between two numbers.
    Statement statement = connection.prepareNative(QString::fromUtf8(
        "SELECT " + expression(unitsExpr, "t") + ", " + expression(wideExpr, "t") +
        " FROM transactions AS t WHERE t.tdate >= ?1 AND t.tdate < ?2"));
    statement.bind(1, from);
    statement.bind(2, to);
    sqlite3_stmt *row = statement.handle();
    while (statement.step()) {
        if (sqlite3_column_int64(row, 1) != 0)
            return false;
        sum->units += sqlite3_column_int64(row, 0);
        ++sum->rows;
    }
    return true;
}

void StoredSums::dropTriggers(Connection &connection)
{
    for (const Trigger &trigger : triggers())
        run(connection, "DROP TRIGGER IF EXISTS " + trigger.name);
}
