// The transaction dialog: its opening states, Save and Cancel, the type buttons with the category
// picker, "Add new...", and bad input that must not be stored.
#include "DataModuleFixture.h"
#include "NamedChild.h"

#include "clock.h"
#include "dates.h"
#include "modal_results.h"
#include "form_transaction.h"
#include "widgets/AmountEdit.h"
#include "widgets/CategoryPicker.h"
#include "widgets/DateEdit.h"
#include "widgets/NotesEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QDate today(2026, 6, 15);

// Collects the picker's item texts in display order, so a whole list can be compared at once,
// including the leading "Unknown" and the trailing "Add new...".
QStringList entries(const QComboBox &picker)
{
    QStringList texts;
    for (int i = 0; i < picker.count(); ++i)
        texts << picker.itemText(i);
    return texts;
}

// A data module with three expense and two income categories.
struct Budget : DataModuleFixture
{
    // Inserts the five categories by SQL, with typeid 1 for expense and 2 for income, then reloads
    // the data module's categories so the dialogs built later see them.
    Budget()
    {
        // The names go in out of name order (Travel before Food), so the sorted expected lists
        // below show that the picker orders them by name.
        for (const auto &[name, type] : {std::pair{"Travel", 1}, {"Food", 1}, {"Rent", 1}, {"Salary", 2}, {"Bonus", 2}})
            exec(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('%1', %2)")
                     .arg(QLatin1String(name))
                     .arg(type));
        dm->categories().LoadCategories();
    }
    // Returns the database key of a category by its name; the name must be one that was inserted,
    // because the result of Find is dereferenced unchecked.
    int key(const char *name) const { return dm->categories().allCategories().Find(QLatin1String(name))->Id; }
};

// The dialog with its controls, prepared on a record.
struct Dialog
{
    // prepare already writes to the record: cancelLeavesRecord sees an unknown type code turned
    // into 1 straight after construction, before any button is pressed.
    Dialog(Budget &budget, TTransaction &record) : dialog(*budget.dm) { dialog.prepare(record); }
    void show()
    {
        dialog.show();
        // Waiting until the window is active makes the later focus checks and key clicks land on
        // this dialog.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    // A radio button reacts only to clicks on its indicator and text, not on the rest of its row.
    void clickType(QRadioButton *radio)
    {
        // x = 6 lies on the indicator at the left edge, and half the height centres the click
        // vertically.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        QVERIFY(radio->isChecked());
    }
    // Chooses an entry as the user does: opens the list, moves to the entry and presses Enter.
    void choose(int index)
    {
        picker->showPopup();
        // Waiting for the popup to open and then to close keeps the next step from running while
        // the list still holds the keyboard.
        QTRY_VERIFY(picker->view()->isVisible());
        picker->view()->setCurrentIndex(picker->model()->index(index, 0));
        QTest::keyClick(picker->view(), Qt::Key_Return);
        QTRY_VERIFY(!picker->view()->isVisible());
    }

    // Declared before the control pointers, so it is constructed before their initializers look up
    // its children by object name.
    TfmTransaction dialog;
    QRadioButton *rbOutFlow = child<QRadioButton>(dialog, "rbOutFlow");
    QRadioButton *rbInFlow = child<QRadioButton>(dialog, "rbInFlow");
    QRadioButton *rbRefund = child<QRadioButton>(dialog, "rbRefund");
    DateEdit *edDate = child<DateEdit>(dialog, "edDate");
    CategoryPicker *picker = child<CategoryPicker>(dialog, "cbCategory");
    NotesEdit *edNotes = child<NotesEdit>(dialog, "edNotes");
    AmountEdit *edAmount = child<AmountEdit>(dialog, "edAmount");
    QPushButton *btSave = child<QPushButton>(dialog, "btSave");
    QPushButton *btCancel = child<QPushButton>(dialog, "btCancel");
};

// Expected picker contents: the expense list also serves Refund. Each list has "Unknown" first,
// the categories in name order, and "Add new..." last, so index 3 in the expense list is "Travel"
// and index 2 in the income list is "Salary".
const QStringList expenseList = {"Unknown", "Food", "Rent", "Travel", "Add new..."};
const QStringList incomeList = {"Unknown", "Bonus", "Salary", "Add new..."};

} // namespace

