#include "PeriodFigures.h"

#include "data_module.h"

#include "ControlsGuard.h"
#include "dates.h"
#include "engine/DbError.h"
#include "engine/FieldValue.h"
#include "engine/Statement.h"
#include "schedule_rules.h"

#include <QScopeGuard>
#include <utility>

namespace {

using FieldValue::number;

QDate firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

bool isNameChar(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}

// True when the text holds ":name" (any letter case) not followed by more of a name. Runs at every
// period change for every bound of every data set, so it only scans.
bool namesParameter(const QString &commandText, const QString &name)
{
    const QString marker = QLatin1Char(':') + name;
    for (int at = commandText.indexOf(marker, 0, Qt::CaseInsensitive); at >= 0;
         at = commandText.indexOf(marker, at + 1, Qt::CaseInsensitive)) {
        const int end = at + marker.size();
        if (end >= commandText.size() || !isNameChar(commandText.at(end)))
            return true;
    }
    return false;
}

// Sets both bounds as whole days; true when either changed.
bool setBounds(DataSet &dataSet, double from, double to)
{
    const bool fromChanged = PeriodFigures::SetParam(dataSet, QStringLiteral("from_date"), Dates::wholeDays(from));
    const bool toChanged = PeriodFigures::SetParam(dataSet, QStringLiteral("to_date"), Dates::wholeDays(to));
    return fromChanged || toChanged;
}

// Puts a data set's bounds back unless dismissed: a list that could not be read with new bounds
// keeps its old ones, so that the next period change reads it again. Parameters live in memory.
auto keepBoundsUnlessRead(DataSet &dataSet)
{
    return qScopeGuard(
        [&dataSet, from = dataSet.param(QStringLiteral("from_date")), to = dataSet.param(QStringLiteral("to_date"))] {
            dataSet.setParam(QStringLiteral("from_date"), from);
            dataSet.setParam(QStringLiteral("to_date"), to);
        });
}

// One empty entry for each day of the month of `date`; `first` gets the month's first day.
CalendarMonthDays emptyMonth(double date, double *first)
{
    const QDate month = firstOfMonth(Dates::toDate(date));
    *first = Dates::toDays(month);
    return CalendarMonthDays(month.daysInMonth());
}

void reopen(DataSet &dataSet)
{
    if (dataSet.isOpen())
        dataSet.requery();
    else
        dataSet.open();
}

} // namespace

// The balances before a day are kept in memory: summing them from the table would walk every row
// dated before the day at each recompute.
PeriodFigures::PeriodFigures(Tdm &dm) : m_dm(dm), m_runningTotals(dm.dbConnection) {}

void PeriodFigures::createPeriodSources()
{
    const auto answer = [](QStringList &columns, QVector<QVector<QVariant>> &rows, const QVariant &amount) {
        columns = {QStringLiteral("amount")};
        rows = {{amount}};
        return true;
    };
    // The side bar's running total may come a moment later: on a large book the kept balances are
    // read on a worker, and the first frame shows the month without waiting for them.
    m_dm.quRunningTotal.setResultSource(
        [this, answer](const DataSet &dataSet, QStringList &columns, QVector<QVector<QVariant>> &rows) {
            QVariant amount;
            const QVariant bound = dataSet.param(QStringLiteral("to_date"));
            if (m_waitForBalances) {
                m_runningTotalPending = false;
                return m_runningTotals.balanceBefore(bound, &amount) && answer(columns, rows, amount);
            }
            const RunningTotals::Answer known = m_runningTotals.balanceBeforeOrPending(bound, &amount);
            m_runningTotalPending = known == RunningTotals::Answer::Pending;
            return known != RunningTotals::Answer::Unknown && answer(columns, rows, amount);
        });
    m_dm.quInitialRunning.setResultSource(
        [this, answer](const DataSet &dataSet, QStringList &columns, QVector<QVector<QVariant>> &rows) {
            QVariant amount;
            return m_runningTotals.balanceBefore(dataSet.param(QStringLiteral("from_date")), &amount) &&
                   answer(columns, rows, amount);
        });
    m_runningTotals.setBackgroundPass(
        [this] {
            return RunningTotals::Book{m_dm.dbConnection.fileName(), m_dm.DBPassword};
        },
        [this] { BalancesRead(); });
    // A category's rows of a few months: through the dates, never through all rows of the category.
    m_dm.quTransCat.setIndexHint(QStringLiteral("transactions"), QStringLiteral("tdate"));
    m_dm.quCategoriesReport.setIndexHint(QStringLiteral("transactions"), QStringLiteral("tdate"));
}

