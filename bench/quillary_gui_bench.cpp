// Times what a person sees in the main window on the offscreen platform: from the action to the
// grids and the side bar updated, laid out and painted. One operation per run:
//   quillary_gui_bench --file BOOK [--password P] --op OP [--repetitions R] [--work DIR]
// Prints the same RESULT line as quillary_bench; only the category click has a lower bound.
//
// It works on a copy of the book in which no schedule is due: the approval dialog waits for the
// person (the collection of due occurrences is timed on its own).
#include "BankCsv.h"
#include "BareSqlite.h"
#include "BenchDriver.h"
#include "BenchPrompts.h"
#include "CategoryChart.h"
#include "Measure.h"
#include "OverviewChart.h"
#include "Storage.h"
#include "StoredSums.h"
#include "areas/DatabaseMenu.h"
#include "areas/ImportExport.h"
#include "areas/UndoCommands.h"
#include "UiPrompts.h"
#include "UndoHistory.h"
#include "areas/OverviewTab.h"
#include "areas/CategoriesTab.h"
#include "areas/GridCommands.h"
#include "areas/TransactionsTab.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "engine/DbError.h"
#include "engine/JetDialect.h"
#include "engine/Statement.h"
#include "engine/Transaction.h"
#include "BudgetGridModel.h"
#include "form_approve_transactions.h"
#include "form_budgets.h"
#include "form_import.h"
#include "main.h"
#include "reports/ReportPreview.h"
#include "schedule_rules.h"
#include "widgets/DataGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// The event loop's own work until nothing is left: posted events, delayed layouts, and the paint of
// the regions they left to update (only those: the window is not painted whole again). A layout
// done in the first pass may ask for more painting, which the second does.
void paintPending()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A window shown as the person sees it: the platform reports it exposed and the event loop paints
// it. A repaint right after show() would paint nothing.
void showPainted(QWidget &window, const char *what)
{
    window.show();
    paintPending();
    if (!window.windowHandle() || !window.windowHandle()->isExposed())
        throw std::runtime_error(std::string(what) + " was not shown");
}

class BenchUiPrompts final : public UiPrompts
{
public:
    void showMessage(const QString &) override {}
    bool confirm(const QString &) override { return confirmAnswer; }
    bool confirmAnswer = false;
    std::optional<QColor> chooseColor(const QColor &) override { return std::nullopt; }
    QString chooseOpenFile(const FileRequest &) override { return fileToOpen; }
    QString fileToOpen;
    QStringList chooseOpenFiles(const FileRequest &) override
    {
        return fileToOpen.isEmpty() ? QStringList() : QStringList{fileToOpen};
    }
    QString chooseSaveFile(const FileRequest &) override { return {}; }
    int runNoConnectionDialog(const QString &) override { return 2; }
    // The books the window benchmarks open have no due schedule until an approval benchmark makes
    // one; it then sees the list laid out and painted and answers as set.
    int runApproveDialog(TfmApproveTransactions &dialog) override
    {
        if (approvalAnswer == 0)
            return 2;
        showPainted(dialog, "the approval list");
        approvalRows = dialog.RowCount();
        return approvalAnswer;
    }
    int approvalAnswer = 0; // 0: no approval expected (Cancel)
    int approvalRows = 0;
    void reportError(const QString &message) override { throw std::runtime_error(message.toStdString()); }
    void submitBugReport() override {}
    void showAboutBox() override {}
    // The preview is not waited on: its first page is painted (and, when asked, the report saved as
    // PDF) and it closes.
    void runReportPreview(ReportPreview &preview) override
    {
        showPainted(preview, "the report preview");
        pagesShown += int(preview.report().pages.size());
        if (!pdfPath.isEmpty()) {
            QString error;
            if (!preview.saveTo(pdfPath, &error))
                throw std::runtime_error(error.toStdString());
        }
    }
    int pagesShown = 0;
    QString pdfPath;
    bool runBackupSetup(TBackupSettings &) override { return false; }
    bool askNewPassword(QString &) override { return false; }
    // The import dialog is shown and painted with its preview, then its Import is pressed when asked.
    int runImportDialog(TfmImport &dialog) override
    {
        if (!importAnswer)
            return 2;
        showPainted(dialog, "the import dialog");
        return 1;
    }
    bool importAnswer = false;
    int runExportDialog(TfmExport &) override { return 2; }
    // The Budgets window is laid out and painted; the time from the click to the painted window is
    // kept, as closing it refreshes the main window, which is not part of opening it.
    void runBudgetsWindow(TfmBudgets &window) override
    {
        showPainted(window, "the Budgets window");
        budgetsOpened = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - budgetsClicked).count();
        budgetRows = window.model().rowCount();
    }
    std::chrono::steady_clock::time_point budgetsClicked;
    double budgetsOpened = -1;
    int budgetRows = 0;
};