class TestTransactionDialog final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void opensAndSavesUnchanged_data();
    void opensAndSavesUnchanged();
    void cancelLeavesRecord_data();
    void cancelLeavesRecord();
    void switchExpenseToIncome();
    void typeButtonsRememberTheChoice();
    void drivenFromTheKeyboardAndMouse();
    void badAmountKeepsDialogOpen_data();
    void badAmountKeepsDialogOpen();
    void notesStopAtColumnLength();
    void invalidDateBecomesToday();
    void addNewMakesCategory_data();
    void addNewMakesCategory();
};

void TestTransactionDialog::initTestCase()
{
    // en_GB gives the amount format "1,500.00" and day-first dates, so "7/6/26" reads as 7 June
    // 2026.
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    Clock::setToday(today);
}

void TestTransactionDialog::cleanupTestCase()
{
    // Clears the pinned date again after the last test.
    Clock::setToday(QDate());
}

void TestTransactionDialog::opensAndSavesUnchanged_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<double>("inflow");
    QTest::addColumn<double>("outflow");
    // "?" becomes key 999, which none of the Budget categories has.
    QTest::addColumn<QString>("category"); // "" none, "?" a key that no longer exists
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("shown"); // picker text; "" no selection
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("savedType");
    QTest::addColumn<QString>("savedCategory");

    // A new record (type 0) opens as Expense with "Unknown" chosen and today's date. It saves as
    // type 1 with category 0, so "Unknown" stands for key 0.
    QTest::newRow("new record") << 0 << 0.0 << 0.0 << ""
                                << "rbOutFlow" << expenseList << "Unknown"
                                << "0.00" << 1 << "";
    QTest::newRow("refund of 40") << 3 << 40.0 << 0.0 << "Food"
                                  << "rbRefund" << expenseList << "Food"
                                  << "40.00" << 3 << "Food";
    QTest::newRow("income") << 2 << 1500.0 << 0.0 << "Salary"
                            << "rbInFlow" << incomeList << "Salary"
                            << "1,500.00" << 2 << "Salary";
    // An unknown type code opens as Expense and saves as 1; its outflow of 7 stays in Outflow.
    QTest::newRow("type code 5") << 5 << 0.0 << 7.0 << "Rent"
                                 << "rbOutFlow" << expenseList << "Rent"
                                 << "7.00" << 1 << "Rent";
    // Only the display rounds 12.3456 to "12.35"; the saved Outflow is compared with the full
    // 12.3456 below.
    QTest::newRow("four decimals stay") << 1 << 0.0 << 12.3456 << ""
                                        << "rbOutFlow" << expenseList << "Unknown"
                                        << "12.35" << 1 << "";
    // A key missing from the lists leaves the picker with no selection and saves category 0.
    QTest::newRow("deleted category") << 1 << 0.0 << 9.0 << "?"
                                      << "rbOutFlow" << expenseList << ""
                                      << "9.00" << 1 << "";
    // Food is not in the income list, so nothing is selected and category 0 is saved.
    QTest::newRow("expense category under an income") << 2 << 5.0 << 0.0 << "Food"
                                                      << "rbInFlow" << incomeList << ""
                                                      << "5.00" << 2 << "";
}

