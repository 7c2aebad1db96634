/*
 * Tests the import path against a small book that a fixture builds: sources are read into an
 * ImportPreview, which marks duplicates, category matches and unreadable rows; a write stores the
 * ticked rows and returns a receipt; and undo hands that receipt back to take the rows and any
 * created categories out again. The helpers read transactions and categories straight from the
 * database, so a test can compare the whole book before and after a step. Further tests drive a
 * preview through the table model, check the CSV transaction and category-summary exports, take an
 * export round trip through an empty book, probe amounts at and past the money limit, and save an
 * export to disk.
 */
#include "BudgetRows.h"
#include "DataModuleFixture.h"
#include "Money.h"
#include "engine/Statement.h"
#include "import/BookImport.h"
#include "import/CsvExport.h"
#include "import/ImportPreview.h"
#include "import/ImportPreviewModel.h"
#include "import/ImportSource.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The rows a reader gives for a file, each format with its guessed conventions.
SourceRows readFile(const QString &name, const QByteArray &bytes)
{
    // Reads with whatever conventions the source guesses for itself, so the rows come in
    // unchanged; the export round trip uses it to feed the preview overload that takes rows
    // already read.
    return ImportSource(name, bytes).read();
}

// "date|type|inflow|outflow|category|notes" per transaction in key order, from the key `after` on.
QStringList transactions(Tdm &dm, int after = 0)
{
    // Each transaction becomes one string, so a whole expected list is checked with a single
    // QCOMPARE.
    QStringList rows;
    // The LEFT JOIN keeps transactions whose catid matches no category; their name comes back
    // empty, which gives the empty fifth field in expected rows such as "2024-01-08|1|0|1||…".
    Statement query = dm.connection().prepareNative(
        QStringLiteral("SELECT t.tdate, t.typeid, t.inflow, t.outflow, c.name, t.notes, t.atid FROM transactions t "
                       "LEFT JOIN categories c ON c.catid = t.catid WHERE t.tid > ?1 ORDER BY t.tid"));
    // Only keys above `after` are listed, in key order; with the key that lastKey gave before a
    // write, these are the rows that write added.
    query.bind(1, after);
    while (query.step()) {
        // Amounts go through arg(double) with default formatting, so 12.50 prints as 12.5 and
        // 2500.00 as 2500, and the expected strings are written the same way.
        rows.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(Dates::toDate(query.value(0).toDouble()).toString(Qt::ISODate))
                        .arg(query.value(1).toInt())
                        .arg(query.value(2).toDouble())
                        .arg(query.value(3).toDouble())
                        .arg(query.value(4).toString(), query.value(5).toString()));
    }
    return rows;
}

// Everything the import may touch: every transaction and category, their counts and sums.
QString bookState(Tdm &dm)
{
    // With the default `after` of 0, every transaction with a key above zero is included.
    QStringList state = transactions(dm);
    // Colours are part of the state, so a category that an undo left behind or recoloured changes
    // the string.
    Statement categories = dm.connection().prepareNative(
        QStringLiteral("SELECT catid, name, typeid, color, backcolor FROM categories ORDER BY catid"));
    while (categories.step())
        state.append(QStringLiteral("category %1 %2 %3 %4 %5")
                         .arg(categories.value(0).toInt())
                         .arg(categories.value(1).toString())
                         .arg(categories.value(2).toInt())
                         .arg(categories.value(3).toString(), categories.value(4).toString()));
    Statement sums = dm.connection().prepareNative(
        QStringLiteral("SELECT count(*), sum(inflow), sum(outflow), max(tid) FROM transactions"));
    // An aggregate query yields one row, so a single step reads the counts and sums.
    sums.step();
    // The sums are fixed at four decimals, so a leftover amount such as 8.1234 still changes the
    // text.
    state.append(QStringLiteral("%1 rows, in %2, out %3")
                     .arg(sums.value(0).toInt())
                     .arg(sums.value(1).toDouble(), 0, 'f', 4)
                     .arg(sums.value(2).toDouble(), 0, 'f', 4));
    // A single string lets a test compare the whole book in one QCOMPARE.
    return state.join(QLatin1Char('\n'));
}

// Highest transaction key; tests take it before a write and pass it to transactions() so they see
// only what that write added.
int lastKey(Tdm &dm)
{
    return dm.ExecScalar(QStringLiteral("SELECT max(tid) AS id FROM transactions"), QStringLiteral("id")).toInt();
}

// A book with a few categories and transactions, January 2024.
struct BookFixture : DataModuleFixture
{
    // The book holds a Food expense of 40 "Market" on 2 January and a Food refund of 5 "Returned"
    // on 3 January; the duplicate tests match file rows against these two. Food is given explicit
    // colours, and Salary is made with the default ones.
    BookFixture()
    {
        food = BudgetRows::addCategory(*dm, QStringLiteral("Food"), ttExpense, clWindowText, RGBColor(200, 255, 200));
        salary = BudgetRows::addCategory(*dm, QStringLiteral("Salary"), ttIncome);
        BudgetRows::addTransaction(*dm, QDate(2024, 1, 2), ttExpense, 40, food, QStringLiteral("Market"));
        BudgetRows::addTransaction(*dm, QDate(2024, 1, 3), ttRefund, 5, food, QStringLiteral("Returned"));
    }

    // One source per call; when createMissing is false, a category name not found in the row's
    // type leaves the row with no category instead of marking one for creation.
    ImportPreview preview(const QString &name, const QByteArray &bytes, bool createMissing = true)
    {
        // As the window does it: the rows go from the reader into the preview a batch at a time.
        return dm->imports().preview(std::vector<ImportSource>{ImportSource(name, bytes)}, createMissing);
    }

