#pragma once

#include "CalendarDay.h"
#include "RunningTotals.h"

#include <QString>
#include <QVariant>
#include <QVector>

class DataSet;
class Tdm;

// One month of the overview: its month number ("ym"), its income and expenses, their difference
// and the balance at the end of the month.
struct OverviewMonth
{
    int monthNumber = 0;
    double income = 0;
    double expense = 0;
    double net = 0;
    double running = 0;
};

// The period shown by the main window: its bounds on every data set that has them, the period's
// figures (written to the data module's Income, Expenses, NetIncome, ExpectedIncome and
// ExpectedExpense), the running total and the monthly summaries. Owns the kept balances.
class PeriodFigures final
{
public:
    // The data module's connection must outlive the figures.
    explicit PeriodFigures(Tdm &dm);
    PeriodFigures(const PeriodFigures &) = delete;
    PeriodFigures &operator=(const PeriodFigures &) = delete;

    // Lets quRunningTotal and quInitialRunning read the kept balances instead of their SQL text.
    void createPeriodSources();

    void SetMonthPeriod(double date);
    void SetDayPeriod(double firstDay, double lastDay);
    void SetPeriod(double from, double to);
    void ApplyPeriod(DataSet &dataSet, bool reopen, double from, double to);
    // Sets a parameter the command text names; true when its value changed.
    static bool SetParam(DataSet &dataSet, const QString &name, const QVariant &value);
    void ComputeTotals(bool requery);
    void ComputeExpected(double date);
    double InitialRunningTotal(double from);
    void LocateTransactionDate(double day);
    // The balance at the end of the period (quRunningTotal's "amount"; 0 when NULL or closed).
    // Waits for the kept balances while they are being read.
    double RunningTotal();
    // True while quRunningTotal waits for the kept balances being read on a worker: its row then
    // holds no amount yet, and runningTotalChanged comes once it does.
    bool RunningTotalPending() const;
    static int MonthNumber(double date);
    static double MonthFirstDay(int monthNumber);
    const RunningTotals &runningTotals() const { return m_runningTotals; }
    RunningTotals &runningTotals() { return m_runningTotals; }
    // The twelve months that end with the month of `date`, oldest first, read through
    // quRunTotalReport; empty without a connection. Throws DbError when the query fails (the data
    // set's controls are given back first).
    QVector<OverviewMonth> OverviewMonths(double date);

    // One point of a category's chart: a month number (MonthNumber) and the month's sum.
    struct MonthAmount
    {
        int month = 0;
        double amount = 0;
    };
    // The six points of a category's chart: the month of `date` and the five before it, oldest
    // first, each the sum of inflow - outflow of the category's transactions in that month (a NULL
    // amount counts as 0, a month without rows as 0), with the sign turned for an expense category
    // so that spending shows as positive. Empty without a connection. Reads quCategoriesReport;
    // throws DbError when the query fails.
    QVector<MonthAmount> CategoryChartMonths(int key, double date);

    // The booked figures of each day of the month of `date` (one entry per day, expected fields
    // left 0), from one query summing inflow and outflow by day. Empty without a connection;
    // throws DbError when the query fails.
    CalendarMonthDays DayActuals(double date) const;
    // The schedules' occurrences in the month of `date`, by day (booked fields left 0), by the
    // same rule as ComputeExpected. Empty without a connection.
    CalendarMonthDays DayExpected(double date);

private:
    // Calls `due(day, inflow, outflow)` for every occurrence of every schedule in [first, last],
    // "Random" ones excepted, those the search hides included; quSchedule's filter and row stay.
    template <typename OnDue> void forEachOccurrence(double first, double last, OnDue &&due);

    // The worker's pass is over: the running total is read again.
    void BalancesRead();

    Tdm &m_dm;
    RunningTotals m_runningTotals;
    bool m_runningTotalPending = false;
    bool m_waitForBalances = false;
};
