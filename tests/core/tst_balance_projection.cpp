#include "BudgetRows.h"
#include "DataModuleFixture.h"

#include "clock.h"
#include "engine/Connection.h"
#include "dates.h"
#include "schedule_rules.h"

#include <QTest>

using namespace BudgetRows;

namespace {

double day(int y, int m, int d)
{
    return Dates::toDays(QDate(y, m, d));
}

// Index i of a vector of `size` zeros set to 1 for each index given.
QVector<int> onesAt(int size, std::initializer_list<int> indexes)
{
    QVector<int> counts(size, 0);
    for (const int index : indexes)
        counts[index] = 1;
    return counts;
}

// The days of each month from December 2027 on: a daily schedule's occurrences in whole months.
QVector<int> daysInMonths(int first, int count)
{
    QVector<int> days;
    for (int i = 0; i < count; ++i)
        days << QDate(2027, 12, 1).addMonths(i).daysInMonth() - (i == 0 ? first - 1 : 0);
    return days;
}

} // namespace

class TestBalanceProjection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Clock::setToday(QDate(2027, 12, 10)); }
    void cleanup() { Clock::setToday({}); }

    void monthEndsAgreeWithAPlainSum_data();
    void monthEndsAgreeWithAPlainSum();
    void aKeptProjectionFollowsTheBook();
    void todaysMonthCarriesTheBookedAndTheDue();
    void budgetsCoverWhatNoScheduleSpends();
    void firstFallBelowAThreshold_data();
    void firstFallBelowAThreshold();
};

void TestBalanceProjection::monthEndsAgreeWithAPlainSum_data()
{
    // Today is 10 December 2027; each row is one schedule of 10.00 and the number of its
    // occurrences in each month from December 2027 on (counted by hand from the calendar).
    QTest::addColumn<int>("code");
    QTest::addColumn<QDate>("next");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("hold");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("horizon");
    QTest::addColumn<QVector<int>>("counts");

    using namespace ScheduleCode;
    const int e = ttExpense;
    QTest::newRow("daily, horizon 0") << Daily << QDate(2027, 12, 11) << QDate() << false << e << 0 << QVector<int>{21};
    QTest::newRow("daily over the leap day, ends in March")
        << Daily << QDate(2028, 2, 27) << QDate(2028, 3, 2) << false << e << 6 << QVector<int>{0, 0, 3, 2, 0, 0, 0};
    QTest::newRow("daily, 24 months") << Daily << QDate(2027, 12, 11) << QDate() << false << ttIncome << 24
                                      << daysInMonths(11, 25);
    QTest::newRow("weekly") << Weekly << QDate(2027, 12, 14) << QDate() << false << e << 1 << QVector<int>{3, 4};
    QTest::newRow("weekly, ends on 11 January")
        << Weekly << QDate(2027, 12, 14) << QDate(2028, 1, 11) << false << e << 6 << QVector<int>{3, 2, 0, 0, 0, 0, 0};
    QTest::newRow("bi-weekly") << BiWeekly << QDate(2027, 12, 14) << QDate() << false << e << 1 << QVector<int>{2, 2};
    // 15 and 30 December, 14 and 29 January.
    QTest::newRow("semi-monthly") << SemiMonthly << QDate(2027, 12, 15) << QDate() << false << e << 1
                                  << QVector<int>{2, 2};
    QTest::newRow("monthly from the 31st, 6 months")
        << Monthly << QDate(2027, 12, 31) << QDate() << false << e << 6 << QVector<int>(7, 1);
    QTest::newRow("monthly, 24 months") << Monthly << QDate(2027, 12, 20) << QDate() << false << ttIncome << 24
                                        << QVector<int>(25, 1);
    QTest::newRow("monthly, held") << Monthly << QDate(2027, 12, 20) << QDate() << true << e << 1 << QVector<int>{1, 1};
    QTest::newRow("monthly, starts in May")
        << Monthly << QDate(2028, 5, 5) << QDate() << false << e << 6 << onesAt(7, {5, 6});
    QTest::newRow("yearly from 29 February")
        << Yearly << QDate(2028, 2, 29) << QDate() << false << e << 24 << onesAt(25, {2, 14});
    QTest::newRow("every two months") << EveryTwoMonths << QDate(2028, 1, 31) << QDate() << false << e << 6
                                      << onesAt(7, {1, 3, 5});
    QTest::newRow("every three months") << EveryThreeMonths << QDate(2027, 12, 20) << QDate() << false << e << 6
                                        << onesAt(7, {0, 3, 6});
    QTest::newRow("every four months, ends in August 2029")
        << EveryFourMonths << QDate(2027, 12, 20) << QDate(2029, 8, 20) << false << e << 24
        << onesAt(25, {0, 4, 8, 12, 16, 20});
    QTest::newRow("every half-year") << EveryHalfYear << QDate(2028, 1, 15) << QDate() << false << e << 24
                                     << onesAt(25, {1, 7, 13, 19});
    QTest::newRow("random has no dates") << Random << QDate(2027, 12, 20) << QDate() << false << e << 6
                                         << QVector<int>(7, 0);
}

