/*
 * Tests how PeriodFigures follows the chosen period, which can be a month, a single day or a run
 * of days. List data sets get exact day bounds, and whole-month data sets get the bounds of every
 * month the period touches; income, expense, net and running totals are read from those. Further
 * tests cover which data sets are requeried on a change of period, the values seen in change
 * notifications, expected figures from the schedule table, and month numbering. They also cover
 * the monthly report queries, the opening balance, locating a day in the list, calls after the
 * data sets are closed, and the SQLite query plans of the period queries. Each test builds a fresh
 * book through DataModuleFixture and writes its rows with plain SQL.
 */
#include "DataModuleFixture.h"

#include "clock.h"
#include "dates.h"
#include "engine/JetDialect.h"
#include "engine/Statement.h"
#include "schedule_rules.h"

#include <QTest>

namespace {

// Converts to the day counts of Dates::toDays, the form that every PeriodFigures call here takes.
double day(int year, int month, int d)
{
    return Dates::toDays(QDate(year, month, d));
}

double day(const QDate &date)
{
    return Dates::toDays(date);
}

QString literal(const QDate &date)
{
    // An invalid date becomes NULL, so a schedule row can be written without a next or an end
    // date.
    return date.isValid() ? QLatin1Char('#') + date.toString(Qt::ISODate) + QLatin1Char('#') : QStringLiteral("NULL");
}

// Type 1 is an expense (outflow); 2 income and 3 refund are inflows.
void addTransaction(DataModuleFixture &f, const QDate &date, int type, double amount, int category = 0,
                    const QString &notes = {})
{
    // The amount goes to outflow for type 1 and to inflow for any other type, and the other column
    // is 0.
    const double inflow = type == 1 ? 0 : amount;
    const double outflow = type == 1 ? amount : 0;
    f.exec(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes) "
                          "VALUES (%1, %2, %3, %4, %5, 0, '%6')")
               .arg(literal(date))
               .arg(inflow)
               .arg(outflow)
               .arg(category)
               .arg(type)
               .arg(notes));
}

// "yyyy-mm-dd type amount", as in the tables below.
void addTransactions(DataModuleFixture &f, const QStringList &rows)
{
    for (const QString &row : rows) {
        // Rows are split on single spaces, and parts[1] and parts[2] are read unchecked, so every
        // row needs all three fields.
        const QStringList parts = row.split(QLatin1Char(' '));
        addTransaction(f, QDate::fromString(parts[0], Qt::ISODate), parts[1].toInt(), parts[2].toDouble());
    }
}

int addCategory(DataModuleFixture &f, const QString &name, int type)
{
    f.exec(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('%1', %2)").arg(name).arg(type));
    // Returns the largest catid after the insert, taken as the new category's id.
    return f.dm->ExecScalar(QStringLiteral("SELECT max(catid) AS id FROM categories"), QStringLiteral("id")).toInt();
}

// "month D" applies D's month, "day D" the single day D, "days D1 D2" the days D1 through D2.
void choose(Tdm &dm, const QString &period)
{
    const QStringList parts = period.split(QLatin1Char(' '));
    // The second field is the first (or only) day; for "days" the third field is the other end of
    // the run.
    const double first = day(QDate::fromString(parts[1], Qt::ISODate));
    if (parts[0] == QLatin1String("month"))
        dm.period().SetMonthPeriod(first);
    else if (parts[0] == QLatin1String("day"))
        dm.period().SetDayPeriod(first, 0);
    else
        dm.period().SetDayPeriod(first, day(QDate::fromString(parts[2], Qt::ISODate)));
}

QDate paramDate(const DataSet &dataSet, const QString &name)
{
    const QVariant value = dataSet.param(name);
    // A missing or NULL parameter gives an invalid QDate, which a bound can be compared against.
    return value.isValid() && !value.isNull() ? Dates::toDate(value.toDouble()) : QDate();
}

} // namespace

