#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <utility>
#include <vector>

#include "Statement.h"

struct sqlite3;

// How the catalogue reports a column's stored type.
enum class ColumnType {
    Text,          // TEXT(n): size() holds n
    SmallInt,      // TINYINT, SMALLINT, BYTE
    Integer,       // INTEGER, LONG, INT
    Double,        // FLOAT, DOUBLE, REAL, MONEY, CURRENCY, DECIMAL, NUMERIC
    DateTime,      // DATETIME, DATE, TIME
    AutoIncrement, // the table's integer primary key (COUNTER)
    Other          // anything else (MEMO, BLOB, BIT, BIGINT, ...)
};

struct ColumnInfo
{
    QString name;         // as created
    ColumnType type = ColumnType::Other;
    int size = 0;         // characters for Text, 0 otherwise
    int precision = 0;    // digits for numeric types, 0 otherwise
    bool primaryKey = false;
    QString declaredType; // the type text as stored, e.g. "TEXT(31)"
};

struct IndexInfo
{
    QString name;         // the index name as the program gave it (per table, as in Jet)
    QStringList columns;  // indexed columns in index order
    bool primaryKey = false;
};

// What a file on disk looks like before it is opened.
enum class DatabaseFileKind { Missing, Directory, Empty, Plain, Encrypted, Jet, NotADatabase };

// The one connection to a database file. Accepts the program's Jet SQL (translated by JetDialect)
// and reports every executed statement through executeComplete().
class Connection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Connection)

public:
    enum class ShareMode { DenyNone, Exclusive };

    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    // Opens the file with an optional password. Throws DbError; isPasswordError() tells a wrong or
    // missing password apart from every other failure. An empty (0-byte) file becomes a new database.
    void open(const QString &path, const QString &password = {}, ShareMode mode = ShareMode::DenyNone);
    void close() noexcept;
    // Removes a journal that a killed writer left beside the open book without making it hot (the
    // kill came before its header was written): SQLite ignores such a file and never deletes it.
    // A hot journal was rolled back by open() already. Returns true when a file was removed;
    // false also when another program holds the write lock (its journal may be in use).
    bool removeStaleJournal();
    bool isOpen() const noexcept { return m_db != nullptr; }
    // True while a transaction is open on the handle (what it wrote is not stored yet).
    bool inTransaction() const noexcept;
    QString fileName() const { return m_fileName; }
    // Counts the successful opens: a changed number means another handle (even on the same file),
    // so whatever was set up on the previous handle is gone.
    quint64 openSerial() const noexcept { return m_openSerial; }

    // Runs one Jet statement that returns no rows; returns the number of rows it changed and emits
    // executeComplete with that number. Throws DbError (also for a statement the dialect does not know).
    int execute(const QString &jetSql);
    // Runs one native SQLite statement with positional parameters; emits executeComplete.
    int executeNative(const QString &sql, const QVariantList &parameters = {});
    // Runs a statement prepared on this connection with its values bound, as executeNative does,
    // and resets it for the next values.
    int executePrepared(Statement &statement);
    // Prepares a Jet query (translated) for reading.
    Statement prepare(const QString &jetSql) const;
    Statement prepareNative(const QString &sql) const;
    qint64 lastInsertId() const;

    // Catalogue: user tables (no internal tables), columns in table order, indexes incl. the primary key.
    QStringList tableNames() const;
    QVector<ColumnInfo> columns(const QString &table) const;
    QVector<IndexInfo> indexes(const QString &table) const;

    // Creates an empty database file (0 bytes): the first open makes it a database. Throws DbError
    // when the file exists already or cannot be written.
    static void createDatabase(const QString &path);
    enum class ExistingFile { Refuse, Replace };
    // Writes a compacted copy of a closed database under the same password and checks it (it opens
    // with the password, integrity_check is ok, every table holds as many rows as the source's)
    // before it takes the destination's name. An existing destination makes it fail unless
    // `existing` is Replace; the source itself is never replaced. Throws DbError; never leaves a
    // partial or unchecked destination behind.
    static void compactCopy(const QString &source, const QString &password, const QString &destination,
                            ExistingFile existing = ExistingFile::Refuse);
    // Throws DbError (Damaged) unless PRAGMA integrity_check finds the open database whole.
    void checkIntegrity() const;
    // Changes, sets or removes the password of a closed database under exclusive access. The file
    // is either fully converted or left as it was. Throws DbError.
    static void changePassword(const QString &path, const QString &oldPassword, const QString &newPassword);
    static DatabaseFileKind classifyFile(const QString &path);

    sqlite3 *handle() const noexcept { return m_db; }

    // What the book looks like to this connection: equal states mean nothing changed in between
    // (this connection's own writes change the count of changed rows, even those undone again;
    // other connections' commits change data_version; a new handle or schema changes the rest).
    struct BookState
    {
        sqlite3 *handle = nullptr;
        quint64 serial = 0;
        qint64 schemaVersion = -1;
        qint64 dataVersion = -1;
        qint64 ownChanges = -1;
        bool operator==(const BookState &other) const;
        bool operator!=(const BookState &other) const { return !(*this == other); }
    };
    // Throws DbError when the pragmas cannot be read.
    BookState bookState() const;

    // Grows each time a connection of this program waits for a file another connection holds. A
    // long read on a worker watches it and lets go of the file between two rows, so that a writer
    // waits a fraction of a millisecond rather than for the rest of the read.
    static quint64 fileWaits() noexcept;

Q_SIGNALS:
    void executeComplete(int recordsAffected);
    // A statement that changes rows failed: some of its rows may have been changed and undone again.
    void executeFailed();
    // The handle is about to close: statements prepared on it must be let go now.
    void aboutToClose();
    // A transaction was rolled back (a ROLLBACK, or a failure that undid a whole transaction).
    // Emitted from inside SQLite: handlers must not use the database.
    void rolledBack();

private:
    struct Closer { void operator()(sqlite3 *db) const noexcept; };
    int runAlterColumn(const QString &table, const QString &columnDefinition);

    // The statements run by executeNative, kept prepared for their next run: preparing a write on
    // a table with triggers compiles the triggers too, which costs more than running it.
    Statement takeCached(const QString &sql);
    void keepCached(const QString &sql, Statement statement) noexcept;

    sqlite3 *m_db = nullptr;
    std::unique_ptr<sqlite3, Closer> m_owner;
    // Declared after the handle's owner: finalized before it closes. Most recently used last.
    std::vector<std::pair<QString, Statement>> m_cached;
    QString m_fileName;
    quint64 m_openSerial = 0;
};
