#include "PeriodFigures.h"

#include "CategoryCatalogue.h"
#include "ControlsGuard.h"
#include "Schedules.h"
#include "TransactionStore.h"
#include "clock.h"
#include "dates.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/FieldValue.h"
#include "engine/Statement.h"
#include "schedule_rules.h"

#include <QScopeGuard>
#include <algorithm>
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
PeriodFigures::PeriodFigures(Connection &connection, CategoryCatalogue &categories, TransactionStore &transactions,
                             Schedules &schedules, std::function<QString()> bookPassword,
                             ExpenseBudgetsSource expenseBudgets)
    : m_connection(connection), m_categories(categories), m_transactions(transactions), m_schedules(schedules),
      m_bookPassword(std::move(bookPassword)), m_expenseBudgets(std::move(expenseBudgets)), m_quNetIncome(connection),
      m_quRunningTotal(connection), m_quInitialRunning(connection), m_quCategoriesReport(connection),
      m_quRunTotalReport(connection), m_runningTotals(connection)
{
    defineSummaries();
    createPeriodSources();
}

PeriodFigures::~PeriodFigures()
{
    closeSummaries();
}

void PeriodFigures::defineSummaries()
{
    m_quNetIncome.setCommandText(QStringLiteral(
        "SELECT typeid, sum(inflow) as inflow, sum(outflow) as outflow FROM transactions where tdate >= :from_date "
        "and tdate < :to_date group by typeid"));
    // These two texts run only when the kept balances cannot answer: the figures normally come from
    // RunningTotals (createPeriodSources). A NULL amount counts as 0 in every balance, as it does in
    // the separate sums of inflow and outflow: "inflow-outflow" alone would drop the whole row.
    m_quRunningTotal.setCommandText(QStringLiteral(
        "SELECT sum(coalesce(inflow,0)-coalesce(outflow,0)) AS amount FROM transactions where tdate < :to_date"));
    m_quInitialRunning.setCommandText(QStringLiteral(
        "SELECT sum(coalesce(inflow,0)-coalesce(outflow,0)) as amount FROM transactions where tdate < :from_date"));
    m_quCategoriesReport.setCommandText(QStringLiteral(
        "SELECT year(tdate)*12+month(tdate)-1 as ym, sum(coalesce(inflow,0)-coalesce(outflow,0)) AS amount FROM "
        "transactions where catid= :catid and tdate >= :from_date and tdate < :to_date group by "
        "year(tdate)*12+month(tdate)-1\r\n"));
    m_quRunTotalReport.setCommandText(QStringLiteral(
        "SELECT year(tdate)*12+month(tdate)-1 as ym, sum(inflow) AS inflow, sum(outflow) as outflow FROM "
        "transactions where tdate >= :from_date and tdate < :to_date group by year(tdate)*12+month(tdate)-1\r\n"));
    // The charts walk months and rows together: both summaries stay sorted by month number.
    m_quCategoriesReport.setSort({{QStringLiteral("ym"), false}});
    m_quRunTotalReport.setSort({{QStringLiteral("ym"), false}});
    // The booked figures are announced by ComputeTotals once their sums are complete; the running
    // total is read from its data set, so every change of that data set is announced.
    connect(&m_quRunningTotal, &DataSet::dataChanged, this, &PeriodFigures::runningTotalChanged);
}

void PeriodFigures::closeSummaries()
{
    for (DataSet *dataSet :
         {&m_quNetIncome, &m_quRunningTotal, &m_quInitialRunning, &m_quCategoriesReport, &m_quRunTotalReport})
        dataSet->close();
}