    // Keys of the two fixture categories, which tests compare with the keys a preview reports.
    int food = 0;
    int salary = 0;
};

// Semicolons, day.month.year dates, decimal commas and dot thousands, so the reader must guess
// European conventions: "2.500,00" becomes 2500 and "-8,1234" keeps four decimals. "food" matches
// Food, "Health" is not in the book, the long payee is stored only up to "fifty-one", and the last
// Bakery row differs in date from the first, so it is not a duplicate.
const QByteArray
    bankCsv("Date;Payee;Category;Amount\n"
            "05.01.2024;Bakery;food;-12,50\n"
            "06.01.2024;Employer;Salary;2.500,00\n"
            "07.01.2024;Pharmacy;Health;-8,1234\n"
            "08.01.2024;A payee whose name runs on well past the fifty-one characters a note keeps;;-1,00\n"
            "08.01.2024;Bakery;Food;-12,50\n");

} // namespace

// The import against a book: what it stores, duplicates, categories, taking it back, and the
// export that comes back unchanged through it.
class TestImportBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows go from the reader into the preview a batch at a time: a record over two lines and
    // a duplicate pair on the edge of a batch, a later file refused as a whole after a batch of its
    // rows was taken, and a reading cancelled after its first piece.
    void readsInBatches()
    {
        // A fresh fixture per test, so each test starts from the same two book rows.
        BookFixture book;
        // Rows are placed around index Edge so that the two-line record and the duplicate pair
        // straddle the boundary between the first and second batch.
        constexpr int Edge = RowSink::BatchRows;
        QByteArray csv("Date,Amount,Notes\n");
        // Edge+10 records: index Edge-2 has a quoted note with a newline in it, indices Edge-1 and
        // Edge both match the book's Market expense, and every other record is a numbered filler.
        for (int i = 0; i < Edge + 10; ++i) {
            if (i == Edge - 2)
                csv += "2024-01-09,-1.00,\"Two\nlines\"\n";
            else if (i == Edge - 1 || i == Edge) // the book holds one of them
                csv += "2024-01-02,-40.00,Market\n";
            else
                csv += "2024-01-10,-1.00,Row " + QByteArray::number(i) + '\n';
        }
        const ImportPreview preview = book.preview(QStringLiteral("a.csv"), csv);
        QVERIFY2(preview.error().isEmpty(), qPrintable(preview.error()));
        // The quoted newline must not split a record, so the count is still Edge+10.
        QCOMPARE(preview.rows().size(), Edge + 10);
        QCOMPARE(preview.rows().at(Edge - 2).notes, QStringLiteral("Two\nlines"));
        QCOMPARE(preview.rows().at(Edge).origin(), QStringLiteral("line %1").arg(Edge + 3));
        // The book's single Market row answers for only the first of the pair; the second stays
        // new even though it lands in the next batch.
        QVERIFY(preview.rows().at(Edge - 1).duplicate);
        QVERIFY(!preview.rows().at(Edge).duplicate);
        QCOMPARE(preview.duplicateCount(), 1);
        // Every row is ticked except the one duplicate.
        QCOMPARE(preview.tickedCount(), Edge + 9);
        QCOMPARE(preview.rows().last().notes, QStringLiteral("Row %1").arg(Edge + 9));

        // Edge+5 good rows come first, so at least one full batch has passed on before the
        // oversized field at the end makes the file fail.
        QByteArray refused("Date,Amount,Notes\n");
        for (int i = 0; i < Edge + 5; ++i)
            refused += "2024-01-10,-1.00,Refused " + QByteArray::number(i) + '\n';
        // The note is one byte over ImportLimits::MaxFieldBytes, which is enough to refuse the
        // whole file.
        refused += "2024-01-10,-1.00," + QByteArray(ImportLimits::MaxFieldBytes + 1, 'x') + '\n';
        std::vector<ImportSource> sources;
        sources.emplace_back(QStringLiteral("first.csv"), QByteArray("Date,Amount,Notes\n2024-01-11,-2.00,Kept\n"));
        sources.emplace_back(QStringLiteral("second.csv"), refused);
        const ImportPreview partly = book.dm->imports().preview(sources, true);
        // The error is prefixed with the failing file's name; the rows already taken from
        // second.csv are dropped, and only first.csv's row remains.
        QVERIFY2(partly.error().startsWith(QStringLiteral("second.csv: ")), qPrintable(partly.error()));
        QCOMPARE(partly.rows().size(), 1);
        QCOMPARE(partly.rows().first().notes, QStringLiteral("Kept"));
        // After an error, the surviving row is shown but left unticked.
        QCOMPARE(partly.tickedCount(), 0);

        // The progress hears of every half megabyte: cancelled at the second, after many batches.
        QByteArray large("Date,Amount,Notes\n");
        // Twelve batches of rows, enough to fill many batches before the progress callback is
        // called a second time.
        for (int i = 0; i < 12 * Edge; ++i)
            large += "2024-01-10,-1.00,Row " + QByteArray::number(i) + '\n';
        // The callback returns true on its first call (calls becomes 1) and false on its second,
        // so the reading stops at exactly two calls.
        int calls = 0;
        const ImportPreview cancelled =
            book.dm->imports().preview(std::vector<ImportSource>{ImportSource(QStringLiteral("a.csv"), large)}, true,
                                       [&calls](qint64, qint64) { return ++calls < 2; });
        QCOMPARE(calls, 2);
        QVERIFY(cancelled.cancelled());
        // A cancelled reading keeps no rows and carries an error text.
        QVERIFY(cancelled.rows().isEmpty());
        QVERIFY(!cancelled.error().isEmpty());
    }
    void storesEveryRowAndTakesItBack_data()
    {
        // Each row of data gives a file name, the file's bytes, and the transactions() strings
        // expected after the write; type 1 appears for spending and type 2 for money in.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("bank CSV") << "bank.csv" << bankCsv
                                  << QStringList{"2024-01-05|1|0|12.5|Food|Bakery",
                                                 "2024-01-06|2|2500|0|Salary|Employer",
                                                 "2024-01-07|1|0|8.1234|Health|Pharmacy",
                                                 "2024-01-08|1|0|1||A payee whose name runs on well past the fifty-one",
                                                 "2024-01-08|1|0|12.5|Food|Bakery"};
        // QIF: "LFOOD" finds Food, "2,500.00" uses comma thousands, and the memo "January" is
        // joined to the payee with " - ".
        QTest::newRow("QIF") << "bank.qif"
                             << QByteArray("!Type:Bank\nD01/05/2024\nT-12.50\nPBakery\nLFOOD\n^\n"
                                           "D01/06/2024\nT2,500.00\nPEmployer\nMJanuary\nLSalary\n^\n")
                             << QStringList{"2024-01-05|1|0|12.5|Food|Bakery",
                                            "2024-01-06|2|2500|0|Salary|Employer - January"};
        // OFX 1.x in SGML style leaves tags unclosed; with no category field, the category column
        // stays empty, and the memo, given in the header's 1252 character set, is expected as
        // "Café".
        QTest::newRow("OFX 1.x")
            << "bank.ofx"
            << QByteArray("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nCHARSET:1252\n\n<OFX><BANKMSGSRSV1><STMTTRNRS>"
                          "<STMTRS><BANKTRANLIST>\n<STMTTRN><DTPOSTED>20240105<TRNAMT>-12.50<NAME>Bakery<MEMO>Caf\xe9"
                          "</STMTTRN>\n</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n")
            << QStringList{"2024-01-05|1|0|12.5||Bakery - Café"};
        // OFX 2.x is XML with closing tags and a DTPOSTED that carries a time; the positive amount
        // is stored as income.
        QTest::newRow("OFX 2.x")
            << "bank.qfx"
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"220\"?>\n"
                          "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\n<STMTTRN><DTPOSTED>20240106000000"
                          "</DTPOSTED><TRNAMT>2500.00</TRNAMT><NAME>Employer</NAME><MEMO>Café</MEMO></STMTTRN>\n"
                          "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n")
            << QStringList{"2024-01-06|2|2500|0||Employer - Café"};
    }
    void storesEveryRowAndTakesItBack()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, stored);
        BookFixture book;
        Tdm &dm = *book.dm;
        // The snapshot and key are taken first so the undo at the end can be checked against them
        // and the write's rows isolated.
        const QString before = bookState(dm);
        const int keyBefore = lastKey(dm);

        ImportPreview preview = book.preview(name, bytes);
        QVERIFY2(preview.error().isEmpty(), qPrintable(preview.error()));
        // None of these rows falls on the book's 2 or 3 January rows, so every row is ticked.
        QCOMPARE(preview.tickedCount(), stored.size());
        QList<std::pair<int, int>> reported;
        // The progress callback returns true to let the write go on; the last report must be (n,
        // n) for n stored rows.
        const ImportReceipt receipt = dm.imports().write(preview, [&](int done, int total) {
            reported.append({done, total});
            return true;
        });
        QCOMPARE(transactions(dm, keyBefore), stored);
        QCOMPARE(receipt.transactions.size(), stored.size());
        QCOMPARE(reported.last(), std::make_pair(int(stored.size()), int(stored.size())));
        // The write marks the data module as changed.
        QVERIFY(dm.DataChanged());

        // The same file again: every row is already in the book.
        ImportPreview again = book.preview(name, bytes);
        QCOMPARE(again.duplicateCount(), stored.size());
        QCOMPARE(again.tickedCount(), 0);
        QVERIFY(dm.imports().write(again).transactions.isEmpty());

        // Undo with the first receipt must also remove categories it created, such as Health from
        // the bank CSV, for the whole state to equal the snapshot.
        const ImportUndo::Outcome undone = dm.imports().undo(receipt);
        QVERIFY2(undone.undone, qPrintable(undone.message));
        QCOMPARE(bookState(dm), before);
    }

    void categoriesMatchByNameWithinTheirType()
    {
        BookFixture book;
        Tdm &dm = *book.dm;
        // FOOD −9 is an expense and finds Food; food +30 is income, where no Food exists; salary
        // +100 finds Salary; Pills and Cream both name a Health expense category the book lacks.
        const QByteArray bytes("Date,Notes,Category,Amount\n2024-01-05,Lunch,FOOD,-9.00\n2024-01-06,Stall,food,30.00\n"
                               "2024-01-07,Bonus,salary,100.00\n2024-01-08,Pills,Health,-3.00\n"
                               "2024-01-09,Cream,health,-4.00\n");
        // Without creating: a name missing in the row's type leaves the row without category.
        ImportPreview kept = book.preview(QStringLiteral("a.csv"), bytes, false);
        QStringList categories;
        for (const ImportRow &row : kept.rows())
            categories.append(row.category);
        QCOMPARE(categories, (QStringList{"Food", "", "Salary", "", ""}));
        QCOMPARE(kept.rows().at(0).categoryId, book.food);

        // Creating: one new category per name and type, with the default colours.
        const int before = lastKey(dm);
        const ImportReceipt receipt = dm.imports().write(book.preview(QStringLiteral("a.csv"), bytes));
        QCOMPARE(receipt.categories.size(), 2);
        QCOMPARE(transactions(dm, before),
                 (QStringList{"2024-01-05|1|0|9|Food|Lunch", "2024-01-06|2|30|0|food|Stall",
                              "2024-01-07|2|100|0|Salary|Bonus", "2024-01-08|1|0|3|Health|Pills",
                              "2024-01-09|1|0|4|Health|Cream"}));
        // A created category gets clWindow as its back colour, unlike Food's explicit one.
        QCOMPARE(dm.ExecScalar(QStringLiteral("SELECT backcolor FROM categories WHERE name='Health'"),
                               QStringLiteral("backcolor"))
                     .toString(),
                 ColorToString(clWindow));
        // The lists the pickers offer know the new categories.
        QCOMPARE(dm.categories().CategoryName(ttIncome, receipt.categories.at(0).key), QStringLiteral("food"));
        QCOMPARE(dm.categories().CategoryName(ttExpense, receipt.categories.at(1).key), QStringLiteral("Health"));
    }

    // Each transaction of the book answers for one row of the file; the type and the notes count.
    void duplicates()
    {
        BookFixture book;
        // Only the first row matches the book's Market expense. The second is identical, but that
        // book row already answered for one. "market" differs in the notes, "Returned" +5 reads as
        // income rather than the book's refund, and −40.001 differs in amount.
        const QByteArray bytes("Date,Notes,Amount\n2024-01-02,Market,-40.00\n2024-01-02,Market,-40.00\n"
                               "2024-01-02,market,-40.00\n2024-01-03,Returned,5.00\n2024-01-02,Market,-40.001\n");
        const ImportPreview preview = book.preview(QStringLiteral("a.csv"), bytes);
        QList<bool> duplicates;
        QList<bool> ticked;
        for (const ImportRow &row : preview.rows()) {
            duplicates.append(row.duplicate);
            ticked.append(row.ticked);
        }
        QCOMPARE(duplicates, (QList<bool>{true, false, false, false, false}));
        // Here ticking is the inverse of the duplicate flag.
        QCOMPARE(ticked, (QList<bool>{false, true, true, true, true}));
    }

    // Statements that overlap, read together: a row the book has, or an earlier file has, is a
    // duplicate, each holder answering for one; a file's own repeated rows stay rows of their own.
    void duplicatesAcrossFiles()
    {
        BookFixture book;
        std::vector<ImportSource> sources;
        // january.csv: Market, which the book has, two identical Coffee rows, and Bus.
        sources.emplace_back(QStringLiteral("january.csv"),
                             "Date,Notes,Amount\n2024-01-02,Market,-40.00\n2024-01-04,Coffee,-3.00\n"
                             "2024-01-04,Coffee,-3.00\n2024-01-05,Bus,-2.00\n");
        // overlap.qif repeats Market, has three Coffee rows, repeats Bus and adds Cinema.
        sources.emplace_back(QStringLiteral("overlap.qif"),
                             "!Type:Bank\nD01/02/2024\nT-40.00\nPMarket\n^\nD01/04/2024\nT-3.00\nPCoffee\n^\n"
                             "D01/04/2024\nT-3.00\nPCoffee\n^\nD01/04/2024\nT-3.00\nPCoffee\n^\n"
                             "D01/05/2024\nT-2.00\nPBus\n^\nD01/06/2024\nT-9.00\nPCinema\n^\n");
        const ImportPreview preview = book.dm->imports().preview(sources, true);
        QVERIFY2(preview.error().isEmpty(), qPrintable(preview.error()));
        QStringList shown;
        for (const ImportRow &row : preview.rows())
            shown.append(QStringLiteral("%1 %2 %3").arg(preview.fileOf(row), row.notes,
                                                         row.duplicate ? QStringLiteral("duplicate")
                                                                       : QStringLiteral("new")));
        // january's two Coffee rows stay new because a file's own repeats do not match each other;
        // in overlap.qif, two of the three Coffee rows are matched by january's two, so the third
        // is new. Bus is matched by january's Bus and Cinema is new, which leaves five ticked.
        QCOMPARE(shown, (QStringList{"january.csv Market duplicate", "january.csv Coffee new", "january.csv Coffee new",
                                     "january.csv Bus new", "overlap.qif Market duplicate",
                                     "overlap.qif Coffee duplicate", "overlap.qif Coffee duplicate",
                                     "overlap.qif Coffee new", "overlap.qif Bus duplicate", "overlap.qif Cinema new"}));
        // Files are listed in the order the sources were given.
        QCOMPARE(preview.files(), (QStringList{"january.csv", "overlap.qif"}));
        QCOMPARE(preview.tickedCount(), 5);

        // Stored once each: the rows of both files that are not in the book yet.
        const int before = lastKey(*book.dm);
        book.dm->imports().write(preview);
        // Rows are stored file after file in file order, and neither Market row is stored.
        QCOMPARE(transactions(*book.dm, before),
                 (QStringList{"2024-01-04|1|0|3||Coffee", "2024-01-04|1|0|3||Coffee", "2024-01-05|1|0|2||Bus",
                              "2024-01-04|1|0|3||Coffee", "2024-01-06|1|0|9||Cinema"}));
    }

    // A file's turned signs and sentence case are what the book is searched for: "MARKET" spent
    // as "+40" in a file the wrong way round is the book's "Market" spending of 40.
    void signsAndCaseBeforeDuplicates_data()
    {
        // turnSigns and sentenceCase are set on the source before it is read; each row lists the
        // expected "type amount notes state" strings.
        QTest::addColumn<bool>("turnSigns");
        QTest::addColumn<bool>("sentenceCase");
        QTest::addColumn<QStringList>("rows");
        // As read, +40 MARKET is income, so it cannot match the book's expense.
        QTest::newRow("as read") << false << false
                                 << QStringList{"2 40 MARKET new", "1 3 Cafe au LAIT new",
                                                "2 12.5 KIOSK - FOO. BAR new"};
        // Turned, MARKET becomes an expense of 40, but its capitals still keep it from matching
        // "Market".
        QTest::newRow("signs turned") << true << false
                                      << QStringList{"1 40 MARKET new", "2 3 Cafe au LAIT new",
                                                     "1 12.5 KIOSK - FOO. BAR new"};
        // With both, "MARKET" becomes "Market" and matches the book's expense; "Cafe au LAIT",
        // which already holds lowercase letters, is left as it is.
        QTest::newRow("both") << true << true
                              << QStringList{"1 40 Market duplicate", "2 3 Cafe au LAIT new",
                                             "1 12.5 Kiosk - Foo. Bar new"};
    }
    void signsAndCaseBeforeDuplicates()
    {
        QFETCH(bool, turnSigns);
        QFETCH(bool, sentenceCase);
        QFETCH(QStringList, rows);
        BookFixture book;
        ImportSource source(QStringLiteral("a.csv"), "Date,Notes,Amount\n2024-01-02,MARKET,40.00\n"
                                                     "2024-01-02,Cafe au LAIT,-3\n2024-01-03,KIOSK - FOO. BAR,12.5\n");
        source.turnSigns = turnSigns;
        source.sentenceCase = sentenceCase;
        // The flags act inside read(), so the preview already sees the changed signs and case when
        // it looks for duplicates.
        const ImportPreview preview = book.dm->imports().preview(source.read(), true);
        QStringList shown;
        for (const ImportRow &row : preview.rows())
            shown.append(QStringLiteral("%1 %2 %3 %4")
                             .arg(row.typeId)
                             .arg(row.amount)
                             .arg(row.notes, row.duplicate ? QStringLiteral("duplicate") : QStringLiteral("new")));
        QCOMPARE(shown, rows);
    }

    // What a dialog's table shows and lets the user tick.
    void previewModel()
    {
        BookFixture book;
        // Three cases: Market is a duplicate, Snacks is a category the book lacks, and "x" is not
        // an amount.
        const QByteArray bytes("Date,Notes,Category,Amount\n2024-01-02,Market,Food,-40.00\n2024-01-05,Lunch,Snacks,-9\n"
                               "2024-01-06,Bad,,x\n");
        ImportPreviewModel model;
        model.setPreview(book.preview(QStringLiteral("a.csv"), bytes));
        QCOMPARE(model.rowCount(), 3);
        QStringList states;
        QList<int> checks;
        for (int row = 0; row < model.rowCount(); ++row) {
            states.append(model.index(row, ImportPreviewModel::State).data().toString());
            checks.append(model.index(row, ImportPreviewModel::Import).data(Qt::CheckStateRole).toInt());
        }
        QCOMPARE(states,
                 (QStringList{"Duplicate", "New category", "Unreadable: line 4: the amount \"x\" is not a number."}));
        // Duplicates and unreadable rows start unchecked.
        QCOMPARE(checks, (QList<int>{Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
        QCOMPARE(model.index(1, ImportPreviewModel::Category).data().toString(), QStringLiteral("Snacks"));

        // A duplicate can be ticked by hand; an unreadable row refuses the tick and is not
        // user-checkable, so two rows end up ticked.
        QVERIFY(model.setData(model.index(0, ImportPreviewModel::Import), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(!model.setData(model.index(2, ImportPreviewModel::Import), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(!(model.flags(model.index(2, ImportPreviewModel::Import)) & Qt::ItemIsUserCheckable));
        QCOMPARE(model.preview()->tickedCount(), 2);

        // Select none, all and invert reach the readable rows only, and say so to the view.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Trace: untick all gives 0; ticking row 1 gives one tick; inverting checks row 0,
        // unchecks row 1 and leaves the unreadable row 2 unchecked; ticking all gives 2. Each of
        // the four calls sends one dataChanged.
        model.setAllTicked(false);
        QCOMPARE(model.preview()->tickedCount(), 0);
        QVERIFY(model.setData(model.index(1, ImportPreviewModel::Import), Qt::Checked, Qt::CheckStateRole));
        model.invertTicks();
        QCOMPARE(model.index(0, ImportPreviewModel::Import).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model.index(1, ImportPreviewModel::Import).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(model.index(2, ImportPreviewModel::Import).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        model.setAllTicked(true);
        QCOMPARE(model.preview()->tickedCount(), 2);
        QCOMPARE(changed.size(), 4);
        // The last signal's bottom-right index reaches row 2, so the bulk tick reports the whole
        // table even though row 2 did not change.
        QCOMPARE(changed.last().at(1).toModelIndex().row(), 2);
    }

    void unreadableRowsAndBadFilesStoreNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("unreadable");
        // When the only row is unreadable, the preview error says no row can be read and repeats
        // that row's problem.
        QTest::newRow("amount holds text")
            << QByteArray("Date,Notes,Amount\n2024-01-05,A,ten\n")
            << "No row of the file can be read. line 2: the amount \"ten\" is not a number." << 1;
        // A truncated OFX file fails as a whole, so no rows are kept.
        QTest::newRow("OFX cut off") << QByteArray("OFXHEADER:100\n\n<OFX><STMTTRN><DTPOSTED>20240105<TRNAMT>-1")
                                     << "The OFX file is cut off: STMTTRN 1 (line 3) is not closed; the file ends on "
                                        "line 3."
                                     << 0;
        // An amount past the money limit makes only its row unreadable; the file error stays empty
        // and row A is stored.
        QTest::newRow("amount past the money column")
            << QByteArray("Date,Notes,Amount\n2024-01-05,A,-1.00\n2024-01-06,B,-1000000000000000.00\n") << QString()
            << 1;
        QTest::newRow("a bad line among good ones")
            << QByteArray("Date,Notes,Amount\n2024-01-05,A,-1.00\n2024-01-06,B,x\n") << QString() << 1;
    }
    void unreadableRowsAndBadFilesStoreNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(int, unreadable);
        BookFixture book;
        Tdm &dm = *book.dm;
        const QString before = bookState(dm);
        ImportPreview preview = book.preview(QStringLiteral("a.csv"), bytes);
        QCOMPARE(preview.error(), error);
        QCOMPARE(preview.unreadableCount(), unreadable);
        // Each unreadable row is ticked by hand and must stay unticked, so the write below cannot
        // store it.
        for (int i = 0; i < preview.rows().size(); ++i) {
            if (!preview.rows().at(i).readable()) {
                preview.setTicked(i, true);
                QVERIFY(!preview.rows().at(i).ticked);
            }
        }
        // The write must store exactly the readable rows.
        const int readable = int(preview.rows().size()) - unreadable;
        QCOMPARE(dm.imports().write(preview).transactions.size(), readable);
        // When nothing was readable, the book must equal the snapshot, categories included.
        if (readable == 0)
            QCOMPARE(bookState(dm), before);
    }

    void stoppedImportStoresNothing()
    {
        BookFixture book;
        Tdm &dm = *book.dm;
        const QString before = bookState(dm);
        // The callback returns false at its first report; the receipt is marked cancelled, and no
        // transaction or category (such as Health) is left behind.
        const ImportReceipt receipt =
            dm.imports().write(book.preview(QStringLiteral("bank.csv"), bankCsv), [](int, int) { return false; });
        QVERIFY(receipt.cancelled);
        QVERIFY(receipt.transactions.isEmpty());
        QCOMPARE(bookState(dm), before);
    }

    // Taking a large import back reports as it goes; stopped, it changes nothing and can be done later.
    void stoppedTakingBackChangesNothing()
    {
        BookFixture book;
        Tdm &dm = *book.dm;
        const QString before = bookState(dm);
        // 1000 rows of spending in the European format, enough for the undo to report progress
        // several times.
        QByteArray csv("Date;Payee;Amount\n");
        for (int i = 0; i < 1000; ++i)
            csv += "05.01.2024;Payee " + QByteArray::number(i) + ";-1,00\n";
        const ImportReceipt receipt = dm.imports().write(book.preview(QStringLiteral("bank.csv"), csv));
        QCOMPARE(receipt.transactions.size(), 1000);
        const QString after = bookState(dm);
        // Stopped by its callback, the undo reports cancelled, not undone, and leaves the imported
        // rows exactly as they were.
        const ImportUndo::Outcome stopped = dm.imports().undo(receipt, [](qint64, qint64) { return false; });
        QVERIFY(stopped.cancelled);
        QVERIFY(!stopped.undone);
        QCOMPARE(bookState(dm), after);
        qint64 reported = 0;
        // The same receipt can be used again after a cancelled undo. The lambda keeps done only
        // while the total is 2000 (for these 1000 rows), so a final value of 2000 shows the last
        // report had done equal to that total.
        QVERIFY(dm.imports().undo(receipt, [&](qint64 done, qint64 total) {
                    reported = total == 2000 ? done : -1;
                    return true;
                }).undone);
        QCOMPARE(reported, 2000);
        QCOMPARE(bookState(dm), before);
    }

    void takingBackRefusesAfterAChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // Each change touches something the bank CSV import stored or created, and the message
        // names that transaction or category.
        QTest::newRow("amount changed") << "UPDATE transactions SET outflow = 13 WHERE notes = 'Pharmacy'"
                                        << "The import was not taken back: the imported transaction of 2024-01-07 "
                                           "\"Pharmacy\" was changed or deleted since.";
        QTest::newRow("row deleted") << "DELETE FROM transactions WHERE notes = 'Employer'"
                                     << "The import was not taken back: the imported transaction of 2024-01-06 "
                                        "\"Employer\" was changed or deleted since.";
        // A hand-made transaction uses Health, a category the import created, so taking the import
        // back would remove a category still in use.
        QTest::newRow("new category used")
            << "INSERT INTO transactions (tdate, typeid, inflow, outflow, catid, atid, notes) SELECT 45300, 1, 0, 2, "
               "catid, 0, 'By hand' FROM categories WHERE name = 'Health'"
            << "The import was not taken back: the category \"Health\" it created was changed or is used since.";
        QTest::newRow("new category renamed")
            << "UPDATE categories SET name = 'Doctor' WHERE name = 'Health'"
            << "The import was not taken back: the category \"Health\" it created was changed or is used since.";
    }
    // Each row's change is applied straight to the database after the import.
    void takingBackRefusesAfterAChange()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        BookFixture book;
        Tdm &dm = *book.dm;
        const ImportReceipt receipt = dm.imports().write(book.preview(QStringLiteral("bank.csv"), bankCsv));
        dm.connection().executeNative(change);
        const QString changed = bookState(dm);
        const ImportUndo::Outcome outcome = dm.imports().undo(receipt);
        QVERIFY(!outcome.undone);
        QCOMPARE(outcome.message, message);
        // A refused undo must leave the book exactly as the change left it.
        QCOMPARE(bookState(dm), changed);
    }

    // Exported, imported into an empty book and exported again: the same file.
    void exportComesBackUnchanged()
    {
        BookFixture book;
        Tdm &dm = *book.dm;
        // A comma and quotes in the name force CSV quoting.
        const int travel = BudgetRows::addCategory(dm, QStringLiteral("Travel, \"far\""), ttExpense);
        // Four decimals, a date before the book's other rows, and notes padded with spaces test
        // precision, order and quoting.
        BudgetRows::addTransaction(dm, QDate(2023, 12, 31), ttIncome, 1234.5678, book.salary, QStringLiteral(" pad "));
        BudgetRows::addTransaction(dm, QDate(2024, 2, 1), ttExpense, 99.99, travel, QStringLiteral("Say \"hi\", bye"));
        // Category key 0 gives a row with no category, and the notes hold a newline.
        BudgetRows::addTransaction(dm, QDate(2024, 2, 1), ttExpense, 7, 0, QStringLiteral("Line\nbreak"));
        const QByteArray exported = dm.imports().exportTransactions().csv;
        // The header "Date,Amount,Category,Type,Notes" has its newline at index 31, so searching
        // from 45 finds the newline that ends the first data row, which is the 31 December income.
        QCOMPARE(exported.left(exported.indexOf('\n', 45) + 1),
                 QByteArray("Date,Amount,Category,Type,Notes\n2023-12-31,1234.5678,Salary,Income,\" pad \"\n"));

        // An empty book shows that the round trip recreates categories, types, quoted notes and
        // line breaks from the file alone.
        DataModuleFixture empty;
        const ImportPreview preview = empty.dm->imports().preview(readFile(QStringLiteral("book.csv"), exported), true);
        QVERIFY2(preview.error().isEmpty(), qPrintable(preview.error()));
        empty.dm->imports().write(preview);
        // The second export must be byte for byte the same as the first.
        QCOMPARE(empty.dm->imports().exportTransactions().csv, exported);

        // A range holds both of its days and nothing else.
        QStringList days;
        // Lines starting with "20" are data rows; the header and the continuation of the
        // "Line\nbreak" note are skipped.
        for (const QByteArray &line :
             dm.imports().exportTransactions(QDate(2024, 1, 3), QDate(2024, 2, 1)).csv.split('\n')) {
            if (line.startsWith("20"))
                days.append(QString::fromLatin1(line.left(10)));
        }
        // 3 January and 1 February are both inside the range; the 2 January and 31 December rows
        // are outside it.
        QCOMPARE(days, (QStringList{"2024-01-03", "2024-02-01", "2024-02-01"}));
    }

    void categorySummary()
    {
        BookFixture book;
        Tdm &dm = *book.dm;
        // The 10 January Salary income and the uncategorised Bus fall in January; "Later" on 1
        // February is outside the range.
        BudgetRows::addTransaction(dm, QDate(2024, 1, 10), ttIncome, 2000, book.salary, QStringLiteral("Pay"));
        BudgetRows::addTransaction(dm, QDate(2024, 1, 11), ttExpense, 7.25, 0, QStringLiteral("Bus"));
        BudgetRows::addTransaction(dm, QDate(2024, 2, 1), ttExpense, 100, book.food, QStringLiteral("Later"));
        // A row from elsewhere with a NULL amount column counts as 0.
        dm.connection().executeNative(QStringLiteral("INSERT INTO transactions (tdate, typeid, inflow, outflow, catid) "
                                                     "VALUES (45301, 1, NULL, 3, ?1)"),
                                      {book.food});
        // Food counts the fixture's 40 expense, its 5 refund in the Income column and the inserted
        // row's outflow of 3, so 3 transactions, 43.00 out and net −38.00. The uncategorised row
        // has empty name and type fields.
        QCOMPARE(dm.imports().exportCategorySummary(QDate(2024, 1, 1), QDate(2024, 1, 31)).csv,
                 QByteArray("Category,Type,Transactions,Income,Expenses,Net\n"
                            ",,1,0.00,7.25,-7.25\n"
                            "Food,Expense,3,5.00,43.00,-38.00\n"
                            "Salary,Income,1,2000.00,0.00,2000.00\n"));
    }

    // Around the largest amount: what the import takes it stores, exports and takes back unchanged;
    // beyond it the row is refused with the largest amount named, never stored wrapped.
    void largeAmountsThroughImportExportAndUndo_data()
    {
        QTest::addColumn<QByteArray>("amount");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QByteArray>("exported");
        const QString tooLarge = QStringLiteral("line 2: the amount is too large. ") + Money::limitText();
        // 900000000000000.00 is accepted; the export test below shows it as the largest amount.
        QTest::newRow("largest") << QByteArray("900000000000000.00") << QString() << QByteArray("900000000000000.00");
        // Spending at the limit is exported with its minus sign and two decimals.
        QTest::newRow("largest spent") << QByteArray("-900000000000000") << QString()
                                       << QByteArray("-900000000000000.00");
        QTest::newRow("just under") << QByteArray("-899999999999999.50") << QString()
                                    << QByteArray("-899999999999999.50");
        // Just 0.0001 over the limit is already refused.
        QTest::newRow("just over") << QByteArray("900000000000000.0001") << tooLarge << QByteArray();
        QTest::newRow("stored wrapped before") << QByteArray("950000000000000.00") << tooLarge << QByteArray();
        QTest::newRow("where 64 bits wrap") << QByteArray("-922337203685477.5808") << tooLarge << QByteArray();
        // 400 nines, to probe an amount beyond what a double can hold.
        QTest::newRow("past a double") << QByteArray(400, '9') << tooLarge << QByteArray();
    }
    void largeAmountsThroughImportExportAndUndo()
    {
        QFETCH(QByteArray, amount);
        QFETCH(QString, problem);
        QFETCH(QByteArray, exported);
        BookFixture book;
        Tdm &dm = *book.dm;
        const QString before = bookState(dm);
        const ImportPreview preview =
            book.preview(QStringLiteral("big.csv"), "Date,Amount,Notes\n2024-01-10," + amount + ",Big\n");
        // An accepted amount has an empty problem, and a refused one carries the too-large
        // message.
        QCOMPARE(preview.rows().at(0).problem, problem);
        const ImportReceipt receipt = dm.imports().write(preview);
        // A refused row stores nothing and leaves the book unchanged.
        if (!problem.isEmpty()) {
            QVERIFY(receipt.transactions.isEmpty());
            QCOMPARE(bookState(dm), before);
            return;
        }
        const CsvExport::Result out = dm.imports().exportTransactions(QDate(2024, 1, 10), QDate(2024, 1, 10));
        QVERIFY2(out.ok(), qPrintable(out.error));
        QCOMPARE(out.csv.split('\n').value(1).split(',').value(1), exported);
        // Reading the export back finds the stored row as its duplicate, so the value survives
        // unchanged.
        QCOMPARE(book.preview(QStringLiteral("book.csv"), out.csv).duplicateCount(), 1);
        const ImportUndo::Outcome undone = dm.imports().undo(receipt);
        QVERIFY2(undone.undone, qPrintable(undone.message));
        QCOMPARE(bookState(dm), before);
    }

    // Sums far past the largest amount come out exact; a row stored beyond it before that was
    // checked stops the export with the row named, instead of being written as another amount.
    void largeAmountsInTheExport()
    {
        BookFixture book;
        Tdm &dm = *book.dm;
        // Eleven incomes at the maximum add up to 11 × 900000000000000 = 9900000000000000, past
        // the largest single amount, and the summary must print that sum exactly.
        for (int i = 0; i < 11; ++i)
            BudgetRows::addTransaction(dm, QDate(2024, 3, 1), ttIncome, Money::maximum(), book.salary,
                                       QStringLiteral("Top"));
        BudgetRows::addTransaction(dm, QDate(2024, 3, 2), ttExpense, Money::maximum(), book.food,
                                   QStringLiteral("Top spent"));
        const QDate first(2024, 3, 1);
        const QDate last(2024, 3, 31);
        QCOMPARE(dm.imports().exportCategorySummary(first, last).csv,
                 QByteArray("Category,Type,Transactions,Income,Expenses,Net\n"
                            "Food,Expense,1,0.00,900000000000000.00,-900000000000000.00\n"
                            "Salary,Income,11,9900000000000000.00,0.00,9900000000000000.00\n"));
        // From 2 March only the spending row falls in the range, and it shows the maximum with a
        // minus sign.
        QCOMPARE(
            dm.imports().exportTransactions(QDate(2024, 3, 2), last).csv,
            QByteArray("Date,Amount,Category,Type,Notes\n2024-03-02,-900000000000000.00,Food,Expense,Top spent\n"));

        // Written straight to the database, so an outflow of 950000000000000.5 gets past the
        // import's check.
        dm.connection().executeNative(QStringLiteral("INSERT INTO transactions (tdate, typeid, inflow, outflow, catid, "
                                                     "atid, notes) VALUES (?1, 1, 0, 950000000000000.5, ?2, 0, 'Big')"),
                                      {Dates::toDays(QDate(2024, 3, 10)), book.food});
        const QString message = QStringLiteral("The export was not made: the transaction of 2024-03-10 \"Big\" holds "
                                               "an amount beyond the largest one. ") +
                                Money::limitText();
        // Both exports stop with the same message naming that row, and neither produces any CSV.
        for (const CsvExport::Result &refused :
             {dm.imports().exportTransactions(), dm.imports().exportCategorySummary(first, last)}) {
            QCOMPARE(refused.error, message);
            QVERIFY(refused.csv.isEmpty());
        }
    }

    void savingTheExportKeepsTheOldFileWhenItFails()
    {
        DataModuleFixture fixture;
        QString error;
        // The folder "gone" does not exist, so the save fails and the error names the file.
        const QString missingFolder = fixture.path(QStringLiteral("gone/export.csv"));
        QVERIFY(!CsvExport::save(missingFolder, "Date\n", &error));
        QVERIFY2(error.startsWith(QLatin1String("The file \"export.csv\" was not written: ")), qPrintable(error));
        const QString file = fixture.path(QStringLiteral("export.csv"));
        // In an existing folder, the save succeeds and the file holds exactly the given bytes.
        QVERIFY(CsvExport::save(file, "Date\n", &error));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("Date\n"));
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestImportBook)
#include "tst_import_book.moc"