double monthBack(int back)
{
    const QDate now = Clock::today();
    return Dates::toDays(QDate(now.year(), now.month(), 1).addMonths(-back));
}

// The program over a copy of the book, as a start by the person would bring it up.
class Program final
{
public:
    explicit Program(const Context &context) : m_prompts(context.password)
    {
        m_copy = QDir(context.work).filePath(QStringLiteral("gui-copy.mdb"));
        QFile::remove(m_copy);
        if (!QFile::copy(context.file, m_copy))
            throw std::runtime_error("the book cannot be copied");
        Storage settings(m_dir.filePath(QStringLiteral("quillary.ini")));
        settings.writeString(QStringLiteral("DB"), m_copy);
        settings.flush();
        Connection connection;
        connection.open(m_copy, context.password);
        connection.execute(QStringLiteral("UPDATE schedule SET tnext = tnext + 36525"));
        // As the program's first open leaves the book: every start measured is one after it.
        StoredSums::rebuild(connection);
    }
    ~Program()
    {
        stop();
        QFile::remove(m_copy);
    }

    // From nothing to a window that shows today's month, laid out and painted.
    TfmMain &start()
    {
        stop();
        m_prompts.rearm();
        m_dm = std::make_unique<Tdm>(m_prompts, m_dir.filePath(QStringLiteral("quillary.ini")));
        m_dm->DataModuleCreate();
        if (!m_dm->IsConnected())
            throw std::runtime_error("the book cannot be opened");
        m_window = std::make_unique<TfmMain>(*m_dm, m_ui);
        m_window->resize(1280, 800);
        m_window->show();
        settle();
        return *m_window;
    }

    void stop()
    {
        m_window.reset();
        m_dm.reset();
    }

    // What happens before the person sees the result: posted events, delayed layouts, and the
    // paint of what they changed, as the event loop does it (see paintPending).
    void settle() { paintPending(); }

    // Until the running total is shown: on a large book it is read on a worker after the start.
    void waitForBalance()
    {
        while (m_dm->period().RunningTotalPending()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            settle();
        }
    }

    Tdm &dm() { return *m_dm; }
    BenchUiPrompts &ui() { return m_ui; }
    TfmMain &window() { return *m_window; }

    template <typename T> T &child(const char *name)
    {
        T *widget = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            throw std::runtime_error(std::string("the window has no ") + name + " yet");
        return *widget;
    }

private:
    QTemporaryDir m_dir;
    QString m_copy;
    BenchPrompts m_prompts;
    BenchUiPrompts m_ui;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<TfmMain> m_window;
};

Samples startup(const Context &context)
{
    Program program(context);
    return measure(
        context.repetitions, [&](int) { program.start(); }, [&](int) { program.stop(); });
}

// On to the running total shown as well: on a large book the kept balances are read on a worker
// while the window already shows the month.
Samples startupBalance(const Context &context)
{
    Program program(context);
    return measure(
        context.repetitions,
        [&](int) {
            program.start();
            program.waitForBalance();
            if (program.child<QLabel>("laRunningTotal").text() == QStringLiteral("\u2026"))
                throw std::runtime_error("the running total is not shown");
        },
        [&](int) { program.stop(); });
}

// A click on a day of another month: the calendar's selection changes as a click changes it.
Samples monthSwitch(const Context &context)
{
    Program program(context);
    program.start();
    auto &calendar = program.child<QCalendarWidget>("mcActivityCalendar");
    const auto day = [](int i) { return Dates::toDate(monthBack(1 + i % 24) + 14); };
    const Samples samples = measure(context.repetitions, [&](int i) {
        calendar.setSelectedDate(day(i));
        program.settle();
    });
    const QVariant from = program.dm().transactions().quTransactions().param(QStringLiteral("from_date"));
    const QDate last = day(context.repetitions - 1);
    if (Dates::toDate(from.toDouble()) != QDate(last.year(), last.month(), 1))
        throw std::runtime_error("the window does not follow the calendar to another month");
    return samples;
}

