#pragma once

#include <QString>

// The rows a report walks: the paginator asks for the fields of the current row by the name the
// layout gives them ("[dm.transactions().quTransactions()."notes"]" asks for data set "quTransactions", field "notes").
class ReportSource
{
public:
    virtual ~ReportSource() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The number of rows, for the progress window.
    virtual int count() const = 0;
    // The field's text for the report: its display text where the field has one, else its value
    // in the given number format, else its plain form. Empty for a name the source does not know.
    virtual QString text(const QString &dataSetName, const QString &fieldName, const QString &numberFormat) const = 0;
};