class TestPeriod final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Clock::setToday(QDate()); }

    void boundsOfEveryDataSet_data();
    void boundsOfEveryDataSet();
    void totals_data();
    void totals();
    void requeriesOnlyWhatChanged_data();
    void requeriesOnlyWhatChanged();
    void notificationsCarryFinalFigures();
    void dataSetEventsKeepTotalsCurrent();
    void expected_data();
    void expected();
    void expectedKeepsTheScheduleList();
    void monthNumbers_data();
    void monthNumbers();
    void monthlySummariesAcrossYearEnd();
    void initialRunningTotal();
    void locateTransactionDate();
    void nothingHappensWithoutConnection();
    void periodQueriesSearchAnIndex_data();
    void periodQueriesSearchAnIndex();
    void oneCategorysMonthsAreReadThroughTheDates();
};

void TestPeriod::boundsOfEveryDataSet_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDate>("listFrom");
    QTest::addColumn<QDate>("listTo");
    QTest::addColumn<QDate>("monthFrom");
    QTest::addColumn<QDate>("monthTo");
    // clang-format off
    const QDate dec1(2007, 12, 1), feb1(2008, 2, 1), mar1(2008, 3, 1);
    // Lists get the chosen days with an exclusive end, the day after the last one. Whole-month
    // data sets get the first of the first month and the first of the month after the last.
    QTest::newRow("month of February 2008")   << "month 2008-02-14"           << feb1                << mar1               << feb1 << mar1;
    QTest::newRow("single day 14 Feb 2008")   << "day 2008-02-14"             << QDate(2008, 2, 14)  << QDate(2008, 2, 15) << feb1 << mar1;
    QTest::newRow("last day of a month")      << "day 2008-02-29"             << QDate(2008, 2, 29)  << mar1               << feb1 << mar1;
    // 30 December to 2 January lists up to 3 January and touches both December and January, so the
    // month bounds run from 1 December to 1 February.
    QTest::newRow("days across the year end") << "days 2007-12-30 2008-01-02" << QDate(2007, 12, 30) << QDate(2008, 1, 3)  << dec1 << feb1;
    // The same days given last-first must give the same bounds.
    QTest::newRow("days picked backwards")    << "days 2008-01-02 2007-12-30" << QDate(2007, 12, 30) << QDate(2008, 1, 3)  << dec1 << feb1;
    // clang-format on
}

void TestPeriod::boundsOfEveryDataSet()
{
    QFETCH(QString, period);
    QFETCH(QDate, listFrom);
    QFETCH(QDate, listTo);
    QFETCH(QDate, monthFrom);
    QFETCH(QDate, monthTo);
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    choose(dm, period);

    // The transaction list and the category's transaction list show only the chosen days.
    for (const DataSet *list : {&dm.transactions().quTransactions(), &dm.categories().quTransCat()}) {
        QCOMPARE(paramDate(*list, "from_date"), listFrom);
        QCOMPARE(paramDate(*list, "to_date"), listTo);
        QVERIFY(list->isOpen());
    }
    // Net income and the category list are read for whole months.
    for (const DataSet *whole : {&dm.period().quNetIncome(), &dm.categories().quCategories()}) {
        QCOMPARE(paramDate(*whole, "from_date"), monthFrom);
        QCOMPARE(paramDate(*whole, "to_date"), monthTo);
        QVERIFY(whole->isOpen());
    }
    // The running total sums everything before the end of the last month, so it has no from_date
    // parameter at all.
    QVERIFY(!dm.period().quRunningTotal().param("from_date").isValid());
    QCOMPARE(paramDate(dm.period().quRunningTotal(), "to_date"), monthTo);
    QVERIFY(dm.period().quRunningTotal().isOpen());
}

