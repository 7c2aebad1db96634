// The search filters of the transaction, schedule and category lists.
#include "BudgetRows.h"
#include "DataModuleFixture.h"
#include "schedule_rules.h"

#include <QTest>
#include <algorithm>
#include <functional>

using namespace BudgetRows;

namespace {

// Every fixture row is dated from this day on, and SetMonthPeriod with it puts the lists on March
// 2024.
const QDate march(2024, 3, 1);

// The notes of the rows a data set shows, sorted, joined by "|".
QString shownNotes(DataSet &dataSet)
{
    QStringList notes;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        notes << dataSet.valueAt(row, QStringLiteral("notes")).toString();
    // A row without notes gives an empty string that sorts first, which is why many expected
    // strings begin with "|".
    notes.sort();
    return notes.join(QLatin1Char('|'));
}

// Same as shownNotes but over the name field, for the categories list.
QString shownNames(DataSet &dataSet)
{
    QStringList names;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        names << dataSet.valueAt(row, QStringLiteral("name")).toString();
    names.sort();
    return names.join(QLatin1Char('|'));
}

// A month of transactions whose texts and amounts tell the search rules apart.
struct SearchData
{
    SearchData()
    {
        // Amounts are chosen so prefixes tell rows apart: 12.00, 12.35, 12.50 and 12.55 differ
        // only after the point, 120.00 and 1234.50 begin with 12, and 112.00 contains 12 without
        // beginning with it.
        Tdm &dm = *f.dm;
        food = addCategory(dm, QStringLiteral("Food"), ttExpense);
        const int rent = addCategory(dm, QStringLiteral("Rent"), ttExpense);
        const int salary = addCategory(dm, QStringLiteral("Salary"), ttIncome);
        const int books = addCategory(dm, QStringLiteral("Books"), ttExpense);
        addTransaction(dm, march, ttExpense, 12.00, food, QStringLiteral("Market"));
        addTransaction(dm, march.addDays(1), ttExpense, 12.35, rent, QStringLiteral("Flat"));
        addTransaction(dm, march.addDays(2), ttIncome, 120.00, salary, QStringLiteral("Bonus"));
        addTransaction(dm, march.addDays(3), ttExpense, 1234.50, books, QStringLiteral("Order 2008"));
        addTransaction(dm, march.addDays(4), ttExpense, 112.00, books, QStringLiteral("Used book"));
        addTransaction(dm, march.addDays(5), ttRefund, 12.55, rent, QStringLiteral("Deposit back"));
        // The only transaction without notes, so it can match only by its Food category or its
        // amount.
        addTransaction(dm, march.addDays(6), ttExpense, 12.50, food, QString());
        addSchedule(dm, ttExpense, 30, rent, ScheduleCode::Monthly, march, {}, false, QStringLiteral("Buy food"));
        addSchedule(dm, ttExpense, 45, food, ScheduleCode::Weekly, march, {}, false, QStringLiteral("Weekly"));
        // Setting the period and opening the schedule query after all rows exist gives both lists
        // the full data before any search.
        dm.period().SetMonthPeriod(Dates::toDays(march));
        dm.schedules().quSchedule().open();
    }
    DataModuleFixture f;
    // Kept so a test can add more Food rows after construction.
    int food = 0;
};

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // localeNumbers changes the default locale; putting C back after every test keeps the other
    // tests reading numbers with a point.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void transactions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notes");
        const QString all = QStringLiteral("|Bonus|Deposit back|Flat|Market|Order 2008|Used book");
        // An empty text removes the filter and shows all seven rows.
        QTest::newRow("empty") << "" << all;
        // Case is ignored: FOOD finds the two Food rows, Market and the one without notes.
        QTest::newRow("capitals") << "FOOD"
                                  << "|Market";
        QTest::newRow("notes") << "bon"
                               << "Bonus";
        QTest::newRow("nothing") << "xyz"
                                 << "";
        // The amounts starting with 12 are 12.00, 12.35, 120.00, 1234.50, 12.55 and 12.50; 112.00
        // only contains 12, so Used book is left out.
        QTest::newRow("number prefix") << "12"
                                       << "|Bonus|Deposit back|Flat|Market|Order 2008";
        // Read as 12.5, so the prefix matches 12.55 as well as 12.50 but not 12.35: Deposit back
        // and the row without notes.
        QTest::newRow("trailing zero") << "12.50"
                                       << "|Deposit back";
        // "0" hides none of this month's rows, though the filter still counts as on.
        QTest::newRow("zero") << "0" << all;
        QTest::newRow("number in a note") << "2008"
                                          << "Order 2008";
        // Blanks and tabs around the text are dropped, leaving rent, the category of Flat and
        // Deposit back.
        QTest::newRow("blanks around") << "  rent \t"
                                       << "Deposit back|Flat";
        // The category name Books does not end in book, so only the note Used book matches; Order
        // 2008, also under Books, is left out.
        QTest::newRow("word at the end") << "book_@_"
                                         << "Used book";
        QTest::newRow("word at the start") << "_@_used"
                                           << "Used book";
        // 1.2e1 is read as 12 and gives the same rows as typing 12.
        QTest::newRow("exponent") << "1.2e1"
                                  << "|Bonus|Deposit back|Flat|Market|Order 2008";
    }

    void transactions()
    {
        QFETCH(QString, text);
        QFETCH(QString, notes);
        SearchData data;
        Tdm &dm = *data.f.dm;
        // Slot 0 is the transactions list, as the checks on quTransactions below show.
        dm.search().ApplySearch(0, text);
        QCOMPARE(shownNotes(dm.transactions().quTransactions()), notes);
        // The filter counts as on for any text that is not blank after trimming, "0" included.
        QCOMPARE(dm.transactions().quTransactions().filtered(), !text.trimmed().isEmpty());
        // Emptying the box shows every row again.
        dm.search().ApplySearch(0, QString());
        // All seven rows come back once the text is cleared.
        QCOMPARE(dm.transactions().quTransactions().recordCount(), 7);
    }

    void schedules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notes");
        // Buy food matches by its note, Weekly by its Food category.
        QTest::newRow("anywhere") << "food"
                                  << "Buy food|Weekly";
        // Notes have no separator after them: only category names can end in the word.
        QTest::newRow("word at the end") << "food_@_"
                                         << "Weekly";
        QTest::newRow("word at the start") << "_@_buy"
                                           << "Buy food";
        // 4 begins Weekly's 45 but not Rent's 30.
        QTest::newRow("amount") << "4"
                                << "Weekly";
    }

    void schedules()
    {
        QFETCH(QString, text);
        QFETCH(QString, notes);
        SearchData data;
        Tdm &dm = *data.f.dm;
        // Slot 3 is the schedule list.
        dm.search().ApplySearch(3, text);
        QCOMPARE(shownNotes(dm.schedules().quSchedule()), notes);
    }

    void categoriesIgnoreNotes()
    {
        SearchData data;
        Tdm &dm = *data.f.dm;
        // A transaction note does not make its category match: Market belongs to Food, yet no
        // category is shown.
        dm.search().ApplySearch(1, QStringLiteral("market"));
        QCOMPARE(dm.categories().quCategories().recordCount(), 0);
        // OO matches Books and Food regardless of case, and neither Rent nor Salary.
        dm.search().ApplySearch(1, QStringLiteral("OO"));
        QCOMPARE(shownNames(dm.categories().quCategories()), QStringLiteral("Books|Food"));
        // The In and Out totals count: Books spent 1,346.50 in March.
        dm.search().ApplySearch(1, QStringLiteral("1346"));
        QCOMPARE(shownNames(dm.categories().quCategories()), QStringLiteral("Books"));
    }

    void searchSurvivesRequery()
    {
        SearchData data;
        Tdm &dm = *data.f.dm;
        dm.search().ApplySearch(0, QStringLiteral(" Food "));
        // The stored text is trimmed and lowercased.
        QCOMPARE(dm.search().SearchText(0), QStringLiteral("food"));
        // Added after the search, under Food and with a note that contains food too.
        addTransaction(dm, march.addDays(9), ttExpense, 3, data.food, QStringLiteral("more food"));
        dm.transactions().RefreshTransactions(0);
        // After the refresh the same filter still applies: the Food row without notes, Market and
        // the new row.
        QCOMPARE(shownNotes(dm.transactions().quTransactions()), QStringLiteral("|Market|more food"));
        QVERIFY(dm.transactions().quTransactions().filtered());
    }

    void slotOutsideTheTableDoesNothing()
    {
        SearchData data;
        Tdm &dm = *data.f.dm;
        // Slots 4 and -1 lie outside 0 to 3 and are ignored, so no valid slot picks up the text.
        dm.search().ApplySearch(4, QStringLiteral("food"));
        dm.search().ApplySearch(-1, QStringLiteral("food"));
        for (int slot = 0; slot < 4; ++slot)
            QVERIFY(dm.search().SearchText(slot).isEmpty());
    }

    // A number is read with the locale's decimal separator only; a text with a thousands
    // separator, or with a point where the decimal is a comma, is searched as text.
    void localeNumbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString twelve = QStringLiteral("|Bonus|Deposit back|Flat|Market|Order 2008");
        QTest::newRow("en decimal") << "en_US"
                                    << "12.50"
                                    << "|Deposit back";
        // Read as 12, so the same six rows as typing 12 in the transactions table.
        QTest::newRow("en exponent") << "en_US"
                                     << "1.2e1" << twelve;
        QTest::newRow("en leading decimal") << "en_US"
                                            << ".5" << QString();
        QTest::newRow("en grouped") << "en_US"
                                    << "1,234" << QString();
        // 1234 is a prefix of the 1234.50 amount only, and no note contains it.
        QTest::newRow("en ungrouped") << "en_US"
                                      << "1234"
                                      << "Order 2008";
        QTest::newRow("en comma") << "en_US"
                                  << "12,50" << QString();
        QTest::newRow("de decimal") << "de_DE"
                                    << "12,50"
                                    << "|Deposit back";
        // With a comma decimal 1,2E1 is again 12.
        QTest::newRow("de exponent") << "de_DE"
                                     << "1,2E1" << twelve;
        QTest::newRow("de point") << "de_DE"
                                  << "12.5" << QString();
        QTest::newRow("de grouped") << "de_DE"
                                    << "1.234" << QString();
        QTest::newRow("de grouped decimal") << "de_DE"
                                            << "1.234,5" << QString();
        // 1234,5 is 1234.5 and prefixes only the amount of Order 2008.
        QTest::newRow("de ungrouped") << "de_DE"
                                      << "1234,5"
                                      << "Order 2008";
    }

    void localeNumbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Set before SearchData builds its rows, so the typed text is read under this locale;
        // cleanup restores C.
        QLocale::setDefault(QLocale(locale));
        SearchData data;
        Tdm &dm = *data.f.dm;
        dm.search().ApplySearch(0, typed);
        QCOMPARE(shownNotes(dm.transactions().quTransactions()), shown);
    }

    // Over a month of 5,000 transactions every keystroke lists exactly the rows it must: rows
    // matched by their notes, and by the start of their amount when the text is a number. How fast
    // it is, is measured by the benchmarks.
    void typingOverALargeMonth()
    {
        DataModuleFixture f;
        Tdm &dm = *f.dm;
        const int food = addCategory(dm, QStringLiteral("Food"), ttExpense);
        const int rent = addCategory(dm, QStringLiteral("Rent"), ttExpense);
        // One statement for all rows: one by one the inserts would take half a minute. Row n is
        // "Note number n" with an outflow of 1 + (n % 997) * 0.37, every third one under Rent.
        dm.connection().execute(QStringLiteral("CREATE TABLE digits (d INTEGER)"));
        // The digits 0 to 9; crossing four copies gives every n from 0 to 9999, and the insert
        // keeps those below 5000.
        for (int d = 0; d < 10; ++d)
            dm.connection().execute(QStringLiteral("INSERT INTO digits (d) VALUES (%1)").arg(d));
        // n % 31 runs from 0 to 30, so every date lies between March 1 and March 31 and all 5000
        // rows fall in the March period.
        dm.connection().execute(
            QStringLiteral(
                "INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes) "
                "SELECT #2024-03-01# + (n % 31), 0, 1 + (n % 997) * 0.37, %1 + (n % 3 = 0) * (%2 - %1), 1, 0, "
                "'Note number ' || n FROM (SELECT a.d * 1000 + b.d * 100 + c.d * 10 + e.d AS n FROM digits a, digits "
                "b, "
                "digits c, digits e) WHERE n < 5000")
                .arg(food)
                .arg(rent));
        dm.period().SetMonthPeriod(Dates::toDays(march));
        QCOMPARE(dm.transactions().quTransactions().recordCount(), 5000);

        // The row numbers shown, ascending.
        const auto shownRows = [&dm] {
            QVector<int> rows;
            for (int row = 0; row < dm.transactions().quTransactions().recordCount(); ++row)
                rows << dm.transactions().quTransactions().valueAt(row, QStringLiteral("notes")).toString().section(' ', 2).toInt();
            std::sort(rows.begin(), rows.end());
            return rows;
        };
        const auto rowsWhere = [](const std::function<bool(int)> &wanted) {
            QVector<int> rows;
            // Ascending like shownRows, so the two vectors can be compared directly.
            for (int n = 0; n < 5000; ++n) {
                if (wanted(n))
                    rows << n;
            }
            return rows;
        };

        // Up to "number " every note matches; the digits then narrow the list to the rows whose
        // number begins with them (12: 12, 120 to 129 and 1200 to 1299).
        QString typed;
        // Every prefix up to "number " is in each note, so all 5000 rows stay until the final 1 is
        // typed.
        for (const QChar c : QStringLiteral("number 1")) {
            typed += c;
            dm.search().ApplySearch(0, typed);
            if (typed != QStringLiteral("number 1"))
                QCOMPARE(dm.transactions().quTransactions().recordCount(), 5000);
        }
        // Numbers beginning with 1 below 5000 are 1, 10 to 19, 100 to 199 and 1000 to 1999, 1111
        // rows; "number 1" is not a number, so amounts play no part.
        QCOMPARE(shownRows(), rowsWhere([](int n) { return QString::number(n).startsWith(QLatin1Char('1')); }));
        dm.search().ApplySearch(0, QStringLiteral("number 12"));
        const QVector<int> twelve = shownRows();
        // 111 is 1 + 10 + 100: row 12, rows 120 to 129 and rows 1200 to 1299.
        QCOMPARE(twelve.size(), 111);
        QCOMPARE(twelve, rowsWhere([](int n) { return QString::number(n).startsWith(QStringLiteral("12")); }));

        // A number is looked for in the notes and at the start of the amounts ("0.##").
        const auto amountText = [](int n) {
            // The inserted outflow in whole cents: n = 98 gives 100 + 37 * 98 = 3726, written
            // 37.26, and n = 97 gives 3689, written 36.89.
            const int cents = 100 + 37 * (n % 997);
            QString text = QString::number(cents / 100);
            // A whole amount gets no decimals; otherwise two digits follow the point and one
            // trailing zero is dropped, so 3730 cents becomes 37.3.
            if (cents % 100 != 0) {
                text += QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
                if (text.endsWith(QLatin1Char('0')))
                    text.chop(1);
            }
            return text;
        };
        // 37 is a number, so rows match when their note contains it or their amount text starts
        // with it.
        dm.search().ApplySearch(0, QStringLiteral("37"));
        const QVector<int> thirtySeven = shownRows();
        QCOMPARE(thirtySeven, rowsWhere([&amountText](int n) {
                     // In "Note number n" only the digits of n can hold 37.
                     return QString::number(n).contains(QStringLiteral("37")) ||
                            amountText(n).startsWith(QStringLiteral("37"));
                 }));
        // Row 98 (37.26) and row 1095 (37.26 again) are there by their amount alone.
        QVERIFY(thirtySeven.contains(98));
        QVERIFY(thirtySeven.contains(1095));
        QVERIFY(!thirtySeven.contains(97)); // 36.89
    }
};

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