void TestBalanceProjection::monthEndsAgreeWithAPlainSum()
{
    QFETCH(int, code);
    QFETCH(QDate, next);
    QFETCH(QDate, end);
    QFETCH(bool, hold);
    QFETCH(int, type);
    QFETCH(int, horizon);
    QFETCH(QVector<int>, counts);
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int wages = addCategory(dm, QStringLiteral("Wages"), ttIncome);
    const int bills = addCategory(dm, QStringLiteral("Bills"), ttExpense);
    const int category = type == ttIncome ? wages : bills;
    addTransaction(dm, QDate(2027, 11, 30), ttIncome, 1000, wages);
    addSchedule(dm, type, 10, category, code, next, end, hold, QStringLiteral("the schedule"));

    // Computed for this horizon, then cut from a longer projection kept from before.
    const BalanceProjection computed = dm.period().ProjectBalance(horizon);
    dm.period().ProjectBalance(24);
    for (const BalanceProjection &projection : {computed, dm.period().ProjectBalance(horizon)}) {
        QCOMPARE(projection.todayBalance(), 1000.0);
        QCOMPARE(projection.months().size(), horizon + 1);
        const double sign = type == ttIncome ? 1 : -1;
        double balance = 1000;
        for (int i = 0; i <= horizon; ++i) {
            const BalanceProjection::Month &month = projection.months()[i];
            balance += sign * 10 * counts[i];
            QCOMPARE(month.monthNumber, monthOf(2027, 12) + i);
            QCOMPARE(month.items.size(), counts[i]);
            QVERIFY2(qFuzzyCompare(month.endBalance, balance),
                     qPrintable(QStringLiteral("month %1: %2, expected %3").arg(i).arg(month.endBalance).arg(balance)));
            QCOMPARE(type == ttIncome ? month.income : month.expense, 10.0 * counts[i]);
            QCOMPARE(type == ttIncome ? month.expense : month.income, 0.0);
        }
    }
}

// A projection kept for the next caller is computed again once the book or the day changed.
void TestBalanceProjection::aKeptProjectionFollowsTheBook()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int wages = addCategory(dm, QStringLiteral("Wages"), ttIncome);
    addTransaction(dm, QDate(2027, 11, 30), ttIncome, 1000, wages);
    QCOMPARE(dm.period().ProjectBalance(6).months().constLast().endBalance, 1000.0);
    addTransaction(dm, QDate(2027, 12, 20), ttIncome, 5, wages);
    QCOMPARE(dm.period().ProjectBalance(3).months().constLast().endBalance, 1005.0);
    addSchedule(dm, ttIncome, 10, wages, ScheduleCode::Monthly, QDate(2028, 1, 1));
    dm.schedules().quSchedule().requery();
    QCOMPARE(dm.period().ProjectBalance(3).months().constLast().endBalance, 1035.0);
    {
        Connection other;
        other.open(f.databasePath());
        other.execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid) VALUES "
                                     "(#2027-12-01#, 0, 100, 0, 1, 0)"));
    }
    QCOMPARE(dm.period().ProjectBalance(3).months().constLast().endBalance, 935.0);
    Clock::setToday(QDate(2028, 1, 10)); // January's occurrence is booked from here on
    QCOMPARE(dm.period().ProjectBalance(3).months().constFirst().monthNumber, monthOf(2028, 1));
}

