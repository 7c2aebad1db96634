#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class RowRef;

// The kind of value a data-set field holds; decides its display and how it is written.
enum class FieldType { Unknown, AutoInc, Integer, SmallInt, Float, Money, Text, DateTime };

// One field of a data set: its value column and how it is shown (the persistent field of a grid).
struct Field
{
    QString name;                 // column name in the result, compared without regard to case
    FieldType type = FieldType::Unknown;
    int size = 0;                 // characters, for Text
    QString displayLabel;         // column title; empty: the name
    int displayWidth = 0;         // in characters; 0: a width of the grid's choosing
    QString displayFormat;        // a number format such as ",0.00;-,0.00; "
    bool visible = true;
    bool readOnly = false;
    // Text handler (OnGetText): when set, the display text is what it returns for the value; the
    // row gives the handler the other fields of the same record.
    std::function<QString(const QVariant &value, const RowRef &row)> getText;
    // For a field whose shown figure the program computes (getText over a placeholder column):
    // the value a sort on this field orders by, so that sorting follows what is shown.
    std::function<QVariant(const RowRef &row)> sortValue;

    QString title() const { return displayLabel.isEmpty() ? name : displayLabel; }
};
