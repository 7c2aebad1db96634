#include "BudgetRows.h"
#include "GridWindowFixture.h"

#include "OverviewChart.h"
#include "ReportTexts.h"
#include "Storage.h"
#include "areas/OverviewTab.h"
#include "areas/SideBar.h"
#include "areas/TransactionsTab.h"
#include "formats.h"
#include "widgets/AmountEdit.h"

#include <QLabel>
#include <QSpinBox>
#include <QTest>

using namespace BudgetRows;

namespace {

// Today is 10 December 2027 with 500.00 in the account. Each month from January on the rent of
// 800.00 goes on the 3rd and the pay of 750.00 comes on the 25th, so the balance closes each
// month 50.00 lower and each 3rd dips below zero, lowest on 3 June 2028: -550.00.
void writeDippingBook(Tdm &dm)
{
    const int pay = addCategory(dm, QStringLiteral("Pay"), ttIncome);
    const int rent = addCategory(dm, QStringLiteral("Rent"), ttExpense);
    addTransaction(dm, QDate(2027, 11, 30), ttIncome, 500, pay);
    addSchedule(dm, ttExpense, 800, rent, ScheduleCode::Monthly, QDate(2028, 1, 3), {}, false, QStringLiteral("flat"));
    addSchedule(dm, ttIncome, 750, pay, ScheduleCode::Monthly, QDate(2028, 1, 25));
}

QVector<double> zeros(int count)
{
    return QVector<double>(count, 0.0);
}

} // namespace

class TestProjectionView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void overviewShowsTheMonthsAheadAndWarns();
    void monthsAndThresholdAreKept();
    void tipListsAMonthsOccurrences();
    void sideBarShowsTheProjectedBalanceOfAFutureMonth();
    void reportListsTheExpectedAfterTheBooked();
};

void TestProjectionView::overviewShowsTheMonthsAheadAndWarns()
{
    GridWindowFixture f(QDate(2027, 12, 10));
    writeDippingBook(f.dm());
    f.open();
    f.main().Overview1Click(TfmMain::TabOverview);
    OverviewTab &tab = f.main().overviewTab();
    const OverviewChart &chart = tab.chart();

    // Six months ahead by default, after the twelve up to today's month.
    QCOMPARE(tab.monthsBox().value(), 6);
    QCOMPARE(chart.monthLabels().size(), 18);
    QCOMPARE(chart.monthLabels().at(11), QStringLiteral("Dec,27"));
    QCOMPARE(chart.monthLabels().last(), QStringLiteral("Jun,28"));
    QCOMPARE(chart.figures(QStringLiteral("Running Total")).size(), 12);
    QCOMPARE(chart.figures(QStringLiteral("Running Total")).last(), 500.0);
    QCOMPARE(chart.figures(QStringLiteral("Projected Balance")), QVector<double>({500, 450, 400, 350, 300, 250, 200}));
    QCOMPARE(chart.figures(QStringLiteral("Expected Expenses")), zeros(12) + QVector<double>(6, 800));
    QCOMPARE(chart.figures(QStringLiteral("Expected Income")), zeros(12) + QVector<double>(6, 750));
    QCOMPARE(chart.figures(QStringLiteral("Expenses")), zeros(18));
    // Each month ahead dips below zero on the 3rd.
    QCOMPARE(chart.figures(QStringLiteral("Lowest Balance")), QVector<double>({-300, -350, -400, -450, -500, -550}));

    QVERIFY(tab.warning().isVisibleTo(&f.main()));
    QCOMPARE(tab.warning().text(),
             QStringLiteral("The balance is projected to fall below 0.00 on 1/3/2028 (-550.00)."));

    // The threshold moves the first fall; below the lowest point there is none.
    tab.thresholdBox().setValue(-320);
    QCOMPARE(tab.warning().text(),
             QStringLiteral("The balance is projected to fall below -320.00 on 2/3/2028 (-550.00)."));
    tab.thresholdBox().setValue(-600);
    QVERIFY(!tab.warning().isVisibleTo(&f.main()));

    // Two months ahead: the lowest point within them.
    tab.thresholdBox().setValue(0);
    tab.monthsBox().setValue(2);
    QCOMPARE(chart.monthLabels().size(), 14);
    QCOMPARE(tab.warning().text(),
             QStringLiteral("The balance is projected to fall below 0.00 on 1/3/2028 (-350.00)."));

    // None ahead: the twelve months alone, the warning still looks at the rest of this month.
    tab.monthsBox().setValue(0);
    QCOMPARE(chart.monthLabels().size(), 12);
    QVERIFY(chart.figures(QStringLiteral("Projected Balance")).isEmpty());
    QVERIFY(!tab.warning().isVisibleTo(&f.main()));

    // A chart of the past gets no months ahead.
    tab.monthsBox().setValue(6);
    f.main().sideBar().setCalendarDate(QDate(2027, 6, 15));
    f.main().sideBar().mcActivityCalendarClick();
    QCOMPARE(chart.monthLabels().size(), 12);
    QCOMPARE(chart.monthLabels().last(), QStringLiteral("Jun,27"));
    QVERIFY(chart.figures(QStringLiteral("Projected Balance")).isEmpty());
}

