// The side-bar calendar's day marks: the day figures, which days get which marks, the hover text,
// and the marks following changes and month switches.
#include "MainWindowFixture.h"

#include "CalendarCells.h"
#include "clock.h"
#include "dates.h"
#include "formats.h"
#include "ui_sidebar.h"
#include "widgets/ActivityCalendar.h"
#include "widgets/AmountEdit.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

namespace {

const QDate Today(2024, 3, 15);

QString iso(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

QString money(double value)
{
    return Formats::formatFloat(Formats::Money, value);
}

// March 2024 with expenses on three days (two rows on the 5th, one with a time of day and one with
// no inflow at all), a salary and a refund, rows on the neighbouring days of February and April
// that must not count, and schedules: a weekly expense from Monday the 4th, a monthly salary on the
// 25th, a weekly one that ended on the 12th, and a "Random" one that never falls due.
class MarksFixture : public MainWindowFixture
{
public:
    MarksFixture()
    {
        exec("INSERT INTO categories (name, typeid, color, backcolor) VALUES ('Groceries', 1, 'clWindowText', "
             "'clWindow')");
        window->CategoriesChanged();
        addRow(QDate(2024, 2, 29), 0, 70);
        addRow(QDate(2024, 3, 2), 0, 20, 1);
        addRow(QDate(2024, 3, 5), 0, 12.5, 1);
        exec("INSERT INTO transactions (tdate, outflow, catid, typeid, atid, notes) VALUES (45356.75, 27.5, 0, 1, 0, "
             "'evening')"); // 5 March 2024, 18:00
        addRow(QDate(2024, 3, 20), 0, 80, 1);
        addRow(QDate(2024, 3, 20), 15, 0, 3);
        addRow(QDate(2024, 3, 28), 1200, 0, 2);
        addRow(QDate(2024, 4, 1), 0, 90, 1);
        addSchedule(QDate(2024, 3, 4), 1, 0, 25, 1, QDate());           // weekly groceries
        addSchedule(QDate(2024, 3, 25), 4, 1500, 0, 2, QDate());        // monthly salary
        addSchedule(QDate(2024, 3, 1), 1, 0, 5, 1, QDate(2024, 3, 12)); // weekly, ended
        addSchedule(QDate(2024, 3, 7), 6, 0, 999, 1, QDate());          // random
        dm->schedules().RefreshSchedules(-1);
        window->RefreshAfterChange();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the main window was not shown");
    }

    ActivityCalendar &calendar() const { return *window->sideBar().mcActivityCalendar; }

    void addRow(const QDate &date, double inflow, double outflow, int type = 1)
    {
        exec(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes) VALUES "
                            "(#%1#, %2, %3, 0, %4, 0, '')")
                 .arg(iso(date))
                 .arg(inflow)
                 .arg(outflow)
                 .arg(type));
    }

    void addSchedule(const QDate &next, int rhythm, double inflow, double outflow, int type, const QDate &end)
    {
        exec(
            QStringLiteral("INSERT INTO schedule (tnext, tend, stype, inflow, outflow, catid, typeid, notes, hold) "
                           "VALUES (#%1#, %2, %3, %4, %5, 0, %6, '', 0)")
                .arg(iso(next), end.isValid() ? QLatin1Char('#') + iso(end) + QLatin1Char('#') : QStringLiteral("NULL"))
                .arg(rhythm)
                .arg(inflow)
                .arg(outflow)
                .arg(type));
    }
};

} // namespace

