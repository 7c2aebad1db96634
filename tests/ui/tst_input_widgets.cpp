// The input widgets of the editing dialogs: the amount box and its arithmetic, the date box with
// its calendar, and the notes box with its length limit.
#include "clock.h"
#include "widgets/AmountEdit.h"
#include "widgets/AmountExpression.h"
#include "widgets/DateEdit.h"
#include "widgets/NotesEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using AmountExpression::Error;

// Registering Error as a metatype lets it serve as a data-table column through QTest::addColumn
// and be read back with QFETCH.
Q_DECLARE_METATYPE(AmountExpression::Error)

namespace {

// Pinned "today" that initTestCase hands to Clock and that parseDate gets directly. Rows that
// expect today, or the current year for a date typed without one, rely on it being in 2026.
const QDate today(2026, 6, 15);

// Builds a locale from a name such as "de_DE" or "C", so the data rows can carry plain strings.
QLocale locale(const QString &name)
{
    return QLocale(name);
}

} // namespace

// QTest runs each private slot as a test. Each slot ending in _data fills the row table for the
// slot of the same name, which reads one row per run with QFETCH.
class TestInputWidgets final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void evaluate_data();
    void evaluate();
    void deepNestingIsRefused();
    void amountEditShowsValueInFormat();
    void amountEditReadsArithmeticOnEnter();
    void amountEditKeepsBadTextAndReportsIt_data();
    void amountEditKeepsBadTextAndReportsIt();

    void parseDate_data();
    void parseDate();
    void shownDateReadsBack_data();
    void shownDateReadsBack();
    void dateEditInvalidTextGoesToHandler_data();
    void dateEditInvalidTextGoesToHandler();
    void dateEditEmptyState();
    void dateEditCalendarPopup();

    void notesEditLimit();
};

// Runs once before the first test. The en_US default fixes the formats the expected strings
// assume, such as "1,234.50" and "3/5/2024". Fixing Clock's date makes the rows that expect today
// repeatable.
void TestInputWidgets::initTestCase()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Clock::setToday(today);
}

// Runs once after the last test and gives Clock a null date in place of the pinned one.
void TestInputWidgets::cleanupTestCase()
{
    Clock::setToday(QDate());
}

