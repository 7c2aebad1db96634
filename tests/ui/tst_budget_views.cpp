// The budgets where the month's figures are shown: the "Budget" and "Left" columns of the
// Categories tab and the bar in the "Left" cell, the side bar's "Budget left", the overview chart's
// "Budgeted Expenses" line and the categories report's budget columns.
#include "BudgetColumns.h"
#include "BudgetRows.h"
#include "GridWindowFixture.h"
#include "OverviewChart.h"
#include "PeriodFigures.h"
#include "UndoHistory.h"
#include "areas/CategoriesTab.h"
#include "areas/OverviewTab.h"
#include "areas/SideBar.h"
#include "areas/UndoCommands.h"
#include "ReportTexts.h"
#include "reports/PreparedReport.h"
#include "widgets/ColorMapping.h"
#include "widgets/DataGrid.h"
#include "widgets/TotalShape.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using namespace BudgetRows;
using namespace ReportTexts;

namespace {

// Food, Fuel and Books (expenses) and Salary (income); March 2024: Food 60 spent with a refund of
// 10 (so 50), Fuel 95, Books 130, Salary 800 received. Budgets are set by each test.
struct Book
{
    explicit Book(GridWindowFixture &f) : f(f)
    {
        food = addCategory(f.dm(), QStringLiteral("Food"), ttExpense);
        fuel = addCategory(f.dm(), QStringLiteral("Fuel"), ttExpense);
        books = addCategory(f.dm(), QStringLiteral("Books"), ttExpense);
        salary = addCategory(f.dm(), QStringLiteral("Salary"), ttIncome);
        addTransaction(f.dm(), QDate(2024, 3, 2), ttExpense, 60, food, QStringLiteral("market"));
        addTransaction(f.dm(), QDate(2024, 3, 3), ttRefund, 10, food, QStringLiteral("bottles"));
        addTransaction(f.dm(), QDate(2024, 3, 4), ttExpense, 95, fuel, QStringLiteral("tank"));
        addTransaction(f.dm(), QDate(2024, 3, 5), ttExpense, 130, books, QStringLiteral("shelf"));
        addTransaction(f.dm(), QDate(2024, 3, 6), ttIncome, 800, salary, QStringLiteral("pay"));
    }
    void budget(int category, double amount, int monthNumber = Budgets::EveryMonth)
    {
        f.dm().budgets().SetBudgets({{category, monthNumber, money(amount)}});
    }
    GridWindowFixture &f;
    int food = 0;
    int fuel = 0;
    int books = 0;
    int salary = 0;
};

int rowOf(const DataSet &list, int categoryId)
{
    for (int row = 0; row < list.recordCount(); ++row)
        if (list.valueAt(row, QStringLiteral("catid")).toInt() == categoryId)
            return row;
    return -1;
}

QString cell(Tdm &dm, int categoryId, const char *field)
{
    const DataSet &list = dm.categories().quCategories();
    return list.displayText(rowOf(list, categoryId), QLatin1String(field));
}

QWidget *budgetLeftShape(TfmMain &window)
{
    return window.findChild<TotalShape *>(QStringLiteral("ShapeBudgetLeft"));
}

QString budgetLeftText(TfmMain &window)
{
    return window.findChild<QLabel *>(QStringLiteral("laBudgetLeft"))->text();
}

} // namespace

