// The import dialog and the export command driven through the menu flow with scripted prompts:
// what the dialog offers for a bank file, what is stored, the one refresh, the undo and the export.
#include "BudgetRows.h"
#include "GridWindowFixture.h"
#include "Storage.h"
#include "UndoHistory.h"
#include "areas/DatabaseMenu.h"
#include "areas/ImportExport.h"
#include "areas/UndoCommands.h"
#include "areas/OverviewTab.h"
#include "engine/Statement.h"
#include "form_export.h"
#include "form_import.h"
#include "help/ApplicationHelp.h"
#include "import/ImportPreview.h"
#include "import/ImportPreviewModel.h"
#include "modal_results.h"
#include "ui_main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A bank's export: semicolons, decimal commas, day-first dates, a header; one row already in the
// book and one whose amount is no number.
const QByteArray bankCsv = "Buchungstag;Betrag;Verwendungszweck;Kategorie\n"
                           "03.03.2024;-1.234,56;Miete Maerz;Rent\n"
                           "14.03.2024;-45,10;Supermarkt;Groceries\n"
                           "20.03.2024;2.500,00;Gehalt;Salary\n"
                           "25.03.2024;abc;Kaputt;Groceries\n";

struct ImportWindow : GridWindowFixture
{
    ImportWindow()
    {
        rent = BudgetRows::addCategory(dm(), QStringLiteral("Rent"), ttExpense);
        BudgetRows::addTransaction(dm(), QDate(2024, 3, 14), ttExpense, 45.10, 0, QStringLiteral("Supermarkt"));
        open();
        main().form().pcMain->setCurrentIndex(TfmMain::TabOverview);
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        return path;
    }

    // Chooses the files together and plays the dialog.
    void importFiles(const QList<QPair<QString, QByteArray>> &files, const std::function<int(TfmImport &)> &play)
    {
        QStringList paths;
        for (const auto &file : files)
            paths << writeFile(file.first, file.second);
        ui().openFileLists << paths;
        ui().imports << play;
        main().importExport().Import1Click();
    }

    // Chooses the file and plays the dialog; the dialog's result decides.
    void import(const QByteArray &bytes, const std::function<int(TfmImport &)> &play)
    {
        ui().openFiles << writeFile(QStringLiteral("bank.csv"), bytes);
        ui().imports << play;
        main().importExport().Import1Click();
    }

    QVariant scalar(const QString &sql)
    {
        Statement query = dm().connection().prepareNative(sql);
        return query.step() ? query.value(0) : QVariant();
    }
    int transactionCount() { return scalar(QStringLiteral("SELECT count(*) FROM transactions")).toInt(); }
    double balance()
    {
        return scalar(QStringLiteral("SELECT total(inflow) - total(outflow) FROM transactions")).toDouble();
    }
    int categoryCount() { return scalar(QStringLiteral("SELECT count(*) FROM categories")).toInt(); }

    int rent = 0;
    QTemporaryDir m_dir;
};

QComboBox *combo(TfmImport &dialog, const char *name)
{
    return dialog.findChild<QComboBox *>(QLatin1String(name));
}

QCheckBox *checkBox(TfmImport &dialog, const char *name)
{
    return dialog.findChild<QCheckBox *>(QLatin1String(name));
}

void click(TfmImport &dialog, const char *name)
{
    dialog.findChild<QPushButton *>(QLatin1String(name))->click();
}

// "file|notes|amount|category|ticked" for each readable row, "file|!problem" for the others.
QStringList shownRows(const TfmImport &dialog)
{
    QStringList rows;
    const ImportPreviewModel &model = dialog.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto cell = [&](int column) { return model.index(row, column).data().toString(); };
        const ImportRow &shown = dialog.preview()->rows().at(row);
        rows << (shown.readable() ? QStringLiteral("%1|%2|%3|%4|%5")
                                        .arg(cell(ImportPreviewModel::File), shown.notes,
                                             QString::number(shown.typeId == ttExpense ? -shown.amount : shown.amount),
                                             shown.category, shown.ticked ? QStringLiteral("ticked")
                                                                          : cell(ImportPreviewModel::State))
                                  : cell(ImportPreviewModel::File) + QStringLiteral("|!") + shown.problem);
    }
    return rows;
}

