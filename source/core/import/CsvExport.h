#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class Connection;

// Writes the book's transactions, or the category summary of a period, as CSV: UTF-8, a header
// row, ISO dates, a point before the decimals, comma-separated, fields quoted where they must be.
// The transactions come back unchanged through the import (the amount carries the sign, the
// type column keeps a refund a refund).
namespace CsvExport {

// The file's bytes, or why there are none: a transaction whose amount is no number or beyond the
// largest amount stops the export, named in the message.
struct Result
{
    QByteArray csv;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// "Date,Amount,Category,Type,Notes", ordered by date and entry. Both days are included; an
// invalid `first` means the whole book. Throws DbError.
Result transactions(Connection &connection, const QDate &first = {}, const QDate &last = {});
// "Category,Type,Transactions,Income,Expenses,Net" for the days first..last, one line per
// category used in them (transactions without a category under an empty name); the sums are
// exact however large they grow. Throws DbError.
Result categorySummary(Connection &connection, const QDate &first, const QDate &last);
// Writes the bytes in one step (the old file stays whole when it fails); false with a message.
bool save(const QString &path, const QByteArray &csv, QString *error);

} // namespace CsvExport