void TestPeriod::totals_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("period");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("expenses");
    QTest::addColumn<double>("running");
    QTest::addColumn<int>("listed");

    // clang-format off
    QTest::newRow("empty database") << QStringList() << "month 2008-02-14" << 0.0 << 0.0 << 0.0 << 0;
    QTest::newRow("a refund is income")
        << QStringList{"2008-02-03 1 50", "2008-02-04 3 20"} << "month 2008-02-14" << 20.0 << 50.0 << -30.0 << 2;
    // 1 and 29 February count, giving 10 + 5 = 15 expenses, while 1 March does not. 31 January
    // only enters the running total: 100 - 15 = 85.
    QTest::newRow("month bounds are half-open")
        << QStringList{"2008-01-31 2 100", "2008-02-01 1 10", "2008-02-29 1 5", "2008-03-01 2 1000"}
        << "month 2008-02-14" << 0.0 << 15.0 << 85.0 << 2;
    // The day lists two rows, but the totals stay February's: income 7, expenses 10 + 20 + 20 =
    // 50, running 7 - 50 = -43.
    QTest::newRow("single day keeps the month's totals")
        << QStringList{"2008-02-13 1 10", "2008-02-14 1 20", "2008-02-14 1 20", "2008-02-15 2 7"}
        << "day 2008-02-14" << 7.0 << 50.0 << -43.0 << 2;
    // Choosing 1 February still counts the 25 February expense, so the running total is 100 - 40 =
    // 60 while one row is listed.
    QTest::newRow("a later day of the month is in the running total")
        << QStringList{"2008-02-01 2 100", "2008-02-25 1 40"} << "day 2008-02-01" << 100.0 << 40.0 << 60.0 << 1;
    // No row falls on 31 December or 1 January, so nothing is listed. The totals cover December
    // and January (income 10, expense 4). The running total adds 30 November's 1 and leaves out 1
    // February: 1 + 10 - 4 = 7.
    QTest::newRow("days across the year end take both months")
        << QStringList{"2007-11-30 2 1", "2007-12-01 2 10", "2008-01-31 1 4", "2008-02-01 1 1000"}
        << "days 2007-12-31 2008-01-01" << 10.0 << 4.0 << 7.0 << 0;
    // clang-format on
}

void TestPeriod::totals()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, period);
    QFETCH(double, income);
    QFETCH(double, expenses);
    QFETCH(double, running);
    QFETCH(int, listed);
    // Today lies before the end of the month: later transactions of the month still count.
    Clock::setToday(QDate(2008, 2, 10));
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    addTransactions(f, rows);
    choose(dm, period);

    QCOMPARE(dm.period().income(), income);
    QCOMPARE(dm.period().expenses(), expenses);
    QCOMPARE(dm.period().netIncome(), income - expenses);
    QCOMPARE(dm.period().RunningTotal(), running);
    // The list count follows the chosen days, not the month.
    QCOMPARE(dm.transactions().quTransactions().recordCount(), listed);
    if (rows.isEmpty())
        QVERIFY(dm.period().quRunningTotal().isNull("amount")); // the sum of nothing is NULL and reads as 0
}

void TestPeriod::requeriesOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("transactionRuns");
    QTest::addColumn<int>("categoryRuns");
    QTest::addColumn<int>("categoryTransactionRuns");

    // clang-format off
    QTest::newRow("same month again")         << "month 2008-02-01" << "month 2008-02-20" << 0 << 0 << 0;
    QTest::newRow("same day again")           << "day 2008-02-14"   << "day 2008-02-14"   << 0 << 0 << 0;
    // Going from the month to one of its days reruns the two lists, which carry exact days, while
    // the month-wide category list stays.
    QTest::newRow("a day of the month shown") << "month 2008-02-01" << "day 2008-02-14"   << 1 << 0 << 1;
    QTest::newRow("back to the day's month")  << "day 2008-02-14"   << "month 2008-02-14" << 1 << 0 << 1;
    // Only a change of month reruns the category list as well.
    QTest::newRow("another month")            << "month 2008-02-01" << "month 2008-03-01" << 1 << 1 << 1;
    // clang-format on
}

void TestPeriod::requeriesOnlyWhatChanged()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, transactionRuns);
    QFETCH(int, categoryRuns);
    QFETCH(int, categoryTransactionRuns);
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int food = addCategory(f, "Food", 1);
    addTransaction(f, QDate(2008, 2, 14), 1, 10, food);
    addTransaction(f, QDate(2008, 3, 14), 1, 10, food);
    choose(dm, before);
    // The category's transaction list follows the current category row, as its catid parameter
    // shows.
    QVERIFY(dm.categories().quCategories().locate("catid", food));
    QCOMPARE(dm.categories().quTransCat().param("catid").toInt(), food);

    // Changed past the data sets: the totals are recomputed all the same.
    addTransaction(f, QDate(2008, 2, 20), 2, 33);
    // The counts are taken after the direct insert, so only the second choice is measured.
    const int transactions = dm.transactions().quTransactions().requeryCount();
    const int categories = dm.categories().quCategories().requeryCount();
    const int categoryTransactions = dm.categories().quTransCat().requeryCount();
    choose(dm, after);

    QCOMPARE(dm.transactions().quTransactions().requeryCount() - transactions, transactionRuns);
    QCOMPARE(dm.categories().quCategories().requeryCount() - categories, categoryRuns);
    QCOMPARE(dm.categories().quTransCat().requeryCount() - categoryTransactions, categoryTransactionRuns);
    // Income is read fresh even where nothing was requeried: 33 from the 20 February row, or 0
    // when March is chosen.
    QCOMPARE(dm.period().income(), after.contains("2008-03") ? 0.0 : 33.0);
}

