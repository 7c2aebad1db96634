// Times the operations a person feels on a large book, each next to its lower bound (the same SQL
// on the bare SQLite C API). One operation per run, so that the peak memory is that operation's:
//   quillary_bench --file BOOK [--password P] --op OP [--repetitions R] [--work DIR]
// Prints one line: RESULT op count median p25 p75 lower-median lower-p25 lower-p75 peak-MiB samples
#include "BankCsv.h"
#include "BareSqlite.h"
#include "BenchDriver.h"
#include "Budgets.h"
#include "CategorySuggester.h"
#include "ControlsGuard.h"
#include "Measure.h"
#include "ProgramSession.h"
#include "StoredSums.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/JetDialect.h"
#include "import/BookImport.h"
#include "import/ImportPreview.h"
#include "import/ImportSource.h"
#include "schedule_rules.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <map>
#include <sqlcipher/sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

// The SQLite text a data set runs, with the index choice the data module gives it.
QString sqlOf(const DataSet &dataSet, bool throughDates = false)
{
    const QString sql = JetDialect::translate(dataSet.commandText()).sql;
    return throughDates ? JetDialect::withIndexHint(sql, QStringLiteral("transactions"), QStringLiteral("tdate")) : sql;
}

double today()
{
    return Dates::toDays(Clock::today());
}

// The first day of the month `back` months before today's.
double monthBack(int back)
{
    const QDate now = Clock::today();
    return Dates::toDays(QDate(now.year(), now.month(), 1).addMonths(-back));
}

double nextMonth(double firstDay)
{
    return Dates::toDays(Dates::toDate(firstDay).addMonths(1));
}

// The key of the category with the most transactions: the one a person looks at most.
int busiestCategory(BareSqlite &bare)
{
    return int(bare.scalar(QStringLiteral(
        "SELECT catid FROM transactions WHERE catid > 0 GROUP BY catid ORDER BY count(*) DESC LIMIT 1")));
}

// The month figures the period needs, read bare: what SetMonthPeriod makes the data sets read. The
// balance before the month's end is not read: the lower bound keeps it in memory, as the program
// does (see bareBalancePass).
void bareMonth(BareSqlite &bare, Tdm &texts, double from, int catid)
{
    const double to = nextMonth(from);
    bare.query(sqlOf(texts.period().quNetIncome()), {{":from_date", from}, {":to_date", to}});
    bare.query(sqlOf(texts.transactions().quTransactions()), {{":from_date", from}, {":to_date", to}});
    bare.query(sqlOf(texts.categories().quCategories()), {{":from_date", from}, {":to_date", to}});
    bare.query(sqlOf(texts.categories().quTransCat(), true), {{":catid", catid}, {":from_date", from}, {":to_date", to}});
}

// The texts of the data sets, from a data module that is never connected.
Tdm &texts()
{
    static BenchPrompts prompts;
    static QTemporaryDir dir;
    static Tdm dm(prompts, dir.filePath(QStringLiteral("quillary.ini")));
    return dm;
}

// Works on a copy: the book in the cache stays as it was generated.
QString workingCopy(const Context &context)
{
    const QString copy = QDir(context.work).filePath(QStringLiteral("entry-copy.mdb"));
    QFile::remove(copy);
    if (!QFile::copy(context.file, copy))
        throw std::runtime_error("the book cannot be copied");
    return copy;
}

// A copy for the operations that only read, as the program's first open leaves it (with its kept
// sums): the program writes them into a book that lacks them, never into the one in the cache,
// and every start measured is one after the first.
QString readingCopy(const Context &context)
{
    const QString copy = QDir(context.work).filePath(QStringLiteral("read-copy.mdb"));
    QFile::remove(copy);
    if (!QFile::copy(context.file, copy))
        throw std::runtime_error("the book cannot be copied");
    Connection connection;
    connection.open(copy, context.password);
    StoredSums::rebuild(connection);
    return copy;
}

