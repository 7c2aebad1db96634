/*
 * Tests how typed notes are completed and which type, category and amount are typical for a text,
 * using NotesDictionary. It also tests which category CategorySuggester proposes for a bank text,
 * and how NotesHistory keeps its dictionary current while the book changes. The table-driven tests
 * build a dictionary straight from pipe-separated rows through dictionaryOf. The fixture tests go
 * through a real database and use passes() to count how often the whole table was read. The import
 * test checks suggested categories in ImportPreview and ImportPreviewModel, and the last test
 * builds seeded years of bank rows to measure suggestion precision and coverage on a year the
 * dictionary never saw.
 */
#include "BudgetRows.h"
#include "CategorySuggester.h"
#include "DataModuleFixture.h"
#include "NotesDictionary.h"
#include "NotesHistory.h"
#include "engine/Connection.h"
#include "engine/Transaction.h"
#include "import/ImportPreview.h"
#include "import/ImportPreviewModel.h"
#include "undo/ChangeJournal.h"

#include <QTest>

#include <random>

namespace {

// "notes|type|category|yyyy-MM-dd|amount" per row ("\n" in the notes is a line break).
NotesDictionary dictionaryOf(const QStringList &rows)
{
    // Each row must have all five fields. The escaped "\n" is turned back into a real line break,
    // the ISO date becomes a day count through Dates::toDays, and every row is added with 1 as the
    // first argument.
    NotesDictionary dictionary;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        dictionary.add(1, QString(f.at(0)).replace(QStringLiteral("\\n"), QStringLiteral("\n")), f.at(1).toInt(),
                       f.at(2).toInt(), Dates::toDays(QDate::fromString(f.at(3), Qt::ISODate)), f.at(4).toDouble());
    }
    return dictionary;
}

// Line breaks are escaped again, so expected lists can be written as one-line strings.
QStringList texts(const QVector<NotesDictionary::Completion> &list)
{
    QStringList result;
    for (const NotesDictionary::Completion &completion : list)
        result.append(QString(completion.text).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    return result;
}

QStringList completions(NotesHistory &history, const QString &typed)
{
    const NotesDictionary *dictionary = history.current();
    // current() is null until the table has been read; the "(not read)" marker makes any
    // comparison fail with a readable message rather than pass as an empty list.
    return dictionary ? texts(dictionary->complete(typed, 10)) : QStringList{QStringLiteral("(not read)")};
}

} // namespace

class TestNotesHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void completion_data();
    void completion();
    void typical_data();
    void typical();
    void suggestion_data();
    void suggestion();
    void followsEveryChange();
    void largeBookReadOnWorker();
    void importSuggests();
    void suggestionsOnHeldOutYear();
};

void TestNotesHistory::completion_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    const QStringList shops = {
        "Bakery|1|1|2024-01-05|3.2",      "Bakery|1|1|2024-02-05|3.4",     "Bakery|1|1|2024-03-05|3.1",
        "Butcher|1|1|2024-03-01|12",      "Butcher|1|1|2024-01-01|15",     "Bank fee|1|2|2024-05-01|2",
        "Bus ticket|1|3|2024-04-01|2.8",  "Bus ticket|1|3|2024-04-02|2.8", "Village bakery|1|1|2024-06-01|5",
        "Bakery Miller|1|1|2024-06-02|4",
    };
    // Bakery has three uses, then come Bus ticket and Butcher with two each; Bus ticket goes first
    // because its latest use, on April 2, is later. Among single uses Bakery Miller (June 2) comes
    // before Bank fee (May 1). Village bakery comes last although it is recent, because it only
    // contains "b" after the start.
    QTest::newRow("prefix: most frequent, then most recent")
        << shops << "b"
        << QStringList{"Bakery", "Bus ticket", "Butcher", "Bakery Miller", "Bank fee", "Village bakery"};
    QTest::newRow("prefix matches before contained ones")
        << shops << "bakery" << QStringList{"Bakery", "Bakery Miller", "Village bakery"};
    QTest::newRow("contained only") << shops << "ticket" << QStringList{"Bus ticket"};
    QTest::newRow("nothing") << shops << "xyz" << QStringList{};
    QTest::newRow("white space only offers nothing") << shops << "  " << QStringList{};
    // "Café Central" and "CAFE CENTRAL" count as one entry with two uses, shown in the later
    // spelling, which puts it ahead of Cafeteria's single use.
    QTest::newRow("case and accents") << QStringList{"Café Central|1|1|2024-01-01|3", "CAFE CENTRAL|1|1|2024-02-01|3",
                                                     "Cafeteria|1|1|2024-01-01|5"}
                                      << "cafe" << QStringList{"CAFE CENTRAL", "Cafeteria"};
    // Both spellings merge into one entry, shown in the form of the later row, from February.
    QTest::newRow("line breaks count as spaces")
        << QStringList{"Rent\\nflat 2|1|1|2024-01-01|700", "Rent flat 2|1|1|2024-02-01|700"} << "rent fl"
        << QStringList{"Rent flat 2"};
    QTest::newRow("typed line break") << QStringList{"Rent flat 2|1|1|2024-01-01|700"} << "Rent\nflat"
                                      << QStringList{"Rent flat 2"};
    QTest::newRow("no category still completes")
        << QStringList{"Cash|1|0|2024-01-01|20"} << "ca" << QStringList{"Cash"};
    QStringList many;
    // Fifteen shops with one use each on days 1 to 15; the tie on uses is broken by date and the
    // list stops at the limit of ten passed to complete.
    for (int i = 0; i < 15; ++i)
        many << QStringLiteral("Shop %1|1|1|2024-01-%2|1")
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(i + 1, 2, 10, QLatin1Char('0'));
    QTest::newRow("at most ten, the latest first among equals")
        << many << "shop" << QStringList{"Shop 14", "Shop 13", "Shop 12", "Shop 11", "Shop 10",
                                         "Shop 09", "Shop 08", "Shop 07", "Shop 06", "Shop 05"};
}