void TestTransactionDialog::opensAndSavesUnchanged()
{
    QFETCH(int, typeId);
    QFETCH(double, inflow);
    QFETCH(double, outflow);
    QFETCH(QString, category);
    QFETCH(QString, button);
    QFETCH(QStringList, list);
    QFETCH(QString, shown);
    QFETCH(QString, amount);
    QFETCH(int, savedType);
    QFETCH(QString, savedCategory);
    Budget budget;
    TTransaction record;
    record.TypeId = typeId;
    record.Inflow = inflow;
    record.Outflow = outflow;
    record.CategoryId = category == QLatin1String("?") ? 999
                        : category.isEmpty()           ? 0
                                                       : budget.key(qPrintable(category));
    // Only records that already have a type get a date and notes; a new record is expected to show
    // today and empty notes.
    const bool isNew = typeId == 0;
    if (!isNew) {
        record.Date = Dates::toDays(QDate(2024, 3, 5));
        record.Notes = QStringLiteral("as it was");
    }

    Dialog d(budget, record);
    QVERIFY(child<QRadioButton>(d.dialog, qPrintable(button))->isChecked());
    QCOMPARE(d.dialog.CheckedType(), savedType);
    QCOMPARE(entries(*d.picker), list);
    // A current index below 0 means no selection; it maps to the empty string used in the "shown"
    // column.
    QCOMPARE(d.picker->currentIndex() < 0 ? QString() : d.picker->currentText(), shown);
    QCOMPARE(d.edAmount->text(), amount);
    QCOMPARE(d.edDate->date(), isNew ? today : QDate(2024, 3, 5));
    QCOMPARE(d.edNotes->text(), isNew ? QString() : QStringLiteral("as it was"));
    QCOMPARE(d.dialog.hintText(), QString());

    d.show();
    // The amount starts focused with its whole text selected, so typing replaces it.
    QCOMPARE(QApplication::focusWidget(), d.edAmount);
    QCOMPARE(d.edAmount->selectedText(), amount);
    QTest::mouseClick(d.btSave, Qt::LeftButton);
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.dialog.result(), ModalResult::Ok);
    // finish is given the Ok result and returns true; the record checks below depend on it having
    // run.
    QVERIFY(d.dialog.finish(d.dialog.result()));

    QCOMPARE(record.TypeId, savedType);
    QCOMPARE(record.CategoryId, savedCategory.isEmpty() ? 0 : budget.key(qPrintable(savedCategory)));
    // The amount lands on the side that fits the saved type: Expense keeps it in Outflow, Income
    // and Refund in Inflow. For example, the refund of 40 saves Inflow 40 and Outflow 0.
    const double money = savedType == 1 ? outflow : inflow;
    QCOMPARE(record.Inflow, savedType == 1 ? 0.0 : money);
    QCOMPARE(record.Outflow, savedType == 1 ? money : 0.0);
    QCOMPARE(record.Date, Dates::toDays(isNew ? today : QDate(2024, 3, 5)));
}

void TestTransactionDialog::cancelLeavesRecord_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
}