Outcome startup(const Context &context)
{
    Outcome outcome;
    ProgramSession session(readingCopy(context), context.password);
    outcome.program = measure(
        context.repetitions, [&](int) { session.start(); }, [&](int) { session.stop(); });
    session.stop();
    outcome.peak = peakMemoryMiB();

    outcome.lower = measure(context.repetitions, [&](int) {
        BareSqlite bare(context.file, context.password);
        for (const char *table : {"categories", "schedule", "transactions"}) {
            bare.query(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table)));
            bare.query(QStringLiteral("PRAGMA index_list(%1)").arg(QLatin1String(table)));
        }
        bare.query(QStringLiteral("SELECT * FROM categories"));
        bare.query(sqlOf(texts().schedules().quSchedule()));
        bare.balancePass();
        const int catid = int(bare.scalar(QStringLiteral("SELECT min(catid) FROM categories")));
        bareMonth(bare, texts(), monthBack(0), catid);
    });
    return outcome;
}

Outcome monthSwitch(const Context &context)
{
    Outcome outcome;
    ProgramSession session(readingCopy(context), context.password);
    Tdm &dm = session.start();
    dm.categories().quCategories().moveTo(3);
    // Every click goes to another month: this one and the 24 before it, round and round.
    const auto day = [](int i) { return monthBack(1 + i % 24) + 14; };
    outcome.program = measure(context.repetitions, [&](int i) {
        const int catid = dm.categories().quCategories().value(QStringLiteral("catid")).toInt();
        dm.period().SetMonthPeriod(day(i));
        dm.categories().quCategories().locate(QStringLiteral("catid"), catid);
        dm.period().ComputeExpected(day(i));
        dm.period().LocateTransactionDate(day(i));
    });
    outcome.peak = peakMemoryMiB();
    session.stop();

    BareSqlite bare(context.file, context.password);
    const int catid = busiestCategory(bare);
    outcome.lower =
        measure(context.repetitions, [&](int i) { bareMonth(bare, texts(), monthBack(1 + i % 24), catid); });
    return outcome;
}


Outcome quickEntry(const Context &context)
{
    Outcome outcome;
    {
        ProgramSession session(workingCopy(context), context.password);
        Tdm &dm = session.start();
        outcome.program = measure(context.repetitions, [&](int i) {
            // What the side bar's "Add Transaction" does after the boxes were read.
            TTransaction transaction;
            dm.transactions().FillTransaction(transaction, ttExpense, today(), 3, 12.5 + i, QStringLiteral("Quick entry"));
            if (!dm.transactions().AppendTransaction(transaction))
                throw std::runtime_error("the transaction was not added");
            dm.transactions().RefreshTransactions(transaction.Id);
            dm.period().ComputeTotals(true);
            dm.categories().RefreshCategories(0);
            if (dm.categories().quTransCat().isOpen())
                dm.categories().quTransCat().locate(QStringLiteral("tid"), transaction.Id);
        });
        outcome.peak = peakMemoryMiB();
    }

    BareSqlite bare(workingCopy(context), context.password);
    const int catid = busiestCategory(bare);
    outcome.lower = measure(context.repetitions, [&](int i) {
        bare.execute(QStringLiteral("INSERT OR FAIL INTO transactions (tdate, inflow, outflow, catid, notes, typeid, atid) "
                                    "VALUES (?1, 0, ?2, ?3, 'Quick entry', 1, 0)"),
                     {{"?1", today()}, {"?2", 12.5 + i}, {"?3", catid}});
        bareMonth(bare, texts(), monthBack(0), catid);
    });
    QFile::remove(QDir(context.work).filePath(QStringLiteral("entry-copy.mdb")));
    return outcome;
}

