// Times what a person sees in the main window on the offscreen platform: from the action to the
// grids and the side bar updated, laid out and painted. One operation per run:
//   quillary_gui_bench --file BOOK [--password P] --op OP [--repetitions R] [--work DIR]
// Prints the same RESULT line as quillary_bench, without a lower bound.
//
// It works on a copy of the book in which no schedule is due: the approval dialog waits for the
// person (the collection of due occurrences is timed on its own).
#include "BenchPrompts.h"
#include "BenchDriver.h"
#include "Measure.h"
#include "Storage.h"
#include "UiPrompts.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "engine/DbError.h"
#include "main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

class BenchUiPrompts final : public UiPrompts
{
public:
    void showMessage(const QString &) override {}
    bool confirm(const QString &) override { return false; }
    std::optional<QColor> chooseColor(const QColor &) override { return std::nullopt; }
    QString chooseOpenFile(const FileRequest &) override { return {}; }
    QString chooseSaveFile(const FileRequest &) override { return {}; }
    int runNoConnectionDialog(const QString &) override { return 2; }
    // The books the window benchmarks open have no due schedule; an approval would wait for a person.
    int runApproveDialog(TfmApproveTransactions &) override { return 2; }
    void reportError(const QString &message) override { throw std::runtime_error(message.toStdString()); }
    bool runBackupSetup(TBackupSettings &) override { return false; }
    bool askNewPassword(QString &) override { return false; }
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

    // What happens before the person sees the result: posted events, delayed layouts, a paint.
    void settle()
    {
        QCoreApplication::processEvents();
        m_window->repaint();
    }

    Tdm &dm() { return *m_dm; }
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
    const QVariant from = program.dm().quTransactions.param(QStringLiteral("from_date"));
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
    QLineEdit *box = window.edSearchTransactions;
    if (!box)
        throw std::runtime_error("the window has no search box yet");
    window.edSearchTransactionsEnter(box); // the placeholder goes, as when the box gets the focus
    return measure(context.repetitions, [&](int i) {
        box->setText(texts[i % texts.size()]);
        program.settle();
    });
}

// "Backup" from the menu: each sample is the longest wait between two runs of the window's event
// loop while the copy is written and checked (a repaint can come no later than that).
Samples backupFrameGap(const Context &context)
{
    Program program(context);
    program.start();
    QTemporaryDir copies;
    Tdm &dm = program.dm();
    dm.LoadBackupSettings();
    dm.BackupSettings.Location = copies.path();
    dm.BackupSettings.Histories = 0;
    dm.SaveBackupSettings();
    Samples gaps;
    for (int i = 0; i < context.repetitions; ++i) {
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
        program.window().Backup1Click();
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

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmark(app, "quillary_gui_bench",
                        {{QStringLiteral("window-startup"), windowOperation(startup)},
                         {QStringLiteral("window-month-switch"), windowOperation(monthSwitch)},
                         {QStringLiteral("window-day-click"), windowOperation(dayClick)},
                         {QStringLiteral("window-quick-entry"), windowOperation(quickEntry)},
                         {QStringLiteral("window-search-keystroke"), windowOperation(searchKeystroke)},
                         {QStringLiteral("window-backup-frame-gap"), windowOperation(backupFrameGap)}});
}
