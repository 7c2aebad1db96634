/*
 * Checks the date rules behind schedules without a database: how type codes map to positions in
 * the display list, and how NextScheduleDate steps a date forward by one period of a given type.
 * Fixed rows pin month ends, leap days and year ends. A negative test covers unknown codes and bad
 * day counts. A sweep over every day from 1999 to 2032 checks general properties for each code,
 * and each check holds the QDate overload and the day-count (double) overload to the same answer.
 */
#include "dates.h"
#include "schedule_rules.h"

#include <QtTest>

#include <climits>
#include <limits>

// Needs no application object (QTEST_APPLESS_MAIN), since only pure functions are called.
class TestScheduleRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typeNamesAndIndexes();
    void nextDate_data();
    void nextDate();
    void noNextDate();
    void everyDayOfManyYears();
};

void TestScheduleRules::typeNamesAndIndexes()
{
    // The list order is not the code order: Random is first in the list although its code is 6, so
    // names and codes are checked through separate tables.
    const QStringList names = ScheduleTypeNamesInListOrder();
    const QStringList expected = {
        "Random",         "Daily",  "Weekly",           "Bi-Weekly",          "Semi-Monthly",
        "Monthly",        "Yearly", "Every two months", "Every three months", "Every four months",
        "Every half-year"};
    QCOMPARE(names, expected);

    // Code -> list index, by the type table.
    const int indexOfCode[ScheduleCode::Count] = {1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10};
    // Index 0 is not checked in reverse here; the fallback loop at the end expects it to give
    // Random along with the invalid indexes.
    for (int code = 0; code < ScheduleCode::Count; ++code) {
        QCOMPARE(ScheduleTypeIndex(code), indexOfCode[code]);
        if (code != ScheduleCode::Random)
            QCOMPARE(ScheduleTypeFromIndex(indexOfCode[code]), code);
    }
    // Looking a name up through its code's index shows the two tables line up, e.g. Monthly is
    // code 4 and sits at list index 5.
    QCOMPARE(names.at(ScheduleTypeIndex(ScheduleCode::Monthly)), QStringLiteral("Monthly"));
    QCOMPARE(names.at(ScheduleTypeIndex(ScheduleCode::EveryHalfYear)), QStringLiteral("Every half-year"));

    // Codes outside 0..10, including the extremes of int, map to -1, so a caller must test for -1
    // before indexing the name list.
    for (const int code : {-1, 11, 12, 100, INT_MIN, INT_MAX})
        QCOMPARE(ScheduleTypeIndex(code), -1);
    // The other direction has no error value: index 0 and every out-of-range index give Random.
    for (const int index : {0, -1, 11, 50, INT_MIN, INT_MAX})
        QCOMPARE(ScheduleTypeFromIndex(index), ScheduleCode::Random);
}