void TestPeriod::notificationsCarryFinalFigures()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    addTransactions(f, {"2008-01-10 2 500", "2008-02-10 1 80", "2008-03-10 1 1"});
    // January's 500 income is in place before the listeners connect, so only the switch to
    // February is recorded.
    dm.period().SetMonthPeriod(day(2008, 1, 1));

    // What a listener reads when it is told, as the side bar does.
    QList<double> netIncomeSeen;
    QList<double> runningSeen;
    connect(&dm.period(), &PeriodFigures::totalsChanged, this, [&] { netIncomeSeen << dm.period().netIncome(); });
    connect(&dm.period(), &PeriodFigures::runningTotalChanged, this, [&] { runningSeen << dm.period().RunningTotal(); });

    dm.period().SetMonthPeriod(day(2008, 2, 1));
    // Each signal came once, and the figures read inside the handlers are already February's: net
    // 0 - 80 = -80, running 500 - 80 = 420.
    QCOMPARE(netIncomeSeen, QList<double>{-80.0});
    QCOMPARE(runningSeen, QList<double>{420.0});

    // Closing the connection closes the running total; the figures then read 0.
    dm.CloseDataSets();
    // The close emitted runningTotalChanged, and the total read in the handler was 0.
    QCOMPARE(runningSeen.last(), 0.0);
    dm.period().ComputeTotals(true);
    QCOMPARE(netIncomeSeen.last(), 0.0);
    // Recomputing after the close notifies once more, with net income 0.
    QCOMPARE(netIncomeSeen.size(), 2);
}

void TestPeriod::dataSetEventsKeepTotalsCurrent()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int food = addCategory(f, "Food", 1);
    addTransaction(f, QDate(2008, 2, 3), 1, 10, food);
    addTransaction(f, QDate(2008, 2, 4), 1, 20, food);
    dm.period().SetMonthPeriod(day(2008, 2, 1));
    QVERIFY(dm.categories().quCategories().locate("catid", food));
    QCOMPARE(dm.period().expenses(), 30.0);
    // Cleared so that the append below can be seen to set it again.
    dm.setDataChanged(false);

    // Appended through the transaction list.
    TTransaction income;
    income.TypeId = 2;
    income.Date = day(2008, 2, 5);
    income.Inflow = 100;
    QVERIFY(dm.transactions().AppendTransaction(income));
    QCOMPARE(dm.period().income(), 100.0);
    // The running total is now 100 - 30 = 70.
    QCOMPARE(dm.period().RunningTotal(), 70.0);
    QVERIFY(dm.DataChanged());

    // Saved through the category's list.
    QCOMPARE(dm.categories().quTransCat().recordCount(), 2);
    dm.categories().quTransCat().first();
    dm.categories().quTransCat().edit();
    // The first row of the category list is the 10 expense here; raising it to 15 gives 15 + 20 =
    // 35.
    dm.categories().quTransCat().setValue("outflow", 15.0);
    dm.categories().quTransCat().post();
    QCOMPARE(dm.period().expenses(), 35.0);

    // Deleted from the category's list: the transaction list follows.
    dm.categories().quTransCat().deleteRecord();
    // The edited 15 row is gone, leaving 20 in expenses, and the transaction list holds only the
    // income and the 20 expense.
    QCOMPARE(dm.period().expenses(), 20.0);
    QCOMPARE(dm.transactions().quTransactions().recordCount(), 2);

    // Deleted from the transaction list after the user agreed.
    f.prompts.confirmations.enqueue(true);
    QVERIFY(dm.transactions().quTransactions().locate("tid", income.Id));
    dm.transactions().quTransactions().deleteRecord();
    QCOMPARE(dm.period().income(), 0.0);
    // Only the 20 expense is left: income 0, running total -20.
    QCOMPARE(dm.period().RunningTotal(), -20.0);
}

