// The engine-independent part of the synchroniser: the walk and the statement texts. The part that
// talks to the connection is in db_schema_sqlite.cpp.
#include "db_schema.h"

#include "engine/DbError.h"

namespace
{

// Builds the index statement from the schema's name and column list as given, e.g. index "bydate"
// with fields "tdate" on "transactions" gives "CREATE INDEX bydate ON transactions (tdate)".
QString createIndexStatement(const QString &table, const TIndexDescription &index)
{
    return QStringLiteral("CREATE INDEX ") + index.Name + QStringLiteral(" ON ") + table +
           QStringLiteral(" (") + index.Fields + QLatin1Char(')');
}

} // namespace

QString TDBSchema::FieldDefinition(const TFieldDescription &column)
{
    QString type;
    switch (column.Kind) {
    case ckCounter:
        // The counter column also declares the table's primary key, e.g. "atid COUNTER, CONSTRAINT
        // PrimaryKey PRIMARY KEY (atid)".
        type =
            QStringLiteral("COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (") + column.Name + QLatin1Char(')');
        break;
    case ckInteger:
        type = QStringLiteral("INTEGER");
        break;
    case ckTinyInt:
        type = QStringLiteral("TINYINT");
        break;
    case ckFloat:
        type = QStringLiteral("FLOAT");
        break;
    case ckMoney:
        type = QStringLiteral("MONEY");
        break;
    case ckText:
        type = QStringLiteral("TEXT(") + QString::number(column.Size) + QLatin1Char(')');
        break;
    case ckDateTime:
        type = QStringLiteral("DATETIME");
        break;
    case ckUnknown:
    default:
        // Any kind without its own type falls back to a short text column.
        type = QStringLiteral("TEXT(10)");
        break;
    }
    return column.Name + QLatin1Char(' ') + type;
}

void TDBSchema::ReadSchema(TUniStringList<TTableStructure> &list)
{
    // Built one table at a time from the catalogue. Each entry is keyed by the table name and owns
    // its structure.
    list.Clear();
    const QStringList names = GetTableNames();
    for (const QString &name : names) {
        auto table = std::make_unique<TTableStructure>(name);
        ReadFields(name, table->Fields);
        ReadIndexes(name, table->Indexes);
        list.AddObject(name, std::move(table));
    }
}

bool TDBSchema::CreateTable(const TTableStructure &table)
{
    // A table without columns is refused before any statement is run.
    if (table.Fields.Count() == 0)
        return false;

    QStringList columns;
    for (int i = 0; i < table.Fields.Count(); ++i)
        columns << FieldDefinition(*table.Fields.Objects(i));

    try {
        // The table and its indexes go into one transaction, so a failing index also undoes the
        // CREATE TABLE wherever the subclass supplies transactions.
        InTransaction([&] {
            ExecuteSQL(QStringLiteral("CREATE TABLE ") + table.Name + QStringLiteral(" (") +
                       columns.join(QLatin1Char(',')) + QLatin1Char(')'));
            for (int i = 0; i < table.Indexes.Count(); ++i)
                ExecuteSQL(createIndexStatement(table.Name, *table.Indexes.Objects(i)));
        });
    } catch (const DbError &) {
        // A table that could not be made is tried again at the next connect; the walk goes on.
        return false;
    }
    return true;
}

void TDBSchema::AddColumn(const QString &table, const TFieldDescription &column)
{
    ExecuteSQL(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") +
               FieldDefinition(column));
}

void TDBSchema::AlterColumn(const QString &table, const TFieldDescription &column)
{
    ExecuteSQL(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") +
               FieldDefinition(column));
}

void TDBSchema::DropIndex(const QString &table, const QString &indexName)
{
    // Only the exact lower-case name "primarykey" is protected; any other name is dropped.
    if (indexName == QLatin1String("primarykey"))
        return;
    ExecuteSQL(QStringLiteral("DROP INDEX ") + indexName + QStringLiteral(" ON ") + table);
}

void TDBSchema::CreateIndex(const QString &table, const TIndexDescription &index, bool dropFirst)
{
    if (dropFirst) {
        try {
            DropIndex(table, index.Name);
        } catch (const DbError &) {
            // The creation below reports whatever is really wrong.
        }
    }
    ExecuteSQL(createIndexStatement(table, index));
}

void TDBSchema::UpdateSchema(const TSchema &schema)
{
    TUniStringList<TTableStructure> database;
    // The database structure is read once, before any change, and every table is compared with
    // that snapshot.
    ReadSchema(database);

    for (int t = 0; t < schema.Tables.Count(); ++t) {
        const TTableStructure &table = *schema.Tables.Objects(t);
        const TTableStructure *existing = database.Find(table.Name);
        if (!existing) {
            // CreateTable's result is ignored, so a table that fails here does not stop the walk.
            CreateTable(table);
            continue;
        }

        // A DbError from UpdateTable leaves this loop, so later tables are not brought up to date
        // in this call.
        InTransaction([&] { UpdateTable(table, *existing); });
    }
}

void TDBSchema::UpdateTable(const TTableStructure &table, const TTableStructure &existing)
{
    for (int c = 0; c < table.Fields.Count(); ++c) {
        const TFieldDescription &column = *table.Fields.Objects(c);
        const TFieldDescription *current = existing.Fields.Find(column.Name);
        if (!current) {
            AddColumn(table.Name, column);
        } else if (column.Kind != current->Kind ||
                   (column.Kind == ckText && current->Kind == ckText && column.Size != current->Size)) {
            AlterColumn(table.Name, column);
        }
    }

    for (int x = 0; x < table.Indexes.Count(); ++x) {
        const TIndexDescription &index = *table.Indexes.Objects(x);
        const TIndexDescription *current = existing.Indexes.Find(index.Name);
        // A missing index is created plainly. An index with the same name but other columns is
        // dropped and created again. Indexes absent from the schema are left alone.
        if (!current)
            CreateIndex(table.Name, index, false);
        else if (index.Fields != current->Fields)
            CreateIndex(table.Name, index, true);
    }
}

void TDBSchema::InTransaction(const std::function<void()> &work)
{
    work();
}

TColumnKind ColumnKindOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
        return ckText;
    case ColumnType::SmallInt:
        return ckTinyInt;
    case ColumnType::Integer:
        return ckInteger;
    case ColumnType::Double:
        return ckMoney; // FLOAT reads back like MONEY, so a FLOAT column is never altered
    case ColumnType::DateTime:
        return ckDateTime;
    case ColumnType::AutoIncrement:
        return ckCounter;
    case ColumnType::Other:
        break;
    }
    return ckUnknown;
}

QString TSqliteDBSchema::IndexFieldList(const QString &fields)
{
    QString list = fields;
    // Replaces every ";" in a copy of the text, e.g. "catid;tdate" becomes "catid,tdate", so
    // catalogue lists compare equal to schema lists in UpdateTable.
    return list.replace(QLatin1Char(';'), QLatin1Char(','));
}