// Each row gives a type code, a start date and the one next date expected. Names ending in
// "(chosen)" mark cases where a rule had to pick between plausible answers.
void TestScheduleRules::nextDate_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("expected");

    auto row = [](const char *name, int code, QDate from, QDate expected) {
        QTest::newRow(name) << code << from << expected;
    };
    // The semi-monthly step depends on the start day and the month length: 1 Jan goes to 16 Jan
    // and 16 Jan to 1 Feb, but 15 Jan goes to 30 Jan and 1 Feb to 15 Feb.
    const int semi = ScheduleCode::SemiMonthly;
    row("semi 1 Jan", semi, QDate(2009, 1, 1), QDate(2009, 1, 16));
    row("semi 16 Jan", semi, QDate(2009, 1, 16), QDate(2009, 2, 1));
    row("semi 1 Feb", semi, QDate(2009, 2, 1), QDate(2009, 2, 15));
    row("semi 15 Jan", semi, QDate(2009, 1, 15), QDate(2009, 1, 30));
    row("semi 31 Jan", semi, QDate(2009, 1, 31), QDate(2009, 2, 15));
    // February pins the short month: in 2009 the 14th goes to the 28th and the 16th to 2 March,
    // while leap 2008 gives the 29th and 1 March.
    row("semi 14 Feb 2009", semi, QDate(2009, 2, 14), QDate(2009, 2, 28));
    row("semi 16 Feb 2009", semi, QDate(2009, 2, 16), QDate(2009, 3, 2));
    row("semi 15 Feb 2008", semi, QDate(2008, 2, 15), QDate(2008, 2, 29));
    row("semi 16 Feb 2008", semi, QDate(2008, 2, 16), QDate(2008, 3, 1));
    row("semi 15 Apr", semi, QDate(2009, 4, 15), QDate(2009, 4, 30));
    row("semi 16 Apr", semi, QDate(2009, 4, 16), QDate(2009, 5, 1));
    row("semi 30 Apr", semi, QDate(2009, 4, 30), QDate(2009, 5, 15));
    row("semi 16 Dec 2009", semi, QDate(2009, 12, 16), QDate(2010, 1, 1));
    // Chosen: the month's last day, since the 29th does not exist.
    row("semi 15 Feb 2009 (chosen)", semi, QDate(2009, 2, 15), QDate(2009, 2, 28));

    // Monthly keeps the day number where the target month has it and otherwise clamps to the last
    // day (30 Jan gives 28 Feb). A start on a month's last day moves to the next month's last day,
    // so 28 Feb 2009 goes to 31 Mar, not 28 Mar.
    const int monthly = ScheduleCode::Monthly;
    row("monthly 31 Jan 2009", monthly, QDate(2009, 1, 31), QDate(2009, 2, 28));
    row("monthly 28 Feb 2009", monthly, QDate(2009, 2, 28), QDate(2009, 3, 31));
    row("monthly 31 Mar 2009", monthly, QDate(2009, 3, 31), QDate(2009, 4, 30));
    row("monthly 30 Apr 2009", monthly, QDate(2009, 4, 30), QDate(2009, 5, 31));
    row("monthly 30 Jan 2009", monthly, QDate(2009, 1, 30), QDate(2009, 2, 28));
    row("monthly 29 Feb 2008", monthly, QDate(2008, 2, 29), QDate(2008, 3, 31));
    row("monthly 15 Mar", monthly, QDate(2009, 3, 15), QDate(2009, 4, 15));
    row("monthly 15 Dec", monthly, QDate(2009, 12, 15), QDate(2010, 1, 15));

    // Multi-month steps clamp the same way and cross year ends: 31 Aug plus six months is 28 Feb
    // 2010, while 15 Nov plus four months keeps the 15th in March.
    row("half-year 31 Aug 2009", ScheduleCode::EveryHalfYear, QDate(2009, 8, 31), QDate(2010, 2, 28));
    row("two months 31 Dec 2009", ScheduleCode::EveryTwoMonths, QDate(2009, 12, 31), QDate(2010, 2, 28));
    row("three months 30 Nov 2009", ScheduleCode::EveryThreeMonths, QDate(2009, 11, 30), QDate(2010, 2, 28));
    row("four months 15 Nov 2009", ScheduleCode::EveryFourMonths, QDate(2009, 11, 15), QDate(2010, 3, 15));

    // Yearly keeps day and month when the target year has them.
    row("yearly 28 Feb 2009", ScheduleCode::Yearly, QDate(2009, 2, 28), QDate(2010, 2, 28));
    row("yearly 15 Jun 2009", ScheduleCode::Yearly, QDate(2009, 6, 15), QDate(2010, 6, 15));
    // Chosen: 28 February, staying in the month.
    row("yearly 29 Feb 2008 (chosen)", ScheduleCode::Yearly, QDate(2008, 2, 29), QDate(2009, 2, 28));

    // Day rules add 1, 7 or 14 days; 28 Feb 2008 plus 7 passes the 29th and lands on 6 March.
    row("daily over a year end", ScheduleCode::Daily, QDate(2009, 12, 31), QDate(2010, 1, 1));
    row("weekly over a leap day", ScheduleCode::Weekly, QDate(2008, 2, 28), QDate(2008, 3, 6));
    row("bi-weekly over a year end", ScheduleCode::BiWeekly, QDate(2009, 12, 20), QDate(2010, 1, 3));
}

void TestScheduleRules::nextDate()
{
    QFETCH(int, code);
    QFETCH(QDate, from);
    QFETCH(QDate, expected);

    // The QDate overload is compared directly. The day-count overload gets the same start plus
    // 0.75 of a day, i.e. 18:00.
    QCOMPARE(NextScheduleDate(code, from), expected);
    // The day-count form agrees and drops the time of day.
    QCOMPARE(NextScheduleDate(code, Dates::toDays(from) + 0.75), Dates::toDays(expected));
}

// Random and every unknown code give no date: an invalid QDate in one form and 0.0 in the other,
// 0.0 being the day-count form's empty result.
void TestScheduleRules::noNextDate()
{
    const double day = Dates::toDays(QDate(2009, 3, 1));
    for (const int code : {int(ScheduleCode::Random), -1, 11, 42, INT_MIN}) {
        QVERIFY(!NextScheduleDate(code, QDate(2009, 3, 1)).isValid());
        QCOMPARE(NextScheduleDate(code, day), 0.0);
    }
    // Bad day counts also give 0.0, even for Daily and Monthly, which always have a next date for
    // a valid start: 0, a fraction of a day, NaN, and a value far past any supported date.
    for (const double bad : {0.0, 0.5, std::numeric_limits<double>::quiet_NaN(), 1e12}) {
        QCOMPARE(NextScheduleDate(ScheduleCode::Daily, bad), 0.0);
        QCOMPARE(NextScheduleDate(ScheduleCode::Monthly, bad), 0.0);
    }
    // A null QDate in gives an invalid QDate out, not a date one day after some default.
    QVERIFY(!NextScheduleDate(ScheduleCode::Daily, QDate()).isValid());
}