int PeriodFigures::MonthNumber(double date)
{
    const QDate day = Dates::toDate(date);
    return day.year() * 12 + day.month() - 1;
}

double PeriodFigures::MonthFirstDay(int monthNumber)
{
    // Floor division, so that the month stays 1..12 for any number.
    const int year = monthNumber >= 0 ? monthNumber / 12 : -((-monthNumber + 11) / 12);
    return Dates::toDays(QDate(year, monthNumber - year * 12 + 1, 1));
}

void PeriodFigures::SetMonthPeriod(double date)
{
    if (!m_dm.IsConnected())
        return;
    const QDate first = firstOfMonth(Dates::toDate(date));
    SetPeriod(Dates::toDays(first), Dates::toDays(first.addMonths(1)));
}

void PeriodFigures::SetDayPeriod(double firstDay, double lastDay)
{
    if (!m_dm.IsConnected())
        return;
    if (lastDay == 0)
        lastDay = firstDay;
    // A range picked backwards still means the days between the two.
    if (lastDay < firstDay)
        std::swap(firstDay, lastDay);
    SetPeriod(Dates::wholeDays(firstDay), Dates::wholeDays(lastDay) + 1);
}

void PeriodFigures::SetPeriod(double from, double to)
{
    if (!m_dm.IsConnected())
        return;
    const QDate fromDay = Dates::toDate(from);
    const QDate lastDay = Dates::toDate(to - 1);
    if (!fromDay.isValid() || !lastDay.isValid())
        return;
    // The totals always cover whole months: from the first day of from's month to the first day
    // of the month after the last day's month.
    const double monthFrom = Dates::toDays(firstOfMonth(fromDay));
    const double monthTo = Dates::toDays(firstOfMonth(lastDay).addMonths(1));

    // The side bar hears of the running total once, when it holds the new period's figure.
    ControlsGuard runningTotalControls(m_dm.quRunningTotal);
    ApplyPeriod(m_dm.quNetIncome, false, monthFrom, monthTo);
    ApplyPeriod(m_dm.quRunningTotal, false, monthFrom, monthTo);
    ApplyPeriod(m_dm.quTransactions, true, from, to);
    {
        // quTransCat is the detail of quCategories, and every requery of the master requeries it:
        // it gets its bounds first, so that a month change runs its query once, not once with the
        // old bounds and once more with the new ones.
        ControlsGuard detailControls(m_dm.quTransCat);
        auto detailBounds = keepBoundsUnlessRead(m_dm.quTransCat);
        const bool detailChanged = setBounds(m_dm.quTransCat, from, to);
        const int detailRuns = m_dm.quTransCat.requeryCount();
        ApplyPeriod(m_dm.quCategories, true, monthFrom, monthTo);
        if (detailChanged && m_dm.quTransCat.requeryCount() == detailRuns)
            reopen(m_dm.quTransCat);
        detailControls.enable();
        detailBounds.dismiss();
    }
    ComputeTotals(true);
    runningTotalControls.enable();
}

void PeriodFigures::ApplyPeriod(DataSet &dataSet, bool reopenChanged, double from, double to)
{
    ControlsGuard controls(dataSet);
    auto bounds = keepBoundsUnlessRead(dataSet);
    if (setBounds(dataSet, from, to)) {
        if (reopenChanged)
            reopen(dataSet);
        else
            dataSet.close();
    }
    bounds.dismiss();
    controls.enable();
}

bool PeriodFigures::SetParam(DataSet &dataSet, const QString &name, const QVariant &value)
{
    // A data set has exactly the parameters its command text names.
    if (!namesParameter(dataSet.commandText(), name))
        return false;
    const QVariant wanted = FieldValue::toStored(value);
    if (FieldValue::sameValue(dataSet.param(name), wanted))
        return false;
    dataSet.setParam(name, wanted);
    return true;
}

void PeriodFigures::ComputeTotals(bool requery)
{
    m_dm.Income = 0;
    m_dm.Expenses = 0;
    m_dm.NetIncome = 0;
    if (m_dm.IsConnected()) {
        {
            // Nothing bound to the sums hears of them while they are walked.
            ControlsGuard controls(m_dm.quNetIncome);
            if (requery || !m_dm.quNetIncome.isOpen())
                m_dm.quNetIncome.requery();
            for (int row = 0; row < m_dm.quNetIncome.recordCount(); ++row) {
                m_dm.Income += number(m_dm.quNetIncome.valueAt(row, QStringLiteral("inflow")));
                m_dm.Expenses += number(m_dm.quNetIncome.valueAt(row, QStringLiteral("outflow")));
            }
            m_dm.NetIncome = m_dm.Income - m_dm.Expenses;
            controls.enable();
        }
        if (requery || !m_dm.quRunningTotal.isOpen())
            m_dm.quRunningTotal.requery();
    }
    // Also without a connection: the side bar then shows the zeros.
    Q_EMIT m_dm.totalsChanged();
}

