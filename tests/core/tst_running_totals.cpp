/*
 * Tests that the balance before a date, which the period figures take from per-block sums kept in
 * the book or from a full pass over the rows on a worker thread, matches a plain SUM query over
 * the transactions. followsEveryChange applies one kind of write per data row. After each write,
 * verifyBalances compares the figures at fixed bounds, and verifyStoredSums compares the kept sums
 * with a fresh rebuild made inside a rolled-back transaction. The later tests cover an older large
 * book getting its sums on open, values the query skips, bounds only the query answers, and the
 * worker pass. For the worker they check the pending state, waiting when the figure is asked for,
 * giving way to commands, stopping on close, and ignoring a stopped pass's notice. passes() counts
 * full passes over the rows, so 0 shows the kept sums answered.
 */
#include "DataModuleFixture.h"

#include "ForegroundWork.h"
#include "StoredSums.h"
#include "application_schema.h"
#include "dates.h"
#include "db_schema.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "import/CsvGuesser.h"
#include "import/CsvReader.h"
#include "import/ImportPreview.h"
#include "import/ImportWriter.h"
#include "undo/ChangeJournal.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <cmath>

namespace {

// Converts a calendar date to the day number stored in tdate, so bounds and rows use the same
// scale.
double day(int year, int month, int d)
{
    return Dates::toDays(QDate(year, month, d));
}

// The balance the plain query gives (a NULL amount counts as 0), NULL when no row qualifies.
QVariant plainBalance(Tdm &dm, double before)
{
    // The bound is formatted with no decimals, so a fractional day would be rounded before the
    // query sees it; rows whose tdate is NULL fail the comparison.
    return dm.ExecScalar(
        QStringLiteral(
            "SELECT sum(coalesce(inflow,0)-coalesce(outflow,0)) AS amount FROM transactions where tdate < %1")
            .arg(before, 0, 'f', 0));
}

double number(const QVariant &value)
{
    // An invalid or NULL result (no qualifying row) counts as 0, which is what RunningTotal
    // reports for an empty book.
    return value.isValid() && !value.isNull() ? value.toDouble() : 0.0;
}

// The bounds the checks ask about: far before, every month boundary around the data, far after.
QVector<double> bounds()
{
    // The loop adds the first days of December 2007 through May 2008 (2007-01-01 plus 11 to 16
    // months), which bracket the rows the tests add in early 2008.
    QVector<double> all = {day(1990, 1, 1), day(2100, 1, 1)};
    for (int month = 11; month <= 16; ++month)
        all << Dates::toDays(QDate(2007, 1, 1).addMonths(month));
    return all;
}

// Every figure built from the kept balances equals the plain query's.
void verifyBalances(Tdm &dm)
{
    // Each bound must agree within 1e-6; a failure message names the date and both figures to four
    // decimals.
    for (const double bound : bounds()) {
        const QVariant plain = plainBalance(dm, bound);
        const double kept = dm.period().InitialRunningTotal(bound);
        QVERIFY2(std::fabs(kept - number(plain)) < 1e-6, qPrintable(QStringLiteral("before %1: kept %2, query %3")
                                                                        .arg(Dates::toDate(bound).toString(Qt::ISODate))
                                                                        .arg(kept, 0, 'f', 4)
                                                                        .arg(number(plain), 0, 'f', 4)));
    }
    // The period's own query is refreshed, and the check reuses its to_date parameter as the
    // bound. Whether the amount is NULL must match too, not only the number.
    dm.period().ComputeTotals(true);
    const QVariant plain = plainBalance(dm, dm.period().quRunningTotal().param(QStringLiteral("to_date")).toDouble());
    QCOMPARE(dm.period().quRunningTotal().isNull(QStringLiteral("amount")), plain.isNull());
    QVERIFY(std::fabs(dm.period().RunningTotal() - number(plain)) < 1e-6);
}

// The sums the book keeps equal, cell by cell, those filled afresh from the transactions.
void verifyStoredSums(Tdm &dm)
{
    QVERIFY(StoredSums::isCurrent(dm.connection()));
    DayCells kept;
    QVERIFY(StoredSums::read(dm.connection(), &kept));
    DayCells fresh;
    // The kept cells are read first; the rebuild then runs inside BEGIN and ROLLBACK, so the
    // comparison leaves the book as it found it.
    dm.connection().executeNative(QStringLiteral("BEGIN"));
    StoredSums::rebuild(dm.connection());
    QVERIFY(StoredSums::read(dm.connection(), &fresh));
    dm.connection().executeNative(QStringLiteral("ROLLBACK"));
    QCOMPARE(kept.size(), fresh.size());
    // The sizes already agree, so finding every fresh block in kept with equal units and rows
    // proves both hold the same blocks.
    for (const auto &[block, cell] : fresh) {
        const auto found = kept.find(block);
        QVERIFY2(found != kept.cend(), qPrintable(QStringLiteral("block %1 missing").arg(block)));
        QVERIFY2(found->second.units == cell.units && found->second.rows == cell.rows,
                 qPrintable(QStringLiteral("block %1 differs").arg(block)));
    }
}

int addRow(Tdm &dm, const QDate &date, int type, double amount, int category = 0)
{
    TTransaction transaction;
    transaction.Date = Dates::toDays(date);
    transaction.TypeId = type;
    (type == ttExpense ? transaction.Outflow : transaction.Inflow) = amount;
    transaction.CategoryId = category;
    // Returns 0 when the append fails; otherwise AppendTransaction has filled in the new Id.
    if (!dm.transactions().AppendTransaction(transaction, &dm.transactions().tbTransactions()))
        return 0;
    dm.transactions().tbTransactions().close();
    return transaction.Id;
}

// One value for each kind of write the kept sums must follow, each handled in the switch of
// followsEveryChange.
enum class Change {
    AppendThroughList,
    EditThroughList,
    DeleteThroughList,
    DeleteByKey,
    EditThroughCategoryList,
    Approval,
    CategoryMove,
    UpdateBySql,
    DeleteAllBySql,
    FailedStatement,
    FailedStatementInTransaction,
    RolledBack,
    OtherConnection,
    TableRebuilt,
    PasswordChanged,
    Reconnect,
    Import,
    UndoDelete,
    RedoEdit,
    SchemaWalk,
    TriggersDroppedElsewhere,
    OlderProgramWroteWithoutTriggers,
};

} // namespace

