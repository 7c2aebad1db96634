// The period shown by the main window, its figures and the monthly summaries.
#include "data_module.h"

#include "ControlsGuard.h"
#include "dates.h"
#include "schedule_rules.h"

namespace {

double number(const QVariant &value)
{
    // An invalid or NULL value, such as a SUM over no rows, counts as 0.
    return value.isValid() && !value.isNull() ? value.toDouble() : 0.0;
}

QDate firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

// A date of 15 March gives the range from 1 March up to 1 April, where the end is exclusive.
void Tdm::SetMonthPeriod(double date)
{
    if (!IsConnected())
        return;
    const QDate first = firstOfMonth(Dates::toDate(date));
    SetPeriod(Dates::toDays(first), Dates::toDays(first.addMonths(1)));
}

void Tdm::SetDayPeriod(double firstDay, double lastDay)
{
    if (!IsConnected())
        return;
    // A lastDay of 0 stands for a single day; the end passed on is the day after the last day,
    // keeping the range half-open.
    if (lastDay == 0)
        lastDay = firstDay;
    SetPeriod(Dates::wholeDays(firstDay), Dates::wholeDays(lastDay) + 1);
}

void Tdm::SetPeriod(double from, double to)
{
    if (!IsConnected())
        return;
    // Totals always cover whole months: from the first day of from's month to the first day of the
    // month after the last day's month.
    const double monthFrom = Dates::toDays(firstOfMonth(Dates::toDate(from)));
    // Uses to - 1 because to is exclusive: a period ending at 1 April has its last day in March,
    // so monthTo is 1 April rather than 1 May.
    const double monthTo = Dates::toDays(firstOfMonth(Dates::toDate(to - 1)).addMonths(1));

    // Closed rather than reopened here; ComputeTotals at the end requeries it with the new dates.
    ApplyPeriod(quNetIncome, false, monthFrom, monthTo);
    {
        ControlsGuard controls(quRunningTotal);
        // The running total takes only an end date; closed when that date changed, it is requeried
        // by ComputeTotals below.
        if (SetParam(quRunningTotal, QStringLiteral("to_date"), Dates::wholeDays(monthTo)))
            quRunningTotal.close();
    }
    ApplyPeriod(quTransactions, true, from, to);
    // The category list gets the whole months, while both transaction lists get the exact range.
    ApplyPeriod(quCategories, true, monthFrom, monthTo);
    ApplyPeriod(quTransCat, true, from, to);
    ComputeTotals(true);
}

void Tdm::ApplyPeriod(DataSet &dataSet, bool reopen, double from, double to)
{
    ControlsGuard controls(dataSet);
    const bool fromChanged = SetParam(dataSet, QStringLiteral("from_date"), Dates::wholeDays(from));
    const bool toChanged = SetParam(dataSet, QStringLiteral("to_date"), Dates::wholeDays(to));
    // Neither date changed: the data set keeps its rows and is not reread.
    if (!fromChanged && !toChanged)
        return;
    if (!reopen)
        dataSet.close();
    else if (dataSet.isOpen())
        dataSet.requery();
    else
        dataSet.open();
}

// True only when the command text names the parameter and the new value differs; values are
// compared as doubles, so 10 and 10.0 count as equal.
bool Tdm::SetParam(DataSet &dataSet, const QString &name, const QVariant &value)
{
    // Only parameters the command text names exist on a data set.
    if (!dataSet.commandText().contains(QLatin1Char(':') + name))
        return false;
    const QVariant current = dataSet.param(name);
    if (current.isValid() && !current.isNull() && current.toDouble() == value.toDouble())
        return false;
    dataSet.setParam(name, value);
    return true;
}

// The totals are zeroed first, so without a connection the figures read 0.
void Tdm::ComputeTotals(bool requery)
{
    Income = 0;
    Expenses = 0;
    NetIncome = 0;
    if (!IsConnected())
        return;
    {
        // The side bar hears of the new figures only once the sums are complete.
        ControlsGuard controls(quNetIncome);
        if (requery || !quNetIncome.isOpen())
            quNetIncome.requery();
        for (quNetIncome.first(); !quNetIncome.eof(); quNetIncome.next()) {
            Income += number(quNetIncome.value(QStringLiteral("inflow")));
            Expenses += number(quNetIncome.value(QStringLiteral("outflow")));
        }
        NetIncome = Income - Expenses;
    }
    if (requery || !quRunningTotal.isOpen())
        quRunningTotal.requery();
}

double Tdm::RunningTotal() const
{
    // A closed or empty query gives 0.
    if (!quRunningTotal.isOpen() || quRunningTotal.isEmpty())
        return 0;
    return number(quRunningTotal.valueAt(0, QStringLiteral("amount")));
}

// Sums each schedule's inflow and outflow once for every occurrence in the month of date; the
// filter is lifted so that every schedule is counted.
void Tdm::ComputeExpected(double date)
{
    ExpectedIncome = 0;
    ExpectedExpense = 0;
    if (!IsConnected())
        return;
    if (!quSchedule.isOpen())
        quSchedule.open();
    const bool filtered = quSchedule.filtered();
    const int row = quSchedule.recNo();
    ControlsGuard controls(quSchedule);
    quSchedule.setFiltered(false);
    // Declared after controls, so the filter and the row come back before the guard ends, even
    // when an exception leaves the loop.
    struct Restore
    {
        DataSet &dataSet;
        bool filtered;
        int row;
        ~Restore()
        {
            dataSet.setFiltered(filtered);
            if (row >= 0)
                dataSet.moveTo(row);
        }
    } restore{quSchedule, filtered, row};

    const QDate month = firstOfMonth(Dates::toDate(date));
    const double first = Dates::toDays(month);
    // Both ends are inclusive: the first and the last day of the month.
    const double last = Dates::toDays(month.addMonths(1).addDays(-1));
    for (quSchedule.first(); !quSchedule.eof(); quSchedule.next()) {
        const int code = quSchedule.value(QStringLiteral("stype")).toInt();
        // Random schedules have no dates that can be foreseen, so they add nothing.
        if (code == ScheduleCode::Random)
            continue;
        double next = Dates::wholeDays(number(quSchedule.value(QStringLiteral("tnext"))));
        const double end = Dates::wholeDays(number(quSchedule.value(QStringLiteral("tend"))));
        // A schedule without a next date has nothing to expect; every step below moves later or stops.
        if (next <= 0)
            continue;
        const double inflow = number(quSchedule.value(QStringLiteral("inflow")));
        const double outflow = number(quSchedule.value(QStringLiteral("outflow")));
        // Steps through occurrences from tnext: one before the month is skipped but still
        // advanced, one in the month is counted, and the loop stops past the month, past tend (0
        // means no end), or when NextScheduleDate gives no later date.
        for (;;) {
            if (next > last || (end != 0 && next > end))
                break;
            if (next >= first) {
                ExpectedIncome += inflow;
                ExpectedExpense += outflow;
            }
            const double following = NextScheduleDate(code, next);
            if (following <= next || (end != 0 && next >= end))
                break;
            next = following;
        }
    }
}

// Reads the sum before from and closes the query again; no rows gives 0.
double Tdm::InitialRunningTotal(double from)
{
    quInitialRunning.setParam(QStringLiteral("from_date"), Dates::wholeDays(from));
    quInitialRunning.requery();
    const double amount = quInitialRunning.isEmpty() ? 0 : number(quInitialRunning.valueAt(0, QStringLiteral("amount")));
    quInitialRunning.close();
    return amount;
}

void Tdm::LocateTransactionDate(double day)
{
    if (!IsConnected() || !quTransactions.isOpen())
        return;
    ControlsGuard controls(quTransactions);
    const double wanted = Dates::wholeDays(day);
    // The first row whose whole-day date equals day becomes current; when no row matches, the
    // position is left as it was.
    for (int row = 0; row < quTransactions.recordCount(); ++row) {
        if (Dates::wholeDays(number(quTransactions.valueAt(row, QStringLiteral("tdate")))) == wanted) {
            quTransactions.moveTo(row);
            return;
        }
    }
}