Samples dayClick(const Context &context)
{
    Program program(context);
    program.start();
    auto &calendar = program.child<QCalendarWidget>("mcActivityCalendar");
    return measure(context.repetitions, [&](int i) {
        calendar.setSelectedDate(Dates::toDate(monthBack(0) + (i % 2 == 0 ? 3 : 9)));
        program.settle();
    });
}

Samples quickEntry(const Context &context)
{
    Program program(context);
    program.start();
    auto &amount = program.child<QLineEdit>("edAmount");
    auto &add = program.child<QAbstractButton>("btAddTransaction");
    const int before = program.dm().ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions")).toInt();
    const Samples samples = measure(
        context.repetitions,
        [&](int) {
            add.click();
            program.settle();
        },
        [&](int i) { amount.setText(QString::number(12.5 + i, 'f', 2)); });
    const int after = program.dm().ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions")).toInt();
    if (after != before + context.repetitions)
        throw std::runtime_error("the quick entry did not add the transactions");
    return samples;
}

Samples searchKeystroke(const Context &context)
{
    static const QStringList texts = {QStringLiteral("c"),     QStringLiteral("co"),    QStringLiteral("cof"),
                                      QStringLiteral("coff"),  QStringLiteral("coffe"), QStringLiteral("coffee"),
                                      QStringLiteral("coffe"), QStringLiteral("coff"),  QStringLiteral("cof"),
                                      QStringLiteral("co"),    QStringLiteral("c"),     QString()};
    Program program(context);
    TfmMain &window = program.start();
    QLineEdit *box = &window.transactionsTab().searchBox();
    if (!box)
        throw std::runtime_error("the window has no search box yet");
    window.gridCommands().edSearchTransactionsEnter(box); // the placeholder goes, as when the box gets the focus
    return measure(context.repetitions, [&](int i) {
        box->setText(texts[i % texts.size()]);
        program.settle();
    });
}

// 200 due occurrences of one daily schedule, listed for approval: from the collection to the list
// shown and painted (answer Cancel), or on to the approved rows stored and the window refreshed
// (answer Proceed).
Samples approval(const Context &context, int answer)
{
    constexpr int size = 200;
    Program program(context);
    TfmMain &window = program.start();
    Tdm &dm = program.dm();
    TSchedule schedule;
    schedule.TypeId = ttExpense;
    schedule.Outflow = 3.5;
    schedule.ScheduleType = ScheduleCode::Daily;
    schedule.Date = Dates::toDays(Clock::today()) - (size - 1);
    schedule.Notes = QStringLiteral("Bench approval");
    dm.schedules().InsertSchedule(schedule, &dm.schedules().tbSchedule());
    program.ui().approvalAnswer = answer;
    return measure(
        context.repetitions,
        [&](int) {
            if (ApproveDue(dm, program.ui(), schedule.Id, &window) != (answer == 1 ? size : 0) ||
                program.ui().approvalRows != size)
                throw std::runtime_error("the approval list does not hold the due occurrences");
            if (answer == 1)
                window.RefreshAfterApproval();
            program.settle();
        },
        [&](int) {
            dm.connection().executeNative(QStringLiteral("UPDATE schedule SET tnext=?1 WHERE atid=?2"),
                                          {schedule.Date, schedule.Id});
        });
}

Samples approvalFill(const Context &context)
{
    return approval(context, 2);
}

Samples approvalProceed(const Context &context)
{
    return approval(context, 1);
}

// The Overview tab shown while the calendar goes to the day each repetition names; the chart is
// drawn anew every time and checked by the caller.
Samples overviewRedraws(const Context &context, const std::function<QDate(int)> &dayOf,
                        const std::function<bool(const OverviewChart &)> &drawn)
{
    Program program(context);
    TfmMain &window = program.start();
    window.Overview1Click(TfmMain::TabOverview);
    program.settle();
    auto &calendar = program.child<QCalendarWidget>("mcActivityCalendar");
    const int redraws = window.overviewTab().overviewRedraws();
    const Samples samples = measure(context.repetitions, [&](int i) {
        calendar.setSelectedDate(dayOf(i));
        program.settle();
    });
    const OverviewTab &overview = window.overviewTab();
    if (overview.overviewRedraws() != redraws + context.repetitions || !drawn(overview.chart()))
        throw std::runtime_error("the overview does not follow the calendar");
    return samples;
}