void TestNotesHistory::completion()
{
    QFETCH(QStringList, history);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QCOMPARE(texts(dictionaryOf(history).complete(typed, 10)), expected);
}

void TestNotesHistory::typical_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("categoryId");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("uses");

    // Uses counts all four rows, the one in category 7 included. The amount is that of the latest
    // dated row in category 1 (March, 3.4), even though the February row was added last.
    QTest::newRow("the category used most, its latest amount")
        << QStringList{"Bakery|1|1|2024-01-05|3.2", "Bakery|1|1|2024-03-05|3.4", "Bakery|1|7|2024-04-05|9",
                       "Bakery|1|1|2024-02-05|3.1"}
        << 1 << 1 << 3.4 << 4;
    // 700 occurs three times, so it wins over the latest amount of 712.5.
    QTest::newRow("a recurring amount before the latest")
        << QStringList{"Rent|1|2|2024-01-01|700", "Rent|1|2|2024-02-01|700", "Rent|1|2|2024-03-01|700",
                       "Rent|1|2|2024-04-01|712.5"}
        << 1 << 2 << 700.0 << 4;
    // Category 0 has two uses against one for category 4, yet category 4 is chosen.
    QTest::newRow("a real category before none")
        << QStringList{"Cash|1|0|2024-01-01|20", "Cash|1|0|2024-01-02|20", "Cash|1|4|2024-01-03|50"} << 1 << 4 << 50.0
        << 3;
    QTest::newRow("the type goes with the category")
        << QStringList{"Shop returns|3|1|2024-01-01|5", "Shop returns|3|1|2024-01-02|6"} << 3 << 1 << 6.0 << 2;
    // One use each in categories 5 and 6; the February row decides.
    QTest::newRow("a tie goes to the latest")
        << QStringList{"Amazon|1|5|2024-01-01|20", "Amazon|1|6|2024-02-01|30"} << 1 << 6 << 30.0 << 2;
}

void TestNotesHistory::typical()
{
    QFETCH(QStringList, history);
    const std::optional<NotesDictionary::Typical> found =
        dictionaryOf(history).typical(history.first().section('|', 0, 0));
    QVERIFY(found);
    QTEST(found->typeId, "typeId");
    QTEST(found->categoryId, "categoryId");
    QTEST(found->amount, "amount");
    QTEST(found->uses, "uses");
}

