/*
 * Builds the names of the temporaries, ".NAME.tag-xxxxxxxx" and ".NAME.XXXXXX", and matches them
 * with regular expressions of the same shapes, so the names made and the names cleaned up agree.
 * The removal functions resolve a symbolic link first, so they search the folder where the
 * temporaries are made. They then delete each plain file there, hidden ones included, whose name
 * matches.
 */
#include "Leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <functional>

namespace Leftovers {
namespace {

// Also matches the SQLite journal left beside such a temporary.
const QString journalSuffix = QStringLiteral("(?:-journal)?");

QString tagOf(Kind kind)
{
    switch (kind) {
    case Kind::Compaction:
        return QStringLiteral("part");
    case Kind::NewBook:
        return QStringLiteral("new");
    case Kind::OldBook:
        return QStringLiteral("old");
    case Kind::AtomicWrite:
        break;
    }
    // AtomicWrite has no tag; its names come from atomicWriteTemplate.
    return {};
}

QStringList removeMatching(const QString &folder, const std::function<bool(const QString &)> &matches)
{
    QStringList removed;
    const QDir dir(folder);
    // Hidden is needed because every leftover name starts with a dot. A file that cannot be
    // removed is skipped and not reported.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!matches(name))
            continue;
        const QString path = dir.filePath(name);
        if (QFile::remove(path))
            removed << path;
    }
    return removed;
}

// Temporaries are written beside the file a link points to, where the rename happens.
QFileInfo resolved(const QString &path)
{
    const QFileInfo info(path);
    // A dangling link does not exist, so it stays as the path itself.
    return info.isSymLink() && info.exists() ? QFileInfo(info.canonicalFilePath()) : info;
}

} // namespace

QString resolvedPath(const QString &path)
{
    return resolved(path).absoluteFilePath();
}

QString temporaryFor(const QString &target, Kind kind)
{
    const QFileInfo info(target);
    // "/data/book.db" with NewBook gives "/data/.book.db.new-" plus the first 8 of the 32
    // lowercase hex digits of a fresh UUID, which the [0-9a-f]{8} patterns accept.
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + tagOf(kind) +
           QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

QString atomicWriteTemplate(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX");
}

bool isBookLeftover(const QString &fileName, const QString &bookName)
{
    // Ignores bookName: any ".X.part-xxxxxxxx" counts.
    static const QRegularExpression compaction(QStringLiteral("^\\..+\\.part-[0-9a-f]{8}") + journalSuffix + '$');
    // Escaping makes dots and other signs in the book's name match literally.
    const QRegularExpression conversion(QStringLiteral("^\\.") + QRegularExpression::escape(bookName) +
                                        QStringLiteral("\\.(?:new|old)-[0-9a-f]{8}") + journalSuffix + '$');
    return compaction.match(fileName).hasMatch() || conversion.match(fileName).hasMatch();
}

bool isAtomicWriteLeftover(const QString &fileName, const QString &targetName)
{
    // QTemporaryFile replaces the six X of the template by letters and digits.
    const QRegularExpression rewrite(QStringLiteral("^\\.") + QRegularExpression::escape(targetName) +
                                     QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    return rewrite.match(fileName).hasMatch();
}

QStringList removeBesideBook(const QString &bookPath)
{
    if (bookPath.isEmpty())
        return {};
    const QFileInfo info = resolved(bookPath);
    const QString bookName = info.fileName();
    return removeMatching(info.absolutePath(),
                          [&bookName](const QString &name) { return isBookLeftover(name, bookName); });
}

QStringList removeCompactionsIn(const QString &folder)
{
    // A path that is not a folder removes nothing.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    // With no book name only the compacted copies match.
    return removeMatching(folder, [](const QString &name) { return isBookLeftover(name, QString()); });
}

QStringList removeBesideRewrittenFile(const QString &targetPath)
{
    // An empty path gives an empty list rather than searching the current folder.
    if (targetPath.isEmpty())
        return {};
    const QFileInfo info = resolved(targetPath);
    const QString targetName = info.fileName();
    return removeMatching(info.absolutePath(),
                          [&targetName](const QString &name) { return isAtomicWriteLeftover(name, targetName); });
}

} // namespace Leftovers
