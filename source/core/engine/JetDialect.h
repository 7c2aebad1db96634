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
    QString sql;              // Statement: the SQLite text
    QString table;            // AlterColumn
    QString columnName;       // AlterColumn
    QString columnDefinition; // AlterColumn: the SQLite column clause, e.g. "notes TEXT(51) CONSTRAINT ..."
    QString newPassword;      // ChangePassword
    QString oldPassword;      // ChangePassword
};

// Translates one Jet statement. Throws DbError (Reason::Syntax) naming the problem when the
// statement is of a kind the program does not use (PRAGMA, ATTACH, ...) or uses an unknown type.
//  - #yyyy-mm-dd# date literals become day counts (days since 30 December 1899), never inside strings
//  - CREATE TABLE with COUNTER / CONSTRAINT PrimaryKey PRIMARY KEY / TEXT(n) / MONEY / TINYINT /
//    DATETIME / INTEGER / FLOAT; text columns get a length check
//  - ALTER TABLE t ADD COLUMN def; ALTER TABLE t ALTER COLUMN def (Kind::AlterColumn)
//  - CREATE INDEX i ON t (cols); DROP INDEX i ON t (index names are per table: see sqliteIndexName)
//  - ALTER DATABASE PASSWORD [new] [old] (Kind::ChangePassword)
//  - SELECT / INSERT / UPDATE / DELETE / DROP TABLE pass through with literals translated
Translation translate(const QString &jetSql);

// The SQLite column clause of one Jet column definition ("name TEXT(31)" ->
// "name TEXT(31) CONSTRAINT \"name_max_31\" CHECK (length(name) <= 31)"). Throws DbError on an unknown type.
QString columnDefinition(const QString &jetColumnDefinition);

// Index names are per table in Jet and per file in SQLite: the stored name is "<table>.<index>".
QString sqliteIndexName(const QString &table, const QString &jetIndexName);
// The Jet name of a stored index of that table (strips "<table>."; other names come back unchanged).
QString jetIndexName(const QString &table, const QString &sqliteIndexName);

// Day count of a date literal's text "yyyy-mm-dd"; throws DbError when it is not a valid date.
double dateLiteralValue(const QString &isoDate);

// Maps a declared column type of a stored table ("TEXT(31)", "MONEY", ...) to its size: n for
// TEXT(n), 0 otherwise.
int declaredTextSize(const QString &declaredType);

} // namespace JetDialect