void TestPeriod::expected_data()
{
    QTest::addColumn<int>("stype");
    QTest::addColumn<QDate>("next");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("hold");
    QTest::addColumn<double>("inflow");
    QTest::addColumn<double>("outflow");
    QTest::addColumn<QDate>("calendar");
    QTest::addColumn<double>("expectedIncome");
    QTest::addColumn<double>("expectedExpense");

    // An invalid date, written to the table as NULL.
    const QDate none;
    const QDate feb(2008, 2, 14);
    // clang-format off
    using namespace ScheduleCode;
    // The month counted is the calendar's month, which is February 2008 for most rows.
    QTest::newRow("monthly on the 10th")                   << Monthly << QDate(2008, 2, 10)  << none               << 0 << 0.0   << 100.0 << feb                << 0.0   << 100.0;
    QTest::newRow("monthly, next in the following month")  << Monthly << QDate(2008, 3, 10)  << none               << 0 << 0.0   << 100.0 << feb                << 0.0   << 0.0;
    // A next date three months back still yields one payment in February, not the missed ones:
    // 100.
    QTest::newRow("monthly, three months overdue")         << Monthly << QDate(2007, 11, 10) << none               << 0 << 0.0   << 100.0 << feb                << 0.0   << 100.0;
    // From 20 November 2007, the monthly dates reach 20 January 2008, so January expects one
    // payment.
    QTest::newRow("monthly into a new year")               << Monthly << QDate(2007, 11, 20) << none               << 0 << 0.0   << 100.0 << QDate(2008, 1, 1)  << 0.0   << 100.0;
    // Weekly from 1 March falls on the 1st, 8th, 15th, 22nd and 29th: five times 10 = 50.
    QTest::newRow("weekly from the 1st of a 31-day month") << Weekly  << QDate(2008, 3, 1)   << none               << 0 << 0.0   << 10.0  << QDate(2008, 3, 31) << 0.0   << 50.0;
    // The end date itself still counts: 1, 8 and 15 March give 30.
    QTest::newRow("weekly, ends on the 15th")              << Weekly  << QDate(2008, 3, 1)   << QDate(2008, 3, 15) << 0 << 0.0   << 10.0  << QDate(2008, 3, 31) << 0.0   << 30.0;
    QTest::newRow("ended before the month")                << Monthly << QDate(2007, 12, 10) << QDate(2008, 1, 31) << 0 << 0.0   << 100.0 << feb                << 0.0   << 0.0;
    QTest::newRow("held still counts")                     << Monthly << QDate(2008, 2, 10)  << none               << 1 << 0.0   << 100.0 << feb                << 0.0   << 100.0;
    // A yearly date on 29 February of a leap year lands in this month.
    QTest::newRow("income")                                << Yearly  << QDate(2008, 2, 29)  << none               << 0 << 250.0 << 0.0   << feb                << 250.0 << 0.0;
    QTest::newRow("random never")                          << Random  << QDate(2008, 2, 10)  << none               << 0 << 0.0   << 100.0 << feb                << 0.0   << 0.0;
    // Without a next date, nothing is expected even for a daily schedule.
    QTest::newRow("no next date")                          << Daily   << none                << none               << 0 << 0.0   << 100.0 << feb                << 0.0   << 0.0;
    // clang-format on
}

void TestPeriod::expected()
{
    QFETCH(int, stype);
    QFETCH(QDate, next);
    QFETCH(QDate, end);
    QFETCH(int, hold);
    QFETCH(double, inflow);
    QFETCH(double, outflow);
    QFETCH(QDate, calendar);
    QFETCH(double, expectedIncome);
    QFETCH(double, expectedExpense);
    DataModuleFixture f;
    // Type 2 is written for a row with inflow and type 1 otherwise, matching addTransaction.
    f.exec(QStringLiteral("INSERT INTO schedule (tnext, tend, stype, inflow, outflow, catid, typeid, notes, hold) "
                          "VALUES (%1, %2, %3, %4, %5, 0, %6, 'x', %7)")
               .arg(literal(next), literal(end))
               .arg(stype)
               .arg(inflow)
               .arg(outflow)
               .arg(inflow > 0 ? 2 : 1)
               .arg(hold));
    f.dm->period().ComputeExpected(day(calendar));
    QCOMPARE(f.dm->period().expectedIncome(), expectedIncome);
    QCOMPARE(f.dm->period().expectedExpense(), expectedExpense);
}

