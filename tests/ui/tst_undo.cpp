// Edit > Undo and Redo: every kind of change to the book goes back and comes again exactly, keys
// included, in one database transaction, or is refused when the rows changed meanwhile.
#include "BudgetRows.h"
#include "GridWindowFixture.h"

#include "UndoHistory.h"
#include "areas/UndoCommands.h"
#include "areas/SideBar.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "form_approve_transactions.h"
#include "modal_results.h"
#include "schedule_rules.h"
#include "ui_main.h"
#include "widgets/AmountEdit.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QUndoStack>
#include <cmath>

using namespace BudgetRows;

namespace {

// Every row of the three tables, with each value's storage class, in key order.
QStringList bookRows(Tdm &dm)
{
    // Each row becomes one string that starts with its table name, and the tables always come in
    // the same order, so two snapshots compare with a plain list comparison; the rowid column is
    // included so that an undo which puts a row back under a new key still shows as a difference.
    QStringList rows;
    for (const char *table : {"transactions", "schedule", "categories"}) {
        Statement all = dm.connection().prepareNative(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid")
                                                          .arg(QLatin1String(table)));
        while (all.step()) {
            QStringList values{QLatin1String(table)};
            for (int c = 0; c < all.columnCount(); ++c) {
                const QVariant value = all.value(c);
                // Each value carries the type name the statement reported for it as well as its
                // text, so an undo that stores 12.5 as text where it was a number does not compare
                // equal; missing values read as NULL.
                values << (value.isValid() ? QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString()
                                           : QStringLiteral("NULL"));
            }
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

double plainBalance(Tdm &dm, double before)
{
    Statement sum = dm.connection().prepareNative(
        QStringLiteral("SELECT total(coalesce(inflow,0)-coalesce(outflow,0)) FROM transactions WHERE tdate < ?"));
    sum.bind(1, before);
    return sum.step() ? sum.value(0).toDouble() : 0;
}

// The side bar's figures and the kept balances agree with plain SQL.
void verifyFigures(Tdm &dm)
{
    // The running total is checked at the same to_date its own query is bound with, so both sides
    // sum over the same days.
    const double to = dm.period().quRunningTotal().param(QStringLiteral("to_date")).toDouble();
    // Sums of amounts such as 12.5, 40.25 and 99.99 are not exact in binary, so the figures must
    // only agree within 1e-6.
    QVERIFY(std::fabs(dm.period().RunningTotal() - plainBalance(dm, to)) < 1e-6);
    // The first bound precedes every fixture row, so its balance is 0; the next two fall after
    // February's pay and after the March rows; 2030 lies after every fixed date in the fixture.
    for (const QDate &bound : {QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2024, 4, 1), QDate(2030, 1, 1)}) {
        const double day = Dates::toDays(bound);
        QVERIFY(std::fabs(dm.period().InitialRunningTotal(day) - plainBalance(dm, day)) < 1e-6);
    }
    // The month's expenses are set against the sum of outflow over March alone, from the first of
    // March up to but not including the first of April.
    Statement month = dm.connection().prepareNative(
        QStringLiteral("SELECT total(outflow) FROM transactions WHERE tdate >= ? AND tdate < ?"));
    month.bind(1, Dates::toDays(QDate(2024, 3, 1)));
    month.bind(2, Dates::toDays(QDate(2024, 4, 1)));
    QVERIFY(month.step());
    QCOMPARE(dm.period().expenses(), month.value(0).toDouble());
}

// The program's category lists hold the categories as stored.
void verifyCatalogue(Tdm &dm)
{
    Statement all = dm.connection().prepareNative(QStringLiteral("SELECT catid, name FROM categories"));
    int stored = 0;
    while (all.step()) {
        ++stored;
        const TCategory *category = dm.categories().FindCategory(0, all.value(0).toInt());
        QVERIFY(category);
        QCOMPARE(category->Name, all.value(1).toString());
    }
    QCOMPARE(int(dm.categories().allCategories().Count()), stored);
}

// One value for each kind of change the data-driven test puts through undo and redo; perform()
// carries out each one as the program would.
enum class Action {
    AddTransaction,
    EditTransaction,
    DeleteThreeSelected,
    SetCategoryOfTwo,
    AddSchedule,
    EditSchedule,
    DeleteSchedule,
    AddCategory,
    EditCategory,
    DeleteCategory,
    ApproveDue,
};

// A March with a few rows in two categories and a monthly rent due twice.
class UndoWindow : public GridWindowFixture
{
public:
    // The book is filled before open(), then the pending changes are closed as a step and the
    // history is cleared, so the window starts with nothing to undo; undoAndRedoEachKindOfStep
    // checks exactly that before it acts.
    UndoWindow()
    {
        food = addCategory(dm(), QStringLiteral("Food"), ttExpense);
        salary = addCategory(dm(), QStringLiteral("Salary"), ttIncome);
        spare = addCategory(dm(), QStringLiteral("Spare"), ttExpense);
        unused = addCategory(dm(), QStringLiteral("Unused"), ttIncome);
        addTransaction(dm(), QDate(2024, 2, 20), ttIncome, 1000, salary, QStringLiteral("February pay"));
        // The bread row is kept by key because EditTransaction and two later tests change it
        // directly.
        first = addTransaction(dm(), QDate(2024, 3, 2), ttExpense, 12.5, food, QStringLiteral("bread"));
        addTransaction(dm(), QDate(2024, 3, 4), ttExpense, 40.25, food, QStringLiteral("market"));
        addTransaction(dm(), QDate(2024, 3, 6), ttRefund, 3.1, food, QStringLiteral("bottles"));
        addTransaction(dm(), QDate(2024, 3, 8), ttExpense, 99.99, spare, QStringLiteral("shoes"));
        // A monthly rent from the first of February; ApproveDue expects two of its occurrences to
        // be due.
        rent = addSchedule(dm(), ttExpense, 500, 0, ScheduleCode::Monthly, QDate(2024, 2, 1), {}, false,
                           QStringLiteral("rent"));
        open();
        history().closeStep();
        history().clear();
    }

    // The undo history belongs to the main window's undo commands, so a new window, or a
    // reconnect, means a different history state.
    UndoHistory &history() { return main().undoCommands().undoHistory(); }

    // Selects rows of the month's Food transactions on the Categories tab by their row numbers.
    void selectRows(const QVector<int> &rowNumbers)
    {
        // The Categories tab must show Food, whose March rows are bread, market and bottles,
        // before any row can be picked in its transactions grid.
        main().Overview1Click(TfmMain::TabCategories);
        QVERIFY(dm().categories().quCategories().locate(QStringLiteral("catid"), food));
        DataGrid *grid = &main().categoriesTab().transactionsGrid();
        // At least three rows must exist so that the row numbers 0, 1 and 2 point at real records.
        QVERIFY(grid->dataSet()->recordCount() >= 3);
        // Any selection left from an earlier call is dropped, so only the rows asked for are acted
        // on.
        grid->clearSelection();
        for (int row : rowNumbers)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // A failed QVERIFY inside this method only returns from it; the caller has to check
    // QTest::currentTestFailed() before going on.
    void perform(Action action)
    {
        switch (action) {
        case Action::AddTransaction:
            // A new expense of 7.77 on the ninth of March in Food, then the window refreshes as it
            // would after a user's change.
            addTransaction(dm(), QDate(2024, 3, 9), ttExpense, 7.77, food, QStringLiteral("coffee"));
            main().RefreshAfterChange();
            break;
        case Action::EditTransaction: {
            TTransaction transaction;
            // Bread's outflow goes from 12.5 to 21.5 and its notes to "bread and butter";
            // refusedWhenAnotherProgramChangedTheRow writes that same note back to make the row
            // match the step again.
            QVERIFY(dm().transactions().quTransactions().locate(QStringLiteral("tid"), first));
            QVERIFY(dm().transactions().ReadTransactionRow(transaction, &dm().transactions().quTransactions()));
            transaction.Outflow = 21.5;
            transaction.Notes = QStringLiteral("bread and butter");
            QVERIFY(dm().transactions().UpdateTransaction(transaction, &dm().transactions().quTransactions()));
            main().RefreshAfterChange();
            break;
        }
        case Action::DeleteThreeSelected:
            selectRows({0, 1, 2});
            // A queued yes answers the delete's confirmation, so the delete goes ahead without a
            // real dialog.
            prompts().confirmations.enqueue(true);
            main().gridCommands().DeleteSelectedTransactions(&main().categoriesTab().transactionsGrid());
            break;
        case Action::SetCategoryOfTwo:
            // Rows 0 and 2 are not next to each other, so both moved rows must be recorded as
            // separate changes to one step; they go to Spare.
            selectRows({0, 2});
            main().categoriesTab().SetCategoryOfSelected(&main().categoriesTab().transactionsGrid(), spare);
            break;
        case Action::AddSchedule:
            addSchedule(dm(), ttIncome, 1500, salary, ScheduleCode::Monthly, QDate(2024, 4, 25));
            break;
        case Action::EditSchedule: {
            TSchedule schedule;
            // The schedules query is opened before the rent is located in it; its outflow then
            // goes from 500 to 550.
            dm().schedules().OpenSchedules();
            QVERIFY(dm().schedules().quSchedule().locate(QStringLiteral("atid"), rent));
            QVERIFY(dm().schedules().ReadScheduleRow(schedule, &dm().schedules().quSchedule()));
            schedule.Outflow = 550;
            QVERIFY(dm().schedules().UpdateSchedule(schedule, &dm().schedules().quSchedule()));
            break;
        }
        case Action::DeleteSchedule:
            dm().schedules().DeleteSchedule(rent);
            break;
        case Action::AddCategory:
            addCategory(dm(), QStringLiteral("Garden"), ttExpense);
            break;
        case Action::EditCategory: {
            TCategory category = *dm().categories().FindCategory(0, food);
            category.Name = QStringLiteral("Groceries");
            dm().categories().UpdateCategory(category);
            break;
        }
        case Action::DeleteCategory:
            // Unused has no transactions in the fixture, so its delete touches only the categories
            // table.
            dm().categories().DeleteCategory(unused);
            break;
        case Action::ApproveDue:
            // The approval dialog is answered with Ok, and ApproveDue must report two stored
            // occurrences, which matches the menu text "Approve 2 Transactions".
            ui().approvals.enqueue([](TfmApproveTransactions &) { return int(ModalResult::Ok); });
            QCOMPARE(::ApproveDue(dm(), ui(), 0), 2);
            main().RefreshAfterApproval();
            break;
        }
    }

    // Keys filled in by the constructor; each stays 0 until then.
    int food = 0;
    int salary = 0;
    int spare = 0;
    int unused = 0;
    int first = 0;
    int rent = 0;
};

} // namespace

// Action has to be registered as a metatype before QTest can hold it in a data column.
Q_DECLARE_METATYPE(Action)

class TestUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an action with the step name the Undo and Redo menu items must show after it.
    void undoAndRedoEachKindOfStep_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("name");
        QTest::newRow("add a transaction") << Action::AddTransaction << "Add Transaction";
        QTest::newRow("edit a transaction") << Action::EditTransaction << "Edit Transaction";
        QTest::newRow("delete three selected") << Action::DeleteThreeSelected << "Delete 3 Transactions";
        QTest::newRow("move two to a category") << Action::SetCategoryOfTwo << "Set Category of 2 Transactions";
        QTest::newRow("add a schedule") << Action::AddSchedule << "Add Recurring Transaction";
        QTest::newRow("edit a schedule") << Action::EditSchedule << "Edit Recurring Transaction";
        QTest::newRow("delete a schedule") << Action::DeleteSchedule << "Delete Recurring Transaction";
        QTest::newRow("add a category") << Action::AddCategory << "Add Category";
        QTest::newRow("rename a category") << Action::EditCategory << "Edit Category";
        QTest::newRow("delete a category") << Action::DeleteCategory << "Delete Category";
        QTest::newRow("approve two occurrences") << Action::ApproveDue << "Approve 2 Transactions";
    }

    // After undo the rows (keys, values, links) are those before the step, after redo those after
    // it; the figures and the kept balances follow; the menu names the step.
    void undoAndRedoEachKindOfStep()
    {
        QFETCH(Action, action);
        QFETCH(QString, name);
        UndoWindow f;
        QAction *undo = f.history().undoAction();
        QAction *redo = f.history().redoAction();
        // The constructor cleared the history, so anything undoable here could only come from the
        // action.
        QVERIFY(!undo->isEnabled());
        f.dm().period().ComputeTotals(true);
        const QStringList before = bookRows(f.dm());

        f.perform(action);
        // A failed check inside perform() has already been logged; carrying on would only compare
        // against a half-done change.
        if (QTest::currentTestFailed())
            return;
        // Pending events are run before the snapshot and the menu checks; the other tests do the
        // same after every perform().
        QCoreApplication::processEvents();
        const QStringList after = bookRows(f.dm());
        // An action that changed no row would make the undo comparison pass without proving
        // anything.
        QVERIFY(after != before);
        QCOMPARE(undo->text(), QStringLiteral("&Undo ") + name);
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        // Undo must give back the exact rows, keys and value types of the snapshot, and with only
        // one step there is nothing more to undo.
        undo->trigger();
        QCOMPARE(bookRows(f.dm()), before);
        QCOMPARE(redo->text(), QStringLiteral("&Redo ") + name);
        QVERIFY(!undo->isEnabled());
        verifyFigures(f.dm());
        verifyCatalogue(f.dm());

        // Redo must give back the same keys as the first run rather than new ones, and neither
        // undo nor redo may add a step: the count stays at 1 and no message is shown.
        redo->trigger();
        QCOMPARE(bookRows(f.dm()), after);
        QVERIFY(undo->isEnabled());
        verifyFigures(f.dm());
        QCOMPARE(f.history().stack().count(), 1);
        QVERIFY(f.prompts().messages.isEmpty());
    }

    // Steps go back in the opposite order, and a new change drops what could be redone.
    void stepsUndoInOrder()
    {
        // Two steps are undone newest first: after one undo the delete is gone but the added row
        // stays, after two the book is at its start.
        UndoWindow f;
        const QStringList start = bookRows(f.dm());
        f.perform(Action::AddTransaction);
        QCoreApplication::processEvents();
        const QStringList added = bookRows(f.dm());
        f.perform(Action::DeleteThreeSelected);
        QCoreApplication::processEvents();
        QCOMPARE(f.history().stack().count(), 2);
        f.history().undo();
        QCOMPARE(bookRows(f.dm()), added);
        f.history().undo();
        QCOMPARE(bookRows(f.dm()), start);
        f.history().redo();
        QCOMPARE(bookRows(f.dm()), added);
        // A new change after the redo takes the place of the step that could still be redone, so
        // Redo turns off and Undo names the new step.
        f.perform(Action::AddCategory);
        QCoreApplication::processEvents();
        QVERIFY(!f.history().redoAction()->isEnabled());
        QCOMPARE(f.history().undoAction()->text(), QStringLiteral("&Undo Add Category"));
    }

    // Another program changed or deleted a row the step touched: the undo is refused, says so and
    // changes nothing; once the row is back as the step left it, the undo goes through.
    void refusedWhenAnotherProgramChangedTheRow()
    {
        UndoWindow f;
        f.perform(Action::EditTransaction);
        QCoreApplication::processEvents();
        const QStringList edited = bookRows(f.dm());
        {
            // A second connection to the same file changes the row outside the program; the block
            // ends before the undo so that connection is already closed.
            Connection other;
            other.open(f.dm().DBFileName());
            other.executeNative(QStringLiteral("UPDATE transactions SET notes = 'theirs' WHERE tid = ?"), {f.first});
        }
        const QStringList theirs = bookRows(f.dm());
        // The undo is refused: the rows stay as the other connection left them, one message names
        // the step, and Undo stays enabled so the step can be tried again.
        f.history().undo();
        QCOMPARE(bookRows(f.dm()), theirs);
        QCOMPARE(f.prompts().messages.size(), 1);
        QVERIFY(f.prompts().messages.first().contains(QStringLiteral("\"Edit Transaction\" cannot be undone")));
        QVERIFY(f.history().undoAction()->isEnabled());
        {
            Connection other;
            other.open(f.dm().DBFileName());
            other.executeNative(QStringLiteral("UPDATE transactions SET notes = 'bread and butter' WHERE tid = ?"),
                                {f.first});
        }
        QCOMPARE(bookRows(f.dm()), edited);
        f.history().undo();
        // The only step is undone, so Undo turns off, and the row no longer holds the edit.
        QVERIFY(!f.history().undoAction()->isEnabled());
        QVERIFY(bookRows(f.dm()) != edited);
    }

    // An action that stored nothing (refused, rolled back) is no step.
    void rolledBackActionIsNoStep()
    {
        UndoWindow f;
        // A temporary trigger on the program's own connection aborts any delete of the bottles
        // row, which is among the three Food rows selected, so the whole delete fails with
        // DbError.
        f.dm().connection().executeNative(
            QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON transactions BEGIN "
                           "SELECT CASE WHEN old.notes = 'bottles' THEN RAISE(ABORT, 'refused') END; END"));
        f.selectRows({0, 1, 2});
        f.prompts().confirmations.enqueue(true);
        QVERIFY_THROWS_EXCEPTION(
            DbError, f.main().gridCommands().DeleteSelectedTransactions(&f.main().categoriesTab().transactionsGrid()));
        QCoreApplication::processEvents();
        // The failed delete left no step behind and Undo stays disabled.
        QCOMPARE(f.history().stack().count(), 0);
        QVERIFY(!f.history().undoAction()->isEnabled());
    }

