// The side bar: the calendar that chooses the period, the quick entry and the figures it shows.
#include "MainWindowFixture.h"

#include "CalendarCells.h"
#include "StoredSums.h"
#include "areas/OverviewTab.h"
#include "areas/SideBar.h"
#include "clock.h"
#include "dates.h"
#include "formats.h"
#include "ui_main.h"
#include "widgets/ActivityCalendar.h"
#include "widgets/AmountEdit.h"
#include "widgets/CategoryPicker.h"
#include "widgets/DataGrid.h"
#include "widgets/DateEdit.h"
#include "widgets/NotesEdit.h"
#include "widgets/TotalShape.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <type_traits>

namespace {

// Frozen as today for the whole case by initTestCase, so every default period is March 2024 (1
// March up to 1 April) and each page turn keeps the 15th, as in 15 March to 15 April.
const QDate Today(2024, 3, 15);

// Gives the day number used in stored tdate values and in the from_date and to_date parameters, so
// an expected date compares with them directly as a double.
double day(int year, int month, int dayOfMonth)
{
    return Dates::toDays(QDate(year, month, dayOfMonth));
}

// Expected label texts go through the same money formatting, so a figure can be written as a
// number, such as money(500 - 40 - 100), instead of a hand-formatted string.
QString money(double value)
{
    return Formats::formatFloat(Formats::Money, value);
}

// Rebuilds a TColor from TotalColor as a QColor from its red, green and blue parts, so it compares
// with the table colours and with a shape's brushColor().
QColor rgb(TColor color)
{
    return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

// The side bar's widgets the tests look at: the input boxes from the area, the rest by name.
struct SideBarWidgets
{
    // The five input boxes come from the area's accessors; every other widget is looked up by
    // object name anywhere under the main window. QVERIFY2 inside the lambda returns only from the
    // lambda, so a missing widget fails the test but the remaining lookups still run.
    explicit SideBarWidgets(const SideBarArea &area, const QWidget &window)
        : mcActivityCalendar(&area.calendar()), edDate(&area.dateBox()), cbCategory(&area.picker()),
          edNotes(&area.notesBox()), edAmount(&area.amountBox())
    {
        const auto find = [&window](auto *&widget, const char *name) {
            // decltype of the pointer reference, with the reference removed, is the member's own
            // pointer type (QLabel * for laIncome), so findChild filters on both type and object
            // name.
            widget = window.findChild<std::remove_reference_t<decltype(widget)>>(QLatin1String(name));
            QVERIFY2(widget, name);
        };
        find(rbOutFlow, "rbOutFlow");
        find(rbInFlow, "rbInFlow");
        find(rbRefund, "rbRefund");
        find(pcAdd, "pcAdd");
        find(tsAddTransaction, "tsAddTransaction");
        find(tsAddSchedule, "tsAddSchedule");
        find(btAddSchedule, "btAddSchedule");
        find(laIncome, "laIncome");
        find(laExpenses, "laExpenses");
        find(laNetIncome, "laNetIncome");
        find(laExpectedIncome, "laExpectedIncome");
        find(laExpectedExpense, "laExpectedExpense");
        find(laExpectedTotal, "laExpectedTotal");
        find(laRunningTotal, "laRunningTotal");
        find(ShapeNetIncome, "ShapeNetIncome");
        find(ShapeExpectedTotal, "ShapeExpectedTotal");
        find(ShapeRunningTotal, "ShapeRunningTotal");
    }

    ActivityCalendar *mcActivityCalendar;
    DateEdit *edDate;
    CategoryPicker *cbCategory;
    NotesEdit *edNotes;
    AmountEdit *edAmount;
    // Set to null first so a widget that is not found stays null rather than uninitialised after
    // its lookup fails.
    QRadioButton *rbOutFlow = nullptr;
    QRadioButton *rbInFlow = nullptr;
    QRadioButton *rbRefund = nullptr;
    QStackedWidget *pcAdd = nullptr;
    QWidget *tsAddTransaction = nullptr;
    QWidget *tsAddSchedule = nullptr;
    QPushButton *btAddSchedule = nullptr;
    QLabel *laIncome = nullptr;
    QLabel *laExpenses = nullptr;
    QLabel *laNetIncome = nullptr;
    QLabel *laExpectedIncome = nullptr;
    QLabel *laExpectedExpense = nullptr;
    QLabel *laExpectedTotal = nullptr;
    QLabel *laRunningTotal = nullptr;
    TotalShape *ShapeNetIncome = nullptr;
    TotalShape *ShapeExpectedTotal = nullptr;
    TotalShape *ShapeRunningTotal = nullptr;
};

// A main window over a fresh database with a few categories, shown, "today" frozen.
class SideBarFixture : public MainWindowFixture
{
public:
    // Two raw categories, Groceries as an expense (typeid 1) and Salary as an income (typeid 2),
    // give the picker something to list for each type button.
    SideBarFixture()
    {
        exec(QStringLiteral("INSERT INTO categories (name, typeid, color, backcolor) VALUES "
                            "('Groceries', 1, 'clWindowText', 'clWindow')"));
        exec(QStringLiteral("INSERT INTO categories (name, typeid, color, backcolor) VALUES "
                            "('Salary', 2, 'clWindowText', 'clWindow')"));
        // The inserts bypass the window's data sets, so it is told the categories changed before
        // any test reads the picker.
        window->CategoriesChanged();
        window->show();
        // Mouse clicks on calendar cells and focus checks need real geometry, so the window is
        // shown and exposed; failing to expose it only warns, and the clicks may then miss.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the main window was not shown");
    }

    SideBarArea &area() const { return window->sideBar(); }
    // Builds a new SideBarWidgets on each call and so repeats every findChild; tests call it
    // freely instead of holding the pointers.
    SideBarWidgets bar() const { return SideBarWidgets(area(), *window); }

    int categoryId(const QString &name)
    {
        return dm->ExecScalar(QStringLiteral("select catid from categories where name='%1'").arg(name)).toInt();
    }

    // A transaction written past the data sets, then shown like after any outside change.
    void addRow(double date, double inflow, double outflow, int categoryId, const QString &notes = {})
    {
        // The type comes from the amounts: any inflow above zero stores typeid 2, otherwise 1. For
        // example, addRow(day(2024, 3, 2), 0, 100, ...) stores an expense of 100, and a refund
        // cannot be made this way. The atid is 0, so the row belongs to no schedule. Callers then
        // use RefreshAfterChange when the window must show the row.
        exec(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes) VALUES "
                            "(#%1#, %2, %3, %4, %5, 0, '%6')")
                 .arg(Dates::toDate(date).toString(Qt::ISODate))
                 .arg(inflow)
                 .arg(outflow)
                 .arg(categoryId)
                 .arg(inflow > 0 ? 2 : 1)
                 .arg(notes));
    }