// Lets QTest data columns carry Change values.
Q_DECLARE_METATYPE(Change)

class TestRunningTotals final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsEveryChange_data();
    void followsEveryChange();
    void olderLargeBookGetsItsSumsBehindAProgressWindow();
    void valuesTheQueryLeavesOut();
    void emptyBookIsNull();
    void readsTheTableOnceForManyPeriods();
    void boundsItCannotAnswerRunTheQuery();
    void readsALargeBookOnAWorker_data();
    void readsALargeBookOnAWorker();
    void waitsForTheWorkerWhenAsked_data();
    void waitsForTheWorkerWhenAsked();
    void theWorkerGivesWayToCommands();
    void closingStopsTheWorker_data();
    void closingStopsTheWorker();
    void noticeOfAStoppedPassIsNotTakenForTheNext();
};

void TestRunningTotals::followsEveryChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("passOverRows"); // the book's sums are lost until it is opened again
    // clang-format off
    QTest::newRow("append through the list")          << Change::AppendThroughList << false;
    QTest::newRow("edit date and amount in the list") << Change::EditThroughList << false;
    QTest::newRow("delete through the list")          << Change::DeleteThroughList << false;
    QTest::newRow("delete by key")                    << Change::DeleteByKey << false;
    QTest::newRow("edit in the category's list")      << Change::EditThroughCategoryList << false;
    QTest::newRow("approval of an occurrence")        << Change::Approval << false;
    QTest::newRow("move to another category")         << Change::CategoryMove << false;
    QTest::newRow("update of many rows by SQL")       << Change::UpdateBySql << false;
    QTest::newRow("delete of every row by SQL")       << Change::DeleteAllBySql << false;
    QTest::newRow("statement failing half-way")       << Change::FailedStatement << false;
    QTest::newRow("failing inside a transaction")     << Change::FailedStatementInTransaction << false;
    QTest::newRow("rolled-back transaction")          << Change::RolledBack << false;
    QTest::newRow("another connection writes")        << Change::OtherConnection << false;
    QTest::newRow("table rebuilt by the schema")      << Change::TableRebuilt << false;
    QTest::newRow("password set (handle reopened)")   << Change::PasswordChanged << false;
    QTest::newRow("reconnect")                        << Change::Reconnect << false;
    QTest::newRow("import")                           << Change::Import << false;
    QTest::newRow("undo of a deletion")               << Change::UndoDelete << false;
    QTest::newRow("redo of an edit")                  << Change::RedoEdit << false;
    QTest::newRow("schema upkeep of an older build")  << Change::SchemaWalk << false;
    // Only this row sets passOverRows: another connection drops the triggers and the book is not
    // reopened, so one full pass over the rows is expected and the sums are no longer current.
    QTest::newRow("triggers dropped by another")      << Change::TriggersDroppedElsewhere << true;
    // The same outside writes as the row above, but the book is reopened afterwards; that must
    // bring the sums back without any pass.
    QTest::newRow("older program wrote, reopened")    << Change::OlderProgramWroteWithoutTriggers << false;
    // clang-format on
}