namespace {

// Groceries 1, Fuel 2, Books 3, Electronics 4, Garden 5; incomes Salary 10, Second salary 11.
NotesDictionary suggestionHistory()
{
    // Built so that each suggestion row below has a clear answer or a deliberate tie. Weekly shop
    // is three to one for category 1, Amazon and Salary are split evenly, and Old habit has three
    // old uses for category 2 against one recent use for category 5.
    return dictionaryOf({"CARD PAYMENT TESCO STORES 3341|1|1|2024-01-03|40",
                         "CARD PAYMENT TESCO STORES 2210|1|1|2024-02-03|35",
                         "CARD PAYMENT TESCO STORES 3341|1|1|2024-03-03|52",
                         "CARD PAYMENT SHELL 8812|1|2|2024-01-10|60",
                         "CARD PAYMENT SHELL 1290|1|2|2024-02-10|55",
                         "AMAZON MARKETPLACE|1|3|2024-01-12|12",
                         "AMAZON MARKETPLACE|1|4|2024-02-12|120",
                         "Salary|2|10|2024-01-28|2000",
                         "Salary|2|11|2024-01-28|900",
                         "Salary|2|10|2024-02-28|2000",
                         "Salary|2|11|2024-02-28|900",
                         "Weekly shop|1|1|2024-02-01|80",
                         "Weekly shop|1|1|2024-02-08|75",
                         "Weekly shop|1|1|2024-02-15|81",
                         "Weekly shop|1|2|2024-02-22|81",
                         "Old habit|1|2|2019-02-22|10",
                         "Old habit|1|2|2019-03-22|10",
                         "Old habit|1|2|2019-04-22|10",
                         "Old habit|1|5|2024-02-22|10",
                         "Garden centre|1|5|2024-02-01|20",
                         "Frischmarkt Einkauf|1|1|2024-02-01|20",
                         "Frischmarkt Einkauf|1|1|2024-03-01|22"});
}

} // namespace

void TestNotesHistory::suggestion_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("expected"); // 0: no suggestion

    QTest::newRow("exact") << "CARD PAYMENT TESCO STORES 3341" << 1 << 1;
    // Case and a doubled space are ignored; the three uses in category 1 outweigh the one in
    // category 2.
    QTest::newRow("exact, case and spaces, a minority elsewhere") << "weekly  SHOP" << 1 << 1;
    QTest::newRow("shared words") << "CARD PAYMENT TESCO STORES 9999 LEEDS" << 1 << 1;
    QTest::newRow("shared words, other order") << "SHELL 4411 CARD PAYMENT" << 1 << 2;
    QTest::newRow("typed notes within a bank's text") << "CARD PAYMENT TO WEEKLY SHOP 10 LONDON" << 1 << 1;
    // Expected to pick Fuel (2): the SHELL rows are all Fuel, while the other words are spread
    // over categories.
    QTest::newRow("many words as rare as the one that tells") << "OLD HABIT GARDEN CARD PAYMENT SHELL" << 1 << 2;
    QTest::newRow("a short text the book knows in a longer form") << "Einkauf" << 1 << 1;
    // Type 3 takes expense categories, as in the typical test; with the income type 2 the same
    // text gets nothing, since every TESCO row is an expense.
    QTest::newRow("refunds take expense categories") << "TESCO STORES REFUND" << 3 << 1;
    QTest::newRow("an income never gets an expense category") << "TESCO STORES" << 2 << 0;
    QTest::newRow("two categories tied") << "AMAZON MARKETPLACE" << 1 << 0;
    QTest::newRow("two categories tied, words") << "AMAZON MARKETPLACE DE 12" << 1 << 0;
    QTest::newRow("tied salaries") << "Salary" << 2 << 0;
    // No suggestion even though category 2 has three uses to one, because those three lie years
    // before the single use of category 5.
    QTest::newRow("old uses count less than recent ones") << "Old habit" << 1 << 0;
    QTest::newRow("a single earlier use is too little") << "Garden centre" << 1 << 0;
    // CARD PAYMENT appears under both Groceries and Fuel, so on its own it decides nothing.
    QTest::newRow("only the common words") << "CARD PAYMENT" << 1 << 0;
    QTest::newRow("unknown") << "LIDL 1234" << 1 << 0;
    QTest::newRow("empty") << "" << 1 << 0;
}

void TestNotesHistory::suggestion()
{
    QFETCH(QString, notes);
    QFETCH(int, typeId);
    const NotesDictionary history = suggestionHistory();
    const std::optional<CategorySuggester::Suggestion> found = CategorySuggester(history).suggest(notes, typeId);
    QTEST(found ? found->categoryId : 0, "expected");
    if (found)
        QVERIFY(found->confidence >= CategorySuggester::MinConfidence && found->uses >= CategorySuggester::MinUses);
}

