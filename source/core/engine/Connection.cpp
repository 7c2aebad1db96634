#include "Connection.h"

#include "ConnectionTestHooks.h"
#include "DbError.h"
#include "DeclaredType.h"
#include "JetDialect.h"
#include "Leftovers.h"
#include "SqlFunctions.h"
#include "SqlIdentifier.h"
#include "SqliteErrors.h"
#include "Statement.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ConnectionTestHooks {
std::function<void(const QString &step)> beforeStep;
}

namespace {

const QByteArray plainHeader("SQLite format 3\0", 16);

std::atomic<quint64> fileWaitCount{0};

// SQLite counts the memory it holds under a lock that every connection of the process takes at each
// allocation, so the window's reads and a worker's pass would wait on each other. Nothing here asks
// for the count. This has to come before SQLite starts; later it is refused, and harmlessly so.
void leaveMemoryUncounted()
{
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(configured);
}

// Two seconds at most for a file another connection holds. The program's own workers let go within
// a row once a wait is counted, so the first retries come soon; a hold by another program gets
// longer pauses.
int waitForFile(void *, int attempt)
{
    fileWaitCount.fetch_add(1, std::memory_order_relaxed);
    constexpr int quickAttempts = 50; // 5 ms in steps of 0.1 ms
    constexpr int slowAttempts = 399; // then steps of 5 ms: 2 s in all
    if (attempt >= quickAttempts + slowAttempts)
        return 0;
    if (attempt < quickAttempts)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 1;
}

void hookStep(const QString &step)
{
    if (ConnectionTestHooks::beforeStep)
        ConnectionTestHooks::beforeStep(step);
}

QString displayPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

quint32 bigEndian32(const QByteArray &bytes, int offset)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + offset);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// A plain database whose header promises more pages than the file holds was cut short.
bool plainFileTruncated(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return true;
    const auto *p = reinterpret_cast<const uchar *>(header.constData());
    qint64 pageSize = (p[16] << 8) | p[17];
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = bigEndian32(header, 28);
    const bool pagesValid = pages > 0 && bigEndian32(header, 92) == bigEndian32(header, 24);
    return pagesValid && pageSize * pages > file.size();
}

ColumnType columnTypeOf(const DeclaredType &declared, bool integerKey)
{
    if (integerKey)
        return ColumnType::AutoIncrement;
    if (declared.isOneOf({"TEXT", "VARCHAR", "CHAR", "NVARCHAR", "NCHAR"}))
        return ColumnType::Text;
    if (declared.isOneOf({"TINYINT", "SMALLINT", "SHORT", "BYTE"}))
        return ColumnType::SmallInt;
    if (declared.isOneOf({"INTEGER", "INT", "LONG"}))
        return ColumnType::Integer;
    if (declared.isOneOf({"FLOAT", "DOUBLE", "REAL", "MONEY", "CURRENCY", "DECIMAL", "NUMERIC"}))
        return ColumnType::Double;
    if (declared.isOneOf({"DATETIME", "DATE", "TIME"}))
        return ColumnType::DateTime;
    return ColumnType::Other;
}

int precisionOf(ColumnType type, const DeclaredType &declared)
{
    switch (type) {
    case ColumnType::SmallInt: return 3;
    case ColumnType::Integer:
    case ColumnType::AutoIncrement: return 10;
    case ColumnType::Double:
        return declared.name == QLatin1String("MONEY") ? 19 : 15;
    default: return 0;
    }
}

// Runs one native statement to its end on a raw handle.
void run(sqlite3 *db, const QString &sql)
{
    Statement statement(db, sql);
    while (statement.step()) {
    }
}

// Removes a file when it goes out of scope unless released.
class FileRemover final
{
public:
    explicit FileRemover(QString path) : m_path(std::move(path)) {}
    ~FileRemover()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    void release() { m_path.clear(); }
    FileRemover(const FileRemover &) = delete;
    FileRemover &operator=(const FileRemover &) = delete;

private:
    QString m_path;
};

