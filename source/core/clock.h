#pragma once

#include <QDate>
#include <QDateTime>

// "Today" for every date rule of the program. Tests freeze it; the program uses the system date.
namespace Clock {

QDate today();
void setToday(const QDate &date); // an invalid date returns to the system date

// The local date and time (backup names). Tests freeze it the same way.
QDateTime now();
void setNow(const QDateTime &moment); // an invalid moment returns to the system clock

} // namespace Clock