class TestCalendarMarks final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Clock::setToday(Today); }
    void cleanupTestCase() { Clock::setToday(QDate()); }

    // Every day of the month against the plain sums of its rows.
    void dayActualsMatchTheRows()
    {
        MarksFixture f;
        const CalendarMonthDays days = f.dm->period().DayActuals(Dates::toDays(QDate(2024, 3, 9)));
        QCOMPARE(days.size(), 31);
        for (int index = 0; index < days.size(); ++index) {
            const double from = Dates::toDays(QDate(2024, 3, index + 1));
            const QString range =
                QStringLiteral(" FROM transactions WHERE tdate >= %1 AND tdate < %2").arg(from).arg(from + 1);
            const double inflow = f.dm->ExecScalar("SELECT total(inflow)" + range).toDouble();
            const double outflow = f.dm->ExecScalar("SELECT total(outflow)" + range).toDouble();
            QCOMPARE(days.at(index).income, inflow);
            QCOMPARE(days.at(index).expense, outflow);
        }
        QCOMPARE(days.at(4).expense, 40.0);
        QCOMPARE(days.at(19).income, 15.0);
    }

    void marks_data()
    {
        QTest::addColumn<int>("dayOfMonth");
        QTest::addColumn<double>("expenseShare");
        QTest::addColumn<double>("incomeShare");
        QTest::addColumn<bool>("due");
        QTest::addColumn<double>("expectedIncome");
        QTest::addColumn<double>("expectedExpense");
        // The largest expense day is the 20th (80), the largest income day the 28th (1200).
        QTest::newRow("ended weekly's first") << 1 << 0.0 << 0.0 << true << 0.0 << 5.0;
        QTest::newRow("small expense") << 2 << 0.25 << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("nothing") << 3 << 0.0 << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("weekly's first") << 4 << 0.0 << 0.0 << true << 0.0 << 25.0;
        QTest::newRow("two rows, one with a time") << 5 << 0.5 << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("random never due") << 7 << 0.0 << 0.0 << false << 0.0 << 0.0;
        QTest::newRow("ended weekly's last") << 8 << 0.0 << 0.0 << true << 0.0 << 5.0;
        QTest::newRow("weekly, the other ends before its next") << 11 << 0.0 << 0.0 << true << 0.0 << 25.0;
        QTest::newRow("weekly alone") << 18 << 0.0 << 0.0 << true << 0.0 << 25.0;
        QTest::newRow("largest expense and a refund") << 20 << 1.0 << 15.0 / 1200 << false << 0.0 << 0.0;
        QTest::newRow("weekly and monthly together") << 25 << 0.0 << 0.0 << true << 1500.0 << 25.0;
        QTest::newRow("largest income") << 28 << 0.0 << 1.0 << false << 0.0 << 0.0;
    }

    void marks()
    {
        QFETCH(int, dayOfMonth);
        QFETCH(double, expenseShare);
        QFETCH(double, incomeShare);
        QFETCH(bool, due);
        QFETCH(double, expectedIncome);
        QFETCH(double, expectedExpense);
        MarksFixture f;
        const QDate date(2024, 3, dayOfMonth);
        QCOMPARE(f.calendar().expenseShare(date), expenseShare);
        QCOMPARE(f.calendar().incomeShare(date), incomeShare);
        const CalendarDay figures = f.calendar().dayFigures(date);
        QCOMPARE(figures.due, due);
        QCOMPARE(figures.expectedIncome, expectedIncome);
        QCOMPARE(figures.expectedExpense, expectedExpense);
    }

    // The due days are the occurrences the expected figures count: their sums are the side bar's.
    void dueDaysAddUpToTheExpectedFigures()
    {
        MarksFixture f;
        QList<int> dueDays;
        double income = 0;
        double expense = 0;
        for (int day = 1; day <= 31; ++day) {
            const CalendarDay figures = f.calendar().dayFigures(QDate(2024, 3, day));
            if (figures.due)
                dueDays << day;
            income += figures.expectedIncome;
            expense += figures.expectedExpense;
        }
        QCOMPARE(dueDays, (QList<int>{1, 4, 8, 11, 18, 25}));
        QCOMPARE(income, f.dm->period().expectedIncome());
        QCOMPARE(expense, f.dm->period().expectedExpense());
    }

    void toolTipOfAHoveredDay()
    {
        MarksFixture f;
        ActivityCalendar &calendar = f.calendar();
        QCoreApplication::processEvents();
        QWidget *viewport = calendar.findChild<QAbstractItemView *>()->viewport();
        viewport->repaint();
        const QDate date(2024, 3, 25);
        QCOMPARE(calendar.dateAt(dayCell(calendar, 25).center()), date);
        QCOMPARE(calendar.dayToolTip(date), QLocale().toString(date, QLocale::LongFormat) + "\nExpenses: " + money(0) +
                                                "\nIncome: " + money(0) + "\nExpected expenses: " + money(25) +
                                                "\nExpected income: " + money(1500));
        // Days of a neighbouring month carry no marks and no text.
        QVERIFY(calendar.dayToolTip(QDate(2024, 4, 1)).isEmpty());
    }

    void marksFollowAQuickEntryAndAMonthSwitch()
    {
        MarksFixture f;
        ActivityCalendar &calendar = f.calendar();
        const QDate today(2024, 3, 15);
        QCOMPARE(calendar.expenseShare(today), 0.0);
        QLineEdit *amount = f.window->sideBar().edAmount;
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, "160");
        f.window->btAddTransactionClick();
        QCOMPARE(calendar.dayFigures(today).expense, 160.0);
        // A new largest day halves the former one.
        QCOMPARE(calendar.expenseShare(today), 1.0);
        QCOMPARE(calendar.expenseShare(QDate(2024, 3, 20)), 0.5);

        calendar.setCurrentPage(2024, 4);
        QCOMPARE(f.window->CalendarMonth(), 202404);
        QCOMPARE(calendar.dayFigures(QDate(2024, 4, 1)).expense, 90.0);
        QCOMPARE(calendar.expenseShare(QDate(2024, 4, 1)), 1.0);
        QVERIFY(calendar.dayFigures(QDate(2024, 4, 1)).due); // weekly: 4 March + 4 weeks
        QVERIFY(calendar.dayFigures(QDate(2024, 4, 25)).due);
        QCOMPARE(calendar.dayFigures(QDate(2024, 3, 20)).expense, 0.0);
    }
};

QTEST_MAIN(TestCalendarMarks)
#include "tst_calendar_marks.moc"
