#pragma once

#include <QDate>
#include <QDateTime>

// The program's date encoding: a day count, days since 30 December 1899, the fraction being the
// time of day. Stored dates in the database use the same numbers.
namespace Dates {

double toDays(const QDate &date);         // invalid date -> 0
double toDays(const QDateTime &dateTime);
QDate toDate(double days);                // whole-day part; 0 -> 30 December 1899
QDateTime toDateTime(double days);
double wholeDays(double days);            // time of day cut off (rounded toward zero)

} // namespace Dates