// Each row gives a locale, the typed text, the expected value and the expected error. Every row
// with an error expects 0.0, so the result's value on failure is checked as well.
void TestInputWidgets::evaluate_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<Error>("error");
    const QString us = QStringLiteral("en_US"), de = QStringLiteral("de_DE");
    QTest::newRow("plain") << us << "12.50" << 12.5 << Error::None;
    QTest::newRow("sum") << us << "12.5+3" << 15.5 << Error::None;
    QTest::newRow("blanks around") << us << " 12.5 + 3 " << 15.5 << Error::None;
    QTest::newRow("grouped") << us << "1,234.50" << 1234.5 << Error::None;
    QTest::newRow("product") << us << "3*4.20" << 12.6 << Error::None;
    QTest::newRow("precedence") << us << "1+2*3" << 7.0 << Error::None;
    QTest::newRow("left to right") << us << "10-2-3" << 5.0 << Error::None;
    QTest::newRow("division left to right") << us << "8/2/2" << 2.0 << Error::None;
    QTest::newRow("parentheses") << us << "(100-20)/4" << 20.0 << Error::None;
    QTest::newRow("unary minus") << us << "-5" << -5.0 << Error::None;
    QTest::newRow("sign after operator") << us << "2*-3" << -6.0 << Error::None;
    QTest::newRow("double minus") << us << "--2" << 2.0 << Error::None;
    QTest::newRow("exponent") << us << "1.5e3" << 1500.0 << Error::None;
    QTest::newRow("blank is zero") << us << "  " << 0.0 << Error::None;
    QTest::newRow("German decimal comma") << de << "12,5+3" << 15.5 << Error::None;
    QTest::newRow("German grouping") << de << "1.234,5" << 1234.5 << Error::None;
    // In de_DE the point is read as grouping in "1.234,5" but as a decimal point here, so both
    // readings must hold in one locale.
    QTest::newRow("German keypad point") << de << "12.5*2" << 25.0 << Error::None;
    QTest::newRow("word") << us << "abc" << 0.0 << Error::NotANumber;
    QTest::newRow("number then word") << us << "12abc" << 0.0 << Error::NotANumber;
    QTest::newRow("dangling operator") << us << "12.5+" << 0.0 << Error::NotANumber;
    QTest::newRow("unclosed parenthesis") << us << "(1+2" << 0.0 << Error::NotANumber;
    QTest::newRow("extra parenthesis") << us << "1+2)" << 0.0 << Error::NotANumber;
    QTest::newRow("power is not known") << us << "2^3" << 0.0 << Error::NotANumber;
    QTest::newRow("no functions") << us << "exp(1)" << 0.0 << Error::NotANumber;
    QTest::newRow("two numbers") << us << "1 2" << 0.0 << Error::NotANumber;
    QTest::newRow("division by zero") << us << "5/0" << 0.0 << Error::DivisionByZero;
    QTest::newRow("division by a zero sum") << us << "5/(2-2)" << 0.0 << Error::DivisionByZero;
    // 1e300 fits in a double, yet it is refused as outside the amount range, like 1e400, which
    // does not fit.
    QTest::newRow("huge number") << us << "1e300" << 0.0 << Error::OutOfRange;
    QTest::newRow("beyond double") << us << "1e400" << 0.0 << Error::OutOfRange;
    QTest::newRow("huge result") << us << "1e14*100" << 0.0 << Error::OutOfRange;
    // 1234567890123456 is about 1.23e15, above the 9e14 largest amount.
    QTest::newRow("sixteen digits") << us << "1234567890123456" << 0.0 << Error::OutOfRange;
    // The largest amount, either sign, and just beyond it (the doubles there step by 0.125).
    QTest::newRow("largest amount") << us << "900,000,000,000,000.00" << 9e14 << Error::None;
    QTest::newRow("largest amount, negative") << us << "-900000000000000" << -9e14 << Error::None;
    // 899999999999999+1 lands exactly on 9e14, so a sum reaching the limit is still taken.
    QTest::newRow("largest amount as a sum") << us << "899999999999999+1" << 9e14 << Error::None;
    QTest::newRow("just beyond") << us << "900000000000000.2" << 0.0 << Error::OutOfRange;
    QTest::newRow("just beyond, negative") << us << "-900000000000000.2" << 0.0 << Error::OutOfRange;
    // The sum 900000000000000.2 becomes the double 900000000000000.25, the nearest step of 0.125.
    // That is above the limit, so it is refused.
    QTest::newRow("sum just beyond") << us << "899999999999999+1.2" << 0.0 << Error::OutOfRange;
    // Times 10,000 this amount is 9.5e18, above the signed 64-bit maximum of about 9.22e18. The
    // largest amount gives 9e18, which fits.
    QTest::newRow("past 64 bits of ten-thousandths") << us << "950000000000000" << 0.0 << Error::OutOfRange;
    // The same over-limit value in German form, with point grouping and a comma decimal.
    QTest::newRow("German beyond") << de << "950.000.000.000.000,00" << 0.0 << Error::OutOfRange;
}

void TestInputWidgets::evaluate()
{
    QFETCH(QString, localeName);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(Error, error);
    // The default locale is not used here: the row's locale is passed explicitly.
    const AmountExpression::Result result = AmountExpression::evaluate(text, locale(localeName));
    QCOMPARE(result.error, error);
    // QCOMPARE on doubles is fuzzy, so "3*4.20", whose double result is 12.600000000000001, still
    // matches 12.6.
    QCOMPARE(result.value, value);
    // The message must be empty exactly when there is no error, and non-empty for every error
    // kind.
    QCOMPARE(AmountExpression::message(error, text).isEmpty(), error == Error::None);
}