void PeriodFigures::createPeriodSources()
{
    const auto answer = [](QStringList &columns, QVector<QVector<QVariant>> &rows, const QVariant &amount) {
        columns = {QStringLiteral("amount")};
        rows = {{amount}};
        return true;
    };
    // The side bar's running total may come a moment later: on a large book the kept balances are
    // read on a worker, and the first frame shows the month without waiting for them.
    m_quRunningTotal.setResultSource(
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
    m_quInitialRunning.setResultSource(
        [this, answer](const DataSet &dataSet, QStringList &columns, QVector<QVector<QVariant>> &rows) {
            QVariant amount;
            return m_runningTotals.balanceBefore(dataSet.param(QStringLiteral("from_date")), &amount) &&
                   answer(columns, rows, amount);
        });
    m_runningTotals.setBackgroundPass(
        [this] {
            return RunningTotals::Book{m_connection.fileName(), m_bookPassword()};
        },
        [this] { BalancesRead(); });
    // A category's rows of a few months: through the dates, never through all rows of the category.
    m_categories.quTransCat().setIndexHint(QStringLiteral("transactions"), QStringLiteral("tdate"));
    m_quCategoriesReport.setIndexHint(QStringLiteral("transactions"), QStringLiteral("tdate"));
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
    if (!m_connection.isOpen())
        return;
    const QDate first = firstOfMonth(Dates::toDate(date));
    SetPeriod(Dates::toDays(first), Dates::toDays(first.addMonths(1)));
}

void PeriodFigures::SetDayPeriod(double firstDay, double lastDay)
{
    if (!m_connection.isOpen())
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
    if (!m_connection.isOpen())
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
    ControlsGuard runningTotalControls(m_quRunningTotal);
    ApplyPeriod(m_quNetIncome, false, monthFrom, monthTo);
    ApplyPeriod(m_quRunningTotal, false, monthFrom, monthTo);
    ApplyPeriod(m_transactions.quTransactions(), true, from, to);
    {
        // quTransCat is the detail of quCategories, and every requery of the master requeries it:
        // it gets its bounds first, so that a month change runs its query once, not once with the
        // old bounds and once more with the new ones.
        ControlsGuard detailControls(m_categories.quTransCat());
        auto detailBounds = keepBoundsUnlessRead(m_categories.quTransCat());
        const bool detailChanged = setBounds(m_categories.quTransCat(), from, to);
        const int detailRuns = m_categories.quTransCat().requeryCount();
        // The list stays on its category: found again before the list tells its detail, so that
        // the category's transactions are read once, for that category, not for the first row.
        DataSet &categories = m_categories.quCategories();
        const QVariant category =
            categories.isOpen() && categories.recNo() >= 0 ? categories.value(QStringLiteral("catid")) : QVariant();
        ControlsGuard categoryControls(categories);
        ApplyPeriod(categories, true, monthFrom, monthTo);
        if (category.isValid() && categories.isOpen())
            categories.locate(QStringLiteral("catid"), category);
        categoryControls.enable();
        if (detailChanged && m_categories.quTransCat().requeryCount() == detailRuns)
            reopen(m_categories.quTransCat());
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
    m_income = 0;
    m_expenses = 0;
    m_netIncome = 0;
    if (m_connection.isOpen()) {
        {
            // Nothing bound to the sums hears of them while they are walked.
            ControlsGuard controls(m_quNetIncome);
            if (requery || !m_quNetIncome.isOpen())
                m_quNetIncome.requery();
            for (int row = 0; row < m_quNetIncome.recordCount(); ++row) {
                m_income += number(m_quNetIncome.valueAt(row, QStringLiteral("inflow")));
                m_expenses += number(m_quNetIncome.valueAt(row, QStringLiteral("outflow")));
            }
            m_netIncome = m_income - m_expenses;
            controls.enable();
        }
        if (requery || !m_quRunningTotal.isOpen())
            m_quRunningTotal.requery();
    }
    // Also without a connection: the side bar then shows the zeros.
    Q_EMIT totalsChanged();
}

double PeriodFigures::RunningTotal()
{
    if (RunningTotalPending()) {
        // Asked for the figure itself: wait for the pass on the worker (or read the table here).
        m_waitForBalances = true;
        const auto stopWaiting = qScopeGuard([this] { m_waitForBalances = false; });
        m_quRunningTotal.requery();
    }
    if (!m_quRunningTotal.isOpen() || m_quRunningTotal.isEmpty())
        return 0;
    return number(m_quRunningTotal.valueAt(0, QStringLiteral("amount")));
}

bool PeriodFigures::RunningTotalPending() const
{
    return m_runningTotalPending && m_quRunningTotal.isOpen();
}

void PeriodFigures::BalancesRead()
{
    if (!RunningTotalPending())
        return;
    // Reading the figure again takes it from the sums now kept, or starts another pass when the
    // book changed while the worker read it. A failure leaves the figure unknown until the next
    // recompute.
    try {
        m_quRunningTotal.requery();
    } catch (const DbError &) {
    }
}

template <typename OnRow> void PeriodFigures::forEachScheduleRow(OnRow &&read)
{
    DataSet &schedules = m_schedules.quSchedule();
    if (!schedules.isOpen())
        schedules.open();
    ControlsGuard controls(schedules);
    // Every schedule counts, also those the search hides: the filter is lifted for the walk and
    // put back after it, with the row. The walk between reads memory only.
    const bool filtered = schedules.filtered();
    const int currentRow = schedules.recNo();
    schedules.setFiltered(false);
    // Rows are read by number, not walked with the cursor: a row left in edit state would stop
    // the cursor from moving.
    for (int row = 0; row < schedules.recordCount(); ++row)
        read(row);
    schedules.setFiltered(filtered);
    if (currentRow >= 0)
        schedules.moveTo(currentRow);
    controls.enable();
}

BalanceProjection::Schedule PeriodFigures::scheduleAt(int row) const
{
    const DataSet &schedules = m_schedules.quSchedule();
    BalanceProjection::Schedule schedule;
    schedule.code = schedules.valueAt(row, QStringLiteral("stype")).toInt();
    schedule.next = number(schedules.valueAt(row, QStringLiteral("tnext")));
    schedule.end = number(schedules.valueAt(row, QStringLiteral("tend")));
    schedule.inflow = number(schedules.valueAt(row, QStringLiteral("inflow")));
    schedule.outflow = number(schedules.valueAt(row, QStringLiteral("outflow")));
    schedule.categoryId = schedules.valueAt(row, QStringLiteral("catid")).toInt();
    schedule.category = schedules.valueAt(row, QStringLiteral("name")).toString();
    schedule.notes = schedules.valueAt(row, QStringLiteral("notes")).toString();
    return schedule;
}

template <typename OnDue> void PeriodFigures::forEachOccurrence(double first, double last, OnDue &&due)
{
    forEachScheduleRow([&](int row) {
        const BalanceProjection::Schedule schedule = scheduleAt(row);
        ForEachScheduleDay(schedule.code, Dates::wholeDays(schedule.next), Dates::wholeDays(schedule.end), first, last,
                           [&](double day) { due(day, schedule.inflow, schedule.outflow); });
    });
}

QVector<PeriodFigures::ExpectedRow> PeriodFigures::ExpectedRows(double first, double last)
{
    QVector<ExpectedRow> rows;
    if (!m_connection.isOpen())
        return rows;
    forEachScheduleRow([&](int row) {
        const BalanceProjection::Schedule schedule = scheduleAt(row);
        ForEachScheduleDay(
            schedule.code, Dates::wholeDays(schedule.next), Dates::wholeDays(schedule.end), Dates::wholeDays(first),
            Dates::wholeDays(last), [&](double day) {
                rows << ExpectedRow{day, schedule.category, schedule.notes, schedule.inflow, schedule.outflow};
            });
    });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ExpectedRow &a, const ExpectedRow &b) { return a.date < b.date; });
    return rows;
}