void TestPeriod::expectedKeepsTheScheduleList()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    // Three expense schedules of 10 each, all next due on 10 February 2008.
    for (const char *notes : {"rent", "phone", "gym"})
        f.exec(QStringLiteral("INSERT INTO schedule (tnext, stype, inflow, outflow, typeid, notes, hold) "
                              "VALUES (#2008-02-10#, 4, 0, 10, 1, '%1', 0)")
                   .arg(QLatin1String(notes)));
    dm.schedules().quSchedule().open();
    // Narrows the shown schedules to the one whose notes contain "p".
    dm.search().ApplySearch(3, "p");
    QCOMPARE(dm.schedules().quSchedule().recordCount(), 1);

    // Every schedule counts, whatever the search shows; the search and the row stay.
    dm.period().ComputeExpected(day(2008, 2, 1));
    // All three count, 3 * 10 = 30, though only one is shown.
    QCOMPARE(dm.period().expectedExpense(), 30.0);
    QVERIFY(dm.schedules().quSchedule().filtered());
    QCOMPARE(dm.schedules().quSchedule().recordCount(), 1);
    QCOMPARE(dm.schedules().quSchedule().value("notes").toString(), "phone");

    // A row left in edit state by a failed save does not stop the count.
    dm.search().ApplySearch(3, "");
    dm.schedules().quSchedule().moveTo(2);
    // A row in edit state, as a failed save would leave it.
    dm.schedules().quSchedule().edit();
    dm.period().ComputeExpected(day(2008, 2, 1));
    QCOMPARE(dm.period().expectedExpense(), 30.0);
    QCOMPARE(dm.schedules().quSchedule().state(), DataSet::State::Edit);
    // The current row and its state are as they were before the count.
    QCOMPARE(dm.schedules().quSchedule().recNo(), 2);
}

void TestPeriod::monthNumbers_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("number");
    // clang-format off
    QTest::newRow("January 2008") << QDate(2008, 1, 31) << 24096;
    QTest::newRow("December 2007") << QDate(2007, 12, 1) << 24095;
    QTest::newRow("December 2008") << QDate(2008, 12, 15) << 24107;
    // Dates before the origin of the day count still get ordinary month numbers.
    QTest::newRow("before the day count's epoch") << QDate(1899, 12, 1) << 1899 * 12 + 11;
    // 1 January of year 1 gives 1 * 12 + 0 = 12.
    QTest::newRow("first year") << QDate(1, 1, 1) << 12;
    // clang-format on
}

void TestPeriod::monthNumbers()
{
    QFETCH(QDate, date);
    QFETCH(int, number);
    QCOMPARE(PeriodFigures::MonthNumber(day(date)), number);
    // MonthFirstDay turns a month number back into the first day of that month.
    QCOMPARE(Dates::toDate(PeriodFigures::MonthFirstDay(number)), QDate(date.year(), date.month(), 1));
    // Twelve months back is the same month a year earlier.
    if (date.year() > 1)
        QCOMPARE(Dates::toDate(PeriodFigures::MonthFirstDay(number - 12)), QDate(date.year() - 1, date.month(), 1));
}

