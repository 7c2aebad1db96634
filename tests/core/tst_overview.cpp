/*
 * Checks the twelve-month overview that PeriodFigures::OverviewMonths returns for the month
 * holding a given day. It compares each month with sums taken straight from the transactions table
 * in SQL, and carries the running balance in from every earlier row. Each test builds its own book
 * through DataModuleFixture and inserts rows with literal dates. One test reads two overlapping
 * windows, changes the book (including through a second Connection on the same file) and reads
 * both again, so months kept from the first read must follow the change. Another checks that
 * quRunTotalReport's controls end up enabled whether the read succeeds or throws DbError.
 */
#include "DataModuleFixture.h"

#include "clock.h"
#include "dates.h"
#include "engine/Connection.h"
#include "engine/DbError.h"

#include <QTest>

namespace {

// Writes a date between hash signs, the date literal form used by every statement in these tests.
QString literal(const QDate &date)
{
    return QLatin1Char('#') + date.toString(Qt::ISODate) + QLatin1Char('#');
}

void addRow(DataModuleFixture &f, const QDate &date, int type, double inflow, double outflow)
{
    f.exec(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes) "
                          "VALUES (%1, %2, %3, 0, %4, 0, '')")
               .arg(literal(date))
               .arg(inflow)
               .arg(outflow)
               .arg(type));
}

// The figures as plain SQL gives them, one month at a time.
double sqlSum(Tdm &dm, const QString &expression, const QString &where)
{
    return dm
        .ExecScalar(QStringLiteral("SELECT %1 AS v FROM transactions WHERE %2").arg(expression, where),
                    QStringLiteral("v"))
        .toDouble();
}

// The twelve months from firstMonth on, as plain SQL gives them.
void compareWithSql(Tdm &dm, const QVector<OverviewMonth> &months, const QDate &firstMonth)
{
    QCOMPARE(months.size(), 12);
    // The running balance starts from every row before the window: for a window from April 2007,
    // that is all of 2006 and January to March 2007.
    double running =
        sqlSum(dm, QStringLiteral("sum(inflow-outflow)"), QStringLiteral("tdate < %1").arg(literal(firstMonth)));
    for (int i = 0; i < 12; ++i) {
        const QDate month = firstMonth.addMonths(i);
        const QString within =
            QStringLiteral("tdate >= %1 AND tdate < %2").arg(literal(month), literal(month.addMonths(1)));
        const double income = sqlSum(dm, QStringLiteral("sum(inflow)"), within);
        const double expense = sqlSum(dm, QStringLiteral("sum(outflow)"), within);
        running += income - expense;
        // Months are counted from year 0, so March 2008 is 2008 * 12 + 3 - 1 = 24098.
        QCOMPARE(months[i].monthNumber, month.year() * 12 + month.month() - 1);
        QCOMPARE(months[i].income, income);
        QCOMPARE(months[i].expense, expense);
        QCOMPARE(months[i].net, income - expense);
        // The running figure gets an absolute tolerance because it sums many months; a failure
        // message names the month.
        QVERIFY2(qAbs(months[i].running - running) < 1e-6, qPrintable(month.toString()));
    }
}

} // namespace

class TestOverview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears the date fixed with Clock::setToday after each test function, so it cannot leak into
    // the next one.
    void cleanup() { Clock::setToday({}); }

    void twelveMonthsAgreeWithPlainSql_data();
    void twelveMonthsAgreeWithPlainSql();
    void keptMonthsFollowChanges_data();
    void keptMonthsFollowChanges();
    void emptyBookGivesTwelveZeros();
    void leavesTheSummaryControlsAsFound();
};

void TestOverview::twelveMonthsAgreeWithPlainSql_data()
{
    QTest::addColumn<QDate>("calendar");
    QTest::addColumn<QDate>("firstMonth");
    // Each window ends with the calendar's month and starts on the first of the month eleven
    // months earlier.
    QTest::newRow("March 2008") << QDate(2008, 3, 10) << QDate(2007, 4, 1);
    // Month numbers cross the year boundary.
    QTest::newRow("January 2008") << QDate(2008, 1, 31) << QDate(2007, 2, 1);
    QTest::newRow("December 2007") << QDate(2007, 12, 1) << QDate(2007, 1, 1);
}

