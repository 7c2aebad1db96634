/*
 * Builds the projection in two passes. The first pass gathers every booked transaction, schedule
 * occurrence and budget remainder from the first of today's month on into one MonthWork per month,
 * each holding that month's figures and a balance change for each day walked. The second pass
 * starts from today's balance and carries one running balance through those changes, month after
 * month, to fill each Month's closing balances, lowest point and end balance. month, firstMonths
 * and firstFallBelow only read the finished m_months.
 */
#include "BalanceProjection.h"

#include "dates.h"
#include "schedule_rules.h"

#include <algorithm>
#include <cmath>

namespace {

int monthNumberOf(const QDate &date)
{
    // For example, March 2024 gives 2024 * 12 + 2 = 24290.
    return date.year() * 12 + date.month() - 1;
}

QDate firstOfMonthNumber(int monthNumber)
{
    // This is floor division, so a negative number lands in the year before: -1 gives year -1,
    // month 12.
    const int year = monthNumber >= 0 ? monthNumber / 12 : -((-monthNumber + 11) / 12);
    return QDate(year, monthNumber - year * 12 + 1, 1);
}

double cents(double value)
{
    return std::round(value * 100) / 100;
}

// What a month's walk gathers before the balance is carried through it.
struct MonthWork
{
    BalanceProjection::Month month;
    double lastDay = 0;
    QVector<double> change;   // per day walked
    QHash<int, double> spent; // booked and scheduled spending by category
    QVector<BalanceProjection::Item> budgetItems;
};

} // namespace

