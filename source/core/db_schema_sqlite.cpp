// The synchroniser's access to the connection: statement execution and the catalogue.
#include "db_schema.h"

#include "engine/Transaction.h"

int TSqliteDBSchema::ExecuteSQL(const QString &statement)
{
    return m_connection.execute(statement);
}

QStringList TSqliteDBSchema::GetTableNames()
{
    return m_connection.tableNames();
}

// Rebuilds list from the catalogue: one entry per column, in the catalogue's order, keyed by the
// column name exactly as stored.
void TSqliteDBSchema::ReadFields(const QString &table, TUniStringList<TFieldDescription> &list)
{
    const QVector<ColumnInfo> columns = m_connection.columns(table);
    // Cleared first, so a list that is read twice holds no duplicate entries.
    list.Clear();
    for (const ColumnInfo &column : columns) {
        list.AddObject(column.name,
                       std::make_unique<TFieldDescription>(column.name, ColumnKindOf(column.type),
                                                           column.size, column.precision));
    }
}

void TSqliteDBSchema::ReadIndexes(const QString &table, TUniStringList<TIndexDescription> &list)
{
    const QVector<IndexInfo> indexes = m_connection.indexes(table);
    list.Clear();
    for (const IndexInfo &index : indexes) {
        // Handed over in the catalogue's ";" form, so one function decides the compared text.
        auto description = std::make_unique<TIndexDescription>(
            index.name, IndexFieldList(index.columns.join(QLatin1Char(';'))));
        // Keys are lower-cased, so an index stored as "ByTitle" is found when looked up as
        // "bytitle"; field keys above keep their case.
        list.AddObject(index.name.toLower(), std::move(description));
    }
}

void TSqliteDBSchema::InTransaction(const std::function<void()> &work)
{
    Transaction transaction(m_connection);
    // If work throws, the commit is never reached, so nothing work did is committed here.
    work();
    transaction.commit();
}
