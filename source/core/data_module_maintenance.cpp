// Database maintenance: backup settings, backups and restore.
#include "data_module.h"

#include "Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

bool moveFile(const QString &from, const QString &to, bool replace)
{
    if (QFileInfo::exists(to)) {
        if (!replace || !QFile::remove(to))
            return false;
    }
    if (QFile::rename(from, to))
        return true;
    return QFile::copy(from, to) && QFile::remove(from);
}

// Moves a file to the desktop's trash, from where the user can take it back.
bool recycle(const QString &path)
{
    // Without the data folder the trash lands in the current folder: make sure it exists.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString trashed;
    return QFile::moveToTrash(path, &trashed) && QFileInfo(trashed).isAbsolute();
}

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
    // The backup copy itself arrives with the maintenance commands; until then nothing is written.
    Q_UNUSED(force);
    return false;
}

bool Tdm::RestoreDatabase(const QString &backup)
{
    CloseDataSets();
    const QString t1 = firstTemporary(DBFileName);
    const QString t2 = t1 + QLatin1Char('_');
    // The leftovers are deleted below; a backup chosen among them would be lost before it is copied.
    const QString chosen = QFileInfo(backup).absoluteFilePath();
    if (chosen == QFileInfo(t1).absoluteFilePath() || chosen == QFileInfo(t2).absoluteFilePath())
        return false;
    if (QFileInfo::exists(t2))
        QFile::remove(t2);
    if (QFileInfo::exists(t1))
        QFile::remove(t1);
    if (!QFile::copy(backup, t2))
        return false;
    if (QFileInfo::exists(DBFileName) && !moveFile(DBFileName, t1, true)) {
        QFile::remove(t2);
        return false;
    }
    if (moveFile(t2, DBFileName, false)) {
        if (QFileInfo::exists(t1))
            recycle(t1);
        return true;
    }
    QFile::remove(t2);
    if (QFileInfo::exists(t1))
        moveFile(t1, DBFileName, true);
    return false;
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
