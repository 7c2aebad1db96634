#pragma once

#include <QDate>
#include <QStringList>

// Recurrence type codes of a schedule, as stored in its "stype" column.
namespace ScheduleCode {
constexpr int Daily = 0;
constexpr int Weekly = 1;
constexpr int BiWeekly = 2;
constexpr int SemiMonthly = 3;
constexpr int Monthly = 4;
constexpr int Yearly = 5;
constexpr int Random = 6;
constexpr int EveryTwoMonths = 7;
constexpr int EveryThreeMonths = 8;
constexpr int EveryFourMonths = 9;
constexpr int EveryHalfYear = 10;
constexpr int Count = 11;
} // namespace ScheduleCode

// The eleven type names in list order: "Random" first, then "Daily" .. "Every half-year".
QStringList ScheduleTypeNamesInListOrder();
// List index of a type code; -1 for a code that is not a schedule type.
int ScheduleTypeIndex(int code);
// Type code at a list index; every index other than 1..10 gives Random.
int ScheduleTypeFromIndex(int index);

// The occurrence after a date for a type code. For every code other than Random the result is
// always later than the given date: semi-monthly from 15 February of a common year gives
// 28 February, yearly from 29 February gives 28 February of the next year. Invalid date for Random,
// an unknown code or an invalid input date.
QDate NextScheduleDate(int code, const QDate &date);
// The same on day counts; the time of day is dropped. 0 when there is no next date, and for a day
// count of 0 (no date set) or one that stands for no date.
double NextScheduleDate(int code, double days);

// Calls due(day) for each occurrence of a schedule in [first, last], in date order: the walk starts
// at `next` (the first occurrence not yet booked), steps by the type's rhythm and stops after `end`
// (0: no end). Random, an unknown code and a schedule without a next date have none. A step that
// does not move later ends the series after its occurrence (every caller counts it once).
template <typename OnDay>
void ForEachScheduleDay(int code, double next, double end, double first, double last, OnDay &&due)
{
    if (code == ScheduleCode::Random || next <= 0)
        return;
    for (;;) {
        if (next > last || (end != 0 && next > end))
            return;
        if (next >= first)
            due(next);
        const double following = NextScheduleDate(code, next);
        if (following <= next || (end != 0 && next >= end))
            return;
        next = following;
    }
}
