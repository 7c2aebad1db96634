#pragma once

#include <QVector>

// The figures of one day of the calendar's month: what was booked (inflow and outflow of every
// transaction, as the side bar's totals count them) and what the schedules still expect.
struct CalendarDay
{
    double income = 0;
    double expense = 0;
    double expectedIncome = 0;
    double expectedExpense = 0;
    // A schedule (other than "Random") falls due on the day.
    bool due = false;
};

// One entry per day of a month: index 0 is the 1st.
using CalendarMonthDays = QVector<CalendarDay>;