// The overview redrawn after a click on another month while its tab is shown.
Samples overviewRedraw(const Context &context)
{
    return overviewRedraws(
        context, [](int i) { return Dates::toDate(monthBack(1 + i % 24) + 14); },
        [](const OverviewChart &chart) { return chart.monthLabels().size() == 12; });
}

// The same over the six months after today's, round and round: every redraw carries the balance
// forward and draws the months ahead (six by default). Month changes only: from the 15th of one
// month to the 15th of the next.
Samples overviewRedrawProjected(const Context &context)
{
    return overviewRedraws(
        context, [](int i) { return Dates::toDate(monthBack(0) + 14).addMonths(1 + i % 6); },
        [](const OverviewChart &chart) {
            return chart.monthLabels().size() >= 12 && !chart.figures(QStringLiteral("Projected Balance")).isEmpty();
        });
}

// The transactions of the last `days` days on the Transactions tab, printed: the report prepared and
// the preview's first page painted (and saved as PDF when pdf is set).
Samples printTransactions(const Context &context, double days, bool pdf)
{
    Program program(context);
    TfmMain &window = program.start();
    const double today = Dates::toDays(Clock::today());
    program.dm().period().SetDayPeriod(today - days + 1, today);
    program.settle();
    if (pdf)
        program.ui().pdfPath = QDir(context.work).filePath(QStringLiteral("report.pdf"));
    const Samples samples = measure(context.repetitions, [&](int) {
        window.transactionsTab().sbPrintTransactionsClick();
        program.settle();
    });
    std::fprintf(stderr, "%d rows, %d pages prepared per report\n", program.dm().transactions().quTransactions().recordCount(),
                 program.ui().pagesShown / context.repetitions);
    if (program.ui().pagesShown == 0)
        throw std::runtime_error("no report was shown");
    if (pdf && QFileInfo(program.ui().pdfPath).size() == 0)
        throw std::runtime_error("no PDF was written");
    return samples;
}

Samples printYear(const Context &context)
{
    return printTransactions(context, 365, false);
}

Samples printYearPdf(const Context &context)
{
    return printTransactions(context, 365, true);
}

// About 100,000 rows: the whole of a 100,000 book (25 years of 4,000), for the peak memory.
Samples printHundredThousand(const Context &context)
{
    return printTransactions(context, 25 * 365.25, false);
}

// The bare SQL of a report of the last `days` days: the rows stepped and read, nothing laid out.
Samples bareTransactions(const Context &context, double days)
{
    BenchPrompts prompts(context.password);
    Tdm texts(prompts, QDir(context.work).filePath(QStringLiteral("texts.ini")));
    BareSqlite bare(context.file, context.password);
    const double today = Dates::toDays(Clock::today());
    const QString sql = JetDialect::translate(texts.transactions().quTransactions().commandText()).sql;
    return measure(context.repetitions, [&](int) {
        bare.query(sql, {{":from_date", today - days + 1}, {":to_date", today + 1}});
    });
}

// A month switch's queries and the overview's twelve months, bare.
Samples bareOverviewRedraw(const Context &context)
{
    BenchPrompts prompts(context.password);
    Tdm texts(prompts, QDir(context.work).filePath(QStringLiteral("texts.ini")));
    BareSqlite bare(context.file, context.password);
    const auto sql = [](const DataSet &dataSet) { return JetDialect::translate(dataSet.commandText()).sql; };
    return measure(context.repetitions, [&](int i) {
        const double from = monthBack(1 + i % 24);
        const double to = Dates::toDays(Dates::toDate(from).addMonths(1));
        bare.query(sql(texts.period().quNetIncome()), {{":from_date", from}, {":to_date", to}});
        bare.query(sql(texts.transactions().quTransactions()), {{":from_date", from}, {":to_date", to}});
        bare.query(sql(texts.categories().quCategories()), {{":from_date", from}, {":to_date", to}});
        bare.query(sql(texts.period().quRunTotalReport()),
                   {{":from_date", Dates::toDays(Dates::toDate(from).addMonths(-11))}, {":to_date", to}});
    });
}