void TestInputWidgets::deepNestingIsRefused()
{
    const auto nested = [](int depth) {
        return QString(depth, QLatin1Char('(')) + QStringLiteral("1") + QString(depth, QLatin1Char(')'));
    };
    // Ten levels of nesting are accepted and forty are refused, so the depth limit lies between
    // them.
    QCOMPARE(AmountExpression::evaluate(nested(10)).value, 1.0);
    QCOMPARE(AmountExpression::evaluate(nested(40)).error, Error::NotANumber);
    // A pasted wall of parentheses or signs neither crashes nor hangs.
    QCOMPARE(AmountExpression::evaluate(QString(200000, QLatin1Char('('))).error, Error::NotANumber);
    // 200000 minus signs are an even count, so they cancel and the value is 1.
    QCOMPARE(AmountExpression::evaluate(QString(200000, QLatin1Char('-')) + QStringLiteral("1")).value, 1.0);
}

void TestInputWidgets::amountEditShowsValueInFormat()
{
    AmountEdit edit;
    QCOMPARE(edit.text(), QStringLiteral("0.00"));
    edit.setValue(1234.5);
    QCOMPARE(edit.text(), QStringLiteral("1,234.50"));
    edit.setValue(-7);
    QCOMPARE(edit.text(), QStringLiteral("-7.00"));
    QCOMPARE(edit.value(), -7.0);
    // What the box shows, it reads back unchanged, also where the display rounds.
    edit.setValue(9876543.21);
    QVERIFY(edit.commit());
    QCOMPARE(edit.value(), 9876543.21);
    // The display rounds 12.3456 to two places, yet committing the unchanged text keeps the
    // unrounded value.
    edit.setValue(12.3456);
    QCOMPARE(edit.text(), QStringLiteral("12.35"));
    QVERIFY(edit.commit());
    QCOMPARE(edit.value(), 12.3456);
    // Typed, the same text is the amount it says.
    edit.setText(QStringLiteral("12.350"));
    QVERIFY(edit.commit());
    QCOMPARE(edit.value(), 12.35);
    // An amount set from a row stored before the largest amount was checked is shown, not taken.
    edit.setValue(950000000000000.0);
    QCOMPARE(edit.text(), QStringLiteral("950,000,000,000,000.00"));
    // The commit is refused, and the error text names the limit.
    QVERIFY(!edit.commit());
    QVERIFY2(edit.errorText().contains(QStringLiteral("at most 900,000,000,000,000.00")), qPrintable(edit.errorText()));
}

void TestInputWidgets::amountEditReadsArithmeticOnEnter()
{
    AmountEdit edit;
    // Key clicks need a shown, exposed widget, so the test waits for the window before typing.
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy changed(&edit, &AmountEdit::valueChanged);
    // Selecting all first makes the typed text replace the initial "0.00".
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("12.5+3"));
    QCOMPARE(edit.value(), 0.0); // nothing is taken before the text is finished
    // Return commits: 12.5+3 is evaluated to 15.5, reformatted as "15.50", and valueChanged fires
    // once.
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.value(), 15.5);
    QCOMPARE(edit.text(), QStringLiteral("15.50"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(edit.errorText().isEmpty());
}

// Each row pairs bad text with a fragment that the error text must contain.
void TestInputWidgets::amountEditKeepsBadTextAndReportsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("says");
    QTest::newRow("not a number") << "12,5x"
                                  << "is not an amount";
    QTest::newRow("too large") << "1e300"
                               << "too large";
    // The full sentence pins the wording for the amount limit. The 1e300 row only needs "too
    // large".
    QTest::newRow("beyond the largest amount") << "950000000000000"
                                               << "is too large for an amount. An amount can be at most "
                                                  "900,000,000,000,000.00.";
    QTest::newRow("division by zero") << "4/0"
                                      << "divides by zero";
}