void TestNotesHistory::followsEveryChange()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int food = BudgetRows::addCategory(dm, QStringLiteral("Food"), ttExpense);
    NotesHistory &history = dm.transactions().notesHistory();
    BudgetRows::addTransaction(dm, QDate(2024, 1, 2), ttExpense, 3.2, food, QStringLiteral("Bakery"));
    QCOMPARE(completions(history, "bak"), QStringList{"Bakery"});
    // One pass means the table has been read once; every later step that expects the same count
    // shows a change folded in without a new read.
    QCOMPARE(history.passes(), 1);

    // This program's own writes, whatever their path, are counted in without reading the table.
    const int key = BudgetRows::addTransaction(dm, QDate(2024, 1, 3), ttExpense, 5, food, QStringLiteral("Baker's"));
    QCOMPARE(completions(history, "bak"), (QStringList{"Baker's", "Bakery"}));
    // The raw UPDATE both takes the row out of the "bak" list and changes the typical amount for
    // Butcher to 12.
    f.exec(QStringLiteral("UPDATE transactions SET notes = 'Butcher', outflow = 12 WHERE tid = %1").arg(key));
    QCOMPARE(completions(history, "bak"), QStringList{"Bakery"});
    QCOMPARE(history.current()->typical(QStringLiteral("butcher"))->amount, 12.0);
    f.exec(QStringLiteral("DELETE FROM transactions WHERE tid = %1").arg(key));
    QCOMPARE(completions(history, "bu"), QStringList{});
    QCOMPARE(history.passes(), 1);

    // An undo puts the rows back through the same connection.
    dm.changeJournal().forget();
    BudgetRows::addTransaction(dm, QDate(2024, 1, 4), ttExpense, 2, food, QStringLiteral("Bus"));
    QCOMPARE(completions(history, "bu"), QStringList{"Bus"});
    const BookChange change = dm.changeJournal().takeChange();
    QVERIFY(dm.changeJournal().apply(change, ChangeJournal::Direction::Undo).applied);
    QCOMPARE(completions(history, "bu"), QStringList{});

    // A rolled-back write is forgotten: the table is read again.
    {
        // The Transaction is never committed; leaving the block rolls back the insert, and the
        // second pass shows that the history then rereads the table.
        Transaction transaction(dm.connection());
        f.exec(QStringLiteral("INSERT INTO transactions (tdate, outflow, catid, typeid, notes) "
                              "VALUES (45000, 1, %1, 1, 'Rolled back')")
                   .arg(food));
        QCOMPARE(completions(history, "roll"), QStringList{"Rolled back"});
    }
    QCOMPARE(completions(history, "roll"), QStringList{});
    QCOMPARE(history.passes(), 2);

    // Another program's commit.
    Connection other;
    // A separate Connection on the same file commits a row this program did not write, which takes
    // a third pass to see.
    other.open(f.databasePath());
    other.execute(QStringLiteral("INSERT INTO transactions (tdate, outflow, catid, typeid, notes) "
                                 "VALUES (45001, 1, %1, 1, 'From elsewhere')")
                      .arg(food));
    QCOMPARE(completions(history, "else"), QStringList{"From elsewhere"});
    QCOMPARE(history.passes(), 3);
}

void TestNotesHistory::largeBookReadOnWorker()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int food = BudgetRows::addCategory(dm, QStringLiteral("Food"), ttExpense);
    BudgetRows::addTransaction(dm, QDate(2024, 1, 2), ttExpense, 3.2, food, QStringLiteral("Bakery"));
    NotesHistory &history = dm.transactions().notesHistory();
    // A threshold of 0 sends even this one-row book to the worker, so current() is null right away
    // and QTRY_VERIFY has to spin the event loop until the pass ends.
    history.setBackgroundThreshold(0);
    QVERIFY(!history.current()); // read on the worker: nothing yet, and typing goes on
    QTRY_VERIFY(history.current());
    QCOMPARE(completions(history, "bak"), QStringList{"Bakery"});
    BudgetRows::addTransaction(dm, QDate(2024, 1, 3), ttExpense, 3.2, food, QStringLiteral("Bakery Miller"));
    QCOMPARE(completions(history, "bak"), (QStringList{"Bakery Miller", "Bakery"}));
    // The row added after the worker's pass is folded in without a second pass.
    QCOMPARE(history.passes(), 1);

    // The import cannot wait for a later keystroke: it waits for the pass.
    f.exec(QStringLiteral("DELETE FROM transactions"));
    Connection other;
    other.open(f.databasePath());
    other.execute(QStringLiteral("INSERT INTO transactions (tdate, typeid, notes) VALUES (45001, 1, 'Elsewhere')"));
    // After the outside insert, currentOrWait blocks until a fresh pass has read the new table,
    // rather than returning the stale dictionary.
    QVERIFY(history.currentOrWait());
    QCOMPARE(completions(history, "else"), QStringList{"Elsewhere"});
}

