/*
 * Maps schedule type codes to and from their positions in the displayed type list, and steps a
 * date to the next occurrence of each recurrence type. The list order puts Random first, so
 * positions and stored codes differ. The day-count overload converts through Dates and reuses the
 * QDate overload, so both follow the same rules.
 */
#include "schedule_rules.h"

#include "dates.h"
#include "utils.h"

#include <QCoreApplication>

namespace
{

// Codes in list order.
constexpr int listOrder[ScheduleCode::Count] = {
    ScheduleCode::Random,          ScheduleCode::Daily,          ScheduleCode::Weekly,
    ScheduleCode::BiWeekly,        ScheduleCode::SemiMonthly,    ScheduleCode::Monthly,
    ScheduleCode::Yearly,          ScheduleCode::EveryTwoMonths, ScheduleCode::EveryThreeMonths,
    ScheduleCode::EveryFourMonths, ScheduleCode::EveryHalfYear,
};

// Steps about half a month, with half the month's length rounded down. 1 March gives 16 March (1 +
// 15). Late days spill into the next month: 20 March gives 4 April (20 + 15 - 31). 16 March gives
// 16 + 15 - 31 = 0, which qMax lifts to 1 April.
QDate nextSemiMonthly(const QDate &date)
{
    const int length = date.daysInMonth();
    const int half = length / 2;
    const int day = date.day();
    if (day > half && day > 15) {
        const QDate next = date.addMonths(1);
        return QDate(next.year(), next.month(), qMax(1, day + half - length));
    }
    // Only 15 February of a common year overshoots (to the 29th); the month's last day keeps the
    // series moving forward.
    return QDate(date.year(), date.month(), qMin(day + half, length));
}

QDate nextYearly(const QDate &date)
{
    // QDate::addYears turns 29 February into 28 February of a common year.
    return date.addYears(1);
}

} // namespace

// Position i here names the code at listOrder[i], so the list and the index mapping below must
// change together.
QStringList ScheduleTypeNamesInListOrder()
{
    return {QCoreApplication::translate("ScheduleTypes", "Random"),
            QCoreApplication::translate("ScheduleTypes", "Daily"),
            QCoreApplication::translate("ScheduleTypes", "Weekly"),
            QCoreApplication::translate("ScheduleTypes", "Bi-Weekly"),
            QCoreApplication::translate("ScheduleTypes", "Semi-Monthly"),
            QCoreApplication::translate("ScheduleTypes", "Monthly"),
            QCoreApplication::translate("ScheduleTypes", "Yearly"),
            QCoreApplication::translate("ScheduleTypes", "Every two months"),
            QCoreApplication::translate("ScheduleTypes", "Every three months"),
            QCoreApplication::translate("ScheduleTypes", "Every four months"),
            QCoreApplication::translate("ScheduleTypes", "Every half-year")};
}

// Linear search of listOrder. Example: Daily (code 0) gives 1 and Random (code 6) gives 0; codes
// outside 0..10 give -1.
int ScheduleTypeIndex(int code)
{
    for (int index = 0; index < ScheduleCode::Count; ++index) {
        if (listOrder[index] == code)
            return index;
    }
    return -1;
}

// Index 0 is Random's own slot, so only indexes 1..10 need the table. Example: index 4 gives
// SemiMonthly (code 3).
int ScheduleTypeFromIndex(int index)
{
    if (index < 1 || index >= ScheduleCode::Count)
        return ScheduleCode::Random;
    return listOrder[index];
}

QDate NextScheduleDate(int code, const QDate &date)
{
    // Random has no rhythm, so it falls to the default branch and gets an invalid date, as an
    // unknown code does.
    if (!date.isValid())
        return QDate();
    switch (code) {
    case ScheduleCode::Daily:
        return date.addDays(1);
    case ScheduleCode::Weekly:
        return date.addDays(7);
    case ScheduleCode::BiWeekly:
        return date.addDays(14);
    case ScheduleCode::SemiMonthly:
        return nextSemiMonthly(date);
    case ScheduleCode::Monthly:
        return StepMonths(1, date);
    case ScheduleCode::Yearly:
        return nextYearly(date);
    case ScheduleCode::EveryTwoMonths:
        return StepMonths(2, date);
    case ScheduleCode::EveryThreeMonths:
        return StepMonths(3, date);
    case ScheduleCode::EveryFourMonths:
        return StepMonths(4, date);
    case ScheduleCode::EveryHalfYear:
        return StepMonths(6, date);
    default:
        return QDate();
    }
}

// A whole day count of 0 means no date is set. An invalid next date also maps to 0, which
// ForEachScheduleDay's "following <= next" test takes as the end of the series.
double NextScheduleDate(int code, double days)
{
    if (Dates::wholeDays(days) == 0.0)
        return 0.0;
    const QDate next = NextScheduleDate(code, Dates::toDate(days));
    return next.isValid() ? Dates::toDays(next) : 0.0;
}