void TestTransactionDialog::cancelLeavesRecord()
{
    QFETCH(bool, escape);
    Budget budget;
    TTransaction record;
    record.TypeId = 5;
    record.Date = Dates::toDays(QDate(2024, 3, 5));
    record.Outflow = 12;
    record.CategoryId = budget.key("Rent");
    record.Notes = QStringLiteral("keep me");
    record.Id = 77;

    Dialog d(budget, record);
    QCOMPARE(record.TypeId, 1); // a type code the dialog does not know is mended at once
    d.show();
    // Every control is changed before cancelling, so each field compared below shows that none of
    // the edits reached the record.
    d.clickType(d.rbInFlow);
    d.choose(2);
    d.edDate->setDate(QDate(2025, 1, 1));
    d.edAmount->setText(QStringLiteral("99"));
    d.edNotes->setText(QStringLiteral("changed"));
    if (escape)
        QTest::keyClick(&d.dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(d.btCancel, Qt::LeftButton);
    QVERIFY(!d.dialog.isVisible());
    // finish returns false for a cancelled dialog.
    QVERIFY(!d.dialog.finish(d.dialog.result()));

    // The value is 1, the one prepare wrote, not the original 5.
    QCOMPARE(record.TypeId, 1);
    QCOMPARE(record.Date, Dates::toDays(QDate(2024, 3, 5)));
    QCOMPARE(record.Outflow, 12.0);
    QCOMPARE(record.Inflow, 0.0);
    QCOMPARE(record.CategoryId, budget.key("Rent"));
    QCOMPARE(record.Notes, QStringLiteral("keep me"));
    QCOMPARE(record.Id, 77);
}

void TestTransactionDialog::switchExpenseToIncome()
{
    Budget budget;
    TTransaction record;
    record.TypeId = ttExpense;
    record.Outflow = 10;
    record.CategoryId = budget.key("Food");
    Dialog d(budget, record);
    d.show();

    // Switching to Income swaps in the income list; on save the 10 of outflow is expected in
    // Inflow.
    d.clickType(d.rbInFlow);
    QCOMPARE(entries(*d.picker), incomeList);
    d.choose(incomeList.indexOf("Salary"));
    QTest::mouseClick(d.btSave, Qt::LeftButton);
    QVERIFY(d.dialog.finish(d.dialog.result()));

    QCOMPARE(record.TypeId, ttIncome);
    QCOMPARE(record.Inflow, 10.0);
    QCOMPARE(record.Outflow, 0.0);
    QCOMPARE(record.CategoryId, budget.key("Salary"));
}

void TestTransactionDialog::typeButtonsRememberTheChoice()
{
    Budget budget;
    TTransaction record;
    Dialog d(budget, record);
    d.show();

    // Expense, the third category, Income and back: the third category again.
    d.choose(3);
    d.clickType(d.rbInFlow);
    // Travel is not in the income list, so the selection falls back to "Unknown" at index 0.
    QCOMPARE(d.picker->currentIndex(), 0);
    d.choose(2);
    d.clickType(d.rbOutFlow);
    // Each type list remembers its own choice: returning to Expense brings Travel back after
    // Salary was chosen under Income.
    QCOMPARE(d.picker->currentText(), QStringLiteral("Travel"));

    // Expense and Refund share the expense list and keep the selection.
    d.clickType(d.rbRefund);
    QCOMPARE(entries(*d.picker), expenseList);
    QCOMPARE(d.picker->currentText(), QStringLiteral("Travel"));
    d.clickType(d.rbOutFlow);
    QCOMPARE(d.picker->currentText(), QStringLiteral("Travel"));

    // Selecting a type in code runs the handler once, also for the button already selected.
    d.dialog.SelectTypeButton(ttExpense);
    // The handler ran on an already checked button, yet the list and the choice are unchanged.
    QCOMPARE(d.picker->currentText(), QStringLiteral("Travel"));
    QCOMPARE(entries(*d.picker), expenseList);
}

void TestTransactionDialog::drivenFromTheKeyboardAndMouse()
{
    Budget budget;
    TTransaction record;
    Dialog d(budget, record);
    d.show();

    d.clickType(d.rbRefund);
    d.picker->setFocus();
    QTest::keyClick(d.picker, Qt::Key_Down); // from "Unknown" to the first category
    QCOMPARE(d.picker->currentText(), QStringLiteral("Food"));
    d.edNotes->setFocus();
    QTest::keyClicks(d.edNotes, QStringLiteral("bottle deposit"));
    d.edDate->setFocus();
    d.edDate->lineEdit()->selectAll();
    // Day-first under en_GB, a two-digit year, checked below as 7 June 2026.
    QTest::keyClicks(d.edDate->lineEdit(), QStringLiteral("7/6/26"));
    d.edAmount->setFocus(Qt::TabFocusReason);
    // The amount edit is expected to work out the sum: 12.5 + 3 is stored as 15.5, in Inflow
    // because the type is Refund.
    QTest::keyClicks(d.edAmount, QStringLiteral("12.5+3"));
    QTest::keyClick(d.edAmount, Qt::Key_Return); // the default button is Save
    QVERIFY(!d.dialog.isVisible());
    QVERIFY(d.dialog.finish(d.dialog.result()));

    QCOMPARE(record.TypeId, ttRefund);
    QCOMPARE(record.CategoryId, budget.key("Food"));
    QCOMPARE(record.Inflow, 15.5);
    QCOMPARE(record.Outflow, 0.0);
    QCOMPARE(record.Notes, QStringLiteral("bottle deposit"));
    QCOMPARE(record.Date, Dates::toDays(QDate(2026, 6, 7)));

    // Stored as the caller does it.
    budget.dm->period().SetMonthPeriod(record.Date);
    QVERIFY(budget.dm->transactions().AppendTransaction(record));
    QCOMPARE(budget.dm->ExecScalar(QStringLiteral("select inflow from transactions")).toDouble(), 15.5);
}

void TestTransactionDialog::badAmountKeepsDialogOpen_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("typed"); // empty: the stored amount is left as shown
    QTest::addColumn<QString>("hint");
    // The hint text for an amount above the largest allowed one.
    const QString limit = QStringLiteral("An amount can be at most 900,000,000,000,000.00.");
    QTest::newRow("not a number") << 8.0 << "ten euros"
                                  << "\"ten euros\" is not an amount";
    QTest::newRow("beyond the largest amount") << 8.0 << "950000000000000"
                                               << "is too large for an amount. " + limit;
    // Nothing is typed: the stored amount, above the limit, is shown as it is and rejected on
    // Save.
    QTest::newRow("stored beyond the largest amount") << 950000000000000.0 << "" << limit;
}