BalanceProjection::BalanceProjection(const Input &input, int horizon) : m_todayBalance(input.todayBalance)
{
    // Without a valid today no month is made, so month() returns null and firstFallBelow finds
    // none.
    if (!input.today.isValid())
        return;
    horizon = std::max(0, horizon);
    const double today = Dates::toDays(input.today);
    const int firstMonth = monthNumberOf(input.today);

    QVector<MonthWork> work(horizon + 1);
    for (int i = 0; i <= horizon; ++i) {
        MonthWork &w = work[i];
        const QDate first = firstOfMonthNumber(firstMonth + i);
        w.month.monthNumber = firstMonth + i;
        w.month.firstDay = i == 0 ? today : Dates::toDays(first);
        w.lastDay = Dates::toDays(first.addMonths(1)) - 1;
        // There is one slot per day walked: with today the 20th of a 30-day month, today's month
        // holds 11 slots (20 to 30).
        w.change = QVector<double>(int(w.lastDay - w.month.firstDay) + 1, 0.0);
    }
    // Gathering starts at the 1st of today's month, not at today, so that month's figures are
    // whole-month ones. Every day passed to monthIndex lies between firstDay and lastDay, so the
    // index is always inside work.
    const double firstDay = Dates::toDays(firstOfMonthNumber(firstMonth));
    const double lastDay = work.constLast().lastDay;
    const auto monthIndex = [&](double day) { return monthNumberOf(Dates::toDate(day)) - firstMonth; };
    // Something due today or before (but in today's month) moves the balance today.
    const auto addChange = [&](MonthWork &w, double day, double amount) {
        // Clamping puts an earlier day of today's month in slot 0. In a later month the day is
        // never before its firstDay.
        w.change[int(std::max(day, today) - w.month.firstDay)] += amount;
    };

    for (const Booked &booked : input.booked) {
        const double day = Dates::wholeDays(booked.day);
        if (day < firstDay || day > lastDay)
            continue;
        MonthWork &w = work[monthIndex(day)];
        w.month.income += booked.inflow;
        w.month.expense += booked.outflow;
        // This net spending per category is later set against the category's budget.
        w.spent[booked.categoryId] += booked.outflow - booked.inflow;
        // Those of today and before are in today's balance already.
        if (day > today)
            addChange(w, day, booked.inflow - booked.outflow);
    }

    for (const Schedule &schedule : input.schedules) {
        ForEachScheduleDay(schedule.code, Dates::wholeDays(schedule.next), Dates::wholeDays(schedule.end), firstDay,
                           lastDay, [&](double day) {
                               MonthWork &w = work[monthIndex(day)];
                               w.month.income += schedule.inflow;
                               w.month.expense += schedule.outflow;
                               w.spent[schedule.categoryId] += schedule.outflow - schedule.inflow;
                               // Unlike booked ones, every occurrence moves the balance, because
                               // none is in today's balance yet.
                               addChange(w, day, schedule.inflow - schedule.outflow);
                               w.month.items.append({Item::Kind::Occurrence, day, schedule.category, schedule.notes,
                                                     schedule.inflow - schedule.outflow});
                           });
    }

    for (int i = 0; i <= horizon && i < input.expenseBudgets.size(); ++i) {
        MonthWork &w = work[i];
        // For example, a remainder of 10.00 over 3 days gives daily shares of 3.33, 3.34 and 3.33.
        const int days = w.change.size();
        for (auto budget = input.expenseBudgets[i].constBegin(); budget != input.expenseBudgets[i].constEnd();
             ++budget) {
            // For example, a budget of 300 with 220.50 spent leaves 79.50.
            const double remainder = cents(budget.value() - w.spent.value(budget.key()));
            if (remainder <= 0)
                continue;
            w.month.expense += remainder;
            // Whole cents each day, the shares adding up to the remainder exactly.
            for (int k = 0; k < days; ++k)
                w.change[k] -= cents(remainder * (k + 1) / days) - cents(remainder * k / days);
            w.budgetItems.append(
                {Item::Kind::Budget, w.month.firstDay, input.categoryNames.value(budget.key()), QString(), -remainder});
        }
    }

    // The balance carries across month boundaries, so each month's first closing continues from
    // the last closing of the month before.
    double balance = m_todayBalance;
    m_months.reserve(work.size());
    for (MonthWork &w : work) {
        Month &month = w.month;
        month.closing.reserve(w.change.size());
        for (int k = 0; k < w.change.size(); ++k) {
            balance += w.change[k];
            month.closing << balance;
            // The strict comparison keeps the earliest day when the lowest balance is reached
            // twice.
            if (k == 0 || balance < month.lowestBalance) {
                month.lowestBalance = balance;
                month.lowestDate = month.firstDay + k;
            }
        }
        month.endBalance = balance;
        // The stable sort keeps same-day occurrences in schedule order, and budget items follow
        // all of them.
        std::stable_sort(month.items.begin(), month.items.end(),
                         [](const Item &a, const Item &b) { return a.date < b.date; });
        month.items += w.budgetItems;
        m_months << std::move(month);
    }
}

const BalanceProjection::Month *BalanceProjection::month(int monthNumber) const
{
    if (m_months.isEmpty())
        return nullptr;
    const int index = monthNumber - m_months.constFirst().monthNumber;
    return index >= 0 && index < m_months.size() ? &m_months[index] : nullptr;
}

BalanceProjection BalanceProjection::firstMonths(int count) const
{
    BalanceProjection first;
    first.m_todayBalance = m_todayBalance;
    // mid gives every month held when count exceeds them, and none when count is 0 or less.
    first.m_months = m_months.mid(0, std::max(0, count));
    return first;
}

std::optional<BalanceProjection::Fall> BalanceProjection::firstFallBelow(double threshold, int lastMonth) const
{
    std::optional<Fall> fall;
    for (const Month &month : m_months) {
        if (month.monthNumber > lastMonth)
            break;
        for (int k = 0; k < month.closing.size(); ++k) {
            const double balance = month.closing[k];
            // date stays at the first day below the threshold, while the lowest point moves only
            // to a strictly lower closing. For example, threshold 0 with closings 5, -2, 3, -7
            // gives date on day 2 and lowest -7 on day 4. Days before the fall close at or above
            // the threshold, so this is the lowest closing up to lastMonth.
            if (!fall && balance < threshold)
                fall = Fall{month.firstDay + k, month.firstDay + k, balance};
            else if (fall && balance < fall->lowestBalance)
                *fall = Fall{fall->date, month.firstDay + k, balance};
        }
    }
    return fall;
}
