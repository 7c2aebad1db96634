/*
 * Wraps the bare SQLite C API so the benchmarks can time the same SQL without the program's
 * data-set layer. The constructor opens the file, keys it when a password is given, registers the
 * program's SQL functions and forces one read. query(), scalar() and balancePass() go through
 * statement(), which prepares each distinct SQL text once and keeps it until the destructor
 * finalizes it. execute() prepares afresh and finalizes on every call. Any SQLite failure is
 * thrown as std::runtime_error carrying SQLite's own message.
 */
#include "BareSqlite.h"

#include "engine/SqlFunctions.h"

#include <QFile>
#include <sqlcipher/sqlite3.h>
#include <stdexcept>

namespace {

// Builds "what: message" from the connection's last error; with no handle at all it reports "no
// database" instead of calling sqlite3_errmsg.
[[noreturn]] void fail(sqlite3 *db, const QString &what)
{
    throw std::runtime_error(
        QStringLiteral("%1: %2").arg(what, QString::fromUtf8(db ? sqlite3_errmsg(db) : "no database")).toStdString());
}

} // namespace

BareSqlite::BareSqlite(const QString &path, const QString &password)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        fail(m_db, QStringLiteral("open"));
    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        // The key is set right after opening and before any page is read; with SQLCipher a wrong
        // key only shows when the first read below fails.
        sqlite3_key(m_db, key.constData(), key.size());
    }
    // The data sets' texts use the program's year(), month() and last().
    SqlFunctions::registerAll(m_db);
    // Touching sqlite_master makes a wrong password or a file that is not a database fail here in
    // the constructor, not in the first timed query.
    if (sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_db, QStringLiteral("first read"));
}

BareSqlite::~BareSqlite()
{
    // Every cached statement is finalized before closing; sqlite3_close_v2 would otherwise leave
    // the connection open until the last statement is gone.
    for (auto &entry : m_statements)
        sqlite3_finalize(entry.second);
    sqlite3_close_v2(m_db);
}

sqlite3_stmt *BareSqlite::statement(const QString &sql)
{
    // The cache is keyed by the exact UTF-8 text, so two spellings of one query get two prepared
    // statements. On reuse, sqlite3_reset clears the step state but keeps earlier bindings, so a
    // parameter left out of the new list keeps its old value.
    const std::string text = sql.toStdString();
    auto it = m_statements.find(text);
    if (it != m_statements.end()) {
        sqlite3_reset(it->second);
        return it->second;
    }
    sqlite3_stmt *prepared = nullptr;
    // The length includes the terminating NUL, which SQLite can use to avoid copying the text.
    if (sqlite3_prepare_v2(m_db, text.c_str(), int(text.size()) + 1, &prepared, nullptr) != SQLITE_OK)
        fail(m_db, QStringLiteral("prepare"));
    m_statements.emplace(text, prepared);
    return prepared;
}

void BareSqlite::bind(sqlite3_stmt *statement, const Parameters &parameters)
{
    for (const auto &parameter : parameters) {
        // Names are looked up with their prefix as written in the SQL, e.g. "?1" or ":from"; a
        // name the statement does not use gives index 0 and is skipped.
        const int index = sqlite3_bind_parameter_index(statement, parameter.first);
        if (index == 0)
            continue;
        const QVariant &value = parameter.second;
        // Double binds as a float and QString as UTF-8 text, copied by SQLite (SQLITE_TRANSIENT)
        // because the temporary byte array dies at the end of the statement. Every other type,
        // including an invalid QVariant, binds as an integer through toLongLong(), so an invalid
        // one binds 0, not NULL.
        if (value.typeId() == QMetaType::Double)
            sqlite3_bind_double(statement, index, value.toDouble());
        else if (value.typeId() == QMetaType::QString)
            sqlite3_bind_text(statement, index, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(statement, index, value.toLongLong());
    }
}

long long BareSqlite::query(const QString &sql, const Parameters &parameters)
{
    sqlite3_stmt *prepared = statement(sql);
    bind(prepared, parameters);
    // Only the last query's text columns are kept; numbers are added to m_sink, and NULL and blob
    // columns are not read at all.
    m_texts.clear();
    long long rows = 0;
    const int columns = sqlite3_column_count(prepared);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(prepared)) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(prepared, c)) {
            case SQLITE_INTEGER:
                m_sink += double(sqlite3_column_int64(prepared, c));
                break;
            case SQLITE_FLOAT:
                m_sink += sqlite3_column_double(prepared, c);
                break;
            case SQLITE_TEXT:
                m_texts.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(prepared, c)),
                                     std::size_t(sqlite3_column_bytes(prepared, c)));
                break;
            default:
                break;
            }
        }
    }
    // A busy or failing step throws after counting the rows read so far.
    if (rc != SQLITE_DONE)
        fail(m_db, QStringLiteral("step"));
    sqlite3_reset(prepared);
    return rows;
}

std::size_t BareSqlite::balancePass()
{
    // Rows come about in date order: a day's rows are summed before its entry is looked up.
    std::map<long long, double> days;
    long long runDay = 0;
    double run = 0;
    sqlite3_stmt *prepared =
        statement(QStringLiteral("SELECT tdate, coalesce(inflow, 0) - coalesce(outflow, 0) FROM transactions"));
    while (sqlite3_step(prepared) == SQLITE_ROW) {
        if (sqlite3_column_type(prepared, 1) == SQLITE_NULL)
            continue;
        const long long day = sqlite3_column_int64(prepared, 0);
        if (day != runDay) {
            // Adding rather than assigning keeps the sum right if a day's rows come in two
            // separate runs. Example: rows of day 5 (10, then -3) and day 6 (4) store 7 under day
            // 5 when day 6 begins, and 4 under day 6 after the loop. The first change of day also
            // stores the empty run under day 0.
            days[runDay] += run;
            runDay = day;
            run = 0;
        }
        run += sqlite3_column_double(prepared, 1);
    }
    days[runDay] += run;
    sqlite3_reset(prepared);
    return days.size();
}

// Gives 0 when the query returns no row; a NULL in the first column reads as 0.0 as well.
double BareSqlite::scalar(const QString &sql, const Parameters &parameters)
{
    sqlite3_stmt *prepared = statement(sql);
    bind(prepared, parameters);
    double value = 0;
    if (sqlite3_step(prepared) == SQLITE_ROW)
        value = sqlite3_column_double(prepared, 0);
    sqlite3_reset(prepared);
    return value;
}

// Prepared and finalized on every call, so nothing stays cached; any rows a statement yields, such
// as sqlcipher_export's single result, are stepped through and dropped.
void BareSqlite::execute(const QString &sql, const Parameters &parameters)
{
    sqlite3_stmt *prepared = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), text.size() + 1, &prepared, nullptr) != SQLITE_OK)
        fail(m_db, QStringLiteral("prepare"));
    bind(prepared, parameters);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(prepared)) == SQLITE_ROW) {
    }
    sqlite3_finalize(prepared);
    if (rc != SQLITE_DONE)
        fail(m_db, QStringLiteral("execute"));
}

// Opens the source, attaches the destination under the same key, lets sqlcipher_export copy every
// object of main into it and detaches; the destructor of from closes the source afterwards.
void bareCompactCopy(const QString &source, const QString &password, const QString &destination)
{
    BareSqlite from(source, password);
    from.execute(QStringLiteral("ATTACH DATABASE ?1 AS copy KEY ?2"), {{"?1", destination}, {"?2", password}});
    from.execute(QStringLiteral("SELECT sqlcipher_export('copy')"));
    from.execute(QStringLiteral("DETACH DATABASE copy"));
}
