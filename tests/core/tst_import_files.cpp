/*
 * Checks the QIF and OFX readers, and the whole-file path through ImportFile and ImportSource.
 * That path covers loading from disk with its empty, binary and size checks, choosing the format
 * from the content, text encodings, limits, cancelling, and leaving out statements. OFX cases are
 * built with ofx1, which wraps the given transactions in a fixed 1.x header and statement, so the
 * first transaction starts on the file's sixteenth line. describe prints each row's origin as
 * well, so the line or STMTTRN number a reader attaches is checked along with the values.
 * initTestCase sets US English as the default locale before any slot runs.
 */
#include "TestDatabase.h"
#include "import/ImportFile.h"
#include "import/ImportSource.h"
#include "import/OfxReader.h"
#include "import/QifReader.h"

#include <QLocale>
#include <QStringEncoder>
#include <QTest>

// QIF and OFX statements, and the files the import refuses as a whole.
class TestImportFiles : public QObject
{
    Q_OBJECT

private:
    static QStringList describe(const SourceRows &rows)
    {
        QStringList lines;
        for (const SourceRow &row : rows.rows) {
            lines.append(row.readable() ? QStringLiteral("%1|%2|%3|%4|%5")
                                              .arg(row.origin(), row.date.toString(Qt::ISODate),
                                                   QString::number(row.amount), row.notes, row.category)
                                        : QLatin1Char('!') + row.error);
        }
        return lines;
    }

    // Builds an OFX 1.x file from nine header lines, a blank line and the sign-on and statement
    // openers, with the given transactions starting on the file's sixteenth line. With closed
    // false, every end tag after the transactions is left off, for the cut-off cases.
    static QByteArray ofx1(const QByteArray &transactions, bool closed = true)
    {
        QByteArray text = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                          "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
                          "<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                          "<DTSERVER>20240201<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\r\n"
                          "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STMTRS><CURDEF>EUR\r\n"
                          "<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
                          "<BANKTRANLIST><DTSTART>20240101<DTEND>20240131\r\n" +
                          transactions;
        if (closed)
            text += "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n";
        return text;
    }

private Q_SLOTS:
    // Runs once before all slots, so every case reads under the same default locale whatever the
    // machine's own.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void qif()
    {
        // One bank section of five entries, then an investment section and a cash section with no
        // closing caret; each row's origin is the line its entry starts on. The second entry has
        // both U and T and gives 2000 once, and Salary/Work keeps only Salary. The bracketed
        // transfer leaves the category empty, and the entry with no T becomes an error row. The
        // Invst entry gives no row, and the cash entry is read although the file ends before ^.
        const QByteArray bytes("!Type:Bank\n"
                               "D01/05/2024\nT-1,234.50\nPLandlord\nMJanuary rent\nLHousing\n^\n"
                               "D01/13/2024\nU2,000.00\nT2,000.00\nPEmployer\nLSalary/Work\n^\n"
                               "D1/14'24\nT-20.00\nPSavings\nL[Savings account]\n^\n"
                               "D01/15/2024\nPNo amount\n^\n"
                               "!Type:Invst\nD01/16/2024\nT-99.00\nPShares\n^\n"
                               "!Type:Cash\nD01/17/2024\nT-4.5\nMIce cream\n");
        // guess picks the QIF options from the bytes, here month first as 01/13/2024 shows, and
        // read applies them.
        const SourceRows rows = QifReader::read(bytes, QifReader::guess(bytes));
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        QCOMPARE(describe(rows),
                 (QStringList{"line 2|2024-01-05|-1234.5|Landlord - January rent|Housing",
                              "line 8|2024-01-13|2000|Employer|Salary", "line 14|2024-01-14|-20|Savings|",
                              "!line 19: the entry has no amount (T).", "line 28|2024-01-17|-4.5|Ice cream|"}));
    }