// Typing "coffee" into the Transactions tab's search box and taking it back again, one letter at a
// time, then a number.
QString keystroke(int i)
{
    static const QStringList texts = {QStringLiteral("c"),     QStringLiteral("co"),    QStringLiteral("cof"),
                                      QStringLiteral("coff"),  QStringLiteral("coffe"), QStringLiteral("coffee"),
                                      QStringLiteral("coffe"), QStringLiteral("coff"),  QStringLiteral("cof"),
                                      QStringLiteral("co"),    QStringLiteral("c"),     QStringLiteral("1"),
                                      QStringLiteral("12"),    QStringLiteral("1"),     QString()};
    return texts[i % texts.size()];
}

Outcome searchKeystroke(const Context &context)
{
    Outcome outcome;
    ProgramSession session(readingCopy(context), context.password);
    Tdm &dm = session.start();
    outcome.program = measure(context.repetitions, [&](int i) { dm.search().ApplySearch(0, keystroke(i)); });
    outcome.peak = peakMemoryMiB();
    session.stop();

    // The same rows chosen by SQL: the month's transactions whose texts hold the typed text.
    BareSqlite bare(context.file, context.password);
    const QString sql = QStringLiteral(
        "select t.*, c.name from transactions t left join categories c on c.catid=t.catid where tdate >= "
        ":from_date and tdate < :to_date and lower(ifnull(c.name,'')||'_@_'||ifnull(t.notes,'')||'_@_') like "
        ":pattern order by tdate");
    outcome.lower = measure(context.repetitions, [&](int i) {
        bare.query(sql, {{":from_date", monthBack(0)},
                         {":to_date", nextMonth(monthBack(0))},
                         {":pattern", QStringLiteral("%") + keystroke(i) + QStringLiteral("%")}});
    });
    return outcome;
}

Outcome dayClick(const Context &context)
{
    Outcome outcome;
    ProgramSession session(readingCopy(context), context.password);
    Tdm &dm = session.start();
    outcome.program = measure(context.repetitions, [&](int i) { dm.period().LocateTransactionDate(monthBack(0) + i % 28); });
    outcome.peak = peakMemoryMiB();
    return outcome;
}

// The overview chart's data: twelve months of income and expenses and the balance before them.
Outcome overview(const Context &context)
{
    Outcome outcome;
    ProgramSession session(readingCopy(context), context.password);
    Tdm &dm = session.start();
    double sink = 0;
    outcome.program = measure(context.repetitions, [&](int i) {
        const QVector<OverviewMonth> months = dm.period().OverviewMonths(monthBack(i % 24));
        sink += months.isEmpty() ? 0 : months.last().running;
    });
    outcome.peak = peakMemoryMiB();
    session.stop();

    BareSqlite bare(context.file, context.password);
    outcome.lower = measure(context.repetitions, [&](int i) {
        const int last = PeriodFigures::MonthNumber(monthBack(i % 24));
        const double from = PeriodFigures::MonthFirstDay(last - 11);
        bare.query(sqlOf(texts().period().quRunTotalReport()), {{":from_date", from}, {":to_date", PeriodFigures::MonthFirstDay(last + 1)}});
    });
    std::fprintf(stderr, "overview balance check %.2f\n", sink);
    return outcome;
}

// The Categories tab's chart: six months of one category.
Outcome categoryChart(const Context &context)
{
    Outcome outcome;
    ProgramSession session(readingCopy(context), context.password);
    Tdm &dm = session.start();
    int catid = 0;
    {
        BareSqlite bare(context.file, context.password);
        catid = busiestCategory(bare);
    }
    outcome.program = measure(context.repetitions, [&](int i) {
        if (dm.period().CategoryChartMonths(catid, monthBack(i % 24)).size() != 6)
            throw std::runtime_error("the chart has not six months");
    });
    outcome.peak = peakMemoryMiB();
    session.stop();

    BareSqlite bare(context.file, context.password);
    outcome.lower = measure(context.repetitions, [&](int i) {
        const int last = PeriodFigures::MonthNumber(monthBack(i % 24));
        bare.query(sqlOf(texts().period().quCategoriesReport(), true), {{":catid", catid},
                                                             {":from_date", PeriodFigures::MonthFirstDay(last - 5)},
                                                             {":to_date", PeriodFigures::MonthFirstDay(last + 1)}});
    });
    return outcome;
}