    void typeAmount(const QString &text)
    {
        QLineEdit *amount = bar().edAmount;
        amount->setFocus();
        // Selecting everything first makes the typing replace what the box holds, such as 0.00,
        // instead of being appended to it.
        amount->selectAll();
        QTest::keyClicks(amount, text);
    }

    // The transaction list's period is half-open, so to_date is the day after the last one shown:
    // 1 April for March, 11 March for day mode on the 10th.
    double fromDate() const { return dm->transactions().quTransactions().param(QStringLiteral("from_date")).toDouble(); }
    double toDate() const { return dm->transactions().quTransactions().param(QStringLiteral("to_date")).toDouble(); }
};

QWidget *calendarViewport(QCalendarWidget &calendar)
{
    // Mouse events must go to the viewport of the calendar's item view, since cell rectangles are
    // in its coordinates. This assumes the calendar has one such view.
    return calendar.findChild<QAbstractItemView *>()->viewport();
}

// Shows a month in the calendar without choosing a day, as the navigation arrows do.
void showMonth(QCalendarWidget &calendar, int year, int month)
{
    // Only the page in view changes; selectedDate keeps its old value until a day is chosen.
    calendar.setCurrentPage(year, month);
}

void clickDay(QCalendarWidget &calendar, int dayOfMonth)
{
    // dayCell gives the rectangle of that day of the current page; its centre is clicked.
    QTest::mouseClick(calendarViewport(calendar), Qt::LeftButton, {}, dayCell(calendar, dayOfMonth).center());
}

void doubleClickDay(QCalendarWidget &calendar, int dayOfMonth)
{
    const QPoint at = dayCell(calendar, dayOfMonth).center();
    // A double-click is a click followed by the double-click message, as the platform delivers it.
    QTest::mouseClick(calendarViewport(calendar), Qt::LeftButton, {}, at);
    // Sent to the same point as the click, so both events land on one cell.
    QTest::mouseDClick(calendarViewport(calendar), Qt::LeftButton, {}, at);
}

} // namespace

