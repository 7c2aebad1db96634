// The Transactions and Recurring tabs: deleting and editing rows, row styles, the category swatch,
// column auto-fit, sorting by the titles, the search boxes and the mouse wheel.
#include "BudgetRows.h"
#include "GridWindowFixture.h"
#include "SystemColors.h"
#include "areas/SideBar.h"
#include "engine/DataSetModel.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "formats.h"
#include "schedule_rules.h"
#include "ui_main.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace BudgetRows;

namespace {

// The day the tests reckon from: the expected colours, next dates and offered schedule dates are
// worked out against 10 March 2024, so "yesterday" in the style rows is 9 March and "later" on 20
// March still falls in the same month.
const QDate today(2024, 3, 10);

// Joins the notes of every record in the data set's present order with '|', so rows A, B, C give
// "A|B|C" and an empty set gives an empty string; comparing these strings checks both which rows
// remain and their order.
QString notesOf(DataSet &dataSet)
{
    QStringList notes;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        notes << dataSet.valueAt(row, QStringLiteral("notes")).toString();
    return notes.join(QLatin1Char('|'));
}

// Looks an action up by object name; a missing name aborts the whole run with qFatal at once
// rather than failing later on a null pointer.
QAction *action(TfmMain &window, const char *name)
{
    auto *found = window.findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

// Same lookup for grids by object name, with the same qFatal on a missing name.
DataGrid *grid(TfmMain &window, const QString &name)
{
    auto *found = window.findChild<DataGrid *>(name);
    if (!found)
        qFatal("no grid %s", qPrintable(name));
    return found;
}

// The centre of a data cell, in viewport coordinates.
QPoint cellCentre(DataGrid &grid, int row, const QString &field)
{
    // The field is mapped to its model column first, because the column order of the grid is not
    // the field order.
    return grid.visualRect(grid.model()->index(row, grid.columnOfField(field))).center();
}

// A point on the title row, x pixels into the given visual column.
QPoint titlePoint(DataGrid &grid, int visual, int x)
{
    // sectionViewportPosition takes a logical index, so the visual column is converted first; with
    // visual column 1 starting at 80 pixels and x = 20 the point is (100, half the title row's
    // height).
    const QHeaderView *header = grid.horizontalHeader();
    return QPoint(header->sectionViewportPosition(header->logicalIndex(visual)) + x, header->height() / 2);
}

// Press, release, double-click, release: what the window system sends for a double-click.
void doubleClickTitle(DataGrid &grid, const QPoint &point)
{
    // The events go to the title row's viewport, which is where the header widget takes its mouse
    // input.
    QWidget *titles = grid.horizontalHeader()->viewport();
    // The global position is derived from the same point so both coordinates in each event agree.
    const QPointF global = titles->mapToGlobal(QPointF(point));
    // The first press and release form an ordinary click, so a double-click in a title's middle
    // can also sort once; autoFitPicksTheBorder relies on that.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        // Buttons held are empty on a release and the left button on a press or double-click,
        // matching the order a real double-click produces.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(point), global, Qt::LeftButton, held, Qt::NoModifier);
        // sendEvent is synchronous, so callers can check the fitted column and sort keys right
        // after this returns.
        QApplication::sendEvent(titles, &event);
    }
}

// Three transactions A, B, C on the 1st to 3rd of the month, and schedules A, B, C.
struct ThreeOfEach
{
    // A on 1 March for 10, B on 2 March for 20, C on 3 March for 30; only B is in Rent, so Food's
    // own list holds A|C; every schedule is a monthly Food expense of 5, not held, next due on 1
    // to 3 April.
    explicit ThreeOfEach(GridWindowFixture &f)
    {
        // Food gets an outline and fill colour so it has a swatch, while Rent has none.
        food = addCategory(f.dm(), QStringLiteral("Food"), ttExpense, clOlive, RGBColor(255, 230, 160));
        rent = addCategory(f.dm(), QStringLiteral("Rent"), ttExpense);
        const char *notes[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            // The i == 1 test puts B alone in Rent.
            addTransaction(f.dm(), QDate(2024, 3, 1 + i), ttExpense, 10 * (i + 1), i == 1 ? rent : food,
                           QLatin1String(notes[i]));
            addSchedule(f.dm(), ttExpense, 5, food, ScheduleCode::Monthly, QDate(2024, 4, 1 + i), {}, false,
                        QLatin1String(notes[i]));
        }
        // The window opens only after every row is in the database, so its lists load all six
        // rows.
        f.open();
        // The schedule list has no order of its own.
        f.main().recurringTab().grid().setSortList({{QStringLiteral("notes"), false}});
    }
    // Category ids returned by addCategory, kept for tests that locate Food or compare a
    // schedule's category with Rent.
    int food = 0;
    int rent = 0;
};

} // namespace

