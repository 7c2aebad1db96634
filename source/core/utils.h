#pragma once

#include <QDate>
#include <QString>

// Steps a date by n months (n may be negative), the year carried. The last day of a month steps to
// the last day of the target month; any other day keeps its number, or becomes the target month's
// last day when the month is shorter. Invalid date -> invalid date.
QDate StepMonths(int n, const QDate &date);
// The same on a day count; the time of day is dropped. 0 when the day count stands for no date
// (see Dates::toDate).
double StepMonths(int n, double days);

// The user's personal documents folder, without a trailing separator; the home folder when the
// system names none.
QString DocumentsFolder();