// A bank account beside a credit card in one file, the texts in CDATA sections.
const QByteArray twoAccounts =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n<OFX>\n"
    "<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>1111</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE>"
    "</BANKACCTFROM>\n<BANKTRANLIST><DTSTART>20240301</DTSTART><DTEND>20240331</DTEND>\n"
    "<STMTTRN><DTPOSTED>20240305</DTPOSTED><TRNAMT>-12.50</TRNAMT><NAME><![CDATA[ALDI STORE  ]]></NAME>"
    "<MEMO><![CDATA[GEELONG WEST]]></MEMO></STMTTRN>\n"
    "<STMTTRN><DTPOSTED>20240306</DTPOSTED><TRNAMT>-3.00</TRNAMT><MEMO>Fee</MEMO></STMTTRN>\n"
    "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n"
    "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CCACCTFROM><ACCTID>4000</ACCTID></CCACCTFROM>\n"
    "<BANKTRANLIST><STMTTRN><DTPOSTED>20240307</DTPOSTED><TRNAMT>-30.00</TRNAMT><NAME>FUEL</NAME></STMTTRN>\n"
    "</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>\n</OFX>\n";

} // namespace

class TestImportDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The guessed options read the bank file: the bad row and the duplicate are shown unticked;
    // "Import" stores the two new rows (and, when asked, the missing categories) and the window
    // refreshes once; "Undo Import" then takes exactly them back.
    void importAndUndo_data()
    {
        QTest::addColumn<bool>("createCategories");
        QTest::newRow("categories left out") << false;
        QTest::newRow("categories created") << true;
    }
    void importAndUndo()
    {
        QFETCH(bool, createCategories);
        ImportWindow f;
        const int transactionsBefore = f.transactionCount();
        const int categoriesBefore = f.categoryCount();
        const double balanceBefore = f.balance();
        const int listedBefore = f.dm().transactions().quTransactions().recordCount();
        const int redrawsBefore = f.main().overviewTab().overviewRedraws();

        f.import(bankCsv, [&](TfmImport &dialog) {
            const ImportPreview *preview = dialog.preview();
            if (!preview || preview->rows().size() != 4)
                return int(ModalResult::Cancel);
            // Offered as guessed: day-first dates, decimal comma, the rent matched, the duplicate
            // and the bad row unticked.
            const ImportPreview::Rows rows = preview->rows();
            if (rows.at(0).amount != 1234.56 || rows.at(0).categoryId != f.rent || !rows.at(1).duplicate ||
                rows.at(3).readable() || preview->tickedCount() != 2)
                return int(ModalResult::Cancel);
            dialog.findChild<QCheckBox *>(QStringLiteral("chCreateCategories"))->setChecked(createCategories);
            return int(ModalResult::Ok);
        });
        QCOMPARE(f.ui().importDialogs, 1);
        QCOMPARE(f.transactionCount(), transactionsBefore + 2);
        QCOMPARE(f.balance(), balanceBefore - 1234.56 + 2500);
        QCOMPARE(f.categoryCount(), categoriesBefore + (createCategories ? 1 : 0));
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM transactions t JOIN categories c ON c.catid = t.catid "
                                         "WHERE c.name = 'Salary' AND t.typeid = 2"))
                     .toInt(),
                 createCategories ? 1 : 0);
        // The lists and figures show the import, refreshed once.
        QCOMPARE(f.dm().transactions().quTransactions().recordCount(), listedBefore + 2);
        QCOMPARE(f.dm().period().income(), 2500.0);
        QCOMPARE(f.main().overviewTab().overviewRedraws(), redrawsBefore + 1);
        QVERIFY(f.prompts().messages.contains(QStringLiteral("2 transactions were imported.")));

        f.main().databaseMenu().File1Click();
        QVERIFY(f.main().importExport().actions().UndoImport1->isEnabled());
        f.prompts().confirmations << true;
        f.main().importExport().UndoImport1Click();
        QCOMPARE(f.transactionCount(), transactionsBefore);
        QCOMPARE(f.categoryCount(), categoriesBefore);
        QCOMPARE(f.balance(), balanceBefore);
        QCOMPARE(f.dm().transactions().quTransactions().recordCount(), listedBefore);
        QCOMPARE(f.main().overviewTab().overviewRedraws(), redrawsBefore + 2);
        f.main().databaseMenu().File1Click();
        QVERIFY(!f.main().importExport().actions().UndoImport1->isEnabled());
    }

    // Edit > Undo takes the whole import back as one step, new categories included, and Redo
    // brings the same rows back under their keys.
    void importIsOneUndoStep()
    {
        ImportWindow f;
        QCoreApplication::processEvents();
        f.main().undoCommands().undoHistory().clear();
        const int transactionsBefore = f.transactionCount();
        const int categoriesBefore = f.categoryCount();
        f.import(bankCsv, [](TfmImport &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("chCreateCategories"))->setChecked(true);
            return int(ModalResult::Ok);
        });
        QCoreApplication::processEvents();
        const QString keysAfter =
            f.scalar(QStringLiteral("SELECT group_concat(tid) FROM (SELECT tid FROM transactions ORDER BY tid)")).toString();
        QCOMPARE(f.transactionCount(), transactionsBefore + 2);
        QCOMPARE(f.main().undoCommands().undoHistory().stack().count(), 1);
        QCOMPARE(f.main().undoCommands().undoHistory().undoAction()->text(), QStringLiteral("&Undo Import"));

        f.main().undoCommands().undoHistory().undo();
        QCOMPARE(f.transactionCount(), transactionsBefore);
        QCOMPARE(f.categoryCount(), categoriesBefore);
        QCOMPARE(f.dm().period().income(), 0.0);
        f.main().databaseMenu().File1Click();
        QVERIFY(!f.main().importExport().actions().UndoImport1->isEnabled());
        f.main().undoCommands().undoHistory().redo();
        QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(tid) FROM (SELECT tid FROM transactions ORDER BY tid)"))
                     .toString(),
                 keysAfter);
        QCOMPARE(f.categoryCount(), categoriesBefore + 1);
        QCOMPARE(f.dm().period().income(), 2500.0);
    }

    // The budgets go out through the export dialog as a file of their own and come back through
    // the same import command, known by their header: one step of the Edit menu, a bad line
    // named and left out.
    void budgetsThroughMenu()
    {
        ImportWindow f;
        const int groceries = BudgetRows::addCategory(f.dm(), QStringLiteral("Groceries"), ttExpense);
        f.dm().budgets().SetBudgets({{groceries, Budgets::EveryMonth, *Money::fromDouble(300)},
                                     {f.rent, 2024 * 12 + 2, *Money::fromDouble(950.5)}});
        const QString exported = f.m_dir.filePath(QStringLiteral("budgets.csv"));
        f.ui().exports << [](TfmExport &choice) {
            choice.setKind(TfmExport::Kind::Budgets);
            return int(ModalResult::Ok);
        };
        f.ui().saveFiles << exported;
        f.main().importExport().Export1Click();
        QVERIFY(f.ui().fileRequests.last().startPath.endsWith(QStringLiteral("budgets.csv")));
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        QCOMPARE(bytes, QByteArray("Category,Type,Month,Amount\nGroceries,Expense,every,300.00\n"
                                   "Rent,Expense,2024-03,950.50\n"));

        f.dm().connection().execute(QStringLiteral("DELETE FROM budgets"));
        QCoreApplication::processEvents();
        f.main().undoCommands().undoHistory().clear();
        bytes += "Holidays,Expense,every,100\n";
        f.prompts().confirmations << true;
        f.ui().openFiles << f.writeFile(QStringLiteral("mine.csv"), bytes);
        f.main().importExport().Import1Click();
        QCOMPARE(f.ui().importDialogs, 0);
        QVERIFY2(f.prompts().questions.last().contains(QStringLiteral("line 4: the book has no expense category \"Holidays\"")),
                 qPrintable(f.prompts().questions.last()));
        QCOMPARE(f.dm().budgets().MonthFigures(2024 * 12 + 2).size(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(f.main().undoCommands().undoHistory().stack().count(), 1);
        f.main().undoCommands().undoHistory().undo();
        QVERIFY(!f.dm().budgets().AnyBudget());
    }

    // Changing an option reads the file again: a decimal point reads "1.234,56" otherwise, and
    // another separator leaves no date or amount column (the file cannot be imported as it is).
    void optionChangeRereadsPreview()
    {
        ImportWindow f;
        QString afterPoint;
        QString afterComma;
        bool importEnabled = true;
        QString helpTopic;
        f.import(bankCsv, [&](TfmImport &dialog) {
            helpTopic = ApplicationHelp::topicFor(&dialog);
            QComboBox *decimal = combo(dialog, "cbDecimal");
            decimal->setCurrentIndex(decimal->findData(false));
            const ImportRow first = dialog.preview()->rows().at(0);
            afterPoint = first.readable() ? QString::number(first.amount) : first.problem;
            QComboBox *separator = combo(dialog, "cbSeparator");
            separator->setCurrentIndex(separator->findData(int(',')));
            afterComma = dialog.preview()->error();
            importEnabled = dialog.findChild<QPushButton *>(QStringLiteral("btImport"))->isEnabled();
            return int(ModalResult::Cancel);
        });
        QVERIFY(!afterPoint.isEmpty());
        QVERIFY2(afterPoint != QStringLiteral("1234.56"), qPrintable(afterPoint));
        QVERIFY(!afterComma.isEmpty());
        QVERIFY(!importEnabled);
        QCOMPARE(helpTopic, QStringLiteral("import.htm"));
        QCOMPARE(f.transactionCount(), 1);
    }

    // Two files in one import: each row names its file, the book's row and the one the first file
    // already holds are duplicates, the QIF split becomes a row per split; Select none, Invert and
    // Select all tick what can be read; sentence case reads the files again (the ticks as offered).
    void severalFilesInOneImport()
    {
        ImportWindow f;
        const QByteArray card("!Type:Bank\nD03/14/2024\nT-45.10\nPSupermarkt\n^\n"
                              "D03/20/2024\nT-48.00\nPCAFE CENTRAL\nS[My Cc]\n$-31.00\nSRent\nELunch\n$-17.00\n^\n");
        const int before = f.transactionCount();
        QStringList offered;
        QList<int> ticks;
        QStringList afterCase;
        bool filesShown = false;
        f.importFiles({{QStringLiteral("bank.csv"), bankCsv}, {QStringLiteral("card.qif"), card}},
                      [&](TfmImport &dialog) {
                          filesShown = combo(dialog, "cbFiles")->isVisibleTo(&dialog) &&
                                       combo(dialog, "cbFiles")->count() == 2 &&
                                       !dialog.findChild<QTableView *>()->isColumnHidden(ImportPreviewModel::File);
                          offered = shownRows(dialog);
                          click(dialog, "btSelectNone");
                          ticks << dialog.preview()->tickedCount();
                          click(dialog, "btInvert");
                          ticks << dialog.preview()->tickedCount();
                          click(dialog, "btSelectNone");
                          click(dialog, "btSelectAll");
                          ticks << dialog.preview()->tickedCount();
                          checkBox(dialog, "chSentenceCase")->setChecked(true);
                          afterCase = shownRows(dialog);
                          return int(ModalResult::Ok);
                      });
        QVERIFY(filesShown);
        QCOMPARE(offered, (QStringList{"bank.csv|Miete Maerz|-1234.56|Rent|ticked",
                                       "bank.csv|Supermarkt|-45.1||Duplicate",
                                       "bank.csv|Gehalt|2500||ticked",
                                       "bank.csv|!line 5: the amount \"abc\" is not a number.",
                                       "card.qif|Supermarkt|-45.1||Duplicate", "card.qif|CAFE CENTRAL|-31||ticked",
                                       "card.qif|CAFE CENTRAL - Lunch|-17|Rent|ticked"}));
        QCOMPARE(ticks, (QList<int>{0, 6, 6}));
        QCOMPARE(afterCase.at(5), QStringLiteral("card.qif|Cafe central|-31||ticked"));
        QCOMPARE(afterCase.at(6), QStringLiteral("card.qif|Cafe central - Lunch|-17|Rent|ticked"));
        QCOMPARE(f.transactionCount(), before + 4);
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE notes LIKE 'Cafe central%'")).toInt(),
                 2);
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE catid = %1").arg(f.rent)).toInt(), 2);
    }

    // A file with two account statements lists both, ticked; the card's left out leaves the bank
    // account's rows. What NAME and MEMO become is kept in the settings file and offered again;
    // turning the signs round reads the same file as money received.
    void ofxStatementsAndNotes()
    {
        ImportWindow f;
        QStringList statements;
        bool listShown = false;
        QStringList bankOnly;
        QStringList memos;
        f.importFiles({{QStringLiteral("accounts.ofx"), twoAccounts}}, [&](TfmImport &dialog) {
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lwStatements"));
            listShown = dialog.findChild<QGroupBox *>(QStringLiteral("gbStatements"))->isVisibleTo(&dialog);
            for (int i = 0; i < list->count(); ++i)
                statements << QStringLiteral("%1 %2").arg(list->item(i)->text()).arg(list->item(i)->checkState());
            list->item(1)->setCheckState(Qt::Unchecked);
            bankOnly = shownRows(dialog);
            QComboBox *notes = combo(dialog, "cbOfxNotes");
            notes->setCurrentIndex(notes->findData(int(OfxReader::Notes::NameElseMemo)));
            memos = shownRows(dialog);
            return int(ModalResult::Cancel);
        });
        QVERIFY(listShown);
        QCOMPARE(statements,
                 (QStringList{"Checking 1111 (2024-03-01 to 2024-03-31): 2 rows 2", "Credit card 4000: 1 row 2"}));
        QCOMPARE(bankOnly, (QStringList{"|ALDI STORE - GEELONG WEST|-12.5||ticked", "|Fee|-3||ticked"}));
        QCOMPARE(memos, (QStringList{"|ALDI STORE|-12.5||ticked", "|Fee|-3||ticked"}));
        QCOMPARE(f.dm().storage().readString(QStringLiteral("Import\\OfxNotes")), QStringLiteral("name-else-memo"));

        int offeredChoice = -1;
        QStringList turned;
        f.importFiles({{QStringLiteral("accounts.ofx"), twoAccounts}}, [&](TfmImport &dialog) {
            offeredChoice = combo(dialog, "cbOfxNotes")->currentData().toInt();
            checkBox(dialog, "chTurnSigns")->setChecked(true);
            turned = shownRows(dialog);
            return int(ModalResult::Ok);
        });
        QCOMPARE(offeredChoice, int(OfxReader::Notes::NameElseMemo));
        QCOMPARE(turned, (QStringList{"|ALDI STORE|12.5||ticked", "|Fee|3||ticked", "|FUEL|30||ticked"}));
        QCOMPARE(f.dm().period().income(), 45.5);
    }

    // A backup restored over the book is another book under the same name: the last import's keys
    // mean nothing in it, so its undo is no longer offered.
    void restoreDropsTheImport()
    {
        ImportWindow f;
        const QString backup = f.m_dir.filePath(QStringLiteral("backup.mdb"));
        f.dm().CloseDataSets();
        QVERIFY(QFile::copy(f.dm().DBFileName(), backup));
        f.main().Reconnect();
        f.import(bankCsv, [](TfmImport &) { return int(ModalResult::Ok); });
        QVERIFY(f.main().importExport().canUndoImport());

        f.ui().openFiles << backup;
        f.main().databaseMenu().Restore1Click();
        QVERIFY2(f.prompts().messages.last().startsWith(QStringLiteral("The database was restored")),
                 qPrintable(f.prompts().messages.last()));
        QCOMPARE(f.transactionCount(), 1);
        QVERIFY(!f.main().importExport().canUndoImport());
        f.main().databaseMenu().File1Click();
        QVERIFY(!f.main().importExport().actions().UndoImport1->isEnabled());
    }

    // An imported row edited since: the undo is refused with the reason, nothing is deleted, and
    // the undo stays offered.
    void refusedUndoChangesNothing()
    {
        ImportWindow f;
        f.import(bankCsv, [](TfmImport &) { return int(ModalResult::Ok); });
        QCOMPARE(f.transactionCount(), 3);
        f.dm().connection().execute(QStringLiteral("UPDATE transactions SET notes = 'edited' WHERE notes = 'Gehalt'"));
        const int messagesBefore = int(f.prompts().messages.size());
        f.prompts().confirmations << true;
        f.main().importExport().UndoImport1Click();
        QCOMPARE(f.transactionCount(), 3);
        QCOMPARE(f.prompts().messages.size(), messagesBefore + 1);
        QVERIFY(!f.prompts().messages.last().isEmpty());
        QVERIFY(f.main().importExport().canUndoImport());
    }

    // The count of imported rows is written with the locale's group separators.
    void importedCountUsesGroupSeparators()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        ImportWindow f;
        QByteArray csv("Date;Notes;Amount\n");
        for (int i = 0; i < 1200; ++i)
            csv += "2024-02-" + QByteArray::number(1 + i % 28).rightJustified(2, '0') + ";Row " +
                   QByteArray::number(i) + ";-1,00\n";
        f.import(csv, [](TfmImport &) { return int(ModalResult::Ok); });
        QCOMPARE(f.prompts().messages.last(), QStringLiteral("1.200 transactions were imported."));
    }

    // A file that cannot be imported says why and opens no dialog.
    void unreadableFileSaysWhy()
    {
        ImportWindow f;
        f.import(QByteArray("\x01\x02\x00\x03", 4), [](TfmImport &) { return int(ModalResult::Ok); });
        QCOMPARE(f.ui().importDialogs, 0);
        QCOMPARE(f.prompts().messages.size(), 1);
        QCOMPARE(f.transactionCount(), 1);
    }

    // The whole book exported through the menu comes back through the import as nothing but
    // duplicates; a file that cannot be written says so.
    void exportThroughMenu()
    {
        ImportWindow f;
        f.import(bankCsv, [](TfmImport &) { return int(ModalResult::Ok); });
        const QString exported = f.m_dir.filePath(QStringLiteral("book.csv"));
        f.ui().exports << [](TfmExport &choice) {
            choice.setKind(TfmExport::Kind::Book);
            return int(ModalResult::Ok);
        };
        f.ui().saveFiles << exported;
        f.main().importExport().Export1Click();
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.first(), QByteArray("Date,Amount,Category,Type,Notes"));
        QCOMPARE(f.ui().fileRequests.last().defaultSuffix, QStringLiteral("csv"));

        int offered = -1;
        int duplicates = -1;
        f.ui().openFiles << exported;
        f.ui().imports << [&](TfmImport &dialog) {
            offered = dialog.preview()->tickedCount();
            duplicates = dialog.preview()->duplicateCount();
            return int(ModalResult::Cancel);
        };
        f.main().importExport().Import1Click();
        QCOMPARE(offered, 0);
        QCOMPARE(duplicates, 3);

        f.ui().exports << [](TfmExport &) { return int(ModalResult::Ok); };
        f.ui().saveFiles << f.m_dir.filePath(QStringLiteral("missing/folder/period.csv"));
        f.main().importExport().Export1Click();
        QVERIFY(f.prompts().messages.last().startsWith(QStringLiteral("The export was not saved.")));

        // A row stored beyond the largest amount is named before any file is asked for.
        f.dm().connection().executeNative(
            QStringLiteral("INSERT INTO transactions (tdate, typeid, inflow, outflow, catid, atid, notes) "
                           "VALUES (?1, 1, 0, 950000000000000.5, 0, 0, 'Big')"),
            {Dates::toDays(QDate(2024, 3, 20))});
        const auto asked = f.ui().fileRequests.size();
        f.ui().exports << [](TfmExport &) { return int(ModalResult::Ok); };
        f.main().importExport().Export1Click();
        QVERIFY2(f.prompts().messages.last().startsWith(
                     QStringLiteral("The export was not made: the transaction of 2024-03-20 \"Big\"")),
                 qPrintable(f.prompts().messages.last()));
        QCOMPARE(f.ui().fileRequests.size(), asked);
    }
};

QTEST_MAIN(TestImportDialog)
#include "tst_import_dialog.moc"
