#include "TransactionsFollower.h"

#include "engine/Connection.h"
#include "engine/Statement.h"

#include <QObject>
#include <sqlcipher/sqlite3.h>

namespace {

QByteArray named(const char *sql, const QByteArray &name)
{
    return QByteArray(sql).replace("%1", name);
}

// Stands in for the change function once its owner is gone, so that a trigger left behind can
// never reach a dead object nor fail a write.
void ignoreChange(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_null(context);
}

} // namespace

TransactionsFollower::TransactionsFollower(Connection &connection, const char *prefix, Triggers triggers,
                                           int arguments, Change change, void *owner)
    : m_connection(connection), m_triggers(triggers), m_arguments(arguments), m_change(change), m_owner(owner)
{
    static int instances = 0;
    m_name = QByteArray(prefix) + QByteArray::number(++instances);
    // Rows the triggers counted may have been undone.
    m_failedWrites = QObject::connect(&m_connection, &Connection::executeFailed, [this] { m_counting = false; });
    m_rollbacks = QObject::connect(&m_connection, &Connection::rolledBack, [this] { m_counting = false; });
}

TransactionsFollower::~TransactionsFollower()
{
    QObject::disconnect(m_failedWrites);
    QObject::disconnect(m_rollbacks);
    uninstall();
}

bool TransactionsFollower::install()
{
    m_counting = false;
    sqlite3 *db = m_connection.handle();
    if (!db)
        return false;
    // The previous handle closed with its triggers; only a live one is cleaned.
    if (m_installedOn && (m_installedOn != db || m_connection.openSerial() != m_serial))
        m_installedOn = nullptr;
    m_serial = m_connection.openSerial();
    // REPLACE removes rows without delete triggers unless triggers may recurse.
    bool ok = sqlite3_create_function_v2(db, m_name.constData(), m_arguments, SQLITE_UTF8, m_owner, m_change, nullptr,
                                         nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA recursive_triggers = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char *sql : {m_triggers.insert, m_triggers.remove, m_triggers.update})
        ok = ok && sqlite3_exec(db, named(sql, m_name).constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    m_installedOn = db;
    if (!ok) {
        uninstall();
        return false;
    }
    return true;
}

void TransactionsFollower::uninstall() noexcept
{
    sqlite3 *db = m_connection.handle();
    if (!m_installedOn || db != m_installedOn || m_connection.openSerial() != m_serial) {
        m_installedOn = nullptr;
        return;
    }
    for (const char *suffix : {"_insert", "_delete", "_update"}) {
        const QByteArray sql = "DROP TRIGGER IF EXISTS temp." + m_name + suffix;
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_create_function_v2(db, m_name.constData(), m_arguments, SQLITE_UTF8, nullptr, &ignoreChange, nullptr,
                               nullptr, nullptr);
    m_installedOn = nullptr;
    m_counting = false;
}

qint64 TransactionsFollower::pragma(const char *sql) const
{
    Statement statement = m_connection.prepareNative(QString::fromLatin1(sql));
    return statement.step() ? sqlite3_column_int64(statement.handle(), 0) : 0;
}

void TransactionsFollower::markCurrent()
{
    m_schemaVersion = pragma("PRAGMA schema_version");
    m_dataVersion = pragma("PRAGMA data_version");
    m_counting = true;
}

bool TransactionsFollower::current() const
{
    if (!m_counting || !m_installedOn || m_connection.handle() != m_installedOn ||
        m_connection.openSerial() != m_serial)
        return false;
    // A rebuilt table has lost the triggers; another connection's writes never passed them.
    return pragma("PRAGMA schema_version") == m_schemaVersion && pragma("PRAGMA data_version") == m_dataVersion;
}