double PeriodFigures::RunningTotal()
{
    if (RunningTotalPending()) {
        // Asked for the figure itself: wait for the pass on the worker (or read the table here).
        m_waitForBalances = true;
        const auto stopWaiting = qScopeGuard([this] { m_waitForBalances = false; });
        m_dm.quRunningTotal.requery();
    }
    if (!m_dm.quRunningTotal.isOpen() || m_dm.quRunningTotal.isEmpty())
        return 0;
    return number(m_dm.quRunningTotal.valueAt(0, QStringLiteral("amount")));
}

bool PeriodFigures::RunningTotalPending() const
{
    return m_runningTotalPending && m_dm.quRunningTotal.isOpen();
}

void PeriodFigures::BalancesRead()
{
    if (!RunningTotalPending())
        return;
    // Reading the figure again takes it from the sums now kept, or starts another pass when the
    // book changed while the worker read it. A failure leaves the figure unknown until the next
    // recompute.
    try {
        m_dm.quRunningTotal.requery();
    } catch (const DbError &) {
    }
}

template <typename OnDue> void PeriodFigures::forEachOccurrence(double first, double last, OnDue &&due)
{
    if (!m_dm.quSchedule.isOpen())
        m_dm.quSchedule.open();
    ControlsGuard controls(m_dm.quSchedule);
    // Every schedule counts, also those the search hides: the filter is lifted for the walk and
    // put back after it, with the row. The walk between reads memory only.
    const bool filtered = m_dm.quSchedule.filtered();
    const int currentRow = m_dm.quSchedule.recNo();
    m_dm.quSchedule.setFiltered(false);

    // Rows are read by number, not walked with the cursor: a row left in edit state would stop
    // the cursor from moving.
    for (int row = 0; row < m_dm.quSchedule.recordCount(); ++row) {
        const int code = m_dm.quSchedule.valueAt(row, QStringLiteral("stype")).toInt();
        if (code == ScheduleCode::Random)
            continue;
        double next = Dates::wholeDays(number(m_dm.quSchedule.valueAt(row, QStringLiteral("tnext"))));
        const double end = Dates::wholeDays(number(m_dm.quSchedule.valueAt(row, QStringLiteral("tend"))));
        // A schedule without a next date has nothing to expect; every step below moves later or stops.
        if (next <= 0)
            continue;
        const double inflow = number(m_dm.quSchedule.valueAt(row, QStringLiteral("inflow")));
        const double outflow = number(m_dm.quSchedule.valueAt(row, QStringLiteral("outflow")));
        for (;;) {
            if (next > last || (end != 0 && next > end))
                break;
            if (next >= first)
                due(next, inflow, outflow);
            const double following = NextScheduleDate(code, next);
            if (following <= next || (end != 0 && next >= end))
                break;
            next = following;
        }
    }
    m_dm.quSchedule.setFiltered(filtered);
    if (currentRow >= 0)
        m_dm.quSchedule.moveTo(currentRow);
    controls.enable();
}

void PeriodFigures::ComputeExpected(double date)
{
    m_dm.ExpectedIncome = 0;
    m_dm.ExpectedExpense = 0;
    if (!m_dm.IsConnected())
        return;
    const QDate month = firstOfMonth(Dates::toDate(date));
    forEachOccurrence(Dates::toDays(month), Dates::toDays(month.addMonths(1).addDays(-1)),
                      [this](double, double inflow, double outflow) {
                          m_dm.ExpectedIncome += inflow;
                          m_dm.ExpectedExpense += outflow;
                      });
}

CalendarMonthDays PeriodFigures::DayActuals(double date) const
{
    if (!m_dm.IsConnected())
        return {};
    double first = 0;
    CalendarMonthDays days = emptyMonth(date, &first);
    // total() treats a NULL amount as 0, as the side bar's sums do; the day is the date without
    // its time of day, the range reads through the date index.
    Statement sums = m_dm.dbConnection.prepareNative(
        QStringLiteral("SELECT CAST(tdate AS INTEGER) AS day, total(inflow), total(outflow) FROM transactions "
                       "WHERE tdate >= ?1 AND tdate < ?2 GROUP BY day"));
    sums.bind(1, first);
    sums.bind(2, first + days.size());
    while (sums.step()) {
        const int index = int(number(sums.value(0)) - first);
        if (index < 0 || index >= days.size())
            continue;
        days[index].income += number(sums.value(1));
        days[index].expense += number(sums.value(2));
    }
    return days;
}

