// Commands while another program holds the database file locked: each reports the error through
// the application's error report and the program goes on; once the lock is gone the same command
// works and leaves the window as if the file had never been locked.
#include "Application.h"
#include "BudgetRows.h"
#include "CalendarCells.h"
#include "GridWindowFixture.h"

#include "areas/SideBar.h"
#include "engine/Statement.h"
#include "schedule_rules.h"
#include "widgets/ActivityCalendar.h"
#include "widgets/AmountEdit.h"
#include "widgets/DataGrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sqlcipher/sqlite3.h>

using namespace BudgetRows;

namespace {

// A second handle on the file inside an exclusive transaction, as another program would hold it.
class FileLock final
{
public:
    // Opens a second connection on the same path and begins an exclusive transaction on it, so the
    // program's own connection runs into a held lock until release() or the destructor.
    explicit FileLock(const QString &path)
    {
        m_other.open(path);
        m_other.executeNative(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~FileLock() { release(); }
    // Rolls back through the raw sqlite3 handle and then closes. The isOpen check means the
    // destructor's call after an early release() does not roll back a second time.
    void release()
    {
        if (m_other.isOpen())
            sqlite3_exec(m_other.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        m_other.close();
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    // The second handle that holds the lock; it lives exactly as long as the FileLock.
    Connection m_other;
};

// Runs a command the way the program runs one: from the event loop, where the application object
// catches what it throws.
void fromEventLoop(const std::function<void()> &command)
{
    // The scope guard sets finished even when the command throws. QTRY_VERIFY therefore stops
    // waiting whether the command returns or its exception travels on into the application object.
    bool finished = false;
    QTimer::singleShot(0, qApp, [&] {
        const auto done = qScopeGuard([&] { finished = true; });
        command();
    });
    // Spins the event loop until the zero-delay timer has fired and the command has run; it fails
    // if that never happens within QTRY_VERIFY's timeout.
    QTRY_VERIFY(finished);
}

// The rows of the file, read through a handle of its own.
QString storedRows(const QString &path)
{
    // Reads through a fresh connection, so it sees what is committed in the file rather than the
    // program's own view. All transaction rows come first, then all schedule rows. Each row's
    // cells are joined with commas, and every row of both tables is joined with '|'.
    Connection reader;
    reader.open(path);
    QStringList rows;
    for (const char *sql : {"SELECT tdate, inflow, outflow, catid, notes FROM transactions ORDER BY tid",
                            "SELECT tnext, outflow, notes FROM schedule ORDER BY atid"}) {
        Statement statement = reader.prepareNative(QLatin1String(sql));
        while (statement.step()) {
            QStringList cells;
            for (int c = 0; c < statement.columnCount(); ++c)
                cells << statement.value(c).toString();
            rows << cells.join(QLatin1Char(','));
        }
    }
    return rows.join(QLatin1Char('|'));
}

// A closed data set gives "(closed)". Otherwise each record's display texts are comma-joined,
// records are joined with '|', and " @" plus recNo() is appended, so a cursor left on another
// record changes the text even when the rows match.
QString rowsOf(DataSet &dataSet)
{
    if (!dataSet.isOpen())
        return QStringLiteral("(closed)");
    QStringList rows;
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        QStringList cells;
        for (const Field &field : dataSet.fields())
            cells << dataSet.displayText(row, field.name);
        rows << cells.join(QLatin1Char(','));
    }
    return rows.join(QLatin1Char('|')) + QStringLiteral(" @") + QString::number(dataSet.recNo());
}

// Everything the user sees of the data and everything stored, as one text.
QString snapshot(GridWindowFixture &f)
{
    // Without a connection the whole snapshot is just "not connected", so a command that drops the
    // connection cannot match a connected reference.
    Tdm &dm = f.dm();
    QStringList parts;
    if (!dm.IsConnected())
        return QStringLiteral("not connected");
    for (DataSet *dataSet : {&dm.transactions().quTransactions(), &dm.categories().quCategories(), &dm.categories().quTransCat(), &dm.schedules().quSchedule()})
        parts << rowsOf(*dataSet);
    TfmMain &window = f.main();
    // Row counts and current rows are taken from the grids' models, apart from the data sets
    // above, so a view that did not follow its data shows up.
    for (DataGrid *grid : {&window.transactionsTab().grid(), &window.categoriesTab().grid(),
                           &window.categoriesTab().transactionsGrid(), &window.recurringTab().grid()})
        parts << QStringLiteral("%1 rows, row %2").arg(grid->model()->rowCount()).arg(grid->currentIndex().row());
    for (const char *name : {"laIncome", "laExpenses", "laNetIncome", "laRunningTotal", "laExpectedIncome",
                             "laExpectedExpense", "laExpectedTotal"})
        parts << window.findChild<QLabel *>(QLatin1String(name))->text();
    // The transactions query's period bounds are part of the snapshot, so a month switch that
    // failed or half-happened differs from the reference.
    parts << QString::number(dm.transactions().quTransactions().param(QStringLiteral("from_date")).toDouble())
          << QString::number(dm.transactions().quTransactions().param(QStringLiteral("to_date")).toDouble());
    // The stored rows close the snapshot, so matching it means the view and the file agree with
    // the reference.
    parts << storedRows(dm.DBFileName());
    return parts.join(QLatin1Char('\n'));
}

// A missing action stops the whole run with a message instead of a null dereference inside a
// queued command.
QAction *action(TfmMain &window, const char *name)
{
    auto *found = window.findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

// Calls the window's enter handler first, as entering the box would. It then selects the box's
// text so the typed text replaces it, and types key by key.
void search(QLineEdit *box, TfmMain &window, const QString &text)
{
    window.gridCommands().edSearchTransactionsEnter(box);
    box->selectAll();
    QTest::keyClicks(box, text);
}

// One command of the main window, as the user gives it.
void runCommand(GridWindowFixture &f, const QString &command)
{
    TfmMain &window = f.main();
    Tdm &dm = f.dm();
    QCalendarWidget &calendar = window.sideBar().calendar();
    AmountEdit &amount = window.sideBar().amountBox();
    QWidget *days = calendar.findChild<QAbstractItemView *>()->viewport();
    // One "yes" is queued for any confirmation the command asks for, such as before a delete.
    f.prompts().confirmations.enqueue(true);
    // Scripted editors: the transaction editor sets outflow 25 and notes "edited" and accepts; the
    // schedule editor makes the same kind of change and returns 1. Each run of a command therefore
    // makes the same change, in the reference and in the retry alike.
    f.prompts().transactionEditor = [](TTransaction &transaction) {
        transaction.Outflow = 25;
        transaction.Notes = QStringLiteral("edited");
        return true;
    };
    f.prompts().scheduleEditor = [](TSchedule &schedule) {
        schedule.Outflow = 8;
        schedule.Notes = QStringLiteral("edited");
        return 1;
    };
    if (command == QLatin1String("search transactions")) {
        search(&window.transactionsTab().searchBox(), window, QStringLiteral("food"));
    } else if (command == QLatin1String("search categories")) {
        search(&window.categoriesTab().searchBox(), window, QStringLiteral("foo"));
    } else if (command == QLatin1String("search schedules")) {
        search(&window.recurringTab().searchBox(), window, QStringLiteral("b"));
    } else if (command == QLatin1String("month switch")) {
        // Turning the page applies its month at once; queued, so that an error reaches the error
        // report as it does from the calendar's own buttons.
        QMetaObject::invokeMethod(
            &calendar, [&calendar] { calendar.setCurrentPage(2024, 4); }, Qt::QueuedConnection);
        // Lets the queued page switch run before the click, so day 20 is picked on the new page.
        QTest::qWait(0);
        QTest::mouseClick(days, Qt::LeftButton, {}, dayCell(calendar, 20).center());
    } else if (command == QLatin1String("day double-click")) {
        // A single click selects day 2 before the double-click acts on it.
        const QPoint at = dayCell(calendar, 2).center();
        QTest::mouseClick(days, Qt::LeftButton, {}, at);
        QTest::mouseDClick(days, Qt::LeftButton, {}, at);
    } else if (command == QLatin1String("quick entry")) {
        amount.setFocus();
        amount.selectAll();
        QTest::keyClicks(&amount, QStringLiteral("7"));
        QTest::keyClick(&amount, Qt::Key_Return);
    } else if (command == QLatin1String("edit transaction")) {
        // Every grid command goes through fromEventLoop, so a thrown error reaches the
        // application's error handler as it does when the user triggers it.
        fromEventLoop([&] { action(window, "btTransactionEdit")->trigger(); });
    } else if (command == QLatin1String("delete transaction")) {
        fromEventLoop([&] { action(window, "btTransactionDelete")->trigger(); });
    } else if (command == QLatin1String("edit category transaction")) {
        fromEventLoop([&] { window.gridCommands().EditCurrentTransaction(dm.categories().quTransCat()); });
    } else if (command == QLatin1String("delete category transaction")) {
        fromEventLoop(
            [&] { window.gridCommands().DeleteSelectedTransactions(&window.categoriesTab().transactionsGrid()); });
    } else if (command == QLatin1String("edit schedule")) {
        fromEventLoop([&] { action(window, "ToolButton1")->trigger(); });
    } else if (command == QLatin1String("delete schedule")) {
        fromEventLoop([&] { action(window, "ToolButton4")->trigger(); });
    } else if (command == QLatin1String("reconnect")) {
        fromEventLoop([&] { window.Reconnect(); });
    } else {
        // A misspelt command in the data rows stops the run instead of passing silently.
        qFatal("unknown command %s", qPrintable(command));
    }
}

// Transactions A, B, C in March and D in April; a monthly schedule; the window on March.
struct Budget
{
    // Budget builds categories Food, Rent and Salary; expenses of 10, 20 and 30 on 1 to 3 March
    // and 40 on 5 April; and a monthly expense of 5 from 20 March noted "b", which the schedules
    // search finds. After opening the window it places the transactions and category-transactions
    // cursors on record 1 and the categories cursor on Food, so every command starts from the same
    // rows.
    explicit Budget(GridWindowFixture &f)
    {
        Tdm &dm = f.dm();
        const int food = addCategory(dm, QStringLiteral("Food"), ttExpense);
        const int rent = addCategory(dm, QStringLiteral("Rent"), ttExpense);
        addCategory(dm, QStringLiteral("Salary"), ttIncome);
        addTransaction(dm, QDate(2024, 3, 1), ttExpense, 10, food, QStringLiteral("A"));
        addTransaction(dm, QDate(2024, 3, 2), ttExpense, 20, rent, QStringLiteral("B"));
        addTransaction(dm, QDate(2024, 3, 3), ttExpense, 30, food, QStringLiteral("C"));
        addTransaction(dm, QDate(2024, 4, 5), ttExpense, 40, food, QStringLiteral("D"));
        addSchedule(dm, ttExpense, 5, food, ScheduleCode::Monthly, QDate(2024, 3, 20), {}, false, QStringLiteral("b"));
        f.open();
        f.main().CategoriesChanged();
        dm.transactions().quTransactions().moveTo(1);
        dm.categories().quCategories().locate(QStringLiteral("catid"), food);
        dm.categories().quTransCat().moveTo(1);
    }
};

} // namespace

class TestLockedFile final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // needsTheFile is false for the transactions and schedules searches; those must report nothing
    // while the file is locked.
    void commandsOnALockedFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("needsTheFile"); // false: it works on the rows in memory only
        QTest::newRow("keystroke in the transactions search") << "search transactions" << false;
        QTest::newRow("keystroke in the categories search") << "search categories" << true;
        QTest::newRow("keystroke in the schedules search") << "search schedules" << false;
        QTest::newRow("month switch") << "month switch" << true;
        QTest::newRow("day double-click") << "day double-click" << true;
        QTest::newRow("quick entry") << "quick entry" << true;
        QTest::newRow("edit in the transactions grid") << "edit transaction" << true;
        QTest::newRow("delete in the transactions grid") << "delete transaction" << true;
        QTest::newRow("edit in the category's transactions") << "edit category transaction" << true;
        QTest::newRow("delete in the category's transactions") << "delete category transaction" << true;
        QTest::newRow("edit in the recurring grid") << "edit schedule" << true;
        QTest::newRow("delete in the recurring grid") << "delete schedule" << true;
        QTest::newRow("reconnect") << "reconnect" << true;
    }

    // The same command runs three times: on an unlocked reference fixture to get the expected
    // snapshot, under the lock, where it must report only the in-use message and store nothing,
    // and again after the lock is gone, where it must end exactly like the reference.
    void commandsOnALockedFile()
    {
        QFETCH(QString, command);
        QFETCH(bool, needsTheFile);
        auto *app = qobject_cast<Application *>(QCoreApplication::instance());
        QVERIFY(app);
        QStringList reports;
        // The handler collects messages into a local list; the guard clears the handler when the
        // test returns, before that list goes out of scope.
        app->setErrorHandler([&reports](const QString &message) { reports << message; });
        const auto noHandler = qScopeGuard([app] { app->setErrorHandler(nullptr); });

        QString expected;
        {
            // The reference fixture lives in its own scope and is gone before the locked fixture
            // is built.
            GridWindowFixture reference;
            Budget budget(reference);
            runCommand(reference, command);
            expected = snapshot(reference);
        }
        // The reference run must report nothing, or the expected snapshot would describe an error.
        QVERIFY(reports.isEmpty());

        GridWindowFixture f;
        Budget budget(f);
        const QString storedBefore = storedRows(f.dm().DBFileName());
        // The lock is met at once instead of after the program's patient wait.
        sqlite3_busy_timeout(f.dm().connection().handle(), 10);
        {
            // The lock's scope ends at the closing brace, which releases it before the retry.
            FileLock lock(f.dm().DBFileName());
            runCommand(f, command);
            // Lets work the command queued run while the lock is still held.
            QTest::qWait(0);
            const QString inUse =
                QStringLiteral("The database file is in use by another program. Close it there and try again.");
            if (needsTheFile) {
                // The error may come through the application's handler or through a prompt; there
                // must be at least one message, and each must be exactly the in-use text.
                QVERIFY2(!reports.isEmpty() || !f.prompts().messages.isEmpty(), "no error was reported");
                for (const QString &message : reports + f.prompts().messages)
                    QCOMPARE(message, inUse);
            } else {
                QCOMPARE(reports, QStringList());
            }
        }
        // Nothing of the command was stored.
        QCOMPARE(storedRows(f.dm().DBFileName()), storedBefore);

        // Both lists are cleared so that the retry is judged on its own messages.
        reports.clear();
        f.prompts().messages.clear();
        runCommand(f, command);
        QCOMPARE(reports, QStringList());
        QCOMPARE(f.prompts().messages, QStringList());
        // The snapshot includes the stored rows, so equality also shows that the failed attempt
        // left nothing behind in the file or the window.
        QCOMPARE(snapshot(f), expected);
    }
};

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestLockedFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_locked_file.moc"