void PeriodFigures::ComputeExpected(double date)
{
    m_expectedIncome = 0;
    m_expectedExpense = 0;
    if (!m_connection.isOpen())
        return;
    const QDate month = firstOfMonth(Dates::toDate(date));
    forEachOccurrence(Dates::toDays(month), Dates::toDays(month.addMonths(1).addDays(-1)),
                      [this](double, double inflow, double outflow) {
                          m_expectedIncome += inflow;
                          m_expectedExpense += outflow;
                      });
}

CalendarMonthDays PeriodFigures::DayActuals(double date) const
{
    if (!m_connection.isOpen())
        return {};
    double first = 0;
    CalendarMonthDays days = emptyMonth(date, &first);
    // total() treats a NULL amount as 0, as the side bar's sums do; the day is the date without
    // its time of day, the range reads through the date index.
    Statement sums = m_connection.prepareNative(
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
    if (!m_connection.isOpen())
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
    if (!m_connection.isOpen())
        return 0;
    // Held only for the moment it takes to read the one sum.
    m_quInitialRunning.setParam(QStringLiteral("from_date"), Dates::wholeDays(from));
    m_quInitialRunning.requery();
    const double amount =
        m_quInitialRunning.isEmpty() ? 0 : number(m_quInitialRunning.valueAt(0, QStringLiteral("amount")));
    m_quInitialRunning.close();
    return amount;
}

void PeriodFigures::LocateTransactionDate(double day)
{
    if (!m_connection.isOpen() || !m_transactions.quTransactions().isOpen())
        return;
    ControlsGuard controls(m_transactions.quTransactions());
    const double wanted = Dates::wholeDays(day);
    for (int row = 0; row < m_transactions.quTransactions().recordCount(); ++row) {
        if (Dates::wholeDays(number(m_transactions.quTransactions().valueAt(row, QStringLiteral("tdate")))) == wanted) {
            m_transactions.quTransactions().moveTo(row);
            break;
        }
    }
    controls.enable();
}

QVector<OverviewMonth> PeriodFigures::OverviewMonths(double date)
{
    QVector<OverviewMonth> months;
    if (!m_connection.isOpen())
        return months;
    const int lastMonth = MonthNumber(date);
    const int firstMonth = lastMonth - 11;
    const double from = MonthFirstDay(firstMonth);
    readMonthSums(firstMonth, lastMonth);
    double running = InitialRunningTotal(from);
    months.reserve(12);
    for (int k = firstMonth; k <= lastMonth; ++k) {
        OverviewMonth month;
        month.monthNumber = k;
        const MonthSums sums = m_monthSums.value(k);
        month.income = sums.income;
        month.expense = sums.expense;
        month.net = month.income - month.expense;
        running += month.net;
        month.running = running;
        months << month;
    }
    return months;
}

void PeriodFigures::readMonthSums(int first, int last)
{
    // Kept until the book changes (this connection's writes, another program's, a new schema):
    // going from month to month, the overview reads only the months it has not shown yet.
    const Connection::BookState book = m_connection.bookState();
    if (book != m_monthSumsBook || m_monthSums.size() > MaxKeptMonths) {
        m_monthSums.clear();
        m_monthSumsBook = book;
    }
    // Only the months from the first unknown to the last unknown are read.
    while (first <= last && m_monthSums.contains(first))
        ++first;
    while (last >= first && m_monthSums.contains(last))
        --last;
    if (first > last)
        return;
    DataSet &report = m_quRunTotalReport;
    ControlsGuard controls(report);
    ApplyPeriod(report, false, MonthFirstDay(first), MonthFirstDay(last + 1));
    reopen(report);
    // The summary holds only months with transactions: a month without a row counts as nothing.
    QHash<int, MonthSums> read;
    for (int k = first; k <= last; ++k)
        read.insert(k, {});
    for (int row = 0; row < report.recordCount(); ++row) {
        const int k = report.valueAt(row, QStringLiteral("ym")).toInt();
        if (k >= first && k <= last)
            read[k] = {number(report.valueAt(row, QStringLiteral("inflow"))),
                       number(report.valueAt(row, QStringLiteral("outflow")))};
    }
    controls.enable();
    m_monthSums.insert(read);
}

QVector<PeriodFigures::MonthAmount> PeriodFigures::CategoryChartMonths(int key, double date)
{
    QVector<MonthAmount> points;
    if (!m_connection.isOpen())
        return points;
    const bool negate = m_categories.CategoryTypeId(0, key) == ttExpense;
    DataSet &report = m_quCategoriesReport;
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

bool PeriodFigures::ProjectionSource::operator==(const ProjectionSource &other) const
{
    return today == other.today && book == other.book && schedulesRead == other.schedulesRead &&
           categoriesRevision == other.categoriesRevision;
}

PeriodFigures::ProjectionSource PeriodFigures::projectionSource() const
{
    return {Clock::today(), m_connection.bookState(), m_schedules.quSchedule().requeryCount(), m_categories.revision()};
}

BalanceProjection PeriodFigures::ProjectBalance(int horizon)
{
    if (!m_connection.isOpen())
        return {};
    horizon = std::max(0, horizon);
    const ProjectionSource source = projectionSource();
    if (m_projectedHorizon < horizon || !(source == m_projectedFrom)) {
        m_projectedHorizon = -1;
        // As far as the overview may look ahead: the next caller is served from the same walk.
        const int computed = std::max(horizon, KeptHorizon);
        m_projection = computeProjection(computed);
        // A schedule being edited is read from its edit buffer: nothing tells when that changes.
        if (m_schedules.quSchedule().state() == DataSet::State::Browse) {
            m_projectedFrom = source;
            m_projectedHorizon = computed;
        }
    }
    return m_projection.firstMonths(horizon + 1);
}

BalanceProjection PeriodFigures::computeProjection(int horizon)
{
    BalanceProjection::Input input;
    input.today = Clock::today();
    const double today = Dates::toDays(input.today);
    const int firstMonth = MonthNumber(today);
    const int lastMonth = firstMonth + horizon;
    input.todayBalance = InitialRunningTotal(today + 1);

    forEachScheduleRow([&](int row) {
        const BalanceProjection::Schedule schedule = scheduleAt(row);
        if (schedule.code != ScheduleCode::Random)
            input.schedules << schedule;
    });

    // The booked rows by day and category, through the date index; total() counts a NULL amount as 0.
    Statement booked = m_connection.prepareNative(
        QStringLiteral("SELECT CAST(tdate AS INTEGER) AS day, catid, total(inflow), total(outflow) FROM transactions "
                       "WHERE tdate >= ?1 AND tdate < ?2 GROUP BY day, catid"));
    booked.bind(1, MonthFirstDay(firstMonth));
    booked.bind(2, MonthFirstDay(lastMonth + 1));
    while (booked.step())
        input.booked.append(
            {number(booked.value(0)), booked.value(1).toInt(), number(booked.value(2)), number(booked.value(3))});

    if (m_expenseBudgets) {
        input.expenseBudgets = m_expenseBudgets(firstMonth, lastMonth);
        for (const QHash<int, double> &month : std::as_const(input.expenseBudgets))
            for (auto budget = month.constBegin(); budget != month.constEnd(); ++budget)
                if (!input.categoryNames.contains(budget.key()))
                    input.categoryNames.insert(budget.key(), m_categories.CategoryName(ttExpense, budget.key()));
    }
    return BalanceProjection(input, horizon);
}