void TestProjectionView::monthsAndThresholdAreKept()
{
    FrozenToday today(QDate(2027, 12, 10));
    MainWindowFixture f;
    f.window->overviewTab().monthsBox().setValue(3);
    f.window->overviewTab().thresholdBox().setValue(-125.5);
    f.restart();
    QCOMPARE(f.window->overviewTab().monthsBox().value(), 3);
    QCOMPARE(f.window->overviewTab().thresholdBox().value(), -125.5);
}

void TestProjectionView::tipListsAMonthsOccurrences()
{
    GridWindowFixture f(QDate(2027, 12, 10));
    const int food = addCategory(f.dm(), QStringLiteral("Food"), ttExpense);
    addSchedule(f.dm(), ttExpense, 1, food, ScheduleCode::Daily, QDate(2028, 1, 1), {}, false, QStringLiteral("bread"));
    f.open();
    f.main().Overview1Click(TfmMain::TabOverview);
    // January 2028 is the chart's 13th month: the first twelve days of its 31, then the count.
    const QStringList tip = f.main().overviewTab().chart().projectedTip(12).split(QLatin1Char('\n'));
    QCOMPARE(tip.first(), QStringLiteral("January 2028"));
    QCOMPARE(tip.at(1), QStringLiteral("Projected Balance: -31.00"));
    QVERIFY2(tip.contains(QStringLiteral("1/1/2028  Food  bread  -1.00")), qPrintable(tip.join('|')));
    QVERIFY(tip.contains(QStringLiteral("1/12/2028  Food  bread  -1.00")));
    QVERIFY(!tip.contains(QStringLiteral("1/13/2028  Food  bread  -1.00")));
    QCOMPARE(tip.last(), QStringLiteral("and 19 more"));
}

void TestProjectionView::sideBarShowsTheProjectedBalanceOfAFutureMonth()
{
    GridWindowFixture f(QDate(2027, 12, 10));
    writeDippingBook(f.dm());
    f.open();
    const auto *caption = f.main().findChild<QLabel *>(QStringLiteral("laRunningTotalCaption"));
    const auto *figure = f.main().findChild<QLabel *>(QStringLiteral("laRunningTotal"));
    QVERIFY(caption && figure);
    const auto showMonth = [&f](const QDate &date) {
        f.main().sideBar().setCalendarDate(date);
        f.main().sideBar().mcActivityCalendarClick();
    };

    showMonth(QDate(2028, 3, 15));
    QCOMPARE(caption->text(), QStringLiteral("Projected Balance:"));
    QCOMPARE(figure->text(), QStringLiteral("350.00"));
    // Beyond the overview's months too.
    showMonth(QDate(2029, 12, 1));
    QCOMPARE(figure->text(), QStringLiteral("-700.00"));

    // Today's month and the past show the booked running total.
    for (const QDate &date : {QDate(2027, 12, 1), QDate(2027, 11, 1)}) {
        showMonth(date);
        QCOMPARE(caption->text(), QStringLiteral("Running Total:"));
        QCOMPARE(figure->text(), QStringLiteral("500.00"));
    }
}

// With the print command's option, the transactions report of a future month prints the booked
// rows, then the month's expected occurrences by date, marked; without it, the booked rows only.
// The option is kept.
void TestProjectionView::reportListsTheExpectedAfterTheBooked()
{
    GridWindowFixture f(QDate(2027, 12, 10));
    writeDippingBook(f.dm());
    const int repairs = addCategory(f.dm(), QStringLiteral("Repairs"), ttExpense);
    addTransaction(f.dm(), QDate(2028, 3, 1), ttExpense, 12.5, repairs, QStringLiteral("paint"));
    f.open();
    f.main().sideBar().setCalendarDate(QDate(2028, 3, 15));
    f.main().sideBar().mcActivityCalendarClick();

    TransactionsTab &tab = f.main().transactionsTab();
    QVERIFY(!tab.printsExpected());
    tab.sbPrintTransactionsClick();
    QVERIFY(!ReportTexts::textsOf(f.ui().previews.last()).contains(QStringLiteral("flat (expected)")));

    tab.setPrintsExpected(true);
    tab.sbPrintTransactionsClick();
    const PreparedReport &report = f.ui().previews.last();
    const auto row = [](const QDate &date, const char *category, const char *notes, const char *in, const char *out) {
        return QStringList{Formats::formatDate(Dates::toDays(date)), QLatin1String(category), QLatin1String(notes),
                           QLatin1String(in), QLatin1String(out)};
    };
    QCOMPARE(ReportTexts::rowTexts(report, QStringLiteral("paint")),
             row(QDate(2028, 3, 1), "Repairs", "paint", "", "12.50"));
    QCOMPARE(ReportTexts::rowTexts(report, QStringLiteral("flat (expected)")),
             row(QDate(2028, 3, 3), "Rent", "flat (expected)", "", "800.00"));
    QCOMPARE(ReportTexts::rowTexts(report, QStringLiteral("(expected)")),
             row(QDate(2028, 3, 25), "Pay", "(expected)", "750.00", ""));
    const QStringList texts = ReportTexts::textsOf(report);
    QVERIFY(texts.indexOf(QStringLiteral("paint")) < texts.indexOf(QStringLiteral("flat (expected)")));
    QVERIFY(texts.indexOf(QStringLiteral("flat (expected)")) < texts.indexOf(QStringLiteral("(expected)")));
    QCOMPARE(f.dm().storage().readInteger(QStringLiteral("Print\\IncludeExpected")), 1);
}

QTEST_MAIN(TestProjectionView)
#include "tst_projection_view.moc"
