#include "Transaction.h"

#include "Connection.h"
#include "DbError.h"
#include "SqliteErrors.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>

namespace {

void run(sqlite3 *db, const QByteArray &sql)
{
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw SqliteErrors::error(db, rc, QString::fromLatin1(sql));
}

// Savepoint names only need to differ from those of the guards still open around them.
QByteArray nextSavepointName()
{
    static quint64 counter = 0;
    return QByteArrayLiteral("quillary_action_") + QByteArray::number(++counter);
}

} // namespace

Transaction::Transaction(Connection &connection) : m_connection(connection), m_openSerial(connection.openSerial())
{
    sqlite3 *db = m_connection.handle();
    if (!db)
        throw DbError(QCoreApplication::translate("Database", "The database is not open."));
    if (sqlite3_get_autocommit(db)) {
        run(db, QByteArrayLiteral("BEGIN IMMEDIATE"));
    } else {
        m_savepoint = nextSavepointName();
        run(db, QByteArrayLiteral("SAVEPOINT ") + m_savepoint);
    }
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

void Transaction::commit()
{
    if (!m_active)
        return;
    sqlite3 *db = m_connection.handle();
    if (!db || m_connection.openSerial() != m_openSerial)
        throw DbError(QCoreApplication::translate("Database", "The database was closed before the change was stored."));
    run(db, m_savepoint.isEmpty() ? QByteArrayLiteral("COMMIT") : QByteArrayLiteral("RELEASE ") + m_savepoint);
    m_active = false;
}

void Transaction::rollback() noexcept
{
    m_active = false;
    sqlite3 *db = m_connection.handle();
    // A closed or reopened connection has dropped the transaction already.
    if (!db || m_connection.openSerial() != m_openSerial)
        return;
    if (m_savepoint.isEmpty()) {
        // SQLite may have rolled back by itself after a failure (a full disk, RAISE(ROLLBACK)).
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    const QByteArray undo =
        QByteArrayLiteral("ROLLBACK TO ") + m_savepoint + QByteArrayLiteral("; RELEASE ") + m_savepoint;
    if (sqlite3_exec(db, undo.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        // Undoing to a savepoint passes no rollback notification of SQLite's own, yet rows
        // written since it are gone again.
        try {
            Q_EMIT m_connection.rolledBack();
        } catch (...) {
        }
    }
}
