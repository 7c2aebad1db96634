#pragma once

#include <QDate>

// "Today" for every date rule of the program. Tests freeze it; the program uses the system date.
namespace Clock {

QDate today();
void setToday(const QDate &date); // an invalid date returns to the system date

} // namespace Clock