void TestNotesHistory::importSuggests()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int food = BudgetRows::addCategory(dm, QStringLiteral("Food"), ttExpense);
    const int fuel = BudgetRows::addCategory(dm, QStringLiteral("Fuel"), ttExpense);
    const int pay = BudgetRows::addCategory(dm, QStringLiteral("Pay"), ttIncome);
    // Three uses each of TESCO for Food and SHELL for Fuel give the suggester enough history for
    // both.
    for (int month = 1; month <= 3; ++month) {
        BudgetRows::addTransaction(dm, QDate(2024, month, 2), ttExpense, 30, food, QStringLiteral("TESCO STORES 1"));
        BudgetRows::addTransaction(dm, QDate(2024, month, 3), ttExpense, 50, fuel, QStringLiteral("SHELL 12"));
    }
    // A negative amount is taken as an expense; a category given in the source is kept rather than
    // replaced by a suggestion.
    const auto row = [](const QString &notes, double amount, const QString &category = {}) {
        SourceRow source;
        source.at.line = 1;
        source.date = QDate(2024, 5, 1);
        source.amount = amount;
        source.notes = notes;
        source.category = category;
        return source;
    };
    SourceRows rows;
    rows.rows = {row("TESCO STORES 77", -20), row("SHELL 99", -40, "Food"), row("SHELL 98", -41),
                 row("Unknown shop", -3), row("TESCO STORES 78", 20)};
    ImportPreview preview = dm.imports().preview(rows, false);
    QStringList shown;
    for (const ImportRow &r : preview.rows())
        shown.append(QStringLiteral("%1 %2 %3").arg(r.category).arg(r.categoryId).arg(r.suggested));
    // Each entry is "name id suggested". SHELL 99 keeps its given Food unsuggested, the unknown
    // shop gets nothing, and TESCO STORES 78 with +20 is an income, so it gets no expense
    // category.
    QCOMPARE(shown, (QStringList{QStringLiteral("Food %1 1").arg(food), QStringLiteral("Food %1 0").arg(food),
                                 QStringLiteral("Fuel %1 1").arg(fuel), " 0 0", " 0 0"}));
    QCOMPARE(preview.suggestedCount(), 2);
    ImportPreviewModel model;
    model.setPreview(preview);
    QCOMPARE(model.index(0, ImportPreviewModel::Category).data().toString(), QStringLiteral("Suggested: Food"));
    QCOMPARE(model.index(1, ImportPreviewModel::Category).data().toString(), QStringLiteral("Food"));
    // The model accepts only a category that matches the row's type: Food for the expense row, not
    // the income Pay.
    QVERIFY(model.setData(model.index(2, ImportPreviewModel::Category), food));
    QCOMPARE(model.index(2, ImportPreviewModel::Category).data().toString(), QStringLiteral("Food"));
    QVERIFY(!model.setData(model.index(2, ImportPreviewModel::Category), pay));

    // Changed per row before the import: a category of the row's type, or none.
    QVERIFY(!preview.setCategory(0, pay));
    // Choosing a category by hand clears the suggested flag. Clearing row 2 to 0 removes the other
    // suggestion, so the count drops to 0.
    QVERIFY(preview.setCategory(0, fuel));
    QCOMPARE(preview.rows().at(0).category, QStringLiteral("Fuel"));
    QVERIFY(!preview.rows().at(0).suggested);
    QVERIFY(preview.setCategory(2, 0));
    QVERIFY(preview.rows().at(2).category.isEmpty());
    QCOMPARE(preview.suggestedCount(), 0);
    QVERIFY(preview.setCategory(4, pay));
    dm.imports().write(preview);
    // Three seeded SHELL rows plus row 0, now set to Fuel, make 4.
    QCOMPARE(dm.ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions WHERE catid = %1").arg(fuel),
                           QStringLiteral("n"))
                 .toInt(),
             4);
}