void TestTransactionDialog::badAmountKeepsDialogOpen()
{
    QFETCH(double, stored);
    QFETCH(QString, typed);
    QFETCH(QString, hint);
    Budget budget;
    TTransaction record;
    record.TypeId = ttExpense;
    record.Outflow = stored;
    Dialog d(budget, record);
    d.show();

    // An empty "typed" leaves the stored amount as shown.
    if (!typed.isEmpty()) {
        d.edAmount->selectAll();
        QTest::keyClicks(d.edAmount, typed);
    }
    // The rejected text must survive Save unchanged, so the user can correct it where it stands.
    const QString shown = d.edAmount->text();
    QTest::mouseClick(d.btSave, Qt::LeftButton);
    QVERIFY(d.dialog.isVisible());
    QVERIFY2(d.dialog.hintText().contains(hint), qPrintable(d.dialog.hintText()));
    QVERIFY(child<QLabel>(d.dialog, "laHint")->isVisible());
    QCOMPARE(QApplication::focusWidget(), d.edAmount);
    QCOMPARE(d.edAmount->text(), shown);
    // The record keeps its stored amount while the dialog stays open.
    QCOMPARE(record.Outflow, stored);

    // Enter does not get past it either; mending the text does, and the hint goes.
    QTest::keyClick(d.edAmount, Qt::Key_Return);
    QVERIFY(d.dialog.isVisible());
    d.edAmount->selectAll();
    QTest::keyClicks(d.edAmount, QStringLiteral("10"));
    // Typing clears the hint already, before Save is pressed again.
    QCOMPARE(d.dialog.hintText(), QString());
    QTest::mouseClick(d.btSave, Qt::LeftButton);
    QVERIFY(!d.dialog.isVisible());
    QVERIFY(d.dialog.finish(d.dialog.result()));
    QCOMPARE(record.Outflow, 10.0);
}

void TestTransactionDialog::notesStopAtColumnLength()
{
    Budget budget;
    TTransaction record;
    // 60 characters go in; the edit is expected to cut them to 51 and to show a hint that names
    // the limit.
    record.Notes = QString(60, QLatin1Char('a')); // a record that came from elsewhere
    Dialog d(budget, record);
    QCOMPARE(d.edNotes->text().size(), 51);
    QVERIFY(d.dialog.hintText().contains(QStringLiteral("at most 51 characters")));
    d.show();

    d.edNotes->clear();
    d.edNotes->setFocus();
    QTest::keyClicks(d.edNotes, QString(55, QLatin1Char('b')));
    // Typing 55 characters stops at 51.
    QCOMPARE(d.edNotes->text(), QString(51, QLatin1Char('b')));
    QTest::mouseClick(d.btSave, Qt::LeftButton);
    QVERIFY(d.dialog.finish(d.dialog.result()));

    // The database takes what the dialog gives.
    budget.dm->period().SetMonthPeriod(record.Date);
    QVERIFY(budget.dm->transactions().AppendTransaction(record));
    // The stored notes keep the full 51 characters.
    QCOMPARE(budget.dm->ExecScalar(QStringLiteral("select notes from transactions")).toString().size(), 51);
}

