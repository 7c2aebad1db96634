#pragma once

#include <QString>
#include <QStringList>

// The temporary files the program writes beside a book or the settings file, named in one place:
// the code that makes them asks here for their names, and the start-up cleanup removes exactly
// these names (and their stale journals) after a kill left them behind.
namespace Leftovers {

enum class Kind {
    Compaction, // ".NAME.part-xxxxxxxx": a compacted copy being written (NAME = the copy's name)
    NewBook,    // ".NAME.new-xxxxxxxx": a book converted for a password change
    OldBook,    // ".NAME.old-xxxxxxxx": the previous book kept until the change is confirmed
    AtomicWrite // ".NAME.XXXXXX": a file rewritten whole (the settings file)
};

// The file a path names in the end: the target of a symbolic link, the path itself otherwise. A
// file that is replaced by a rename is replaced there, so that the link stays a link.
QString resolvedPath(const QString &path);

// A fresh path beside target for a temporary of that kind (not AtomicWrite).
QString temporaryFor(const QString &target, Kind kind);
// The QTemporaryFile template for rewriting target whole.
QString atomicWriteTemplate(const QString &target);

// True when fileName (a name without folder) is one the program makes beside a file named
// targetName, or the journal SQLite leaves beside such a file. Compacted copies count for any name.
bool isBookLeftover(const QString &fileName, const QString &bookName);
bool isAtomicWriteLeftover(const QString &fileName, const QString &targetName);

// Removes the leftovers of a book (password changes and compaction) from its folder (the folder
// of the file a link points to); returns the removed paths. The caller makes sure no other instance of the program is
// working there.
QStringList removeBesideBook(const QString &bookPath);
// Removes the compacted copies that were cut short in folder (a backup folder); returns the removed paths.
QStringList removeCompactionsIn(const QString &folder);
// Removes the leftovers of whole-file rewrites of target from its folder; returns the removed paths.
QStringList removeBesideRewrittenFile(const QString &targetPath);

} // namespace Leftovers