void TestRunningTotals::followsEveryChange()
{
    QFETCH(Change, change);
    QFETCH(bool, passOverRows);
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    f.exec(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('Food', 1)"));
    // The new category's id is read back with max(catid).
    const int food = dm.ExecScalar(QStringLiteral("SELECT max(catid) AS id FROM categories")).toInt();
    // Five rows: an income of 1000 before 2008, food expenses of 12.3456 and 40.5, a refund of
    // 7.25 stored as inflow, and a last expense of 99.99 with no category. The ids of first and
    // last serve the cases below.
    addRow(dm, QDate(2007, 12, 30), ttIncome, 1000);
    const int first = addRow(dm, QDate(2008, 1, 15), ttExpense, 12.3456, food);
    addRow(dm, QDate(2008, 2, 1), ttExpense, 40.5, food);
    addRow(dm, QDate(2008, 2, 14), ttRefund, 7.25, food);
    const int last = addRow(dm, QDate(2008, 3, 31), ttExpense, 99.99);
    // The period is February 2008; bounds() brackets every row date on its own, whatever the
    // period.
    dm.period().SetMonthPeriod(day(2008, 2, 10));
    verifyBalances(dm);
    // The book keeps the sums: its rows are never read all.
    QCOMPARE(dm.period().runningTotals().passes(), 0);
    QVERIFY(dm.period().runningTotals().storedReads() >= 1);

    switch (change) {
    case Change::AppendThroughList: {
        TTransaction transaction;
        dm.transactions().FillTransaction(transaction, ttExpense, day(2008, 2, 20), 1, 15.75, QStringLiteral("quick"));
        QVERIFY(dm.transactions().AppendTransaction(transaction));
        break;
    }
    case Change::EditThroughList: {
        // Locates the first row the list shows by its tid, so ReadTransactionRow reads that row.
        // The edit moves it into November 2007 with a new outflow, changing both its day block and
        // its amount.
        QVERIFY(dm.transactions().quTransactions().locate(QStringLiteral("tid"), dm.transactions().quTransactions().valueAt(0, QStringLiteral("tid"))));
        TTransaction transaction;
        QVERIFY(dm.transactions().ReadTransactionRow(transaction));
        transaction.Date = day(2007, 11, 5);
        transaction.Outflow = 300.1;
        QVERIFY(dm.transactions().UpdateTransaction(transaction));
        break;
    }
    case Change::DeleteThroughList:
        // Deleting through the list asks for confirmation; queuing true answers yes.
        f.prompts.confirmations.enqueue(true);
        dm.transactions().quTransactions().first();
        dm.transactions().quTransactions().deleteRecord();
        break;
    case Change::DeleteByKey:
        dm.transactions().DeleteTransaction(first);
        break;
    case Change::EditThroughCategoryList:
        // quTransCat holds the located category's transactions. Its current row gets a new outflow
        // and is dated 2 April 2008, past every bound but 1 May 2008 and 2100.
        QVERIFY(dm.categories().quCategories().locate(QStringLiteral("catid"), food));
        QVERIFY(!dm.categories().quTransCat().isEmpty());
        dm.categories().quTransCat().edit();
        dm.categories().quTransCat().setValue(QStringLiteral("outflow"), 1.01);
        dm.categories().quTransCat().setValue(QStringLiteral("tdate"), day(2008, 4, 2));
        dm.categories().quTransCat().post();
        break;
    case Change::Approval: {
        TTransaction occurrence;
        // The occurrence is an income of 2500 on 31 January 2008, between two bounds, so any row
        // it writes shows in the checks.
        occurrence.Date = day(2008, 1, 31);
        occurrence.TypeId = ttIncome;
        occurrence.Inflow = 2500;
        occurrence.ScheduleType = 4;
        QVERIFY(dm.schedules().ApproveOccurrence(occurrence));
        break;
    }
    case Change::CategoryMove:
        dm.categories().SetTransactionCategory(last, food);
        break;
    case Change::UpdateBySql:
        // Each row of typeid 1, the expense code TypeText names, doubles its outflow and moves 20
        // days later, so rows cross month bounds as well as change amount.
        f.exec(QStringLiteral("UPDATE transactions SET outflow = outflow * 2, tdate = tdate + 20 WHERE typeid = 1"));
        break;
    case Change::DeleteAllBySql:
        f.exec(QStringLiteral("DELETE FROM transactions"));
        break;
    case Change::FailedStatement:
    case Change::FailedStatementInTransaction: {
        // Every row gets 1 more outflow, until the last row's notes break their length limit.
        if (change == Change::FailedStatementInTransaction)
            dm.connection().executeNative(QStringLiteral("BEGIN"));
        // The statement must throw DbError. Whatever part of the update the failure leaves in the
        // table, the checks below compare the kept sums with the query on that same table.
        QVERIFY_THROWS_EXCEPTION(
            DbError, f.exec(QStringLiteral("UPDATE transactions SET outflow = outflow + 1, notes = IIF_LAST")
                                .replace(QStringLiteral("IIF_LAST"),
                                         QStringLiteral("CASE WHEN tid = %1 THEN '%2' ELSE notes END")
                                             .arg(last)
                                             .arg(QString(60, QLatin1Char('x'))))));
        // COMMIT keeps whatever the failed statement left inside the open transaction.
        if (change == Change::FailedStatementInTransaction)
            dm.connection().executeNative(QStringLiteral("COMMIT"));
        break;
    }
    case Change::RolledBack:
        // The row added inside the rolled-back transaction must vanish from the kept sums too.
        dm.connection().executeNative(QStringLiteral("BEGIN"));
        addRow(dm, QDate(2008, 1, 2), ttExpense, 500);
        dm.connection().executeNative(QStringLiteral("ROLLBACK"));
        break;
    case Change::OtherConnection: {
        Connection other;
        // The insert comes through a separate Connection on the same file, not through the data
        // module.
        other.open(f.databasePath());
        other.execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid) VALUES "
                                     "(#2008-01-20#, 0, 77, 0, 1, 0)"));
        break;
    }
    case Change::TableRebuilt:
        // A row written after the column change checks that the sums still follow writes on the
        // altered table.
        f.exec(QStringLiteral("ALTER TABLE transactions ALTER COLUMN notes TEXT(60)"));
        addRow(dm, QDate(2008, 1, 3), ttExpense, 5);
        break;
    case Change::PasswordChanged:
        // A row written after the password statement must still reach the kept sums.
        f.exec(QStringLiteral("ALTER DATABASE PASSWORD [secret] NULL"));
        addRow(dm, QDate(2008, 1, 4), ttExpense, 6);
        break;
    case Change::Reconnect:
        // The period is set again after reopening, so the checks ask for February 2008 as before.
        dm.OpenData();
        QVERIFY(dm.IsConnected());
        dm.period().SetMonthPeriod(day(2008, 2, 10));
        break;
    case Change::Import: {
        // Three CSV lines, one dated 31/12/2007 and two in 2008, so the imported rows fall on both
        // sides of a month bound; ImportWriter must report all three written.
        const QByteArray file = "Date,Amount,Notes\n05/01/2008,-12.34,Shop\n05/02/2008,250.5,Pay\n"
                                "31/12/2007,-0.01,Fee\n";
        const ImportPreview preview(dm.connection(), CsvReader::read(file, CsvGuesser::guess(file)), true);
        QCOMPARE(ImportWriter::write(dm.connection(), preview).transactions.size(), 3);
        break;
    }
    case Change::UndoDelete:
    case Change::RedoEdit: {
        ChangeJournal &journal = dm.changeJournal();
        // The journal is emptied before the statement, so the step taken afterwards is that
        // statement's change alone.
        journal.forget();
        if (change == Change::UndoDelete)
            f.exec(QStringLiteral("DELETE FROM transactions WHERE typeid = 1"));
        else
            f.exec(QStringLiteral("UPDATE transactions SET tdate = tdate - 40, inflow = inflow + 3"));
        const BookChange step = journal.takeChange();
        QVERIFY(journal.apply(step, ChangeJournal::Direction::Undo).applied);
        // The balances are checked after the undo as well, so both directions are compared with
        // the query.
        verifyBalances(dm);
        if (change == Change::RedoEdit)
            QVERIFY(journal.apply(step, ChangeJournal::Direction::Redo).applied);
        break;
    }
    case Change::SchemaWalk: {
        // The whole application schema is walked over the open book, and a row is written
        // afterwards.
        TSqliteDBSchema synchroniser(dm.connection());
        synchroniser.UpdateSchema(TApplicationSchema());
        addRow(dm, QDate(2008, 1, 6), ttExpense, 8);
        break;
    }
    case Change::TriggersDroppedElsewhere:
    case Change::OlderProgramWroteWithoutTriggers: {
        // What a program that rebuilds the table without its triggers leaves behind.
        Connection other;
        other.open(f.databasePath());
        // After dropTriggers, the insert of 55 and the deletion of the first row are made without
        // the triggers. The checks still expect the right balances, at the cost of one pass over
        // the rows when the book is not reopened.
        StoredSums::dropTriggers(other);
        other.execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid) VALUES "
                                     "(#2008-01-21#, 0, 55, 0, 1, 0)"));
        other.execute(QStringLiteral("DELETE FROM transactions WHERE tid = %1").arg(first));
        other.close();
        if (change == Change::OlderProgramWroteWithoutTriggers) {
            // Reopening after these writes must restore current sums without any pass, as this
            // row's passOverRows of false requires.
            dm.OpenData();
            QVERIFY(dm.IsConnected());
            dm.period().SetMonthPeriod(day(2008, 2, 10));
        }
        break;
    }
    }

    verifyBalances(dm);
    // An income of 0.0001 in January checks that amounts far below a cent still agree within 1e-6
    // after whatever change came before.
    addRow(dm, QDate(2008, 1, 10), ttIncome, 0.0001);
    verifyBalances(dm);
    QCOMPARE(dm.period().runningTotals().passes(), passOverRows ? 1 : 0);
    if (passOverRows) {
        // The next open gives the book its sums again.
        QVERIFY(!StoredSums::isCurrent(dm.connection()));
        // Reopening is what makes the sums current again, which verifyStoredSums requires.
        dm.OpenData();
        QVERIFY(dm.IsConnected());
    }
    verifyStoredSums(dm);
}

