#pragma once

#include <QDate>
#include <QDateTime>

// The program's date encoding: a day count, days since 30 December 1899, the fraction being the
// time of day. Stored dates in the database use the same numbers. Before 30 December 1899 the whole
// part counts back and the fraction still counts forward through that day: -1.25 is 29 December
// 1899 at 06:00.
namespace Dates
{

double toDays(const QDate &date);         // invalid date -> 0
double toDays(const QDateTime &dateTime); // local date and time of day; invalid -> 0
// Whole-day part; 0 -> 30 December 1899. Invalid QDate for NaN, infinities and day counts outside
// 1 January 0001 .. 31 December 9999.
QDate toDate(double days);
QDateTime toDateTime(double days); // local time; invalid where toDate is invalid
double wholeDays(double days);     // time of day cut off (rounded toward zero); NaN/inf -> 0

} // namespace Dates
