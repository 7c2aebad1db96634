// Monthly budgets per category: the stored plan, the grid's fill commands, the month's figures
// against plain SQL, and what a budget does to the rest of the book (undo, a deleted category, an
// older book).
#include "BudgetRows.h"
#include "DataModuleFixture.h"
#include "TestDatabase.h"

#include "PeriodFigures.h"
#include "engine/DbError.h"
#include "engine/Statement.h"

#include <QTest>
#include <cmath>

using namespace BudgetRows;

namespace {

int budgetRows(Tdm &dm)
{
    return dm.ExecScalar(QStringLiteral("SELECT count(*) AS n FROM budgets"), QStringLiteral("n")).toInt();
}

// What a category's transactions add up to in a month, from the category's side, in plain SQL.
double spentInSql(Tdm &dm, int category, int monthNumber)
{
    Statement query = dm.connection().prepareNative(
        QStringLiteral("SELECT c.typeid, sum(coalesce(t.outflow, 0)) - sum(coalesce(t.inflow, 0)) FROM transactions t "
                       "JOIN categories c ON c.catid = t.catid WHERE t.catid = ?1 AND t.tdate >= ?2 AND t.tdate < ?3"));
    query.bind(1, category);
    query.bind(2, PeriodFigures::MonthFirstDay(monthNumber));
    query.bind(3, PeriodFigures::MonthFirstDay(monthNumber + 1));
    if (!query.step() || !query.value(0).isValid())
        return 0;
    const double outMinusIn = query.value(1).toDouble();
    return query.value(0).toInt() == ttIncome ? -outMinusIn : outMinusIn;
}

} // namespace

class TestBudgets : public QObject
{
    Q_OBJECT

    // A small household over the turn of the year: groceries (every month 300, January 2009 its
    // own 250), fuel (only December 2008: 100), rent (no budget), salary (income, every month 2000).
    struct Household
    {
        DataModuleFixture f;
        int groceries = 0;
        int fuel = 0;
        int rent = 0;
        int salary = 0;
        Tdm &dm() { return *f.dm; }

