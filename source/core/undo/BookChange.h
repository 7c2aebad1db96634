#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

// A table whose rows the undo history follows: its name, its columns in table order, and what a
// row of it is called in the program's texts.
struct JournalTable
{
    QString name;
    QStringList columns;
    QString rowName;    // "Transaction"
    QString rowsName;   // "Transactions"
    QString rowsInText; // "transactions", as a sentence names them
    int keyColumn = -1; // the column that is the row's key (its rowid), -1 when none is
};
using JournalTables = std::shared_ptr<const QVector<JournalTable>>;

// The values of one row in its table's column order; no value: no row with that key.
using RowValues = std::optional<QVector<QVariant>>;

// The rows one user action changed: per row (table and key), the row as it was before the action
// and as it is after it. Rows come in the order they were first changed.
class BookChange
{
public:
    struct Row
    {
        int table = 0;
        qint64 key = 0;
        RowValues before;
        RowValues after;
    };

    BookChange() = default;
    BookChange(JournalTables tables, QVector<Row> rows, const QString &name);

    bool isEmpty() const { return m_rows.isEmpty(); }
    const QVector<Row> &rows() const { return m_rows; }
    const JournalTables &tables() const { return m_tables; }
    // What the step is called in the Edit menu: the name given, or one from its rows ("Delete 3
    // Transactions", "Set Category of 2 Transactions", "Approve 4 Transactions", ...).
    QString name() const { return m_name; }
    // True when a row of the named table is among the changed ones.
    bool touches(const QString &table) const;
    // The key of the first row of `table` that exists after the change (redo) or before it (undo); 0
    // when there is none.
    qint64 firstKey(const QString &table, bool afterChange) const;

    static bool sameValues(const RowValues &a, const RowValues &b);

private:
    QString describe() const;

    JournalTables m_tables;
    QVector<Row> m_rows;
    QString m_name;
};
