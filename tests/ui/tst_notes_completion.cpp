// The notes box's completion from the book's earlier notes, in the side bar's quick entry and in
// the transaction dialog: the list and its keys, what taking a completion fills in, and Ctrl+Z.
#include "BudgetRows.h"
#include "MainWindowFixture.h"
#include "NamedChild.h"

#include "areas/SideBar.h"
#include "form_transaction.h"
#include "main.h"
#include "widgets/AmountEdit.h"
#include "widgets/CategoryPicker.h"
#include "widgets/NotesEdit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

QStringList offered(const NotesEdit &notes)
{
    QStringList texts;
    const QAbstractItemModel *model = notes.completer()->completionModel();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data(Qt::UserRole).toString();
    return texts;
}

// Types into the box, then takes the first line offered with the arrow and Enter, as a person does.
void typeAndTake(NotesEdit &notes, const QString &typed)
{
    QTest::keyClicks(&notes, typed);
    QTRY_VERIFY(notes.completionShown());
    QAbstractItemView *list = notes.completer()->popup();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!notes.completionShown());
}

// A book with a history: "Bakery" three times under Groceries (the latest 3.40), once under Gifts;
// "Salary" twice as income.
struct History : MainWindowFixture
{
    History()
    {
        groceries = BudgetRows::addCategory(*dm, QStringLiteral("Groceries"), ttExpense);
        gifts = BudgetRows::addCategory(*dm, QStringLiteral("Gifts"), ttExpense);
        salary = BudgetRows::addCategory(*dm, QStringLiteral("Salary"), ttIncome);
        BudgetRows::addTransaction(*dm, QDate(2025, 1, 3), ttExpense, 3.1, groceries, QStringLiteral("Bakery"));
        BudgetRows::addTransaction(*dm, QDate(2025, 2, 3), ttExpense, 3.4, groceries, QStringLiteral("Bakery"));
        BudgetRows::addTransaction(*dm, QDate(2025, 1, 9), ttExpense, 3.2, groceries, QStringLiteral("Bakery"));
        BudgetRows::addTransaction(*dm, QDate(2025, 1, 20), ttExpense, 25, gifts, QStringLiteral("Bakery"));
        BudgetRows::addTransaction(*dm, QDate(2025, 1, 9), ttExpense, 8, groceries, QStringLiteral("Bakery Miller"));
        BudgetRows::addTransaction(*dm, QDate(2025, 1, 28), ttIncome, 2100, salary, QStringLiteral("Salary"));
        BudgetRows::addTransaction(*dm, QDate(2025, 2, 28), ttIncome, 2100, salary, QStringLiteral("Salary"));
        window->CategoriesChanged();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the main window was not shown");
    }
    int groceries = 0;
    int gifts = 0;
    int salary = 0;
};

} // namespace

class TestNotesCompletion final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quickEntryCompletesFillsAndUndoes();
    void fillsOnlyUntouchedBoxes_data();
    void fillsOnlyUntouchedBoxes();
    void escapeAndTypingOn();
    void dialogFillsANewRecordOnly();
};

// Typing "bak" offers "Bakery" then "Bakery Miller", in that order and regardless of case. Taking
// "Bakery" picks Groceries, which holds 3 of its 4 entries, and the amount 3.4 from 3 February,
// which is the latest date even though the 9 January row was added after it.
void TestNotesCompletion::quickEntryCompletesFillsAndUndoes()
{
    History book;
    SideBarArea &bar = book.window->sideBar();
    NotesEdit &notes = bar.notesBox();
    // The picker's index before any completion is kept so the undo can be checked against it,
    // whatever the side bar showed at start.
    const int categoryBefore = bar.picker().currentIndex();

    QTest::keyClicks(&notes, QStringLiteral("bak"));
    QTRY_VERIFY(notes.completionShown());
    QCOMPARE(offered(notes), (QStringList{"Bakery", "Bakery Miller"}));
    QTest::keyClick(notes.completer()->popup(), Qt::Key_Down);
    QTest::keyClick(notes.completer()->popup(), Qt::Key_Return);

    QCOMPARE(notes.text(), QStringLiteral("Bakery"));
    QCOMPARE(bar.picker().selectedKey(), book.groceries);
    QCOMPARE(bar.amountBox().value(), 3.4);
    QCOMPARE(bar.fillHint(), QStringLiteral("Category and amount from 4 earlier 'Bakery' entries"));

    // One Ctrl+Z in the notes box takes the completion and the fill back.
    QTest::keyClick(&notes, Qt::Key_Z, Qt::ControlModifier);
    // The undo goes back to the typed "bak", not to an empty box, so the completion and the fill
    // are taken back as one step.
    QCOMPARE(notes.text(), QStringLiteral("bak"));
    QCOMPARE(bar.picker().currentIndex(), categoryBefore);
    QCOMPARE(bar.amountBox().value(), 0.0);
    QCOMPARE(bar.fillHint(), QString());

    // The entry added is learned at once; the next entry starts untouched.
    notes.clear();
    // Return in the amount box adds the entry, after which the notes box and the hint are both
    // expected to be empty.
    typeAndTake(notes, QStringLiteral("bak"));
    QTest::keyClick(&bar.amountBox(), Qt::Key_Return);
    QCOMPARE(notes.text(), QString());
    QCOMPARE(bar.fillHint(), QString());
    QTest::keyClicks(&notes, QStringLiteral("bak"));
    QTRY_VERIFY(notes.completionShown());
    // The 4 earlier "Bakery" entries plus the one just added make 5, with no reload of the book in
    // between.
    QCOMPARE(book.dm->transactions().notesHistory().current()->find(QStringLiteral("Bakery"))->count, 5);
}