// Overwrites a temporary copy of a password before its memory is let go.
void wipe(QByteArray &bytes) noexcept
{
    if (!bytes.isEmpty())
        std::memset(bytes.data(), 0, size_t(bytes.size()));
}

void wipe(QString &text) noexcept
{
    if (!text.isEmpty())
        text.fill(QChar(0));
    text.clear();
}

DbError fileError(int error, const QString &what)
{
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        return SqliteErrors::diskFull();
    return DbError(QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(error))));
}

// Makes a rename durable; a failure here does not undo the rename, so it is ignored.
void syncFolderOf(const QString &path)
{
    const int fd =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Creates an empty file with the permissions of `like`, so that a copy of a book is never readable
// by more people than the book itself. SQLite takes an empty file for a new database.
void createEmptyLike(const QString &path, const QString &like)
{
    struct stat original
    {
    };
    const mode_t mode = ::stat(QFile::encodeName(like).constData(), &original) == 0 ? (original.st_mode & 0777) : 0600;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        throw fileError(
            errno,
            QCoreApplication::translate("Database", "The file \"%1\" could not be created").arg(displayPath(path)));
    ::fchmod(fd, mode); // the umask may have taken bits away
    ::close(fd);
}

// Writes every table, index and row of the open database `from` into the new file `destination`
// under `password` (none: a plain file), with the schema version. Throws DbError; the caller
// removes the destination after a failure.
void exportInto(Connection &from, const QString &destination, const QString &password)
{
    createEmptyLike(destination, from.fileName());
    const int userVersion = [&] {
        Statement statement = from.prepareNative(QStringLiteral("PRAGMA user_version"));
        return statement.step() ? statement.value(0).toInt() : 0;
    }();
    {
        Statement attach = from.prepareNative(QStringLiteral("ATTACH DATABASE ?1 AS exported KEY ?2"));
        attach.bind(1, destination);
        // Bound here rather than through bind(), so that the only copy of ours is wiped at once;
        // SQLCipher wipes its own copies when it frees them.
        QByteArray key = password.toUtf8();
        const int rc = sqlite3_bind_text(attach.handle(), 2, key.constData(), key.size(), SQLITE_TRANSIENT);
        wipe(key);
        if (rc != SQLITE_OK)
            throw SqliteErrors::error(from.handle(), rc, QStringLiteral("preparing the copy"));
        attach.step();
    }
    auto detach =
        qScopeGuard([&from] { sqlite3_exec(from.handle(), "DETACH DATABASE exported", nullptr, nullptr, nullptr); });
    run(from.handle(), QStringLiteral("SELECT sqlcipher_export('exported')"));
    run(from.handle(), QStringLiteral("PRAGMA exported.user_version = %1").arg(userVersion));
    detach.dismiss();
    run(from.handle(), QStringLiteral("DETACH DATABASE exported"));
}

// What a whole copy of a book shows: its schema objects and the rows of every table.
struct BookContents
{
    int objects = -1;
    QVector<QPair<QString, qint64>> rows;
    bool operator==(const BookContents &other) const { return objects == other.objects && rows == other.rows; }
};

BookContents contentsOf(const Connection &connection)
{
    BookContents contents;
    {
        Statement statement = connection.prepareNative(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        contents.objects = statement.step() ? statement.value(0).toInt() : -1;
    }
    for (const QString &table : connection.tableNames()) {
        Statement statement =
            connection.prepareNative(QStringLiteral("SELECT count(*) FROM %1").arg(SqlIdentifier::quote(table)));
        contents.rows.append({table, statement.step() ? statement.value(0).toLongLong() : -1});
    }
    return contents;
}

// Opens a written copy with its password and proves that it is whole: the engine finds no damage
// and it holds the same tables with as many rows as the book it was made from.
void verifyCopy(const QString &path, const QString &password, const BookContents &expected)
{
    Connection copy;
    copy.open(path, password);
    copy.checkIntegrity();
    if (!(contentsOf(copy) == expected))
        throw DbError(DbError::Reason::Damaged,
                      QCoreApplication::translate("Database", "The copy \"%1\" is incomplete.").arg(displayPath(path)));
}

// Copies the file at `from` into the new file `to` (made with `from`'s permissions) and makes the
// copy durable. Plain calls rather than QFile::copy, which writes through a temporary of its own
// name that the start-up cleanup would not know.
void copyFile(const QString &from, const QString &to)
{
    const QString what =
        QCoreApplication::translate("Database", "The database file \"%1\" could not be copied").arg(displayPath(from));
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw fileError(errno, what);
    auto closeIn = qScopeGuard([in] { ::close(in); });
    createEmptyLike(to, from);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CLOEXEC);
    if (out < 0)
        throw fileError(errno, what);
    auto closeOut = qScopeGuard([out] { ::close(out); });
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw fileError(errno, what);
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = ::write(out, buffer + done, size_t(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                throw fileError(errno, what);
            done += written;
        }
    }
    if (::fsync(out) != 0)
        throw fileError(errno, what);
}

// Keeps the book under a second name: a hard link where the file system has them, a copy elsewhere.
void keepPrevious(const QString &path, const QString &previous)
{
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(previous).constData()) == 0)
        return;
    if (errno == ENOSPC || errno == EDQUOT)
        throw fileError(errno, QString());
    FileRemover removePartial(previous);
    copyFile(path, previous);
    removePartial.release();
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Puts `from` at `to` in one step: `to` names either its old or its new file at every moment.
void renameOver(const QString &from, const QString &to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw fileError(errno, QCoreApplication::translate("Database", "The database file \"%1\" could not be replaced")
                                   .arg(displayPath(to)));
    syncFolderOf(to);
}

} // namespace

