#pragma once

#include <QString>
#include <QStringList>

// Translates the program's Jet SQL into SQLite SQL. One function, tested on its own; the
// connection executes what it returns. Nothing here touches a database.
namespace JetDialect {

struct Translation
{
    enum class Kind {
        Statement,      // run `sql` as it is
        AlterColumn,    // rebuild `table` with `columnName` redefined as `columnDefinition`
        ChangePassword  // ALTER DATABASE PASSWORD [new] [old]
    };
    Kind kind = Kind::Statement;
    QString sql;              // Statement: the SQLite text (empty for the other kinds)
    QString table;            // AlterColumn: without brackets or quotes
    QString columnName;       // AlterColumn: without brackets or quotes
    QString columnDefinition; // AlterColumn: the SQLite column clause, e.g. "notes TEXT(51) CONSTRAINT ..."
    QString newPassword;      // ChangePassword: empty = no password
    QString oldPassword;      // ChangePassword: empty = no password
};

// Translates one Jet statement. Throws DbError (Reason::Syntax) naming the problem when the
// statement is of a kind the program does not use (PRAGMA, ATTACH, ...), holds more than one
// statement (one trailing ';' is allowed), holds a comment ("--" and "/*" are arithmetic or errors
// in Jet but comments in SQLite), a NUL character, an unterminated literal or quoted name, an
// invalid date or an unknown type.
//  - #yyyy-mm-dd# and #yyyy-mm-dd hh:nn[:ss]# become day counts (days since 30 December 1899);
//    text in '..', "..", `..` and [..] is never changed
//  - CREATE TABLE: the declared types are INTEGER (also LONG, INT), TINYINT (BYTE), SMALLINT
//    (SHORT), FLOAT (DOUBLE), MONEY (CURRENCY), DATETIME and TEXT(n) (VARCHAR(n); no size = 255),
//    so the catalogue reads kinds and sizes back from them. The COUNTER column becomes
//    "INTEGER PRIMARY KEY AUTOINCREMENT" and its CONSTRAINT .. PRIMARY KEY clause is dropped; other
//    table constraints (PRIMARY KEY, UNIQUE) move behind the columns. A text column gets
//    CONSTRAINT "<column>_max_<n>" CHECK (length(<column>) <= n), so SQLite reports an overlong
//    value as "CHECK constraint failed: <column>_max_<n>".
//  - ALTER TABLE t ADD [COLUMN] def (not a COUNTER); ALTER TABLE t ALTER [COLUMN] def (Kind::AlterColumn)
//  - CREATE [UNIQUE] INDEX i ON t (cols); DROP INDEX i ON t (index names are per table: see sqliteIndexName)
//  - ALTER DATABASE PASSWORD new old (Kind::ChangePassword): each password in brackets, or the word
//    NULL for none; [NULL] is the password "NULL". Brackets are not escaped, so the new password
//    ends at the first "]" followed by blanks and "[" (or a final NULL) and the old one runs to the
//    last "]": a new password holding "] [" cannot be written this way. The program passes
//    passwords to the connection as values instead. Errors never repeat this statement's text.
//  - SELECT / INSERT / UPDATE / DELETE / DROP TABLE pass through with literals translated
Translation translate(const QString &jetSql);

// The SQLite column clause of one Jet column definition ("name TEXT(31)" ->
// "name TEXT(31) CONSTRAINT \"name_max_31\" CHECK (length(name) <= 31)"; "id COUNTER" ->
// "id INTEGER PRIMARY KEY AUTOINCREMENT"). Throws DbError on an unknown type or a malformed clause.
QString columnDefinition(const QString &jetColumnDefinition);

// The SQLite text of a query (as translate() returns it) reading `table` through the index the
// schema calls `jetIndexName`: every "FROM table [[AS] alias]" and "JOIN table [[AS] alias]" gets
// INDEXED BY that index, unless it names an index choice already. Other texts come back unchanged.
// Preparing the result fails when the file has no such index, or when no condition of the query
// lets SQLite read through it.
QString withIndexHint(const QString &sqliteSql, const QString &table, const QString &jetIndexName);

// Index names are per table in Jet and per file in SQLite: the stored name is "<table>.<index>".
QString sqliteIndexName(const QString &table, const QString &jetIndexName);
// The Jet name of a stored index of that table (strips "<table>.", ignoring case; other names come
// back unchanged).
QString jetIndexName(const QString &table, const QString &sqliteIndexName);

// Day count of a date literal's text "yyyy-mm-dd" (optionally " hh:nn[:ss]"); throws DbError
// (Reason::Syntax) when it is not a valid date of the years 100 to 9999.
double dateLiteralValue(const QString &isoDate);

// Maps a declared column type of a stored table ("TEXT(31)", "MONEY", ...) to its size: n for
// TEXT(n) or VARCHAR(n) (any case, blanks allowed), 0 otherwise.
int declaredTextSize(const QString &declaredType);

} // namespace JetDialect