void TestInputWidgets::amountEditKeepsBadTextAndReportsIt()
{
    QFETCH(QString, text);
    QFETCH(QString, says);
    AmountEdit edit;
    // A known starting value of 40 shows that a refused commit keeps the old amount.
    edit.setValue(40);
    QSignalSpy reported(&edit, &AmountEdit::invalidAmount);
    QSignalSpy changed(&edit, &AmountEdit::valueChanged);
    // The base colour is recorded before the error, so the marking can be seen and its removal
    // checked.
    const QColor normalBase = edit.palette().color(QPalette::Base);
    edit.setText(text);

    // A refused commit keeps 40, leaves the bad text in the box, emits no valueChanged, emits
    // invalidAmount once, quotes the text in the error and changes the base colour.
    QVERIFY(!edit.commit());
    QCOMPARE(edit.value(), 40.0);
    QCOMPARE(edit.text(), text);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(reported.count(), 1);
    QVERIFY2(edit.errorText().contains(says), qPrintable(edit.errorText()));
    QVERIFY(edit.errorText().contains(text));
    QVERIFY(edit.palette().color(QPalette::Base) != normalBase);

    // Typing again takes the mark away; a good text is then accepted.
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.selectAll();
    // Typing alone, with no commit, clears the error text and restores the colour.
    QTest::keyClicks(&edit, QStringLiteral("41"));
    QVERIFY(edit.errorText().isEmpty());
    QCOMPARE(edit.palette().color(QPalette::Base), normalBase);
    QVERIFY(edit.commit());
    QCOMPARE(edit.value(), 41.0);
}

// Each row gives a locale, the text and the expected date. A null QDate means the text must be
// refused.
void TestInputWidgets::parseDate_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    const QString gb = QStringLiteral("en_GB"), us = QStringLiteral("en_US"), de = QStringLiteral("de_DE");
    QTest::newRow("short date") << gb << "05/03/2024" << QDate(2024, 3, 5);
    QTest::newRow("no leading zeros") << gb << "5/3/2024" << QDate(2024, 3, 5);
    // en_GB writes dates with slashes, yet a point between the numbers is accepted too.
    QTest::newRow("other separator") << gb << "5.3.2024" << QDate(2024, 3, 5);
    QTest::newRow("blanks") << gb << " 5 / 3 / 2024 " << QDate(2024, 3, 5);
    QTest::newRow("month first") << us << "3/5/2024" << QDate(2024, 3, 5);
    QTest::newRow("German") << de << "05.03.2024" << QDate(2024, 3, 5);
    QTest::newRow("month name as shown") << "C"
                                         << "5 Mar 2024" << QDate(2024, 3, 5);
    QTest::newRow("numbers where names are shown") << "C"
                                                   << "5/3/2024" << QDate(2024, 3, 5);
    QTest::newRow("two-digit year") << gb << "5/3/24" << QDate(2024, 3, 5);
    QTest::newRow("two-digit year, 50 years back") << gb << "1/1/76" << QDate(1976, 1, 1);
    // With today in 2026, these two rows pin the edge of the two-digit window: 76 reads as 1976
    // and 75 as 2075.
    QTest::newRow("two-digit year, just before the window") << gb << "1/1/75" << QDate(2075, 1, 1);
    // A date without a year takes the year of the today passed in, so 5/3 becomes 5 March 2026.
    QTest::newRow("no year: this year") << gb << "5/3" << QDate(2026, 3, 5);
    // An impossible day is refused rather than moved to the month's end, with or without a year.
    QTest::newRow("31 February") << gb << "31/02/2024" << QDate();
    QTest::newRow("31 February, no year") << gb << "31/02" << QDate();
    QTest::newRow("29 February of a leap year") << gb << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("month 13") << gb << "1/13/2024" << QDate();
    QTest::newRow("empty") << gb << "" << QDate();
    QTest::newRow("words") << gb << "5 March 2024" << QDate();
    QTest::newRow("one number") << gb << "5" << QDate();
    QTest::newRow("four numbers") << gb << "1/2/3/4" << QDate();
    QTest::newRow("three-digit year") << gb << "5/3/024" << QDate();
    QTest::newRow("before 1900") << gb << "5/3/1899" << QDate();
}