// A click on another row of the Categories tab's totals: the category's transactions and its chart
// are read again, and the window repainted. Round and round over the categories, every click on
// another one. Its lower bound: the same two queries on the bare SQLite C API.
// The Categories tab's "Budgets..." until the window shows this year's grid, painted.
Outcome budgetsOpen(const Context &context)
{
    Outcome outcome;
    {
        Program program(context);
        TfmMain &window = program.start();
        window.Overview1Click(TfmMain::TabCategories);
        program.settle();
        for (int i = 0; i < context.repetitions; ++i) {
            program.ui().budgetsOpened = -1;
            program.ui().budgetsClicked = std::chrono::steady_clock::now();
            window.categoriesTab().btBudgetsClick();
            if (program.ui().budgetsOpened < 0 || program.ui().budgetRows < 2)
                throw std::runtime_error("the Budgets window does not show the categories");
            outcome.program.add(program.ui().budgetsOpened);
            program.settle();
        }
        outcome.peak = peakMemoryMiB();
    }
    // What the window reads: the categories and the budgets of the year.
    BareSqlite bare(context.file, context.password);
    const int year = Clock::today().year();
    outcome.lower = measure(context.repetitions, [&](int) {
        bare.query(QStringLiteral("SELECT * FROM categories"));
        bare.query(QStringLiteral("SELECT catid, ym, amount FROM budgets WHERE ym = 0 OR (ym >= :first AND ym <= :last)"),
                   {{":first", year * 12}, {":last", year * 12 + 11}});
    });
    return outcome;
}

Outcome categoryClick(const Context &context)
{
    Outcome outcome;
    QVector<int> keys;
    {
        Program program(context);
        TfmMain &window = program.start();
        window.Overview1Click(TfmMain::TabCategories);
        program.settle();
        DataGrid *grid = &window.categoriesTab().grid();
        const int rows = grid->model()->rowCount();
        if (rows < 2)
            throw std::runtime_error("the book has fewer than two categories");
        for (int row = 0; row < rows; ++row)
            keys.append(program.dm().categories().quCategories().valueAt(row, QStringLiteral("catid")).toInt());
        const auto rowOf = [rows](int i) { return (i + 1) % rows; };
        outcome.program = measure(context.repetitions, [&](int i) {
            grid->setCurrentIndex(grid->model()->index(rowOf(i), 0));
            program.settle();
        });
        const int last = rowOf(context.repetitions - 1);
        if (program.dm().categories().quTransCat().param(QStringLiteral("catid")).toInt() != keys[last] ||
            !window.categoriesTab().chart().series())
            throw std::runtime_error("the window does not follow the clicked category");
        outcome.peak = peakMemoryMiB();
    }

    BareSqlite bare(context.file, context.password);
    const double from = monthBack(0);
    const double to = Dates::toDays(Dates::toDate(from).addMonths(1));
    const auto sql = [](const DataSet &dataSet) {
        return JetDialect::withIndexHint(JetDialect::translate(dataSet.commandText()).sql,
                                         QStringLiteral("transactions"), QStringLiteral("tdate"));
    };
    BenchPrompts prompts;
    QTemporaryDir dir;
    Tdm texts(prompts, dir.filePath(QStringLiteral("quillary.ini")));
    outcome.lower = measure(context.repetitions, [&](int i) {
        const int catid = keys[(i + 1) % keys.size()];
        bare.query(sql(texts.categories().quTransCat()), {{":catid", catid}, {":from_date", from}, {":to_date", to}});
        bare.query(sql(texts.period().quCategoriesReport()), {{":catid", catid}, {":from_date", monthBack(5)}, {":to_date", to}});
    });
    return outcome;
}