namespace {

// A household's bank statements: each shop or payer writes its text in its own shape, with
// reference numbers, towns and dates that change from row to row.
struct Payee
{
    // Name used in the bank text.
    const char *name;
    // Categories from 20 up are incomes.
    int category;
    // Relative chance of being picked in bankYear; payees listed more than once spread their text
    // over several categories.
    double weight;
    // Selects the text layout in bankText: 0 card, 1 direct debit, 2 online, and any other value
    // an incoming credit.
    int shape;
};

const std::vector<Payee> &payees()
{
    // Categories: 1 Groceries, 2 Fuel, 3 Restaurants, 4 Coffee, 5 Transport, 6 Rent, 7 Energy,
    // 8 Phone, 9 Subscriptions, 10 Books, 11 Electronics, 12 Toys, 13 Clothing, 14 Pharmacy,
    // 15 Drinks; incomes 20 Salary, 21 Second salary, 22 Child benefit, 23 Interest.
    static const std::vector<Payee> all = {
        {"TESCO STORES", 1, 9, 0},
        {"SAINSBURYS S/MKTS", 1, 6, 0},
        {"ALDI", 1, 5, 0},
        {"LIDL GB", 1, 4, 0},
        {"GREGGS", 1, 2, 0},
        {"GREGGS", 4, 1, 0},
        {"SHELL", 2, 3, 0},
        {"BP", 2, 2, 0},
        {"ESSO", 2, 1, 0},
        {"PIZZA EXPRESS", 3, 1, 0},
        {"NANDOS", 3, 1, 0},
        {"WAGAMAMA", 3, 1, 0},
        {"THE RED LION", 3, 1, 0},
        {"THE RED LION", 15, 1, 0},
        {"COSTA COFFEE", 4, 4, 0},
        {"STARBUCKS", 4, 2, 0},
        {"PRET A MANGER", 4, 2, 0},
        {"PRET A MANGER", 3, 1, 0},
        {"TFL TRAVEL CH", 5, 4, 2},
        {"TRAINLINE", 5, 1, 2},
        {"LANDLORD J SMITH", 6, 1, 1},
        {"OCTOPUS ENERGY", 7, 1, 1},
        {"VODAFONE", 8, 1, 1},
        {"NETFLIX.COM", 9, 1, 2},
        {"SPOTIFY", 9, 1, 2},
        {"AMAZON.CO.UK", 10, 1, 2},
        {"AMAZON.CO.UK", 11, 1, 2},
        {"AMAZON.CO.UK", 12, 1, 2},
        {"NEXT RETAIL", 13, 1, 0},
        {"PRIMARK", 13, 1, 0},
        {"BOOTS", 14, 2, 0},
        {"MAJESTIC WINE", 15, 1, 0},
        {"ACME LTD SALARY", 20, 1, 3},
        {"GLOBEX PLC PAY", 21, 1, 3},
        {"HMRC CHILD BENEFIT", 22, 1, 3},
        {"INTEREST PAID", 23, 1, 3},
    };
    return all;
}

struct BankRow
{
    QString notes;
    int typeId;
    int category;
    double date;
};

QString bankText(const Payee &payee, const QDate &date, std::mt19937 &random)
{
    static const char *const towns[] = {"LONDON", "LEEDS", "YORK", "BRISTOL", "ONLINE"};
    // Gives a zero-padded random number of the given width, so number(4) can give "0042".
    const auto number = [&](int digits) {
        return QString::number(std::uniform_int_distribution<int>(0, int(std::pow(10, digits)) - 1)(random))
            .rightJustified(digits, QLatin1Char('0'));
    };
    const QString name = QString::fromLatin1(payee.name);
    switch (payee.shape) {
    case 0: // a card payment at a shop
        return QStringLiteral("CARD PAYMENT TO %1 %2 %3 ON %4")
            .arg(name, number(4), QString::fromLatin1(towns[std::uniform_int_distribution<int>(0, 4)(random)]),
                 date.toString(QStringLiteral("dd-MM")));
    case 1: // a direct debit
        return QStringLiteral("DIRECT DEBIT %1 REF %2").arg(name, number(8));
    case 2: // an online payment
        return QStringLiteral("%1*%2 %3").arg(name, number(6), date.toString(QStringLiteral("dd/MM")));
    default: // money coming in
        return QStringLiteral("BANK CREDIT %1 %2").arg(name, number(6));
    }
}

// A year of bank rows; `newPayees` of them from payees the book never saw.
QVector<BankRow> bankYear(int year, std::mt19937 &random, double newPayees)
{
    std::vector<double> weights;
    for (const Payee &payee : payees())
        weights.push_back(payee.weight);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::uniform_real_distribution<double> unit(0, 1);
    QVector<BankRow> rows;
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
        // One to six rows a day, each from a payee picked by weight; categories from 20 up become
        // incomes.
        for (int i = std::uniform_int_distribution<int>(1, 6)(random); i > 0; --i) {
            const Payee &payee = payees()[std::size_t(pick(random))];
            BankRow row{bankText(payee, day, random), payee.category >= 20 ? ttIncome : ttExpense, payee.category,
                        Dates::toDays(day)};
            // With chance newPayees the text becomes a shop never seen, numbered i * 1000 + day of
            // year (row 3 on day 45 gives 3045), while the row keeps the picked payee's category.
            if (unit(random) < newPayees)
                row.notes = QStringLiteral("CARD PAYMENT TO NEW SHOP %1 LONDON").arg(i * 1000 + day.dayOfYear());
            rows.append(row);
        }
    }
    return rows;
}

} // namespace