// A book of the size that takes a moment, without the sums (as an older build wrote it): its next
// open adds them up on a connection of its own, behind the progress window.
void TestRunningTotals::olderLargeBookGetsItsSumsBehindAProgressWindow()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    // Both the triggers and the blocksums table go, so nothing of the kept sums remains in the
    // file.
    StoredSums::dropTriggers(dm.connection());
    f.exec(QStringLiteral("DROP TABLE blocksums"));
    // 40000 rows spread over day numbers 36000 to 38999. Every seventh has an inflow and the
    // others a NULL inflow, and each has a 51-character note, so the file grows past
    // DefaultBackgroundBytes.
    dm.connection().executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "INSERT INTO transactions (tdate, inflow, outflow, typeid, notes) "
        "SELECT 36000 + i % 3000, CASE WHEN i % 7 = 0 THEN i / 100.0 END, (i % 1000) / 100.0, 1, "
        "printf('%051d', i) FROM n"));
    dm.CloseDataSets();
    QVERIFY(QFileInfo(f.databasePath()).size() >= RunningTotals::DefaultBackgroundBytes);
    QStringList captions;
    // The runner records each caption and runs the work at once on this thread, so the test sees
    // which long work OpenData started and continues only after it ends.
    dm.maintenance().setLongWorkRunner([&captions](const QString &caption, const std::function<void()> &work) {
        captions << caption;
        work();
    });
    dm.OpenData();
    QVERIFY(dm.IsConnected());
    QCOMPARE(captions, QStringList{QStringLiteral("Adding up the balances...")});
    // Day 37500 is the middle of the rows' day range.
    dm.period().SetMonthPeriod(36000 + 1500);
    verifyBalances(dm);
    verifyStoredSums(dm);
    // The sums added on opening answer every bound, so no pass over the rows was needed.
    QCOMPARE(dm.period().runningTotals().passes(), 0);
    // Once there, a later open finds them current.
    dm.OpenData();
    QCOMPARE(captions.size(), 1);
}

