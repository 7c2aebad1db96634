/*
 * Drives the main window through a fixture with a fixed today, writing categories and transactions
 * with BudgetRows before the window opens. It checks the overview chart's months and figures as
 * the calendar moves, how its month labels are laid out at various widths, and the printed
 * reports' period heading, rows and paper size. It also checks that the data lists are enabled
 * again after printing or a thrown error, and that nothing is printed without a connection. The
 * fixture's ui() records each preview's title and report, and plays queued actions against them.
 */
#include "BudgetRows.h"
#include "GridWindowFixture.h"

#include "OverviewChart.h"
#include "areas/OverviewTab.h"
#include "areas/SideBar.h"
#include "dates.h"
#include "engine/DbError.h"
#include "ReportTexts.h"
#include "reports/PreparedReport.h"
#include "ui_main.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace ReportTexts;

namespace {

// The texts under a chart's plot (its month labels) as laid out, blanks trimmed.
QStringList monthAxisTexts(const QChartView &view)
{
    // The month labels are taken to be the visible text items whose top is at or below the bottom
    // of the plot area. They are read from the laid-out scene, not from the chart's label list, so
    // clipped or missing labels show up.
    QStringList texts;
    const qreal below = view.chart()->plotArea().bottom();
    for (const QGraphicsItem *item : view.scene()->items()) {
        // A scene holds items of many kinds, and only text items carry label text.
        const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
        if (text && text->isVisible() && text->sceneBoundingRect().top() >= below)
            texts << text->toPlainText().trimmed();
    }
    return texts;
}

} // namespace

class TestOverviewReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // US English is fixed so dates print as 2/14/2008 and amounts as 1,234,567.89 on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The chart follows the calendar while its tab is shown, with the data module's figures.
    void overviewChartFollowsTheCalendar()
    {
        GridWindowFixture f(QDate(2008, 3, 10));
        const int food = BudgetRows::addCategory(f.dm(), QStringLiteral("Food"), ttExpense);
        const int pay = BudgetRows::addCategory(f.dm(), QStringLiteral("Pay"), ttIncome);
        // The 500 on 31 March 2007 falls before the twelve-month window, so it appears only in the
        // running total.
        BudgetRows::addTransaction(f.dm(), QDate(2007, 3, 31), ttIncome, 500, pay);
        BudgetRows::addTransaction(f.dm(), QDate(2007, 4, 2), ttIncome, 2000, pay);
        BudgetRows::addTransaction(f.dm(), QDate(2007, 4, 20), ttExpense, 150.5, food);
        BudgetRows::addTransaction(f.dm(), QDate(2008, 3, 25), ttExpense, 80, food);
        f.open();
        f.main().overviewTab().monthsBox().setValue(0); // the twelve months alone
        f.main().Overview1Click(TfmMain::TabOverview);
        OverviewChart &chart = f.main().overviewTab().chart();
        QCOMPARE(chart.monthLabels().size(), 12);
        QCOMPARE(chart.monthLabels().first(), QStringLiteral("Apr,07"));
        QCOMPARE(chart.monthLabels().last(), QStringLiteral("Mar,08"));
        QCOMPARE(chart.figures(QStringLiteral("Income")).first(), 2000.0);
        QCOMPARE(chart.figures(QStringLiteral("Expenses")).last(), 80.0);
        // April 2007 gives 2000 − 150.5 = 1849.5. Adding the earlier 500 gives a running total of
        // 2349.5.
        QCOMPARE(chart.figures(QStringLiteral("Net Income")).first(), 1849.5);
        QCOMPARE(chart.figures(QStringLiteral("Running Total")).first(), 2349.5);
        // March 2008 subtracts 80, so 2349.5 − 80 = 2269.5.
        QCOMPARE(chart.figures(QStringLiteral("Running Total")).last(), 2269.5);

        // A month switch redraws: January crosses the year.
        f.main().sideBar().setCalendarDate(QDate(2008, 1, 15));
        // With January 2008 shown, the window runs from February 2007 to January 2008, and January
        // has no expenses yet.
        f.main().sideBar().mcActivityCalendarClick();
        QCOMPARE(chart.monthLabels().first(), QStringLiteral("Feb,07"));
        QCOMPARE(chart.figures(QStringLiteral("Expenses")).last(), 0.0);

        // A quick change elsewhere shows at the next redraw.
        BudgetRows::addTransaction(f.dm(), QDate(2008, 1, 3), ttExpense, 19.5, food);
        // The new 19.5 appears only once the window is told of the change.
        f.main().RefreshAfterChange();
        QCOMPARE(chart.figures(QStringLiteral("Expenses")).last(), 19.5);
    }

    // Every month label shown is whole, at the first start's width as on a wide window: level
    // where they fit side by side, upright where they do not, and on a narrow chart every
    // second month named (the latest always).
    void monthLabelsStayWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("named");
        // Each row gives the chart width, the expected label angle (−90 upright, 0 level) and how
        // many labels are named.
        QTest::newRow("narrow") << 320 << -90 << 6;
        QTest::newRow("first start") << 540 << -90 << 12;
        QTest::newRow("wide") << 1600 << 0 << 12;
    }

    void monthLabelsStayWhole()
    {
        QFETCH(int, width);
        QFETCH(int, angle);
        QFETCH(int, named);
        OverviewChart chart;
        chart.resize(width, 320);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QVector<OverviewMonth> months;
        for (int i = 0; i < 12; ++i)
            months.append({2023 * 12 + 5 + i, 2000.0 + i * 10, 1500.0, 500.0 + i * 10, 20000.0 + i * 500});
        chart.draw(months);
        // The short wait lets the scene finish its layout before the labels are read.
        QTest::qWait(100);
        QStringList shown = monthAxisTexts(chart);
        // Months left unnamed on a narrow chart show as blank texts, so those are dropped before
        // counting.
        shown.removeAll(QString());
        QCOMPARE(shown.size(), named);
        for (const QString &text : std::as_const(shown))
            QVERIFY2(chart.monthLabels().contains(text), qPrintable(text + " cut in: " + shown.join(" | ")));
        // The latest month must always be named, even when only every second one is.
        QVERIFY(shown.contains(chart.monthLabels().constLast()));
        QCOMPARE(chart.chart()->axes(Qt::Horizontal).first()->labelsAngle(), angle);
    }

    // The period heading: the month or the chosen day, and the Transactions tab's search only.
    void printedPeriod_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QString>("transactionSearch");
        QTest::addColumn<QString>("categorySearch");
        QTest::addColumn<QString>("period");
        QTest::newRow("month") << false << ""
                               << ""
                               << "February, 2008";
        // The search text is quoted as typed, so "rent" keeps its lower case in the day row.
        QTest::newRow("month and search") << false << "Rent"
                                          << ""
                                          << "February, 2008, search for \"Rent\"";
        QTest::newRow("day and search") << true << "rent"
                                        << ""
                                        << "2/14/2008, search for \"rent\"";
        // A search on the Categories tab changes the category rows but never the heading.
        QTest::newRow("category search is not named") << false << ""
                                                      << "Foo"
                                                      << "February, 2008";
    }
    void printedPeriod()
    {
        QFETCH(bool, dayMode);
        QFETCH(QString, transactionSearch);
        QFETCH(QString, categorySearch);
        QFETCH(QString, period);
        GridWindowFixture f(QDate(2008, 2, 14));
        const int rent = BudgetRows::addCategory(f.dm(), QStringLiteral("Rent"), ttExpense);
        const int food = BudgetRows::addCategory(f.dm(), QStringLiteral("Food"), ttExpense);
        BudgetRows::addCategory(f.dm(), QStringLiteral("Salary"), ttIncome);
        BudgetRows::addTransaction(f.dm(), QDate(2008, 2, 14), ttExpense, 1200, rent, QStringLiteral("February rent"));
        // This amount prints rounded to 1,234,567.89. With the 35 "Market" row, Food totals
        // 1,234,602.89 over 2 transactions.
        BudgetRows::addTransaction(f.dm(), QDate(2008, 2, 14), ttExpense, 1234567.891, food,
                                   QStringLiteral("Big shop"));
        BudgetRows::addTransaction(f.dm(), QDate(2008, 2, 20), ttExpense, 35, food, QStringLiteral("Market"));
        f.open();
        if (dayMode) {
            f.main().sideBar().setCalendarDate(QDate(2008, 2, 14));
            // A double-click on the calendar switches the lists to the chosen day.
            f.main().sideBar().mcActivityCalendarDblClick();
            QVERIFY(f.main().sideBar().DayMode());
        }
        f.main().transactionsTab().searchBox().setText(transactionSearch);
        f.main().categoriesTab().searchBox().setText(categorySearch);

        f.main().transactionsTab().sbPrintTransactionsClick();
        f.main().categoriesTab().sbPrintCategoriesClick();
        // The previews are recorded in the order the reports are printed.
        QCOMPARE(f.ui().previewTitles, QStringList({QStringLiteral("Preview - Transactions Report"),
                                                    QStringLiteral("Preview - Monthly Summary by Categories")}));
        const PreparedReport &transactions = f.ui().previews[0];
        const PreparedReport &categories = f.ui().previews[1];
        QVERIFY(textsOf(transactions).contains(period));
        QVERIFY(textsOf(categories).contains(period));
        // The two reports use different paper: A4 for transactions and Letter for categories.
        QCOMPARE(transactions.paper, QPageSize::A4);
        QCOMPARE(categories.paper, QPageSize::Letter);

        // The rows the lists show, as they show them.
        const QStringList printed = textsOf(transactions);
        // "Market", on 20 February, drops out in day mode and under either search. "Big shop"
        // drops out only under a search, since neither its note nor Food matches "Rent".
        QCOMPARE(printed.contains(QStringLiteral("Market")), !dayMode && transactionSearch.isEmpty());
        QCOMPARE(printed.contains(QStringLiteral("Big shop")), transactionSearch.isEmpty());
        if (transactionSearch.isEmpty())
            QCOMPARE(rowTexts(transactions, QStringLiteral("Big shop")),
                     QStringList({QStringLiteral("2/14/2008"), QStringLiteral("Food"), QStringLiteral("Big shop"),
                                  QString(), QStringLiteral("1,234,567.89")}));
        const QStringList categoryTexts = textsOf(categories);
        // The category search "Foo" hides Rent along with the rest.
        QCOMPARE(categoryTexts.contains(QStringLiteral("Rent")), categorySearch.isEmpty());
        if (categorySearch.isEmpty()) {
            // A category without transactions: a count of 0 and blank amounts; the type by its name.
            QCOMPARE(rowTexts(categories, QStringLiteral("Salary")),
                     QStringList({QStringLiteral("Salary"), QStringLiteral("Income"), QStringLiteral("0"), QString(),
                                  QString()}));
            QCOMPARE(rowTexts(categories, QStringLiteral("Food")),
                     QStringList({QStringLiteral("Food"), QStringLiteral("Expense"), QStringLiteral("2"), QString(),
                                  QStringLiteral("1,234,602.89")}));
        }
        // The lists hear again after the printing.
        QVERIFY(!f.dm().transactions().quTransactions().controlsDisabled());
        QVERIFY(!f.dm().categories().quCategories().controlsDisabled());
    }

    // A failure while the report is out resumes both lists before it travels on.
    void failureResumesTheLists()
    {
        GridWindowFixture f(QDate(2008, 2, 14));
        f.open();
        // Both queued actions throw, one per report, so the error comes out of each print click.
        const auto fail = [](ReportPreview &) { throw DbError(QStringLiteral("disk gone")); };
        f.ui().previewActions << fail << fail;
        QVERIFY_THROWS_EXCEPTION(DbError, f.main().transactionsTab().sbPrintTransactionsClick());
        QVERIFY_THROWS_EXCEPTION(DbError, f.main().categoriesTab().sbPrintCategoriesClick());
        // Even after the errors, both lists must be enabled again.
        QVERIFY(!f.dm().transactions().quTransactions().controlsDisabled());
        QVERIFY(!f.dm().categories().quCategories().controlsDisabled());
    }

    void nothingPrintsWithoutConnection()
    {
        GridWindowFixture f(QDate(2008, 2, 14));
        f.open();
        f.dm().connection().close();
        // The clicks are made without an exception check, so they must return quietly and leave no
        // preview.
        f.main().transactionsTab().sbPrintTransactionsClick();
        f.main().categoriesTab().sbPrintCategoriesClick();
        QVERIFY(f.ui().previews.isEmpty());
    }
};

QTEST_MAIN(TestOverviewReports)
#include "tst_overview_reports.moc"
