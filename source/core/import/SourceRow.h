#pragma once

#include <QDate>
#include <QString>
#include <QVector>

// One entry as a file gives it, before the book is looked at: a dated signed amount with its texts,
// or the reason it cannot be read. `origin` names where it stands ("line 12", "STMTTRN 3 (line 40)").
struct SourceRow
{
    QString origin;
    QDate date;
    double amount = 0;   // signed: negative spends, positive earns
    bool refund = false; // a file that says so (our own export) keeps a refund a refund
    QString notes;
    QString category;
    QString error; // empty when the row was read
    bool readable() const { return error.isEmpty(); }
};

// What a reader made of a whole file: its rows, or one message when the file as a whole cannot
// be read (nothing of it is offered then).
struct SourceRows
{
    QVector<SourceRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
