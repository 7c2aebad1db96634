#include "clock.h"

namespace Clock
{

namespace
{

QDate &frozenDay()
{
    static QDate day;
    return day;
}

} // namespace

QDate today()
{
    const QDate &frozen = frozenDay();
    return frozen.isValid() ? frozen : QDate::currentDate();
}

void setToday(const QDate &date)
{
    frozenDay() = date;
}

} // namespace Clock
