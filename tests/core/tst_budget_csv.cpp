// The budgets' CSV file: what the export writes comes back through the import as the same plan,
// and a line that cannot be read is refused with its reason while the others are read.
#include "BudgetRows.h"
#include "DataModuleFixture.h"

#include "import/BudgetCsv.h"

#include <QTest>

using namespace BudgetRows;

namespace {

// A year's plan keyed by category name, each amount as text ("-" where none), so that two books
// with different keys compare.
QMap<QString, QStringList> planByName(Tdm &dm, int year)
{
    QMap<QString, QStringList> byName;
    for (const Budgets::CategoryPlan &plan : dm.budgets().YearPlan(year)) {
        const TCategory *category = dm.categories().FindCategory(0, plan.categoryId);
        QStringList amounts{plan.everyMonth ? plan.everyMonth->toText() : QStringLiteral("-")};
        for (const std::optional<Money> &month : plan.months)
            amounts << (month ? month->toText() : QStringLiteral("-"));
        byName.insert(QString::number(category->TypeId) + category->Name, amounts);
    }
    return byName;
}

} // namespace

class TestBudgetCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every-month and single-month amounts, an income budget, a name that must be quoted and
    // amounts with four decimals survive export and import into a fresh book whose categories
    // have other keys.
    void roundTrip()
    {
        DataModuleFixture source;
        Tdm &from = *source.dm;
        const int groceries = addCategory(from, QStringLiteral("Groceries"), ttExpense);
        const int fuel = addCategory(from, QStringLiteral("Fuel, \"car\""), ttExpense);
        const int salary = addCategory(from, QStringLiteral("Salary"), ttIncome);
        addCategory(from, QStringLiteral("Rent"), ttExpense); // no budget
        from.budgets().SetBudgets({{groceries, Budgets::EveryMonth, money(300)},
                                   {groceries, monthOf(2009, 1), money(250.1234)},
                                   {fuel, monthOf(2008, 12), money(100)},
                                   {fuel, monthOf(2009, 12), money(0)},
                                   {salary, Budgets::EveryMonth, money(2000.5)}});
        const CsvExport::Result exported = BudgetCsv::write(from.connection());
        QVERIFY2(exported.ok(), qPrintable(exported.error));
        QVERIFY(exported.csv.startsWith("Category,Type,Month,Amount\n"));
        QVERIFY(exported.csv.contains("Groceries,Expense,2009-01,250.1234\n"));
        QVERIFY(exported.csv.contains("\"Fuel, \"\"car\"\"\",Expense,2008-12,100.00\n"));

        DataModuleFixture target;
        Tdm &to = *target.dm;
        addCategory(to, QStringLiteral("Salary"), ttIncome);
        addCategory(to, QStringLiteral("Rent"), ttExpense);
        addCategory(to, QStringLiteral("Fuel, \"car\""), ttExpense);
        addCategory(to, QStringLiteral("Groceries"), ttExpense);
        QVERIFY(BudgetCsv::isBudgetFile(exported.csv));
        const BudgetCsv::Reading reading = BudgetCsv::read(exported.csv, to.categories());
        QVERIFY2(reading.ok(), qPrintable(reading.error));
        QCOMPARE(reading.unreadable, QStringList());
        to.budgets().SetBudgets(reading.changes);
        for (const int year : {2008, 2009})
            QCOMPARE(planByName(to, year), planByName(from, year));
        QCOMPARE(BudgetCsv::write(to.connection()).csv, exported.csv);
    }

    void badLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("negative") << QByteArray("Groceries,Expense,2009-01,-5") << "negative";
        QTest::newRow("text amount") << QByteArray("Groceries,Expense,2009-01,lots") << "\"lots\" is no number";
        QTest::newRow("comma amount") << QByteArray("Groceries,Expense,2009-01,\"1,5\"") << "is no number";
        QTest::newRow("beyond the largest") << QByteArray("Groceries,Expense,every,1e30") << "is no number";
        QTest::newRow("unknown category") << QByteArray("Holidays,Expense,every,5") << "no expense category \"Holidays\"";
        QTest::newRow("category of the other type") << QByteArray("Groceries,Income,every,5")
                                                    << "no income category \"Groceries\"";
        QTest::newRow("unknown type") << QByteArray("Groceries,Refund,every,5") << "\"Refund\"";
        QTest::newRow("month 13") << QByteArray("Groceries,Expense,2009-13,5") << "\"2009-13\"";
        QTest::newRow("month as a date") << QByteArray("Groceries,Expense,2009-01-01,5") << "\"2009-01-01\"";
        QTest::newRow("too few fields") << QByteArray("Groceries,Expense,5") << "3 fields";
    }

    // A line that cannot be read is listed with its line number and reason; the lines around it
    // are read, and nothing of the bad line is among the changes.
    void badLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, reason);
        DataModuleFixture f;
        const int groceries = addCategory(*f.dm, QStringLiteral("Groceries"), ttExpense);
        const QByteArray file = "\xEF\xBB\xBF" "Category,Type,Month,Amount\r\n"
                                "Groceries,Expense,every,300\r\n" +
                                line + "\r\nGroceries,Expense,2009-02,12.5\r\n";
        const BudgetCsv::Reading reading = BudgetCsv::read(file, f.dm->categories());
        QVERIFY(reading.ok());
        QCOMPARE(reading.unreadable.size(), 1);
        QVERIFY2(reading.unreadable.first().startsWith(QStringLiteral("line 3: ")), qPrintable(reading.unreadable.first()));
        QVERIFY2(reading.unreadable.first().contains(reason), qPrintable(reading.unreadable.first()));
        QCOMPARE(reading.changes.size(), 2);
        QCOMPARE(reading.changes[0].categoryId, groceries);
        QCOMPARE(reading.changes[0].monthNumber, int(Budgets::EveryMonth));
        QCOMPARE(*reading.changes[1].amount, money(12.5));
        QCOMPARE(reading.changes[1].monthNumber, monthOf(2009, 2));
    }

    // A transactions export or any other file is not taken for budgets.
    void otherFilesAreNoBudgets()
    {
        DataModuleFixture f;
        QVERIFY(!BudgetCsv::isBudgetFile("Date,Amount,Category,Type,Notes\n2009-01-01,-5,,Expense,\n"));
        const BudgetCsv::Reading reading = BudgetCsv::read("Date,Amount\n", f.dm->categories());
        QVERIFY(!reading.ok());
        QVERIFY(reading.changes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBudgetCsv)
#include "tst_budget_csv.moc"
