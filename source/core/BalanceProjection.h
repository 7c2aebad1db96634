#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

#include <climits>
#include <optional>

// The balance carried forward from today through the months ahead, from what is known of them:
// the transactions already booked, the schedules' occurrences not yet booked and the budgets.
//
// The rule, day by day:
// - The walk starts from today's balance: every transaction dated today or before.
// - Transactions already booked after today count on their day.
// - Every occurrence a schedule still has from the first day of today's month on counts on its day
//   (the same walk as the month's expected figures: held schedules included, Random ones left out,
//   as they have no dates). One of today's month that is already due (today or before) but not
//   yet booked counts today. Earlier months' unbooked occurrences are left out, as they are from the
//   expected figures.
// - A budgeted expense category spends at least its budget each month: what its budget leaves
//   beyond the month's booked and scheduled spending in that category is spread evenly (in whole
//   cents) over the month's days, from today on in today's month. Budgets of income categories
//   bring nothing: only booked and scheduled income counts.
// Each month's figures are the whole month's: for today's month the booked ones plus what is still
// expected, so that its closing balance is the running total at its end plus the expected income
// less the expected expenses (less the budgets' remainder).
class BalanceProjection final
{
public:
    // A schedule as the walk needs it.
    struct Schedule
    {
        int code = 0;    // ScheduleCode
        double next = 0; // the first occurrence not yet booked; 0: none
        double end = 0;  // the last day it may fall on; 0: no end
        double inflow = 0;
        double outflow = 0;
        int categoryId = 0;
        QString category;
        QString notes;
    };
    // The transactions already booked on one day in one category.
    struct Booked
    {
        double day = 0;
        int categoryId = 0;
        double inflow = 0;
        double outflow = 0;
    };
    using CategoryAmounts = QHash<int, double>; // by category id

    struct Input
    {
        QDate today;
        double todayBalance = 0;     // every transaction dated today or before
        QVector<Schedule> schedules; // Random ones may be given: they have no dates and add nothing
        QVector<Booked> booked;      // from the first day of today's month on (earlier ones are ignored)
        // The expense budgets of today's month and of each month after it, by category; a month
        // missing at the end has none.
        QVector<CategoryAmounts> expenseBudgets;
        QHash<int, QString> categoryNames; // name the budgets' entries
    };

    // One entry of a month's list: a schedule's occurrence, or a budget's spending beyond the
    // schedules (dated the first day it is spread over). Income positive, expenses negative.
    struct Item
    {
        enum class Kind { Occurrence, Budget };
        Kind kind = Kind::Occurrence;
        double date = 0;
        QString category;
        QString notes;
        double amount = 0;
    };

    struct Month
    {
        int monthNumber = 0; // year * 12 + month - 1
        double income = 0;   // booked and expected
        double expense = 0;  // booked, expected and the budgets' remainder
        double endBalance = 0;
        double lowestDate = 0; // the first day of the month's lowest closing balance
        double lowestBalance = 0;
        double firstDay = 0;     // the first day walked: today in today's month, else the 1st
        QVector<double> closing; // the closing balance of each day walked
        QVector<Item> items;     // occurrences by date, then the budgets' remainders
    };

    // Where the balance first closes a day below a threshold, and the lowest point over the whole
    // projection.
    struct Fall
    {
        double date = 0;
        double lowestDate = 0;
        double lowestBalance = 0;
    };

    BalanceProjection() = default;
    // Today's month and the `horizon` months after it (a negative horizon counts as 0).
    BalanceProjection(const Input &input, int horizon);

    double todayBalance() const { return m_todayBalance; }
    // Today's month first, then each month after it.
    const QVector<Month> &months() const { return m_months; }
    // The month of that number, null when it is not projected.
    const Month *month(int monthNumber) const;
    // None when the balance stays at or above the threshold on every day walked up to the end of
    // month lastMonth (a month number; by default every month projected).
    std::optional<Fall> firstFallBelow(double threshold, int lastMonth = INT_MAX) const;
    // The same projection ending after its first `count` months (a month's figures do not depend
    // on the months after it).
    BalanceProjection firstMonths(int count) const;

private:
    double m_todayBalance = 0;
    QVector<Month> m_months;
};