void TestRunningTotals::valuesTheQueryLeavesOut()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    // A NULL amount (it counts as 0), a NULL or text date, and a date with a time of day: "<" decides.
    f.exec(
        QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, typeid) VALUES (#2008-01-05#, NULL, 3, 1)"));
    f.exec(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, typeid) VALUES (NULL, 0, 4, 1)"));
    f.exec(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, typeid) VALUES ('soon', 0, 5, 1)"));
    f.exec(QStringLiteral(
        "INSERT INTO transactions (tdate, inflow, outflow, typeid) VALUES (#2008-01-31 18:00#, 0, 6, 1)"));
    f.exec(QStringLiteral(
        "INSERT INTO transactions (tdate, inflow, outflow, typeid) VALUES (#1850-06-01 06:00#, 0, 7, 1)"));
    dm.period().SetMonthPeriod(day(2008, 1, 10));
    verifyBalances(dm);
    // -16 is the outflows 3, 6 and 7. The NULL-dated and text-dated rows fail the "<" comparison,
    // and the NULL inflow counts as 0.
    QCOMPARE(dm.period().RunningTotal(), -16.0);
    // Before 1899 a time of day lies below the day's own number: the query counts such a row
    // before its day already, and so must the kept balance.
    for (const double bound : {day(1850, 5, 31), day(1850, 6, 1), day(1850, 6, 2), day(2008, 1, 31), day(2008, 2, 1)})
        QCOMPARE(dm.period().InitialRunningTotal(bound), number(plainBalance(dm, bound)));
    // The same rows taken away again leave nothing behind.
    f.exec(QStringLiteral("DELETE FROM transactions"));
    // With every row gone, the period's amount is NULL rather than 0, and still no pass over the
    // rows was made.
    dm.period().ComputeTotals(true);
    QVERIFY(dm.period().quRunningTotal().isNull(QStringLiteral("amount")));
    QCOMPARE(dm.period().runningTotals().passes(), 0);
}

