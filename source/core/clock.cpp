/*
 * Keeps a frozen day and a frozen moment in function-local statics, both invalid at first so the
 * system clock answers, and setting one leaves the other as it was.
 */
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

QDateTime &frozenMoment()
{
    static QDateTime moment;
    return moment;
}

} // namespace

QDateTime now()
{
    const QDateTime &frozen = frozenMoment();
    return frozen.isValid() ? frozen : QDateTime::currentDateTime();
}

void setNow(const QDateTime &moment)
{
    frozenMoment() = moment;
}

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