    // The stack holds the last 100 steps and empties when the book is opened again.
    void limitAndReconnect()
    {
        UndoWindow f;
        // Each loop writes a new note with direct SQL and closes it as its own step, so Limit + 5
        // steps are offered.
        for (int i = 0; i < UndoHistory::Limit + 5; ++i) {
            f.dm().connection().executeNative(QStringLiteral("UPDATE transactions SET notes = ? WHERE tid = ?"),
                                              {QStringLiteral("note %1").arg(i), f.first});
            f.history().closeStep();
        }
        // Only the newest Limit steps are kept; the five oldest are dropped.
        QCOMPARE(f.history().stack().count(), UndoHistory::Limit);
        // The newest step wrote "note Limit+4"; undoing it gives back the previous note, so with
        // Limit 100 the row must read "note 103".
        f.history().undo();
        QCOMPARE(f.dm().ExecScalar(QStringLiteral("SELECT notes FROM transactions WHERE tid = %1").arg(f.first))
                     .toString(),
                 QStringLiteral("note %1").arg(UndoHistory::Limit + 3));
        // Reopening the book empties the stack and turns off both commands.
        f.main().Reconnect();
        QCOMPARE(f.history().stack().count(), 0);
        QVERIFY(!f.history().undoAction()->isEnabled());
        QVERIFY(!f.history().redoAction()->isEnabled());
        // And it records again on the new handle.
        f.perform(Action::AddCategory);
        QCoreApplication::processEvents();
        QCOMPARE(f.history().undoAction()->text(), QStringLiteral("&Undo Add Category"));
    }