void TestRunningTotals::emptyBookIsNull()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    dm.period().SetMonthPeriod(day(2008, 1, 10));
    // With no rows, the query's amount is NULL while RunningTotal reports 0.
    QVERIFY(dm.period().quRunningTotal().isNull(QStringLiteral("amount")));
    QCOMPARE(dm.period().RunningTotal(), 0.0);
    QCOMPARE(dm.period().runningTotals().passes(), 0);
}

void TestRunningTotals::readsTheTableOnceForManyPeriods()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    // Twenty-four rows, one on the 10th of each month from January 2006, every third an income.
    for (int month = 0; month < 24; ++month)
        addRow(dm, QDate(2006, 1, 10).addMonths(month), month % 3 == 0 ? ttIncome : ttExpense, 10.0 + month);
    for (int month = 0; month < 24; ++month) {
        // Each month is set as the period, then a day period on the 12th, so bounds from both
        // kinds of period are checked.
        dm.period().SetMonthPeriod(Dates::toDays(QDate(2006, 1, 1).addMonths(month)));
        dm.period().SetDayPeriod(Dates::toDays(QDate(2006, 1, 12).addMonths(month)), 0);
        verifyBalances(dm);
    }
    // Across 48 period changes the kept sums answered everything: passes stays 0.
    QCOMPARE(dm.period().runningTotals().passes(), 0);
}

void TestRunningTotals::boundsItCannotAnswerRunTheQuery()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    addRow(dm, QDate(2008, 1, 10), ttExpense, 10);
    // A RunningTotals of its own on the book's connection, asked directly. balanceBefore returns
    // false where it leaves the answer to the query, and true with the amount where it can answer.
    RunningTotals totals(dm.connection());
    QVariant amount;
    // A time of day, text, or nothing: the query answers those.
    QVERIFY(!totals.balanceBefore(day(2008, 1, 10) + 0.5, &amount));
    QVERIFY(!totals.balanceBefore(QStringLiteral("2008-01-11"), &amount));
    QVERIFY(!totals.balanceBefore(QVariant(), &amount));
    // A whole day after the 10 January expense of 10 gives -10.
    QVERIFY(totals.balanceBefore(day(2008, 1, 11), &amount));
    QCOMPARE(amount.toDouble(), -10.0);
    // Amounts beyond what the units can hold.
    f.exec(
        QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, typeid) VALUES (#2008-01-12#, 1e300, 0, 2)"));
    // The 1e300 inflow is dated 12 January, after the bound, yet its presence alone makes
    // balanceBefore decline.
    QVERIFY(!totals.balanceBefore(day(2008, 1, 11), &amount));
    dm.CloseDataSets();
    // Once the data sets are closed it declines as well.
    QVERIFY(!totals.balanceBefore(day(2008, 1, 11), &amount));
}

namespace {

// A book of a few months without kept sums (as an older build may leave it until it is opened
// again), whose balances are read on the worker (every book counts as large).
void fillForWorker(Tdm &dm)
{
    // Thirty rows on the 10th of each month from January 2006 to June 2008, every third an income
    // of 100 plus the month index, the rest expenses.
    for (int month = 0; month < 30; ++month)
        addRow(dm, QDate(2006, 1, 10).addMonths(month), month % 3 == 0 ? ttIncome : ttExpense, 100.0 + month);
    StoredSums::dropTriggers(dm.connection());
    dm.period().runningTotals().setBackgroundThreshold(0);
    dm.period().runningTotals().reset();
}

} // namespace

// What the main thread does while the worker pass runs.
enum class DuringPass { Nothing, OwnWrite, OtherProgramWrites, OwnWriteRolledBack };
Q_DECLARE_METATYPE(DuringPass)