// These four rows cover each combination of touched boxes. The hint names only the boxes that were
// filled and is empty when the user touched both.
void TestNotesCompletion::fillsOnlyUntouchedBoxes_data()
{
    QTest::addColumn<bool>("chooseCategory");
    QTest::addColumn<bool>("typeAmount");
    QTest::addColumn<QString>("category");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("hint");

    QTest::newRow("both untouched") << false << false << "Groceries" << 3.4
                                    << "Category and amount from 4 earlier 'Bakery' entries";
    // Even with Gifts chosen, whose only "Bakery" entry is 25, the amount filled is still 3.4.
    QTest::newRow("category chosen") << true << false << "Gifts" << 3.4 << "Amount from 4 earlier 'Bakery' entries";
    QTest::newRow("amount typed") << false << true << "Groceries" << 7.0 << "Category from 4 earlier 'Bakery' entries";
    QTest::newRow("both touched") << true << true << "Gifts" << 7.0 << "";
}

void TestNotesCompletion::fillsOnlyUntouchedBoxes()
{
    QFETCH(bool, chooseCategory);
    QFETCH(bool, typeAmount);
    History book;
    SideBarArea &bar = book.window->sideBar();
    // Gifts is chosen through the open list and Return, as a person would, so the picker counts as
    // touched.
    if (chooseCategory) {
        CategoryPicker &picker = bar.picker();
        picker.showPopup();
        QTRY_VERIFY(picker.view()->isVisible());
        picker.view()->setCurrentIndex(picker.model()->index(picker.indexOfKey(book.gifts), 0));
        QTest::keyClick(picker.view(), Qt::Key_Return);
        QTRY_VERIFY(!picker.view()->isVisible());
    }
    if (typeAmount) {
        bar.amountBox().clear();
        QTest::keyClicks(&bar.amountBox(), QStringLiteral("7"));
        // This checks that the typed 7 was accepted as the box's value before the completion is
        // taken.
        QVERIFY(bar.amountBox().commit());
    }
    // "Bak" with a capital still matches the same history as "bak".
    typeAndTake(bar.notesBox(), QStringLiteral("Bak"));
    QTEST(bar.picker().currentText(), "category");
    QTEST(bar.amountBox().value(), "amount");
    QTEST(bar.fillHint(), "hint");
}

void TestNotesCompletion::escapeAndTypingOn()
{
    History book;
    NotesEdit &notes = book.window->sideBar().notesBox();
    QTest::keyClicks(&notes, QStringLiteral("sal"));
    QTRY_VERIFY(notes.completionShown());
    // Escape closes the list but keeps the typed text.
    QTest::keyClick(notes.completer()->popup(), Qt::Key_Escape);
    QTRY_VERIFY(!notes.completionShown());
    QCOMPARE(notes.text(), QStringLiteral("sal"));
    // A text nothing starts with or holds closes the list; typing on narrows it.
    QTest::keyClicks(&notes, QStringLiteral("x"));
    // No QTRY here: the list is already closed and "salx" must not open it again.
    QVERIFY(!notes.completionShown());
    notes.clear();
    QTest::keyClicks(&notes, QStringLiteral("Bakery M"));
    QTRY_VERIFY(notes.completionShown());
    // "Bakery M" narrows the two "Bakery" notes down to the one that starts with it.
    QCOMPARE(offered(notes), QStringList{"Bakery Miller"});
    // Ctrl+Z after typing is the box's usual undo: nothing else changes.
    book.window->sideBar().amountBox().setValue(5);
    QTest::keyClick(notes.completer()->popup(), Qt::Key_Escape);
    QTest::keyClick(&notes, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(book.window->sideBar().amountBox().value(), 5.0);
}

// Each block builds and destroys its own dialog on the same book, so the second one starts with
// nothing left from the first.
void TestNotesCompletion::dialogFillsANewRecordOnly()
{
    History book;
    {
        // A new record: the type follows the category.
        TTransaction record;
        TfmTransaction dialog(*book.dm);
        dialog.prepare(record);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        typeAndTake(*child<NotesEdit>(dialog, "edNotes"), QStringLiteral("sal"));
        // Salary is an income category, so taking it switches the dialog to inflow. After Ctrl+Z
        // the outflow button is checked again.
        QVERIFY(child<QRadioButton>(dialog, "rbInFlow")->isChecked());
        QCOMPARE(child<CategoryPicker>(dialog, "cbCategory")->selectedKey(), book.salary);
        QCOMPARE(child<AmountEdit>(dialog, "edAmount")->value(), 2100.0);
        // Salary has 2 earlier entries, both 2100.
        QCOMPARE(dialog.hintText(), QStringLiteral("Category and amount from 2 earlier 'Salary' entries"));
        QTest::keyClick(child<NotesEdit>(dialog, "edNotes"), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(child<QRadioButton>(dialog, "rbOutFlow")->isChecked());
        QCOMPARE(child<AmountEdit>(dialog, "edAmount")->value(), 0.0);
    }
    {
        // A record being changed keeps its category and amount.
        TTransaction record;
        // A record that already has a type, a category and an amount counts as one being changed.
        // Taking "Bakery" must then leave Gifts and 9 in place, with no hint.
        record.TypeId = ttExpense;
        record.CategoryId = book.gifts;
        record.Outflow = 9;
        TfmTransaction dialog(*book.dm);
        dialog.prepare(record);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        typeAndTake(*child<NotesEdit>(dialog, "edNotes"), QStringLiteral("bak"));
        QCOMPARE(child<CategoryPicker>(dialog, "cbCategory")->selectedKey(), book.gifts);
        QCOMPARE(child<AmountEdit>(dialog, "edAmount")->value(), 9.0);
        QCOMPARE(dialog.hintText(), QString());
    }
}

QTEST_MAIN(TestNotesCompletion)
#include "tst_notes_completion.moc"