void Connection::Closer::operator()(sqlite3 *db) const noexcept
{
    sqlite3_close_v2(db);
}

Connection::Connection(QObject *parent) : QObject(parent) {}

Connection::~Connection()
{
    close();
}

DatabaseFileKind Connection::classifyFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return DatabaseFileKind::Missing;
    if (info.isDir())
        return DatabaseFileKind::Directory;
    if (info.size() == 0)
        return DatabaseFileKind::Empty;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DatabaseFileKind::NotADatabase;
    const QByteArray head = file.read(32);
    if (head.startsWith(plainHeader))
        return DatabaseFileKind::Plain;
    if (head.size() >= 20 && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB"))
        return DatabaseFileKind::Jet;
    // An encrypted file starts with its random salt; zeros there are a blank or wiped file.
    if (info.size() >= 1024 && info.size() % 1024 == 0 && head.left(16) != QByteArray(16, '\0'))
        return DatabaseFileKind::Encrypted;
    return DatabaseFileKind::NotADatabase;
}

bool Connection::removeStaleJournal()
{
    if (!m_db)
        return false;
    const QString journal = m_fileName + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return false;
    // While this handle holds the write lock no other program can be writing that journal, and a hot
    // one would have been rolled back when the lock was taken.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    const bool removed = QFile::remove(journal);
    // A COMMIT that fails would leave the handle inside the transaction, holding the write lock
    // and taking the program's next statements into it.
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return removed;
}