void TestRunningTotals::readsALargeBookOnAWorker_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<DuringPass>("during");
    QTest::newRow("plain book") << QString() << DuringPass::Nothing;
    // This password holds a space and single quotes, which the worker must pass on when it opens
    // the book itself.
    QTest::newRow("protected book") << QStringLiteral("s3cret 'pass'") << DuringPass::Nothing;
    QTest::newRow("own write meanwhile") << QString() << DuringPass::OwnWrite;
    QTest::newRow("own write undone meanwhile") << QString() << DuringPass::OwnWriteRolledBack;
    QTest::newRow("another program writes meanwhile") << QStringLiteral("s3cret") << DuringPass::OtherProgramWrites;
}

// The month comes first and its balance a moment later, and the balance is right even when the
// book changed while the worker read it.
void TestRunningTotals::readsALargeBookOnAWorker()
{
    QFETCH(QString, password);
    QFETCH(DuringPass, during);
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    if (!password.isEmpty()) {
        QVERIFY(dm.maintenance().SetDatabasePassword(password));
        dm.OpenData();
    }
    fillForWorker(dm);
    int announced = 0;
    // Only notices sent once the figure is no longer pending count, that is, those carrying the
    // finished balance.
    connect(&dm.period(), &PeriodFigures::runningTotalChanged, this, [&] {
        if (!dm.period().RunningTotalPending())
            ++announced;
    });

    dm.period().SetMonthPeriod(day(2007, 6, 15));
    // Right after the month is set, the figure is pending and the query's amount is NULL: the
    // month is there, its balance not yet.
    QVERIFY(dm.period().RunningTotalPending());
    QVERIFY(dm.period().quRunningTotal().isNull(QStringLiteral("amount")));
    switch (during) {
    case DuringPass::Nothing:
        break;
    case DuringPass::OwnWrite:
        // An income of 5000, dated inside the range the pass reads, is written while the pass
        // runs.
        addRow(dm, QDate(2006, 2, 1), ttIncome, 5000);
        break;
    case DuringPass::OwnWriteRolledBack:
        dm.connection().executeNative(QStringLiteral("BEGIN"));
        dm.connection().executeNative(QStringLiteral("DELETE FROM transactions"));
        dm.connection().executeNative(QStringLiteral("ROLLBACK"));
        break;
    case DuringPass::OtherProgramWrites: {
        Connection other;
        other.open(dm.DBFileName(), password);
        other.execute(QStringLiteral(
            "INSERT INTO transactions (tdate, inflow, outflow, typeid) VALUES (#2006-03-03#, 0, 777, 1)"));
        break;
    }
    }
    // QTRY_VERIFY keeps the event loop running until the worker's result arrives or the wait times
    // out.
    QTRY_VERIFY(!dm.period().RunningTotalPending());
    QVERIFY(announced >= 1);
    const QVariant plain = plainBalance(dm, dm.period().quRunningTotal().param(QStringLiteral("to_date")).toDouble());
    QCOMPARE(dm.period().RunningTotal(), number(plain));
    // A pass that may have missed a change is read again.
    const int passes = dm.period().runningTotals().passes();
    // Any write during the pass, even a rolled-back one, costs a second pass; with nothing
    // written, one pass is enough.
    QCOMPARE(passes, during == DuringPass::Nothing ? 1 : 2);
    verifyBalances(dm);
}

void TestRunningTotals::waitsForTheWorkerWhenAsked_data()
{
    QTest::addColumn<bool>("inCommand");
    QTest::newRow("idle window") << false;
    // The worker gives way to a command, unless the command itself waits for it.
    QTest::newRow("in a command") << true;
}

void TestRunningTotals::waitsForTheWorkerWhenAsked()
{
    QFETCH(bool, inCommand);
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    fillForWorker(dm);
    if (inCommand)
        ForegroundWork::commandStarted();
    dm.period().SetMonthPeriod(day(2007, 6, 15));
    QVERIFY(dm.period().RunningTotalPending());
    // Asking for the figure itself (a report, the overview) waits instead of answering nothing.
    const double expected = number(plainBalance(dm, day(2007, 7, 1)));
    QCOMPARE(dm.period().RunningTotal(), expected);
    QVERIFY(!dm.period().RunningTotalPending());
    QCOMPARE(dm.period().InitialRunningTotal(day(2007, 7, 1)), expected);
    // Waiting started no second pass: the one SetMonthPeriod started answered both calls.
    QCOMPARE(dm.period().runningTotals().passes(), 1);
}