// What each category's transactions add up to in the months first..last, by category: the one
// query the budget figures cannot do without.
const QString BareSpentByCategory = QStringLiteral(
    "SELECT t.catid, c.typeid, total(t.inflow), total(t.outflow) FROM transactions t "
    "JOIN categories c ON c.catid = t.catid WHERE t.tdate >= ?1 AND t.tdate < ?2 GROUP BY t.catid");

// "Set from the average of the last 12 months" over the current year, every category. Each run
// starts from the year without its own amounts, so that every run writes the whole year.
Outcome budgetsSetAverage12(const Context &context)
{
    Outcome outcome;
    const int year = Clock::today().year();
    const int current = PeriodFigures::MonthNumber(monthBack(0));
    {
        ProgramSession session(workingCopy(context), context.password);
        Tdm &dm = session.start();
        QVector<Budgets::Change> clearYear;
        for (const Budgets::CategoryPlan &plan : dm.budgets().YearPlan(year)) {
            for (int month = 0; month < 12; ++month)
                clearYear.append({plan.categoryId, year * 12 + month, std::nullopt});
        }
        outcome.program = measure(
            context.repetitions,
            [&](int) {
                if (dm.budgets().SetFromAverage(year, 12, current).isEmpty())
                    throw std::runtime_error("the average changed nothing");
            },
            [&](int) { dm.budgets().SetBudgets(clearYear); });
        outcome.peak = peakMemoryMiB();
    }

    BareSqlite bare(context.file, context.password);
    outcome.lower = measure(context.repetitions, [&](int) {
        bare.query(BareSpentByCategory, {{"?1", PeriodFigures::MonthFirstDay(current - 12)},
                                         {"?2", PeriodFigures::MonthFirstDay(current)}});
    });
    QFile::remove(QDir(context.work).filePath(QStringLiteral("entry-copy.mdb")));
    return outcome;
}

// A month's budget figures and its "Budget left", as the Categories tab and the side bar read
// them, for this month and the 23 before it, round and round.
Outcome budgetMonthFigures(const Context &context)
{
    Outcome outcome;
    const int current = PeriodFigures::MonthNumber(monthBack(0));
    {
        ProgramSession session(readingCopy(context), context.password);
        Tdm &dm = session.start();
        outcome.program = measure(context.repetitions, [&](int i) {
            const int month = current - i % 24;
            if (dm.budgets().MonthFigures(month).isEmpty())
                throw std::runtime_error("the month has no budget figures");
            dm.budgets().BudgetLeft(month);
        });
        outcome.peak = peakMemoryMiB();
    }

    BareSqlite bare(context.file, context.password);
    outcome.lower = measure(context.repetitions, [&](int i) {
        const int month = current - i % 24;
        bare.query(QStringLiteral("SELECT catid, ym, amount FROM budgets WHERE ym = 0 OR ym = ?1"), {{"?1", month}});
        bare.query(BareSpentByCategory,
                   {{"?1", PeriodFigures::MonthFirstDay(month)}, {"?2", PeriodFigures::MonthFirstDay(month + 1)}});
    });
    return outcome;
}

Outcome dueSchedules(const Context &context)
{
    Outcome outcome;
    ProgramSession session(readingCopy(context), context.password);
    Tdm &dm = session.start();
    int due = 0;
    outcome.program = measure(context.repetitions,
                              [&](int) { due = dm.schedules().CollectDueSchedules(0, [](std::unique_ptr<TTransaction>) {}); });
    outcome.peak = peakMemoryMiB();
    session.stop();
    std::fprintf(stderr, "%d occurrences due\n", due);

    BareSqlite bare(context.file, context.password);
    outcome.lower = measure(context.repetitions, [&](int) { bare.query(QStringLiteral("SELECT * FROM schedule")); });
    return outcome;
}

