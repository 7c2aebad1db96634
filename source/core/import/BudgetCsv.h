#pragma once

#include "Budgets.h"
#include "CsvExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class CategoryCatalogue;
class Connection;

// The budgets as a CSV file of their own, in the export's form (UTF-8, comma-separated, a point
// before the decimals, fields quoted where they must be), one stored amount a line:
//
//   Category,Type,Month,Amount
//   Groceries,Expense,every,300.00
//   Groceries,Expense,2009-01,250.00
//
// "every" is the amount for every month, YYYY-MM a month's own amount. The import knows the file
// by its header row and reads it back into the same plan.
namespace BudgetCsv {

inline constexpr char Header[] = "Category,Type,Month,Amount";
inline constexpr char EveryMonthText[] = "every";

// Every stored budget, by type, category name and month. An amount that is no number or beyond
// the largest one stops the export, named in the message. Throws DbError.
CsvExport::Result write(Connection &connection);

// True when the file's first line is the budgets' header (a UTF-8 byte order mark before it is
// allowed, as a spreadsheet may write one).
bool isBudgetFile(const QByteArray &firstBytes);

// What a budgets file holds: the amounts to store and, for each line that cannot be read, its
// reason ("line 4: ...").
struct Reading
{
    QVector<Budgets::Change> changes;
    QStringList unreadable;
    QString error; // the file as a whole cannot be read (not a budgets file)
    bool ok() const { return error.isEmpty(); }
};
// Reads the file's bytes against the book's categories: a category is found by its name and type.
// The amounts are added to the plan: a budget the file does not name stays as it is.
Reading read(const QByteArray &bytes, const CategoryCatalogue &categories);

} // namespace BudgetCsv
