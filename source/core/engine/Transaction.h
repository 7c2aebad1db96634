#pragma once

#include <QByteArray>
#include <QtGlobal>

class Connection;

// Runs one user action as one database transaction: whatever the action writes is stored whole by
// commit(), or not at all when the guard ends without it (the destructor rolls back, and a rollback
// is the one clean-up it does; its errors are swallowed).
//
// Nests: inside a transaction already open on the connection the guard takes a savepoint, so that
// an inner failure undoes only the inner part and the outer transaction decides about the rest.
class Transaction final
{
    Q_DISABLE_COPY_MOVE(Transaction)

public:
    // Begins the transaction (BEGIN IMMEDIATE: a file locked by another program fails here, before
    // anything is written) or the savepoint. Throws DbError.
    explicit Transaction(Connection &connection);
    ~Transaction();

    // Stores what was written since the constructor. Throws DbError; a failed commit leaves the
    // guard active, so its destructor still rolls back.
    void commit();
    bool isNested() const noexcept { return !m_savepoint.isEmpty(); }

private:
    void rollback() noexcept;

    Connection &m_connection;
    quint64 m_openSerial;
    QByteArray m_savepoint; // empty for the outermost transaction
    bool m_active = true;
};