        Household()
        {
            groceries = addCategory(dm(), QStringLiteral("Groceries"), ttExpense);
            fuel = addCategory(dm(), QStringLiteral("Fuel"), ttExpense);
            rent = addCategory(dm(), QStringLiteral("Rent"), ttExpense);
            salary = addCategory(dm(), QStringLiteral("Salary"), ttIncome);
            dm().budgets().SetBudgets({{groceries, Budgets::EveryMonth, money(300)},
                                       {groceries, monthOf(2009, 1), money(250)},
                                       {fuel, monthOf(2008, 12), money(100)},
                                       {salary, Budgets::EveryMonth, money(2000)}});
            addTransaction(dm(), QDate(2008, 12, 3), ttExpense, 120, groceries);
            addTransaction(dm(), QDate(2008, 12, 20), ttExpense, 210.5, groceries);
            addTransaction(dm(), QDate(2008, 12, 22), ttRefund, 20.5, groceries); // lowers spent
            addTransaction(dm(), QDate(2008, 12, 5), ttExpense, 140, fuel);       // over budget
            addTransaction(dm(), QDate(2008, 12, 31), ttExpense, 900, rent);      // no budget
            addTransaction(dm(), QDate(2008, 12, 28), ttIncome, 1800, salary);
            addTransaction(dm(), QDate(2009, 1, 2), ttExpense, 50, groceries);
            // A NULL amount counts as nothing.
            f.exec(QStringLiteral("INSERT INTO transactions (tdate, outflow, inflow, catid, typeid) "
                                  "VALUES (#2009-01-03#, NULL, NULL, %1, 1)")
                       .arg(groceries));
        }
    };

private Q_SLOTS:
    void figuresOfAMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<double>("budgetLeft");
        // December: groceries 300 - 310 (over: 0), fuel 100 - 140 (over: 0) -> nothing left;
        // January: groceries 250 - 50 = 200.
        QTest::newRow("December 2008") << 2008 << 12 << 0.0;
        QTest::newRow("January 2009") << 2009 << 1 << 200.0;
        QTest::newRow("February 2009") << 2009 << 2 << 300.0;
    }

    // Budget, spent and left of each budgeted category agree with plain SQL over the rows; the
    // month's "Budget left" adds up what each expense category has left, an overspend as 0.
    void figuresOfAMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(double, budgetLeft);
        Household h;
        const int number = monthOf(year, month);
        const QVector<Budgets::Figure> figures = h.dm().budgets().MonthFigures(number);
        QHash<int, double> expectedBudget{{h.groceries, month == 1 ? 250.0 : 300.0}, {h.salary, 2000.0}};
        if (year == 2008)
            expectedBudget.insert(h.fuel, 100.0);
        QCOMPARE(figures.size(), expectedBudget.size());
        for (const Budgets::Figure &figure : figures) {
            QVERIFY2(figure.categoryId != h.rent, "a category without budget has no figures");
            QCOMPARE(figure.budget, expectedBudget.value(figure.categoryId));
            QCOMPARE(figure.spent, spentInSql(h.dm(), figure.categoryId, number));
            QCOMPARE(figure.left(), figure.budget - figure.spent);
        }
        QCOMPARE(h.dm().budgets().BudgetLeft(number), budgetLeft);
        QVERIFY(h.dm().budgets().AnyBudgetIn(number, number));
    }

    // The overview's line: the expense budgets of each month, income budgets left out.
    void budgetedExpensesOverMonths()
    {
        Household h;
        const QVector<double> sums = h.dm().budgets().BudgetedExpenses(monthOf(2008, 11), monthOf(2009, 2));
        QCOMPARE(sums, (QVector<double>{300, 400, 250, 300}));
    }

    void fillCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVector<double>>("groceries2009"); // the effective amounts of the 12 months
        QTest::newRow("fill with January") << "fill-1" << QVector<double>(12, 250);
        QTest::newRow("fill with March") << "fill-3" << QVector<double>(12, 300);
        // 2008 had only the every-month amount.
        QTest::newRow("copy the previous year") << "copy" << QVector<double>(12, 300);
        // The 3 months before February 2009: November 0, December 310, January 50 -> 120.
        QTest::newRow("average of 3 months") << "average-3" << QVector<double>(12, 120);
        // 12 months: 360 / 12 = 30.
        QTest::newRow("average of 12 months") << "average-12" << QVector<double>(12, 30);
    }

    // The grid's commands over a year; each is one step of the change journal.
    void fillCommands()
    {
        QFETCH(QString, command);
        QFETCH(QVector<double>, groceries2009);
        Household h;
        Budgets &budgets = h.dm().budgets();
        h.dm().changeJournal().forget();
        if (command.startsWith(QLatin1String("fill-")))
            budgets.FillYearWithMonth(2009, command.mid(5).toInt() - 1);
        else if (command == QLatin1String("copy"))
            budgets.CopyPreviousYear(2009);
        else
            budgets.SetFromAverage(2009, command.mid(8).toInt(), monthOf(2009, 2));
        for (const Budgets::CategoryPlan &plan : budgets.YearPlan(2009)) {
            if (plan.categoryId != h.groceries)
                continue;
            for (int month = 0; month < 12; ++month)
                QCOMPARE(plan.effective(month)->toDouble(), groceries2009.at(month));
        }
        // One step takes every change back.
        const BookChange change = h.dm().changeJournal().takeChange();
        h.dm().changeJournal().apply(change, ChangeJournal::Direction::Undo);
        for (const Budgets::CategoryPlan &plan : budgets.YearPlan(2009)) {
            if (plan.categoryId == h.groceries) {
                QCOMPARE(plan.effective(0)->toDouble(), 250.0);
                QCOMPARE(plan.effective(5)->toDouble(), 300.0);
            }
        }
    }

    // Bad input changes nothing: a negative amount or an unknown category in a batch stops all of it.
    void refusedChangesStoreNothing_data()
    {
        QTest::addColumn<bool>("negative");
        QTest::newRow("negative amount") << true;
        QTest::newRow("unknown category") << false;
    }

    void refusedChangesStoreNothing()
    {
        QFETCH(bool, negative);
        Household h;
        const int before = budgetRows(h.dm());
        const QVector<Budgets::Change> batch{
            {h.rent, Budgets::EveryMonth, money(800)},
            {negative ? h.fuel : 9999, monthOf(2009, 3), negative ? money(-5) : money(5)}};
        QVERIFY_THROWS_EXCEPTION(DbError, h.dm().budgets().SetBudgets(batch));
        QCOMPARE(budgetRows(h.dm()), before);
    }

    // Removing an amount leaves the rest; a deleted category takes its budget with it.
    void removingAndDeleting()
    {
        Household h;
        h.dm().budgets().SetBudgets({{h.groceries, monthOf(2009, 1), std::nullopt}});
        QCOMPARE(h.dm().budgets().MonthFigures(monthOf(2009, 1)).first().budget, 300.0);
        const int before = budgetRows(h.dm());
        h.dm().categories().DeleteCategory(h.salary);
        QCOMPARE(budgetRows(h.dm()), before - 1);
        // The every-month amounts that stay hold in any month.
        QVERIFY(h.dm().budgets().AnyBudgetIn(monthOf(2030, 1), monthOf(2030, 1)));
    }

    // A book written before budgets existed opens with every row kept and gains the table.
    void olderBookGainsTheTable()
    {
        DataModuleFixture f;
        Tdm &dm = *f.dm;
        const int category = addCategory(dm, QStringLiteral("Books"), ttExpense);
        addTransaction(dm, QDate(2008, 5, 1), ttExpense, 12, category);
        f.exec(QStringLiteral("DROP TABLE budgets"));
        dm.CloseDataSets();
        dm.OpenData();
        QVERIFY(dm.IsConnected());
        QCOMPARE(dm.ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions"), QStringLiteral("n")).toInt(),
                 1);
        QCOMPARE(budgetRows(dm), 0);
        QVERIFY(!dm.budgets().AnyBudget());
    }

    // A book that could not gain the table (read-only, say) shows no budgets, refuses to store one
    // with a clear message, and its categories can still be deleted.
    void bookWithoutTheTable()
    {
        Household h;
        h.f.exec(QStringLiteral("DROP TABLE budgets"));
        QVERIFY(h.dm().budgets().MonthFigures(monthOf(2008, 12)).isEmpty());
        QCOMPARE(h.dm().budgets().BudgetLeft(monthOf(2008, 12)), 0.0);
        QVERIFY(!h.dm().budgets().AnyBudget());
        QVERIFY_THROWS_EXCEPTION(DbError, h.dm().budgets().SetBudgets({{h.rent, Budgets::EveryMonth, money(1)}}));
        h.dm().categories().DeleteCategory(h.fuel);
        QCOMPARE(h.dm().ExecScalar(QStringLiteral("SELECT count(*) AS n FROM categories WHERE catid = %1").arg(h.fuel),
                                   QStringLiteral("n"))
                     .toInt(),
                 0);
    }
};

QTEST_GUILESS_MAIN(TestBudgets)
#include "tst_budgets.moc"