void TestBalanceProjection::todaysMonthCarriesTheBookedAndTheDue()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int wages = addCategory(dm, QStringLiteral("Wages"), ttIncome);
    const int rent = addCategory(dm, QStringLiteral("Rent"), ttExpense);
    addTransaction(dm, QDate(2027, 11, 30), ttIncome, 1000, wages);
    addTransaction(dm, QDate(2027, 12, 5), ttExpense, 100, rent);
    addTransaction(dm, QDate(2027, 12, 20), ttExpense, 30, rent); // booked ahead
    addTransaction(dm, QDate(2028, 1, 3), ttExpense, 40, rent);
    // Due on 3 December and not yet approved: counts today.
    addSchedule(dm, ttExpense, 200, rent, ScheduleCode::Monthly, QDate(2027, 12, 3), {}, false, QStringLiteral("rent"));
    // Left unapproved since November: only the occurrences from December on count.
    addSchedule(dm, ttIncome, 50, wages, ScheduleCode::Monthly, QDate(2027, 11, 15));

    const BalanceProjection projection = dm.period().ProjectBalance(1);
    QCOMPARE(projection.todayBalance(), 900.0);
    const BalanceProjection::Month &december = projection.months()[0];
    QCOMPARE(december.firstDay, day(2027, 12, 10));
    QCOMPARE(december.closing.first(), 700.0); // today: the due rent
    QCOMPARE(december.closing[5], 750.0);      // 15 December: the income
    QCOMPARE(december.closing[10], 720.0);     // 20 December: booked ahead
    QCOMPARE(december.income, 50.0);           // booked before today count in the month
    QCOMPARE(december.expense, 330.0);
    QCOMPARE(december.lowestBalance, 700.0);
    QCOMPARE(december.lowestDate, day(2027, 12, 10));
    QCOMPARE(december.items.first().date, day(2027, 12, 3)); // listed on its own date
    QCOMPARE(december.items.first().notes, QStringLiteral("rent"));
    QCOMPARE(december.items.first().category, QStringLiteral("Rent"));

    // The month's end is the running total plus what the month still expects, as the side bar
    // shows them.
    dm.period().SetMonthPeriod(day(2027, 12, 1));
    dm.period().ComputeTotals(true);
    dm.period().ComputeExpected(day(2027, 12, 1));
    QCOMPARE(december.endBalance,
             dm.period().RunningTotal() + dm.period().expectedIncome() - dm.period().expectedExpense());

    const BalanceProjection::Month &january = projection.months()[1];
    QCOMPARE(january.endBalance, 720.0 - 40 - 200 + 50);
    QCOMPARE(january.lowestBalance, 480.0); // 3 January: the rent and the booked 40
    QCOMPARE(january.lowestDate, day(2028, 1, 3));
}

