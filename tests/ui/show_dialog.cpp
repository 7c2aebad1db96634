// Shows one dialog for looking at it (screenshots under Xvfb); not a test.
//   show_dialog welcome|welcome-restore|welcome-problem|password|password-refused|noconnection [path]
//   show_dialog category|category-new|category-problem|picker|picker-closed
//   show_dialog transaction|transaction-bad|transaction-calendar|transaction-completion
//   show_dialog approve
//   show_dialog schedule|schedule-ended|schedule-future
//   show_dialog report|report-suggestion|about|help [topic] (help: the built quillary.chm beside it)
//   show_dialog backupsetup|setpassword|setpassword-mismatch|progress
//   show_dialog import|import-changed|import-suggested|import-progress|import-accounts|import-split|export
//   show_dialog budgets|budgets-large (long names, huge amounts; larger: the window made large)
//   show_dialog overview SETTINGS.ini [WIDTHxHEIGHT] (the main window's Overview tab over the book
//   the settings name, as sample_budget writes them)
#include "DialogPrompts.h"
#include "OsVersionText.h"
#include "ProgressWindow.h"
#include "StepProgress.h"
#include "Translations.h"
#include "UndoHistory.h"
#include "areas/UndoCommands.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "form_about.h"
#include "form_approve_transactions.h"
#include "form_backup_setup.h"
#include "form_budgets.h"
#include "form_category.h"
#include "form_db_password.h"
#include "form_exception.h"
#include "form_export.h"
#include "form_import.h"
#include "form_no_connection.h"
#include "form_schedule.h"
#include "form_set_db_password.h"
#include "form_welcome.h"
#include "help/ChmHelpSystem.h"
#include "help/HelpWindow.h"
#include "widgets/NotesEdit.h"
#include "main.h"
#include "model.h"
#include "prompts.h"
#include "schedule_rules.h"
#include "form_transaction.h"
#include "widgets/AmountEdit.h"
#include "widgets/CategoryPicker.h"
#include "widgets/DateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QKeyEvent>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

// Creates a fresh database in the viewer's temporary folder and answers nothing else.
class ViewerPrompts final : public Prompts
{
public:
    // SampleBook builds its data module over this object, so the path it hands back is fixed here,
    // before that happens.
    explicit ViewerPrompts(QString path) : m_path(std::move(path)) {}
    // Answers the welcome question at once with the stored path and 1, leaving the second
    // out-parameter untouched, so this prompt itself never shows a window.
    int runWelcomeDialog(QString &path, QString &) override
    {
        path = m_path;
        return 1;
    }
    // Every other question gets a fixed answer without any window: no password, no confirmation,
    // no edit accepted, messages and termination requests dropped, and the schedule editor reports
    // 2, which is passed back as it stands.
    bool askDatabasePassword(QString &, const QString &) override { return false; }
    void showMessage(const QString &) override {}
    bool confirm(const QString &) override { return false; }
    bool editCategory(TCategory &, const TUniStringList<TCategory> &) override { return false; }
    bool editTransaction(TTransaction &) override { return false; }
    int editSchedule(TSchedule &) override { return 2; }
    void requestTermination() override {}

private:
    // Empty when showOverview builds the viewer, since there the settings file given to Tdm
    // decides the book.
    QString m_path;
};