void TestInputWidgets::parseDate()
{
    QFETCH(QString, localeName);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // parseDate is static and takes today as an argument, so it works without a DateEdit or Clock.
    QCOMPARE(DateEdit::parseDate(text, locale(localeName), today), date);
}

void TestInputWidgets::shownDateReadsBack_data()
{
    QTest::addColumn<QString>("localeName");
    for (const char *name : {"C", "en_US", "en_GB", "de_DE", "fr_FR", "sv_SE", "ja_JP", "ar_EG"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Whatever the locale's short date looks like (month names, year first, other digits), the box
// reads its own text back.
void TestInputWidgets::shownDateReadsBack()
{
    QFETCH(QString, localeName);
    DateEdit edit;
    edit.setLocale(locale(localeName));
    // 1999 and 2030 lie on either side of 2026 and inside the two-digit window, so they read back
    // even where a format shows only two year digits.
    for (const QDate &date : {QDate(2024, 3, 5), QDate(1999, 12, 31), QDate(2030, 1, 1)}) {
        edit.setDate(date);
        QVERIFY(edit.commit());
        QCOMPARE(edit.date(), date);
    }
}

void TestInputWidgets::dateEditInvalidTextGoesToHandler_data()
{
    QTest::addColumn<bool>("withHandler");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    // In en_US, "2/31" is 31 February, which parseDate refuses.
    QTest::newRow("31 February becomes today") << true << "2/31" << today;
    QTest::newRow("empty becomes today") << true << "" << today;
    QTest::newRow("a good date stays") << true << "7/4/2025" << QDate(2025, 7, 4);
    // Without a handler, invalid text gives way to the date set before typing.
    QTest::newRow("no handler: back to the date before") << false << "2/31" << QDate(2024, 3, 5);
}

void TestInputWidgets::dateEditInvalidTextGoesToHandler()
{
    QFETCH(bool, withHandler);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    DateEdit edit;
    edit.setDate(QDate(2024, 3, 5));
    // The en_US form is month/day/year with no leading zeros and a four-digit year.
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("3/5/2024"));
    QStringList seen;
    if (withHandler) {
        // The handler gets the refused text by reference, records it and rewrites it as today's
        // date. The expected rows show the box then takes the rewritten text.
        edit.setValidDateString([&](QString &text) {
            seen << text;
            text = edit.formatDate(Clock::today());
        });
    }
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.lineEdit()->selectAll();
    // keyClicks with an empty string types nothing, so Delete on the full selection empties the
    // field.
    if (typed.isEmpty())
        QTest::keyClick(edit.lineEdit(), Qt::Key_Delete);
    else
        QTest::keyClicks(edit.lineEdit(), typed);
    QTest::keyClick(edit.lineEdit(), Qt::Key_Return);

    QCOMPARE(edit.date(), expected);
    QCOMPARE(edit.lineEdit()->text(), edit.formatDate(expected));
    // Uses the en_US default and the pinned today, as the box does. The handler must have been
    // called exactly once, with the typed text, and only when that text is invalid; the empty text
    // counts as invalid.
    const bool invalid = !DateEdit::parseDate(typed, QLocale(), today).isValid();
    QCOMPARE(seen, withHandler && invalid ? QStringList{typed} : QStringList{});
}

void TestInputWidgets::dateEditEmptyState()
{
    DateEdit edit;
    QCOMPARE(edit.date(), today); // a new box shows today
    edit.setDate(QDate());
    QCOMPARE(edit.date(), today); // a box that needs a date keeps it

    // Only after setAllowEmpty(true) does a null date stick. It clears the text and emits
    // dateChanged once.
    edit.setAllowEmpty(true);
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    edit.setDate(QDate());
    QVERIFY(edit.date().isNull());
    QVERIFY(edit.lineEdit()->text().isEmpty());
    QCOMPARE(changed.count(), 1);

    edit.lineEdit()->setText(QStringLiteral("1/2/2027"));
    QVERIFY(edit.commit());
    QCOMPARE(edit.date(), QDate(2027, 1, 2));
    // An empty field commits as a null date while empty is allowed.
    edit.lineEdit()->clear();
    QVERIFY(edit.commit());
    QVERIFY(edit.date().isNull());

    // Taking the empty state away gives the box a date again.
    edit.setAllowEmpty(false);
    QCOMPARE(edit.date(), today);
}

void TestInputWidgets::dateEditCalendarPopup()
{
    DateEdit edit;
    edit.setDate(QDate(2024, 3, 5));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The spy is created after setDate, so setting the first date is not counted.
    QSignalSpy changed(&edit, &DateEdit::dateChanged);

    // Alt+Down opens the calendar on the box's date; Escape closes it and changes nothing.
    edit.lineEdit()->setFocus();
    QTest::keyClick(edit.lineEdit(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(edit.isCalendarShown());
    QCOMPARE(edit.calendar()->selectedDate(), QDate(2024, 3, 5));
    // The open calendar holds the focus, so Escape goes to the focused widget and not to the line
    // edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!edit.isCalendarShown());
    QCOMPARE(edit.date(), QDate(2024, 3, 5));
    QCOMPARE(changed.count(), 0);

    // The button opens it too; moving a day on and pressing Enter takes that day.
    QTest::mouseClick(edit.button(), Qt::LeftButton);
    QVERIFY(edit.isCalendarShown());
    QWidget *grid = QApplication::focusWidget();
    // The focus must sit inside the calendar, or the arrow and Return below would go elsewhere.
    QVERIFY(grid && edit.calendar()->isAncestorOf(grid));
    // Right moves from 5 March to 6 March. Return takes that date, closes the calendar and
    // reformats the text as "3/6/2024".
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(!edit.isCalendarShown());
    QCOMPARE(edit.date(), QDate(2024, 3, 6));
    QCOMPARE(edit.lineEdit()->text(), QStringLiteral("3/6/2024"));
    QCOMPARE(changed.count(), 1);
}

void TestInputWidgets::notesEditLimit()
{
    NotesEdit edit;
    // A limit of 10 characters.
    edit.setMaxLength(10);
    QSignalSpy cut(&edit, &NotesEdit::textCut);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    QTest::keyClicks(&edit, QStringLiteral("abcdefghijkl"));
    QCOMPARE(edit.text(), QStringLiteral("abcdefghij"));
    // The two key presses past the limit give two textCut signals.
    QCOMPARE(cut.count(), 2);

    // A paste into the middle keeps the text around it and cuts the pasted part.
    edit.setText(QStringLiteral("12345"));
    QTextCursor cursor = edit.textCursor();
    // Position 2 lies between "12" and "345".
    cursor.setPosition(2);
    edit.setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(QStringLiteral("XXXXXXXX"));
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("12XXXXX345"));
    // 5 characters plus 8 pasted is 13, 3 over the limit, so only five X's go in. The last textCut
    // carries the 3 that were dropped.
    QCOMPARE(cut.last().at(0).toInt(), 3);

    // Text set by code is cut at the limit; a lower limit cuts what is there.
    edit.setText(QString(30, QLatin1Char('n')));
    QCOMPARE(edit.text().size(), 10);
    edit.setMaxLength(4);
    // Lowering the limit to 4 cuts the 10 n's already there down to four.
    QCOMPARE(edit.text(), QStringLiteral("nnnn"));
    edit.setText(QStringLiteral("line\nbreak"));
    // "line" is exactly 4 characters, so the limit of 4 alone leaves only it.
    QCOMPARE(edit.text(), QStringLiteral("line"));
}

// Creates the application object and runs every test slot of the class.
QTEST_MAIN(TestInputWidgets)
#include "tst_input_widgets.moc"
