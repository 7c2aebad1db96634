/*
 * Tests day-count date conversion, a pinned clock, month stepping, number and date formatting
 * under format strings and locales, and locale-aware number parsing. A day count is a double: its
 * whole part counts days from 30 Dec 1899 and its fraction is the time of day. Each slot with a
 * matching _data slot runs once per row that the data slot adds, and reads that row's columns with
 * QFETCH before comparing against Dates, Clock, StepMonths or Formats. clockFreezesToday pins
 * today and then clears the pin with an invalid date, so later slots see the real current date.
 */
#include "clock.h"
#include "dates.h"
#include "formats.h"
#include "utils.h"

#include <QtTest>

#include <cmath>
#include <limits>

// QtTest runs these private slots in declaration order. A slot named X_data feeds its rows to slot
// X.
class TestDatesFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dayCounts_data();
    void dayCounts();
    void dayCountsOutsideTheCalendar();
    void clockFreezesToday();
    void stepMonthsOnDayCounts();
    void formatFloat_data();
    void formatFloat();
    void lengthFollowsDigits_data();
    void lengthFollowsDigits();
    void integerDigitsBounds_data();
    void integerDigitsBounds();
    void formatDate_data();
    void formatDate();
    void parseNumber_data();
    void parseNumber();
};

void TestDatesFormats::dayCounts_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<double>("days");

    // Day 0 is 30 Dec 1899, so 31 Dec counts 1 and 1 Jan 1900 counts 2.
    QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("1 Jan 1900") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
    QTest::newRow("1 Jan 2008") << QDateTime(QDate(2008, 1, 1), QTime(0, 0)) << 39448.0;
    // 18:00 is three quarters of a day, so 39448 + 0.75.
    QTest::newRow("1 Jan 2008 18:00") << QDateTime(QDate(2008, 1, 1), QTime(18, 0)) << 39448.75;
    QTest::newRow("epoch 06:00") << QDateTime(QDate(1899, 12, 30), QTime(6, 0)) << 0.25;
    // Before the epoch the fraction counts forward through the day, away from zero.
    QTest::newRow("29 Dec 1899 06:00") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
    // 29 Dec 1899 is whole day -1. Its 18 hours add 0.75 away from zero, giving -1.75 rather than
    // -0.25.
    QTest::newRow("29 Dec 1899 18:00") << QDateTime(QDate(1899, 12, 29), QTime(18, 0)) << -1.75;
    // 1 Jan 1800 to 1 Jan 1900 is 36500 days plus 24 leap days (1800 is not a leap year), so 36524
    // days. 1 Jan 1800 is then 2 - 36524 = -36522.
    QTest::newRow("1 Jan 1800") << QDateTime(QDate(1800, 1, 1), QTime(0, 0)) << -36522.0;
    // These two rows mark the ends of the accepted range. One day past either end, -693594 or
    // 2958466, gives an invalid date in dayCountsOutsideTheCalendar.
    QTest::newRow("first day") << QDateTime(QDate(1, 1, 1), QTime(0, 0)) << -693593.0;
    QTest::newRow("last day") << QDateTime(QDate(9999, 12, 31), QTime(0, 0)) << 2958465.0;
}

void TestDatesFormats::dayCounts()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(double, days);

    // Every row is checked both ways: date-time to count, date to whole count, count back to date
    // and to date-time, and wholeDays against truncation.
    QCOMPARE(Dates::toDays(dateTime), days);
    // Dropping the time must match truncating toward zero. -1.75 truncates to -1, which is 29 Dec
    // 1899 at midnight, not -2.
    QCOMPARE(Dates::toDays(dateTime.date()), std::trunc(days));
    QCOMPARE(Dates::toDate(days), dateTime.date());
    const QDateTime back = Dates::toDateTime(days);
    QCOMPARE(back.date(), dateTime.date());
    // The time of day must come back exactly from the fraction. 0.25 must give 06:00, not a value
    // a millisecond off.
    QCOMPARE(back.time(), dateTime.time());
    QCOMPARE(Dates::wholeDays(days), std::trunc(days));
}

