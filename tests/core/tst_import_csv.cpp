/*
 * Checks the bank CSV import from single values up to whole files. ImportValues parses one amount,
 * date or pair of notes at a time. CsvRecords splits records with quoted fields. CsvGuesser picks
 * the separator, date order, decimal mark and header from the bytes alone, and CsvReader turns
 * bytes plus those options into rows or a whole-file error. Most cases run guess and then read on
 * the same bytes and compare the result through describe, so one expected list checks dates,
 * amounts, notes, categories and per-row errors together. Some slots edit the options between
 * reads or swap the default QLocale, which a scope guard restores.
 */
#include "import/CsvGuesser.h"
#include "import/CsvReader.h"
#include "import/CsvRecords.h"
#include "import/ImportValues.h"

#include <QScopeGuard>
#include <QTest>

// Lets QTest data columns hold DateOrder directly, as the locale cases do; the date cases pass it
// as an int instead and cast it back.
Q_DECLARE_METATYPE(DateOrder)

// Reading bank CSV files: the values, the guessed options and the rows they give.
class TestImportCsv : public QObject
{
    Q_OBJECT

private:
    // "yyyy-MM-dd|amount|notes|category" per readable row, "!reason" per unreadable one.
    static QStringList describe(const SourceRows &rows)
    {
        // Rows keep the file's order, with unreadable ones in place, so an expected list also
        // checks where each error falls.
        QStringList lines;
        for (const SourceRow &row : rows.rows) {
            // An unreadable row prints only its error text, and its date and amount are not shown.
            // A readable row prints the date as ISO and the amount through QString::number, so
            // -12.50 shows as -12.5 and 1500.00 as 1500.
            if (!row.readable())
                lines.append(QLatin1Char('!') + row.error);
            else
                lines.append(
                    QStringLiteral("%1|%2|%3|%4")
                        .arg(row.date.toString(Qt::ISODate), QString::number(row.amount), row.notes, row.category));
        }
        return lines;
    }

private Q_SLOTS:
    // Each row gives the text, whether a comma is the decimal mark, whether parseAmount should
    // accept the text, and the value it should yield. The refused rows show the rules: group marks
    // must fit the chosen decimal kind, and there may be only one decimal mark and one sign.
    // Letters pass only as in the currency rows.
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decimalComma");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("amount");
        QTest::newRow("point, groups") << "1,234.56" << false << true << 1234.56;
        // With a decimal comma, the point groups the thousands and the comma splits off 56, giving
        // -1234.56.
        QTest::newRow("comma, groups") << "-1.234,56" << true << true << -1234.56;
        // Parentheses and a trailing minus both mean negative: (12.50) and 12.50- each give -12.5.
        QTest::newRow("parentheses") << "(12.50)" << false << true << -12.5;
        QTest::newRow("trailing minus") << "12.50-" << false << true << -12.5;
        QTest::newRow("currency before") << "€ 12,50" << true << true << 12.5;
        QTest::newRow("currency code after") << "-7.00 EUR" << false << true << -7.0;
        QTest::newRow("space groups") << "1 234,56" << true << true << 1234.56;
        QTest::newRow("plus sign") << "+3" << false << true << 3.0;
        // These are the digits of the comma row, read with a decimal point instead: the comma
        // after the point fits no grouping, so the text is refused rather than misread.
        QTest::newRow("wrong decimal kind") << "1.234,56" << false << false << 0.0;
        // With a decimal point the comma must group three digits, and ,00 has two, so -800,00 is
        // refused.
        QTest::newRow("group of two digits") << "-800,00" << false << false << 0.0;
        QTest::newRow("two decimal points") << "1.2.3" << false << false << 0.0;
        QTest::newRow("word") << "twelve" << false << false << 0.0;
        QTest::newRow("letters inside") << "12a3" << false << false << 0.0;
        QTest::newRow("two signs") << "--5" << false << false << 0.0;
        QTest::newRow("empty") << "" << false << false << 0.0;
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, decimalComma);
        QFETCH(bool, readable);
        QFETCH(double, amount);
        // read starts at 0 and is compared only when parsing should succeed, so whatever a failing
        // call leaves in it is not checked.
        double read = 0;
        QCOMPARE(ImportValues::parseAmount(text, decimalComma, &read), readable);
        if (readable)
            QCOMPARE(read, amount);
    }

    // The order goes in as an int and is cast back to DateOrder for parseDate.
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("order");
        QTest::addColumn<QDate>("date");
        const int dmy = int(DateOrder::DayMonthYear);
        const int mdy = int(DateOrder::MonthDayYear);
        QTest::newRow("day first") << "5.1.2024" << dmy << QDate(2024, 1, 5);
        QTest::newRow("month first, short year") << "01/05/24" << mdy << QDate(2024, 1, 5);
        // QIF files put the year after an apostrophe and may pad the day with a space; read month
        // first, 1/ 5'24 is 5 January 2024.
        QTest::newRow("QIF apostrophe year") << "1/ 5'24" << mdy << QDate(2024, 1, 5);
        // A four-digit year written first is read as year-month-day whatever order is passed, with
        // or without a time part, and so are eight plain digits.
        QTest::newRow("ISO in any order") << "2024-01-05" << dmy << QDate(2024, 1, 5);
        QTest::newRow("ISO with time") << "2024-01-05T10:00:00" << mdy << QDate(2024, 1, 5);
        QTest::newRow("compact") << "20240105" << dmy << QDate(2024, 1, 5);
        // An impossible calendar day and a month of 13 both give a null QDate rather than rolling
        // over into another month.
        QTest::newRow("no such day") << "31/02/2024" << dmy << QDate();
        QTest::newRow("month 13 month-first") << "13/01/2024" << mdy << QDate();
        QTest::newRow("text") << "yesterday" << dmy << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(int, order);
        QFETCH(QDate, date);
        QCOMPARE(ImportValues::parseDate(text, DateOrder(order)), date);
    }

    // joinNotes trims each part and collapses runs of spaces. It joins the payee and memo with " -
    // ", drops a memo that equals the payee apart from case, and returns the memo alone when there
    // is no payee.
    void notesJoinPayeeAndMemo()
    {
        QCOMPARE(ImportValues::joinNotes(QStringLiteral(" Bakery  Ltd "), QStringLiteral("Bread")),
                 QStringLiteral("Bakery Ltd - Bread"));
        QCOMPARE(ImportValues::joinNotes(QStringLiteral("Bakery"), QStringLiteral("BAKERY")), QStringLiteral("Bakery"));
        QCOMPARE(ImportValues::joinNotes(QString(), QStringLiteral("Bread")), QStringLiteral("Bread"));
    }

    // The options are guessed from the file alone, then the rows read with them.
    void guessedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        // A quoted field may hold the separator and doubled quotes. The empty Category field gives
        // an empty category, which shows as the trailing bar.
        QTest::newRow("comma, header, quoted separator")
            << QByteArray("Date,Description,Category,Amount\r\n2024-01-05,\"Bakery, Main St\",Food,-12.50\r\n"
                          "2024-01-06,\"Salary \"\"Jan\"\"\",,1500.00\r\n")
            << QStringList{"2024-01-05|-12.5|Bakery, Main St|Food", "2024-01-06|1500|Salary \"Jan\"|"};
        // The account line and the blank line come before the titles and are passed over. The byte
        // that is not UTF-8 comes out as ä, and 05.01.2024 with -1.234,50 is read day first with a
        // decimal comma.
        QTest::newRow("semicolon, Latin-1, decimal comma, day first, preamble")
            << QByteArray("Konto;12345\n\nBuchungstag;Verwendungszweck;Betrag\n05.01.2024;B\xe4"
                          "ckerei;-1.234,50\n06.02.2024;Gehalt;2.000,00\n")
            << QStringList{"2024-01-05|-1234.5|Bäckerei|", "2024-02-06|2000|Gehalt|"};
        // With no titles, 01/13/2024 can only be month first, because 13 is no month.
        QTest::newRow("tab, no header, month first")
            << QByteArray("01/13/2024\tCoffee\t-3.20\n01/14/2024\tShop\t5.00\n")
            << QStringList{"2024-01-13|-3.2|Coffee|", "2024-01-14|5|Shop|"};
        // Here the single quote is the quote character, so the bar inside 'Shop|Co' stays in the
        // notes.
        QTest::newRow("bar, single quotes")
            << QByteArray("'05/01/2024'|'Shop|Co'|'-7.00'\n'06/01/2024'|'Tea'|'-2.00'\n")
            << QStringList{"2024-01-05|-7|Shop|Co|", "2024-01-06|-2|Tea|"};
        // These bytes are not valid UTF-8, and the expected row reads them as Windows-1252, the
        // euro sign included.
        QTest::newRow("Windows-1252") << QByteArray("Date,Notes,Amount\n2024-02-01,Caf\xe9 \x80 5,-5.00\n")
                                      << QStringList{"2024-02-01|-5|Café € 5|"};
        // The byte order mark is stripped, and the rest is read as UTF-8, as the Café notes show.
        QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xef\xbb\xbf"
                                                                  "Date,Notes,Amount\n2024-02-01,Café,-5.00\n")
                                                    << QStringList{"2024-02-01|-5|Café|"};
        // Separate columns for money out and money in give one signed amount: a paid-out 800.00
        // becomes -800, and a paid-in 2500.00 stays positive. 03/02/2024 reads as 3 February.
        QTest::newRow("money in and out columns")
            << QByteArray("Date,Payee,Paid out,Paid in\n03/02/2024,Rent,800.00,\n04/02/2024,Wage,,2500.00\n")
            << QStringList{"2024-02-03|-800|Rent|", "2024-02-04|2500|Wage|"};
        // The amounts carry no sign, so the Debit/Credit column gives it: Debit turns 10.00 into
        // -10, and Credit leaves 4.00 positive.
        QTest::newRow("unsigned amounts with a debit/credit column")
            << QByteArray("Date,Debit/Credit,Amount,Memo\n2024-03-01,Debit,10.00,Fuel\n2024-03-02,Credit,4.00,Back\n")
            << QStringList{"2024-03-01|-10|Fuel|", "2024-03-02|4|Back|"};
        // A line with too few fields, and a quoted field still open at the end, each become an
        // error row in place, numbered by file line. The rows around them are still read.
        QTest::newRow("malformed lines")
            << QByteArray("Date,Notes,Amount\n2024-01-05,A,-1.00\ngarbage\n2024-01-07,B,2.00\n2024-01-08,\"C,-3\n")
            << QStringList{"2024-01-05|-1|A|", "!line 3: only 1 of 3 fields.", "2024-01-07|2|B|",
                           "!line 5: a quoted field is not closed."};
        // A row whose date or amount cannot be read keeps its place as an error row that quotes
        // the text it could not read.
        QTest::newRow("unreadable date and amount")
            << QByteArray("Date,Notes,Amount\n2024-01-05,A,-1.00\n2024-13-40,B,2.00\n2024-01-07,C,lots\n")
            << QStringList{"2024-01-05|-1|A|", "!line 3: the date \"2024-13-40\" cannot be read as year-month-day.",
                           "!line 4: the amount \"lots\" is not a number."};
        // A bad first row is neither taken for the titles nor passed over.
        QTest::newRow("first row's date is no day")
            << QByteArray("Date,Amount,Notes\n2024-02-30,-1.00,a\n2024-02-29,-2.00,b\n")
            << QStringList{"!line 2: the date \"2024-02-30\" cannot be read as year-month-day.", "2024-02-29|-2|b|"};
        QTest::newRow("first row's amount is no number")
            << QByteArray("Date,Amount,Notes\n2024-02-28,abc,a\n2024-02-29,-2.00,b\n")
            << QStringList{"!line 2: the amount \"abc\" is not a number.", "2024-02-29|-2|b|"};
        // With no titles the first row is data, so its bad date is reported on the file's first
        // line, and the four rows after it are read.
        QTest::newRow("no titles, first row's date is no day")
            << QByteArray("2024-02-30,-1.00,a\n2024-02-26,-2.00,b\n2024-02-27,-3.00,c\n2024-02-28,-4.00,d\n"
                          "2024-02-29,-5.00,e\n")
            << QStringList{"!line 1: the date \"2024-02-30\" cannot be read as year-month-day.", "2024-02-26|-2|b|",
                           "2024-02-27|-3|c|", "2024-02-28|-4|d|", "2024-02-29|-5|e|"};
        // The account line above the titles has three fields, as many as the data rows, yet the
        // titles below it are still found. So the bad date is reported on the file's third line.
        QTest::newRow("preamble above the titles")
            << QByteArray(
                   "Account,12345,\"Main, current\"\nDate,Amount,Notes\n2024-02-30,-1.00,a\n2024-02-29,-2.00,b\n")
            << QStringList{"!line 3: the date \"2024-02-30\" cannot be read as year-month-day.", "2024-02-29|-2|b|"};
    }
    void guessedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        // guess sees only the bytes, and read then applies its options, so a wrong guess shows up
        // as wrong rows rather than as a separate failure.
        const SourceRows read = CsvReader::read(bytes, CsvGuesser::guess(bytes));
        // ok() is false only when the whole file is refused; error then says why and is printed on
        // failure.
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(describe(read), rows);
    }

    // A file that ends inside a quoted field marks its last record; one whose quotes all close does
    // not, with or without a line end after it.
    void unclosedQuoteAtTheEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("unclosed");
        QTest::addColumn<QByteArray>("lastField");
        QTest::newRow("closed, no line end") << QByteArray("a,\"b\"") << false << QByteArray("b");
        QTest::newRow("closed, line end") << QByteArray("a,\"b\"\n") << false << QByteArray("b");
        // A quoted field may span lines, and the line end inside it stays in the field.
        QTest::newRow("closed over two lines") << QByteArray("a,\"x\ny\"\n") << false << QByteArray("x\ny");
        QTest::newRow("open, no line end") << QByteArray("a,\"b") << true << QByteArray("b");
        // When the quote never closes, the rest of the input becomes the field, the final line end
        // included.
        QTest::newRow("open, line end") << QByteArray("a,\"b\n") << true << QByteArray("b\n");
        // The doubled quote is an escaped quote, not a closing one, so the field is still open and
        // holds b followed by one quote.
        QTest::newRow("open after a doubled quote") << QByteArray("a,\"b\"\"") << true << QByteArray("b\"");
        // A quote inside an unquoted field is kept as text and opens nothing.
        QTest::newRow("quote inside a plain field") << QByteArray("a,b\"c") << false << QByteArray("b\"c");
    }
    void unclosedQuoteAtTheEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, unclosed);
        QFETCH(QByteArray, lastField);
        // split takes the separator and the quote character directly, without the guesser.
        const QVector<CsvRecord> records = CsvRecords::split(bytes, ',', '"');
        // Each case holds one record, so a final line end adds no empty record.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.last().unclosedQuote, unclosed);
        QCOMPARE(records.last().fields.last(), lastField);
    }

    // The dialog changes a guess and reads again.
    void changedOptionsReadAgain()
    {
        const QByteArray bytes("Date;Notes;Amount\n03/02/2024;Rent;-800,00\n");
        CsvOptions options = CsvGuesser::guess(bytes);
        // The semicolons, and the comma in -800,00, lead the guess to a decimal comma.
        QCOMPARE(options.separator, ';');
        QVERIFY(options.decimalComma);
        QCOMPARE(CsvReader::columnTitles(bytes, options), (QStringList{"Date", "Notes", "Amount"}));
        // Under the guessed options, 03/02/2024 reads day first as 3 February.
        QCOMPARE(describe(CsvReader::read(bytes, options)), QStringList{"2024-02-03|-800|Rent|"});
        options.dateOrder = DateOrder::MonthDayYear;
        // Month first rereads the same bytes as 2 March; read keeps nothing from the earlier call.
        QCOMPARE(describe(CsvReader::read(bytes, options)), QStringList{"2024-03-02|-800|Rent|"});
        options.decimalComma = false;
        // With the decimal comma turned off, -800,00 is refused, and the only data row becomes an
        // error.
        QCOMPARE(describe(CsvReader::read(bytes, options)),
                 QStringList{"!line 2: the amount \"-800,00\" is not a number."});
        // Without a header and splitting on commas, the title line is a one-field data row and the
        // second line has two fields. With no row readable, read refuses the file and quotes the
        // first row's reason.
        options.headerRow = -1;
        options.firstDataRow = 0;
        options.separator = ',';
        QCOMPARE(CsvReader::read(bytes, options).error,
                 QStringLiteral("No row of the file can be read. line 1: only 1 of 3 fields."));
    }

    // The first months of a month-first file read both ways; a later day past the 12th decides.
    void dateOrderFromTheWholeFile()
    {
        QByteArray bytes("Date,Notes,Amount\n");
        // The 300 rows dated 01/05 to 09/05 read as valid dates either way round, so none of them
        // can decide the order.
        for (int i = 0; i < 300; ++i)
            bytes += "0" + QByteArray::number(1 + i % 9) + "/05/2024,Row,-1.00\n";
        // Only this last row has a first part above 12, so the guess must reach the end of the
        // file to choose month first.
        bytes += "12/25/2024,Late,-1.00\n";
        const CsvOptions options = CsvGuesser::guess(bytes);
        QCOMPARE(options.dateOrder, DateOrder::MonthDayYear);
        QCOMPARE(CsvReader::read(bytes, options).rows.last().date, QDate(2024, 12, 25));
    }

    // A file whose dates and amounts read either way is read the way the user's locale writes them;
    // a file that tells stays as it is.
    void ambiguousFileFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<bool>("decimalComma");
        // Every day and month here is 12 or less, and 1.250 and 2.500 fit either a thousands point
        // or three decimals, so nothing in the file decides.
        const QByteArray ambiguous("Date;Notes;Amount\n03/04/2024;Rent;1.250\n05/06/2024;Gas;2.500\n");
        // 25/06/2024 forces day first, and 12.50 and -3.75, with two decimals after a point, force
        // a decimal point; the locale then changes neither.
        const QByteArray telling("Date;Notes;Amount\n03/04/2024;Rent;12.50\n25/06/2024;Gas;-3.75\n");
        QTest::newRow("German, ambiguous") << "de_DE" << ambiguous << DateOrder::DayMonthYear << true;
        QTest::newRow("US English, ambiguous") << "en_US" << ambiguous << DateOrder::MonthDayYear << false;
        QTest::newRow("French, ambiguous") << "fr_FR" << ambiguous << DateOrder::DayMonthYear << true;
        QTest::newRow("US English, a day past the 12th") << "en_US" << telling << DateOrder::DayMonthYear << false;
        QTest::newRow("German, decimals after a point") << "de_DE" << telling << DateOrder::DayMonthYear << false;
    }
    void ambiguousFileFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, bytes);
        QFETCH(DateOrder, order);
        QFETCH(bool, decimalComma);
        // before copies the current default, so the guard can restore it even when a failing
        // QCOMPARE returns early.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        const CsvOptions options = CsvGuesser::guess(bytes);
        QCOMPARE(options.dateOrder, order);
        QCOMPARE(options.decimalComma, decimalComma);
    }

    void fileErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // When every row is unreadable, the file is refused with the first row's reason added.
        QTest::newRow("amount column holds text")
            << QByteArray("Date,Notes,Amount\n2024-01-05,A,twelve\n2024-01-06,B,three\n")
            << "No row of the file can be read. line 2: the amount \"twelve\" is not a number.";
        // Titles without data rows give their own error, not the one for unreadable rows.
        QTest::newRow("header only") << QByteArray("Date,Notes,Amount\n") << "The file holds no rows to import.";
        // When no column can be taken for dates or for amounts, the error asks the user to choose
        // one.
        QTest::newRow("no column of dates")
            << QByteArray("Notes,Amount\nA,1.00\n") << "Choose the column that holds the date.";
        QTest::newRow("no amount column")
            << QByteArray("Date,Notes\n2024-01-05,A\n") << "Choose the column that holds the amount.";
    }
    void fileErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QCOMPARE(CsvReader::read(bytes, CsvGuesser::guess(bytes)).error, error);
    }
};

// Runs the tests without a GUI application; the .moc include provides the code that Q_OBJECT needs
// for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestImportCsv)
#include "tst_import_csv.moc"
