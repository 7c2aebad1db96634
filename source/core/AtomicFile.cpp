#include "AtomicFile.h"

#include "Leftovers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool failWith(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

// The system's text, except for a write that found no room: every command says that the same way.
QString systemError(int error)
{
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        return QCoreApplication::translate("AtomicFile", "The disk is full.");
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes the rename itself durable; a failure here does not undo the write, so it is ignored.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool AtomicFile::write(const QString &fileName, const QByteArray &data, QString *errorMessage)
{
    QFileInfo info(fileName);
    if (info.isSymLink() && info.exists())
        info = QFileInfo(info.canonicalFilePath());
    const QString target = info.absoluteFilePath();
    const QString folder = info.absolutePath();

    QTemporaryFile temp(Leftovers::atomicWriteTemplate(target));
    if (!temp.open())
        return failWith(errorMessage, temp.errorString());

    // Plain POSIX calls: Qt's file engine counts a short write as success.
    const int fd = temp.handle();
    const char *next = data.constData();
    size_t left = size_t(data.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return failWith(errorMessage, systemError(errno));
        }
        next += written;
        left -= size_t(written);
    }
    struct stat old {
    };
    if (::stat(QFile::encodeName(target).constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
        return failWith(errorMessage, systemError(errno));
    if (::fsync(fd) != 0)
        return failWith(errorMessage, systemError(errno));

    if (::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return failWith(errorMessage, systemError(errno));
    temp.setAutoRemove(false); // it is the file now
    syncFolder(folder);
    return true;
}
