#include "dates.h"

#include <cmath>

namespace Dates
{

namespace
{

constexpr qint64 MillisecondsPerDay = 86400000;
// The classic encoding covers 1 January 0001 to 31 December 9999.
constexpr double FirstDay = -693593.0;
constexpr double LastDay = 2958465.0;

qint64 epochJulianDay()
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return epoch;
}

bool inRange(double days)
{
    return std::isfinite(days) && days > FirstDay - 1.0 && days < LastDay + 1.0;
}

} // namespace

double toDays(const QDate &date)
{
    if (!date.isValid())
        return 0.0;
    return static_cast<double>(date.toJulianDay() - epochJulianDay());
}

double toDays(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const double whole = toDays(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / double(MillisecondsPerDay);
    // Before the epoch the time of day still counts forward from the whole day, so it moves the
    // number away from zero: 29 December 1899 06:00 is -1.25.
    return whole < 0.0 ? whole - fraction : whole + fraction;
}

QDate toDate(double days)
{
    if (!inRange(days))
        return QDate();
    return QDate::fromJulianDay(epochJulianDay() + static_cast<qint64>(wholeDays(days)));
}

QDateTime toDateTime(double days)
{
    const QDate date = toDate(days);
    if (!date.isValid())
        return QDateTime();
    qint64 ms = std::llround(std::fabs(days - wholeDays(days)) * MillisecondsPerDay);
    // A fraction a hair below 1 must not roll over into the next day.
    if (ms >= MillisecondsPerDay)
        ms = MillisecondsPerDay - 1;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double wholeDays(double days)
{
    if (!std::isfinite(days))
        return 0.0;
    return std::trunc(days);
}

} // namespace Dates
