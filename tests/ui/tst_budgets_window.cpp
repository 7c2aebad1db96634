// The Budgets window: typing, clearing and pasting amounts, the commands that fill a year, the
// refusals that store nothing, undo of an edit, and the ways in from the Categories tab and the
// category dialog.
#include "BudgetGridModel.h"
#include "BudgetRows.h"
#include "GridWindowFixture.h"
#include "NamedChild.h"

#include "UndoHistory.h"
#include "areas/CategoriesTab.h"
#include "areas/UndoCommands.h"
#include "engine/Statement.h"
#include "form_budgets.h"
#include "form_category.h"
#include "help/ApplicationHelp.h"

#include <QAction>
#include <QClipboard>
#include <QPushButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace BudgetRows;

namespace {

using Months = QMap<int, double>;

constexpr int Year = 2024; // "today" is 10 March 2024

int monthNumber(int month, int year = Year)
{
    return year * 12 + month - 1;
}

// The stored rows of a category: month number -> amount, straight from the table.
QMap<int, double> storedBudgets(Tdm &dm, int category)
{
    Statement rows = dm.connection().prepareNative(QStringLiteral("SELECT ym, amount FROM budgets WHERE catid = ?"));
    rows.bind(1, category);
    QMap<int, double> stored;
    while (rows.step())
        stored.insert(rows.value(0).toInt(), rows.value(1).toDouble());
    return stored;
}

// Food and Fuel (expense), Salary (income), and the Budgets window shown over the main window.
class BudgetsWindow : public GridWindowFixture
{
public:
    BudgetsWindow()
    {
        food = addCategory(dm(), QStringLiteral("Food"), ttExpense, clBlack, 0x04000000 | RGBColor(204, 255, 153));
        fuel = addCategory(dm(), QStringLiteral("Fuel"), ttExpense);
        salary = addCategory(dm(), QStringLiteral("Salary"), ttIncome);
    }

    // Opens the window once the rows are written.
    void openWindow()
    {
        open();
        main().undoCommands().undoHistory().closeStep();
        main().undoCommands().undoHistory().clear();
        window = std::make_unique<TfmBudgets>(dm(), ui(), &main());
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    BudgetGridModel &model() { return window->model(); }
    QTableView &grid() { return window->grid(); }
    QModelIndex cell(int category, int column) { return model().index(model().categoryRow(category), column); }
    QModelIndex monthCell(int category, int month)
    {
        return cell(category, BudgetGridModel::FirstMonthColumn + month - 1);
    }
    QString shown(const QModelIndex &index) { return index.data().toString().trimmed(); }
    void goTo(const QModelIndex &index)
    {
        grid().setFocus();
        grid().setCurrentIndex(index);
    }
    // Types into the current cell as a person does: the first key opens its editor.
    void type(const QString &text)
    {
        QTest::keyClicks(grid().viewport(), text.left(1));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != &grid());
        QTest::keyClicks(editor, text.mid(1));
    }
    // The messages the window queued for after the edit.
    QStringList messages()
    {
        QCoreApplication::processEvents();
        return prompts().messages;
    }
    void trigger(const char *action)
    {
        auto *command = window->findChild<QAction *>(QLatin1String(action));
        QVERIFY2(command, action);
        command->trigger();
    }

    int food = 0;
    int fuel = 0;
    int salary = 0;
    std::unique_ptr<TfmBudgets> window;
};

} // namespace

class TestBudgetsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A typed amount or sum is stored on Enter and the cell below becomes current; a text that is no
    // amount, or a negative amount, is refused with a message and nothing is stored.
    void typedAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored"); // -1: nothing stored
        QTest::addColumn<QString>("message");
        QTest::newRow("amount") << "250" << 250.0 << QString();
        QTest::newRow("decimals") << "12.35" << 12.35 << QString();
        QTest::newRow("sum") << "100+50*2" << 200.0 << QString();
        QTest::newRow("parentheses") << "(100-20)/4" << 20.0 << QString();
        QTest::newRow("huge") << "900000000000000" << 900000000000000.0 << QString();
        QTest::newRow("text") << "lots" << -1.0 << "lots";
        QTest::newRow("negative") << "-5" << -1.0 << "negative";
        QTest::newRow("negative sum") << "10-20" << -1.0 << "negative";
        QTest::newRow("beyond the largest") << "1000000000000000" << -1.0 << "";
    }
    void typedAmount()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, message);
        BudgetsWindow f;
        f.openWindow();
        f.goTo(f.monthCell(f.food, 3));
        f.type(typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();

        const QMap<int, double> rows = storedBudgets(f.dm(), f.food);
        if (stored < 0) {
            QVERIFY(rows.isEmpty());
            QCOMPARE(f.messages().size(), 1);
            QVERIFY2(f.messages().first().contains(message, Qt::CaseInsensitive), qPrintable(f.messages().first()));
            // The same cell is edited again with the text as typed, ready to be corrected.
            QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
            QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), typed);
            QCOMPARE(f.grid().currentIndex(), f.monthCell(f.food, 3));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("75"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(QApplication::focusWidget() == &f.grid());
            QCOMPARE(storedBudgets(f.dm(), f.food), (QMap<int, double>{{monthNumber(3), 75.0}}));
            QCOMPARE(f.messages().size(), 1);
            return;
        }
        QTRY_VERIFY(QApplication::focusWidget() == &f.grid());
        QCOMPARE(rows, (QMap<int, double>{{monthNumber(3), stored}}));
        QVERIFY(f.messages().isEmpty());
        QCOMPARE(f.grid().currentIndex(), f.monthCell(f.fuel, 3));
        // The total column and the expenses' total row count it.
        QCOMPARE(f.shown(f.cell(f.food, BudgetGridModel::TotalColumn)), f.shown(f.monthCell(f.food, 3)));
        QCOMPARE(f.shown(f.model().index(f.model().categoryCount(), BudgetGridModel::FirstMonthColumn + 2)),
                 f.shown(f.monthCell(f.food, 3)));
    }

    // Tab stores and moves to the next cell; typing there edits it too. The every-month amount holds
    // in the months without their own; Delete takes a month's own amount away, and the every-month
    // one shows again.
    void tabEveryMonthAndDelete()
    {
        BudgetsWindow f;
        f.openWindow();
        f.goTo(f.cell(f.food, BudgetGridModel::EveryMonthColumn));
        f.type(QStringLiteral("40"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(f.grid().currentIndex(), f.monthCell(f.food, 1));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("55"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() == &f.grid());
        QCOMPARE(storedBudgets(f.dm(), f.food), (QMap<int, double>{{0, 40.0}, {monthNumber(1), 55.0}}));
        QCOMPARE(f.shown(f.monthCell(f.food, 2)), f.shown(f.cell(f.food, BudgetGridModel::EveryMonthColumn)));
        QCOMPARE(f.shown(f.cell(f.food, BudgetGridModel::TotalColumn)), QLocale().toString(55.0 + 11 * 40, 'f', 2));

        f.goTo(f.monthCell(f.food, 1));
        QTest::keyClick(f.grid().viewport(), Qt::Key_Delete);
        QCOMPARE(storedBudgets(f.dm(), f.food), (QMap<int, double>{{0, 40.0}}));
        QCOMPARE(f.shown(f.monthCell(f.food, 1)), f.shown(f.monthCell(f.food, 2)));
        QVERIFY(f.messages().isEmpty());
    }

    // A block copied from a spreadsheet lands from the current cell on, in one step; a block larger
    // than the grid or with a cell that is no amount stores nothing.
    void paste_data()
    {
        QTest::addColumn<int>("startColumn");
        QTest::addColumn<QString>("block");
        QTest::addColumn<bool>("stored");
        QTest::newRow("two by two") << int(BudgetGridModel::FirstMonthColumn) << "10\t20\r\n30\t40\r\n" << true;
        QTest::newRow("every month and January") << int(BudgetGridModel::EveryMonthColumn) << "10\t20\n30\t40" << true;
        QTest::newRow("beyond December") << int(BudgetGridModel::FirstMonthColumn + 11) << "10\t20\n30\t40" << false;
        QTest::newRow("below the categories") << int(BudgetGridModel::FirstMonthColumn) << "1\n2\n3\n4" << false;
        QTest::newRow("text in it") << int(BudgetGridModel::FirstMonthColumn) << "10\t20\n30\tabout 40" << false;
        QTest::newRow("negative in it") << int(BudgetGridModel::FirstMonthColumn) << "10\t20\n-30\t40" << false;
    }
    void paste()
    {
        QFETCH(int, startColumn);
        QFETCH(QString, block);
        QFETCH(bool, stored);
        BudgetsWindow f;
        f.openWindow();
        f.goTo(f.cell(f.food, startColumn));
        QGuiApplication::clipboard()->setText(block);
        QTest::keySequence(f.grid().viewport(), QKeySequence::Paste);
        QCoreApplication::processEvents();
        // The book is rewritten as a whole or not at all: undo takes the whole block back.
        f.main().undoCommands().undoHistory().closeStep();

        const int month = BudgetGridModel::monthOf(startColumn);
        const int first = month < 0 ? 0 : monthNumber(month + 1);
        const int second = month < 0 ? monthNumber(1) : first + 1;
        if (!stored) {
            QVERIFY(storedBudgets(f.dm(), f.food).isEmpty());
            QVERIFY(storedBudgets(f.dm(), f.fuel).isEmpty());
            QCOMPARE(f.messages().size(), 1);
            QVERIFY(f.messages().first().contains(QStringLiteral("Nothing was pasted")));
            return;
        }
        QVERIFY(f.messages().isEmpty());
        QCOMPARE(storedBudgets(f.dm(), f.food), (QMap<int, double>{{first, 10.0}, {second, 20.0}}));
        QCOMPARE(storedBudgets(f.dm(), f.fuel), (QMap<int, double>{{first, 30.0}, {second, 40.0}}));
        QCOMPARE(f.main().undoCommands().undoHistory().stack().count(), 1);
        f.main().undoCommands().undoHistory().undo();
        QVERIFY(storedBudgets(f.dm(), f.food).isEmpty());
        QVERIFY(storedBudgets(f.dm(), f.fuel).isEmpty());
    }

    // The commands over the year shown: March's 100 fills the year; the previous year's June comes
    // over; the last 3 / 6 / 12 months' spending (Dec 31, Jan 60, Feb 91: a refund of 9 lowers
    // February's 100) averaged and rounded to whole units. The grid shows what was stored.
    void commands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Months>("expected"); // month 1..12 -> amount of 2024
        QMap<int, double> filled;
        for (int month = 1; month <= 12; ++month)
            filled.insert(month, 100);
        QTest::newRow("fill the year") << "actFillYear" << filled;
        QTest::newRow("copy the previous year")
            << "actCopyPreviousYear" << QMap<int, double>{{3, 100.0}, {6, 70.0}, {7, 0.0}};
        for (const auto &[months, average] : {std::pair{3, 61.0}, {6, 30.0}, {12, 15.0}}) {
            QMap<int, double> averaged;
            for (int month = 1; month <= 12; ++month)
                averaged.insert(month, average);
            QTest::newRow(qPrintable(QStringLiteral("average of %1").arg(months)))
                << QStringLiteral("actAverage%1").arg(months) << averaged;
        }
    }
    void commands()
    {
        QFETCH(QString, action);
        QFETCH(Months, expected);
        BudgetsWindow f;
        addTransaction(f.dm(), QDate(2023, 12, 5), ttExpense, 31, f.food);
        addTransaction(f.dm(), QDate(2024, 1, 5), ttExpense, 60, f.food);
        addTransaction(f.dm(), QDate(2024, 2, 5), ttExpense, 100, f.food);
        addTransaction(f.dm(), QDate(2024, 2, 6), ttRefund, 9, f.food);
        addTransaction(f.dm(), QDate(2024, 3, 5), ttExpense, 500, f.food); // this month: not counted
        f.dm().budgets().SetBudgets({{f.food, monthNumber(3), Money::fromUnits(100 * Money::UnitsPerMoney)},
                                     {f.food, monthNumber(6, 2023), Money::fromUnits(70 * Money::UnitsPerMoney)}});
        f.openWindow();
        f.goTo(f.monthCell(f.food, 3));
        f.trigger(qPrintable(action));
        QVERIFY(f.messages().isEmpty());

        const QMap<int, double> stored = storedBudgets(f.dm(), f.food);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QCOMPARE(stored.value(monthNumber(it.key())), it.value());
            QCOMPARE(f.shown(f.monthCell(f.food, it.key())), it.value() ? QLocale().toString(it.value(), 'f', 2) : "");
        }
        QVERIFY(storedBudgets(f.dm(), f.fuel).isEmpty());
        // One command, one undo step.
        f.main().undoCommands().undoHistory().closeStep();
        QCOMPARE(f.main().undoCommands().undoHistory().stack().count(), 1);
    }

    // "Fill the year with this month" needs a month to fill from.
    void fillWithoutMonth()
    {
        BudgetsWindow f;
        f.dm().budgets().SetBudgets({{f.food, 0, Money::fromUnits(5 * Money::UnitsPerMoney)}});
        f.openWindow();
        f.goTo(f.cell(f.food, BudgetGridModel::EveryMonthColumn));
        f.trigger("actFillYear");
        QCOMPARE(f.messages().size(), 1);
        QCOMPARE(storedBudgets(f.dm(), f.food), (QMap<int, double>{{0, 5.0}}));
    }

    // Another year shows that year's amounts; an edit there is stored in that year.
    void otherYear()
    {
        BudgetsWindow f;
        f.dm().budgets().SetBudgets({{f.food, monthNumber(3), Money::fromUnits(100 * Money::UnitsPerMoney)}});
        f.openWindow();
        QCOMPARE(f.window->yearBox().value(), Year);
        f.window->yearBox().setValue(Year + 1);
        QCOMPARE(f.shown(f.monthCell(f.food, 3)), QString());
        QVERIFY(f.model().setData(f.monthCell(f.food, 4), QStringLiteral("8")));
        QCOMPARE(storedBudgets(f.dm(), f.food),
                 (QMap<int, double>{{monthNumber(3), 100.0}, {monthNumber(4, Year + 1), 8.0}}));
    }

    // Edit > Undo takes a typed amount back, and Redo brings it again.
    void undoOfAnEdit()
    {
        BudgetsWindow f;
        f.openWindow();
        f.goTo(f.monthCell(f.salary, 5));
        f.type(QStringLiteral("2500"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(storedBudgets(f.dm(), f.salary).value(monthNumber(5)), 2500.0);
        UndoHistory &history = f.main().undoCommands().undoHistory();
        history.closeStep();
        QCOMPARE(history.stack().count(), 1);
        history.undo();
        QVERIFY(storedBudgets(f.dm(), f.salary).isEmpty());
        history.redo();
        QCOMPARE(storedBudgets(f.dm(), f.salary), (QMap<int, double>{{monthNumber(5), 2500.0}}));
    }

    // The Categories tab's "Budgets..." opens the window on the current category (F1: its help
    // topic) and the views are refreshed after it; the category dialog's "Budget..." opens it on that category, and is
    // off for a category not stored yet.
    void waysIn()
    {
        BudgetsWindow f;
        f.open();
        f.main().Overview1Click(TfmMain::TabCategories);
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("catid"), f.fuel));
        int shownCategory = 0;
        f.ui().budgetSessions.enqueue([&](TfmBudgets &window) {
            shownCategory = window.model().categoryIdAt(window.grid().currentIndex().row());
            QCOMPARE(ApplicationHelp::topicFor(&window), QStringLiteral("budgets.htm")); // F1
            window.model().setData(window.grid().currentIndex(), QStringLiteral("75"));
        });
        auto *budgets = f.main().findChild<QAction *>(QStringLiteral("btBudgets"));
        QVERIFY(budgets);
        budgets->trigger();
        QCOMPARE(f.ui().budgetsWindows, 1);
        QCOMPARE(shownCategory, f.fuel);
        QCOMPARE(storedBudgets(f.dm(), f.fuel), (QMap<int, double>{{monthNumber(3), 75.0}}));

        TfmCategory dialog;
        int opened = 0;
        dialog.setBudgetOpener([&](QWidget *, int category) { opened = category; });
        auto *button = child<QPushButton>(dialog, "btBudget");
        dialog.prepare(*f.dm().categories().FindCategory(0, f.salary), f.dm().categories().allCategories());
        QVERIFY(button->isEnabled());
        button->click();
        QCOMPARE(opened, f.salary);
        TCategory fresh;
        fresh.TypeId = ttExpense;
        dialog.prepare(fresh, f.dm().categories().allCategories());
        QVERIFY(!button->isEnabled());
    }
};

QTEST_MAIN(TestBudgetsWindow)
#include "tst_budgets_window.moc"