void Connection::open(const QString &path, const QString &password, ShareMode mode)
{
    close();
    const QString shown = displayPath(path);
    const DatabaseFileKind kind = classifyFile(path);
    switch (kind) {
    case DatabaseFileKind::Missing:
        throw DbError(DbError::Reason::NotFound,
                      QCoreApplication::translate("Database", "The database file \"%1\" does not exist.").arg(shown));
    case DatabaseFileKind::Directory:
        throw DbError(DbError::Reason::NotADatabase,
                      QStringLiteral("\"%1\" is a folder, not a database file.").arg(shown));
    case DatabaseFileKind::Jet:
        throw DbError(DbError::Reason::JetDatabase,
                      QStringLiteral("\"%1\" is a Microsoft Access (Jet) database. Quillary cannot open that format "
                                     "directly.")
                          .arg(shown));
    case DatabaseFileKind::NotADatabase:
        throw DbError(DbError::Reason::NotADatabase,
                      QStringLiteral("\"%1\" is not a Quillary database, or it is damaged.").arg(shown));
    case DatabaseFileKind::Plain: // checked for truncation once SQLite has rolled back a hot journal
    case DatabaseFileKind::Encrypted:
        if (kind == DatabaseFileKind::Encrypted && password.isEmpty())
            throw DbError(
                DbError::Reason::PasswordRequired,
                QCoreApplication::translate("Database", "The database \"%1\" is protected by a password.").arg(shown));
        break;
    case DatabaseFileKind::Empty:
        break;
    }

    const QFileInfo info(path);
    if (!info.isReadable())
        throw DbError(DbError::Reason::ReadOnly,
                      QCoreApplication::translate("Database", "The database file \"%1\" cannot be read.").arg(shown));
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        throw DbError(
            DbError::Reason::ReadOnly,
            QCoreApplication::translate(
                "Database", "The database file \"%1\" cannot be written: the file or its folder is read-only.")
                .arg(shown));

    leaveMemoryUncounted();
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (rc != SQLITE_OK)
        throw SqliteErrors::error(raw, rc, shown);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_handler(raw, &waitForFile, nullptr);

    const bool keyed = kind == DatabaseFileKind::Encrypted || (kind == DatabaseFileKind::Empty && !password.isEmpty());
    if (keyed) {
        QByteArray key = password.toUtf8();
        const int keyResult = sqlite3_key(raw, key.constData(), key.size());
        wipe(key);
        if (keyResult != SQLITE_OK)
            throw SqliteErrors::error(raw, keyResult, shown);
    }
    // SQLCipher reports a wrong key only at the first read. This read also rolls back a hot journal
    // left by a commit that was cut short.
    const int probe = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (probe != SQLITE_OK) {
        if ((probe & 0xff) == SQLITE_NOTADB && kind == DatabaseFileKind::Encrypted)
            throw DbError(DbError::Reason::PasswordRequired,
                          QCoreApplication::translate("Database", "The password for \"%1\" is wrong.").arg(shown),
                          probe);
        if ((probe & 0xff) == SQLITE_NOTADB)
            throw DbError(DbError::Reason::NotADatabase,
                          QStringLiteral("\"%1\" is not a Quillary database, or it is damaged.").arg(shown), probe);
        throw SqliteErrors::error(raw, probe, shown);
    }
    if (kind == DatabaseFileKind::Plain && plainFileTruncated(path))
        throw DbError(DbError::Reason::Damaged,
                      QCoreApplication::translate(
                          "Database", "The database file \"%1\" is damaged: it is shorter than it should be.")
                          .arg(shown));
    if (sqlite3_db_readonly(raw, "main") == 1)
        throw DbError(
            DbError::Reason::ReadOnly,
            QCoreApplication::translate("Database", "The database file \"%1\" cannot be written: it is read-only.")
                .arg(shown));
    if (mode == ShareMode::Exclusive) {
        run(raw, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        run(raw, QStringLiteral("BEGIN EXCLUSIVE"));
        run(raw, QStringLiteral("COMMIT"));
    }
    SqlFunctions::registerAll(raw);
    sqlite3_rollback_hook(
        raw, [](void *self) { Q_EMIT static_cast<Connection *>(self)->rolledBack(); }, this);

    m_owner = std::move(db);
    m_db = raw;
    m_fileName = path;
    ++m_openSerial;
}

bool Connection::inTransaction() const noexcept
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

void Connection::close() noexcept
{
    if (m_db)
        Q_EMIT aboutToClose();
    m_cached.clear();
    m_owner.reset();
    m_db = nullptr;
    m_fileName.clear();
}

int Connection::execute(const QString &jetSql)
{
    if (!m_db)
        throw DbError(QCoreApplication::translate("Database", "The database is not open."));
    JetDialect::Translation translation = JetDialect::translate(jetSql);
    switch (translation.kind) {
    case JetDialect::Translation::Kind::Statement:
        return executeNative(translation.sql);
    case JetDialect::Translation::Kind::AlterColumn: {
        const int affected = runAlterColumn(translation.table, translation.columnDefinition);
        Q_EMIT executeComplete(affected);
        return affected;
    }
    case JetDialect::Translation::Kind::ChangePassword: {
        // The text form carries the passwords; they are handed on as values, never put into SQL.
        auto wipePasswords = qScopeGuard([&translation] {
            wipe(translation.oldPassword);
            wipe(translation.newPassword);
        });
        const QString path = m_fileName;
        close();
        try {
            changePassword(path, translation.oldPassword, translation.newPassword);
        } catch (const DbError &) {
            // The book keeps its old password: stay connected to it. A failure to reopen is not
            // reported over the error of the change itself; the connection is then closed.
            try {
                open(path, translation.oldPassword, ShareMode::Exclusive);
            } catch (const DbError &) {
            }
            throw;
        }
        open(path, translation.newPassword, ShareMode::Exclusive);
        Q_EMIT executeComplete(0);
        return 0;
    }
    }
    return 0;
}

int Connection::executeNative(const QString &sql, const QVariantList &parameters)
{
    if (!m_db)
        throw DbError(QCoreApplication::translate("Database", "The database is not open."));
    Statement statement = takeCached(sql);
    for (int i = 0; i < parameters.size(); ++i)
        statement.bind(i + 1, parameters.at(i));
    const int affected = executePrepared(statement);
    keepCached(sql, std::move(statement));
    return affected;
}

Statement Connection::takeCached(const QString &sql)
{
    // Taken out while it runs: a statement run again from a handler of executeComplete gets its own.
    for (auto it = m_cached.begin(); it != m_cached.end(); ++it) {
        if (it->first == sql) {
            Statement statement = std::move(it->second);
            m_cached.erase(it);
            sqlite3_clear_bindings(statement.handle());
            return statement;
        }
    }
    return Statement(m_db, sql);
}

void Connection::keepCached(const QString &sql, Statement statement) noexcept
{
    constexpr std::size_t Kept = 24;
    if (!m_db || statement.handle() == nullptr || sqlite3_db_handle(statement.handle()) != m_db)
        return;
    if (m_cached.size() >= Kept)
        m_cached.erase(m_cached.begin());
    m_cached.emplace_back(sql, std::move(statement));
}

int Connection::executePrepared(Statement &statement)
{
    if (!m_db)
        throw DbError(QCoreApplication::translate("Database", "The database is not open."));
    const bool changesRows = !sqlite3_stmt_readonly(statement.handle());
    const int before = sqlite3_total_changes(m_db);
    try {
        while (statement.step()) {
        }
    } catch (...) {
        if (changesRows)
            Q_EMIT executeFailed();
        throw;
    }
    statement.reset();
    // Schema statements do not reset sqlite3_changes(); only count rows that really changed.
    const int affected = changesRows ? sqlite3_total_changes(m_db) - before : 0;
    Q_EMIT executeComplete(affected);
    return affected;
}

Statement Connection::prepare(const QString &jetSql) const
{
    const JetDialect::Translation translation = JetDialect::translate(jetSql);
    if (translation.kind != JetDialect::Translation::Kind::Statement)
        throw DbError(DbError::Reason::Syntax, QStringLiteral("This statement returns no rows: %1").arg(jetSql.left(200)));
    return prepareNative(translation.sql);
}

Statement Connection::prepareNative(const QString &sql) const
{
    if (!m_db)
        throw DbError(QCoreApplication::translate("Database", "The database is not open."));
    return Statement(m_db, sql);
}

qint64 Connection::lastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

QStringList Connection::tableNames() const
{
    QStringList names;
    Statement statement = prepareNative(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY rowid"));
    while (statement.step())
        names << statement.value(0).toString();
    return names;
}

QVector<ColumnInfo> Connection::columns(const QString &table) const
{
    struct Raw { QString name; QString type; int pk; };
    QVector<Raw> raw;
    Statement statement = prepareNative(QStringLiteral("PRAGMA table_info(%1)").arg(SqlIdentifier::quote(table)));
    int keyColumns = 0;
    while (statement.step()) {
        raw.append({statement.value(1).toString(), statement.value(2).toString(), statement.value(5).toInt()});
        if (raw.last().pk > 0)
            ++keyColumns;
    }
    QVector<ColumnInfo> result;
    for (const Raw &column : raw) {
        ColumnInfo info;
        info.name = column.name;
        info.declaredType = column.type;
        info.primaryKey = column.pk > 0;
        // Only a single INTEGER key column is SQLite's auto-numbered row id.
        const bool integerKey = info.primaryKey && keyColumns == 1 &&
                                column.type.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        const DeclaredType declared = DeclaredType::parse(column.type);
        info.type = columnTypeOf(declared, integerKey);
        info.size = info.type == ColumnType::Text ? JetDialect::declaredTextSize(column.type) : 0;
        if (info.type == ColumnType::Text && info.size == 0)
            info.size = 255;
        info.precision = precisionOf(info.type, declared);
        result.append(info);
    }
    return result;
}

QVector<IndexInfo> Connection::indexes(const QString &table) const
{
    QVector<IndexInfo> result;
    IndexInfo primary;
    primary.name = QStringLiteral("PrimaryKey");
    primary.primaryKey = true;
    for (const ColumnInfo &column : columns(table)) {
        if (column.primaryKey)
            primary.columns << column.name;
    }
    if (!primary.columns.isEmpty())
        result.append(primary);

    Statement list = prepareNative(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1 COLLATE NOCASE ORDER BY rowid"));
    list.bind(1, table);
    while (list.step()) {
        const QString stored = list.value(0).toString();
        if (stored.startsWith(QLatin1String("sqlite_autoindex_")) && stored.contains(QLatin1String("_1")) &&
            !primary.columns.isEmpty())
            continue; // the key's own index, reported above
        IndexInfo info;
        info.name = JetDialect::jetIndexName(table, stored);
        Statement columnsOf = prepareNative(QStringLiteral("PRAGMA index_info(%1)").arg(SqlIdentifier::quote(stored)));
        while (columnsOf.step())
            info.columns << columnsOf.value(2).toString();
        result.append(info);
    }
    return result;
}

int Connection::runAlterColumn(const QString &table, const QString &columnDefinition)
{
    // SQLite cannot change a column's type: rebuild the table with all its rows, keys and indexes,
    // inside one transaction so that a failure leaves the table as it was.
    const QVector<ColumnInfo> existing = columns(table);
    if (existing.isEmpty())
        throw DbError(QStringLiteral("The table \"%1\" does not exist.").arg(table));
    static const QRegularExpression firstWord(QStringLiteral("^\\s*\"?([^\\s\"]+)"));
    const QString target = firstWord.match(columnDefinition).captured(1);
    bool found = false;
    QStringList definitions;
    QStringList names;
    for (const ColumnInfo &column : existing) {
        names << SqlIdentifier::quote(column.name);
        if (column.name.compare(target, Qt::CaseInsensitive) == 0) {
            definitions << columnDefinition;
            found = true;
        } else if (column.type == ColumnType::AutoIncrement) {
            definitions << SqlIdentifier::quote(column.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        } else if (column.type == ColumnType::Other) {
            definitions << SqlIdentifier::quote(column.name) + QLatin1Char(' ') + column.declaredType;
        } else {
            definitions << JetDialect::columnDefinition(column.name + QLatin1Char(' ') + column.declaredType);
        }
    }
    if (!found)
        throw DbError(QStringLiteral("The table \"%1\" has no column \"%2\".").arg(table, target));

    // Its indexes and the triggers in the file go with the old table: made again on the new one,
    // after its rows are in, so that a trigger sees no row twice.
    QStringList indexSql;
    {
        Statement statement = prepareNative(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name=?1 "
                           "COLLATE NOCASE AND sql IS NOT NULL ORDER BY type = 'trigger', rowid"));
        statement.bind(1, table);
        while (statement.step())
            indexSql << statement.value(0).toString();
    }
    // SQLite makes sqlite_sequence with the first AUTOINCREMENT table of a file: before that there
    // is no counter to keep.
    QVariant sequence;
    const bool hasSequences = [this] {
        Statement statement =
            prepareNative(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='sqlite_sequence'"));
        return statement.step();
    }();
    if (hasSequences) {
        Statement statement = prepareNative(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?1"));
        statement.bind(1, table);
        if (statement.step())
            sequence = statement.value(0);
    }

    const QString rebuilt = QStringLiteral("quillary_rebuild_") + table;
    Transaction transaction(*this);
    run(m_db,
        QStringLiteral("CREATE TABLE %1 (%2)").arg(SqlIdentifier::quote(rebuilt), definitions.join(QLatin1Char(','))));
    run(m_db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                  .arg(SqlIdentifier::quote(rebuilt), names.join(QLatin1Char(',')), SqlIdentifier::quote(table)));
    run(m_db, QStringLiteral("DROP TABLE %1").arg(SqlIdentifier::quote(table)));
    run(m_db,
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(SqlIdentifier::quote(rebuilt), SqlIdentifier::quote(table)));
    if (sequence.isValid()) {
        Statement statement = prepareNative(
            QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq, ?1) WHERE name=?2"));
        statement.bind(1, sequence);
        statement.bind(2, table);
        statement.step();
    }
    for (const QString &sql : indexSql)
        run(m_db, sql);
    transaction.commit();
    return 0;
}

void Connection::createDatabase(const QString &path)
{
    const QString shown = displayPath(path);
    if (QFileInfo::exists(path))
        throw DbError(QCoreApplication::translate("Database", "The file \"%1\" exists already.").arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DbError(DbError::Reason::ReadOnly,
                      QCoreApplication::translate("Database", "The database file \"%1\" cannot be created: %2")
                          .arg(shown, file.errorString()));
}

void Connection::compactCopy(const QString &source, const QString &password, const QString &destination,
                             ExistingFile existing)
{
    const QString shown = displayPath(destination);
    const bool exists = QFileInfo::exists(destination) || QFileInfo(destination).isSymLink();
    if (exists && existing == ExistingFile::Refuse)
        throw DbError(QCoreApplication::translate("Database", "The file \"%1\" exists already.").arg(shown));
    if (exists && QFileInfo(destination).isDir())
        throw DbError(QStringLiteral("\"%1\" is a folder, not a database file.").arg(shown));
    if (exists && sameFile(source, destination))
        throw DbError(
            QCoreApplication::translate("Database", "The database cannot be copied onto itself (\"%1\").").arg(shown));
    Connection from;
    from.open(source, password);

    // Write next to the destination and rename at the end: no half-written or unchecked copy is
    // ever left behind, and a replaced file stays whole until the copy has proved itself.
    const QString partial = Leftovers::temporaryFor(destination, Leftovers::Kind::Compaction);
    FileRemover removePartial(partial);
    hookStep(QStringLiteral("compact-export"));
    exportInto(from, partial, password);
    const BookContents contents = contentsOf(from);
    from.close();
    hookStep(QStringLiteral("compact-verify"));
    verifyCopy(partial, password, contents);
    hookStep(QStringLiteral("compact-rename"));
    if (existing == ExistingFile::Replace) {
        renameOver(partial, destination);
        removePartial.release();
        return;
    }
    // rename() would replace a destination made meanwhile; link() refuses to.
    if (::link(QFile::encodeName(partial).constData(), QFile::encodeName(destination).constData()) != 0) {
        if (errno == EEXIST)
            throw DbError(QCoreApplication::translate("Database", "The file \"%1\" exists already.").arg(shown));
        renameOver(partial, destination);
        removePartial.release();
        return;
    }
    syncFolderOf(destination);
}

void Connection::checkIntegrity() const
{
    Statement statement = prepareNative(QStringLiteral("PRAGMA integrity_check"));
    QStringList lines;
    while (statement.step() && lines.size() < 5)
        lines << statement.value(0).toString();
    if (lines != QStringList{QStringLiteral("ok")})
        throw DbError(DbError::Reason::Damaged,
                      QCoreApplication::translate("Database", "The database \"%1\" is damaged: %2")
                          .arg(displayPath(m_fileName), lines.join(QLatin1String("; "))));
}

void Connection::changePassword(const QString &bookPath, const QString &oldPassword, const QString &newPassword)
{
    // Replacing a symbolic link would leave the file it points to with the old password.
    const QString path = Leftovers::resolvedPath(bookPath);
    const DatabaseFileKind kind = classifyFile(path);
    Connection connection;
    connection.open(path, oldPassword, ShareMode::Exclusive);
    if (kind != DatabaseFileKind::Encrypted && newPassword.isEmpty())
        return; // plain stays plain

    // The pages are rewritten into a new file under the new password, which then replaces the book
    // in one rename. The previous book is kept under a second name until the new one has opened
    // at the book's path, so a failure at any step leaves the book with its old password.
    const BookContents contents = contentsOf(connection);
    const QString converted = Leftovers::temporaryFor(path, Leftovers::Kind::NewBook);
    FileRemover removeConverted(converted);
    hookStep(QStringLiteral("export"));
    exportInto(connection, converted, newPassword);
    connection.close();
    hookStep(QStringLiteral("verify"));
    verifyCopy(converted, newPassword, contents);

    const QString previous = Leftovers::temporaryFor(path, Leftovers::Kind::OldBook);
    hookStep(QStringLiteral("link-old"));
    keepPrevious(path, previous);
    FileRemover removePrevious(previous);
    hookStep(QStringLiteral("swap-in"));
    renameOver(converted, path);
    removeConverted.release();
    try {
        hookStep(QStringLiteral("reopen"));
        verifyCopy(path, newPassword, contents);
    } catch (const DbError &error) {
        if (::rename(QFile::encodeName(previous).constData(), QFile::encodeName(path).constData()) != 0) {
            removePrevious.release(); // the only whole copy with the old password: never removed
            throw DbError(error.reason(),
                          QCoreApplication::translate(
                              "Database", "The password was changed, but the database \"%1\" does not open with it "
                                          "(%2). The previous file is kept as \"%3\".")
                              .arg(displayPath(path), error.message(), displayPath(previous)),
                          error.code(), error.extendedCode());
        }
        removePrevious.release();
        syncFolderOf(path);
        throw DbError(error.reason(),
                      QCoreApplication::translate("Database",
                                                  "The password could not be changed: %1 The old password still works.")
                          .arg(error.message()),
                      error.code(), error.extendedCode());
    }
    hookStep(QStringLiteral("remove-old"));
}

bool Connection::BookState::operator==(const BookState &other) const
{
    return handle == other.handle && serial == other.serial && schemaVersion == other.schemaVersion &&
           dataVersion == other.dataVersion && ownChanges == other.ownChanges;
}

quint64 Connection::fileWaits() noexcept
{
    return fileWaitCount.load(std::memory_order_relaxed);
}

Connection::BookState Connection::bookState() const
{
    BookState state;
    state.handle = m_db;
    state.serial = m_openSerial;
    if (!m_db)
        return state;
    const auto pragma = [this](const QString &sql) {
        Statement statement = prepareNative(sql);
        return statement.step() ? statement.value(0).toLongLong() : qint64(-1);
    };
    state.schemaVersion = pragma(QStringLiteral("PRAGMA schema_version"));
    state.dataVersion = pragma(QStringLiteral("PRAGMA data_version"));
    state.ownChanges = sqlite3_total_changes(m_db);
    return state;
}