// The balance carried 24 months forward (today's month and the 24 after it) over the book's 40
// schedules, its booked rows ahead and its budgets. Lower bound: the schedules read bare and the
// occurrence walk over the same months, summed.
Outcome projection24(const Context &context)
{
    Outcome outcome;
    {
        ProgramSession session(readingCopy(context), context.password);
        Tdm &dm = session.start();
        double last = 0;
        outcome.program = measure(context.repetitions, [&](int) {
            const BalanceProjection projection = dm.period().ProjectBalance(24);
            if (projection.months().size() != 25)
                throw std::runtime_error("the projection has not 25 months");
            last = projection.months().constLast().endBalance;
        });
        outcome.peak = peakMemoryMiB();
        std::fprintf(stderr, "%d schedules, balance in 24 months %.2f\n", dm.schedules().quSchedule().recordCount(),
                     last);
    }

    BareSqlite bare(context.file, context.password);
    const QDate now = Clock::today();
    const double first = Dates::toDays(QDate(now.year(), now.month(), 1));
    const double last = Dates::toDays(QDate(now.year(), now.month(), 1).addMonths(25)) - 1;
    outcome.lower = measure(context.repetitions, [&](int) {
        sqlite3_stmt *rows = nullptr;
        sqlite3_prepare_v2(bare.handle(), "SELECT stype, tnext, tend, inflow, outflow FROM schedule", -1, &rows,
                           nullptr);
        double sum = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const double amount = sqlite3_column_double(rows, 3) - sqlite3_column_double(rows, 4);
            ForEachScheduleDay(sqlite3_column_int(rows, 0), Dates::wholeDays(sqlite3_column_double(rows, 1)),
                               Dates::wholeDays(sqlite3_column_double(rows, 2)), first, last,
                               [&sum, amount](double) { sum += amount; });
        }
        sqlite3_finalize(rows);
        if (sum == 0.123456789) // keeps the walk from being optimised away
            std::fprintf(stderr, "sum\n");
    });
    return outcome;
}

// Approving 200 due occurrences of one daily schedule: 200 transactions and the schedule's move,
// one database transaction for the batch (the collection is timed by due-schedules).
constexpr int approvalSize = 200;

Outcome approve200(const Context &context)
{
    Outcome outcome;
    const double first = today() - (approvalSize - 1);
    {
        ProgramSession session(workingCopy(context), context.password);
        Tdm &dm = session.start();
        TSchedule schedule;
        schedule.TypeId = ttExpense;
        schedule.Outflow = 3.5;
        schedule.ScheduleType = ScheduleCode::Daily;
        schedule.Date = first;
        schedule.Notes = QStringLiteral("Bench approval");
        dm.schedules().InsertSchedule(schedule, &dm.schedules().tbSchedule());
        std::vector<std::unique_ptr<TTransaction>> due;
        outcome.program = measure(
            context.repetitions,
            [&](int) {
                const int applied = dm.schedules().ApproveOccurrences([&] {
                    int count = 0;
                    for (const auto &occurrence : due)
                        count += dm.schedules().ApproveOccurrence(*occurrence) ? 1 : 0;
                    return count;
                });
                if (applied != approvalSize)
                    throw std::runtime_error("the approval did not store every occurrence");
            },
            [&](int) {
                dm.connection().executeNative(QStringLiteral("UPDATE schedule SET tnext=?1 WHERE atid=?2"),
                                              {first, schedule.Id});
                due.clear();
                dm.schedules().CollectDueSchedules(schedule.Id, [&due](std::unique_ptr<TTransaction> occurrence) {
                    due.push_back(std::move(occurrence));
                });
                if (int(due.size()) != approvalSize)
                    throw std::runtime_error("the schedule is not due as often as planned");
            });
        outcome.peak = peakMemoryMiB();
    }

    BareSqlite bare(workingCopy(context), context.password);
    bare.execute(QStringLiteral("INSERT INTO schedule (tnext, inflow, outflow, catid, notes, typeid, stype, hold) "
                                "VALUES (?1, 0, 3.5, 0, 'Bench approval', 1, 0, 0)"),
                 {{"?1", first}});
    const double id = bare.scalar(QStringLiteral("SELECT max(atid) FROM schedule"));
    outcome.lower = measure(context.repetitions, [&](int) {
        bare.execute(QStringLiteral("BEGIN IMMEDIATE"));
        for (int k = 0; k < approvalSize; ++k) {
            bare.execute(QStringLiteral("INSERT OR FAIL INTO transactions (tdate, inflow, outflow, catid, notes, typeid, atid) "
                                        "VALUES (?1, 0, 3.5, 0, 'Bench approval', 1, ?2)"),
                         {{"?1", first + k}, {"?2", id}});
            bare.execute(QStringLiteral("UPDATE schedule SET tnext=?1 WHERE atid=?2 AND tnext<?1"),
                         {{"?1", first + k + 1}, {"?2", id}});
        }
        bare.execute(QStringLiteral("COMMIT"));
    });
    QFile::remove(QDir(context.work).filePath(QStringLiteral("entry-copy.mdb")));
    return outcome;
}

