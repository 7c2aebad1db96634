// Database maintenance: backup settings, backups and restore.
#include "data_module.h"

#include "Leftovers.h"
#include "MaintenanceTestHooks.h"
#include "Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        errorMessage = QStringLiteral("%1 cannot be read: %2.").arg(shown(from), systemError(errno));
        return false;
    }
    FileDescriptor target(::open(encoded(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!target.isValid()) {
        errorMessage = QStringLiteral("%1 cannot be created: %2.").arg(shown(to), systemError(errno));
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
            return failWith(QStringLiteral("%1 cannot be read: %2.").arg(shown(from), systemError(errno)));
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = ::write(target.get(), buffer + done, size_t(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return failWith(QStringLiteral("%1 cannot be written: %2.").arg(shown(to), systemError(errno)));
            done += written;
        }
    }
    if (::fchmod(target.get(), mode) != 0 || ::fsync(target.get()) != 0 || !target.close())
        return failWith(QStringLiteral("%1 cannot be written: %2.").arg(shown(to), systemError(errno)));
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
            return fail(QStringLiteral("No database file name was given."));
        if (m_backup.trimmed().isEmpty())
            return fail(QStringLiteral("No backup file was chosen."));
        const QFileInfo backup(m_backup);
        if (!backup.isFile())
            return fail(QStringLiteral("The backup file %1 does not exist.").arg(shown(m_backup)));
        const QString chosen = backup.absoluteFilePath();
        // Leftovers of an earlier run go to the Trash before the copy: one of them cannot be the source.
        if (chosen == m_kept || chosen == m_copy)
            return fail(QStringLiteral("%1 is a temporary file of Quillary's. Copy it to another name and "
                                       "restore from that copy.")
                            .arg(shown(m_backup)));
        if (QFileInfo(m_database).isDir())
            return fail(QStringLiteral("%1 is a folder, not a database file.").arg(shown(m_database)));
        if (!QDir().mkpath(m_folder))
            return fail(QStringLiteral("The folder %1 cannot be created.").arg(shown(m_folder)));
        // A journal left by an interrupted change belongs to the old file; beside the new one SQLite
        // would roll it into the wrong database.
        const QFileInfo journal(m_database + QStringLiteral("-journal"));
        if (journal.exists() && journal.size() > 0)
            return fail(QStringLiteral("%1 was left in the middle of a change (%2 is beside it). Open it once "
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
                return fail(QStringLiteral("%1, left by an earlier restore or compaction, cannot be moved to "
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
            return fail(QStringLiteral("The backup could not be copied: %1").arg(reason));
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
        m_keptHere = ::link(encoded(m_database).constData(), encoded(m_kept).constData()) == 0;
        if (m_keptHere)
            return true;
        // Where hard links are not supported, a copy does the same job.
        QString reason;
        struct stat old
        {
        };
        const mode_t mode = ::stat(encoded(m_database).constData(), &old) == 0 ? (old.st_mode & 07777) : 0600;
        if (!copyNewFile(m_database, m_kept, mode, reason))
            return fail(QStringLiteral("The current database could not be kept: %1").arg(reason));
        m_keptHere = true;
        return true;
    }

    bool replace()
    {
        if (!stepAllowed(QStringLiteral("replace"), m_error))
            return false;
        if (::rename(encoded(m_copy).constData(), encoded(m_database).constData()) != 0)
            return fail(QStringLiteral("%1 cannot be replaced: %2.").arg(shown(m_database), systemError(errno)));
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
            m_error = QStringLiteral("The previous database could not be moved to the Trash; it is kept as %1.")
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

void Tdm::LoadBackupSettings()
{
    if (BackupSettingsLoaded)
        return;
    if (storage->valueStored(QStringLiteral("Backup\\Location"))) {
        BackupSettings.Location = storage->readString(QStringLiteral("Backup\\Location"));
        BackupConfigured = !BackupSettings.Location.isEmpty();
    } else {
        BackupSettings.Location = QFileInfo(DBFileName).absolutePath() + QDir::separator();
    }
    BackupSettings.Prefix = storage->valueStored(QStringLiteral("Backup\\Prefix"))
                                ? storage->readString(QStringLiteral("Backup\\Prefix"))
                                : QStringLiteral("quillary_backup");
    BackupSettings.Histories = storage->readInteger(QStringLiteral("Backup\\Histories"), 0);
    BackupSettingsLoaded = true;
}

bool Tdm::BackupDatabase(bool force)
{
    // No backup copy is written: it reports that none was made.
    Q_UNUSED(force);
    return false;
}

bool Tdm::RestoreDatabase(const QString &backup)
{
    CloseDataSets();
    Restore restore(DBFileName, backup);
    const bool restored = restore.run();
    m_restoreNote = restore.error();
    return restored;
}

void Tdm::RemoveLeftovers()
{
    Leftovers::removeBesideRewrittenFile(storage->fileName());
    if (!storage->valueStored(QStringLiteral("DB")))
        return;
    const QString book = Leftovers::resolvedPath(storage->readString(QStringLiteral("DB")));
    if (book.isEmpty() || !QFileInfo(book).isFile())
        return;
    Leftovers::removeBesideBook(book);
    // A restore cut short: its files are put aside as the next restore would.
    const QString kept = firstTemporary(book);
    for (const QString &leftover : {kept + QLatin1Char('_'), kept})
        putAsideLeftover(leftover, book);
}

bool Tdm::ChangeDatabase(const QString &file)
{
    storage->writeString(QStringLiteral("DB"), file);
    storage->flush();
    CloseDataSets();
    DBPassword.clear();
    OpenData();
    return IsConnected();
}