// "Backup" from the menu: each sample is the longest wait between two runs of the window's event
// loop while the copy is written and checked (a repaint can come no later than that).
Samples backupFrameGap(const Context &context)
{
    Program program(context);
    program.start();
    QTemporaryDir copies;
    Tdm &dm = program.dm();
    dm.maintenance().LoadBackupSettings();
    TBackupSettings settings = dm.maintenance().backupSettings();
    settings.Location = copies.path();
    settings.Histories = 0;
    dm.maintenance().SaveBackupSettings(settings);
    Samples gaps;
    for (int i = 0; i < context.repetitions; ++i) {
        // As a person would: the next backup once the window shows every figure again.
        program.waitForBalance();
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer ticks;
        qint64 longestAt = 0;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            if (now - last > longest)
                longestAt = last;
            longest = std::max(longest, now - last);
            last = now;
        });
        ticks.start(5);
        clock.start();
        program.window().databaseMenu().Backup1Click();
        longest = std::max(longest, clock.elapsed() - last);
        ticks.stop();
        gaps.add(double(longest));
        std::fprintf(stderr, "backup %d took %lld ms, longest gap %lld ms from %lld ms on\n", i, clock.elapsed(),
                     longest, longestAt);
    }
    if (QDir(copies.path()).entryList(QDir::Files).size() != 1)
        throw std::runtime_error("the backups were not made");
    return gaps;
}

// Edit > Undo of a deletion of 1,000 selected transactions: the rows put back under their keys in
// one database transaction, the window refreshed once and painted. Each run is redone (not timed)
// before the next.
Samples undoDelete(const Context &context)
{
    constexpr int rows = 1000;
    Program program(context);
    TfmMain &window = program.start();
    program.waitForBalance();
    Tdm &dm = program.dm();
    const auto stored = [&dm] {
        return dm.ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions")).toInt();
    };
    const int before = stored();
    QVector<int> keys;
    {
        Statement newest = dm.connection().prepareNative(
            QStringLiteral("SELECT tid FROM transactions ORDER BY tid DESC LIMIT %1").arg(rows));
        while (newest.step())
            keys << newest.value(0).toInt();
    }
    // As the Delete command deletes the selected rows: each by its key, in one database transaction.
    {
        Transaction action(dm.connection());
        for (const int key : keys)
            dm.transactions().DeleteTransaction(key);
        action.commit();
    }
    window.RefreshAfterChange();
    UndoHistory &history = window.undoCommands().undoHistory();
    history.closeStep();
    if (history.stack().undoText() != QStringLiteral("Delete 1,000 Transactions"))
        throw std::runtime_error("the deletion is not one step");
    const Samples samples = measure(
        context.repetitions,
        [&](int) {
            history.undo();
            program.settle();
        },
        [&](int i) {
            if (i > 0) {
                history.redo();
                program.settle();
            }
        });
    if (stored() != before)
        throw std::runtime_error("the undo did not put the rows back");
    return samples;
}

// The same rows put back on the bare SQLite C API: each looked up by its key and inserted with it,
// in one transaction.
Samples bareUndoDelete(const Context &context)
{
    const QString copy = QDir(context.work).filePath(QStringLiteral("bare-undo.mdb"));
    QFile::remove(copy);
    if (!QFile::copy(context.file, copy))
        throw std::runtime_error("the book cannot be copied");
    Samples samples;
    {
        BareSqlite bare(copy, context.password);
        std::vector<std::vector<QVariant>> kept;
        {
            Statement newest(bare.handle(), QStringLiteral("SELECT tid, tdate, inflow, outflow, catid, typeid, atid, "
                                                           "notes FROM transactions ORDER BY tid DESC LIMIT 1000"));
            while (newest.step()) {
                std::vector<QVariant> row;
                for (int c = 0; c < 8; ++c)
                    row.push_back(newest.value(c));
                kept.push_back(std::move(row));
            }
        }
        const auto remove = [&] {
            bare.execute(QStringLiteral("BEGIN"));
            for (const auto &row : kept)
                bare.query(QStringLiteral("DELETE FROM transactions WHERE tid = :tid"), {{":tid", row[0]}});
            bare.execute(QStringLiteral("COMMIT"));
        };
        remove();
        samples = measure(
            context.repetitions,
            [&](int) {
                bare.execute(QStringLiteral("BEGIN"));
                for (const auto &row : kept) {
                    bare.query(QStringLiteral("SELECT * FROM transactions WHERE tid = :tid"), {{":tid", row[0]}});
                    bare.query(QStringLiteral("INSERT OR FAIL INTO transactions (tid, tdate, inflow, outflow, catid, typeid, "
                                              "atid, notes) VALUES (:a, :b, :c, :d, :e, :f, :g, :h)"),
                               {{":a", row[0]}, {":b", row[1]}, {":c", row[2]}, {":d", row[3]}, {":e", row[4]},
                                {":f", row[5]}, {":g", row[6]}, {":h", row[7]}});
                }
                bare.execute(QStringLiteral("COMMIT"));
            },
            [&](int i) {
                if (i > 0)
                    remove();
            });
    }
    QFile::remove(copy);
    return samples;
}

