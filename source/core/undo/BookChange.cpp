/*
 * Holds one undoable change as rows of before and after values per journal table, and names it
 * from what those rows did. A row without before values is an addition, one without after values a
 * deletion, and one with both an edit. describe counts these per table and picks a phrase from the
 * pattern. touches and firstKey search the rows by table name.
 */
#include "BookChange.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Values come as SQLite stores them: NULL (invalid), integer, real, text or blob; a value
    // only equals one of the same storage class.
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    return a.typeId() == b.typeId() && a == b;
}

// "Transaction" for one, "3 Transactions" for more.
QString counted(int count, const JournalTable &table)
{
    // QLocale formats the count, so in an English locale 1234 becomes "1,234" before the plural
    // rowsName.
    return count == 1 ? table.rowName
                      : QCoreApplication::translate("BookChange", "%1 %2", "a count and what is counted")
                            .arg(QLocale().toString(count), table.rowsName);
}

} // namespace

BookChange::BookChange(JournalTables tables, QVector<Row> rows, const QString &name)
    : m_tables(std::move(tables)), m_rows(std::move(rows)), m_name(name)
{
    // describe reads m_tables and m_rows, which are already set here by the initializer list.
    if (m_name.isEmpty())
        m_name = describe();
}

// Two absent snapshots are equal. Present ones must have the same length and match column by
// column under sameValue's storage-class rule.
bool BookChange::sameValues(const RowValues &a, const RowValues &b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    if (a->size() != b->size())
        return false;
    for (int i = 0; i < a->size(); ++i) {
        if (!sameValue(a->at(i), b->at(i)))
            return false;
    }
    return true;
}

bool BookChange::touches(const QString &table) const
{
    for (const Row &row : m_rows) {
        if (m_tables->at(row.table).name == table)
            return true;
    }
    return false;
}

// Returns the key of the first row for the table that has values on the asked side. A row deleted
// by the change has no after values, so it is skipped when afterChange is true; 0 means no row
// matched.
qint64 BookChange::firstKey(const QString &table, bool afterChange) const
{
    for (const Row &row : m_rows) {
        if (m_tables->at(row.table).name == table && (afterChange ? row.after : row.before))
            return row.key;
    }
    return 0;
}

QString BookChange::describe() const
{
    const int tableCount = m_tables ? int(m_tables->size()) : 0;
    QVector<int> added(tableCount), changed(tableCount), deleted(tableCount);
    // Starts true per table and turns false once an edited row differs in any column other than
    // "catid"; it feeds the "Set Category of" name.
    QVector<bool> onlyCategory(tableCount, true);
    for (const Row &row : m_rows) {
        if (!row.before)
            ++added[row.table];
        else if (!row.after)
            ++deleted[row.table];
        else {
            ++changed[row.table];
            const QStringList &columns = m_tables->at(row.table).columns;
            for (int i = 0; i < columns.size(); ++i) {
                // Columns are matched to snapshot values by position, so both snapshots follow the
                // table's column order.
                if (columns.at(i) != QLatin1String("catid") && !sameValue(row.before->at(i), row.after->at(i)))
                    onlyCategory[row.table] = false;
            }
        }
    }
    int tablesTouched = 0;
    int only = 0;
    for (int t = 0; t < tableCount; ++t) {
        if (added[t] + changed[t] + deleted[t] > 0) {
            ++tablesTouched;
            // When exactly one table is touched, only ends up as its index.
            only = t;
        }
    }
    const auto indexOf = [this](const char *name) {
        for (int t = 0; t < int(m_tables->size()); ++t) {
            if (m_tables->at(t).name == QLatin1String(name))
                return t;
        }
        return -1;
    };
    const int transactions = indexOf("transactions");
    const int schedules = indexOf("schedule");
    // Due occurrences stored and their schedules moved on: an approval.
    if (transactions >= 0 && schedules >= 0 && tablesTouched == 2 && added[transactions] > 0 &&
        changed[transactions] + deleted[transactions] == 0 && added[schedules] + changed[schedules] > 0 &&
        deleted[schedules] == 0)
        return QCoreApplication::translate("BookChange", "Approve %1")
            .arg(counted(added[transactions], m_tables->at(transactions)));
    // Reached with no rows at all, or with several tables in any other pattern.
    if (tablesTouched != 1)
        return QCoreApplication::translate("BookChange", "Change");
    const JournalTable &table = m_tables->at(only);
    if (added[only] > 0 && changed[only] + deleted[only] == 0)
        return QCoreApplication::translate("BookChange", "Add %1").arg(counted(added[only], table));
    if (deleted[only] > 0 && added[only] + changed[only] == 0)
        return QCoreApplication::translate("BookChange", "Delete %1").arg(counted(deleted[only], table));
    if (changed[only] > 0 && added[only] + deleted[only] == 0) {
        // Example: 2 edited transaction rows that differ only in catid give "Set Category of 2"
        // plus rowsName; any other column difference gives "Edit".
        if (only == transactions && onlyCategory[only])
            return QCoreApplication::translate("BookChange", "Set Category of %1").arg(counted(changed[only], table));
        return QCoreApplication::translate("BookChange", "Edit %1").arg(counted(changed[only], table));
    }
    // Mixed kinds on one table, such as 1 added and 1 deleted, are named by their total: "Change
    // 2" plus rowsName.
    return QCoreApplication::translate("BookChange", "Change %1")
        .arg(counted(added[only] + changed[only] + deleted[only], table));
}