// Each slot builds its own SideBarFixture, so every test starts from a fresh database and window,
// while the clock stays frozen for the whole case.
class TestSideBar final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Clock::setToday(Today); }
    // Undoes the frozen date with a null QDate, the same value the schedule dialog tests use in
    // their cleanup.
    void cleanupTestCase() { Clock::setToday(QDate()); }

    // The rows fit a fall from 255 to 102 in the red channel (surplus) or the green channel
    // (deficit) as the gap grows to a third of the larger figure. For 1000 against 900 the gap is
    // a tenth: 153 × 0.3 = 45.9, cut to 45, gives 210. For 1000 against 950 it gives 233. A gap of
    // a third or more stays at 102, and equal figures stay yellow.
    void totalColor_data()
    {
        QTest::addColumn<double>("good");
        QTest::addColumn<double>("bad");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("surplus of a tenth") << 1000.0 << 900.0 << QColor(210, 255, 104);
        QTest::newRow("deficit of a tenth") << 900.0 << 1000.0 << QColor(255, 210, 104);
        QTest::newRow("nothing at all: yellow") << 0.0 << 0.0 << QColor(255, 255, 104);
        QTest::newRow("balanced: yellow") << 500.0 << 500.0 << QColor(255, 255, 104);
        QTest::newRow("income only: full green") << 100.0 << 0.0 << QColor(102, 255, 104);
        QTest::newRow("surplus of exactly a third") << 300.0 << 200.0 << QColor(102, 255, 104);
        QTest::newRow("surplus beyond a third") << 1000.0 << 500.0 << QColor(102, 255, 104);
        QTest::newRow("deficit of exactly a third") << 200.0 << 300.0 << QColor(255, 102, 104);
        QTest::newRow("small surplus") << 1000.0 << 950.0 << QColor(233, 255, 104);
        QTest::newRow("running total positive") << 0.01 << 0.0 << QColor(102, 255, 104);
        // A negative good against a zero bad is a deficit however small the larger figure is, so
        // it is full red. In the same way a zero good against a negative bad is a full surplus.
        QTest::newRow("running total negative: red") << -50.0 << 0.0 << QColor(255, 102, 104);
        QTest::newRow("both negative: net in") << -5.0 << -10.0 << QColor(102, 255, 104);
        QTest::newRow("negative bad counts as good") << 0.0 << -20.0 << QColor(102, 255, 104);
    }

    void totalColor()
    {
        QFETCH(double, good);
        QFETCH(double, bad);
        QFETCH(QColor, colour);
        // TotalColor is static, so the table is checked without building a window.
        QCOMPARE(rgb(SideBarArea::TotalColor(good, bad)), colour);
    }

    void startsOnTodaysMonth()
    {
        SideBarFixture f;
        // CalendarMonth packs year and month as yyyymm, so March 2024 is 202403. MonthLastDay is
        // the last day inside the month (31 March), while toDate is the exclusive bound (1 April).
        QCOMPARE(f.area().CalendarMonth(), 202403);
        QCOMPARE(f.area().MonthFirstDay(), day(2024, 3, 1));
        QCOMPARE(f.area().MonthLastDay(), day(2024, 3, 31));
        QVERIFY(!f.area().DayMode());
        // ModeDay is 0 whenever day mode is off.
        QCOMPARE(f.area().ModeDay(), 0.0);
        QCOMPARE(f.fromDate(), day(2024, 3, 1));
        QCOMPARE(f.toDate(), day(2024, 4, 1));
        QVERIFY(f.bar().rbOutFlow->isChecked());
        QCOMPARE(f.bar().cbCategory->currentText(), QString("Unknown"));
        QCOMPARE(f.bar().edDate->date(), Today);
        // An empty database: every figure 0.00 and every shape yellow.
        for (const QLabel *label : {f.bar().laIncome, f.bar().laExpenses, f.bar().laNetIncome,
                                    f.bar().laExpectedIncome, f.bar().laExpectedExpense, f.bar().laExpectedTotal,
                                    f.bar().laRunningTotal})
            QCOMPARE(label->text(), money(0));
        // Yellow here is the same colour as the "nothing at all" row, TotalColor(0, 0).
        for (const TotalShape *shape : {f.bar().ShapeNetIncome, f.bar().ShapeExpectedTotal, f.bar().ShapeRunningTotal})
            QCOMPARE(shape->brushColor(), QColor(255, 255, 104));
    }

    void quickEntryRoad_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("typeId");
        QTest::addColumn<double>("inflow");
        QTest::addColumn<double>("outflow");
        // Expense puts the amount in outflow; income and refund both put it in inflow, and a
        // refund is filed under an expense category such as Groceries.
        QTest::newRow("expense") << "rbOutFlow" << "Groceries" << 1 << 0.0 << 12.5;
        QTest::newRow("income") << "rbInFlow" << "Salary" << 2 << 12.5 << 0.0;
        QTest::newRow("refund") << "rbRefund" << "Groceries" << 3 << 12.5 << 0.0;
    }

    // Type an amount, press Enter: the row is stored and shown, the boxes are ready for the next one.
    void quickEntryRoad()
    {
        QFETCH(QString, button);
        QFETCH(QString, category);
        QFETCH(int, typeId);
        QFETCH(double, inflow);
        QFETCH(double, outflow);
        SideBarFixture f;
        const int catid = f.categoryId(category);
        // An earlier expense of 100 on 2 March makes every figure below a sum of two rows, not
        // just the new entry.
        f.addRow(day(2024, 3, 2), 0, 100, f.categoryId("Groceries"), "earlier");
        f.window->RefreshAfterChange();
        // The flag is cleared so the later DataChanged check proves that the entry itself set it.
        f.dm->setDataChanged(false);
        f.dm->categories().quCategories().locate("catid", catid); // the Categories tab shows the category used

        // Clicked near the top-left corner, inside the button, so the click hits the radio control
        // rather than only its label area.
        QTest::mouseClick(f.window->findChild<QRadioButton *>(button), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(f.area().CheckedType(), typeId);
        QComboBox *picker = f.bar().cbCategory;
        picker->setCurrentIndex(picker->findText(category));
        QTest::keyClicks(f.bar().edNotes, "Market");
        f.typeAmount("12.50");
        // A snapshot of the reload count, so the check after Return proves the list was queried
        // again.
        const int requeries = f.dm->transactions().quTransactions().requeryCount();
        // Return in the amount box adds the row, without the add button.
        QTest::keyClick(f.bar().edAmount, Qt::Key_Return);

        DataSet &rows = f.dm->transactions().quTransactions();
        QCOMPARE(rows.recordCount(), 2);
        QVERIFY(rows.requeryCount() > requeries);
        QCOMPARE(rows.value("notes").toString(), QString("Market")); // the new row is current
        QCOMPARE(rows.value("tdate").toDouble(), day(2024, 3, 15));
        QCOMPARE(rows.value("typeid").toInt(), typeId);
        QCOMPARE(rows.value("catid").toInt(), catid);
        QCOMPARE(rows.value("inflow").toDouble(), inflow);
        QCOMPARE(rows.value("outflow").toDouble(), outflow);
        // The category's transaction list was reloaded too and now stands on the new row's tid.
        QCOMPARE(f.dm->categories().quTransCat().value("tid").toInt(), rows.value("tid").toInt());
        QVERIFY(f.dm->DataChanged());

        QCOMPARE(f.bar().edAmount->text(), money(0));
        QCOMPARE(f.bar().edNotes->text(), QString());
        QCOMPARE(picker->currentText(), category); // date, type and category stay
        QVERIFY(f.window->findChild<QRadioButton *>(button)->isChecked());
        QCOMPARE(f.bar().edDate->date(), Today);
        // Focus goes back to the picker, ready for the next entry; the cleared amount and notes
        // show the boxes reset while date, type and category are kept.
        QCOMPARE(QApplication::focusWidget(), picker);

        // Worked numbers: for the expense, income 0.00, expenses 112.50 and net -112.50; for
        // income or refund, income 12.50, expenses 100.00 and net -87.50. Only March rows exist
        // and there are no schedules, so the running and expected totals equal the net.
        QCOMPARE(f.bar().laIncome->text(), money(inflow));
        QCOMPARE(f.bar().laExpenses->text(), money(100 + outflow));
        QCOMPARE(f.bar().laNetIncome->text(), money(inflow - outflow - 100));
        QCOMPARE(f.bar().laRunningTotal->text(), money(inflow - outflow - 100));
        QCOMPARE(f.bar().laExpectedTotal->text(), money(inflow - outflow - 100));
        QCOMPARE(f.bar().ShapeNetIncome->brushColor(), rgb(SideBarArea::TotalColor(inflow, 100 + outflow)));
        // The net is negative in all three rows (at most -87.50), so the running total's shape is
        // full red, as in the "running total negative" row.
        QCOMPARE(f.bar().ShapeRunningTotal->brushColor(), QColor(255, 102, 104));
    }

    void quickEntryRedrawsTheOverview()
    {
        SideBarFixture f;
        f.window->Overview1Click(TfmMain::TabOverview);
        // The Overview tab still shows the add-transaction page; only the Recurring tab switches
        // it, as addPageFollowsTheTab checks.
        QCOMPARE(f.bar().pcAdd->currentWidget(), f.bar().tsAddTransaction);
        const int redraws = f.window->overviewTab().overviewRedraws();
        f.typeAmount("3");
        f.area().btAddTransactionClick();
        QCOMPARE(f.dm->transactions().quTransactions().recordCount(), 1);
        // The add redraws the overview exactly once.
        QCOMPARE(f.window->overviewTab().overviewRedraws(), redraws + 1);
    }

    // No field is required: a zero amount and no category are stored like any other entry.
    void zeroAmountIsStored()
    {
        SideBarFixture f;
        f.bar().edAmount->setFocus();
        // The keypad Enter key adds the row just as Return does.
        QTest::keyClick(f.bar().edAmount, Qt::Key_Enter);
        DataSet &rows = f.dm->transactions().quTransactions();
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value("outflow").toDouble(), 0.0);
        // Nothing was chosen, so the row keeps category 0 and the default expense type with
        // outflow 0.
        QCOMPARE(rows.value("catid").toInt(), 0);
        QCOMPARE(f.bar().laExpenses->text(), money(0));
        QVERIFY(f.dm->DataChanged());
    }

    void badAmountStoresNothing_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("not a number") << "twelve";
        // The amount box evaluates expressions ("12.5+3" gives 15.5 below), so division by zero
        // and a value out of range fail as well as plain text.
        QTest::newRow("out of range") << "1e300";
        QTest::newRow("two points") << "12..5";
        QTest::newRow("division by zero") << "5/0";
    }

    void badAmountStoresNothing()
    {
        QFETCH(QString, amount);
        SideBarFixture f;
        QTest::keyClicks(f.bar().edNotes, "kept");
        f.typeAmount(amount);
        f.dm->setDataChanged(false);
        QTest::keyClick(f.bar().edAmount, Qt::Key_Return);
        QCOMPARE(f.prompts.messages.size(), 1);
        // The one message quotes the typed text in double quotes, for example "twelve".
        QVERIFY2(f.prompts.messages.first().contains(QLatin1Char('"') + amount + QLatin1Char('"')),
                 qPrintable(f.prompts.messages.first()));
        QCOMPARE(f.dm->transactions().quTransactions().recordCount(), 0);
        QCOMPARE(f.dm->ExecScalar("select count(*) from transactions").toInt(), 0);
        // The list is back in Browse, so the failed add leaves no half-made row in edit or insert.
        QCOMPARE(f.dm->transactions().quTransactions().state(), DataSet::State::Browse);
        QVERIFY(!f.dm->DataChanged());
        // Nothing is lost: the typing stays where it was, ready to be put right.
        QCOMPARE(f.bar().edAmount->text(), amount);
        QCOMPARE(f.bar().edNotes->text(), QString("kept"));
        QCOMPARE(QApplication::focusWidget(), f.bar().edAmount);

        f.typeAmount("12.5+3");
        QTest::keyClick(f.bar().edAmount, Qt::Key_Return);
        QCOMPARE(f.dm->transactions().quTransactions().value("outflow").toDouble(), 15.5);
        QCOMPARE(f.dm->transactions().quTransactions().value("notes").toString(), QString("kept"));
        // Still one message: the second entry stored 15.5 with the kept notes and reported
        // nothing.
        QCOMPARE(f.prompts.messages.size(), 1);
    }

    // Notes longer than the column holds are cut at once, and the user is told.
    void longNotesAreCutWithAMessage()
    {
        SideBarFixture f;
        f.bar().edNotes->setFocus();
        f.bar().edNotes->insertPlainText(QString(60, QLatin1Char('n')));
        // Sixty characters are cut to 51 while typing, and the message names that limit.
        QCOMPARE(f.bar().edNotes->text().size(), 51);
        QCOMPARE(f.prompts.messages.size(), 1);
        QVERIFY2(f.prompts.messages.first().contains("51"), qPrintable(f.prompts.messages.first()));
        f.area().btAddTransactionClick();
        // The add stores the cut text, 51 characters.
        QCOMPARE(f.dm->transactions().quTransactions().value("notes").toString(), QString(51, QLatin1Char('n')));
    }

    void closedDatabaseOffersToConnect()
    {
        SideBarFixture f;
        // The data sets are closed, so the add finds no connection and asks what to do; each
        // queued answer is used by one prompt.
        f.dm->CloseDataSets();
        f.typeAmount("7");
        f.ui.noConnectionAnswers << 2; // the dialog is closed: nothing happens
        f.area().btAddTransactionClick();
        QVERIFY(!f.dm->IsConnected());
        QVERIFY(f.ui.noConnectionAnswers.isEmpty());
        // Closing the prompt leaves the typed amount in place, so the user loses nothing.
        QCOMPARE(f.bar().edAmount->text(), QString("7"));

        f.ui.noConnectionAnswers << 1; // "Connect"
        f.area().btAddTransactionClick();
        QVERIFY(f.dm->IsConnected());
        QCOMPARE(f.dm->ExecScalar("select count(*) from transactions").toInt(), 1);
        // The default type is expense, so the 7 lands in outflow.
        QCOMPARE(f.dm->ExecScalar("select sum(outflow) from transactions").toDouble(), 7.0);
    }

    void invalidTypedDateBecomesToday()
    {
        SideBarFixture f;
        clickDay(*f.bar().mcActivityCalendar, 3);
        QCOMPARE(f.bar().edDate->date(), QDate(2024, 3, 3));
        QLineEdit *date = f.bar().edDate->lineEdit();
        date->setFocus();
        date->selectAll();
        QTest::keyClicks(date, "31/31/abc");
        f.bar().edNotes->setFocus(); // leaving the box checks the date
        // Leaving the box swaps text that is no date for today, and the text is rewritten in the
        // box's own date format.
        QCOMPARE(f.bar().edDate->date(), Today);
        QCOMPARE(date->text(), f.bar().edDate->formatDate(Today));

        clickDay(*f.bar().mcActivityCalendar, 3);
        date->setText("no date");
        // Text set without leaving the box is still checked on add: the row gets 15 March, not the
        // 3rd chosen before.
        f.area().btAddTransactionClick();
        QCOMPARE(f.dm->transactions().quTransactions().value("tdate").toDouble(), day(2024, 3, 15));
    }

    void clickInsideTheMonthMovesToTheDay()
    {
        SideBarFixture f;
        const int groceries = f.categoryId("Groceries");
        f.addRow(day(2024, 3, 3), 0, 1, groceries, "third");
        f.addRow(day(2024, 3, 10), 0, 2, groceries, "tenth a");
        f.addRow(day(2024, 3, 10), 0, 3, groceries, "tenth b");
        f.addRow(day(2024, 3, 20), 0, 4, groceries, "twentieth");
        f.window->RefreshAfterChange();
        DataSet &rows = f.dm->transactions().quTransactions();
        // A snapshot so the check after the click proves no requery took place.
        const int requeries = rows.requeryCount();

        clickDay(*f.bar().mcActivityCalendar, 10);
        // A click inside the month shown only moves the current row to that day's first
        // transaction ("tenth a" was inserted before "tenth b"); the period stays the whole month.
        QCOMPARE(rows.value("notes").toString(), QString("tenth a"));
        QCOMPARE(rows.requeryCount(), requeries);
        QCOMPARE(f.fromDate(), day(2024, 3, 1));
        QCOMPARE(f.bar().edDate->date(), QDate(2024, 3, 10));

        // A day without transactions leaves the list where it was.
        clickDay(*f.bar().mcActivityCalendar, 11);
        QCOMPARE(rows.value("notes").toString(), QString("tenth a"));
        // The date box follows even a day with no rows.
        QCOMPARE(f.bar().edDate->date(), QDate(2024, 3, 11));
    }

    void clickInAnotherMonthAppliesIt()
    {
        SideBarFixture f;
        const int groceries = f.categoryId("Groceries");
        const int salary = f.categoryId("Salary");
        f.addRow(day(2024, 3, 5), 0, 30, groceries);
        f.addRow(day(2024, 4, 5), 0, 40, groceries);
        f.addRow(day(2024, 4, 6), 500, 0, salary);
        // A monthly expense of 100.00 due on the 10th from April on.
        f.exec("INSERT INTO schedule (tnext, stype, inflow, outflow, catid, typeid, notes, hold) VALUES "
               "(#2024-04-10#, 4, 0, 100, " + QString::number(groceries) + ", 1, 'rent', 0)");
        // The schedule was written to the database directly, so the schedules are reloaded; -1 is
        // passed as the id to refresh with.
        f.dm->schedules().RefreshSchedules(-1);
        f.window->RefreshAfterChange();
        // Nothing is expected in March: the rent is first due on 10 April.
        QCOMPARE(f.bar().laExpectedExpense->text(), money(0));
        // Salary is made the current category before the switch, so the category kept across the
        // month change is checked below.
        QVERIFY(f.dm->categories().quCategories().locate("catid", salary));

        // The category's transactions are read once, for the category kept, not first for the
        // list's first row.
        DataSet &categoryRows = f.dm->categories().quTransCat();
        const int categoryReads = categoryRows.requeryCount();
        QCalendarWidget &calendar = *f.bar().mcActivityCalendar;
        showMonth(calendar, 2024, 4);
        clickDay(calendar, 20);
        // One read more than before, bound to Salary: the category list was read once for the kept
        // category.
        QCOMPARE(categoryRows.requeryCount(), categoryReads + 1);
        QCOMPARE(categoryRows.param(QStringLiteral("catid")).toInt(), salary);
        QCOMPARE(f.area().CalendarMonth(), 202404);
        QCOMPARE(f.area().MonthFirstDay(), day(2024, 4, 1));
        QCOMPARE(f.area().MonthLastDay(), day(2024, 4, 30));
        QCOMPARE(f.fromDate(), day(2024, 4, 1));
        QCOMPARE(f.toDate(), day(2024, 5, 1));
        QCOMPARE(f.dm->categories().quCategories().value("catid").toInt(), salary);
        QCOMPARE(f.dm->categories().quTransCat().recordCount(), 1);
        QCOMPARE(f.bar().laExpenses->text(), money(40));
        QCOMPARE(f.bar().laIncome->text(), money(500));
        QCOMPARE(f.bar().laExpectedExpense->text(), money(100));
        // Worked numbers for April: income 500, expenses 40 and the rent of 100 expected, so the
        // expected total is 360.
        QCOMPARE(f.bar().laExpectedTotal->text(), money(500 - 40 - 100));
        // April is after today's month: the balance carried to its end, the rent of the 10th included.
        QCOMPARE(f.bar().laRunningTotal->text(), money(500 - 40 - 30 - 100));
        // The expected total's colour compares income with actual plus expected expense: 500
        // against 140.
        QCOMPARE(f.bar().ShapeExpectedTotal->brushColor(), rgb(SideBarArea::TotalColor(500, 140)));
    }

    void dayMode_data()
    {
        // Steps: "c<day>" a click, "d<day>" a double-click, all in March 2024.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<int>("shownDay"); // 0: the whole month
        QTest::newRow("double-click shows the day") << "d10" << true << 10;
        QTest::newRow("again shows the month") << "d10 d10" << false << 0;
        QTest::newRow("third time the day again") << "d10 d10 d10" << true << 10;
        QTest::newRow("double-click another day moves it") << "d10 d12" << true << 12;
        QTest::newRow("click another day ends it") << "d10 c12" << false << 0;
        QTest::newRow("click the same day keeps it") << "d10 c10" << true << 10;
    }

    void dayMode()
    {
        QFETCH(QString, steps);
        QFETCH(bool, dayMode);
        QFETCH(int, shownDay);
        SideBarFixture f;
        const int groceries = f.categoryId("Groceries");
        f.addRow(day(2024, 3, 10), 0, 10, groceries);
        f.addRow(day(2024, 3, 12), 0, 12, groceries);
        f.window->RefreshAfterChange();
        QCalendarWidget &calendar = *f.bar().mcActivityCalendar;
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            // The first letter picks the action and the rest is the day, so "d10" is a
            // double-click on the 10th.
            const int target = step.mid(1).toInt();
            if (step.startsWith(QLatin1Char('d')))
                doubleClickDay(calendar, target);
            else
                clickDay(calendar, target);
        }
        QCOMPARE(f.area().DayMode(), dayMode);
        if (shownDay > 0) {
            // Day mode narrows the list to one day, [10, 11) for the 10th, which holds one of the
            // two rows.
            QCOMPARE(f.fromDate(), day(2024, 3, shownDay));
            QCOMPARE(f.toDate(), day(2024, 3, shownDay + 1));
            QCOMPARE(f.dm->transactions().quTransactions().recordCount(), 1);
            QCOMPARE(f.area().ModeDay(), day(2024, 3, shownDay));
        } else {
            QCOMPARE(f.fromDate(), day(2024, 3, 1));
            QCOMPARE(f.toDate(), day(2024, 4, 1));
            QCOMPARE(f.dm->transactions().quTransactions().recordCount(), 2);
        }
        // The figures stay those of the month in either mode.
        QCOMPARE(f.bar().laExpenses->text(), money(22));
        // The categories query keeps the month's start even in day mode.
        QCOMPARE(f.dm->categories().quCategories().param("from_date").toDouble(), day(2024, 3, 1));
    }

    // The month arrows, the month menu and the year box turn the calendar's page: the period, the
    // lists and the figures follow the month in view, on the same day of it where there is one.
    void pageTurnsMoveThePeriod_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QDate>("startDay");
        QTest::addColumn<QDate>("shownDay");
        QTest::newRow("next arrow") << "next" << Today << QDate(2024, 4, 15);
        QTest::newRow("previous arrow") << "previous" << Today << QDate(2024, 2, 15);
        QTest::newRow("month menu") << "menu" << Today << QDate(2024, 4, 15);
        QTest::newRow("year box") << "year" << Today << QDate(2025, 3, 15);
        // 31 January moved on a month becomes 29 February, the last day of 2024's February, since
        // no 31st exists.
        QTest::newRow("shorter month") << "next" << QDate(2024, 1, 31) << QDate(2024, 2, 29);
    }

    void pageTurnsMoveThePeriod()
    {
        QFETCH(QString, how);
        QFETCH(QDate, startDay);
        QFETCH(QDate, shownDay);
        SideBarFixture f;
        f.addRow(Dates::toDays(shownDay), 0, 25, f.categoryId("Groceries"), "shown month");
        QCalendarWidget &calendar = *f.bar().mcActivityCalendar;
        // setCalendarDate followed by the click handler applies the start day as the period, so
        // the list begins empty: the only row is in the month turned to.
        f.area().setCalendarDate(startDay);
        f.area().mcActivityCalendarClick();
        QCOMPARE(f.dm->transactions().quTransactions().recordCount(), 0);

        if (how == "next" || how == "previous") {
            auto *arrow =
                calendar.findChild<QToolButton *>(how == "next" ? "qt_calendar_nextmonth" : "qt_calendar_prevmonth");
            QVERIFY(arrow);
            QTest::mouseClick(arrow, Qt::LeftButton);
        } else if (how == "menu") {
            auto *button = calendar.findChild<QToolButton *>("qt_calendar_monthbutton");
            QVERIFY(button && button->menu());
            // The month menu holds one action per month in order, so April is index 3.
            button->menu()->actions().at(shownDay.month() - 1)->trigger();
        } else {
            auto *year = calendar.findChild<QSpinBox *>("qt_calendar_yearedit");
            QVERIFY(year);
            year->setValue(shownDay.year());
            // Emitted after setValue as leaving the year box would, so the calendar takes the new
            // year.
            Q_EMIT year->editingFinished();
        }
        QCOMPARE(calendar.selectedDate(), shownDay);
        // The yyyymm form, e.g. 2025 × 100 + 3 = 202503.
        QCOMPARE(f.area().CalendarMonth(), shownDay.year() * 100 + shownDay.month());
        QCOMPARE(f.fromDate(), Dates::toDays(QDate(shownDay.year(), shownDay.month(), 1)));
        QCOMPARE(f.dm->transactions().quTransactions().recordCount(), 1);
        QCOMPARE(f.bar().laExpenses->text(), money(25));
        QCOMPARE(f.bar().edDate->date(), shownDay);
    }

    void keysMoveThePeriod()
    {
        SideBarFixture f;
        QCalendarWidget &calendar = *f.bar().mcActivityCalendar;
        auto *view = calendar.findChild<QAbstractItemView *>();
        view->setFocus();
        // PageDown moves the selection a month, from 15 March to 15 April, and that applies April
        // as the period.
        QTest::keyClick(view, Qt::Key_PageDown); // a month on
        QCOMPARE(calendar.selectedDate(), QDate(2024, 4, 15));
        QCOMPARE(f.area().CalendarMonth(), 202404);
        QCOMPARE(f.fromDate(), day(2024, 4, 1));
        // Return enters day mode on the selected day, so the period starts on 15 April.
        QTest::keyClick(view, Qt::Key_Return); // the keyboard's double-click
        QVERIFY(f.area().DayMode());
        QCOMPARE(f.fromDate(), day(2024, 4, 15));
    }

    void addPageFollowsTheTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("schedulePage");
        QTest::newRow("transactions") << 0 << false;
        QTest::newRow("recurring") << 1 << true;
        QTest::newRow("categories") << 2 << false;
        QTest::newRow("overview") << 3 << false;
    }

    void addPageFollowsTheTab()
    {
        QFETCH(int, tab);
        QFETCH(bool, schedulePage);
        SideBarFixture f;
        f.window->form().pcMain->setCurrentIndex(tab);
        // Of the four main tabs only index 1, Recurring, shows the add-schedule page.
        QCOMPARE(f.bar().pcAdd->currentWidget(), schedulePage ? f.bar().tsAddSchedule : f.bar().tsAddTransaction);
        // Switching through Overview1Click with the tab constants moves the add page the same way
        // as setting the tab index.
        f.window->Overview1Click(TfmMain::TabTransactions);
        QCOMPARE(f.bar().pcAdd->currentWidget(), f.bar().tsAddTransaction);
        f.window->Overview1Click(TfmMain::TabSchedule);
        QCOMPARE(f.bar().pcAdd->currentWidget(), f.bar().tsAddSchedule);
    }

    void addRecurringStartsANewSchedule()
    {
        SideBarFixture f;
        f.window->Overview1Click(TfmMain::TabSchedule);
        QList<int> asked; // the key of each schedule shown in the dialog
        f.prompts.scheduleEditor = [&asked](TSchedule &schedule) {
            // The editor stub records each schedule's Id, and its return value of 2 closes it as
            // Cancel.
            asked << schedule.Id;
            return 2; // Cancel
        };
        QTest::mouseClick(f.bar().btAddSchedule, Qt::LeftButton);
        // One Id of 0: a single dialog opened, for a schedule not yet stored.
        QCOMPARE(asked, QList<int>({0}));
    }

    void typeButtonsReloadThePicker()
    {
        SideBarFixture f;
        QComboBox *picker = f.bar().cbCategory;
        picker->setCurrentIndex(picker->findText("Groceries"));
        f.bar().rbInFlow->click();
        // The income button reloads the picker with income categories and falls back to Unknown;
        // Groceries is then gone.
        QCOMPARE(picker->currentText(), QString("Unknown"));
        QVERIFY(picker->findText("Salary") > 0);
        QCOMPARE(picker->findText("Groceries"), -1);
        f.bar().rbRefund->click();
        // A refund lists the expense categories again, so Groceries returns, but the choice still
        // resets to Unknown.
        QVERIFY(picker->findText("Groceries") > 0);
        QCOMPARE(picker->currentText(), QString("Unknown"));
    }

    // "Add new..." files the new category under the checked type and selects it in the side bar.
    void addNewCategoryWithRefund()
    {
        SideBarFixture f;
        f.bar().rbRefund->click();
        // The editor stub names the category and accepts it.
        f.prompts.categoryEditor = [](TCategory &category) {
            category.Name = QStringLiteral("Deposits back");
            return true;
        };
        CategoryPicker *picker = f.bar().cbCategory;
        picker->showPopup();
        QAbstractItemView *list = picker->view();
        QTRY_VERIFY(list->isVisible());
        // The last entry of the popup is taken here as "Add new..."; Return on it opens the
        // category editor.
        list->setCurrentIndex(list->model()->index(picker->count() - 1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());

        const int key = f.categoryId("Deposits back");
        QVERIFY(key > 0);
        // The new category is stored with type 3, the refund type checked in the side bar.
        QCOMPARE(f.dm->categories().CategoryTypeId(0, key), 3);
        QCOMPARE(picker->currentText(), QString("Deposits back"));
        QVERIFY(f.bar().rbRefund->isChecked());
        f.typeAmount("4.20");
        f.area().btAddTransactionClick();
        QCOMPARE(f.dm->transactions().quTransactions().value("catid").toInt(), key);
        // The entry uses the new category and keeps the refund type.
        QCOMPARE(f.dm->transactions().quTransactions().value("typeid").toInt(), 3);
    }

    void refreshAfterChangeShowsOutsideChanges()
    {
        SideBarFixture f;
        // Salary of 250 in March and groceries of 50 in February: the list shows only March, while
        // the running total spans both months, 200.
        f.addRow(day(2024, 3, 1), 250, 0, f.categoryId("Salary"));
        f.addRow(day(2024, 2, 1), 0, 50, f.categoryId("Groceries"));
        f.window->RefreshAfterChange();
        QCOMPARE(f.bar().laIncome->text(), money(250));
        QCOMPARE(f.bar().laRunningTotal->text(), money(200));
        QCOMPARE(f.bar().ShapeNetIncome->brushColor(), QColor(102, 255, 104));
        // The March list holds one row, so the current row is the salary; deleting it leaves
        // income 0 and a running total of -50.
        f.dm->transactions().DeleteTransaction(f.dm->transactions().quTransactions().value("tid").toInt());
        f.window->RefreshAfterChange();
        QCOMPARE(f.bar().laIncome->text(), money(0));
        QCOMPARE(f.bar().laRunningTotal->text(), money(-50));
        QCOMPARE(f.bar().ShapeRunningTotal->brushColor(), QColor(255, 102, 104));
    }

    // On a large book without kept sums (until its next open) the month shows before its balance,
    // which follows without a click.
    void runningTotalFollowsTheMonthOnALargeBook()
    {
        SideBarFixture f;
        f.addRow(day(2023, 12, 1), 900, 0, f.categoryId("Salary"));
        f.addRow(day(2024, 3, 2), 0, 40, f.categoryId("Groceries"));
        // Without the sum triggers, and with a threshold of 0, the running total has to be added
        // up in the background rather than read from kept sums.
        StoredSums::dropTriggers(f.dm->connection());
        f.dm->period().runningTotals().setBackgroundThreshold(0);
        f.dm->period().runningTotals().reset();
        f.window->RefreshAfterChange();
        QCOMPARE(f.bar().laExpenses->text(), money(40));
        // Until that finishes the label shows an ellipsis with a tooltip, while the month's own
        // figures already show.
        QCOMPARE(f.bar().laRunningTotal->text(), QStringLiteral("\u2026"));
        QCOMPARE(f.bar().laRunningTotal->toolTip(), QStringLiteral("Adding up all transactions..."));
        // QTRY_COMPARE keeps the event loop turning until the background sum arrives: 900 - 40 =
        // 860.
        QTRY_COMPARE(f.bar().laRunningTotal->text(), money(860));
        QCOMPARE(f.bar().ShapeRunningTotal->brushColor(), QColor(102, 255, 104));
    }
};

// Builds the application object and runs every private slot; the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestSideBar)
#include "tst_sidebar.moc"