void TestDatesFormats::dayCountsOutsideTheCalendar()
{
    // An invalid date or date-time maps to day 0 rather than to a separate error value.
    QCOMPARE(Dates::toDays(QDate()), 0.0);
    QCOMPARE(Dates::toDays(QDateTime()), 0.0);
    // Truncation toward zero: half a day before the epoch is still the epoch's day.
    QCOMPARE(Dates::toDate(-0.5), QDate(1899, 12, 30));
    // wholeDays truncates as well: -1.9 gives -1, where floor would give -2.
    QCOMPARE(Dates::wholeDays(-1.9), -1.0);
    // A fraction that rounds to a whole day must stay on its own day.
    QCOMPARE(Dates::toDateTime(39448.9999999999).date(), QDate(2008, 1, 1));

    // Values that are not finite, are far out, or lie one day past either end of the range must
    // give invalid results from both converters.
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), 1e12, -1e12, 2958466.0, -693594.0}) {
        QVERIFY(!Dates::toDate(bad).isValid());
        QVERIFY(!Dates::toDateTime(bad).isValid());
    }
    // wholeDays returns a plain double with no invalid state, so NaN comes back as 0.
    QCOMPARE(Dates::wholeDays(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

void TestDatesFormats::clockFreezesToday()
{
    // setToday pins the value Clock::today returns.
    Clock::setToday(QDate(2009, 3, 4));
    QCOMPARE(Clock::today(), QDate(2009, 3, 4));
    // An invalid date removes the pin, and today falls back to the system date.
    Clock::setToday(QDate());
    QCOMPARE(Clock::today(), QDate::currentDate());
}

void TestDatesFormats::stepMonthsOnDayCounts()
{
    const double jan31 = Dates::toDays(QDate(2009, 1, 31));
    // A step that lands past the end of a shorter month clamps to its last day: 31 Jan plus one
    // month gives 28 Feb 2009. The expected count has no fraction, so the half day on the input is
    // dropped.
    QCOMPARE(StepMonths(1, jan31 + 0.5), Dates::toDays(QDate(2009, 2, 28)));
    QCOMPARE(StepMonths(-1, Dates::toDays(QDate(2009, 3, 31))), Dates::toDays(QDate(2009, 2, 28)));
    // Negative steps cross year boundaries: two months back from January is November of the year
    // before.
    QCOMPARE(StepMonths(-2, Dates::toDays(QDate(2009, 1, 15))), Dates::toDays(QDate(2008, 11, 15)));
    // Twelve months from 29 Feb 2008 reaches February of a non-leap year and clamps to the 28th.
    QCOMPARE(StepMonths(12, Dates::toDays(QDate(2008, 2, 29))), Dates::toDays(QDate(2009, 2, 28)));
    // For a count, NaN yields 0. The overload taking a date yields an invalid result for an
    // invalid date.
    QCOMPARE(StepMonths(1, std::numeric_limits<double>::quiet_NaN()), 0.0);
    QVERIFY(!StepMonths(1, QDate()).isValid());
}

void TestDatesFormats::formatFloat_data()
{
    // The format column holds either a named Formats constant or a literal format string.
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("expected");

    const QString en = QStringLiteral("en_US");
    const QString de = QStringLiteral("de_DE");

    QTest::newRow("list money") << Formats::ListMoney << 1234.5 << en << "1,234.50";
    QTest::newRow("list money negative") << Formats::ListMoney << -1234.5 << en << "-1,234.50";
    QTest::newRow("list money millions") << Formats::ListMoney << 1234567.891 << en << "1,234,567.89";
    // ListMoney shows zero as a single blank rather than 0.00. So does any value of either sign
    // that rounds to zero at two decimals.
    QTest::newRow("list money zero") << Formats::ListMoney << 0.0 << en << " ";
    QTest::newRow("list money rounds to zero") << Formats::ListMoney << 0.004 << en << " ";
    QTest::newRow("list money negative rounds to zero") << Formats::ListMoney << -0.004 << en << " ";
    QTest::newRow("list money small") << Formats::ListMoney << 0.5 << en << "0.50";
    // de_DE swaps the separators: a point groups thousands and a comma marks decimals.
    QTest::newRow("list money German") << Formats::ListMoney << 1234.5 << de << "1.234,50";
    QTest::newRow("list money German negative") << Formats::ListMoney << -1234567.5 << de << "-1.234.567,50";

    QTest::newRow("money") << Formats::Money << 1234.5 << en << "1,234.50";
    // Unlike ListMoney, Money prints zero as 0.00. A negative amount that rounds to zero loses its
    // minus sign.
    QTest::newRow("money zero") << Formats::Money << 0.0 << en << "0.00";
    QTest::newRow("money negative rounds to zero") << Formats::Money << -0.004 << en << "0.00";
    QTest::newRow("money negative") << Formats::Money << -5.0 << en << "-5.00";
    QTest::newRow("money large") << Formats::Money << 123456789012.34 << en << "123,456,789,012.34";
    QTest::newRow("money German") << Formats::Money << 1234.5 << de << "1.234,50";
    // Rounding goes by the decimal text, half away from zero.
    QTest::newRow("0.125") << Formats::Money << 0.125 << en << "0.13";
    // The double nearest 1.005 lies just below it, as does the one nearest 2.675. Rounding the
    // binary value would give 1.00 and 2.67, so these rows pin the rounding of the written figure.
    QTest::newRow("1.005") << Formats::Money << 1.005 << en << "1.01";
    QTest::newRow("2.675") << Formats::Money << 2.675 << en << "2.68";
    QTest::newRow("-0.125") << Formats::Money << -0.125 << en << "-0.13";
    // 0.1 + 0.2 is 0.30000000000000004 as a double. At two decimals the excess disappears.
    QTest::newRow("sum noise") << Formats::Money << (0.1 + 0.2) << en << "0.30";
    // Rounding 999.995 up carries through every digit, adding a fourth integer digit and so a new
    // thousands group.
    QTest::newRow("carry into a new group") << Formats::Money << 999.995 << en << "1,000.00";

    QTest::newRow("count") << Formats::Count << 3.0 << en << "3";
    QTest::newRow("count negative") << Formats::Count << -2.0 << en << "-2";
    // Count blanks zero like ListMoney, rounds 2.5 away from zero to 3, and does not group
    // thousands.
    QTest::newRow("count zero") << Formats::Count << 0.0 << en << " ";
    QTest::newRow("count half") << Formats::Count << 2.5 << en << "3";
    QTest::newRow("count no grouping") << Formats::Count << 12345.0 << en << "12345";

    QTest::newRow("whole") << Formats::Whole << 1234567.0 << en << "1,234,567";
    QTest::newRow("whole short") << Formats::Whole << 999.0 << en << "999";
    // Whole prints zero as 0 and groups thousands per locale.
    QTest::newRow("whole zero") << Formats::Whole << 0.0 << en << "0";
    QTest::newRow("whole negative") << Formats::Whole << -1000.0 << en << "-1,000";
    QTest::newRow("whole German") << Formats::Whole << 1234567.0 << de << "1.234.567";

    // SearchNumber keeps at most two decimals, drops trailing zeros and does not group. 12.999
    // rounds to 13.00 and shows as 13.
    QTest::newRow("search 12.5") << Formats::SearchNumber << 12.5 << en << "12.5";
    QTest::newRow("search 12") << Formats::SearchNumber << 12.0 << en << "12";
    QTest::newRow("search 12.345") << Formats::SearchNumber << 12.345 << en << "12.35";
    QTest::newRow("search 12.999") << Formats::SearchNumber << 12.999 << en << "13";
    QTest::newRow("search 1234.5") << Formats::SearchNumber << 1234.5 << en << "1234.5";
    QTest::newRow("search 0.05") << Formats::SearchNumber << 0.05 << en << "0.05";
    QTest::newRow("search zero") << Formats::SearchNumber << 0.0 << en << "0";
    QTest::newRow("search negative") << Formats::SearchNumber << -12.5 << en << "-12.5";
    QTest::newRow("search German") << Formats::SearchNumber << 12.5 << de << "12,5";

    // Quoted text, in double or single quotes, is copied as written. In 000-0000 the seven digits
    // of 5551234 fill the seven zeros on both sides of the hyphen.
    QTest::newRow("quoted literal") << QStringLiteral("\"Total: \"0.00") << 5.0 << en << "Total: 5.00";
    // One decimal rounds 2.25 half away from zero to 2.3.
    QTest::newRow("literal suffix") << QStringLiteral("0.0 'kg'") << 2.25 << en << "2.3 kg";
    QTest::newRow("digits between literals") << QStringLiteral("000-0000") << 5551234.0 << en << "555-1234";
    QTest::newRow("minimum integer digits") << QStringLiteral("000") << 7.0 << en << "007";
    // Sections split on semicolons as positive;negative;zero. An empty zero section falls back to
    // the first, so 0 shows as 0.0.
    QTest::newRow("empty zero section") << QStringLiteral("0.0;-0.0;") << 0.0 << en << "0.0";
    // An empty negative section also falls back to the first, which then supplies the minus sign
    // itself.
    QTest::newRow("empty negative section") << QStringLiteral("0.0;;zero") << -1.5 << en << "-1.5";
    // Under Money, NaN prints as NAN and negative infinity as -INF, not as digits.
    QTest::newRow("not a number") << Formats::Money << std::numeric_limits<double>::quiet_NaN() << en
                                  << "NAN";
    QTest::newRow("minus infinity") << Formats::Money << -std::numeric_limits<double>::infinity() << en
                                    << "-INF";
}

void TestDatesFormats::formatFloat()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, localeName);
    QFETCH(QString, expected);

    // The locale is built per row from its name, so one format is checked against several
    // separator conventions.
    QCOMPARE(Formats::formatFloat(format, value, QLocale(localeName)), expected);
}