// A fresh database in a temporary folder with three expense categories.
struct SampleBook
{
    // The database has to exist before rows can go in, so DataModuleCreate runs first; each of the
    // three names is then inserted with typeid 1.
    SampleBook()
    {
        dm.DataModuleCreate();
        for (const char *category : {"Groceries", "Rent", "Car"})
            dm.connection().execute(
                QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('%1', 1)").arg(QLatin1String(category)));
    }

    // Members are built in declaration order and destroyed in reverse: the folder exists before
    // prompts and dm take file paths inside it, and it is removed only after dm and prompts are
    // gone.
    QTemporaryDir folder;
    ViewerPrompts prompts{folder.filePath(QStringLiteral("quillary.mdb"))};
    Tdm dm{prompts, folder.filePath(QStringLiteral("quillary.ini"))};
};

// The transaction dialog over a fresh database with a few categories.
int showTransaction(const QString &which, QMainWindow &main)
{
    // The book is declared before the dialog, so its database outlives the dialog that works on
    // it.
    SampleBook book;
    Tdm &dm = book.dm;
    // Loading is what fills expenseCategories for the lookup below; without it the list would not
    // hold the inserted names.
    dm.categories().LoadCategories();

    main.show();
    TTransaction transaction;
    transaction.TypeId = ttExpense;
    transaction.Date = Dates::toDays(QDate::currentDate());
    transaction.Outflow = 1234.5;
    // Takes the Id of the entry at index 2 of the loaded expense list; the index counts any
    // entries the data module places before the inserted names.
    transaction.CategoryId = dm.categories().expenseCategories().Objects(2)->Id;
    transaction.Notes = QStringLiteral("Weekly shopping at the market");
    TfmTransaction dialog(dm, &main);
    // The history rows are written after the dialog is built but before prepare, all three days
    // back under catid 1; Bakery appears three times, twice at 3.4 and once at 3.1.
    if (which == QLatin1String("transaction-completion")) {
        // A new record over a book with a history; "ba" typed into the notes.
        for (const auto &[notes, amount] : {std::pair{"Bakery", 3.4}, {"Bakery", 3.4}, {"Bakery", 3.1},
                                            {"Bakery Miller", 5.2}, {"Bank fee", 2}, {"Bus ticket", 2.8},
                                            {"Village bakery", 4.5}})
            dm.connection().execute(QStringLiteral("INSERT INTO transactions (tdate, typeid, outflow, catid, notes) "
                                                   "VALUES (%1, 1, %2, 1, '%3')")
                                        .arg(Dates::toDays(QDate::currentDate().addDays(-3)))
                                        .arg(amount)
                                        .arg(QLatin1String(notes)));
        // The sample expense is replaced by an empty record carrying only today's date, so this
        // mode opens on a new entry.
        transaction = TTransaction();
        transaction.Date = Dates::toDays(QDate::currentDate());
    }
    // prepare has to follow the reset above, as it takes whatever transaction holds at this point.
    dialog.prepare(transaction);
    if (which == QLatin1String("transaction-completion")) {
        // The lookup relies on the dialog naming its notes field edNotes; the timers below use the
        // pointer without a check.
        auto *notes = dialog.findChild<NotesEdit *>(QStringLiteral("edNotes"));
        // The keys arrive 300 ms after scheduling, once exec runs the loop and the dialog is on
        // screen; with notes as the timer's context the call is dropped if the widget is destroyed
        // first.
        QTimer::singleShot(300, notes, [notes] {
            notes->setFocus();
            for (const char key : {'b', 'a'}) {
                // Maps a lowercase letter to its key code by its offset from Key_A: 'b' - 'a' is
                // 1, giving Key_B; only presses are sent, each carrying its letter as the event
                // text.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (key - 'a'), Qt::NoModifier, QString(QLatin1Char(key)));
                QCoreApplication::sendEvent(notes, &press);
            }
        });
        // With SHOW_TAKEN set, the completion Bakery is taken at 900 ms, well after the letters
        // typed at 300 ms.
        if (qEnvironmentVariableIsSet("SHOW_TAKEN"))
            QTimer::singleShot(900, notes, [notes] { notes->takeCompletion(QStringLiteral("Bakery")); });
    }
    // The bad text is set before exec; the click is queued so it runs only once exec's loop spins,
    // and the save attempt meets the bad amount on a dialog already shown.
    if (which == QLatin1String("transaction-bad")) {
        dialog.findChild<AmountEdit *>(QStringLiteral("edAmount"))->setText(QStringLiteral("12,5x"));
        QMetaObject::invokeMethod(dialog.findChild<QPushButton *>(QStringLiteral("btSave")), &QPushButton::click,
                                  Qt::QueuedConnection);
    }
    // Queued for the same reason, so the calendar opens over the dialog already on screen.
    if (which == QLatin1String("transaction-calendar"))
        QMetaObject::invokeMethod(dialog.findChild<DateEdit *>(QStringLiteral("edDate")), &DateEdit::showCalendar,
                                  Qt::QueuedConnection);
    // The dialog's result becomes main's exit code.
    return dialog.exec();
}

// The approval dialog with ten due rows of several schedules, one of them unchecked.
int showApprove(QMainWindow &main)
{
    SampleBook book;
    Tdm &dm = book.dm;
    // Salary is the one typeid 2 row and goes in before LoadCategories, so the loaded categories
    // include it.
    dm.connection().execute(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('Salary', 2)"));
    dm.categories().LoadCategories();
    const QDate today = QDate::currentDate();
    // Builds one schedule per call: the amount goes to Inflow for income and to Outflow otherwise
    // through a conditional lvalue, the category id is read back by name with ExecScalar, and the
    // start lies daysAgo before today.
    const auto add = [&](int typeId, double amount, const char *category, int code, int daysAgo, const char *notes) {
        TSchedule schedule;
        schedule.TypeId = typeId;
        (typeId == ttIncome ? schedule.Inflow : schedule.Outflow) = amount;
        schedule.CategoryId =
            dm.ExecScalar(QStringLiteral("SELECT catid FROM categories WHERE name='%1'").arg(QLatin1String(category)),
                          QStringLiteral("catid"))
                .toInt();
        schedule.ScheduleType = code;
        schedule.Date = Dates::toDays(today.addDays(-daysAgo));
        schedule.Notes = QString::fromUtf8(notes);
        dm.schedules().InsertSchedule(schedule, &dm.schedules().tbSchedule());
    };
    // Start dates range from 31 days back for the rent to today for the insurance, over daily,
    // weekly, monthly and yearly codes.
    add(ttExpense, 12.4, "Groceries", ScheduleCode::Daily, 4, "Lunch");
    add(ttExpense, 950, "Rent", ScheduleCode::Monthly, 31, "Rent for the flat in the old town, to the landlord");
    add(ttIncome, 2450.75, "Salary", ScheduleCode::Monthly, 2, "Salary");
    add(ttExpense, 35, "Car", ScheduleCode::Weekly, 8, "Fuel");
    add(ttExpense, 1200, "Car", ScheduleCode::Yearly, 0, "Car insurance for the year, both instalments paid");

    main.show();
    TfmApproveTransactions dialog(dm, &main);
    // Each due occurrence is handed over through the callback, its ownership moving into the
    // dialog; the leading 0 is passed as it stands.
    dm.schedules().CollectDueSchedules(
        0, [&dialog](std::unique_ptr<TTransaction> occurrence) { dialog.AddOccurrence(std::move(occurrence)); });
    // setChecked does not emit clicked, so the select-all handler is then called by hand to tick
    // the rows.
    dialog.ckSelectAll()->setChecked(true);
    dialog.ckSelectAllClick();
    // Unticking the third row has to come after select-all, which would otherwise tick it again.
    dialog.lvApprove()->item(2, 0)->setCheckState(Qt::Unchecked);
    // Columns are fitted only once all rows and check states are in place.
    dialog.FitColumns();
    const int result = dialog.exec();
    // The occurrences are cleared after exec, with its result kept in a local until the return.
    dialog.ClearOccurrences();
    return result;
}

// The schedule dialog on a monthly rent: due (schedule), ended before its start (schedule-ended) or
// starting next week (schedule-future).
int showSchedule(const QString &which, QMainWindow &main)
{
    SampleBook book;
    Tdm &dm = book.dm;
    dm.categories().LoadCategories();
    main.show();
    const QDate today = QDate::currentDate();
    TSchedule schedule;
    schedule.TypeId = ttExpense;
    schedule.ScheduleType = ScheduleCode::Monthly;
    // schedule-future starts 7 days ahead; the other two modes start 10 days back.
    schedule.Date = Dates::toDays(today.addDays(which == QLatin1String("schedule-future") ? 7 : -10));
    // Only schedule-ended gets an end date, 40 days back, which is 30 days before its start 10
    // days back; the others keep 0.
    schedule.EndDate = which == QLatin1String("schedule-ended") ? Dates::toDays(today.addDays(-40)) : 0;
    schedule.Outflow = 950;
    // Same index-2 lookup in the loaded expense list as in showTransaction.
    schedule.CategoryId = dm.categories().expenseCategories().Objects(2)->Id;
    schedule.Notes = QStringLiteral("Flat in the old town,\nby standing order");
    // Only the future schedule is put on hold.
    schedule.Hold = which == QLatin1String("schedule-future");
    TfmSchedule dialog(dm, &main);
    dialog.prepare(schedule);
    // exec's result goes through finish, and finish's value is what main returns.
    return dialog.finish(dialog.exec());
}

// An expense list as the data module builds it: "Unknown", categories by name, "Add new...".
void fillExpenseList(TUniStringList<TCategory> &all, TUniStringList<TCategory> &expense)
{
    // Each category is owned by all while expense only gets a reference, so the reference is taken
    // from get() before the unique_ptr is moved away; all must then outlive any use of expense.
    const auto add = [&](int id, const char *name, TColor back, TColor outline) {
        auto category = std::make_unique<TCategory>();
        category->Id = id;
        category->Name = QString::fromUtf8(name);
        category->TypeId = 1;
        category->BackColor = back;
        category->Color = outline;
        const QString text = category->Name;
        expense.AddReference(text, category.get());
        all.AddObject(text, std::move(category));
    };
    // The indices pick from the dialog's group colours, the highest being 24, so GroupColors has
    // to return at least 25 entries.
    const QVector<TColor> group = TfmCategory::GroupColors();
    add(1, "Car and transport", group[2], clWindowText);
    add(2, "Clothes", clWindow, clWindowText);
    add(3, "Eating out", group[5], clWindowText);
    add(4, "Groceries", group[9], clWindowText);
    add(5, "Health", group[21], clWindowText);
    add(6, "Holidays abroad with the whole family", group[13], clWindowText);
    // Rent alone gets a colour of its own and a navy outline instead of a group colour.
    add(7, "Rent", RGBColor(255, 0, 0), clNavy);
    add(8, "Utilities", group[24], clWindowText);
    // Unknown and Add new... are owned by expense itself: Unknown goes in front, Add new... goes
    // last with Id -1.
    auto unknown = std::make_unique<TCategory>();
    unknown->Name = QStringLiteral("Unknown");
    expense.InsertObject(0, QStringLiteral("Unknown"), std::move(unknown));
    auto addNew = std::make_unique<TCategory>();
    addNew->Name = QStringLiteral("Add new...");
    addNew->Id = -1;
    expense.AddObject(QStringLiteral("Add new..."), std::move(addNew));
}

// Serves the three category modes and the two picker modes from one built list; the category
// dialog gets all, the picker gets expense.
int showCategories(QMainWindow &main, const QString &which)
{
    // all is declared before expense, so expense, holding references into all, is destroyed first.
    TUniStringList<TCategory> all;
    TUniStringList<TCategory> expense;
    fillExpenseList(all, expense);
    main.show();
    if (which.startsWith(QLatin1String("category"))) {
        TfmCategory dialog(&main);
        TCategory category;
        // Default colours for a new record; only the category mode sets a name and group colour 9,
        // so category-new and category-problem start with an empty name.
        category.Color = clWindowText;
        category.BackColor = clWindow;
        if (which == QLatin1String("category")) {
            category.Name = QStringLiteral("Groceries");
            category.BackColor = TfmCategory::GroupColors()[9];
        }
        // The dialog is prepared against all, the list a typed name is checked against in
        // category-problem.
        dialog.prepare(category, all);
        // Another category's name in other letter case.
        if (which == QLatin1String("category-problem"))
            dialog.findChild<QLineEdit *>(QStringLiteral("edName"))->setText(QStringLiteral("groceries"));
        // Press Ok once the loop runs, so the complaint about the name shows.
        if (which == QLatin1String("category-problem"))
            QMetaObject::invokeMethod(dialog.findChild<QPushButton *>(QStringLiteral("btOk")), &QPushButton::click,
                                      Qt::QueuedConnection);
        return dialog.exec();
    }
    // The picker as the side bar shows it, opened.
    QWidget panel(&main);
    // The panel fills its own background from the application palette, so it stands out against
    // the grey backdrop given to main.
    panel.setAutoFillBackground(true);
    panel.setPalette(QApplication::palette());
    auto *form = new QFormLayout(&panel);
    auto *types = new QHBoxLayout;
    // Three type buttons above the picker, none of them checked.
    for (const char *caption : {"&Expense", "&Income", "&Refund"})
        types->addWidget(new QRadioButton(QString::fromLatin1(caption), &panel));
    form->addRow(types);
    auto *picker = new CategoryPicker(&panel);
    // At most 12 rows show at once in the popup.
    picker->setMaxVisibleItems(12);
    picker->setEntries(&expense);
    // With the entries in the order added, index 4 is Groceries: Unknown 0, Car and transport 1,
    // Clothes 2, Eating out 3.
    picker->setCurrentIndex(4);
    picker->setFixedWidth(180);
    form->addRow(QStringLiteral("&Category:"), picker);
    // Placed 20 pixels in from main's corner, 280 by 90.
    panel.setGeometry(20, 20, 280, 90);
    panel.show();
    // Only picker opens the popup, 500 ms into the loop; picker-closed leaves it shut.
    if (which == QLatin1String("picker"))
        QTimer::singleShot(500, picker, &CategoryPicker::showPopup);
    // The panel is no dialog, so the application loop runs instead of an exec.
    return QApplication::exec();
}

// A bank's statement as it exports it: semicolons, decimal commas, day-first dates; two rows
// already in the book and one whose amount was garbled.
QByteArray bankStatement()
{
    // Amounts use a dot for thousands, as in -1.150,00, one row has -xx,99 as its amount, and
    // names such as Books or Leisure are none of the book's three categories; the rows of 2 and 3
    // May with 1.150,00 and 63,47 match the two rows showImport writes.
    return QByteArray("Buchungstag;Valuta;Empfaenger/Auftraggeber;Verwendungszweck;Betrag;Kategorie\n"
                      "02.05.2024;02.05.2024;Stadtwerke Nord;Abschlag Strom Mai;-84,00;Utilities\n"
                      "02.05.2024;02.05.2024;Hausverwaltung Kern;Miete Mai;-1.150,00;Rent\n"
                      "03.05.2024;03.05.2024;Frischmarkt;Einkauf;-63,47;Groceries\n"
                      "06.05.2024;06.05.2024;Tankstelle Sued;Tanken;-58,20;Car\n"
                      "08.05.2024;08.05.2024;Frischmarkt;Einkauf;-41,09;Groceries\n"
                      "10.05.2024;10.05.2024;Buchhandlung Eck;Buecher;-27,90;Books\n"
                      "13.05.2024;13.05.2024;Frischmarkt;Einkauf;-52,35;Groceries\n"
                      "14.05.2024;14.05.2024;Versicherung AG;Kfz-Versicherung;-96,12;Car\n"
                      "15.05.2024;15.05.2024;Muster GmbH;Gehalt Mai;3.210,55;Salary\n"
                      "16.05.2024;16.05.2024;Apotheke am Markt;Rezept;-12,50;Health\n"
                      "17.05.2024;17.05.2024;Frischmarkt;Einkauf;-38,76;Groceries\n"
                      "20.05.2024;20.05.2024;Tankstelle Sued;Tanken;-61,03;Car\n"
                      "21.05.2024;21.05.2024;Kino Lichtspiel;Tickets;-24,00;Leisure\n"
                      "22.05.2024;22.05.2024;Frischmarkt;Einkauf;-47,88;Groceries\n"
                      "23.05.2024;23.05.2024;Online-Versand;Erstattung;19,99;Refunds\n"
                      "24.05.2024;24.05.2024;Telefonica;Mobilfunk;-xx,99;Phone\n"
                      "27.05.2024;27.05.2024;Frischmarkt;Einkauf;-55,14;Groceries\n"
                      "28.05.2024;28.05.2024;Sportverein;Beitrag;-15,00;Leisure\n"
                      "29.05.2024;29.05.2024;Baeckerei Korn;Fruehstueck;-8,40;Groceries\n"
                      "31.05.2024;31.05.2024;Sparkonto;Sparrate;-200,00;Savings\n");
}

// A bank's OFX file with a savings account beside a credit card, its texts in CDATA sections.
QByteArray twoAccountStatement()
{
    // Built as bytes: the XML and OFX headers and the savings account's opening, then one STMTTRN
    // per row of bank, then a credit card section whose two rows carry no TRNTYPE and plain NAME
    // text.
    QByteArray text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n<OFX>\n"
                    "<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>AUD</CURDEF>\n"
                    "<BANKACCTFROM><BANKID>063</BANKID><ACCTID>063-123 10457812</ACCTID><ACCTTYPE>SAVINGS</ACCTTYPE>"
                    "</BANKACCTFROM>\n<BANKTRANLIST><DTSTART>20240501</DTSTART><DTEND>20240531</DTEND>\n");
    // Each row is date, amount and name; one name ends in two spaces, kept verbatim inside CDATA.
    const char *bank[][3] = {{"20240502", "-84.00", "ORIGIN ENERGY DD"},
                             {"20240503", "-63.47", "EFTPOS WDL HANDYWAY ALDI STORE  "},
                             {"20240515", "3210.55", "SALARY MUSTER PTY LTD"},
                             {"20240517", "-38.76", "EFTPOS WDL WOOLWORTHS 3220"}};
    // NAME and MEMO both take the row's text, the memo with a place suffix appended, each wrapped
    // in CDATA.
    for (const auto &row : bank)
        text += QByteArray("<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>") + row[0] + "</DTPOSTED><TRNAMT>" + row[1] +
                "</TRNAMT><NAME><![CDATA[" + row[2] + "]]></NAME><MEMO><![CDATA[" + row[2] +
                " GEELONG WEST VICAU]]></MEMO></STMTTRN>\n";
    text += "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n"
            "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CCACCTFROM><ACCTID>4564 XXXX XXXX 1234</ACCTID>"
            "</CCACCTFROM>\n<BANKTRANLIST><DTSTART>20240501</DTSTART><DTEND>20240531</DTEND>\n"
            "<STMTTRN><DTPOSTED>20240506</DTPOSTED><TRNAMT>-58.20</TRNAMT><NAME>SHELL GEELONG</NAME></STMTTRN>\n"
            "<STMTTRN><DTPOSTED>20240521</DTPOSTED><TRNAMT>-24.00</TRNAMT><NAME>HOYTS CINEMA</NAME></STMTTRN>\n"
            "</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>\n</OFX>\n";
    return text;
}

// A card's QIF export with a split purchase and one whose splits do not add up.
QByteArray splitQif()
{
    // Three records, each ending at ^: the first totals -48.00 from splits -31.00 and -17.00,
    // which add up; the second totals -120.00 from -80.00 and -30.00, only -110.00; the third has
    // no splits, just an L line.
    return QByteArray("!Type:Bank\n"
                      "D05/04/2024\nT-48.00\nPCAFE CENTRAL\nMTeam lunch\nS[My Cc]\n$-31.00\nSGroceries\n"
                      "ELunch for two\n$-17.00\n^\n"
                      "D05/09/2024\nT-120.00\nPHARDWARE HOUSE\nSHousehold\n$-80.00\nSGarden\n$-30.00\n^\n"
                      "D05/12/2024\nT-15.50\nPBAKERY\nLGroceries\n^\n");
}

// The import dialog over the statement, as guessed, after changing options, and the progress
// window of its write; the export choice.
int showImport(const QString &which, QMainWindow &main)
{
    // One book serves every import mode and export; its two rows are written before the categories
    // load.
    SampleBook book;
    Tdm &dm = book.dm;
    // The rent and the first shopping are in the book already.
    dm.connection().execute(QStringLiteral("INSERT INTO transactions (tdate, typeid, outflow, catid, notes) VALUES "
                                           "(%1, 1, 1150, 2, 'Miete Mai')")
                                .arg(Dates::toDays(QDate(2024, 5, 2))));
    dm.connection().execute(QStringLiteral("INSERT INTO transactions (tdate, typeid, outflow, catid, notes) VALUES "
                                           "(%1, 1, 63.47, 1, 'Einkauf')")
                                .arg(Dates::toDays(QDate(2024, 5, 3))));
    // Categories load after the inserts, once the book is complete.
    dm.categories().LoadCategories();
    main.show();
    // export returns before any statement is built, over the range 1 to 31 May 2024.
    if (which == QLatin1String("export")) {
        TfmExport dialog(QDate(2024, 5, 1), QDate(2024, 5, 31), &main);
        dialog.setKind(TfmExport::Kind::Range);
        return dialog.exec();
    }
    if (which == QLatin1String("import-progress")) {
        // A plain QProgressDialog at 7 of 17; with a minimum duration of 0, setValue shows it at
        // once, modal over main.
        QProgressDialog progress(QStringLiteral("Importing transactions..."), QStringLiteral("Cancel"), 0, 17, &main);
        progress.setWindowTitle(QStringLiteral("Import"));
        progress.setMinimumWidth(360);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setValue(7);
        // Nothing calls exec on the progress dialog, so the application loop keeps it on screen.
        return QApplication::exec();
    }
    if (which == QLatin1String("import-reading")) {
        // A StepProgress that is told 420 of 1000 after 400 ms of the loop.
        StepProgress progress(QStringLiteral("Reading \"umsaetze_2024.csv\"..."), &main);
        QTimer::singleShot(400, &main, [&progress] { progress.report(420, 1000); });
        return QApplication::exec();
    }
    // Sources are moved into the dialog: import-accounts passes the one OFX file, import-split the
    // QIF file and the CSV, in that order; sentence case is ticked before exec.
    if (which == QLatin1String("import-accounts") || which == QLatin1String("import-split")) {
        std::vector<ImportSource> sources;
        if (which == QLatin1String("import-accounts")) {
            sources.emplace_back(QStringLiteral("statement.ofx"), twoAccountStatement());
        } else {
            sources.emplace_back(QStringLiteral("card.qif"), splitQif());
            sources.emplace_back(QStringLiteral("umsaetze_2024-05.csv"), bankStatement());
        }
        TfmImport dialog(dm.imports(), std::move(sources), &main);
        dialog.findChild<QCheckBox *>(QStringLiteral("chSentenceCase"))->setChecked(true);
        return dialog.exec();
    }
    // Every remaining mode starts from the CSV bytes.
    QByteArray statement = bankStatement();
    if (which == QLatin1String("import-suggested")) {
        // A statement without categories, over a book that filed such rows before.
        QList<QByteArray> lines = statement.split('\n');
        // Cuts each line at its last semicolon, dropping the category column and the header's: a
        // row ending ;-84,00;Utilities keeps ;-84,00. The empty piece after the final newline has
        // no semicolon, left(-1) returns it whole, and the join restores the trailing newline.
        for (QByteArray &line : lines)
            line = line.left(line.lastIndexOf(';'));
        statement = lines.join('\n');
        // Four months of history, January to April, three rows on the 10th of each at 20, twelve
        // rows in all; the notes join payee and purpose from the statement with a space, filed
        // under catid 1 or 3.
        for (int month = 1; month <= 4; ++month) {
            for (const auto &[notes, category] : {std::pair{"Frischmarkt Einkauf", 1}, {"Tankstelle Sued Tanken", 3},
                                                  {"Baeckerei Korn Fruehstueck", 1}})
                dm.connection().execute(
                    QStringLiteral("INSERT INTO transactions (tdate, typeid, outflow, catid, notes) VALUES "
                                   "(%1, 1, 20, %2, '%3')")
                        .arg(Dates::toDays(QDate(2024, month, 10)))
                        .arg(category)
                        .arg(QLatin1String(notes)));
        }
    }
    // This constructor takes a full path beside the source holding the bytes, which for
    // import-suggested are the cut ones.
    TfmImport dialog(dm.imports(), QStringLiteral("/home/user/Downloads/umsaetze_2024-05.csv"),
                     ImportSource(QStringLiteral("umsaetze_2024-05.csv"), statement), &main);
    // The date order is picked by item data, so the combo's entries carry DateOrder values as int;
    // with no match findData gives -1 and the combo is left without a selection.
    if (which == QLatin1String("import-changed")) {
        dialog.findChild<QCheckBox *>(QStringLiteral("chCreateCategories"))->setChecked(true);
        auto *dates = dialog.findChild<QComboBox *>(QStringLiteral("cbDateOrder"));
        dates->setCurrentIndex(dates->findData(int(DateOrder::MonthDayYear)));
    }
    return dialog.exec();
}

// The main window after three transactions were deleted, its Edit menu open.
int showEditMenu()
{
    SampleBook book;
    Tdm &dm = book.dm;
    // Day number of the first of the current month by Clock, so the five rows fall on days 1 to 5
    // of it.
    const double first = Dates::toDays(QDate(Clock::today().year(), Clock::today().month(), 1));
    // Outflows run 12.5, 13.5, 14.5, 15.5 and 16.5, one per day, all with catid 1 and notes
    // Market.
    for (int i = 0; i < 5; ++i)
        dm.connection().execute(QStringLiteral("INSERT INTO transactions (tdate, typeid, outflow, catid, notes) VALUES "
                                               "(%1, 1, %2, 1, 'Market')")
                                    .arg(first + i)
                                    .arg(12.5 + i));
    dm.categories().LoadCategories();
    // The main window gets DialogPrompts here, not the viewer prompts.
    DialogPrompts prompts;
    TfmMain window(dm, prompts);
    window.resize(900, 560);
    window.show();
    // The window shows the five rows first, and the step is closed before anything is deleted.
    window.RefreshAfterChange();
    window.undoCommands().undoHistory().closeStep();
    // The DELETE goes straight through the connection between two closeStep calls, and the window
    // refreshes afterwards so its lists match the table.
    dm.connection().execute(QStringLiteral("DELETE FROM transactions WHERE outflow > 13"));
    window.undoCommands().undoHistory().closeStep();
    window.RefreshAfterChange();
    // The menu is found by its object name Edit1 and popped up 300 ms into the loop at the bottom
    // left of its menu bar entry, mapped to screen coordinates, where a click would open it.
    auto *menu = window.findChild<QMenu *>(QStringLiteral("Edit1"));
    QTimer::singleShot(300, menu, [menu, &window] {
        menu->popup(window.mapToGlobal(window.menuBar()->actionGeometry(menu->menuAction()).bottomLeft()));
    });
    return QApplication::exec();
}

// The main window on its Overview tab over the book a settings file names (sample_budget writes
// both), at the size given ("1280x800").
int showOverview(const QString &settings, const QString &size)
{
    // The viewer path stays empty; the book comes from the settings file passed to Tdm, then
    // DataModuleCreate runs as in SampleBook.
    ViewerPrompts viewer{QString()};
    Tdm dm(viewer, settings);
    dm.DataModuleCreate();
    DialogPrompts prompts;
    TfmMain window(dm, prompts);
    // The size argument splits at x: 1280x800 gives 1280 by 800, and 1024 alone gives 1024 by the
    // default height of 800.
    const QStringList sides = size.split(QLatin1Char('x'));
    window.show();
    // After the placement the settings keep.
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(0, 0, sides.value(0, QStringLiteral("1280")).toInt(),
                       sides.value(1, QStringLiteral("800")).toInt());
    // The Overview tab is selected last, after the window is shown and sized.
    window.Overview1Click(TfmMain::TabOverview);
    return QApplication::exec();
}

// The Budgets window over a book with coloured categories, long names and huge amounts.
int showBudgets(const QString &which, QMainWindow &main)
{
    SampleBook book;
    Tdm &dm = book.dm;
    // Five categories join the book's three, their colours stored as text: outline clBlack for
    // all, back colour either a name or a code as written.
    const struct
    {
        const char *name;
        int type;
        const char *back;
    } categories[] = {{"Dining out with friends, weekly", 1, "$0499CCFF"},
                      {"Fuel", 1, "$04FFCC99"},
                      {"Insurance", 1, "clWindow"},
                      {"Salary", 2, "$0499FF99"},
                      {"Interest and dividends (saving)", 2, "clWindow"}};
    for (const auto &category : categories)
        dm.connection().execute(QStringLiteral("INSERT INTO categories (name, typeid, color, backcolor) VALUES "
                                               "('%1', %2, 'clBlack', '%3')")
                                    .arg(QLatin1String(category.name))
                                    .arg(category.type)
                                    .arg(QLatin1String(category.back)));
    dm.categories().LoadCategories();
    // Budget months are keyed as year * 12 plus an offset; for a year of 2025 the offsets 0, 2 and
    // 11 give 24300, 24302 and 24311.
    const int year = Clock::today().year();
    const auto money = [](double value) { return Money::fromDouble(value); };
    // The plan is read before any budget is set, only to learn the category ids in its row order.
    const QVector<Budgets::CategoryPlan> plans = dm.budgets().YearPlan(year);
    // value gives a default-constructed plan for a row past the end, so id then returns that
    // default categoryId instead of failing.
    const auto id = [&plans](int row) { return plans.value(row).categoryId; };
    // Rows 0, 3, 4, 6 and 7 get amounts, row 0 two of them; rows 3 and 6 carry the huge ones,
    // 899999999999.99 and 120000000.
    const QVector<Budgets::Change> changes{{id(0), Budgets::EveryMonth, money(450)},
                                           {id(0), year * 12 + 11, money(1200)},
                                           {id(3), year * 12, money(899999999999.99)},
                                           {id(4), Budgets::EveryMonth, money(3250.5)},
                                           {id(6), year * 12 + 2, money(120000000)},
                                           {id(7), Budgets::EveryMonth, money(12.75)}};
    // All changes are written in one SetBudgets call before the window opens.
    dm.budgets().SetBudgets(changes);

    DialogPrompts prompts;
    prompts.setDataModule(&dm);
    main.show();
    TfmBudgets window(dm, prompts, &main);
    // budgets-large enlarges the window before it is shown.
    if (which == QLatin1String("budgets-large"))
        window.resize(1260, 980);
    // The window opens on the category of plan row 3, the one with the largest amount.
    window.showCategory(id(3));
    return window.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // In the desktop's language (LANGUAGE, LC_MESSAGES, LANG), as the program starts.
    Translations translations;
    // Translations go in for the system locale before any widget text is created.
    translations.install(QLocale::system());
    const QStringList args = app.arguments();
    // which is the first argument and path the optional second; missing ones come back from value
    // as empty strings.
    const QString which = args.value(1);
    QString path = args.value(2);

    // The later dialogs are centred on the main window, so give them one to sit on.
    QMainWindow main;
    // main is built for every mode but shown only by those that parent a dialog on it.
    main.resize(900, 640);
    main.setWindowTitle(QStringLiteral("Quillary"));
    // Without a window manager there is no frame; a darker backdrop shows where the dialog ends.
    QPalette backdrop = main.palette();
    backdrop.setColor(QPalette::Window, QColor(0x90, 0x90, 0x90));
    main.setPalette(backdrop);

    // The welcome dialog has no parent, so main stays hidden in these modes.
    if (which.startsWith(QLatin1String("welcome"))) {
        TfmWelcome dialog;
        QString backup;
        // prepare gets the path argument, possibly empty, and an out-string for the backup.
        dialog.prepare(path, backup);
        if (which == QLatin1String("welcome-restore") || which == QLatin1String("welcome-problem")) {
            auto *restore = dialog.findChild<QRadioButton *>(QStringLiteral("rbRestore"));
            // setChecked on a radio button emits toggled but not clicked, so the click handler is
            // called by hand to bring the dialog into its restore state.
            restore->setChecked(true);
            dialog.rbRestoreClick();
        }
        // Press Proceed once the loop runs, so the complaint about the missing backup shows.
        if (which == QLatin1String("welcome-problem"))
            QMetaObject::invokeMethod(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), &QPushButton::click,
                                      Qt::QueuedConnection);
        return dialog.exec();
    }
    if (which.startsWith(QLatin1String("password"))) {
        main.show();
        TfmDBPassword dialog(&main);
        // password-refused adds the problem text before exec; plain password opens without it.
        if (which == QLatin1String("password-refused"))
            dialog.setProblem(QStringLiteral("The password is wrong, or quillary.mdb is not a Quillary database."));
        return dialog.exec();
    }
    if (which == QLatin1String("noconnection")) {
        main.show();
        // A fixed default path is used when none is given.
        return RunNoConnectionDialog(path.isEmpty() ? QStringLiteral("/home/user/Documents/quillary.mdb") : path,
                                     &main);
    }
    // Both category and picker prefixes share showCategories, which tells them apart again.
    if (which.startsWith(QLatin1String("category")) || which.startsWith(QLatin1String("picker")))
        return showCategories(main, which);
    if (which.startsWith(QLatin1String("transaction")))
        return showTransaction(which, main);
    if (which == QLatin1String("approve"))
        return showApprove(main);
    if (which.startsWith(QLatin1String("schedule")))
        return showSchedule(which, main);
    if (which.startsWith(QLatin1String("report"))) {
        main.show();
        // report-suggestion passes 0 and an empty report; report passes 1 and a locked-file
        // message; both add the OS text.
        const bool suggestion = which == QLatin1String("report-suggestion");
        TfmException dialog(suggestion ? 0 : 1, QStringLiteral("https://www.quillary.example"), &main);
        dialog.setReport(suggestion ? QString() : QStringLiteral("The database file is locked by another program."),
                         GetOSVersionText());
        return dialog.exec();
    }
    if (which == QLatin1String("about")) {
        main.show();
        TfmAbout box(QStringLiteral("https://www.quillary.example"), &main);
        return box.exec();
    }
    if (which == QLatin1String("help")) {
        ChmHelpSystem help;
        // The help file is looked for two folders above the executable first, then beside it.
        help.setSearchFolders({QCoreApplication::applicationDirPath() + QStringLiteral("/../.."),
                               QCoreApplication::applicationDirPath()});
        // The topic argument follows quillary.chm::/, so help intro.htm asks for
        // quillary.chm::/intro.htm; with none, index.htm.
        help.displayTopic(QStringLiteral("quillary.chm::/") + (path.isEmpty() ? QStringLiteral("index.htm") : path),
                          nullptr);
        // No dialog is shown here, so the application loop keeps the help window up.
        return QApplication::exec();
    }
    if (which == QLatin1String("backupsetup")) {
        main.show();
        // Backup folder with a trailing slash, base name and 3, passed as they stand.
        TBackupSettings settings{QStringLiteral("/home/user/Documents/Quillary backups/"),
                                 QStringLiteral("quillary_backup"), 3};
        return RunBackupSetup(settings, &main);
    }
    if (which.startsWith(QLatin1String("setpassword"))) {
        main.show();
        TfmSetDBPassword dialog(&main);
        // Different entries and "Set", so that the complaint shows.
        if (which == QLatin1String("setpassword-mismatch")) {
            // The two entries differ by one letter, which the queued Set click then meets.
            dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("secret"));
            dialog.findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("secrets"));
            QMetaObject::invokeMethod(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), &QPushButton::click,
                                      Qt::QueuedConnection);
        }
        return dialog.exec();
    }
    if (which == QLatin1String("progress")) {
        main.show();
        // Work that outlasts the screenshot.
        ProgressWindow::run(
            QStringLiteral("Copying the database..."), [] { std::this_thread::sleep_for(std::chrono::seconds(30)); },
            &main);
        // The exit code is 0 once ProgressWindow::run comes back; the work itself only sleeps 30
        // seconds.
        return 0;
    }
    // Any import prefix, or export exactly, goes to showImport.
    if (which.startsWith(QLatin1String("import")) || which == QLatin1String("export"))
        return showImport(which, main);
    if (which == QLatin1String("edit-menu"))
        return showEditMenu();
    if (which.startsWith(QLatin1String("budgets")))
        return showBudgets(which, main);
    // overview needs the settings path as its second argument and takes the size from the third;
    // without a path it falls through to the usage text.
    if (which == QLatin1String("overview") && !path.isEmpty())
        return showOverview(path, args.value(3));
    // An unknown mode, or overview without settings, ends here with the usage on stderr and exit
    // code 2.
    QTextStream(stderr)
        << "usage: show_dialog welcome|welcome-restore|welcome-problem|password|password-refused|noconnection "
           "[path]\n       show_dialog category|category-new|category-problem|picker|picker-closed\n"
           "       show_dialog transaction|transaction-bad|transaction-calendar|transaction-completion\n"
           "       show_dialog approve\n       show_dialog schedule|schedule-ended|schedule-future\n"
           "       show_dialog report|report-suggestion|about|help [topic]\n"
           "       show_dialog backupsetup|setpassword|setpassword-mismatch|progress\n"
           "       show_dialog import|import-changed|import-suggested|import-progress|export\n"
           "       show_dialog edit-menu\n       show_dialog budgets|budgets-large\n"
           "       show_dialog overview SETTINGS.ini [WIDTHxHEIGHT]\n";
    return 2;
}