// Every rule over every day of many years: the next date is later, month steps land on the target
// month, and a month's last day steps to the target month's last day.
void TestScheduleRules::everyDayOfManyYears()
{
    // Indexed by code, this gives the months each month-based rule steps: entry 4 (Monthly) is 1,
    // entry 5 (Yearly) is 12, entry 10 is 6; 0 means the rule is not month-based.
    const int monthsOfCode[ScheduleCode::Count] = {0, 0, 0, 0, 1, 12, 0, 2, 3, 4, 6};
    // Indexed by code, this gives the fixed day step of Daily, Weekly and Bi-Weekly; 0 means no
    // fixed day step is checked.
    const int daysOfCode[ScheduleCode::Count] = {1, 7, 14, 0, 0, 0, 0, 0, 0, 0, 0};
    // These codes are checked every day too, so an unknown code can never yield a date on any
    // start day.
    const QList<int> unknownCodes = {-1, 11, 12, 99, INT_MIN, INT_MAX};

    // Failures are counted rather than asserted so the sweep runs to the end. Only the first ten
    // are printed, keeping the log short, and the final QCOMPARE reports the total.
    int failures = 0;
    auto fail = [&failures](int code, const QDate &from, const QDate &next, const char *what) {
        if (++failures <= 10)
            qWarning("code %d from %s to %s: %s", code, qPrintable(from.toString(Qt::ISODate)),
                     qPrintable(next.toString(Qt::ISODate)), what);
    };

    // The range 1999 to 2032 gives about 12,400 start days, so leap years such as 2000 and every
    // kind of month end appear many times.
    for (QDate from(1999, 1, 1); from <= QDate(2032, 12, 31); from = from.addDays(1)) {
        const double fromDays = Dates::toDays(from);
        for (int code = 0; code < ScheduleCode::Count; ++code) {
            const QDate next = NextScheduleDate(code, from);
            const double nextDays = NextScheduleDate(code, fromDays);
            if (code == ScheduleCode::Random) {
                if (next.isValid() || nextDays != 0.0)
                    fail(code, from, next, "Random has a next date");
                continue;
            }
            // If the next date is missing or not later, the remaining checks would compare against
            // a meaningless date, so they are skipped.
            if (!next.isValid() || next <= from) {
                fail(code, from, next, "not later");
                continue;
            }
            // Exact double equality is intended: both forms are whole day counts.
            if (nextDays != Dates::toDays(next))
                fail(code, from, next, "day-count form differs");

            if (daysOfCode[code] > 0 && from.daysTo(next) != daysOfCode[code])
                fail(code, from, next, "wrong day step");

            const int months = monthsOfCode[code];
            if (months > 0) {
                // Months are flattened to year*12 + month-1 so a step can cross years: Nov 2009
                // plus 4 is 24108+10+4 = 24122, which is March 2010 (2010*12+2).
                const int target = from.year() * 12 + from.month() - 1 + months;
                if (next.year() * 12 + next.month() - 1 != target)
                    fail(code, from, next, "not in the target month");
                // A start on its month's last day, such as 30 Apr or 28 Feb 2009, switches the
                // check from keeping the day number to landing on the target month's last day.
                const bool lastDay = from.day() == from.daysInMonth();
                // Yearly keeps the day; only 29 February has to give way.
                if (code != ScheduleCode::Yearly && lastDay && next.day() != next.daysInMonth())
                    fail(code, from, next, "last day not kept");
                // Otherwise the day number is kept, clamped to the target month: 30 Jan monthly
                // gives min(30, 28) = 28 in Feb 2009.
                if (!lastDay && next.day() != qMin(from.day(), next.daysInMonth()))
                    fail(code, from, next, "day number not kept");
                // Yearly from a last day still keeps the day, clamped: 29 Feb 2008 gives min(29,
                // 28) = 28 Feb 2009, and 31 Dec stays 31 Dec.
                if (code == ScheduleCode::Yearly && lastDay &&
                    next.day() != qMin(from.day(), next.daysInMonth()))
                    fail(code, from, next, "yearly day not kept");
            }

            // Semi-monthly has no fixed step, so it is only bounded to 13–16 days and at most one
            // month ahead, matching fixed rows such as 15 Feb 2009 to 28 Feb (13 days) and 16 Jan
            // to 1 Feb (16 days).
            if (code == ScheduleCode::SemiMonthly) {
                const qint64 gap = from.daysTo(next);
                const int monthsAhead = (next.year() - from.year()) * 12 + next.month() - from.month();
                if (gap < 13 || gap > 16 || monthsAhead > 1)
                    fail(code, from, next, "semi-monthly step out of bounds");
            }
        }
        for (const int code : unknownCodes) {
            if (NextScheduleDate(code, from).isValid() || NextScheduleDate(code, fromDays) != 0.0)
                fail(code, from, QDate(), "unknown code has a next date");
        }
    }
    QCOMPARE(failures, 0);
}

QTEST_APPLESS_MAIN(TestScheduleRules)
#include "tst_schedule_rules.moc"