void TestDatesFormats::lengthFollowsDigits_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("follows");

    // follows says whether, under the format, longer text always comes from more integer digits.
    // Fixed decimals with grouping keep that, and the false rows break it.
    QTest::newRow("list money") << Formats::ListMoney << true;
    QTest::newRow("money") << Formats::Money << true;
    QTest::newRow("whole") << Formats::Whole << true;
    // 12 and 1.25 under "0.##": the smaller figure has the longer text.
    QTest::newRow("optional decimals") << Formats::SearchNumber << false;
    // A single negative section with optional decimals is enough to lose the property, even though
    // the positive section has fixed decimals.
    QTest::newRow("negative section with optional decimals") << QStringLiteral(",0.00;-,0.#") << false;
    // 5 shows as 005, as long as 500.
    QTest::newRow("padded integer") << QStringLiteral("000.00") << false;
    // A null format string reports false.
    QTest::newRow("no format") << QString() << false;
}

void TestDatesFormats::lengthFollowsDigits()
{
    QFETCH(QString, format);
    QFETCH(bool, follows);

    QCOMPARE(Formats::lengthFollowsDigits(format), follows);
}

void TestDatesFormats::integerDigitsBounds_data()
{
    QTest::addColumn<double>("value");

    // Rounding that carries into another digit, values a hair below a carry, powers of ten.
    for (const double value : {0.4, 0.5, 0.995, 9.5, 9.995, 99.4999999999999, 99.5, 999.995, 1000.0, 1000.004,
                               123456.789, 99999.99, -2500.5, -9.999})
        QTest::newRow(qPrintable(QString::number(value, 'g', 17))) << value;
}

