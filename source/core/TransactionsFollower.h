#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QtGlobal>

#include <sqlcipher/sqlite3.h>

class Connection;

// Row triggers on the transactions table that live only on one connection (TEMP, never in the
// file) and call a function of this program for every row changed, so that a tally kept in memory
// sees each write whatever path it takes (data sets, statements by key, imports, plain SQL).
//
// Tells when the tally may have missed a change since it was marked current: a rolled-back
// transaction, a failed write, a changed schema (a rebuilt table loses its triggers), another
// connection's commit (data_version), another handle.
class TransactionsFollower final
{
public:
    using Change = void (*)(sqlite3_context *, int, sqlite3_value **);
    // CREATE TEMP TRIGGER texts in which %1 stands for the follower's own name, which is also the
    // function's; the triggers are named %1_insert, %1_delete and %1_update.
    struct Triggers
    {
        const char *insert;
        const char *remove;
        const char *update;
    };
    // The function takes `arguments` values and finds `owner` as its user data. `prefix` starts
    // the name, which is each instance's own.
    TransactionsFollower(Connection &connection, const char *prefix, Triggers triggers, int arguments, Change change,
                         void *owner);
    // Takes the triggers off a handle still open: nothing here can fail.
    ~TransactionsFollower();
    TransactionsFollower(const TransactionsFollower &) = delete;
    TransactionsFollower &operator=(const TransactionsFollower &) = delete;

    // Puts the function and the triggers on the connection's handle as it is now; the tally counts
    // nothing until markCurrent. False when they cannot be put there.
    bool install();
    // Takes them off again; a trigger left behind then reaches a function that does nothing.
    void uninstall() noexcept;
    // The tally is complete now: the triggers' changes count from here. Throws DbError.
    void markCurrent();
    void lose() { m_counting = false; }
    // Whether the triggers' changes are to be counted (the change function asks).
    bool counting() const { return m_counting; }
    // Whether the tally still holds for the book as it is now. Throws DbError.
    bool current() const;

private:
    qint64 pragma(const char *sql) const;

    Connection &m_connection;
    Triggers m_triggers;
    int m_arguments;
    Change m_change;
    void *m_owner;
    QByteArray m_name;
    QMetaObject::Connection m_failedWrites;
    QMetaObject::Connection m_rollbacks;
    sqlite3 *m_installedOn = nullptr;
    quint64 m_serial = 0;
    bool m_counting = false;
    qint64 m_schemaVersion = 0;
    qint64 m_dataVersion = 0;
};