void TestPeriod::monthlySummariesAcrossYearEnd()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int food = addCategory(f, "Food", 1);
    // Newest first, so that the month order does not come from the order of the rows.
    addTransaction(f, QDate(2008, 2, 2), 1, 5, food);
    addTransaction(f, QDate(2008, 1, 20), 2, 300);
    addTransaction(f, QDate(2008, 1, 5), 1, 7, food);
    addTransaction(f, QDate(2007, 12, 24), 1, 40, food);
    addTransaction(f, QDate(2007, 12, 1), 2, 100);
    addTransaction(f, QDate(2007, 10, 31), 1, 1000, food); // before the months asked for

    // Sets the report's bounds from 1 November 2007 up to 1 March 2008; the report is opened
    // explicitly below.
    dm.period().ApplyPeriod(dm.period().quRunTotalReport(), false, day(2007, 11, 1), day(2008, 3, 1));
    dm.period().quRunTotalReport().open();
    // November has no rows and gives no row, and 31 October lies outside, so three months remain,
    // oldest first: December 2007 to February 2008.
    QCOMPARE(dm.period().quRunTotalReport().recordCount(), 3);
    const QList<int> months{24095, 24096, 24097};
    // February's only row is an expense, so its inflow reads 0.
    const QList<double> inflows{100, 300, 0};
    const QList<double> outflows{40, 7, 5};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(dm.period().quRunTotalReport().valueAt(row, "ym").toInt(), months[row]);
        QCOMPARE(dm.period().quRunTotalReport().valueAt(row, "inflow").toDouble(), inflows[row]);
        QCOMPARE(dm.period().quRunTotalReport().valueAt(row, "outflow").toDouble(), outflows[row]);
    }

    QVERIFY(PeriodFigures::SetParam(dm.period().quCategoriesReport(), "catid", food));
    // SetParam returns true when it changed the value, and false when the same value was already
    // set.
    QVERIFY(!PeriodFigures::SetParam(dm.period().quCategoriesReport(), "catid", food));
    dm.period().ApplyPeriod(dm.period().quCategoriesReport(), false, day(2007, 9, 1), day(2008, 3, 1));
    dm.period().quCategoriesReport().open();
    // For the food category from September, the months are October 2007 (24093), December, January
    // and February. January's 300 income has category 0 and is left out. Expenses read as negative
    // amounts.
    QCOMPARE(dm.period().quCategoriesReport().recordCount(), 4);
    const QList<int> categoryMonths{24093, 24095, 24096, 24097};
    const QList<double> amounts{-1000, -40, -7, -5};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(dm.period().quCategoriesReport().valueAt(row, "ym").toInt(), categoryMonths[row]);
        QCOMPARE(dm.period().quCategoriesReport().valueAt(row, "amount").toDouble(), amounts[row]);
    }
    // The same bounds again leave the open report alone.
    const int runs = dm.period().quCategoriesReport().requeryCount();
    dm.period().ApplyPeriod(dm.period().quCategoriesReport(), false, day(2007, 9, 1), day(2008, 3, 1));
    QVERIFY(dm.period().quCategoriesReport().isOpen());
    QCOMPARE(dm.period().quCategoriesReport().requeryCount(), runs);
}

void TestPeriod::initialRunningTotal()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    // With no rows, the opening balance is 0.
    QCOMPARE(dm.period().InitialRunningTotal(day(2008, 3, 1)), 0.0);
    addTransactions(f, {"2007-03-01 2 1000", "2008-02-29 1 250", "2008-03-01 1 1"});
    // Only rows strictly before 1 March 2008 count: 1000 - 250 = 750. The 1 March row does not.
    QCOMPARE(dm.period().InitialRunningTotal(day(2008, 3, 1)), 750.0);
    // On 1 March 2007 the 1000 row falls on the day itself and is left out, giving 0.
    QCOMPARE(dm.period().InitialRunningTotal(day(2007, 3, 1)), 0.0);
    // The query that gives the figure is closed again afterwards.
    QVERIFY(!dm.period().quInitialRunning().isOpen());
}

void TestPeriod::locateTransactionDate()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    addTransaction(f, QDate(2008, 2, 3), 1, 1, 0, "third");
    addTransaction(f, QDate(2008, 2, 14), 1, 1, 0, "first on the 14th");
    addTransaction(f, QDate(2008, 2, 14), 1, 1, 0, "second on the 14th");
    addTransaction(f, QDate(2008, 2, 20), 1, 1, 0, "twentieth");
    dm.period().SetMonthPeriod(day(2008, 2, 1));

    // Of the two rows on the 14th, the first in list order is chosen.
    dm.period().LocateTransactionDate(day(2008, 2, 14));
    QCOMPARE(dm.transactions().quTransactions().value("notes").toString(), "first on the 14th");
    // A day with no row lands on a row of the 14th here, not on the 20th.
    dm.period().LocateTransactionDate(day(2008, 2, 15));
    QCOMPARE(dm.transactions().quTransactions().value("notes").toString(), "first on the 14th");
    // In the list's current order.
    dm.transactions().quTransactions().setSort({{"notes", true}});
    // Under the notes ordering, the other row of the 14th comes first and is the one found.
    dm.period().LocateTransactionDate(day(2008, 2, 14));
    QCOMPARE(dm.transactions().quTransactions().value("notes").toString(), "second on the 14th");
}