// What a figure shows lies within the bounds, whatever the rounding of the format's decimals.
void TestDatesFormats::integerDigitsBounds()
{
    QFETCH(double, value);

    const QLocale english(QStringLiteral("en_US"));
    // The three formats round to 2, 0 and 4 decimals, so one value can show different integer
    // parts. 9.995 shows 10.00 under ,0.00 and 10 under 0, but 9.9950 under #.0000. Both bounds
    // must hold for each format.
    for (const QString &format : {QStringLiteral(",0.00"), QStringLiteral("0"), QStringLiteral("#.0000")}) {
        // The integer part is the text before the first point. Grouping commas and the sign are
        // removed, and then leading zeros, so a lone 0 counts as no integer digits.
        QString integer = Formats::formatFloat(format, value, english).section(QLatin1Char('.'), 0, 0);
        integer.remove(QLatin1Char(',')).remove(QLatin1Char('-'));
        while (integer.startsWith(QLatin1Char('0')))
            integer.remove(0, 1);
        const int shown = int(integer.size());
        // On failure the message names the format and the digit count it produced.
        QVERIFY2(Formats::integerDigitsAtLeast(value) <= shown && shown <= Formats::integerDigitsAtMost(value),
                 qPrintable(format + QStringLiteral(": ") + QString::number(shown)));
    }
}

void TestDatesFormats::formatDate_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("expected");

    // 24 Dec 2026 is used for the locale rows because day 24 cannot be taken for a month. This
    // exposes day-month order.
    const double christmas = Dates::toDays(QDate(2026, 12, 24));
    QTest::newRow("en_US") << christmas << "en_US"
                           << "12/24/2026";
    QTest::newRow("de_DE") << christmas << "de_DE"
                           << "24.12.2026";
    QTest::newRow("en_GB") << christmas << "en_GB"
                           << "24/12/2026";
    // The 0.75 fraction (18:00) is not shown, and en_US writes the date without zero padding.
    QTest::newRow("time of day ignored") << Dates::toDays(QDate(2008, 1, 1)) + 0.75 << "en_US"
                                         << "1/1/2008";
    QTest::newRow("epoch") << 0.0 << "de_DE"
                           << "30.12.1899";
    // NaN has no date and formats as empty text.
    QTest::newRow("no date") << std::numeric_limits<double>::quiet_NaN() << "en_US"
                             << "";
}