// Database > Import... of a bank CSV of 100,000 rows: the file read and guessed, the dialog with its
// preview (and the duplicate check against the book) shown, Import pressed, the rows written in one
// transaction behind the painting progress window, the window refreshed once. Each run is taken
// back (Undo Import, not timed) before the next.
Samples importWindow(const Context &context)
{
    constexpr int rows = 100000;
    Program program(context);
    TfmMain &window = program.start();
    BenchUiPrompts &ui = program.ui();
    ui.fileToOpen = writeBankCsv(QDir(context.work).filePath(QStringLiteral("window-import.csv")), rows);
    ui.importAnswer = true;
    ui.confirmAnswer = true;
    Tdm &dm = program.dm();
    const auto stored = [&dm] {
        return dm.ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions")).toInt();
    };
    const int before = stored();
    return measure(
        context.repetitions,
        [&](int) {
            window.importExport().Import1Click();
            program.settle();
            if (stored() != before + rows)
                throw std::runtime_error("the import did not store every row");
        },
        [&](int i) {
            if (i > 0)
                window.importExport().UndoImport1Click();
            if (stored() != before)
                throw std::runtime_error("the import was not taken back");
        });
}

} // namespace

// The window's timings have no bare-SQLite counterpart; the peak is taken once they are done.
static std::function<Outcome(const Context &)> windowOperation(Samples (*timed)(const Context &))
{
    return [timed](const Context &context) {
        Outcome outcome;
        outcome.program = timed(context);
        outcome.peak = peakMemoryMiB();
        return outcome;
    };
}

// A window timing beside the same SQL on the bare SQLite C API; the peak is the window's.
static std::function<Outcome(const Context &)> withLowerBound(Samples (*timed)(const Context &),
                                                              std::function<Samples(const Context &)> lower)
{
    return [timed, lower](const Context &context) {
        Outcome outcome;
        outcome.program = timed(context);
        outcome.peak = peakMemoryMiB();
        outcome.lower = lower(context);
        return outcome;
    };
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmark(
        app, "quillary_gui_bench",
        {{QStringLiteral("window-startup"), windowOperation(startup)},
         {QStringLiteral("window-startup-balance"), windowOperation(startupBalance)},
         {QStringLiteral("window-month-switch"), windowOperation(monthSwitch)},
         {QStringLiteral("window-day-click"), windowOperation(dayClick)},
         {QStringLiteral("window-quick-entry"), windowOperation(quickEntry)},
         {QStringLiteral("window-search-keystroke"), windowOperation(searchKeystroke)},
         {QStringLiteral("window-approve-fill-200"), windowOperation(approvalFill)},
         {QStringLiteral("window-approve-200"), windowOperation(approvalProceed)},
         {QStringLiteral("window-category-click"), categoryClick},
         {QStringLiteral("window-budgets-open"), budgetsOpen},
         {QStringLiteral("window-backup-frame-gap"), windowOperation(backupFrameGap)},
         {QStringLiteral("window-import-csv-100k"), windowOperation(importWindow)},
         {QStringLiteral("window-undo-delete-1000"), withLowerBound(undoDelete, bareUndoDelete)},
         {QStringLiteral("window-overview-redraw"), withLowerBound(overviewRedraw, bareOverviewRedraw)},
         {QStringLiteral("window-overview-projected"), withLowerBound(overviewRedrawProjected, bareOverviewRedraw)},
         {QStringLiteral("window-report-year"),
          withLowerBound(printYear, [](const Context &c) { return bareTransactions(c, 365); })},
         {QStringLiteral("window-report-year-pdf"),
          withLowerBound(printYearPdf, [](const Context &c) { return bareTransactions(c, 365); })},
         {QStringLiteral("window-report-100k"),
          withLowerBound(printHundredThousand, [](const Context &c) { return bareTransactions(c, 25 * 365.25); })}});
}