// While the window keeps busy with commands the worker waits, holding no lock; it goes on once
// they stop.
void TestRunningTotals::theWorkerGivesWayToCommands()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    fillForWorker(dm);
    ForegroundWork::commandStarted();
    dm.period().SetMonthPeriod(day(2007, 6, 15));
    QVERIFY(dm.period().RunningTotalPending());
    QElapsedTimer busy;
    busy.start();
    // For 400 ms a command starts about every 20 ms and a row is written each time; each write
    // must finish within a second.
    while (busy.elapsed() < 400) {
        ForegroundWork::commandStarted();
        QCoreApplication::processEvents();
        // A write meanwhile does not wait for the worker.
        QElapsedTimer write;
        write.start();
        addRow(dm, QDate(2006, 4, 1), ttExpense, 1);
        QVERIFY2(write.elapsed() < 1000, "a write waited for the worker");
        QThread::msleep(20);
    }
    // Still pending after the busy loop shows the worker held back; once commands stop it must
    // finish.
    QVERIFY(dm.period().RunningTotalPending());
    QTRY_VERIFY(!dm.period().RunningTotalPending());
    verifyBalances(dm);
}

void TestRunningTotals::closingStopsTheWorker_data()
{
    // 0 closes the data sets, 1 sets a password, 2 compacts the file in place; each case then
    // reopens the book.
    QTest::addColumn<int>("action");
    QTest::newRow("close") << 0;
    QTest::newRow("password set") << 1;
    QTest::newRow("compact") << 2;
}

// Maintenance closes the book while its balances are being read: the worker lets go of the file at
// once, the command works, and the balances come right after it.
void TestRunningTotals::closingStopsTheWorker()
{
    QFETCH(int, action);
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    fillForWorker(dm);
    dm.period().SetMonthPeriod(day(2007, 6, 15));
    QVERIFY(dm.period().RunningTotalPending());
    switch (action) {
    case 0:
        dm.CloseDataSets();
        // Closing ends the pass at once: neither the period nor the totals stay pending.
        QVERIFY(!dm.period().RunningTotalPending());
        QVERIFY(!dm.period().runningTotals().pending());
        dm.OpenData();
        break;
    case 1:
        QVERIFY(dm.maintenance().SetDatabasePassword(QStringLiteral("later")));
        dm.OpenData();
        break;
    case 2:
        QVERIFY(dm.maintenance().CompactInPlace());
        dm.OpenData();
        break;
    }
    QVERIFY(dm.IsConnected());
    // The period is set again after reopening, which starts a fresh pass.
    dm.period().SetMonthPeriod(day(2007, 6, 15));
    QTRY_VERIFY(!dm.period().RunningTotalPending());
    QCOMPARE(dm.period().RunningTotal(), number(plainBalance(dm, day(2007, 7, 1))));
}

// A stopped pass still sends its "finished"; arriving while the next pass runs, it must leave that
// pass alone instead of waiting for it on this thread.
void TestRunningTotals::noticeOfAStoppedPassIsNotTakenForTheNext()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    fillForWorker(dm);
    dm.period().SetMonthPeriod(day(2007, 6, 15));
    QVERIFY(dm.period().RunningTotalPending());
    dm.CloseDataSets(); // stops the pass; its notice is now waiting in the queue
    dm.OpenData();
    // Dropping the triggers on the reopened book leaves it without current sums, so the next
    // period change needs a pass.
    StoredSums::dropTriggers(dm.connection());
    // After its next write this connection keeps the file locked: the next pass cannot read until
    // the test lets go.
    dm.connection().executeNative(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    addRow(dm, QDate(2006, 2, 1), ttIncome, 5);
    dm.period().SetMonthPeriod(day(2007, 6, 15));
    QVERIFY(dm.period().runningTotals().pending());
    QSignalSpy announced(&dm.period(), &PeriodFigures::runningTotalChanged);
    // Delivers the queued finish notice of the stopped pass while the new pass is blocked on the
    // lock.
    QCoreApplication::sendPostedEvents();
    // The stopped pass's notice is dropped: the running pass is neither waited for nor ended.
    QCOMPARE(announced.count(), 0);
    QVERIFY(dm.period().runningTotals().pending());
    // Switching back to normal mode does not by itself release a lock already held.
    dm.connection().executeNative(QStringLiteral("PRAGMA locking_mode=NORMAL"));
    plainBalance(dm, 0); // a read lets the lock go
    QTRY_VERIFY(!dm.period().RunningTotalPending());
    QCOMPARE(dm.period().RunningTotal(), number(plainBalance(dm, day(2007, 7, 1))));
}

QTEST_GUILESS_MAIN(TestRunningTotals)
#include "tst_running_totals.moc"
