#pragma once

#include <QByteArray>
#include <QString>

namespace AtomicFile
{

// Replaces the file at fileName by data in one step: the bytes go to a temporary file in the same
// folder, are synced to disk and then renamed over the old file, so readers see either the old or
// the new file, never a part. A symbolic link is kept and its target replaced; an existing file keeps
// its permissions, a new one is private to the user. The folder must exist.
// Returns false with a reason in *errorMessage (may be null; "The disk is full." when there was no
// room) and leaves the old file as it was.
// Unlike QSaveFile in Qt 6.4, a short write (full disk, file size limit) is reported as a failure.
bool write(const QString &fileName, const QByteArray &data, QString *errorMessage = nullptr);

} // namespace AtomicFile