// Each private slot is one test and each slot ending in _data supplies its rows; every test builds
// its own GridWindowFixture, so no data or window state passes between tests.
class TestGrids : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty button means the Delete key is pressed on the grid; otherwise the named action is
    // triggered. The category list is only tried by key.
    void deleteOnEmptyGridAsksNothing_data()
    {
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QString>("button");
        QTest::newRow("transactions, key") << "grTransactions"
                                           << "";
        QTest::newRow("transactions, button") << "grTransactions"
                                              << "btTransactionDelete";
        QTest::newRow("schedules, key") << "grSchedule"
                                        << "";
        QTest::newRow("schedules, button") << "grSchedule"
                                           << "ToolButton4";
        QTest::newRow("category transactions, key") << "grTransCat"
                                                    << "";
    }

    // With no rows added the grids are empty, and a delete must return without asking anything.
    void deleteOnEmptyGridAsksNothing()
    {
        QFETCH(QString, gridName);
        QFETCH(QString, button);
        GridWindowFixture f;
        f.open();
        if (button.isEmpty())
            QTest::keyClick(grid(f.main(), gridName), Qt::Key_Delete);
        else
            action(f.main(), button.toLatin1())->trigger();
        // prompts().questions records every confirmation text asked, so an empty list proves no
        // dialog was shown.
        QCOMPARE(f.prompts().questions, QStringList());
    }

    // Rows come in the notes order A|B|C: deleting C leaves A|B on B, deleting B leaves A|C with C
    // moving up into its place, deleting A leaves B|C on B, and answering no keeps all three on B.
    void deleteLandsOnNeighbour_data()
    {
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("current");
        // The same four cases run on the transactions grid and the schedule grid, tagged with the
        // grid's name.
        for (const char *name : {"grTransactions", "grSchedule"}) {
            const QByteArray tag(name);
            QTest::newRow(tag + ", last row") << name << 2 << true << "A|B"
                                              << "B";
            QTest::newRow(tag + ", middle row") << name << 1 << true << "A|C"
                                                << "C";
            QTest::newRow(tag + ", first row") << name << 0 << true << "B|C"
                                               << "B";
            QTest::newRow(tag + ", answered no") << name << 1 << false << "A|B|C"
                                                 << "B";
        }
    }

    void deleteLandsOnNeighbour()
    {
        QFETCH(QString, gridName);
        QFETCH(int, row);
        QFETCH(bool, yes);
        QFETCH(QString, left);
        QFETCH(QString, current);
        GridWindowFixture f;
        ThreeOfEach data(f);
        DataGrid *shown = grid(f.main(), gridName);
        DataSet &dataSet = *shown->dataSet();
        // Moving the data set's record sets the row the Delete key acts on.
        dataSet.moveTo(row);
        // The queued answer is consumed by the confirmation asked by the delete.
        f.prompts().confirmations.enqueue(yes);
        QTest::keyClick(shown, Qt::Key_Delete);

        // The two grids ask different questions, so the expected text is picked by grid name.
        const QString question = gridName == QLatin1String("grSchedule")
                                     ? QStringLiteral("Delete selected item(s)?")
                                     : QStringLiteral("Delete selected transaction(s)?");
        QCOMPARE(f.prompts().questions, QStringList{question});
        QCOMPARE(notesOf(dataSet), left);
        QCOMPARE(dataSet.value(QStringLiteral("notes")).toString(), current);
        // The view's current row must follow the data set's record after the delete, or Delete and
        // Edit would act on a row other than the one shown.
        QCOMPARE(shown->currentIndex().row(), dataSet.recNo());
    }

    // Delete and Edit act on the current row when nothing else is selected, so the current row is
    // always shown selected: after a change of month, and after a grid's selection was cleared.
    void currentRowIsShownSelected_data()
    {
        QTest::addColumn<QString>("gridName");
        QTest::newRow("transactions, month change") << "grTransactions";
        QTest::newRow("category's transactions, selection cleared") << "grTransCat";
    }

    void currentRowIsShownSelected()
    {
        QFETCH(QString, gridName);
        GridWindowFixture f;
        ThreeOfEach data(f);
        // D and E are April rows, added so that the month change leaves a list with two rows.
        addTransaction(f.dm(), QDate(2024, 4, 3), ttExpense, 4, data.food, QStringLiteral("D"));
        addTransaction(f.dm(), QDate(2024, 4, 5), ttExpense, 5, data.food, QStringLiteral("E"));
        DataGrid *shown = grid(f.main(), gridName);
        // April, on a day without transactions: the list stays on its first row.
        f.main().sideBar().setCalendarDate(QDate(2024, 4, 20));
        f.main().sideBar().mcActivityCalendarClick();
        // Makes Food the current category, so the category's transaction list shows Food's rows.
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("catid"), data.food));
        shown->dataSet()->moveTo(1);
        // Clearing the selection is the case under test: the grid must select its current row
        // again by itself.
        shown->clearSelection();

        const int current = shown->dataSet()->recNo();
        QCOMPARE(current, 1);
        QCOMPARE(shown->currentIndex().row(), current);
        QVERIFY(shown->selectionModel()->isRowSelected(current, {}));
        // Exactly one row may be shown selected, the current one.
        QCOMPARE(shown->selectionModel()->selectedRows().size(), 1);
        f.prompts().confirmations.enqueue(true);
        // With nothing else selected the Delete key acts on the current row; "D" left afterwards
        // means the second of two rows was removed.
        QTest::keyClick(shown, Qt::Key_Delete);
        QCOMPARE(notesOf(*shown->dataSet()), QStringLiteral("D"));
        // After the delete the new current row is shown selected too.
        QVERIFY(shown->selectionModel()->isRowSelected(shown->currentIndex().row(), {}));
    }

    // The selected rows are deleted all or none: when the second is refused the first stays too, the
    // lists show every row on the row that was current, and the error travels on to the error report.
    void failedDeleteKeepsEveryRow_data()
    {
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QString>("refused");
        // In the transactions and schedule grids B is current and refused; in Food's list A and C
        // are both selected and C is refused, so A's deletion must be undone as well.
        QTest::newRow("one row, refused") << "grTransactions"
                                          << "B";
        QTest::newRow("second of the selected rows refused") << "grTransCat"
                                                             << "C";
        QTest::newRow("a schedule, refused") << "grSchedule"
                                             << "B";
    }

    void failedDeleteKeepsEveryRow()
    {
        QFETCH(QString, gridName);
        QFETCH(QString, refused);
        GridWindowFixture f;
        ThreeOfEach data(f);
        DataGrid *shown = grid(f.main(), gridName);
        DataSet &list = *shown->dataSet();
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("catid"), data.food));
        // Row 1 is B in the transactions and schedule lists and C in Food's list A|C.
        list.moveTo(1);
        if (gridName == QLatin1String("grTransCat")) {
            // Rows are selected whole, as a user selection would be, so both rows go to the
            // delete.
            for (const int row : {0, 1})
                shown->selectionModel()->select(shown->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Snapshots taken before the delete so that the lists can be compared afterwards for both
        // content and order.
        const QString transactionsBefore = notesOf(f.dm().transactions().quTransactions());
        const QString listBefore = notesOf(list);
        const bool schedules = gridName == QLatin1String("grSchedule");
        const QString table = schedules ? QStringLiteral("schedule") : QStringLiteral("transactions");
        // The SQL trigger aborts any delete of a row whose notes equal the refused value; arg
        // fills %1 with the notes and %2 with the table name.
        f.dm().connection().executeNative(
            QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %2 WHEN old.notes='%1' "
                           "BEGIN SELECT RAISE(ABORT, 'row %1 is kept'); END")
                .arg(refused, table));
        // The confirmation is answered yes, so the refusal comes from the database and not from
        // the user.
        f.prompts().confirmations.enqueue(true);
        try {
            // The delete methods are called directly rather than by key, so the DbError reaches
            // the test instead of the error report.
            if (schedules)
                f.main().recurringTab().DeleteSelectedSchedules(shown);
            else
                f.main().gridCommands().DeleteSelectedTransactions(shown);
            // Reached only if the delete returned without throwing.
            QFAIL("the refusal was not reported");
        } catch (const DbError &error) {
            // The trigger's own message must be carried in the error, so the user sees why the row
            // was kept.
            QVERIFY2(error.message().contains(QStringLiteral("row %1 is kept").arg(refused)),
                     qPrintable(error.message()));
        }
        // Three rows in the table proves no row was deleted, including an unrefused row in the
        // same selection.
        QCOMPARE(
            f.dm().ExecScalar(QStringLiteral("SELECT count(*) AS n FROM %1").arg(table), QStringLiteral("n")).toInt(),
            3);
        QCOMPARE(notesOf(f.dm().transactions().quTransactions()), transactionsBefore);
        QCOMPARE(notesOf(list), listBefore);
        // The data set stays on the row that was current before the failed delete.
        QCOMPARE(list.recNo(), 1);
        // The lists must not be left with their controls disabled after the exception.
        QVERIFY(!list.controlsDisabled());
        QCOMPARE(shown->currentIndex().row(), 1);
        // A full refresh must not reveal rows lost behind the lists' backs.
        f.main().RefreshAfterChange();
        QCOMPARE(notesOf(f.dm().transactions().quTransactions()), transactionsBefore);
    }

    void deletedScheduleKeepsItsTransactions()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        // The schedule list is sorted by notes, so its current row is A; its atid is the
        // schedule's id.
        const int schedule = f.dm().schedules().quSchedule().value(QStringLiteral("atid")).toInt();
        // The last argument links the transaction to schedule A through atid.
        addTransaction(f.dm(), today, ttExpense, 5, data.food, QStringLiteral("made by A"), schedule);
        f.prompts().confirmations.enqueue(true);
        // ToolButton4 is the schedule grid's delete button, as in deleteOnEmptyGridAsksNothing.
        action(f.main(), "ToolButton4")->trigger();
        QCOMPARE(notesOf(f.dm().schedules().quSchedule()), QStringLiteral("B|C"));
        // The linked transaction is still stored after its schedule is gone.
        QCOMPARE(f.dm()
                     .ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions WHERE atid=%1").arg(schedule),
                                 QStringLiteral("n"))
                     .toInt(),
                 1);
    }

    void oneConfirmationForSeveralRows()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        addTransaction(f.dm(), QDate(2024, 3, 4), ttExpense, 4, data.food, QStringLiteral("D"));
        addTransaction(f.dm(), QDate(2024, 3, 5), ttExpense, 5, data.food, QStringLiteral("E"));
        // D and E are added after the window opened, so the lists are reloaded before use.
        f.main().RefreshAfterChange();
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("catid"), data.food));
        DataGrid *list = &f.main().categoriesTab().transactionsGrid();
        // Food's list spans A, C, D and E; B is Rent.
        QCOMPARE(notesOf(f.dm().categories().quTransCat()), QStringLiteral("A|C|D|E"));
        // Rows 0, 2 and 3 are A, D and E.
        for (const int row : {0, 2, 3})
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f.prompts().confirmations.enqueue(true);
        QTest::keyClick(list, Qt::Key_Delete);

        // Three rows are deleted after a single question.
        QCOMPARE(f.prompts().questions.size(), 1);
        QCOMPARE(notesOf(f.dm().categories().quTransCat()), QStringLiteral("C"));
        // All three selected rows also leave the month's transactions, where only B and C remain.
        QCOMPARE(notesOf(f.dm().transactions().quTransactions()), QStringLiteral("B|C"));
    }

    // Each row gives a schedule and the field whose cell is checked: held and overdue rows are
    // magenta; an expense due in March shows its Out amount in yellow and income its In amount in
    // lime; ended rows have grey text and no amount colour; Random schedules get none of these
    // colours.
    void scheduleRowStyles_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::addColumn<int>("stype");
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QDate>("next");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("text");

        // Held as int so it fits the int column stype alongside ScheduleCode::Random.
        const int monthly = ScheduleCode::Monthly;
        const QDate yesterday = today.addDays(-1);
        // 20 March is after today but in the same month, so a schedule due then counts as due this
        // month.
        const QDate later = QDate(2024, 3, 20);
        const QDate nextMonth = QDate(2024, 4, 2);
        // The schedule was due on 9 March and is held, so the name cell is magenta.
        QTest::newRow("held, overdue") << true << monthly << 1 << yesterday << QDate() << "name" << false << "magenta"
                                       << "black";
        // A selected row keeps magenta in its hold cell while the other cells take the palette's
        // highlight.
        QTest::newRow("held, overdue, selected: the hold cell")
            << true << monthly << 1 << yesterday << QDate() << "hold" << true << "magenta"
            << "black";
        QTest::newRow("held, overdue, selected: other cells")
            << true << monthly << 1 << yesterday << QDate() << "name" << true << "highlight"
            << "highlightedText";
        // The amount colour wins over the held colour in the Out cell.
        QTest::newRow("held, overdue, its amount is due")
            << true << monthly << 1 << yesterday << QDate() << "outflow" << false << "yellow"
            << "black";
        QTest::newRow("held, not yet due") << true << monthly << 1 << later << QDate() << "name" << false << "base"
                                           << "black";
        // End date 5 March falls before the next date of 20 March, so the schedule has ended and
        // its text is grey.
        QTest::newRow("ended") << false << monthly << 1 << later << QDate(2024, 3, 5) << "name" << false << "base"
                               << "grey";
        QTest::newRow("ended: no amount colour")
            << false << monthly << 1 << later << QDate(2024, 3, 5) << "outflow" << false << "base"
            << "grey";
        QTest::newRow("ended, selected") << false << monthly << 1 << later << QDate(2024, 3, 5) << "name" << true
                                         << "highlight"
                                         << "highlightedText";
        // A Random schedule stays base even when held and overdue.
        QTest::newRow("random, held, overdue")
            << true << int(ScheduleCode::Random) << 1 << yesterday << QDate() << "hold" << false << "base"
            << "black";
        QTest::newRow("random, amount in the month")
            << false << int(ScheduleCode::Random) << 1 << later << QDate() << "outflow" << false << "base"
            << "black";
        // typeId 1 makes an expense, so Out is coloured and In stays base.
        QTest::newRow("expense due: Out") << false << monthly << 1 << later << QDate() << "outflow" << false << "yellow"
                                          << "black";
        QTest::newRow("expense due: In is 0")
            << false << monthly << 1 << later << QDate() << "inflow" << false << "base"
            << "black";
        // The amount colour is kept even in a selected row.
        QTest::newRow("expense due, selected")
            << false << monthly << 1 << later << QDate() << "outflow" << true << "yellow"
            << "black";
        // typeId 2 makes income, and its In cell is lime.
        QTest::newRow("income due: In") << false << monthly << 2 << later << QDate() << "inflow" << false << "lime"
                                        << "black";
        // The last day of March still counts as due in the month.
        QTest::newRow("due on the month's last day")
            << false << monthly << 1 << QDate(2024, 3, 31) << QDate() << "outflow" << false << "yellow"
            << "black";
        // 2 April is next month, so the amount has no colour.
        QTest::newRow("due next month") << false << monthly << 1 << nextMonth << QDate() << "outflow" << false << "base"
                                        << "black";
        // End date equal to the next date is not ended, since ended needs end < next.
        QTest::newRow("running to its end date")
            << false << monthly << 1 << later << later << "outflow" << false << "yellow"
            << "black";
    }

    void scheduleRowStyles()
    {
        QFETCH(bool, hold);
        QFETCH(int, stype);
        QFETCH(int, typeId);
        QFETCH(QDate, next);
        QFETCH(QDate, end);
        QFETCH(QString, field);
        QFETCH(bool, highlighted);
        QFETCH(QString, background);
        QFETCH(QString, text);
        GridWindowFixture f;
        // The category takes the same type as the schedule, so income or expense follows typeId.
        const int category = addCategory(f.dm(), QStringLiteral("Gym"), typeId);
        addSchedule(f.dm(), typeId, 25, category, stype, next, end, hold, QStringLiteral("membership"));
        f.open();
        DataGrid &schedules = f.main().recurringTab().grid();
        const QPalette colors = schedules.palette();
        // Maps the names used in the data rows to real colours; base, highlight and the grey text
        // come from the grid's own palette, so the test holds under any style.
        const QHash<QString, QColor> named = {
            {QStringLiteral("magenta"), QColor(255, 0, 255)},
            {QStringLiteral("yellow"), QColor(255, 255, 0)},
            {QStringLiteral("lime"), QColor(0, 255, 0)},
            {QStringLiteral("base"), colors.color(QPalette::Base)},
            {QStringLiteral("highlight"), colors.color(QPalette::Active, QPalette::Highlight)},
            {QStringLiteral("black"), QColor(Qt::black)},
            {QStringLiteral("grey"), SystemColors::grayText(colors)},
            {QStringLiteral("highlightedText"), colors.color(QPalette::Active, QPalette::HighlightedText)}};

        const CellStyle style =
            schedules.cellStyle(schedules.model()->index(0, schedules.columnOfField(field)), highlighted, false);
        QCOMPARE(style.background, named.value(background));
        QCOMPARE(style.text, named.value(text));
        // Ended and Random schedules have no next date to show.
        const bool ended = end.isValid() && end < next;
        const QString nextText = schedules.cellText(schedules.model()->index(0, schedules.columnOfField("tnext")));
        QCOMPARE(nextText.isEmpty(), ended || stype == ScheduleCode::Random);
    }

    void holdShowsACheckMark()
    {
        GridWindowFixture f;
        // Category 0 means no category; only the hold flag differs between the two schedules.
        addSchedule(f.dm(), ttExpense, 25, 0, ScheduleCode::Monthly, QDate(2024, 4, 1), {}, true);
        addSchedule(f.dm(), ttExpense, 25, 0, ScheduleCode::Monthly, QDate(2024, 4, 1), {}, false);
        f.open();
        DataGrid &schedules = f.main().recurringTab().grid();
        // Sorting by hold with true, the descending order from titleClicksSort, fixes which row is
        // the held one.
        schedules.setSortList({{QStringLiteral("hold"), true}});
        const int column = schedules.columnOfField(QStringLiteral("hold"));
        // A held schedule shows a check mark, U+2713, and one not held shows nothing.
        QCOMPARE(schedules.cellText(schedules.model()->index(0, column)), QString(QChar(0x2713)));
        QCOMPARE(schedules.cellText(schedules.model()->index(1, column)), QString());
    }

    void scheduleMadeTransactionsInItalics()
    {
        GridWindowFixture f;
        addTransaction(f.dm(), QDate(2024, 3, 1), ttExpense, 5, 0, QStringLiteral("by hand"));
        // The last argument sets the transaction's schedule link, as in
        // deletedScheduleKeepsItsTransactions; a non-zero link is enough for italics even though
        // the test adds no schedule.
        addTransaction(f.dm(), QDate(2024, 3, 2), ttExpense, 5, 0, QStringLiteral("by schedule"), 7);
        f.open();
        DataGrid &transactions = f.main().transactionsTab().grid();
        const auto italic = [&](int row) {
            // Column 0 is enough, as the font belongs to the whole row.
            return transactions.cellStyle(transactions.model()->index(row, 0), false, false).font.italic();
        };
        QVERIFY(!italic(0));
        QVERIFY(italic(1));
    }

    void categorySwatch()
    {
        GridWindowFixture f;
        // clNavy resolves to (0, 0, 128) for the outline.
        const int coloured = addCategory(f.dm(), QStringLiteral("Food"), ttExpense, clNavy, RGBColor(255, 200, 0));
        const int plain = addCategory(f.dm(), QStringLiteral("Rent"), ttExpense);
        // System colour constants are resolved through the grid's palette; clHighlight becomes the
        // palette's highlight.
        const int systemColours = addCategory(f.dm(), QStringLiteral("Fuel"), ttExpense, clWindowText, clHighlight);
        addTransaction(f.dm(), QDate(2024, 3, 1), ttExpense, 5, coloured, QStringLiteral("coloured"));
        addTransaction(f.dm(), QDate(2024, 3, 2), ttExpense, 5, plain, QStringLiteral("plain"));
        addTransaction(f.dm(), QDate(2024, 3, 3), ttExpense, 5, 0, QStringLiteral("no category"));
        addTransaction(f.dm(), QDate(2024, 3, 4), ttExpense, 5, systemColours, QStringLiteral("system colours"));
        f.open();
        DataGrid &transactions = f.main().transactionsTab().grid();

        const std::optional<Swatch> swatch = transactions.swatchAt(0);
        QVERIFY(swatch);
        QCOMPARE(swatch->outline, QColor(0, 0, 128));
        QCOMPARE(swatch->fill, QColor(255, 200, 0));
        // A category without colours, and a row without a category, give no swatch.
        QVERIFY(!transactions.swatchAt(1));
        QVERIFY(!transactions.swatchAt(2));
        QCOMPARE(transactions.swatchAt(3)->fill, transactions.palette().color(QPalette::Highlight));

        // Drawn at the right end of the "Category" cell, over the unselected second row's text.
        transactions.setCurrentIndex(transactions.model()->index(1, 0));
        const QImage image = transactions.viewport()->grab().toImage();
        const QRect cell =
            transactions.visualRect(transactions.model()->index(0, transactions.columnOfField(QStringLiteral("name"))));
        // The swatch is a square two pixels shorter than the cell's height.
        const int size = DataGrid::swatchSize(cell);
        QCOMPARE(size, cell.height() - 2);
        // Half a swatch in from the cell's right edge lies inside the swatch and shows its fill.
        QCOMPARE(image.pixelColor(cell.right() - size / 2, cell.center().y()), QColor(255, 200, 0));
        // Four pixels past the swatch's left edge is outside it, so the fill does not cover the
        // cell.
        QVERIFY(image.pixelColor(cell.right() - size - 4, cell.center().y()) != QColor(255, 200, 0));
    }

    void autoFitCategoryColumn()
    {
        GridWindowFixture f;
        const QString longest = QStringLiteral("Household appliances, repairs");
        const int coloured = addCategory(f.dm(), longest, ttExpense, clNavy, clYellow);
        const int plain = addCategory(f.dm(), QStringLiteral("Rent"), ttExpense);
        addTransaction(f.dm(), QDate(2024, 3, 1), ttExpense, 5, coloured);
        // The second row has a schedule link of 3, so it is measured in italics, yet "Rent" still
        // stays narrower than the longest name.
        addTransaction(f.dm(), QDate(2024, 3, 2), ttExpense, 5, plain, QString(), 3);
        f.open();
        DataGrid &transactions = f.main().transactionsTab().grid();
        const QHeaderView *header = transactions.horizontalHeader();
        const int logical = transactions.columnOfField(QStringLiteral("name"));
        const int visual = header->visualIndex(logical);

        // On the border at the right edge of "Category".
        doubleClickTitle(transactions, titlePoint(transactions, visual, header->sectionSize(logical) - 2));
        QCOMPARE(transactions.AutoFitColumn(), visual);
        // The cell is one pixel shorter than its row and the swatch is two pixels shorter than the
        // cell; a 22-pixel row gives a 19-pixel swatch.
        const int swatch = transactions.rowHeight(0) - 1 - 2;
        QCOMPARE(transactions.AutoFitSwatchWidth(), swatch);
        QCOMPARE(transactions.AutoFitTextWidth(), transactions.fontMetrics().horizontalAdvance(longest));
        // The fitted width is the widest text plus the swatch plus a 4-pixel margin.
        QCOMPARE(header->sectionSize(logical), transactions.fontMetrics().horizontalAdvance(longest) + swatch + 4);
    }

    void autoFitMeasuresItalicsAndTitles()
    {
        GridWindowFixture f;
        // The only row comes from a schedule, so it is measured in italics; "Notes" is the widest title.
        addTransaction(f.dm(), QDate(2024, 3, 1), ttExpense, 5, 0, QStringLiteral("Wide words written here"), 4);
        // The second row's notes are empty, so only the italic row sets the width.
        addTransaction(f.dm(), QDate(2024, 3, 2), ttExpense, 5, 0, QString());
        f.open();
        DataGrid &transactions = f.main().transactionsTab().grid();
        QFont italic = transactions.font();
        italic.setItalic(true);
        const int notes = transactions.columnOfField(QStringLiteral("notes"));
        transactions.autoFitColumn(transactions.horizontalHeader()->visualIndex(notes));
        // Measured with the italic font plus the 4-pixel margin; an upright measure would give a
        // different width.
        QCOMPARE(transactions.horizontalHeader()->sectionSize(notes),
                 QFontMetrics(italic).horizontalAdvance(QStringLiteral("Wide words written here")) + 4);

        // A sorted title counts with its marker.
        transactions.setSortList({{QStringLiteral("outflow"), false}});
        const int out = transactions.columnOfField(QStringLiteral("outflow"));
        transactions.autoFitColumn(transactions.horizontalHeader()->visualIndex(out));
        // The title counts with its marker and 6 more pixels; e.g. "Out" at 22 pixels with a
        // 10-pixel marker gives 38, which beats a 25-pixel "5.00" and fits the column to 42.
        const int title = transactions.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Out")) +
                          DataGrid::SortMarkerWidth + 6;
        const int amount = transactions.fontMetrics().horizontalAdvance(QStringLiteral("5.00"));
        // The wider of title and widest figure decides, plus 4.
        QCOMPARE(transactions.horizontalHeader()->sectionSize(out), std::max(title, amount) + 4);
    }

    void autoFitEmptyColumn()
    {
        GridWindowFixture f;
        addTransaction(f.dm(), QDate(2024, 3, 1), ttExpense, 5, 0);
        f.open();
        // A grid built by hand, outside the window, holds a single column with no title text set.
        DataGrid bare;
        bare.setDataSet(&f.dm().transactions().quTransactions());
        GridColumn empty;
        empty.field = QStringLiteral("notes");
        // The starting width of 80 shows that fitting can also narrow a column.
        empty.width = 80;
        bare.setColumns({empty});
        bare.resize(300, 200);
        bare.show();
        // The only row has empty notes, so there is nothing to measure and the column falls to 10
        // pixels.
        bare.autoFitColumn(0);
        QCOMPARE(bare.horizontalHeader()->sectionSize(bare.columnOfField(QStringLiteral("notes"))), 10);
    }

    void autoFitPicksTheBorder_data()
    {
        QTest::addColumn<int>("visual");
        QTest::addColumn<int>("offset"); // from the column's left edge; negative: from its right edge
        QTest::addColumn<int>("fitted");
        QTest::addColumn<QString>("sorted"); // by the click that began the double-click: once, ascending
        // A double-click in a title's middle sorts once by that title's field, from its first
        // click; a click within 3 pixels of a border fits the column left of the border without
        // sorting; past the last title nothing is fitted and -1 is expected.
        QTest::newRow("middle of the third title") << 2 << 25 << 1 << "inflow";
        QTest::newRow("middle of the first title") << 0 << 25 << 0 << "tdate";
        QTest::newRow("left of a border") << 1 << -3 << 1 << "";
        QTest::newRow("right of a border") << 2 << 3 << 1 << "";
        QTest::newRow("right of the last title") << 5 << 10 << -1 << "";
    }

    void autoFitPicksTheBorder()
    {
        QFETCH(int, visual);
        QFETCH(int, offset);
        QFETCH(int, fitted);
        QFETCH(QString, sorted);
        GridWindowFixture f;
        f.open();
        DataGrid &transactions = f.main().transactionsTab().grid();
        const QHeaderView *header = transactions.horizontalHeader();
        QPoint point;
        // Visual 5 is the row that clicks past the titles; the others place the point from the
        // left edge for a positive offset or from the right edge for a negative one.
        if (visual < 5) {
            const int size = header->sectionSize(header->logicalIndex(visual));
            point = titlePoint(transactions, visual, offset >= 0 ? offset : size + offset);
        } else {
            // header->length() is the total width of all sections, so this point lies offset
            // pixels beyond the last title.
            point = QPoint(header->length() + offset, header->height() / 2);
        }
        doubleClickTitle(transactions, point);
        QCOMPARE(transactions.AutoFitColumn(), fitted);
        using Keys = QVector<DataSet::SortKey>;
        // A click on a border leaves the sort list empty, and a double-click in a title sorts only
        // once, ascending.
        QCOMPARE(transactions.sortList(), sorted.isEmpty() ? Keys() : Keys({{sorted, false}}));
    }

    void titleClicksSort()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        DataGrid &transactions = f.main().transactionsTab().grid();
        QWidget *titles = transactions.horizontalHeader()->viewport();
        // Clicks land 20 pixels into the title, away from its borders, so they sort and do not
        // start a fit.
        const auto click = [&](const char *field, Qt::KeyboardModifiers modifiers = {}) {
            const int logical = transactions.columnOfField(QLatin1String(field));
            QTest::mouseClick(titles, Qt::LeftButton, modifiers,
                              titlePoint(transactions, transactions.horizontalHeader()->visualIndex(logical), 20));
        };
        using Keys = QVector<DataSet::SortKey>;
        // A first click sorts ascending, and a second click on the same title reverses it.
        click("tdate");
        QCOMPARE(transactions.sortList(), Keys({{"tdate", false}}));
        click("tdate");
        QCOMPARE(transactions.sortList(), Keys({{"tdate", true}}));
        // Descending by date gives C, B, A, since they fall on the 3rd, 2nd and 1st.
        QCOMPARE(notesOf(f.dm().transactions().quTransactions()), QStringLiteral("C|B|A"));
        // Shift adds the field as a further sort key after the ones already set.
        click("name", Qt::ShiftModifier);
        QCOMPARE(transactions.sortList(), Keys({{"tdate", true}, {"name", false}}));
        // Control on a field already in the list reverses that key alone.
        click("name", Qt::ControlModifier);
        QCOMPARE(transactions.sortList(), Keys({{"tdate", true}, {"name", true}}));
        // Both sorted columns carry the same marker value and the unsorted column has 0.
        QCOMPARE(transactions.sortMarkerAt(transactions.columnOfField("tdate")), 2);
        QCOMPARE(transactions.sortMarkerAt(transactions.columnOfField("name")), 2);
        QCOMPARE(transactions.sortMarkerAt(transactions.columnOfField("notes")), 0);
        // A plain click on a field of the list keeps that field alone, reversed.
        click("name");
        QCOMPARE(transactions.sortList(), Keys({{"name", false}}));
        // Ascending by category name puts the Food rows A and C before Rent's B, so A comes first.
        QCOMPARE(notesOf(f.dm().transactions().quTransactions()).left(1), QStringLiteral("A"));
        // The sort goes with the layout and comes back.
        f.main().SaveLayout();
        // The sort is cleared between saving and restoring, so the restored keys can only come
        // from the layout.
        transactions.setSortList({});
        f.main().RestoreLayout();
        QCOMPARE(transactions.sortList(), Keys({{"name", false}}));
    }

    // The placeholder is Qt's own: it stays in view while the box is empty, focused or not, and
    // is never the box's text, so "Search..." can be searched for like any other text.
    void searchBoxPlaceholder()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        TfmMain &window = f.main();
        QLineEdit *box = &window.transactionsTab().searchBox();
        // The placeholder is not text, so the box's text is empty.
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->placeholderText(), QStringLiteral("Search..."));
        QVERIFY(box->font().italic());
        // GetSearchText reads only what the user typed, never the placeholder.
        QCOMPARE(window.gridCommands().GetSearchText(box), QString());

        // Switching tabs may put the focus into a box: its placeholder stays; nothing is filtered.
        window.form().pcMain->setCurrentIndex(TfmMain::TabSchedule);
        window.form().pcMain->setCurrentIndex(TfmMain::TabTransactions);
        box->setFocus();
        // QTRY_VERIFY waits for the focus to arrive, as it is applied through the event loop.
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->placeholderText(), QStringLiteral("Search..."));
        // Taking focus alone must not start a filter.
        QVERIFY(!f.dm().transactions().quTransactions().filtered());
        window.transactionsTab().grid().setFocus();
        QTRY_VERIFY(!box->hasFocus());
        QCOMPARE(box->text(), QString());
        QVERIFY(!f.dm().transactions().quTransactions().filtered());
        // All three March transactions are still listed.
        QCOMPARE(f.dm().transactions().quTransactions().recordCount(), 3);

        // Typing filters in upright letters; emptying the box by hand shows every row again at once.
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // The stored search is lowercased and trimmed, so "FOOD " becomes "food", while the box
        // keeps what was typed.
        QTest::keyClicks(box, QStringLiteral("FOOD "));
        QVERIFY(!box->font().italic());
        QCOMPARE(f.dm().search().SearchText(0), QStringLiteral("food"));
        // A and C are the rows in the Food category.
        QCOMPARE(notesOf(f.dm().transactions().quTransactions()), QStringLiteral("A|C"));
        QCOMPARE(window.gridCommands().GetSearchText(box), QStringLiteral("FOOD "));
        box->selectAll();
        // Selecting all and then Backspace empties the box in one key press, which must show all
        // rows at once.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(notesOf(f.dm().transactions().quTransactions()), QStringLiteral("A|B|C"));
        // The italic font comes back with the placeholder.
        QVERIFY(box->font().italic());

        // The placeholder's own text is an ordinary search.
        QTest::keyClicks(box, QStringLiteral("Search..."));
        // Searched like any other text, it matches no row.
        QCOMPARE(f.dm().search().SearchText(0), QStringLiteral("search..."));
        QCOMPARE(f.dm().transactions().quTransactions().recordCount(), 0);
        QCOMPARE(window.gridCommands().GetSearchText(box), QStringLiteral("Search..."));
        window.transactionsTab().grid().setFocus();
        QTRY_VERIFY(!box->hasFocus());
        // Leaving the box keeps the typed text as the search.
        QCOMPARE(box->text(), QStringLiteral("Search..."));
        QCOMPARE(f.dm().transactions().quTransactions().recordCount(), 0);
    }

    void placeholderGoesAlsoWithoutConnection()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        QLineEdit *box = &f.main().recurringTab().searchBox();
        // The data sets are closed before the box is entered.
        f.dm().CloseDataSets();
        // The same enter handler serves every search box and takes the box as its argument.
        f.main().gridCommands().edSearchTransactionsEnter(box);
        QCOMPARE(box->text(), QString());
        QTest::keyClicks(box, QStringLiteral("rent"));
        QVERIFY(!box->font().italic());
        // The schedule list keeps its search text for when it opens again.
        QCOMPARE(f.dm().search().SearchText(3), QStringLiteral("rent"));
    }

    void searchBoxesFilterTheirLists_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("text");
        // Each box writes to its own slot, 0 for transactions, 1 for categories and 3 for
        // schedules; "rent" matches only B, "foo" only Food, "b" only schedule B.
        QTest::newRow("transactions") << "edSearchTransactions" << 0 << "rent";
        QTest::newRow("categories") << "edSearchCategories" << 1 << "foo";
        QTest::newRow("schedules") << "edSearchSchedule" << 3 << "b";
    }

    void searchBoxesFilterTheirLists()
    {
        QFETCH(QString, boxName);
        QFETCH(int, slot);
        QFETCH(QString, text);
        GridWindowFixture f;
        ThreeOfEach data(f);
        auto *box = f.main().findChild<QLineEdit *>(boxName);
        QVERIFY(box);
        // The box is entered first, as a focus change would do, before keys are typed.
        f.main().gridCommands().edSearchTransactionsEnter(box);
        QTest::keyClicks(box, text);
        QCOMPARE(f.dm().search().SearchText(slot), text);
        // Indexed by slot; slot 2 has no list here, and no data row uses it.
        const DataSet *lists[] = {&f.dm().transactions().quTransactions(), &f.dm().categories().quCategories(), nullptr, &f.dm().schedules().quSchedule()};
        QCOMPARE(lists[slot]->recordCount(), 1);
    }

    void wheelMovesTheGridUnderThePointer()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        TfmMain &window = f.main();
        // Shows the schedule tab so that its grid is visible and able to take events.
        window.Overview1Click(TfmMain::TabSchedule);
        DataGrid *schedules = &window.recurringTab().grid();
        DataSet &list = f.dm().schedules().quSchedule();
        list.first();
        // The focus is put elsewhere to show that the wheel needs only the pointer, not the focus.
        window.recurringTab().searchBox().setFocus();
        QTRY_VERIFY(window.recurringTab().searchBox().hasFocus());

        const QPointF inside(20, 40);
        // The enter event makes this grid the one under the pointer, which gridCommands records as
        // HoverGrid.
        QEnterEvent enter(inside, inside, schedules->mapToGlobal(inside));
        QApplication::sendEvent(schedules, &enter);
        QCOMPARE(window.gridCommands().HoverGrid(), schedules);
        const auto turn = [&](int delta) {
            // Qt reports one wheel notch as an angle delta of 120.
            QWheelEvent wheel(inside, schedules->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(schedules->viewport(), &wheel);
        };
        // One notch moves one row, and the search box keeps the focus.
        turn(-120); // towards the user
        QCOMPARE(list.recNo(), 1);
        QVERIFY(window.recurringTab().searchBox().hasFocus());
        // Half a notch moves nothing yet; the second half completes a notch and moves to row 2.
        turn(-60);
        QCOMPARE(list.recNo(), 1);
        turn(-60);
        QCOMPARE(list.recNo(), 2);
        // Two notches away from the user move two rows up, from 2 back to 0.
        turn(240);
        QCOMPARE(list.recNo(), 0);

        QEvent leave(QEvent::Leave);
        // After the leave event no grid is under the pointer, so a further turn moves nothing.
        QApplication::sendEvent(schedules, &leave);
        QCOMPARE(window.gridCommands().HoverGrid(), nullptr);
        turn(-120);
        QCOMPARE(list.recNo(), 0);
    }

    void editCurrentTransaction()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        Tdm &dm = f.dm();
        // B becomes current and its tid is kept to check that the same record stays current after
        // saving.
        dm.transactions().quTransactions().moveTo(1);
        const int edited = dm.transactions().quTransactions().value(QStringLiteral("tid")).toInt();
        QVERIFY(dm.categories().quCategories().locate(QStringLiteral("catid"), data.food));
        // Food's list A|C is put on C, which must still be current after the edit.
        dm.categories().quTransCat().moveTo(1);
        // The editor stub changes the record and returns true to accept, so the change is saved.
        f.prompts().transactionEditor = [](TTransaction &transaction) {
            transaction.Notes = QStringLiteral("B, changed");
            transaction.Outflow = 25;
            return true;
        };
        action(f.main(), "btTransactionEdit")->trigger();
        QCOMPARE(notesOf(dm.transactions().quTransactions()), QStringLiteral("A|B, changed|C"));
        // The edited row stays in place and current; it is not moved to the end.
        QCOMPARE(dm.transactions().quTransactions().value(QStringLiteral("tid")).toInt(), edited);
        // The Categories tab's list came back to its row.
        QCOMPARE(dm.categories().quTransCat().value(QStringLiteral("notes")).toString(), QStringLiteral("C"));

        // Returning false cancels, so the changed notes must not be stored.
        f.prompts().transactionEditor = [](TTransaction &transaction) {
            transaction.Notes = QStringLiteral("cancelled");
            return false;
        };
        action(f.main(), "btTransactionEdit")->trigger();
        QCOMPARE(notesOf(dm.transactions().quTransactions()), QStringLiteral("A|B, changed|C"));
    }

    void doubleClickEditsDataRowsOnly()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        int transactionDialogs = 0;
        // Counts editor calls and always cancels, so no data changes.
        f.prompts().transactionEditor = [&](TTransaction &) {
            ++transactionDialogs;
            return false;
        };
        QStringList scheduleNotes;
        // Records which schedule each double-click opened.
        f.prompts().scheduleEditor = [&](TSchedule &schedule) {
            scheduleNotes << schedule.Notes;
            return 2;
        };
        DataGrid &transactions = f.main().transactionsTab().grid();
        // The Notes cell of row 2 is C.
        QTest::mouseDClick(transactions.viewport(), Qt::LeftButton, {}, cellCentre(transactions, 2, "notes"));
        QCOMPARE(transactionDialogs, 1);
        // The double-clicked row becomes current before the editor opens.
        QCOMPARE(f.dm().transactions().quTransactions().recNo(), 2);
        // Five pixels above the viewport's bottom lies below the three rows, so no editor opens.
        QTest::mouseDClick(transactions.viewport(), Qt::LeftButton, {},
                           QPoint(20, transactions.viewport()->height() - 5));
        QCOMPARE(transactionDialogs, 1);

        f.main().Overview1Click(TfmMain::TabSchedule);
        DataGrid &schedules = f.main().recurringTab().grid();
        // Row 1 of the schedule list, sorted by notes, is B.
        QTest::mouseDClick(schedules.viewport(), Qt::LeftButton, {}, cellCentre(schedules, 1, "name"));
        QCOMPARE(scheduleNotes, QStringList{"B"});
    }

    void newTransaction()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        f.prompts().transactionEditor = [&](TTransaction &transaction) {
            transaction.Date = Dates::toDays(today);
            transaction.TypeId = ttExpense;
            transaction.Outflow = 7.5;
            transaction.CategoryId = data.food;
            transaction.Notes = QStringLiteral("new one");
            return true;
        };
        // sbAddNewTransaction opens the editor on a new transaction, and the stub accepts it.
        action(f.main(), "sbAddNewTransaction")->trigger();
        // At the end of the list until the next requery, and current.
        QCOMPARE(notesOf(f.dm().transactions().quTransactions()), QStringLiteral("A|B|C|new one"));
        DataGrid &transactions = f.main().transactionsTab().grid();
        // Row 3 is the new fourth row, after A, B and C.
        QCOMPARE(transactions.currentIndex().row(), 3);
        // Its category shows at once, and the row is stored once.
        const QModelIndex category = transactions.model()->index(3, transactions.columnOfField("name"));
        QCOMPARE(transactions.cellText(category), QStringLiteral("Food"));
        // A figure wider than the loaded ones widens its column at once.
        f.prompts().transactionEditor = [&](TTransaction &transaction) {
            transaction.Date = Dates::toDays(today);
            // An income amount goes to the In column, which was fitted to smaller figures on
            // loading.
            transaction.TypeId = ttIncome;
            transaction.Inflow = 98765432.1;
            transaction.CategoryId = data.food;
            return true;
        };
        action(f.main(), "sbAddNewTransaction")->trigger();
        const int in = transactions.columnOfField("inflow");
        // Row 4 is the second new row.
        const QString figure = transactions.cellText(transactions.model()->index(4, in));
        QCOMPARE(figure, Formats::formatFloat(Formats::ListMoney, 98765432.1));
        // Plus 5: two margin pixels each side and one for the grid line, as in
        // figuresAndNotesStayReadable.
        QVERIFY(transactions.columnWidth(in) >= QFontMetricsF(transactions.font()).horizontalAdvance(figure) + 5);
        // Counted in the table itself, so a row stored twice would give 2.
        Statement stored = f.dm().connection().prepare("SELECT count(*) FROM transactions WHERE notes='new one'");
        QVERIFY(stored.step());
        QCOMPARE(stored.value(0).toInt(), 1);
    }

    // A figure never loses digits unseen: the amount columns fit the widest figure of the list
    // when it loads, and a text too wide for its cell ends in an ellipsis. Notes stay on one line.
    void figuresAndNotesStayReadable()
    {
        GridWindowFixture f;
        const int house = addCategory(f.dm(), QStringLiteral("House"), ttExpense);
        addTransaction(f.dm(), QDate(2024, 3, 2), ttIncome, 1234567.89, house, QStringLiteral("Sale"));
        // The notes hold a line break, which the grid must show on one line.
        addTransaction(f.dm(), QDate(2024, 3, 3), ttExpense, 24500000, house, QStringLiteral("New house\nnotary"));
        // A Windows line end, "\r\n", must also become a single space.
        addSchedule(f.dm(), ttExpense, 3456789.5, house, ScheduleCode::Monthly, QDate(2024, 4, 1), {}, false,
                    QStringLiteral("Loan\r\nrate"));
        f.open();
        for (DataGrid *grid : {&f.main().transactionsTab().grid(), &f.main().recurringTab().grid()}) {
            for (const char *field : {"inflow", "outflow"}) {
                const int column = grid->columnOfField(QLatin1String(field));
                // Every row of both amount columns in both grids is checked against its column's
                // width.
                for (int row = 0; row < grid->model()->rowCount(); ++row) {
                    const QString text = grid->cellText(grid->model()->index(row, column));
                    // Two pixels of margin on each side, one of grid line.
                    QVERIFY2(grid->columnWidth(column) >= QFontMetricsF(grid->font()).horizontalAdvance(text) + 5,
                             qPrintable(grid->objectName() + QLatin1Char(' ') + text));
                }
            }
        }
        DataGrid &transactions = f.main().transactionsTab().grid();
        const int notes = transactions.columnOfField("notes");
        // The "\n" in the notes shows as one space.
        QCOMPARE(transactions.cellText(transactions.model()->index(1, notes)), QStringLiteral("New house notary"));
        DataGrid &schedules = f.main().recurringTab().grid();
        QCOMPARE(schedules.cellText(schedules.model()->index(0, schedules.columnOfField("notes"))),
                 QStringLiteral("Loan rate"));

        // Narrowed by hand below the figure, the cell shows an ellipsis instead of cut digits.
        const int in = transactions.columnOfField("inflow");
        // 40 pixels is narrower than any of these figures.
        transactions.setColumnWidth(in, 40);
        // Filled white before rendering, so any dark pixel found is drawn text.
        QImage image(transactions.viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        transactions.viewport()->render(&image);
        const QRect cell = transactions.visualRect(transactions.model()->index(0, in));
        // The right end of the Category cell beside it is empty unless the figure spills into it.
        bool spilled = false;
        // A 28-pixel strip ending 2 pixels left of the figure's cell, with 2 pixels kept off at
        // top and bottom to skip the grid lines.
        const QRect beside(cell.left() - 30, cell.top() + 2, 28, cell.height() - 4);
        for (int x = beside.left(); x <= beside.right(); ++x) {
            for (int y = beside.top(); y <= beside.bottom(); ++y)
                spilled = spilled || qGray(image.pixel(x, y)) < 100;
        }
        QVERIFY2(!spilled, "the figure spills into the cell on its left");
    }

    void newTransactionWithoutConnectionOffersToConnect()
    {
        GridWindowFixture f;
        f.open();
        // Closing the data sets leaves the window with no connection.
        f.dm().CloseDataSets();
        int dialogs = 0;
        // The stub counts the dialogs that would open.
        f.prompts().transactionEditor = [&](TTransaction &) { return ++dialogs > 0; };
        // The answer is taken from this queue by the no-connection question; an empty queue
        // afterwards shows it was asked once.
        f.ui().noConnectionAnswers.enqueue(2);
        action(f.main(), "sbAddNewTransaction")->trigger();
        // The transaction editor must not open while there is no connection.
        QCOMPARE(dialogs, 0);
        QVERIFY(f.ui().noConnectionAnswers.isEmpty());
        action(f.main(), "btTransactionEdit")->trigger();
        action(f.main(), "btTransactionDelete")->trigger();
        QCOMPARE(dialogs, 0);
        // Edit and delete do nothing without a connection and ask nothing.
        QVERIFY(f.prompts().questions.isEmpty());
    }

    void recurMakesASchedule()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        // B is current, so the new schedule is built from B.
        f.dm().transactions().quTransactions().moveTo(1);
        TSchedule offered;
        f.prompts().scheduleEditor = [&](TSchedule &schedule) {
            // Keeps what the editor was offered before changing the copy and accepting.
            offered = schedule;
            schedule.Notes = QStringLiteral("B, every month");
            schedule.ScheduleType = ScheduleCode::Monthly;
            return 1;
        };
        action(f.main(), "sbMakeRecurring")->trigger();
        // The schedule is offered as Random, dated today rather than on B's own date of 2 March,
        // with B's amount, category and notes.
        QCOMPARE(offered.ScheduleType, ScheduleCode::Random);
        QCOMPARE(offered.Date, Dates::toDays(today));
        QCOMPARE(offered.Outflow, 20.0);
        QCOMPARE(offered.CategoryId, data.rent);
        QCOMPARE(offered.Notes, QStringLiteral("B"));
        // The new schedule joins the list in notes order, between B and C.
        QCOMPARE(notesOf(f.dm().schedules().quSchedule()), QStringLiteral("A|B|B, every month|C"));
    }

    void scheduleNewAndEdit()
    {
        GridWindowFixture f;
        ThreeOfEach data(f);
        TSchedule offered;
        f.prompts().scheduleEditor = [&](TSchedule &schedule) {
            offered = schedule;
            schedule.Notes = QStringLiteral("D");
            return 1;
        };
        action(f.main(), "sbAddNewSchedule")->trigger();
        // A new schedule has no id and starts as Daily.
        QCOMPARE(offered.Id, 0);
        QCOMPARE(offered.ScheduleType, ScheduleCode::Daily);
        QCOMPARE(notesOf(f.dm().schedules().quSchedule()), QStringLiteral("A|B|C|D"));

        // Makes B current, as ToolButton1 edits the current schedule.
        QVERIFY(f.dm().schedules().quSchedule().locate(QStringLiteral("notes"), QStringLiteral("B")));
        f.prompts().scheduleEditor = [&](TSchedule &schedule) {
            offered = schedule;
            schedule.Notes = QStringLiteral("B, changed");
            return 1;
        };
        action(f.main(), "ToolButton1")->trigger();
        QCOMPARE(offered.Notes, QStringLiteral("B"));
        QCOMPARE(notesOf(f.dm().schedules().quSchedule()), QStringLiteral("A|B, changed|C|D"));
        // The edited schedule is still current after saving.
        QCOMPARE(f.dm().schedules().quSchedule().value(QStringLiteral("notes")).toString(), QStringLiteral("B, changed"));
    }

    void printShowsThePreview()
    {
        GridWindowFixture f;
        f.open();
        action(f.main(), "sbPrintTransactions")->trigger();
        // The print action reports no message, and the preview opens once with the report's title.
        QVERIFY(f.prompts().messages.isEmpty());
        QCOMPARE(f.ui().previewTitles, QStringList{QStringLiteral("Preview - Transactions Report")});
    }
};

// Creates the application and runs every private slot of TestGrids; the moc include is needed
// since the class with Q_OBJECT lives in this .cpp file.
QTEST_MAIN(TestGrids)
#include "tst_grids.moc"