void TestNotesHistory::suggestionsOnHeldOutYear()
{
    // Three years the household filed (a few in the wrong category, as people do), and the
    // following year's statement held out: how often is a suggestion right, and how many rows
    // get one?
    std::mt19937 random(20240101);
    NotesDictionary history;
    for (int year = 2021; year <= 2023; ++year) {
        for (const BankRow &row : bankYear(year, random, 0.0)) {
            const bool slip = std::uniform_real_distribution<double>(0, 1)(random) < 0.03;
            // About 3 % of the filed rows get a random category from 1 to 15 in place of the right
            // one; every amount is 10.
            history.add(1, row.notes, row.typeId, slip ? 1 + int(random() % 15) : row.category, row.date, 10);
        }
    }
    const QVector<BankRow> heldOut = bankYear(2024, random, 0.05);
    const CategorySuggester suggester(history);
    int suggested = 0;
    int right = 0;
    int unknownSuggested = 0;
    for (const BankRow &row : heldOut) {
        const std::optional<CategorySuggester::Suggestion> suggestion = suggester.suggest(row.notes, row.typeId);
        if (!suggestion)
            continue;
        ++suggested;
        right += suggestion->categoryId == row.category ? 1 : 0;
        unknownSuggested += row.notes.contains(QStringLiteral("NEW SHOP")) ? 1 : 0;
    }
    // max(1, …) keeps the ratio defined when nothing was suggested.
    const double precision = double(right) / std::max(1, suggested);
    const double coverage = double(suggested) / double(heldOut.size());
    qInfo("held-out year: %lld rows, %d suggested (%.1f %%), %d right (%.1f %% of the suggestions), "
          "%d for payees never seen",
          qlonglong(heldOut.size()), suggested, coverage * 100, right, precision * 100, unknownSuggested);
    // What other thresholds would give, for the record.
    QStringList sweep;
    // The third argument to suggest replaces the default confidence threshold; these figures are
    // only logged.
    for (const double threshold : {0.5, 0.6, 0.7, 0.8, 0.9}) {
        int made = 0;
        int correct = 0;
        for (const BankRow &row : heldOut) {
            if (const auto s = suggester.suggest(row.notes, row.typeId, threshold)) {
                ++made;
                correct += s->categoryId == row.category ? 1 : 0;
            }
        }
        sweep.append(QStringLiteral("%1: %2 % suggested, %3 % right")
                         .arg(threshold)
                         .arg(100.0 * made / heldOut.size(), 0, 'f', 1)
                         .arg(100.0 * correct / std::max(1, made), 0, 'f', 1));
    }
    qInfo("%s", qPrintable(sweep.join(QStringLiteral("; "))));
    QVERIFY2(precision >= 0.95, qPrintable(QString::number(precision)));
    QVERIFY2(coverage >= 0.7, qPrintable(QString::number(coverage)));
    // New-shop texts share words such as CARD PAYMENT TO and LONDON with the history, yet they
    // must never get a suggestion.
    QCOMPARE(unknownSuggested, 0);
}

// A QCoreApplication gives QTRY_VERIFY the event loop it needs to receive the worker's result.
QTEST_GUILESS_MAIN(TestNotesHistory)
#include "tst_notes_history.moc"
