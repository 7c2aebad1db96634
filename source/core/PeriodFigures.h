#pragma once

#include "BalanceProjection.h"
#include "CalendarDay.h"
#include "RunningTotals.h"
#include "engine/Connection.h"
#include "engine/DataSet.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class CategoryCatalogue;
class Schedules;
class TransactionStore;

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

// The period shown by the main window: its bounds on every list that has them, the period's
// figures (income(), expenses(), netIncome(), expectedIncome(), expectedExpense()), the running
// total and the monthly summaries. Owns the summaries it reads (quNetIncome, quRunningTotal,
// quInitialRunning, quCategoriesReport, quRunTotalReport) and the kept balances.
class PeriodFigures final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PeriodFigures)

public:
    // The expense budgets of each month from the first to the last month number, by category (see
    // Budgets::ExpenseBudgets).
    using ExpenseBudgetsSource = std::function<QVector<QHash<int, double>>(int firstMonth, int lastMonth)>;

    // Everything given must outlive the figures; bookPassword tells the password of the open book
    // (the balances are read on a worker over a connection of its own); expenseBudgets gives the
    // budgets the projection counts (none when empty).
    PeriodFigures(Connection &connection, CategoryCatalogue &categories, TransactionStore &transactions,
                  Schedules &schedules, std::function<QString()> bookPassword,
                  ExpenseBudgetsSource expenseBudgets = {});
    ~PeriodFigures() override;

    // The period's booked figures and the schedules' expected ones, as last computed.
    double income() const { return m_income; }
    double expenses() const { return m_expenses; }
    double netIncome() const { return m_netIncome; }
    double expectedIncome() const { return m_expectedIncome; }
    double expectedExpense() const { return m_expectedExpense; }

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

    // The balance carried forward from today (Clock::today()) through today's month and the
    // `horizon` months after it, by the rule of BalanceProjection: the booked transactions, every
    // schedule (those the search hides included) and the expense budgets. Empty without a
    // connection; throws DbError when reading the book fails. A month switch asks twice (the side
    // bar, the overview): a projection of the unchanged book on the same day is kept and served
    // again, cut to the horizon asked for.
    BalanceProjection ProjectBalance(int horizon);

    // One expected occurrence of a schedule, for a printed list of a period.
    struct ExpectedRow
    {
        double date = 0;
        QString category;
        QString notes;
        double inflow = 0;
        double outflow = 0;
    };
    // The schedules' occurrences in [first, last] (whole days) by date, by the same rule as the
    // expected figures: "Random" ones left out, held ones and those the search hides counted.
    QVector<ExpectedRow> ExpectedRows(double first, double last);

    DataSet &quNetIncome() { return m_quNetIncome; }
    DataSet &quRunningTotal() { return m_quRunningTotal; }
    DataSet &quInitialRunning() { return m_quInitialRunning; }
    DataSet &quCategoriesReport() { return m_quCategoriesReport; }
    DataSet &quRunTotalReport() { return m_quRunTotalReport; }
    // Closes the summaries (the lists are closed by their owners).
    void closeSummaries();

Q_SIGNALS:
    // The period's booked figures were recomputed: once per ComputeTotals, after the sums are
    // complete (also when they became 0 without a connection).
    void totalsChanged();
    // quRunningTotal changed (requeried, or closed so that RunningTotal() reads 0).
    void runningTotalChanged();

private:
    void defineSummaries();
    // Lets quRunningTotal and quInitialRunning read the kept balances instead of their SQL text.
    void createPeriodSources();

    // Calls `due(day, inflow, outflow)` for every occurrence of every schedule in [first, last],
    // "Random" ones excepted, those the search hides included; quSchedule's filter and row stay.
    template <typename OnDue> void forEachOccurrence(double first, double last, OnDue &&due);
    // Calls `read(row)` for every row of quSchedule, those the search hides included; quSchedule's
    // filter and row stay.
    template <typename OnRow> void forEachScheduleRow(OnRow &&read);
    // The schedule in row `row` of quSchedule, as the occurrence walks read it.
    BalanceProjection::Schedule scheduleAt(int row) const;

    // The worker's pass is over: the running total is read again.
    void BalancesRead();

    // What a projection was computed from: the day, the book as the connection sees it, and the
    // schedules and categories as read into memory.
    struct ProjectionSource
    {
        QDate today;
        Connection::BookState book;
        int schedulesRead = -1;
        quint64 categoriesRevision = 0;
        bool operator==(const ProjectionSource &other) const;
    };
    ProjectionSource projectionSource() const;

    // The booked sums of a month, as the overview shows them.
    struct MonthSums
    {
        double income = 0;
        double expense = 0;
    };
    // Makes m_monthSums hold every month from first to last (month numbers). Throws DbError.
    void readMonthSums(int first, int last);
    static constexpr int MaxKeptMonths = 1200;
    static constexpr int KeptHorizon = 24;
    BalanceProjection computeProjection(int horizon);

    Connection &m_connection;
    CategoryCatalogue &m_categories;
    TransactionStore &m_transactions;
    Schedules &m_schedules;
    std::function<QString()> m_bookPassword;
    ExpenseBudgetsSource m_expenseBudgets;
    DataSet m_quNetIncome;
    DataSet m_quRunningTotal;
    DataSet m_quInitialRunning;
    DataSet m_quCategoriesReport;
    DataSet m_quRunTotalReport;
    double m_income = 0;
    double m_expenses = 0;
    double m_netIncome = 0;
    double m_expectedIncome = 0;
    double m_expectedExpense = 0;
    RunningTotals m_runningTotals;
    ProjectionSource m_projectedFrom;
    BalanceProjection m_projection;
    int m_projectedHorizon = -1; // none kept
    QHash<int, MonthSums> m_monthSums; // by month number, for the book as it was then
    Connection::BookState m_monthSumsBook;
    bool m_runningTotalPending = false;
    bool m_waitForBalances = false;
};
