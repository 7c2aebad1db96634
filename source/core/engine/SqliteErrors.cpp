/*
 * Turns an SQLite result code into a DbError with a reason and a translated text the program can
 * show. When a connection is given, its extended code and message are used as well. error() first
 * checks for a full disk in each form SQLite reports it, then picks a case by the primary code in
 * the low eight bits, so extended codes such as SQLITE_IOERR_WRITE land in their family's case. A
 * failed length check is recognised by the constraint name columnDefinition gives text columns.
 * Only syntax errors and codes with no case of their own quote the statement context, cut to 300
 * characters.
 */
#include "SqliteErrors.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <sqlcipher/sqlite3.h>

#include <cerrno>

namespace {

bool isNoRoomErrno(int error)
{
    // ENOSPC is a full device, EDQUOT an exceeded quota and EFBIG a file over its size limit. All
    // three mean the write found no room.
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// A write that found no room. SQLite reports ENOSPC as SQLITE_FULL but a file size limit (EFBIG)
// as an I/O error, and a failure inside sqlcipher_export() reaches us as a plain SQLITE_ERROR that
// carries only the inner error's text.
bool isDiskFull(sqlite3 *db, int rc, const QString &engineText)
{
    // Masking keeps the primary code, so SQLITE_IOERR_WRITE and other extended I/O codes reach the
    // SQLITE_IOERR case.
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return true;
    case SQLITE_IOERR:
        return db && isNoRoomErrno(sqlite3_system_errno(db));
    case SQLITE_ERROR:
        return engineText == QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)) ||
               (engineText == QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR)) && db &&
                isNoRoomErrno(sqlite3_system_errno(db)));
    default:
        return false;
    }
}

} // namespace

namespace SqliteErrors {

DbError diskFull(int code, int extendedCode)
{
    return DbError(DbError::Reason::DiskFull,
                   QCoreApplication::translate("Database", "The disk is full: the change could not be written."), code,
                   extendedCode);
}

DbError error(sqlite3 *db, int rc, const QString &context)
{
    // Without a connection, the extended code falls back to rc and the text to SQLite's generic
    // text for that code.
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    const QString engineText = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const QString where = context.size() > 300 ? context.left(300) + QStringLiteral("...") : context;

    if (isDiskFull(db, rc, engineText))
        return diskFull(rc, extended);
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: {
        // Text columns carry a check named "<column>_max_<size>".
        static const QRegularExpression lengthCheck(QStringLiteral("CHECK constraint failed: (\\w+)_max_(\\d+)"));
        const auto match = lengthCheck.match(engineText);
        if (match.hasMatch())
            return DbError(DbError::Reason::ValueTooLong,
                           QCoreApplication::translate(
                               "Database", "The text for \"%1\" is too long: at most %2 characters are allowed.")
                               .arg(match.captured(1), match.captured(2)),
                           rc, extended);
        return DbError(QCoreApplication::translate("Database", "The database refused the change: %1").arg(engineText),
                       rc, extended);
    }
    // BUSY and LOCKED are both reported as Locked, the file being in use elsewhere.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(DbError::Reason::Locked,
                       QCoreApplication::translate(
                           "Database", "The database file is in use by another program. Close it there and try again."),
                       rc, extended);
    case SQLITE_READONLY:
        return DbError(DbError::Reason::ReadOnly,
                       QCoreApplication::translate(
                           "Database", "The database file cannot be written: it or its folder is read-only."),
                       rc, extended);
    case SQLITE_CORRUPT:
        return DbError(DbError::Reason::Damaged,
                       QCoreApplication::translate("Database", "The database file is damaged (%1).").arg(engineText),
                       rc, extended);
    case SQLITE_NOTADB:
        return DbError(DbError::Reason::NotADatabase,
                       QCoreApplication::translate("Database", "The file is not a database, or the password is wrong."),
                       rc, extended);
    case SQLITE_IOERR:
        return DbError(QCoreApplication::translate("Database", "The database file could not be read or written (%1).")
                           .arg(engineText),
                       rc, extended);
    case SQLITE_CANTOPEN:
        return DbError(
            QCoreApplication::translate("Database", "The database file cannot be opened (%1).").arg(engineText), rc,
            extended);
    // A plain SQLITE_ERROR that is not a disk-full report counts as a syntax error, and the
    // context shows which statement failed.
    case SQLITE_ERROR:
        return DbError(DbError::Reason::Syntax, QStringLiteral("%1 in: %2").arg(engineText, where), rc, extended);
    default:
        return DbError(QStringLiteral("%1 (%2)").arg(engineText, where), rc, extended);
    }
}

} // namespace SqliteErrors