Outcome backup(const Context &context)
{
    Outcome outcome;
    const QString copy = QDir(context.work).filePath(QStringLiteral("backup-copy.mdb"));
    const auto clear = [&](int) { QFile::remove(copy); };
    outcome.program = measure(
        context.repetitions, [&](int) { Connection::compactCopy(context.file, context.password, copy); }, clear);
    outcome.peak = peakMemoryMiB();
    // The program checks every copy before it keeps it; so does the bound.
    outcome.lower = measure(
        context.repetitions,
        [&](int) {
            bareCompactCopy(context.file, context.password, copy);
            BareSqlite(copy, context.password).execute(QStringLiteral("PRAGMA integrity_check"));
        },
        clear);
    QFile::remove(copy);
    return outcome;
}

// Importing a bank CSV dated over the last two years, as the window does it: the file checked and
// its options guessed, its rows read a piece at a time, the preview with its duplicate check against
// the book, and the one-transaction write with a progress callback. Each sample starts from the book
// as it was (the import is taken back and the change journal emptied, untimed).
Outcome importCsv(const Context &context, int importSize)
{
    Outcome outcome;
    const QString csvPath =
        writeBankCsv(QDir(context.work).filePath(QStringLiteral("import-%1.csv").arg(importSize)), importSize);
    {
        ProgramSession session(workingCopy(context), context.password);
        Tdm &dm = session.start();
        ImportReceipt receipt;
        int progressCalls = 0;
        const auto progress = [&](qint64, qint64) {
            ++progressCalls;
            return true;
        };
        outcome.program = measure(
            context.repetitions,
            [&](int) {
                QElapsedTimer phase;
                phase.start();
                LoadedImport loaded = ImportSource::load(csvPath, progress);
                if (!loaded.source)
                    throw std::runtime_error(loaded.error.toStdString());
                const qint64 guessed = phase.elapsed();
                // The rows go from the reader into the preview a batch at a time, as in the window:
                // the read and the preview are one pass, timed together.
                std::vector<ImportSource> sources;
                sources.push_back(std::move(*loaded.source));
                const ImportPreview preview = dm.imports().preview(sources, true, progress);
                const qint64 previewed = phase.elapsed();
                if (preview.tickedCount() != importSize)
                    throw std::runtime_error("the import does not offer every row");
                receipt = dm.imports().write(preview, [&](int, int) {
                    ++progressCalls;
                    return true;
                });
                if (receipt.transactions.size() != importSize)
                    throw std::runtime_error("the import did not store every row");
                std::fprintf(stderr,
                             "import phases: load and guess %lld ms, read and preview %lld ms, write %lld ms\n",
                             guessed, previewed - guessed, phase.elapsed() - previewed);
            },
            [&](int i) {
                if (i == 0)
                    return;
                QElapsedTimer undo;
                undo.start();
                if (!dm.imports().undo(receipt).undone)
                    throw std::runtime_error("the import cannot be taken back");
                receipt = {};
                // The window takes each action's rows into its Edit menu; here nobody does.
                dm.changeJournal().forget();
                std::fprintf(stderr, "taking the import back: %lld ms\n", undo.elapsed());
            });
        outcome.peak = peakMemoryMiB();
        std::fprintf(stderr, "%d progress calls\n", progressCalls);
    }

    // The same inserts, prepared once, in one transaction. OR FAIL as the program writes its rows: a
    // plain INSERT into a table with triggers keeps a statement journal and encrypts each page twice.
    BareSqlite bare(workingCopy(context), context.password);
    const double maxKey = bare.scalar(QStringLiteral("SELECT max(tid) FROM transactions"));
    const double first = Dates::toDays(Clock::today().addDays(-730));
    outcome.lower = measure(
        context.repetitions,
        [&](int) {
            bare.execute(QStringLiteral("BEGIN IMMEDIATE"));
            sqlite3_stmt *insert = nullptr;
            sqlite3_prepare_v2(bare.handle(),
                               "INSERT OR FAIL INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes) "
                               "VALUES (?1, 0, ?2, 0, 1, 0, ?3)",
                               -1, &insert, nullptr);
            for (int i = 0; i < importSize; ++i) {
                const QByteArray notes = "Bench import #" + QByteArray::number(i);
                sqlite3_bind_double(insert, 1, first + i % 730);
                sqlite3_bind_double(insert, 2, (100 + (i * 7919) % 25000) / 100.0);
                sqlite3_bind_text(insert, 3, notes.constData(), int(notes.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(insert) != SQLITE_DONE)
                    throw std::runtime_error("a bare insert failed");
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            bare.execute(QStringLiteral("COMMIT"));
        },
        [&](int) {
            bare.execute(QStringLiteral("DELETE FROM transactions WHERE tid > ?1"), {{"?1", maxKey}});
        });
    QFile::remove(QDir(context.work).filePath(QStringLiteral("entry-copy.mdb")));
    QFile::remove(csvPath);
    return outcome;
}

Outcome importCsv100k(const Context &context)
{
    return importCsv(context, 100000);
}

Outcome importCsv1m(const Context &context)
{
    return importCsv(context, 1000000);
}

// Typing into the notes box: the completion list for each text typed, with the check that the
// book did not change behind the history's back. The history is read once before (untimed), as
// the program reads it on a worker after the book opens.
QString notesTyped(int i)
{
    static const QStringList texts = {QStringLiteral("b"),      QStringLiteral("ba"),   QStringLiteral("bak"),
                                      QStringLiteral("bake"),   QStringLiteral("s"),    QStringLiteral("su"),
                                      QStringLiteral("sup"),    QStringLiteral("c"),    QStringLiteral("co"),
                                      QStringLiteral("coffee"), QStringLiteral("rent"), QStringLiteral("x")};
    return texts[i % texts.size()];
}

Outcome notesCompletion(const Context &context)
{
    Outcome outcome;
    ProgramSession session(context.file, context.password);
    Tdm &dm = session.start();
    NotesHistory &history = dm.transactions().notesHistory();
    QElapsedTimer reading;
    reading.start();
    if (!history.currentOrWait())
        throw std::runtime_error("the notes history cannot be read");
    std::fprintf(stderr, "notes history read in %lld ms, %d distinct notes\n", reading.elapsed(),
                 history.current()->size());
    int offered = 0;
    outcome.program = measure(context.repetitions, [&](int i) {
        const NotesDictionary *dictionary = history.current();
        if (!dictionary)
            throw std::runtime_error("the notes history was dropped");
        offered += int(dictionary->complete(notesTyped(i), 10).size());
    });
    outcome.peak = peakMemoryMiB();
    session.stop();

    // The same list from SQL: the distinct notes holding the text, by use and date.
    BareSqlite bare(context.file, context.password);
    outcome.lower = measure(context.repetitions, [&](int i) {
        bare.query(QStringLiteral("SELECT notes, count(*) AS n, max(tdate) AS d FROM transactions WHERE notes LIKE "
                                  ":pattern GROUP BY lower(notes) ORDER BY n DESC, d DESC LIMIT 10"),
                   {{":pattern", QStringLiteral("%") + notesTyped(i) + QStringLiteral("%")}});
    });
    return outcome;
}

// The import's category suggestions for 10,000 bank rows without a category, over the history
// already in memory: the suggester made and every row looked up. The preview's other work is the
// import's own (timed in import-csv-*); the bound is SQL's cheapest look at the history, one pass
// that groups the notes by category.
Outcome importSuggestions10k(const Context &context)
{
    Outcome outcome;
    ProgramSession session(context.file, context.password);
    Tdm &dm = session.start();
    const NotesDictionary *dictionary = dm.transactions().notesHistory().currentOrWait();
    if (!dictionary || dictionary->isEmpty())
        throw std::runtime_error("the book has no notes to learn from");
    // Bank texts around the book's own notes: a third as typed, the rest with a bank's words.
    QStringList known;
    for (const auto &entry : dictionary->entries())
        known.append(entry.second.text);
    QVector<QPair<QString, int>> rows;
    for (int i = 0; i < 10000; ++i) {
        const QString notes = known.at(int((i * 7919LL) % known.size()));
        rows.append({i % 3 == 0 ? notes : QStringLiteral("CARD PAYMENT TO %1 %2 LONDON").arg(notes.toUpper()).arg(i),
                     i % 20 == 0 ? ttIncome : ttExpense});
    }
    int suggested = 0;
    outcome.program = measure(context.repetitions, [&](int) {
        const CategorySuggester suggester(*dictionary);
        suggested = 0;
        for (const auto &row : rows)
            suggested += suggester.suggest(row.first, row.second) ? 1 : 0;
    });
    std::fprintf(stderr, "%d of %lld rows got a suggestion\n", suggested, qlonglong(rows.size()));
    outcome.peak = peakMemoryMiB();
    session.stop();

    BareSqlite bare(context.file, context.password);
    outcome.lower = measure(context.repetitions, [&](int) {
        bare.query(QStringLiteral("SELECT lower(notes), typeid, catid, count(*), max(tdate) FROM transactions "
                                  "WHERE notes IS NOT NULL GROUP BY lower(notes), typeid, catid"));
    });
    return outcome;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return runBenchmark(app, "quillary_bench",
                        {{QStringLiteral("startup"), startup},
                         {QStringLiteral("month-switch"), monthSwitch},
                         {QStringLiteral("quick-entry"), quickEntry},
                         {QStringLiteral("search-keystroke"), searchKeystroke},
                         {QStringLiteral("day-click"), dayClick},
                         {QStringLiteral("overview-12-months"), overview},
                         {QStringLiteral("category-chart"), categoryChart},
                         {QStringLiteral("budgets-set-average-12"), budgetsSetAverage12},
                         {QStringLiteral("budget-month-figures"), budgetMonthFigures},
                         {QStringLiteral("due-schedules"), dueSchedules},
                         {QStringLiteral("projection-24"), projection24},
                         {QStringLiteral("approve-200"), approve200},
                         {QStringLiteral("backup-copy"), backup},
                         {QStringLiteral("import-csv-100k"), importCsv100k},
                         {QStringLiteral("import-csv-1m"), importCsv1m},
                         {QStringLiteral("notes-completion"), notesCompletion},
                         {QStringLiteral("import-suggestions-10k"), importSuggestions10k}});
}