void TestTransactionDialog::invalidDateBecomesToday()
{
    Budget budget;
    TTransaction record;
    record.Date = Dates::toDays(QDate(2024, 3, 5));
    Dialog d(budget, record);
    d.show();

    d.edDate->setFocus();
    d.edDate->lineEdit()->selectAll();
    // 31 February is not a valid date.
    QTest::keyClicks(d.edDate->lineEdit(), QStringLiteral("31/02"));
    // Save as its shortcut does it: the date box never loses the focus before the dialog reads it.
    QCOMPARE(QApplication::focusWidget(), d.edDate->lineEdit());
    d.btSave->click();
    QVERIFY(!d.dialog.isVisible());
    // The invalid text is replaced by today, 15 June 2026, and today is what the record gets.
    QCOMPARE(d.edDate->lineEdit()->text(), QStringLiteral("15/06/2026"));
    QVERIFY(d.dialog.finish(d.dialog.result()));
    QCOMPARE(record.Date, Dates::toDays(today));
}

void TestTransactionDialog::addNewMakesCategory_data()
{
    QTest::addColumn<bool>("refund"); // otherwise Income
    QTest::addColumn<bool>("made");
    QTest::newRow("income, made") << false << true;
    QTest::newRow("income, cancelled") << false << false;
    QTest::newRow("refund, made") << true << true;
}

void TestTransactionDialog::addNewMakesCategory()
{
    QFETCH(bool, refund);
    QFETCH(bool, made);
    Budget budget;
    // The category editor names the new category "Gifts" and returns made, so each row decides
    // whether the editor reports success.
    budget.prompts.categoryEditor = [made](TCategory &category) {
        category.Name = QStringLiteral("Gifts");
        return made;
    };
    TTransaction record;
    Dialog d(budget, record);
    int changes = 0;
    // Expected to run exactly once, and only when a category was made, with a null source and key
    // 0.
    d.dialog.setCategoriesChanged([&changes](const CategoryPicker *source, int key) {
        QCOMPARE(source, nullptr);
        QCOMPARE(key, 0);
        ++changes;
    });
    d.show();

    d.clickType(refund ? d.rbRefund : d.rbInFlow);
    const QStringList before = refund ? expenseList : incomeList;
    const QString earlier = refund ? QStringLiteral("Rent") : QStringLiteral("Salary");
    // Choosing a category first lets the cancelled row show that this earlier choice comes back.
    d.choose(before.indexOf(earlier));
    // The last entry is "Add new...".
    d.choose(d.picker->count() - 1);

    QStringList after = before;
    if (made) {
        // Index 2 in both lists: Unknown, Bonus, Gifts, Salary for Income, and Unknown, Food,
        // Gifts, Rent, Travel for Refund.
        after.insert(2, QStringLiteral("Gifts")); // in name order
        QCOMPARE(d.picker->currentText(), QStringLiteral("Gifts"));
        // The category takes the dialog's type: a refund's category lands in the expense list.
        QCOMPARE(budget.dm->categories().CategoryTypeId(0, budget.key("Gifts")), refund ? ttRefund : ttIncome);
    } else {
        // After a cancelled editor the earlier choice stays selected, and the list is unchanged.
        QCOMPARE(d.picker->currentText(), earlier);
    }
    QCOMPARE(entries(*d.picker), after);
    QCOMPARE(changes, made ? 1 : 0);

    QTest::mouseClick(d.btSave, Qt::LeftButton);
    QVERIFY(d.dialog.finish(d.dialog.result()));
    QCOMPARE(record.TypeId, refund ? ttRefund : ttIncome);
    QCOMPARE(record.CategoryId, budget.key(made ? "Gifts" : qPrintable(earlier)));
}

QTEST_MAIN(TestTransactionDialog)
#include "tst_transaction_dialog.moc"