void TestDatesFormats::formatDate()
{
    QFETCH(double, days);
    QFETCH(QString, localeName);
    QFETCH(QString, expected);

    QCOMPARE(Formats::formatDate(days, QLocale(localeName)), expected);
}

void TestDatesFormats::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("expected");

    QTest::newRow("plain") << "1234.5"
                           << "en_US" << true << 1234.5;
    QTest::newRow("grouped") << "1,234.50"
                             << "en_US" << true << 1234.5;
    QTest::newRow("blanks") << "  12  "
                            << "en_US" << true << 12.0;
    QTest::newRow("negative") << "-3.25"
                              << "en_US" << true << -3.25;
    QTest::newRow("exponent") << "1e3"
                              << "en_US" << true << 1000.0;
    // 900000000000000 is the largest magnitude accepted. The failing rows below show that anything
    // past it is refused, even by half a unit.
    QTest::newRow("largest amount") << "900000000000000"
                                    << "en_US" << true << 900000000000000.0;
    QTest::newRow("German grouped") << "1.234,50"
                                    << "de_DE" << true << 1234.5;
    QTest::newRow("German decimal") << "12,5"
                                    << "de_DE" << true << 12.5;
    // In de_DE these rows show a point before two digits read as decimal, giving 12.5. A point
    // before exactly three digits is read as grouping, giving 1234.
    QTest::newRow("German with a point") << "12.50"
                                         << "de_DE" << true << 12.5;
    QTest::newRow("German well grouped point") << "1.234"
                                               << "de_DE" << true << 1234.0;
    QTest::newRow("German exponent") << "1,5e3"
                                     << "de_DE" << true << 1500.0;
    // A plain typed space is accepted as the fr_FR group separator.
    QTest::newRow("French typed blank") << "1 234,5"
                                        << "fr_FR" << true << 1234.5;

    // In failing rows the expected value is only a filler, since parseNumber checks that a failed
    // parse leaves the output alone.
    QTest::newRow("empty") << ""
                           << "en_US" << false << 0.0;
    QTest::newRow("only blanks") << "   "
                                 << "en_US" << false << 0.0;
    QTest::newRow("word") << "abc"
                          << "en_US" << false << 0.0;
    QTest::newRow("trailing junk") << "12abc"
                                   << "en_US" << false << 0.0;
    QTest::newRow("two points") << "1.2.3"
                                << "en_US" << false << 0.0;
    // A group of two digits after the comma is refused rather than read as 123.
    QTest::newRow("bad grouping") << "1,23"
                                  << "en_US" << false << 0.0;
    // Text after the number, including an operator, makes the whole parse fail rather than being
    // ignored.
    QTest::newRow("arithmetic") << "12.5+3"
                                << "en_US" << false << 0.0;
    QTest::newRow("nan") << "nan"
                         << "en_US" << false << 0.0;
    QTest::newRow("inf") << "inf"
                         << "en_US" << false << 0.0;
    QTest::newRow("beyond the largest amount") << "-900000000000000.5"
                                               << "en_US" << false << 0.0;
    QTest::newRow("fifteen nines") << "999999999999999"
                                   << "en_US" << false << 0.0;
    QTest::newRow("-1e16") << "-1e16"
                           << "en_US" << false << 0.0;
    QTest::newRow("overflow") << "1e400"
                              << "en_US" << false << 0.0;
    QTest::newRow("German point and comma mixed") << "12.5,0"
                                                  << "de_DE" << false << 0.0;
}

void TestDatesFormats::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, localeName);
    QFETCH(bool, ok);
    QFETCH(double, expected);

    // -42 matches no expected value, so a failed parse that still wrote the output would be
    // caught.
    const double untouched = -42.0;
    double value = untouched;
    QCOMPARE(Formats::parseNumber(text, &value, QLocale(localeName)), ok);
    // On success the output must equal the expected value. On failure it must still hold the
    // sentinel.
    QCOMPARE(value, ok ? expected : untouched);
}

// QTEST_APPLESS_MAIN builds main without any application object. The moc include adds the
// meta-object code for the Q_OBJECT class declared in this .cpp file.
QTEST_APPLESS_MAIN(TestDatesFormats)
#include "tst_dates_formats.moc"
