#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QVector>

// Where a file has an entry: its line, and for an OFX statement transaction also its number.
// Kept as numbers (a large file has a million of them); origin() names it for a person.
struct RowOrigin
{
    int line = 0;
    int statement = 0; // the STMTTRN's number in an OFX file; 0 for a line of CSV or QIF
    // "line 12", "STMTTRN 3 (line 40)"
    QString text() const
    {
        return statement > 0 ? QCoreApplication::translate("Import", "STMTTRN %1 (line %2)").arg(statement).arg(line)
                             : QCoreApplication::translate("Import", "line %1").arg(line);
    }
};

// One entry as a file gives it, before the book is looked at: a dated signed amount with its texts,
// or the reason it cannot be read.
struct SourceRow
{
    RowOrigin at;
    QDate date;
    double amount = 0;   // signed: negative spends, positive earns
    bool refund = false; // a file that says so (our own export) keeps a refund a refund
    QString notes;
    QString category;
    QString error; // empty when the row was read
    bool readable() const { return error.isEmpty(); }
    QString origin() const { return at.text(); }
};

// Moved in memory as bytes: a million rows grow their list in place instead of through a copy.
Q_DECLARE_TYPEINFO(RowOrigin, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(SourceRow, Q_RELOCATABLE_TYPE);

// What a reader made of a whole file: its rows, or one message when the file as a whole cannot
// be read (nothing of it is offered then, or, when no row can be read, each row's reason).
struct SourceRows
{
    QVector<SourceRow> rows;
    QString error;
    bool cancelled = false; // the progress callback stopped the reading
    bool ok() const { return error.isEmpty() && !cancelled; }
};