    void qifDayFirstDecimalComma()
    {
        // 25.12.2023 and -1.234,50 let guess choose day first with a decimal comma.
        const QByteArray bytes("!Type:Bank\nD25.12.2023\nT-1.234,50\nPShop\n^\nD02.01.2024\nT10,00\nPBack\n^\n");
        QCOMPARE(describe(QifReader::read(bytes, QifReader::guess(bytes))),
                 (QStringList{"line 2|2023-12-25|-1234.5|Shop|", "line 6|2024-01-02|10|Back|"}));
    }

    void ofxStatements_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The SGML form has no end tags for values. Its DTPOSTED carries a time and zone yet still
        // gives 5 January. It has an entity in NAME, a NAME nested inside PAYEE, and a third
        // transaction without TRNAMT.
        QTest::newRow("1.x SGML") << ofx1(
            "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105120000[-5:EST]<TRNAMT>-12.50<FITID>1\r\n"
            "<NAME>Bakery &amp; Sons<MEMO>Bread</STMTTRN>\r\n"
            "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240110<TRNAMT>1500.00<FITID>2\r\n"
            "<PAYEE><NAME>Employer<ADDR1>Street 1</PAYEE></STMTTRN>\r\n"
            "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240111<FITID>3<NAME>No amount</STMTTRN>\r\n");
        // The XML form carries the same three transactions, with end tags and an empty MEMO
        // element that adds nothing to the notes.
        QTest::newRow("2.x XML") << QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
            "NEWFILEUID=\"NONE\"?>\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\n"
            "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240105</DTPOSTED><TRNAMT>-12.50</TRNAMT>\n"
            "<FITID>1</FITID><NAME>Bakery &amp; Sons</NAME><MEMO>Bread</MEMO></STMTTRN>\n"
            "<STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20240110</DTPOSTED><TRNAMT>1500.00</TRNAMT>\n"
            "<FITID>2</FITID><NAME>Employer</NAME><MEMO/></STMTTRN>\n"
            "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240111</DTPOSTED><FITID>3</FITID>"
            "<NAME>No amount</NAME></STMTTRN>\n"
            "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n</OFX>\n");
    }
    void ofxStatements()
    {
        QFETCH(QByteArray, bytes);
        const SourceRows rows = OfxReader::read(bytes);
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        QCOMPARE(rows.rows.size(), 3);
        // Both forms give the same notes, made the same way.
        QCOMPARE(rows.rows.at(0).notes, QStringLiteral("Bakery & Sons - Bread"));
        QCOMPARE(rows.rows.at(0).date, QDate(2024, 1, 5));
        QCOMPARE(rows.rows.at(0).amount, -12.5);
        QCOMPARE(rows.rows.at(1).notes, QStringLiteral("Employer"));
        QCOMPARE(rows.rows.at(1).amount, 1500.0);
        // The transaction without TRNAMT stays as an error row. Only the start and end of its
        // message are checked, because its line differs between the two forms.
        QVERIFY(rows.rows.at(2).error.startsWith(QLatin1String("STMTTRN 3 (line ")));
        QVERIFY(rows.rows.at(2).error.endsWith(QLatin1String("): TRNAMT is missing.")));
    }

    void ofxCutOff_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // The second transaction has no end tag, and with closed false nothing after it closes
        // either.
        const QByteArray two = "<STMTTRN><DTPOSTED>20240105<TRNAMT>-1.00<NAME>A</STMTTRN>\r\n"
                               "<STMTTRN><DTPOSTED>20240106<TRNAMT>-2.00<NAME>B\r\n";
        // The error names the open transaction's start line, 17, and the last line, 18, which is
        // the empty line after the final line end.
        QTest::newRow("inside a transaction")
            << ofx1(two, false)
            << "The OFX file is cut off: STMTTRN 2 (line 17) is not closed; the file ends on line 18.";
        QTest::newRow("inside a tag") << ofx1("<STMTTRN><DTPOSTED>20240105<TRNAMT>-1.00</STMTTRN>\r\n<STMTT", false)
                                      << "The OFX file is cut off inside a tag on line 17.";
        // Every transaction closes but the enclosing elements do not, and the error names OFX as
        // the element left open.
        QTest::newRow("after the transactions")
            << ofx1("<STMTTRN><DTPOSTED>20240105<TRNAMT>-1.00</STMTTRN>\r\n</BANKTRANLIST>", false)
            << "The OFX file is cut off: the element OFX is not closed; the file ends on line 17.";
        // A complete file with an empty transaction list is refused rather than read as no rows.
        QTest::newRow("no statement transactions")
            << ofx1("") << "The OFX file holds no statement transactions (STMTTRN).";
    }
    void ofxCutOff()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const SourceRows rows = OfxReader::read(bytes);
        QCOMPARE(rows.error, error);
        // A cut-off file gives no rows at all, not even the complete transactions before the cut.
        QVERIFY(rows.rows.isEmpty());
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << "The file \"statement.csv\" is empty.";
        // Lines holding only whitespace count as empty too.
        QTest::newRow("blank lines only") << QByteArray("\n \r\n") << "The file \"statement.csv\" is empty.";
        // The length 9 is passed so that the QByteArray keeps the zero byte and what follows,
        // instead of ending at it; the message names the line that holds it.
        QTest::newRow("binary") << QByteArray("PK\x03\x04\n\n\x00\x01\x02", 9)
                                << "The file \"statement.csv\" is not a text file: line 3 holds a zero byte.";
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        TestFolder folder;
        QByteArray loaded;
        QString message;
        // TestFolder writes the bytes under the given name, which the message then quotes; load
        // returns false and fills message.
        QVERIFY(!ImportFile::load(folder.writeFile(QStringLiteral("statement.csv"), bytes), &loaded, &message));
        QCOMPARE(message, error);
    }

    // Numeric references are read in one pass, however many a value holds.
    void ofxReferences_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("notes");
        // 1900 numeric references in one NAME value, each giving one A.
        QTest::newRow("many references") << QByteArray("&#65;").repeated(1900) << QString(1900, QLatin1Char('A'));
        // Decimal and hex references and the named entities are read. &#12a; is dropped, an
        // unknown entity is kept as written, and &amp;lt; becomes &lt; just once, so a reference
        // is never read twice.
        QTest::newRow("mixed") << QByteArray("Caf&#233; &amp; Bar &#x42;&#12a;&unknown; &lt;x&gt; &amp;lt;")
                               << QStringLiteral("Café & Bar B&unknown; <x> &lt;");
    }
    void ofxReferences()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, notes);
        const SourceRows rows =
            OfxReader::read(ofx1("<STMTTRN><DTPOSTED>20240105<TRNAMT>-1.00<NAME>" + name + "</STMTTRN>\r\n"));
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows.first().notes, notes);
    }

    // Values as banks write them: CDATA sections (taken as they stand), references and entities
    // (read), comments (left out), in SGML without end tags and in XML.
    void ofxTexts_data()
    {
        QTest::addColumn<QByteArray>("transaction");
        QTest::addColumn<QString>("notes");
        // CDATA text is taken as it stands, yet the notes still have their spaces trimmed and
        // collapsed: the memo's run of three spaces becomes one.
        QTest::newRow("XML, CDATA name and memo")
            << QByteArray("<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240105000000</DTPOSTED><TRNAMT>-12.50</TRNAMT>"
                          "<FITID>1</FITID><NAME><![CDATA[EFTPOS WDL HANDYWAY ALDI STORE  ]]></NAME>"
                          "<MEMO><![CDATA[EFTPOS WDL HANDYWAY ALDI STORE   GEELONG WEST VICAU]]></MEMO></STMTTRN>")
            << "EFTPOS WDL HANDYWAY ALDI STORE - EFTPOS WDL HANDYWAY ALDI STORE GEELONG WEST VICAU";
        QTest::newRow("SGML, CDATA without end tags")
            << QByteArray("<STMTTRN><DTPOSTED>20240105<TRNAMT>-12.50<NAME><![CDATA[ALDI]]>\r\n"
                          "<MEMO><![CDATA[Geelong]]>\r\n</STMTTRN>")
            << "ALDI - Geelong";
        // Inside CDATA, the markup, the & and &amp; are all kept. "]]" followed by a space does
        // not end the section, only ]]> does, and the space before it goes in trimming.
        QTest::newRow("CDATA holding markup and an entity")
            << QByteArray("<STMTTRN><DTPOSTED>20240105<TRNAMT>-12.50<NAME><![CDATA[A <b> & C &amp; D ]] ]]>"
                          "</NAME></STMTTRN>")
            << "A <b> & C &amp; D ]]";
        QTest::newRow("SGML references")
            << QByteArray("<STMTTRN><DTPOSTED>20240105<TRNAMT>-12.50<NAME>Caf&#xE9; &amp; Co<MEMO>Ref &#35;12\r\n"
                          "</STMTTRN>")
            << "Café & Co - Ref #12";
        // Text, an entity, a CDATA section and more text join into one value. Comments vanish, so
        // a MEMO holding only a comment leaves the notes as the name alone.
        QTest::newRow("text, CDATA and a comment mixed")
            << QByteArray("<STMTTRN><DTPOSTED>20240105<TRNAMT>-12.50<NAME>Shop &lt;1&gt; <![CDATA[& Sons]]> Ltd"
                          "<!-- branch <7> --></NAME><MEMO><!-- none --></MEMO></STMTTRN>")
            << "Shop <1> & Sons Ltd";
    }
    void ofxTexts()
    {
        QFETCH(QByteArray, transaction);
        QFETCH(QString, notes);
        const SourceRows rows = OfxReader::read(ofx1(transaction + "\r\n"));
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        // Each case holds one transaction on the file's sixteenth line, so its origin is always
        // the same.
        QCOMPARE(describe(rows), QStringList{"STMTTRN 1 (line 16)|2024-01-05|-12.5|" + notes + "|"});
    }

    // A CDATA section or a comment that never ends cuts the file off.
    void ofxCutOffInsideCdata()
    {
        const SourceRows rows =
            OfxReader::read(ofx1("<STMTTRN><DTPOSTED>20240105<TRNAMT>-1.00\r\n<NAME><![CDATA[ALDI</NAME>", false));
        QCOMPARE(rows.error,
                 QStringLiteral("The OFX file is cut off inside a CDATA section or a comment that starts on line 17."));
        QVERIFY(rows.rows.isEmpty());
    }

    // What NAME and MEMO become, for a row with both and one with a memo only.
    void ofxNotesChoice_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("notes");
        // NameElseMemo takes NAME when there is one and MEMO otherwise; Name alone gives the
        // memo-only row empty notes.
        QTest::newRow("name - memo") << int(OfxReader::Notes::NameAndMemo) << QStringList{"ALDI - Geelong", "Fee"};
        QTest::newRow("memo - name") << int(OfxReader::Notes::MemoAndName) << QStringList{"Geelong - ALDI", "Fee"};
        QTest::newRow("name") << int(OfxReader::Notes::Name) << QStringList{"ALDI", ""};
        QTest::newRow("memo") << int(OfxReader::Notes::Memo) << QStringList{"Geelong", "Fee"};
        QTest::newRow("name, else memo") << int(OfxReader::Notes::NameElseMemo) << QStringList{"ALDI", "Fee"};
    }
    void ofxNotesChoice()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, notes);
        // ImportSource holds the file name and bytes, and ofxNotes, set before read, chooses how
        // NAME and MEMO become notes.
        ImportSource source(QStringLiteral("a.ofx"),
                            ofx1("<STMTTRN><DTPOSTED>20240105<TRNAMT>-1.00<NAME>ALDI<MEMO>Geelong</STMTTRN>\r\n"
                                 "<STMTTRN><DTPOSTED>20240106<TRNAMT>-2.00<MEMO>Fee</STMTTRN>\r\n"));
        source.ofxNotes = OfxReader::Notes(choice);
        const SourceRows rows = source.read();
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        QStringList read;
        for (const SourceRow &row : rows.rows)
            read.append(row.notes);
        QCOMPARE(read, notes);
    }

    // A bank account, a credit card and an investment account's cash in one file: each statement
    // listed with its account, period and rows, each row naming its own; a statement left out
    // gives no rows but stays listed.
    void ofxSeveralStatements()
    {
        // Three message sets, for a bank, a credit card and an investment account, with the
        // investment row inside INVBANKTRAN. The first transaction's BANKACCTTO names another
        // account, yet its row stays under its own statement.
        const QByteArray bytes =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n<OFX>\n"
            "<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>AUD</CURDEF>\n"
            "<BANKACCTFROM><BANKID>063</BANKID><ACCTID>1111</ACCTID><ACCTTYPE>SAVINGS</ACCTTYPE></BANKACCTFROM>\n"
            "<BANKTRANLIST><DTSTART>20240101</DTSTART><DTEND>20240131235959</DTEND>\n"
            "<STMTTRN><DTPOSTED>20240105</DTPOSTED><TRNAMT>-12.50</TRNAMT><NAME>Shop</NAME>\n"
            "<BANKACCTTO><BANKID>063</BANKID><ACCTID>9999</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTTO>"
            "</STMTTRN>\n"
            "<STMTTRN><DTPOSTED>20240107</DTPOSTED><TRNAMT>100</TRNAMT><NAME>Pay</NAME></STMTTRN>\n"
            "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n"
            "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CCACCTFROM><ACCTID>4000</ACCTID></CCACCTFROM>\n"
            "<BANKTRANLIST><DTSTART>20240201</DTSTART><DTEND>20240229</DTEND>\n"
            "<STMTTRN><DTPOSTED>20240205</DTPOSTED><TRNAMT>-30.00</TRNAMT><NAME>Fuel</NAME></STMTTRN>\n"
            "</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>\n"
            "<INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><INVACCTFROM><BROKERID>b</BROKERID><ACCTID>77</ACCTID>"
            "</INVACCTFROM>\n<INVTRANLIST><DTSTART>20240301</DTSTART><DTEND>20240331</DTEND>\n"
            "<INVBANKTRAN><STMTTRN><DTPOSTED>20240310</DTPOSTED><TRNAMT>5.25</TRNAMT><NAME>Interest</NAME>"
            "</STMTTRN><SUBACCTFUND>CASH</SUBACCTFUND></INVBANKTRAN>\n"
            "</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>\n</OFX>\n";
        ImportSource source(QStringLiteral("accounts.ofx"), bytes);
        SourceRows rows = source.read();
        QVERIFY2(rows.ok(), qPrintable(rows.error));
        QStringList statements;
        for (const AccountStatement &statement : rows.statements)
            statements.append(QString::number(statement.number) + QLatin1Char(' ') + statement.text());
        // Each statement's text gives the account type and id, the period as dates only with
        // DTEND's time dropped, and the row count, with "row" for one.
        QCOMPARE(statements, (QStringList{"1 Savings 1111 (2024-01-01 to 2024-01-31): 2 rows",
                                          "2 Credit card 4000 (2024-02-01 to 2024-02-29): 1 row",
                                          "3 Investment 77 (2024-03-01 to 2024-03-31): 1 row"}));
        QList<int> accounts;
        for (const SourceRow &row : rows.rows)
            accounts.append(row.account);
        // row.account holds the number of the statement the row came from, counting from 1.
        QCOMPARE(accounts, (QList<int>{1, 1, 2, 3}));

        // Statements 1 and 3 are left out, so only the credit card's row remains. Its origin is
        // still STMTTRN 3, because transactions are counted across the whole file.
        source.leftOutStatements = {1, 3};
        rows = source.read();
        QCOMPARE(describe(rows), QStringList{"STMTTRN 3 (line 13)|2024-02-05|-30|Fuel|"});
        // Statements that are left out give no rows but are still listed.
        QCOMPARE(rows.statements.size(), 3);
    }

    // Split entries: a row per split under its category, the split's memo or else the entry's; the
    // parts add up to the total to the cent, or the entry is unreadable and says why.
    void qifSplits_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QStringList>("rows");
        // S[My Cc] is a transfer split, so its row has an empty category. With no split memos,
        // each row takes the entry's payee and memo.
        QTest::newRow("transfer and category")
            << QByteArray("D03/02/2024\nT-48.00\nPCafe\nMTeam lunch\nS[My Cc]\n$-31.00\nSfood:lunch\n$-17.00\n^\n")
            << QStringList{"line 6|2024-03-02|-31|Cafe - Team lunch|",
                           "line 8|2024-03-02|-17|Cafe - Team lunch|food:lunch"};
        // A split memo (E) joins the payee, and the middle split has none, so only the payee
        // remains; Household/Class keeps only Household. -3.33, -3.33 and -3.34 add up to exactly
        // -10.00.
        QTest::newRow("split memos, cents")
            << QByteArray("D03/02/2024\nT-10.00\nPMarket\nSFood\nEBread\n$-3.33\nSHousehold/Class\n$-3.33\n"
                          "SFood\nECheese\n$-3.34\n^\n")
            << QStringList{"line 5|2024-03-02|-3.33|Market - Bread|Food", "line 8|2024-03-02|-3.33|Market|Household",
                           "line 10|2024-03-02|-3.34|Market - Cheese|Food"};
        // With no T, the splits have no total to be checked against, and each split is its own
        // row.
        QTest::newRow("splits without categories, no total")
            << QByteArray("D03/02/2024\nPRefund\nEPart one\n$4.00\nEPart two\n$6.50\n^\n")
            << QStringList{"line 4|2024-03-02|4|Refund - Part one|", "line 6|2024-03-02|6.5|Refund - Part two|"};
        // -31 and -17 make -48, not -50, so the whole entry becomes one error row at its first
        // line.
        QTest::newRow("unbalanced") << QByteArray("D03/02/2024\nT-50.00\nPCafe\nS[My Cc]\n$-31.00\nSfood\n$-17.00\n^\n")
                                    << QStringList{
                                           "!line 2: the splits add up to -48.00, not to the entry's total -50.00."};
        // One cent is enough: -3.33 and -6.66 make -9.99, and the entry is refused.
        QTest::newRow("off by a hundredth")
            << QByteArray("D03/02/2024\nT-10.00\nSA\n$-3.33\nSB\n$-6.66\n^\n")
            << QStringList{"!line 2: the splits add up to -9.99, not to the entry's total -10.00."};
        // The second split reaches ^ without a $ line; the error names both the entry's line and
        // the split's.
        QTest::newRow("split amount missing") << QByteArray("D03/02/2024\nT-10.00\nSA\n$-10.00\nSB\n^\n")
                                              << QStringList{"!line 2: the split on line 6 has no amount ($)."};
        QTest::newRow("split amount no number")
            << QByteArray("D03/02/2024\nT-10.00\nSA\n$ten\n^\n")
            << QStringList{"!line 2: the split amount \"ten\" on line 4 is not a number."};
    }
    void qifSplits()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QStringList, rows);
        // A plain entry after it is read as before.
        const QByteArray bytes = "!Type:Bank\n" + entry + "D03/05/2024\nT-1.00\nPAfter\nLFood\n^\n";
        const SourceRows read = QifReader::read(bytes, QifReader::guess(bytes));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QStringList described = describe(read);
        // That last row's origin depends on how many lines the entry above it has, so only the end
        // of its text is checked.
        QVERIFY(described.last().endsWith(QLatin1String("|2024-03-05|-1|After|Food")));
        described.removeLast();
        QCOMPARE(described, rows);
    }

    // Every format refuses a file none of whose entries can be read, and keeps each entry's reason.
    void nothingReadable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("rows");
        // rows counts the error rows, which are kept even though the file is refused.
        QTest::newRow("CSV") << "a.csv" << QByteArray("Date,Notes,Amount\n2024-01-05,A,twelve\n")
                             << "No row of the file can be read. line 2: the amount \"twelve\" is not a number." << 1;
        QTest::newRow("QIF") << "a.qif" << QByteArray("!Type:Bank\nPShop\n^\nPMore\n^\n")
                             << "No entry of the file can be read. line 2: the entry has no date (D)." << 2;
        // Entries with no fields at all give no rows, not error rows, so the message differs from
        // the QIF case above.
        QTest::newRow("QIF of empty entries")
            << "a.qif" << QByteArray("!Type:Bank\n^\n^\n \n^\n") << "The QIF file holds no bank or cash entries." << 0;
        QTest::newRow("OFX") << "a.ofx" << ofx1("<STMTTRN><NAME>A</STMTTRN>\r\n")
                             << "No statement transaction of the file can be read. STMTTRN 1 (line 16): DTPOSTED "
                                "is missing."
                             << 1;
    }
    void nothingReadable()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(int, rows);
        // ImportSource chooses the reader from the name and bytes, so the same call covers all
        // three formats.
        const SourceRows read = ImportSource(name, bytes).read();
        QCOMPARE(read.error, error);
        QCOMPARE(read.rows.size(), rows);
    }

    // A file past a limit is refused with the limit named: by its size before anything is read,
    // by its rows or a value's length as soon as the reading gets there.
    void limits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size"); // made sparse when set
        QTest::addColumn<QString>("error");
        // The same message serves CSV and QIF, whose long value sits on the file's second line.
        const QString tooLong = QStringLiteral("Line 2 holds a value longer than 10,000 characters, the longest the "
                                               "import reads: the file is no bank statement it can read.");
        // The file is written empty and then resized to one byte past MaxFileBytes, so the size
        // check has to refuse it before any reading.
        QTest::newRow("size") << "big.csv" << QByteArray() << ImportLimits::MaxFileBytes + 1
                              << "The file \"big.csv\" holds 100.0 MB; the import reads files of at most 100 MB.";
        QByteArray rows("Date,Amount\n");
        // The loop uses <=, so it writes MaxRows + 1 data rows, one more than allowed.
        for (int i = 0; i <= ImportLimits::MaxRows; ++i)
            rows += "01/01/24,1\n";
        QTest::newRow("rows") << "rows.csv" << rows << qint64(0)
                              << "The file holds more than 1,000,000 rows, the most one import reads. Split it into "
                                 "smaller files.";
        QTest::newRow("CSV field") << "long.csv"
                                   << "Date,Notes,Amount\n2024-01-05," + QByteArray(20000, 'x') + ",1\n"
                                   << qint64(0) << tooLong;
        // Every value on this line is empty, so only the number of values per row can exceed a
        // limit.
        QTest::newRow("CSV line of separators") << "wide.csv" << QByteArray(3000000, ',') << qint64(0)
                                                << "Line 1 holds more than 1000 values, the most the import reads in "
                                                   "one row: the file is no bank statement it can read.";
        QTest::newRow("QIF line") << "long.qif"
                                  << "!Type:Bank\nP" + QByteArray(20000, 'x') + "\n^\n"
                                  << qint64(0) << tooLong;
        // Here the long NAME sits on the file's sixteenth line, as the message says.
        QTest::newRow("OFX value") << "long.ofx"
                                   << ofx1("<STMTTRN><DTPOSTED>20240105<TRNAMT>-1.00<NAME>" + QByteArray(20000, 'x') +
                                           "</STMTTRN>\r\n")
                                   << qint64(0)
                                   << "Line 16 holds a value longer than 10,000 characters, the longest the import "
                                      "reads: the file is no bank statement it can read.";
    }
    void limits()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, error);
        TestFolder folder;
        const QString path = folder.writeFile(name, bytes);
        // A positive size grows the file on disk without writing bytes into it.
        if (size > 0)
            QVERIFY(QFile::resize(path, size));
        const LoadedImport loaded = ImportSource::load(path);
        // Some limits refuse the file at load and others only while reading, so the message comes
        // from whichever step failed.
        const QString message = loaded.source ? loaded.source->read().error : loaded.error;
        QCOMPARE(message, error);
    }

    // UTF-16 is read, with or without a byte order mark.
    void utf16_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("Date,Notes,Amount\n2024-01-05,Café,-1.00\n");
        // The little-endian text starts with a byte order mark and the big-endian one has none, so
        // the encoding has to be found from the bytes themselves.
        QStringEncoder little(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QStringEncoder big(QStringEncoder::Utf16BE);
        QTest::newRow("little-endian with mark") << QByteArray(little.encode(text));
        QTest::newRow("big-endian without mark") << QByteArray(big.encode(text));
    }
    void utf16()
    {
        QFETCH(QByteArray, bytes);
        TestFolder folder;
        const LoadedImport loaded = ImportSource::load(folder.writeFile(QStringLiteral("u.csv"), bytes));
        QVERIFY2(loaded.source, qPrintable(loaded.error));
        QCOMPARE(describe(loaded.source->read()), QStringList{"line 2|2024-01-05|-1|Café|"});
    }

    // Cancel stops the checking and guessing of a file, and the reading of its rows.
    void cancelled()
    {
        QByteArray csv("Date,Notes,Amount\n");
        while (csv.size() < 2 * 1024 * 1024)
            csv += "2024-01-05,Some notes,-1.00\n";
        TestFolder folder;
        const QString path = folder.writeFile(QStringLiteral("a.csv"), csv);
        // The callback gets two qint64 values, and returning false asks for a stop, so loading
        // with it ends cancelled.
        const auto stop = [](qint64, qint64) { return false; };
        const LoadedImport loaded = ImportSource::load(path, stop);
        QVERIFY(loaded.cancelled);
        // A cancelled load gives no source at all.
        QVERIFY(!loaded.source);
        QString error;
        // A second load without the callback succeeds, so that cancelling can be checked for
        // reading alone.
        const std::optional<ImportSource> source = ImportSource::load(path, &error);
        QVERIFY2(source, qPrintable(error));
        const SourceRows rows = source->read(stop);
        // A cancelled read sets cancelled and returns no rows, not a partial list.
        QVERIFY(rows.cancelled);
        QVERIFY(rows.rows.isEmpty());
    }

    void formatsByContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        // The content wins over the extension: OFX and QIF text are found in files named .txt and
        // .csv.
        QTest::newRow("OFX named .txt") << "a.txt" << ofx1("") << int(ImportFormat::Ofx);
        QTest::newRow("QIF named .csv") << "a.csv" << QByteArray("!Type:Bank\n") << int(ImportFormat::Qif);
        // A .QFX name in capitals selects OFX even though the content says nothing.
        QTest::newRow("QFX by name") << "a.QFX" << QByteArray("x") << int(ImportFormat::Ofx);
        // Text that fits neither OFX nor QIF falls back to CSV.
        QTest::newRow("anything else") << "a.txt" << QByteArray("Date,Amount\n") << int(ImportFormat::Csv);
    }
    void formatsByContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QCOMPARE(int(ImportFile::detect(name, bytes)), format);
    }
};

// Runs the tests without a GUI application; the .moc include provides the code that Q_OBJECT needs
// for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestImportFiles)
#include "tst_import_files.moc"