    // Ctrl+Z in a text box takes back its own typing first; with nothing of its own left it takes
    // back the last change to the book, here the transaction the quick entry just added.
    void ctrlZReachesTheBookFromATextBox()
    {
        UndoWindow f;
        // Counts the stored transactions, so each key press can be checked by whether the quick
        // entry's row is there.
        const auto stored = [&f] {
            return f.dm().ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions")).toInt();
        };
        const int before = stored();
        QLineEdit *amount = &f.main().sideBar().amountBox();
        amount->setFocus();
        // Focus arrives through the event loop, so the check retries until the box has it.
        QTRY_VERIFY(amount->hasFocus());
        // Selecting the whole text first makes the typed 4.50 replace what the box held.
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("4.50"));
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(stored(), before + 1);
        QCoreApplication::processEvents();
        // Right after the quick entry: the book's last change.
        QTest::keyClick(amount, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stored(), before);
        QTest::keyClick(amount, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(stored(), before + 1);

        // Typing a digit gives the box undo work of its own, so Ctrl+Z changes only its text and
        // the row count stays the same.
        QTest::keyClicks(amount, QStringLiteral("7"));
        const QString typed = amount->text();
        QTest::keyClick(amount, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(amount->text() != typed);
        QCOMPARE(stored(), before + 1);
        // Once all of the box's own undo is used up, the next Ctrl+Z reaches the book and removes
        // the quick entry again.
        while (amount->isUndoAvailable())
            amount->undo();
        QTest::keyClick(amount, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stored(), before);
        // The same for redo: the box's own first, then the book's.
        QTest::keyClick(amount, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(stored(), before);
        // With the box's redo used up, Ctrl+Y redoes the book's step and the row comes back.
        while (amount->isRedoAvailable())
            amount->redo();
        QTest::keyClick(amount, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(stored(), before + 1);
    }

    // The Edit menu carries both commands with their keys.
    void editMenu()
    {
        UndoWindow f;
        // The Edit menu must hold exactly two actions: Undo on the platform's standard key, then
        // Redo on Ctrl+Shift+Z followed by Ctrl+Y, in that order.
        const QList<QAction *> actions = f.main().findChild<QMenu *>(QStringLiteral("Edit1"))->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->shortcut(), QKeySequence(QKeySequence::Undo));
        QCOMPARE(actions.at(1)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
    }
};

// QTEST_MAIN supplies main() and the application object that the window and its events need.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
