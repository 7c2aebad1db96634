// Database maintenance: backup settings, backups and restore.
#include "Maintenance.h"

#include "Leftovers.h"
#include "MaintenanceTestHooks.h"
#include "Storage.h"
#include "clock.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MaintenanceTestHooks {
std::function<void(const QString &step)> beforeStep;
} // namespace MaintenanceTestHooks

namespace {

// The temporary names beside the database: "quillary.mdb" gives "quillary.~mdb" and "quillary.~mdb_".
QString firstTemporary(const QString &database)
{
    const QFileInfo info(database);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return database + QStringLiteral(".~");
    return database.left(database.size() - suffix.size()) + QLatin1Char('~') + suffix;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor final
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Closes now and reports whether the last buffered write reached the file.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Copies from into a new file to (which must not exist) and syncs it to disk. A short write (full disk)
// is a failure. On failure the partial copy is removed and errorMessage says why.
bool copyNewFile(const QString &from, const QString &to, mode_t mode, QString &errorMessage)
{
    FileDescriptor source(::open(encoded(from).constData(), O_RDONLY | O_CLOEXEC));
    if (!source.isValid()) {
        errorMessage = Maintenance::tr("%1 cannot be read: %2.").arg(shown(from), systemError(errno));
        return false;
    }
    FileDescriptor target(::open(encoded(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!target.isValid()) {
        errorMessage = Maintenance::tr("%1 cannot be created: %2.").arg(shown(to), systemError(errno));
        return false;
    }
    const auto failWith = [&](const QString &text) {
        errorMessage = text;
        ::unlink(encoded(to).constData());
        return false;
    };
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failWith(Maintenance::tr("%1 cannot be read: %2.").arg(shown(from), systemError(errno)));
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = ::write(target.get(), buffer + done, size_t(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return failWith(Maintenance::tr("%1 cannot be written: %2.").arg(shown(to), systemError(errno)));
            done += written;
        }
    }
    if (::fchmod(target.get(), mode) != 0 || ::fsync(target.get()) != 0 || !target.close())
        return failWith(Maintenance::tr("%1 cannot be written: %2.").arg(shown(to), systemError(errno)));
    return true;
}

// Makes renames and links in folder durable; a failure here undoes nothing, so it is ignored.
void syncFolder(const QString &folder)
{
    const FileDescriptor fd(::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isValid())
        ::fsync(fd.get());
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    return ::stat(encoded(a).constData(), &first) == 0 && ::stat(encoded(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// True when both paths name one file: the same file under two names, or the same name spelt twice
// (also when no file is there).
bool namesSameFile(const QString &a, const QString &b)
{
    return sameFile(a, b) ||
           QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Moves a file to the desktop's trash, from where the user can take it back.
bool recycle(const QString &path)
{
    // Without the data folder the trash lands in the current folder: make sure it exists.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString trashed;
    return QFile::moveToTrash(path, &trashed) && QFileInfo(trashed).isAbsolute();
}

// Runs the test hook before a step; an injected failure becomes the step's error.
bool stepAllowed(const QString &step, QString &errorMessage)
{
    if (!MaintenanceTestHooks::beforeStep)
        return true;
    try {
        MaintenanceTestHooks::beforeStep(step);
        return true;
    } catch (const std::exception &error) {
        errorMessage = QString::fromLocal8Bit(error.what());
        return false;
    }
}

// Lets a test end the process at a step that has no failure of its own to inject.
void markStep(const QString &step)
{
    QString injected;
    stepAllowed(step, injected);
}

// Takes a restore's temporary file ("quillary.~mdb", "quillary.~mdb_") out of the way: a second name
// of the database itself holds nothing the database does not and is unlinked, anything else goes to
// the Trash, never deleted. False when it is still there.
bool putAsideLeftover(const QString &leftover, const QString &database)
{
    const QFileInfo info(leftover);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (sameFile(leftover, database) && ::unlink(encoded(leftover).constData()) == 0)
        return true;
    return recycle(leftover);
}

// Gives file a second name so that it survives a rename over it: a hard link, or a copy where the
// file system has no links. The copy is written under a temporary name that the start-up cleanup
// removes, so that the second name only ever holds a whole book. False (error says why) when
// neither worked.
bool keepSecondName(const QString &file, const QString &second, QString &error)
{
    if (::link(encoded(file).constData(), encoded(second).constData()) == 0)
        return true;
    struct stat old
    {
    };
    const mode_t mode = ::stat(encoded(file).constData(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    const QString part = Leftovers::temporaryFor(second, Leftovers::Kind::Compaction);
    if (!copyNewFile(file, part, mode, error))
        return false;
    if (::rename(encoded(part).constData(), encoded(second).constData()) != 0) {
        error = Maintenance::tr("%1 cannot be created: %2.").arg(shown(second), systemError(errno));
        ::unlink(encoded(part).constData());
        return false;
    }
    return true;
}

// True when the bytes of copy are the first bytes of source: copy is source's copy, whole or cut
// short. False when either cannot be read.
bool isCopyOf(const QString &copy, const QString &source)
{
    QFile part(copy);
    QFile whole(source);
    if (!QFileInfo(copy).isFile() || !QFileInfo(source).isFile() || part.size() > whole.size() ||
        !part.open(QIODevice::ReadOnly) || !whole.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 1 << 20;
    while (!part.atEnd()) {
        const QByteArray bytes = part.read(chunk);
        if (bytes.isEmpty() || whole.read(bytes.size()) != bytes)
            return false;
    }
    return true;
}

// The backup a restore is copying beside the book, so that the start after a kill can tell its
// copy (the second temporary name) from a book of the user's.
const QString restoreSourceKey = QStringLiteral("Backup\\RestoreSource");

// Where the copies are written: location, taken from the book's folder when relative, or that
// folder itself when location is empty.
QString backupFolderOf(const QString &location, const QString &book)
{
    const QString bookFolder = QFileInfo(book).absolutePath();
    if (location.trimmed().isEmpty())
        return bookFolder;
    return QDir::cleanPath(QDir(bookFolder).absoluteFilePath(location));
}

const QString historyListKey = QStringLiteral("Backup\\HistoryList");
// The book each copy of the history was made from, as pairs of items: a copy's path, then the
// book's. A listed copy without a pair (one listed by an older version) names no book, and such a
// copy is never rotated away.
const QString historySourcesKey = QStringLiteral("Backup\\HistorySources");

struct BackupHistory
{
    QStringList paths;
    QStringList sources; // item for item with paths

    void removeAt(int i)
    {
        paths.removeAt(i);
        sources.removeAt(i);
    }
};

BackupHistory readHistory(const Storage &storage)
{
    BackupHistory history;
    storage.readStringList(historyListKey, history.paths);
    QStringList pairs;
    storage.readStringList(historySourcesKey, pairs);
    QHash<QString, QString> sourceOf;
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        sourceOf.insert(pairs.at(i), pairs.at(i + 1));
    for (const QString &path : history.paths)
        history.sources << sourceOf.value(path);
    return history;
}

// Two writes of the settings file: the pairs go first and are matched by path, so a kill between
// the writes leaves at most a listed copy without a pair, which no rotation deletes.
bool writeHistory(Storage &storage, const BackupHistory &history)
{
    QStringList pairs;
    for (int i = 0; i < history.paths.size(); ++i) {
        if (!history.sources.at(i).isEmpty())
            pairs << history.paths.at(i) << history.sources.at(i);
    }
    return storage.writeStringList(historySourcesKey, pairs) && storage.writeStringList(historyListKey, history.paths);
}

// Replaces the database file by a copy of a backup so that a file is at the database's path at every
// moment, the old database or the new one, and nothing is deleted for good: whatever is replaced, and
// whatever an interrupted earlier run left under the temporary names, goes to the Trash.
class Restore final
{
public:
    Restore(const QString &database, const QString &backup) : m_backup(backup)
    {
        QFileInfo info(database);
        // A link to the database stays a link: the file it points to is replaced.
        if (info.isSymLink() && info.exists())
            info = QFileInfo(info.canonicalFilePath());
        m_database = info.absoluteFilePath();
        m_folder = info.absolutePath();
        m_kept = firstTemporary(m_database);
        m_copy = m_kept + QLatin1Char('_');
    }
    Restore(const Restore &) = delete;
    Restore &operator=(const Restore &) = delete;

    // True when the backup is at the database's path. error() says why it is not, or, after
    // success, what could not be tidied up (the replaced database left beside the new one).
    bool run()
    {
        if (!check() || !clearLeftovers() || !copyBackup())
            return false;
        if (!keepOld() || !replace()) {
            undo();
            return false;
        }
        trashOld();
        return true;
    }
    QString error() const { return m_error; }

private:
    bool fail(const QString &text)
    {
        m_error = text;
        return false;
    }

    bool check()
    {
        if (m_database.isEmpty())
            return fail(Maintenance::tr("No database file name was given."));
        if (m_backup.trimmed().isEmpty())
            return fail(Maintenance::tr("No backup file was chosen."));
        const QFileInfo backup(m_backup);
        if (!backup.isFile())
            return fail(Maintenance::tr("The backup file %1 does not exist.").arg(shown(m_backup)));
        const QString chosen = backup.absoluteFilePath();
        // Leftovers of an earlier run go to the Trash before the copy: one of them cannot be the source.
        if (chosen == m_kept || chosen == m_copy)
            return fail(Maintenance::tr("%1 is a temporary file of Quillary's. Copy it to another name and "
                                        "restore from that copy.")
                            .arg(shown(m_backup)));
        if (QFileInfo(m_database).isDir())
            return fail(Maintenance::tr("%1 is a folder, not a database file.").arg(shown(m_database)));
        if (!QDir().mkpath(m_folder))
            return fail(Maintenance::tr("The folder %1 cannot be created.").arg(shown(m_folder)));
        // A journal left by an interrupted change belongs to the old file; beside the new one SQLite
        // would roll it into the wrong database.
        const QFileInfo journal(m_database + QStringLiteral("-journal"));
        if (journal.exists() && journal.size() > 0)
            return fail(Maintenance::tr("%1 was left in the middle of a change (%2 is beside it). Open it once "
                                        "with Quillary so that the change is rolled back, then restore again.")
                            .arg(shown(m_database), shown(journal.fileName())));
        return true;
    }

    bool clearLeftovers()
    {
        if (!stepAllowed(QStringLiteral("clear"), m_error))
            return false;
        for (const QString &leftover : {m_copy, m_kept}) {
            if (!putAsideLeftover(leftover, m_database))
                return fail(Maintenance::tr("%1, left by an earlier restore or compaction, cannot be moved to "
                                            "the Trash. Move it away, then restore again.")
                                .arg(shown(leftover)));
        }
        return true;
    }

    bool copyBackup()
    {
        if (!stepAllowed(QStringLiteral("copy"), m_error))
            return false;
        struct stat old
        {
        };
        // The restored file keeps the permissions of the one it replaces.
        const mode_t mode = ::stat(encoded(m_database).constData(), &old) == 0 ? (old.st_mode & 07777) : 0600;
        QString reason;
        if (!copyNewFile(m_backup, m_copy, mode, reason))
            return fail(Maintenance::tr("The backup could not be copied: %1").arg(reason));
        return true;
    }

    // A second name for the database, so that it survives the rename over it.
    bool keepOld()
    {
        if (!stepAllowed(QStringLiteral("keep"), m_error))
            return false;
        m_hadDatabase = QFileInfo::exists(m_database);
        if (!m_hadDatabase)
            return true;
        QString reason;
        if (!keepSecondName(m_database, m_kept, reason))
            return fail(Maintenance::tr("The current database could not be kept: %1").arg(reason));
        m_keptHere = true;
        return true;
    }

    bool replace()
    {
        if (!stepAllowed(QStringLiteral("replace"), m_error))
            return false;
        if (::rename(encoded(m_copy).constData(), encoded(m_database).constData()) != 0)
            return fail(Maintenance::tr("%1 cannot be replaced: %2.").arg(shown(m_database), systemError(errno)));
        syncFolder(m_folder);
        return true;
    }

    // Runs only when the rename over the database did not happen: the database is still in place, so
    // only the files of this run are taken away.
    void undo()
    {
        ::unlink(encoded(m_copy).constData());
        if (m_keptHere)
            ::unlink(encoded(m_kept).constData());
    }

    void trashOld()
    {
        if (!m_hadDatabase)
            return;
        QString reason;
        if (!stepAllowed(QStringLiteral("trash"), reason) || !recycle(m_kept))
            m_error = Maintenance::tr("The previous database could not be moved to the Trash; it is kept as %1.")
                          .arg(shown(m_kept));
    }

    QString m_backup;
    QString m_database;
    QString m_folder;
    QString m_kept; // the replaced database until it is in the Trash ("quillary.~mdb")
    QString m_copy; // the backup's copy until it is renamed over the database ("quillary.~mdb_")
    QString m_error;
    bool m_hadDatabase = false;
    bool m_keptHere = false; // m_kept was made by this run
};

} // namespace

Maintenance::Maintenance(const Connection &connection, Storage &storage, Prompts &prompts, Book book)
    : m_connection(connection), m_storage(storage), m_prompts(prompts), m_book(std::move(book))
{
}

bool Maintenance::isConnected() const
{
    return m_connection.isOpen();
}

void Maintenance::keepSettings(const TBackupSettings &settings)
{
    m_settings = settings;
    m_settings.Histories = qBound(0, settings.Histories, MaxHistories);
    m_loaded = true;
}

void Maintenance::LoadBackupSettings()
{
    if (m_loaded)
        return;
    TBackupSettings settings;
    if (m_storage.valueStored(QStringLiteral("Backup\\Location"))) {
        settings.Location = m_storage.readString(QStringLiteral("Backup\\Location"));
        m_configured = !settings.Location.isEmpty();
    } else {
        settings.Location = QFileInfo(m_book.fileName()).absolutePath() + QDir::separator();
    }
    settings.Prefix = m_storage.valueStored(QStringLiteral("Backup\\Prefix"))
                          ? m_storage.readString(QStringLiteral("Backup\\Prefix"))
                          : QStringLiteral("quillary_backup");
    settings.Histories = m_storage.readInteger(QStringLiteral("Backup\\Histories"), 0);
    keepSettings(settings);
}

void Maintenance::setBackupSettings(const TBackupSettings &settings)
{
    keepSettings(settings);
    m_configured = true;
}

void Maintenance::SaveBackupSettings(const TBackupSettings &settings)
{
    setBackupSettings(settings);
    if (!m_storage.writeString(QStringLiteral("Backup\\Location"), m_settings.Location) ||
        !m_storage.writeString(QStringLiteral("Backup\\Prefix"), m_settings.Prefix) ||
        !m_storage.writeInteger(QStringLiteral("Backup\\Histories"), m_settings.Histories) || !m_storage.flush())
        m_prompts.showMessage(m_storage.lastError());
}

void Maintenance::forgetBackupSettings()
{
    m_loaded = false;
    m_configured = false;
}

QString Maintenance::BackupFolder() const
{
    return backupFolderOf(m_settings.Location, m_book.fileName());
}

bool Maintenance::IsCurrentDatabase(const QString &path) const
{
    if (m_book.fileName().isEmpty() || path.isEmpty())
        return false;
    return namesSameFile(path, m_book.fileName());
}

void Maintenance::runLongWork(const QString &caption, const std::function<void()> &work)
{
    if (m_longWork)
        m_longWork(caption, work);
    else
        work();
}

bool Maintenance::CompactCopy(const QString &source, const QString &destination)
{
    try {
        const QString password = m_book.password();
        runLongWork(Maintenance::tr("Copying the database..."),
                    [&] { Connection::compactCopy(source, password, destination); });
        return true;
    } catch (const DbError &error) {
        m_prompts.showMessage(error.message());
        return false;
    }
}

bool Maintenance::BackupDatabase(bool force)
{
    if ((!force && !m_book.changed()) || !isConnected())
        return false;
    const BackupHistory before = readHistory(m_storage);
    LoadBackupSettings();

    const QString folder = BackupFolder();
    if (!QDir().mkpath(folder)) {
        m_prompts.showMessage(Maintenance::tr("The backup folder %1 cannot be created.").arg(shown(folder)));
        return false;
    }
    const QString base = QDir(folder).filePath(m_settings.Prefix + QLatin1Char('_') +
                                               Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    QString name = base + QStringLiteral(".mdb");
    for (int n = 1; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".mdb");

    m_book.close();
    // The list changes so that a kill at any point leaves every copy of this book listed: the new
    // copy is listed before it is made, and a rotated copy leaves the list only after its file is
    // gone. What a kill can leave is a listed copy that is not there, which the next start drops.
    const QString book = Leftovers::resolvedPath(m_book.fileName());
    BackupHistory history = before;
    history.paths << name;
    history.sources << book;
    markStep(QStringLiteral("backup-list"));
    writeHistory(m_storage, history); // a settings file that cannot be written is reported below
    // The new copy first: a failed backup leaves every older copy and the list as they were.
    if (!CompactCopy(m_book.fileName(), name)) {
        if (!writeHistory(m_storage, before))
            m_book.settingsProblem(m_storage.lastError());
        return false;
    }

    // An entry naming the book in use is no copy (a listed path was saved over or changed to):
    // it leaves the list, the file stays.
    for (int i = history.paths.size() - 1; i >= 0; --i) {
        if (IsCurrentDatabase(history.paths.at(i)))
            history.removeAt(i);
    }
    // Only copies of this book rotate; those of other books and of unknown origin stay.
    markStep(QStringLiteral("backup-rotate"));
    int ours = int(history.sources.count(book));
    for (int i = 0; i < history.paths.size() && ours > m_settings.Histories + 1;) {
        if (history.sources.at(i) != book) {
            ++i;
            continue;
        }
        // A copy that is gone or cannot go leaves the list all the same; an old entry under the new
        // copy's name (its file was deleted by hand) only leaves the list.
        if (QDir::cleanPath(history.paths.at(i)) != QDir::cleanPath(name))
            QFile::remove(history.paths.at(i));
        history.removeAt(i);
        --ours;
    }
    markStep(QStringLiteral("backup-unlist"));
    if (!writeHistory(m_storage, history))
        m_book.settingsProblem(m_storage.lastError());
    return true;
}

bool Maintenance::CompactInPlace()
{
    if (!isConnected())
        return false;
    m_book.close();
    const QString book = Leftovers::resolvedPath(m_book.fileName());
    const QString compacted = firstTemporary(book);
    const QString previous = compacted + QLatin1Char('_');
    for (const QString &leftover : {previous, compacted}) {
        if (!putAsideLeftover(leftover, book)) {
            m_prompts.showMessage(Maintenance::tr("%1, left by an earlier restore or compaction, cannot be moved to "
                                                  "the Trash. Move it away, then compact again.")
                                      .arg(shown(leftover)));
            return false;
        }
    }
    if (!CompactCopy(book, compacted))
        return false;
    // The book keeps a second name until the checked copy has taken its place in one rename, so
    // that a file is at the book's path at every moment.
    QString error;
    if (!stepAllowed(QStringLiteral("compact-keep"), error) || !keepSecondName(book, previous, error)) {
        ::unlink(encoded(compacted).constData());
        m_prompts.showMessage(Maintenance::tr("The database was not compacted: %1").arg(error));
        return false;
    }
    if (!stepAllowed(QStringLiteral("compact-replace"), error) ||
        ::rename(encoded(compacted).constData(), encoded(book).constData()) != 0) {
        if (error.isEmpty())
            error = Maintenance::tr("%1 cannot be replaced: %2.").arg(shown(book), systemError(errno));
        ::unlink(encoded(compacted).constData());
        ::unlink(encoded(previous).constData());
        m_prompts.showMessage(Maintenance::tr("The database was not compacted: %1").arg(error));
        return false;
    }
    syncFolder(QFileInfo(book).absolutePath());
    ::unlink(encoded(previous).constData());
    return true;
}

QString Maintenance::checkBackupFile(const QString &backup, QString &password)
{
    if (backup.trimmed().isEmpty() || !QFileInfo(backup).isFile())
        return Maintenance::tr("The backup file %1 does not exist.").arg(shown(backup));
    const QString notOurs = Maintenance::tr("%1 is not a Quillary database.").arg(shown(backup));
    switch (Connection::classifyFile(backup)) {
    case DatabaseFileKind::Plain:
        password.clear();
        break;
    case DatabaseFileKind::Encrypted:
        password = m_book.password();
        break; // a copy of this book has its password
    default:
        return notOurs;
    }
    bool refused = false;
    for (;;) {
        try {
            Connection copy;
            copy.open(backup, password);
            copy.checkIntegrity();
            const QStringList tables = copy.tableNames();
            // The schedule table is one that the upgrade at connect adds to older books.
            for (const char *table : {"categories", "transactions"}) {
                if (!tables.contains(QLatin1String(table), Qt::CaseInsensitive))
                    return notOurs;
            }
            return {};
        } catch (const DbError &error) {
            if (!error.isPasswordError())
                return error.message();
        }
        const QString problem = refused ? Maintenance::tr("The password is wrong, or %1 is not a Quillary database.")
                                              .arg(shown(QFileInfo(backup).fileName()))
                                        : QString();
        password.clear();
        if (!m_prompts.askDatabasePassword(password, problem))
            return Maintenance::tr("No password was given for %1.").arg(shown(backup));
        refused = true;
    }
}

bool Maintenance::RestoreDatabase(const QString &backup)
{
    m_book.close();
    // The chosen file must be a whole book before anything is moved.
    QString password;
    m_restoreNote = checkBackupFile(backup, password);
    if (!m_restoreNote.isEmpty())
        return false;
    // Noted for the start after a kill: a copy of this backup left under the temporary name is only
    // a copy, removed then rather than put into the Trash like a book. Without the note (the settings
    // cannot be written) it goes to the Trash, which loses nothing.
    m_storage.writeString(restoreSourceKey, QFileInfo(backup).absoluteFilePath());
    Restore restore(m_book.fileName(), backup);
    const bool restored = restore.run();
    m_restoreNote = restore.error();
    m_storage.deleteKey(restoreSourceKey);
    // The restored book opens with the password its copy was checked with.
    if (restored)
        m_book.setPassword(password);
    return restored;
}

bool Maintenance::SaveDatabaseAs(const QString &destination)
{
    if (IsCurrentDatabase(destination)) {
        m_prompts.showMessage(
            Maintenance::tr("%1 is the database in use. Choose another file name.").arg(shown(destination)));
        return false;
    }
    m_book.close();
    try {
        const QString book = m_book.fileName();
        const QString password = m_book.password();
        runLongWork(Maintenance::tr("Saving the database..."),
                    [&] { Connection::compactCopy(book, password, destination, Connection::ExistingFile::Replace); });
    } catch (const DbError &error) {
        m_prompts.showMessage(error.message());
        return false;
    }
    return ChangeDatabase(destination);
}

bool Maintenance::SetDatabasePassword(const QString &newPassword)
{
    if (!isConnected())
        return false;
    m_book.close();
    try {
        const QString book = m_book.fileName();
        const QString oldPassword = m_book.password();
        runLongWork(Maintenance::tr("Setting the password..."),
                    [&] { Connection::changePassword(book, oldPassword, newPassword); });
    } catch (const DbError &error) {
        m_prompts.showMessage(error.message());
        return false;
    }
    m_book.setPassword(newPassword);
    return true;
}

void Maintenance::RemoveLeftovers()
{
    Leftovers::removeBesideRewrittenFile(m_storage.fileName());
    const QString book = m_storage.valueStored(QStringLiteral("DB"))
                             ? Leftovers::resolvedPath(m_storage.readString(QStringLiteral("DB")))
                             : QString();
    if (m_storage.valueStored(QStringLiteral("Backup\\Location"))) {
        const QString location = m_storage.readString(QStringLiteral("Backup\\Location"));
        if (!location.trimmed().isEmpty() && !book.isEmpty())
            Leftovers::removeCompactionsIn(backupFolderOf(location, book));
    }
    mendBackupHistory(book);
    const QString kept = book.isEmpty() ? QString() : firstTemporary(book);
    const QString copy = book.isEmpty() ? QString() : kept + QLatin1Char('_');
    if (m_storage.valueStored(restoreSourceKey)) {
        // A restore cut short while it copied the backup: the copy, whole or not, is no book of
        // the user's as long as the backup is still there.
        const QString restoredFrom = m_storage.readString(restoreSourceKey);
        if (!copy.isEmpty() && isCopyOf(copy, restoredFrom) && ::unlink(encoded(copy).constData()) == 0)
            syncFolder(QFileInfo(book).absolutePath());
        m_storage.deleteKey(restoreSourceKey);
    }
    if (book.isEmpty())
        return;
    if (!QFileInfo::exists(book) && !QFileInfo(book).isSymLink()) {
        // The book went missing between two renames: the latest data is under the first temporary
        // name (the replaced book of a restore), else under the second. It goes back.
        for (const QString &leftover : {kept, copy}) {
            if (QFileInfo(leftover).isFile() &&
                ::rename(encoded(leftover).constData(), encoded(book).constData()) == 0) {
                syncFolder(QFileInfo(book).absolutePath());
                break;
            }
        }
    }
    if (!QFileInfo(book).isFile())
        return;
    Leftovers::removeBesideBook(book);
    // A restore or compaction cut short: its files are put aside as the next one would.
    for (const QString &leftover : {copy, kept})
        putAsideLeftover(leftover, book);
}

void Maintenance::mendBackupHistory(const QString &book)
{
    // A backup killed between its steps may have listed a copy it never finished or whose file it
    // had already deleted; a change of book may have been killed before the book left the list.
    // Entries in a folder that is not there (a drive not plugged in) stay.
    BackupHistory history = readHistory(m_storage);
    bool changed = false;
    for (int i = history.paths.size() - 1; i >= 0; --i) {
        const QFileInfo copy(history.paths.at(i));
        const bool gone = !copy.exists() && !copy.isSymLink() && QFileInfo(copy.absolutePath()).isDir();
        const bool inUse = !book.isEmpty() && namesSameFile(copy.absoluteFilePath(), book);
        if (gone || inUse) {
            history.removeAt(i);
            changed = true;
        }
    }
    if (changed && !writeHistory(m_storage, history))
        m_book.settingsProblem(m_storage.lastError());
}

bool Maintenance::ChangeDatabase(const QString &file)
{
    // The file leaves the backup history before it becomes the book: a kill in between must not
    // leave the book in use listed as a copy that a backup would rotate away.
    forgetBackupEntry(file);
    m_storage.writeString(QStringLiteral("DB"), file);
    m_storage.flush();
    m_book.close();
    m_book.setPassword({});
    m_book.open();
    return isConnected();
}

void Maintenance::forgetBackupEntry(const QString &path)
{
    // A listed copy that becomes the book in use is no longer a copy: no rotation may delete it.
    BackupHistory history = readHistory(m_storage);
    bool changed = false;
    for (int i = history.paths.size() - 1; i >= 0; --i) {
        if (namesSameFile(history.paths.at(i), path)) {
            history.removeAt(i);
            changed = true;
        }
    }
    if (changed && !writeHistory(m_storage, history))
        m_book.settingsProblem(m_storage.lastError());
}