class TestBudgetViews final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each band of a category's health: its figures, the bar's share and its colour.
    void categoryColumns_data()
    {
        QTest::addColumn<int>("category"); // 0 Food, 1 Fuel, 2 Books, 3 Salary
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QString>("left");
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("health"); // 1 good, 0 near, -1 bad
        QTest::newRow("under: a refund lowers spent") << 0 << 100.0 << "100.00" << "50.00" << 0.5 << 1;
        QTest::newRow("within a tenth") << 1 << 100.0 << "100.00" << "5.00" << 0.95 << 0;
        QTest::newRow("spent exactly") << 1 << 95.0 << "95.00" << "0.00" << 1.0 << 0;
        QTest::newRow("over") << 2 << 100.0 << "100.00" << "-30.00" << 1.0 << -1;
        QTest::newRow("income short by a fifth") << 3 << 1000.0 << "1,000.00" << "200.00" << 0.8 << -1;
        QTest::newRow("income met") << 3 << 800.0 << "800.00" << "0.00" << 1.0 << 1;
    }
    void categoryColumns()
    {
        QFETCH(int, category);
        QFETCH(double, amount);
        QFETCH(QString, budget);
        QFETCH(QString, left);
        QFETCH(double, share);
        QFETCH(int, health);
        GridWindowFixture f;
        Book book(f);
        const int id = QVector<int>{book.food, book.fuel, book.books, book.salary}.at(category);
        // The month's own amount wins over the every-month one.
        book.budget(id, 1, Budgets::EveryMonth);
        book.budget(id, amount, monthOf(2024, 3));
        f.open();
        f.main().Overview1Click(TfmMain::TabCategories);

        const DataGrid &grid = f.main().categoriesTab().grid();
        QCOMPARE(grid.titleAt(grid.columnOfField(QStringLiteral("budget"))), QStringLiteral("Budget"));
        QCOMPARE(grid.titleAt(grid.columnOfField(QStringLiteral("bleft"))), QStringLiteral("Left"));
        QCOMPARE(cell(f.dm(), id, "budget"), budget);
        QCOMPARE(cell(f.dm(), id, "bleft"), left);
        const std::optional<CategoriesTab::BudgetBar> bar =
            f.main().categoriesTab().budgetBarAt(rowOf(f.dm().categories().quCategories(), id));
        QVERIFY(bar);
        QCOMPARE(bar->share, share);
        const TColor expected = health > 0    ? SideBarArea::TotalColor(1, 0)
                                : health == 0 ? SideBarArea::TotalColor(0, 0)
                                              : SideBarArea::TotalColor(0, 1);
        QCOMPARE(bar->color, expected);

        // A category without budget has empty cells and no bar.
        const int other = id == book.food ? book.fuel : book.food;
        QCOMPARE(cell(f.dm(), other, "budget"), QString());
        QCOMPARE(cell(f.dm(), other, "bleft"), QString());
        QVERIFY(!f.main().categoriesTab().budgetBarAt(rowOf(f.dm().categories().quCategories(), other)));
    }

    // The columns follow the period: another month, a single day (its month's figures) and a
    // change of the book, each read once per load of the list.
    void columnsFollowThePeriod()
    {
        GridWindowFixture f;
        Book book(f);
        book.budget(book.food, 100);
        f.open();
        QCOMPARE(cell(f.dm(), book.food, "bleft"), QStringLiteral("50.00"));

        f.main().sideBar().setCalendarDate(QDate(2024, 4, 2));
        f.main().sideBar().mcActivityCalendarClick();
        QCOMPARE(cell(f.dm(), book.food, "budget"), QStringLiteral("100.00"));
        QCOMPARE(cell(f.dm(), book.food, "bleft"), QStringLiteral("100.00"));

        f.main().sideBar().setCalendarDate(QDate(2024, 3, 4));
        f.main().sideBar().mcActivityCalendarDblClick();
        QVERIFY(f.main().sideBar().DayMode());
        QCOMPARE(cell(f.dm(), book.food, "bleft"), QStringLiteral("50.00"));

        addTransaction(f.dm(), QDate(2024, 3, 4), ttExpense, 70, book.food, QStringLiteral("party"));
        f.main().RefreshAfterChange();
        QCOMPARE(cell(f.dm(), book.food, "bleft"), QStringLiteral("-20.00"));
        QCOMPARE(f.main().categoriesTab().budgetBarAt(rowOf(f.dm().categories().quCategories(), book.food))->color,
                 SideBarArea::TotalColor(0, 1));
    }

    // A click on "Left" or "Budget" orders the categories by the figure shown, and follows the
    // figures when the month changes.
    void columnsSort()
    {
        GridWindowFixture f;
        Book book(f);
        book.budget(book.food, 100);  // 50 left
        book.budget(book.fuel, 300);  // 205 left
        book.budget(book.books, 100); // -30 left
        f.open();
        f.main().Overview1Click(TfmMain::TabCategories);
        DataGrid &grid = f.main().categoriesTab().grid();
        const DataSet &list = f.dm().categories().quCategories();
        const auto order = [&list](const QVector<int> &ids) {
            QVector<int> rows;
            for (const int id : ids)
                rows << rowOf(list, id);
            return std::is_sorted(rows.cbegin(), rows.cend()) && !rows.contains(-1);
        };
        grid.setSortList({{QStringLiteral("bleft"), false}});
        QVERIFY(order({book.books, book.food, book.fuel}));
        grid.setSortList({{QStringLiteral("budget"), true}});
        QVERIFY(order({book.fuel, book.food}));
        grid.setSortList({{QStringLiteral("bleft"), true}});
        QVERIFY(order({book.fuel, book.food, book.books}));

        // In April nothing is spent: Fuel still has the most left, Books now more than Food.
        book.budget(book.books, 120);
        f.main().sideBar().setCalendarDate(QDate(2024, 4, 2));
        f.main().sideBar().mcActivityCalendarClick();
        QVERIFY(order({book.fuel, book.books, book.food}));
    }

    // Behind another tab the Categories tab's lists are measured once they come into view: after a
    // month switch made on the Transactions tab they show the new month, no figure cut.
    void hiddenTabShowsTheNewMonth()
    {
        GridWindowFixture f;
        Book book(f);
        book.budget(book.food, 100);
        book.budget(book.food, 98765432.5, monthOf(2024, 4));
        addTransaction(f.dm(), QDate(2024, 4, 2), ttIncome, 12345678.9, book.salary, QStringLiteral("bonus"));
        f.open();
        QCOMPARE(f.main().activeTab(), int(AreaHost::TabTransactions));

        f.main().sideBar().setCalendarDate(QDate(2024, 4, 2));
        f.main().sideBar().mcActivityCalendarClick();
        f.main().Overview1Click(AreaHost::TabCategories);
        DataGrid &grid = f.main().categoriesTab().grid();
        QVERIFY(grid.isVisible());
        QCOMPARE(cell(f.dm(), book.food, "budget"), QStringLiteral("98,765,432.50"));
        QCOMPARE(cell(f.dm(), book.salary, "inflow"), QStringLiteral("12,345,678.90"));
        for (const char *field : {"inflow", "budget", "bleft"}) {
            const int column = grid.columnOfField(QLatin1String(field));
            for (int row = 0; row < grid.model()->rowCount(); ++row) {
                const QString text = grid.cellText(grid.model()->index(row, column));
                QVERIFY2(grid.columnWidth(column) >= QFontMetricsF(grid.font()).horizontalAdvance(text) + 5,
                         qPrintable(text));
            }
        }
    }

    // "Budget left": expense categories only, an overspending counted as nothing left rather than
    // taken from another's remainder; hidden in a month without budgets, and gone after undo.
    void sideBarBudgetLeft()
    {
        GridWindowFixture f;
        Book book(f);
        f.open();
        UndoHistory &history = f.main().undoCommands().undoHistory();
        history.closeStep();
        history.clear();
        QVERIFY(budgetLeftShape(f.main())->isHidden());

        f.dm().budgets().SetBudgets({{book.food, Budgets::EveryMonth, money(100)},
                                     {book.books, Budgets::EveryMonth, money(100)},
                                     {book.salary, Budgets::EveryMonth, money(5000)}});
        QCoreApplication::processEvents();
        history.closeStep();
        f.main().RefreshAfterChange();
        QVERIFY(!budgetLeftShape(f.main())->isHidden());
        const double left = f.dm().budgets().BudgetLeft(monthOf(2024, 3));
        QCOMPARE(left, 50.0); // Food's 50; Books' overspending of 30 does not eat into it
        QCOMPARE(budgetLeftText(f.main()), Formats::formatFloat(Formats::Money, left));
        QCOMPARE(qobject_cast<TotalShape *>(budgetLeftShape(f.main()))->brushColor(),
                 toQColor(SideBarArea::TotalColor(50, 30), f.main().palette()));

        // A month without a budget of its own shows none.
        f.dm().budgets().SetBudgets({{book.food, Budgets::EveryMonth, std::nullopt},
                                     {book.books, Budgets::EveryMonth, std::nullopt},
                                     {book.salary, Budgets::EveryMonth, std::nullopt},
                                     {book.food, monthOf(2024, 3), money(80)}});
        f.main().sideBar().setCalendarDate(QDate(2024, 4, 2));
        f.main().sideBar().mcActivityCalendarClick();
        QVERIFY(budgetLeftShape(f.main())->isHidden());
        f.main().sideBar().setCalendarDate(QDate(2024, 3, 2));
        f.main().sideBar().mcActivityCalendarClick();
        QCOMPARE(budgetLeftText(f.main()), QStringLiteral("30.00"));
        QCoreApplication::processEvents();
        history.closeStep();

        // Undo brings back the first budgets, a second undo removes them all.
        history.undo();
        QCOMPARE(budgetLeftText(f.main()), QStringLiteral("50.00"));
        history.undo();
        QVERIFY(budgetLeftShape(f.main())->isHidden());
    }

    void overviewLine_data()
    {
        QTest::addColumn<bool>("budgeted");
        QTest::newRow("no budget: no line") << false;
        QTest::newRow("budgets: the line") << true;
    }
    void overviewLine()
    {
        QFETCH(bool, budgeted);
        GridWindowFixture f;
        Book book(f);
        if (budgeted) {
            book.budget(book.food, 100);
            book.budget(book.fuel, 40, monthOf(2024, 2));
            book.budget(book.salary, 900); // income: not an expense
        }
        f.open();
        f.main().Overview1Click(TfmMain::TabOverview);
        const QVector<double> line = f.main().overviewTab().chart().figures(QStringLiteral("Budgeted Expenses"));
        if (!budgeted) {
            QVERIFY(line.isEmpty());
            return;
        }
        // The twelve months up to March 2024 and the six ahead of it.
        QVector<double> expected(18, 100.0);
        expected[10] = 140; // February
        QCOMPARE(line, expected);
    }

    void reportColumns_data()
    {
        QTest::addColumn<bool>("budgeted");
        QTest::newRow("no budget") << false;
        QTest::newRow("budgets") << true;
    }
    void reportColumns()
    {
        QFETCH(bool, budgeted);
        GridWindowFixture f;
        Book book(f);
        if (budgeted)
            book.budget(book.books, 100);
        f.open();
        f.main().categoriesTab().sbPrintCategoriesClick();
        QCOMPARE(f.ui().previews.size(), 1);
        const PreparedReport &report = f.ui().previews.constFirst();
        QCOMPARE(textsOf(report).contains(QStringLiteral("Budget")), budgeted);
        QCOMPARE(textsOf(report).contains(QStringLiteral("Left")), budgeted);
        QStringList books = {QStringLiteral("Books"), QStringLiteral("Expense"), QStringLiteral("1"), QString(),
                             QStringLiteral("130.00")};
        if (budgeted)
            books << QStringLiteral("100.00") << QStringLiteral("-30.00");
        QCOMPARE(rowTexts(report, QStringLiteral("Books")), books);
        if (budgeted) // a category without budget prints empty cells
            QCOMPARE(rowTexts(report, QStringLiteral("Fuel")).mid(5), (QStringList{QString(), QString()}));
    }
};

QTEST_MAIN(TestBudgetViews)
#include "tst_budget_views.moc"
