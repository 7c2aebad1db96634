#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVector>

class QCollator;
class Statement;

// The loaded rows of a data set, kept column by column: a kind byte and an eight-byte slot per
// cell (the integer, the real's bits, or the number of a text in the column's list of texts).
// Equal texts of a column read in one load share one string, so a list of many rows holds each
// category name and each repeated note once. A value reads back exactly as it was put in: NULL,
// qlonglong, double, int, bool and QString keep their type; anything else is kept as it is.
class RowStore final
{
public:
    explicit RowStore(int columnCount = 0);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return int(m_columns.size()); }

    // The cell's value; an invalid QVariant (NULL) outside the rows or columns.
    QVariant value(int row, int column) const;
    QVector<QVariant> row(int row) const;

    // Adds a row: values beyond the columns are dropped, missing ones are NULL.
    void appendRow(const QVector<QVariant> &values);
    // Adds the statement's current row, read without a QVariant per cell.
    void appendRow(const Statement &statement);
    void setRow(int row, const QVector<QVariant> &values);
    void removeRow(int row);
    // Ends a load: forgets the index that shares equal texts and gives back spare room.
    void finishLoad();

    // The order of the in-memory sort: NULL before anything, numbers by value (integers exactly),
    // texts by the collator, a text against a number by their texts. -1, 0 or 1.
    int compare(int rowA, int rowB, int column, const QCollator &collator) const;
    static int compareValues(const QVariant &a, const QVariant &b, const QCollator &collator);

private:
    enum class Kind : quint8 { Null, LongLong, Double, Int, Bool, Text, Other };
    struct Column
    {
        QVector<Kind> kinds;
        QVector<quint64> slots;
        QVector<QString> texts;            // the column's distinct texts (for a load; edits add theirs)
        QVector<QVariant> others;          // values of any other type
        QHash<QStringView, int> textIndex; // while loading: text -> its number in texts
    };

    void put(Column &column, int row, const QVariant &value);
    quint64 textSlot(Column &column, const QString &text);
    quint64 textSlot(Column &column, QStringView text);
    static bool isNumber(Kind kind)
    {
        return kind == Kind::LongLong || kind == Kind::Double || kind == Kind::Int || kind == Kind::Bool;
    }
    static qint64 integerOf(Kind kind, quint64 slot);
    static double doubleOf(Kind kind, quint64 slot);

    QVector<Column> m_columns;
    int m_rowCount = 0;
    bool m_loading = true;
    QVector<QChar> m_scratch; // a text being decoded, before it is known whether it is new
};
