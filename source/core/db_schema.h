#pragma once

#include "engine/Connection.h"
#include "schema_model.h"

#include <QString>
#include <QStringList>
#include <functional>

// Brings a database to the structure of a TSchema: creates missing tables with their indexes, adds
// missing columns, alters columns whose kind or text length differs and (re)creates indexes that are
// missing or cover other columns. Never drops a table or a column, never removes an index the schema
// does not name. Statements are Jet SQL, executed as the walk reaches them; the statements of one
// table run in one transaction (InTransaction), so a table is brought up to date whole or not at all.
//
// TDBSchema holds the walk; a subclass supplies statement execution and the catalogue.
class TDBSchema
{
public:
    TDBSchema() = default;
    TDBSchema(const TDBSchema &) = delete;
    TDBSchema &operator=(const TDBSchema &) = delete;
    virtual ~TDBSchema() = default;

    // Runs one statement that returns no rows; returns the number of records affected.
    // Throws DbError when the database refuses it.
    virtual int ExecuteSQL(const QString &statement) = 0;
    // The database's user tables and views.
    virtual QStringList GetTableNames() = 0;
    // Clears the list and fills it with the table's columns in table order (entry text: the column
    // name as reported). Reads no rows.
    virtual void ReadFields(const QString &table, TUniStringList<TFieldDescription> &list) = 0;
    // Clears the list and fills it with the table's indexes, the primary key's included (entry text:
    // the lower-case index name; Fields comma separated).
    virtual void ReadIndexes(const QString &table, TUniStringList<TIndexDescription> &list) = 0;

    // Replaces the list's content with one structure per database table, columns and indexes read.
    virtual void ReadSchema(TUniStringList<TTableStructure> &list);
    // Synchronises the database with schema. Throws DbError from an added or altered column or a
    // created index; that table's statements are undone, those of the tables before it stay done.
    // Failures of CreateTable are not reported.
    virtual void UpdateSchema(const TSchema &schema);
    // "ALTER TABLE t ADD COLUMN <definition>". Throws DbError.
    virtual void AddColumn(const QString &table, const TFieldDescription &column);
    // "ALTER TABLE t ALTER COLUMN <definition>". Throws DbError.
    virtual void AlterColumn(const QString &table, const TFieldDescription &column);
    // "CREATE INDEX i ON t (fields)"; with dropFirst the old index is dropped before, ignoring a
    // failure of the drop. Throws DbError when the creation fails.
    virtual void CreateIndex(const QString &table, const TIndexDescription &index, bool dropFirst);

    // Runs the statements of work as one transaction: all stored, or none when work throws (the
    // error travels on). The base class has no transactions and just runs work.
    virtual void InTransaction(const std::function<void()> &work);

    // Creates one table and then its indexes. Returns false without executing anything for a table
    // without columns, and false (error not reported, nothing created) when any of its statements fails.
    bool CreateTable(const TTableStructure &table);
    // Brings one existing table to its structure in the schema (columns, then indexes).
    void UpdateTable(const TTableStructure &table, const TTableStructure &existing);
    // "DROP INDEX i ON t", except for the primary key ("primarykey"), which is kept. Throws DbError.
    void DropIndex(const QString &table, const QString &indexName);

    // The column clause of a statement: name, a blank and the Jet type, e.g. "name TEXT(31)".
    static QString FieldDefinition(const TFieldDescription &column);
};

// Classifies a column type reported by the catalogue.
TColumnKind ColumnKindOf(ColumnType type);

// The synchroniser over the program's database connection.
class TSqliteDBSchema final : public TDBSchema
{
public:
    // The connection must be open and outlive the synchroniser; it is not owned.
    explicit TSqliteDBSchema(Connection &connection) : m_connection(connection) {}

    int ExecuteSQL(const QString &statement) override;
    QStringList GetTableNames() override;
    void ReadFields(const QString &table, TUniStringList<TFieldDescription> &list) override;
    void ReadIndexes(const QString &table, TUniStringList<TIndexDescription> &list) override;
    void InTransaction(const std::function<void()> &work) override;

    // An index's column list as the catalogue reports it (";" between columns) in the schema's
    // form ("," between columns).
    static QString IndexFieldList(const QString &fields);

private:
    Connection &m_connection;
};