void TestPeriod::nothingHappensWithoutConnection()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    addTransactions(f, {"2008-02-03 2 10"});
    dm.period().SetMonthPeriod(day(2008, 2, 1));
    // expectedIncome returns a reference; setting it to 1 shows that the 0 read below comes from
    // the calls made after the close.
    dm.period().expectedIncome() = 1;
    dm.CloseDataSets();

    // Every call below meets closed data sets.
    dm.period().SetMonthPeriod(day(2008, 3, 1));
    dm.period().SetDayPeriod(day(2008, 3, 1), 0);
    dm.period().LocateTransactionDate(day(2008, 3, 1));
    dm.period().ComputeTotals(true);
    dm.period().ComputeExpected(day(2008, 3, 1));
    QCOMPARE(dm.period().InitialRunningTotal(day(2008, 3, 1)), 0.0);
    // The list keeps February's bounds, so the new period was not applied.
    QCOMPARE(paramDate(dm.transactions().quTransactions(), "from_date"), QDate(2008, 2, 1));
    QCOMPARE(dm.period().income(), 0.0);
    QCOMPARE(dm.period().expectedIncome(), 0.0);
    QCOMPARE(dm.period().RunningTotal(), 0.0);
}

void TestPeriod::periodQueriesSearchAnIndex_data()
{
    QTest::addColumn<QString>("dataSet");
    // One row per period query, by name.
    for (const char *name : {"quNetIncome", "quRunningTotal", "quInitialRunning", "quCategoriesReport",
                             "quRunTotalReport", "quTransactions", "quCategories", "quTransCat"})
        QTest::newRow(name) << name;
}

void TestPeriod::periodQueriesSearchAnIndex()
{
    QFETCH(QString, dataSet);
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const QHash<QString, const DataSet *> queries{
        {"quNetIncome", &dm.period().quNetIncome()},           {"quRunningTotal", &dm.period().quRunningTotal()},
        {"quInitialRunning", &dm.period().quInitialRunning()}, {"quCategoriesReport", &dm.period().quCategoriesReport()},
        {"quRunTotalReport", &dm.period().quRunTotalReport()}, {"quTransactions", &dm.transactions().quTransactions()},
        {"quCategories", &dm.categories().quCategories()},         {"quTransCat", &dm.categories().quTransCat()}};
    const DataSet *query = queries.value(dataSet);
    QVERIFY(query);
    // A large book must never be read whole to show one period.
    Statement plan = dm.connection().prepareNative(QStringLiteral("EXPLAIN QUERY PLAN ") +
                                                   JetDialect::translate(query->commandText()).sql);
    int transactionSteps = 0;
    while (plan.step()) {
        // Column 3 of an EXPLAIN QUERY PLAN row is its detail text; only steps on the transactions
        // table are checked.
        const QString detail = plan.value(3).toString();
        if (!detail.contains(QLatin1String("transactions")))
            continue;
        ++transactionSteps;
        // Every step on transactions must be a SEARCH through an index, not a scan of the whole
        // table.
        QVERIFY2(detail.startsWith(QLatin1String("SEARCH")) && detail.contains(QLatin1String("INDEX")),
                 qPrintable(detail));
    }
    // The query must read transactions at all; otherwise the loop checks nothing.
    QVERIFY(transactionSteps > 0);
}

// A category holds a share of every year's rows, a period only its own months: through the category's
// index the lists of a few months would read all of the category's years.
void TestPeriod::oneCategorysMonthsAreReadThroughTheDates()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    for (const DataSet *query : {&dm.categories().quTransCat(), &dm.period().quCategoriesReport()}) {
        // nativeSelectText is explained as given, without translation.
        Statement plan = dm.connection().prepareNative(QStringLiteral("EXPLAIN QUERY PLAN ") + query->nativeSelectText());
        QVERIFY(plan.step());
        // The first step of the plan must read transactions through the tdate index.
        QVERIFY2(plan.value(3).toString().contains(QLatin1String("USING INDEX transactions.tdate")),
                 qPrintable(plan.value(3).toString()));
    }
}

QTEST_GUILESS_MAIN(TestPeriod)
#include "tst_period.moc"