void TestOverview::twelveMonthsAgreeWithPlainSql()
{
    QFETCH(QDate, calendar);
    QFETCH(QDate, firstMonth);
    Clock::setToday(QDate(2008, 3, 10));
    DataModuleFixture f;
    // Before every window, at the edges of months, a gap of empty months, and one in the future
    // inside the calendar's month.
    addRow(f, QDate(2006, 12, 31), 2, 1000, 0);
    addRow(f, QDate(2007, 1, 1), 1, 0, 40.25);
    addRow(f, QDate(2007, 3, 31), 1, 0, 120);
    addRow(f, QDate(2007, 4, 1), 2, 2500, 0);
    addRow(f, QDate(2007, 4, 30), 1, 0, 812.4);
    addRow(f, QDate(2007, 5, 15), 3, 19.99, 0);
    addRow(f, QDate(2007, 12, 24), 1, 0, 300);
    addRow(f, QDate(2008, 1, 1), 2, 2500, 0);
    addRow(f, QDate(2008, 1, 31), 1, 0, 95.5);
    addRow(f, QDate(2008, 2, 29), 1, 0, 60);
    addRow(f, QDate(2008, 3, 28), 1, 0, 999.99); // after "today"
    addRow(f, QDate(2008, 4, 1), 2, 5000, 0);    // after every window

    const QVector<OverviewMonth> months = f.dm->period().OverviewMonths(Dates::toDays(calendar));
    compareWithSql(*f.dm, months, firstMonth);
    // QCOMPARE in compareWithSql returns only from that helper, so a failure there is caught here
    // before the checks below run.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(months.last().monthNumber, calendar.year() * 12 + calendar.month() - 1);
    // Here the window starts in April 2007. The rows before it give 1000 - 40.25 - 120 = 839.75,
    // and April's net is 2500 - 812.4 = 1687.6, so the first running figure is 2527.35. March
    // 2008's only row is the 999.99 expense.
    if (calendar == QDate(2008, 3, 10)) {
        // Everything before April 2007 plus April's net income; March's future row counts.
        QVERIFY(qAbs(months.first().running - (1000 - 40.25 - 120 + 2500 - 812.4)) < 1e-6);
        QVERIFY(qAbs(months.last().expense - 999.99) < 1e-6);
    }
}

void TestOverview::emptyBookGivesTwelveZeros()
{
    DataModuleFixture f;
    const QVector<OverviewMonth> months = f.dm->period().OverviewMonths(Dates::toDays(QDate(2008, 3, 1)));
    QCOMPARE(months.size(), 12);
    for (const OverviewMonth &month : months)
        QVERIFY(month.income == 0 && month.expense == 0 && month.net == 0 && month.running == 0);
}

// The months read for one window are kept for the next (a click on the month before reads one
// month); every change to the book, whoever makes it, is seen.
void TestOverview::keptMonthsFollowChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("insert") << QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid) "
                                              "VALUES (#2007-06-10#, 0, 33.5, 0, 1, 0)");
    // The 120 expense of 31 March 2007 is a month of the February window, but in the March window
    // it is part of the opening balance.
    QTest::newRow("amount changed") << QStringLiteral("UPDATE transactions SET outflow = 7 WHERE outflow = 120");
    QTest::newRow("moved to another month")
        << QStringLiteral("UPDATE transactions SET tdate = #2007-09-01# WHERE tdate = #2007-04-30#");
    QTest::newRow("delete") << QStringLiteral("DELETE FROM transactions WHERE inflow = 2500");
    QTest::newRow("by another program") << QStringLiteral("other");
}

void TestOverview::keptMonthsFollowChanges()
{
    QFETCH(QString, change);
    DataModuleFixture f;
    addRow(f, QDate(2007, 3, 31), 1, 0, 120);
    addRow(f, QDate(2007, 4, 1), 2, 2500, 0);
    addRow(f, QDate(2007, 4, 30), 1, 0, 812.4);
    addRow(f, QDate(2008, 1, 31), 1, 0, 95.5);
    PeriodFigures &period = f.dm->period();
    // Both windows are read once so that their months are already kept before the change.
    compareWithSql(*f.dm, period.OverviewMonths(Dates::toDays(QDate(2008, 3, 10))), QDate(2007, 4, 1));
    compareWithSql(*f.dm, period.OverviewMonths(Dates::toDays(QDate(2008, 2, 10))), QDate(2007, 3, 1));
    if (change == QLatin1String("other")) {
        // The insert goes through a second Connection on the same database file, not through the
        // fixture.
        Connection other;
        other.open(f.databasePath());
        other.execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid) VALUES "
                                     "(#2007-11-20#, 0, 77, 0, 1, 0)"));
    } else {
        f.exec(change);
    }
    compareWithSql(*f.dm, period.OverviewMonths(Dates::toDays(QDate(2008, 3, 10))), QDate(2007, 4, 1));
    compareWithSql(*f.dm, period.OverviewMonths(Dates::toDays(QDate(2008, 2, 10))), QDate(2007, 3, 1));
}

void TestOverview::leavesTheSummaryControlsAsFound()
{
    DataModuleFixture f;
    addRow(f, QDate(2008, 3, 5), 1, 0, 10);
    f.dm->period().OverviewMonths(Dates::toDays(QDate(2008, 3, 1)));
    QVERIFY(!f.dm->period().quRunTotalReport().controlsDisabled());
    // A failing query gives the suspension back too.
    f.dm->period().quRunTotalReport().setCommandText(QStringLiteral("SELECT nothing FROM nowhere WHERE tdate >= :from_date"));
    // A statement on a table that does not exist makes the read throw DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, f.dm->period().OverviewMonths(Dates::toDays(QDate(2008, 4, 1))));
    QVERIFY(!f.dm->period().quRunTotalReport().controlsDisabled());
}

QTEST_GUILESS_MAIN(TestOverview)
#include "tst_overview.moc"