void TestBalanceProjection::budgetsCoverWhatNoScheduleSpends()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int wages = addCategory(dm, QStringLiteral("Wages"), ttIncome);
    const int food = addCategory(dm, QStringLiteral("Food"), ttExpense);
    const int fuel = addCategory(dm, QStringLiteral("Fuel"), ttExpense);
    const int rent = addCategory(dm, QStringLiteral("Rent"), ttExpense);
    addTransaction(dm, QDate(2027, 11, 30), ttIncome, 5000, wages);
    addTransaction(dm, QDate(2027, 12, 2), ttExpense, 100, food);
    // Food: 310 a month, of which a weekly delivery of 20 covers part (4 Tuesdays in January 2028).
    // Fuel: 200 a month and no schedule. Rent: budget 500 below its schedule of 800.
    // Wages: an income budget adds nothing.
    addSchedule(dm, ttExpense, 20, food, ScheduleCode::Weekly, QDate(2028, 1, 4));
    addSchedule(dm, ttExpense, 800, rent, ScheduleCode::Monthly, QDate(2028, 1, 1));
    dm.budgets().SetBudgets({{food, Budgets::EveryMonth, money(310)},
                             {fuel, Budgets::EveryMonth, money(200)},
                             {fuel, monthOf(2028, 1), money(155)},
                             {rent, Budgets::EveryMonth, money(500)},
                             {wages, Budgets::EveryMonth, money(9999)}});

    const BalanceProjection projection = dm.period().ProjectBalance(1);
    // December from today, 22 days: food 310 - 100 booked, fuel 200, rent 500 (no schedule yet).
    const BalanceProjection::Month &december = projection.months()[0];
    QCOMPARE(december.expense, 100.0 + 210 + 200 + 500);
    QCOMPARE(december.endBalance, 5000.0 - 100 - 210 - 200 - 500);
    QCOMPARE(december.closing.size(), 22);
    QCOMPARE(december.closing.first(), 4900.0 - 9.55 - 9.09 - 22.73); // one day's share of each, in cents
    // January: food 310 - 80 scheduled, fuel its own 155 for the month, rent its schedule.
    const BalanceProjection::Month &january = projection.months()[1];
    QCOMPARE(january.expense, 80.0 + 230 + 155 + 800);
    QCOMPARE(january.income, 0.0);
    QVERIFY(qFuzzyCompare(january.endBalance, december.endBalance - 80 - 230 - 155 - 800));
    QCOMPARE(january.closing.first(), december.endBalance - 800 - 7.42 - 5);
    QStringList budgetNames;
    for (const BalanceProjection::Item &item : january.items)
        if (item.kind == BalanceProjection::Item::Kind::Budget)
            budgetNames << item.category;
    budgetNames.sort();
    QCOMPARE(budgetNames, QStringList({"Food", "Fuel"}));
}

void TestBalanceProjection::firstFallBelowAThreshold_data()
{
    QTest::addColumn<double>("threshold");
    QTest::addColumn<double>("fallDate");
    QTest::newRow("zero") << 0.0 << day(2028, 1, 3);
    QTest::newRow("above the start") << 600.0 << day(2027, 12, 10);
    QTest::newRow("the start itself is not below") << 500.0 << day(2028, 1, 3);
    QTest::newRow("below zero") << -320.0 << day(2028, 2, 3);
    QTest::newRow("below the lowest") << -600.0 << 0.0;
}

void TestBalanceProjection::firstFallBelowAThreshold()
{
    QFETCH(double, threshold);
    QFETCH(double, fallDate);
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int wages = addCategory(dm, QStringLiteral("Wages"), ttIncome);
    const int rent = addCategory(dm, QStringLiteral("Rent"), ttExpense);
    addTransaction(dm, QDate(2027, 11, 30), ttIncome, 500, wages);
    // Each month: rent on the 3rd, pay on the 25th that covers a little less than the rent.
    addSchedule(dm, ttExpense, 800, rent, ScheduleCode::Monthly, QDate(2028, 1, 3));
    addSchedule(dm, ttIncome, 750, wages, ScheduleCode::Monthly, QDate(2028, 1, 25));

    // 3 January -300, 25 January 450, 3 February -350, ... the lowest on 3 June: -550.
    const std::optional<BalanceProjection::Fall> fall = dm.period().ProjectBalance(6).firstFallBelow(threshold);
    QCOMPARE(fall.has_value(), fallDate != 0);
    if (!fall)
        return;
    QCOMPARE(fall->date, fallDate);
    QCOMPARE(fall->lowestBalance, -550.0);
    QCOMPARE(fall->lowestDate, day(2028, 6, 3));
}

QTEST_GUILESS_MAIN(TestBalanceProjection)
#include "tst_balance_projection.moc"