CalendarMonthDays PeriodFigures::DayExpected(double date)
{
    if (!m_dm.IsConnected())
        return {};
    double first = 0;
    CalendarMonthDays days = emptyMonth(date, &first);
    forEachOccurrence(first, first + days.size() - 1, [&days, first](double day, double inflow, double outflow) {
        CalendarDay &entry = days[int(day - first)];
        entry.due = true;
        entry.expectedIncome += inflow;
        entry.expectedExpense += outflow;
    });
    return days;
}

double PeriodFigures::InitialRunningTotal(double from)
{
    if (!m_dm.IsConnected())
        return 0;
    // Held only for the moment it takes to read the one sum.
    m_dm.quInitialRunning.setParam(QStringLiteral("from_date"), Dates::wholeDays(from));
    m_dm.quInitialRunning.requery();
    const double amount =
        m_dm.quInitialRunning.isEmpty() ? 0 : number(m_dm.quInitialRunning.valueAt(0, QStringLiteral("amount")));
    m_dm.quInitialRunning.close();
    return amount;
}

void PeriodFigures::LocateTransactionDate(double day)
{
    if (!m_dm.IsConnected() || !m_dm.quTransactions.isOpen())
        return;
    ControlsGuard controls(m_dm.quTransactions);
    const double wanted = Dates::wholeDays(day);
    for (int row = 0; row < m_dm.quTransactions.recordCount(); ++row) {
        if (Dates::wholeDays(number(m_dm.quTransactions.valueAt(row, QStringLiteral("tdate")))) == wanted) {
            m_dm.quTransactions.moveTo(row);
            break;
        }
    }
    controls.enable();
}

QVector<OverviewMonth> PeriodFigures::OverviewMonths(double date)
{
    QVector<OverviewMonth> months;
    if (!m_dm.IsConnected())
        return months;
    DataSet &report = m_dm.quRunTotalReport;
    ControlsGuard controls(report);
    const int lastMonth = MonthNumber(date);
    const int firstMonth = lastMonth - 11;
    const double from = MonthFirstDay(firstMonth);
    ApplyPeriod(report, false, from, MonthFirstDay(lastMonth + 1));
    reopen(report);
    report.first();
    double running = InitialRunningTotal(from);
    // The summary is sorted by month number and holds only months with transactions: both walk
    // together, a month without a row counts as nothing.
    int row = 0;
    const int rows = report.recordCount();
    months.reserve(12);
    for (int k = firstMonth; k <= lastMonth; ++k) {
        OverviewMonth month;
        month.monthNumber = k;
        while (row < rows && report.valueAt(row, QStringLiteral("ym")).toInt() < k)
            ++row;
        if (row < rows && report.valueAt(row, QStringLiteral("ym")).toInt() == k) {
            month.income = number(report.valueAt(row, QStringLiteral("inflow")));
            month.expense = number(report.valueAt(row, QStringLiteral("outflow")));
            ++row;
        }
        month.net = month.income - month.expense;
        running += month.net;
        month.running = running;
        months << month;
    }
    controls.enable();
    return months;
}

QVector<PeriodFigures::MonthAmount> PeriodFigures::CategoryChartMonths(int key, double date)
{
    QVector<MonthAmount> points;
    if (!m_dm.IsConnected())
        return points;
    const bool negate = m_dm.CategoryTypeId(0, key) == ttExpense;
    DataSet &report = m_dm.quCategoriesReport;
    ControlsGuard controls(report);
    const int last = MonthNumber(date);
    const int first = last - 5;
    SetParam(report, QStringLiteral("catid"), key);
    // A changed bound closes the report; it is read below either way.
    ApplyPeriod(report, false, MonthFirstDay(first), MonthFirstDay(last + 1));
    reopen(report);
    // The report's rows come sorted by month number: months and rows are walked together.
    int row = 0;
    for (int month = first; month <= last; ++month) {
        double amount = 0;
        if (row < report.recordCount() && report.valueAt(row, QStringLiteral("ym")).toInt() == month)
            amount = number(report.valueAt(row++, QStringLiteral("amount")));
        points.append({month, negate ? -amount : amount});
    }
    controls.enable();
    return points;
}
