// The transaction store of the data module: appending, changing, deleting, the neighbour row, the
// period list's refresh, the category detail list, and the mapping between records and rows.
#include "DataModuleFixture.h"

#include "dates.h"
#include "engine/DbError.h"

#include <QTest>

namespace {

double day(int year, int month, int dayOfMonth)
{
    // Day number as a double, the form the tdate column and the period use.
    return Dates::toDays(QDate(year, month, dayOfMonth));
}

// Reference date inside the March 2024 period that each fixture selects.
const double march10 = day(2024, 3, 10);

// Builds an expense record with date, type, outflow and notes; every other field keeps its
// default.
TTransaction expense(double amount, double date = march10, const QString &notes = {})
{
    TTransaction transaction;
    transaction.Date = date;
    transaction.TypeId = ttExpense;
    transaction.Outflow = amount;
    transaction.Notes = notes;
    return transaction;
}

// The rows of the transactions table in key order, read past every data set of the data module.
struct StoredRows
{
    // Its own data set on the module's connection reads the table directly, not the cached rows of
    // another data set.
    explicit StoredRows(Tdm &dm) : rows(dm.connection())
    {
        rows.setCommandText(QStringLiteral("select * from transactions order by tid"));
        rows.open();
    }
    int count() const { return rows.recordCount(); }
    QVariant at(int row, const char *column) const { return rows.valueAt(row, QString::fromLatin1(column)); }
    DataSet rows;
};

// Keys of the visible rows of a data set, in order.
QList<int> keys(const DataSet &dataSet)
{
    QList<int> result;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        result << dataSet.valueAt(row, QStringLiteral("tid")).toInt();
    return result;
}

// A fixture with March 2024 as the period and rows inserted behind the data sets' back.
struct MarchFixture : DataModuleFixture
{
    // Selecting the month of march10 makes March 2024 the period that the transaction list shows.
    MarchFixture() { dm->period().SetMonthPeriod(march10); }

    // Inserts a row in the period (day of March) and returns its key; the period list is requeried.
    int insert(int dayOfMonth, int typeId = ttExpense, double inflow = 0, double outflow = 1, int catid = 0)
    {
        // Dates go in as #...# literals. The day is padded to two digits, so 3 becomes
        // #2024-03-03#.
        exec(QStringLiteral("INSERT INTO transactions (tdate, typeid, inflow, outflow, catid) VALUES "
                            "(#2024-03-%1#, %2, %3, %4, %5)")
                 .arg(dayOfMonth, 2, 10, QLatin1Char('0'))
                 .arg(typeId)
                 .arg(inflow)
                 .arg(outflow)
                 .arg(catid));
        // Requerying lets the period list see the row inserted behind its back.
        dm->transactions().quTransactions().requery();
        // The highest tid is taken as the new row's key.
        return dm->ExecScalar(QStringLiteral("select max(tid) as m from transactions")).toInt();
    }

    int addCategory(const QString &name, int typeId)
    {
        exec(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('%1', %2)").arg(name).arg(typeId));
        return dm->ExecScalar(QStringLiteral("select max(catid) as m from categories")).toInt();
    }
};

} // namespace

// Checks TransactionStore through the data module fixture: appends, updates, deletes, refreshes,
// and the mapping between records and rows.
class TestTransactions final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendGivesRowAndKey_data();
    void appendGivesRowAndKey();
    void appendedRowOutsidePeriodStaysUntilRefresh();
    void updateWritesOverCurrentRow();
    void closedConnectionWritesNothing();
    void tooLongNotesStoreNothing_data();
    void tooLongNotesStoreNothing();
    void neighbourId_data();
    void neighbourId();
    void refreshTransactions_data();
    void refreshTransactions();
    void detailListFollowsSelectedCategory();
    void deleteByKeyAsksNothing();
    void deleteThroughListAsks_data();
    void deleteThroughListAsks();
    void readAmountsFollowTypeCode_data();
    void readAmountsFollowTypeCode();
    void refundAndTimeOfDayAreStoredAsWholeDays();
    void fillTransaction_data();
    void fillTransaction();
};

void TestTransactions::appendGivesRowAndKey_data()
{
    QTest::addColumn<bool>("toTable");
    QTest::newRow("period list") << false;
    QTest::newRow("table, as the schedule engine does") << true;
}

void TestTransactions::appendGivesRowAndKey()
{
    QFETCH(bool, toTable);
    MarchFixture f;
    const int earlier = f.insert(1);
    // The flag is cleared first, so any change by the append can be seen.
    f.dm->setDataChanged(false);

    TTransaction transaction = expense(12.50, march10, QStringLiteral("groceries"));
    // With a table the row goes straight into it; with nullptr it goes through the period list.
    QVERIFY(f.dm->transactions().AppendTransaction(transaction, toTable ? &f.dm->transactions().tbTransactions() : nullptr));

    const StoredRows stored(*f.dm);
    QCOMPARE(stored.count(), 2);
    // The new key is larger than the earlier row's key and comes second in key order.
    QVERIFY(transaction.Id > earlier);
    QCOMPARE(stored.at(1, "tid").toInt(), transaction.Id);
    QCOMPARE(stored.at(1, "outflow").toDouble(), 12.5);
    QCOMPARE(stored.at(1, "inflow").toDouble(), 0.0);
    QCOMPARE(stored.at(1, "typeid").toInt(), ttExpense);
    QCOMPARE(stored.at(1, "tdate").toDouble(), march10);
    QCOMPARE(stored.at(1, "notes").toString(), QStringLiteral("groceries"));
    // atid is 0 because the record carries no schedule id.
    QCOMPARE(stored.at(1, "atid").toInt(), 0);
    if (!toTable) {
        // Posting through the period list keeps the changed flag and the totals current.
        QVERIFY(f.dm->DataChanged());
        // 13.5 is the earlier row's outflow of 1 plus the new 12.5.
        QCOMPARE(f.dm->period().expenses(), 13.5);
        // The appended row is the list's current row.
        QCOMPARE(f.dm->transactions().quTransactions().value(QStringLiteral("tid")).toInt(), transaction.Id);
    }
}

void TestTransactions::appendedRowOutsidePeriodStaysUntilRefresh()
{
    MarchFixture f;
    const int inPeriod = f.insert(5);
    TTransaction april = expense(3, day(2024, 4, 2));
    QVERIFY(f.dm->transactions().AppendTransaction(april));
    // The April row appears in the March list right after the append, although it is outside the
    // period.
    QCOMPARE(keys(f.dm->transactions().quTransactions()), QList<int>({inPeriod, april.Id}));

    // Refreshing with -1 requeries, so the period filter drops the April row.
    f.dm->transactions().RefreshTransactions(-1);
    QCOMPARE(keys(f.dm->transactions().quTransactions()), QList<int>({inPeriod}));
    // The table still holds both rows.
    QCOMPARE(StoredRows(*f.dm).count(), 2);
}

void TestTransactions::updateWritesOverCurrentRow()
{
    MarchFixture f;
    const int first = f.insert(3);
    const int second = f.insert(4, ttExpense, 0, 7);
    // The second row becomes the current row that the update will target.
    QVERIFY(f.dm->transactions().quTransactions().locate(QStringLiteral("tid"), second));

    TTransaction transaction;
    QVERIFY(f.dm->transactions().ReadTransactionRow(transaction));
    QCOMPARE(transaction.Id, second);
    QCOMPARE(transaction.Outflow, 7.0);
    transaction.TypeId = ttIncome;
    transaction.Inflow = 20;
    transaction.Outflow = 0;
    transaction.Notes = QStringLiteral("paid back");
    transaction.ScheduleId = 9;
    transaction.Id = first; // the record's key does not choose the row: the current row does
    QVERIFY(f.dm->transactions().UpdateTransaction(transaction));

    const StoredRows stored(*f.dm);
    // The first row keeps its outflow of 1, even though the record carried its key.
    QCOMPARE(stored.at(0, "outflow").toDouble(), 1.0);
    QCOMPARE(stored.at(1, "tid").toInt(), second);
    QCOMPARE(stored.at(1, "typeid").toInt(), ttIncome);
    QCOMPARE(stored.at(1, "inflow").toDouble(), 20.0);
    QCOMPARE(stored.at(1, "outflow").toDouble(), 0.0);
    QCOMPARE(stored.at(1, "notes").toString(), QStringLiteral("paid back"));
    // The record's ScheduleId is stored in the atid column.
    QCOMPARE(stored.at(1, "atid").toInt(), 9);
}

void TestTransactions::closedConnectionWritesNothing()
{
    MarchFixture f;
    f.insert(3);
    // Closing the data sets leaves the module without a connection.
    f.dm->CloseDataSets();
    QVERIFY(!f.dm->IsConnected());

    TTransaction transaction = expense(5);
    QVERIFY(!f.dm->transactions().AppendTransaction(transaction));
    // A refused append does not assign a key.
    QCOMPARE(transaction.Id, 0);
    QVERIFY(!f.dm->transactions().UpdateTransaction(transaction));
    // Refreshing while disconnected does not reopen the list.
    f.dm->transactions().RefreshTransactions(0);
    QVERIFY(!f.dm->transactions().quTransactions().isOpen());

    // Reopening the connection only to count shows the fixture's row alone.
    f.dm->connection().open(f.databasePath());
    QCOMPARE(StoredRows(*f.dm).count(), 1);
}

void TestTransactions::tooLongNotesStoreNothing_data()
{
    QTest::addColumn<bool>("update");
    QTest::newRow("append") << false;
    QTest::newRow("update") << true;
}

// The notes column holds 51 characters; a longer text is refused before anything is written, and
// the half-written row must not be posted by whatever touches the list next.
void TestTransactions::tooLongNotesStoreNothing()
{
    QFETCH(bool, update);
    MarchFixture f;
    const int existing = f.insert(3, ttExpense, 0, 4);
    DataSet &list = f.dm->transactions().quTransactions();
    // The existing row is current, so the update case targets it.
    QVERIFY(list.locate(QStringLiteral("tid"), existing));

    // 52 characters, one more than the column holds.
    TTransaction tooLong = expense(99, day(2024, 3, 20), QString(52, QLatin1Char('n')));
    try {
        if (update)
            f.dm->transactions().UpdateTransaction(tooLong);
        else
            f.dm->transactions().AppendTransaction(tooLong);
        QFAIL("a 52-character note was accepted");
    } catch (const DbError &error) {
        QCOMPARE(error.reason(), DbError::Reason::ValueTooLong);
    }
    // Browse state shows the pending insert or edit was cancelled, not left open.
    QCOMPARE(list.state(), DataSet::State::Browse);
    // The list still holds only the existing row.
    QCOMPARE(keys(list), QList<int>({existing}));

    // The next append stores its own row and nothing of the refused one.
    TTransaction next = expense(2, march10, QString(51, QLatin1Char('x')));
    QVERIFY(f.dm->transactions().AppendTransaction(next));
    const StoredRows stored(*f.dm);
    QCOMPARE(stored.count(), 2);
    // The refused update did not change the existing row's amount or date.
    QCOMPARE(stored.at(0, "outflow").toDouble(), 4.0);
    QCOMPARE(stored.at(0, "tdate").toDouble(), day(2024, 3, 3));
    QCOMPARE(stored.at(1, "tid").toInt(), next.Id);
    QCOMPARE(stored.at(1, "outflow").toDouble(), 2.0);
    // 51 characters fit exactly.
    QCOMPARE(stored.at(1, "notes").toString().size(), 51);
}

void TestTransactions::neighbourId_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");  // -1: moved there with last()
    // The neighbour is the next row, or the previous one when the current row is last. A single
    // row is its own neighbour, and an empty list gives key 0.
    QTest::addColumn<int>("expected"); // row index of the neighbour; -1: key 0
    QTest::newRow("first of three") << 3 << 0 << 1;
    QTest::newRow("second of three") << 3 << 1 << 2;
    QTest::newRow("last of three") << 3 << 2 << 1;
    QTest::newRow("last of three, reached by last()") << 3 << -1 << 1;
    QTest::newRow("only row") << 1 << 0 << 0;
    QTest::newRow("empty") << 0 << 0 << -1;
}

void TestTransactions::neighbourId()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(int, expected);
    MarchFixture f;
    QList<int> inserted;
    for (int i = 0; i < rows; ++i)
        inserted << f.insert(i + 1);
    DataSet &list = f.dm->transactions().quTransactions();
    if (current < 0)
        list.last();
    else
        list.moveTo(current);

    // NeighbourId also moves the list onto the neighbour, which the checks below confirm.
    const int key = TransactionStore::NeighbourId(list, QStringLiteral("tid"));
    if (expected < 0) {
        QCOMPARE(key, 0);
        return;
    }
    QCOMPARE(key, inserted[expected]);
    QCOMPARE(list.recNo(), expected);
    QCOMPARE(list.value(QStringLiteral("tid")).toInt(), key);
}

void TestTransactions::refreshTransactions_data()
{
    QTest::addColumn<int>("key"); // -2: the key of a row that is gone; 3: the third row's key
    QTest::addColumn<int>("expectedRow");
    // A key of 0 keeps the edited row current, and -1 goes to the first row. An existing key goes
    // to its row, and a key with no row leaves the list on the first row.
    QTest::newRow("0 stays on the edited row") << 0 << 1;
    QTest::newRow("-1 goes to the first row") << -1 << 0;
    QTest::newRow("a key goes to its row") << 3 << 2;
    QTest::newRow("a missing key leaves the first row") << -2 << 0;
}

void TestTransactions::refreshTransactions()
{
    QFETCH(int, key);
    QFETCH(int, expectedRow);
    MarchFixture f;
    const QList<int> inserted = {f.insert(1), f.insert(2), f.insert(3)};
    DataSet &list = f.dm->transactions().quTransactions();
    QVERIFY(list.locate(QStringLiteral("tid"), inserted[1]));
    TTransaction edited;
    QVERIFY(f.dm->transactions().ReadTransactionRow(edited));
    edited.Outflow = 42;
    QVERIFY(f.dm->transactions().UpdateTransaction(edited));
    // The placeholder 3 becomes the third row's key.
    if (key == 3)
        key = inserted[2];
    // The row is inserted and then deleted, so its key belongs to no row.
    if (key == -2) {
        key = f.insert(4);
        f.dm->transactions().DeleteTransaction(key);
    }
    // A row added meanwhile by someone else appears after the refresh.
    f.exec(QStringLiteral("INSERT INTO transactions (tdate, typeid) VALUES (#2024-03-28#, 1)"));
    // The count before the refresh, to prove the refresh requeries exactly once.
    const int requeries = list.requeryCount();

    f.dm->transactions().RefreshTransactions(key);
    QCOMPARE(list.requeryCount(), requeries + 1);
    // 4 rows: the three inserted rows plus the March 28 row. The deleted row is gone.
    QCOMPARE(list.recordCount(), 4);
    QCOMPARE(list.recNo(), expectedRow);
    // Data-aware controls are enabled again after the refresh.
    QVERIFY(!list.controlsDisabled());
    // Row 1 is the edited row, and its new outflow of 42 is visible after the requery.
    QCOMPARE(list.valueAt(1, QStringLiteral("outflow")).toDouble(), 42.0);
}

void TestTransactions::detailListFollowsSelectedCategory()
{
    MarchFixture f;
    const int food = f.addCategory(QStringLiteral("Food"), ttExpense);
    const int salary = f.addCategory(QStringLiteral("Salary"), ttIncome);
    const int bread = f.insert(2, ttExpense, 0, 3, food);
    const int wage = f.insert(5, ttIncome, 900, 0, salary);
    const int milk = f.insert(9, ttExpense, 0, 1, food);
    // A row without a category and a Food row in April must both stay out of the detail list.
    f.insert(9, ttExpense, 0, 1, 0);
    f.exec(QStringLiteral("INSERT INTO transactions (tdate, typeid, catid) VALUES (#2024-04-01#, 1, %1)").arg(food));
    f.dm->period().SetMonthPeriod(day(2024, 2, 1)); // a new period requeries the category totals with the rows above
    f.dm->period().SetMonthPeriod(march10);

    DataSet &categories = f.dm->categories().quCategories();
    QVERIFY(categories.locate(QStringLiteral("catid"), food));
    // The detail list shows only Food rows inside the period, in date order.
    QCOMPARE(keys(f.dm->categories().quTransCat()), QList<int>({bread, milk}));
    QVERIFY(categories.locate(QStringLiteral("catid"), salary));
    // Moving the category cursor changes the detail list with it.
    QCOMPARE(keys(f.dm->categories().quTransCat()), QList<int>({wage}));
}

void TestTransactions::deleteByKeyAsksNothing()
{
    MarchFixture f;
    const int kept = f.insert(1);
    const int gone = f.insert(2);
    f.dm->setDataChanged(false);

    f.dm->transactions().DeleteTransaction(gone);
    // Deleting by key asks no question but still marks the data as changed.
    QVERIFY(f.prompts.questions.isEmpty());
    QVERIFY(f.dm->DataChanged());
    const StoredRows stored(*f.dm);
    QCOMPARE(stored.count(), 1);
    QCOMPARE(stored.at(0, "tid").toInt(), kept);
}

void TestTransactions::deleteThroughListAsks_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("deleted");
    // Queued answers to the confirmation. An empty queue stands for a box closed without an
    // answer, which counts as No.
    QTest::newRow("Yes") << QList<bool>{true} << true;
    QTest::newRow("No") << QList<bool>{false} << false;
    QTest::newRow("closed box") << QList<bool>{} << false;
}

void TestTransactions::deleteThroughListAsks()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, deleted);
    MarchFixture f;
    f.insert(1);
    const int target = f.insert(2);
    QVERIFY(f.dm->transactions().quTransactions().locate(QStringLiteral("tid"), target));
    for (const bool answer : answers)
        f.prompts.confirmations.enqueue(answer);

    f.dm->transactions().quTransactions().deleteRecord();
    // Deleting through the list asks exactly one question, whatever the answer.
    QCOMPARE(f.prompts.questions, QStringList({QStringLiteral("Delete this record?")}));
    // The table and the list agree after each answer.
    QCOMPARE(StoredRows(*f.dm).count(), deleted ? 1 : 2);
    QCOMPARE(f.dm->transactions().quTransactions().recordCount(), deleted ? 1 : 2);
}

void TestTransactions::readAmountsFollowTypeCode_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<double>("inflow");
    QTest::addColumn<double>("outflow");
    // Each row pairs a stored type id with the amounts that are read back for it.
    QTest::newRow("expense reads outflow") << 1 << 0.0 << 7.0;
    QTest::newRow("income reads inflow") << 2 << 5.0 << 0.0;
    QTest::newRow("refund reads inflow") << 3 << 5.0 << 0.0;
    QTest::newRow("type 0 reads neither") << 0 << 0.0 << 0.0;
    QTest::newRow("type 4 reads neither") << 4 << 0.0 << 0.0;
}

void TestTransactions::readAmountsFollowTypeCode()
{
    QFETCH(int, typeId);
    QFETCH(double, inflow);
    QFETCH(double, outflow);
    MarchFixture f;
    // Every row is stored with inflow 5, outflow 7 and catid 12, so only the type decides which
    // amounts are read.
    const int key = f.insert(6, typeId, 5, 7, 12);
    QVERIFY(f.dm->transactions().quTransactions().locate(QStringLiteral("tid"), key));

    TTransaction transaction;
    QVERIFY(f.dm->transactions().ReadTransactionRow(transaction));
    QCOMPARE(transaction.Id, key);
    QCOMPARE(transaction.TypeId, typeId);
    QCOMPARE(transaction.Inflow, inflow);
    QCOMPARE(transaction.Outflow, outflow);
    // Category 12 is read back as stored, although no such category was added.
    QCOMPARE(transaction.CategoryId, 12);
    QCOMPARE(transaction.Date, day(2024, 3, 6));
}

void TestTransactions::refundAndTimeOfDayAreStoredAsWholeDays()
{
    MarchFixture f;
    TTransaction refund;
    refund.TypeId = ttRefund;
    refund.Inflow = 25;
    // 14:30 adds a fraction of a day to the date, which the next line confirms.
    refund.Date = Dates::toDays(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    QVERIFY(refund.Date > day(2024, 3, 5));
    QVERIFY(f.dm->transactions().AppendTransaction(refund));

    const StoredRows stored(*f.dm);
    QCOMPARE(stored.at(0, "inflow").toDouble(), 25.0);
    QCOMPARE(stored.at(0, "outflow").toDouble(), 0.0);
    // The time of day is dropped, and the row is stored on the whole day.
    QCOMPARE(stored.at(0, "tdate").toDouble(), day(2024, 3, 5));

    // Refreshing to the refund's key makes it the current row for the read.
    f.dm->transactions().RefreshTransactions(refund.Id);
    TTransaction back;
    QVERIFY(f.dm->transactions().ReadTransactionRow(back));
    QCOMPARE(back.Inflow, 25.0);
    QCOMPARE(back.Outflow, 0.0);
    QCOMPARE(back.Date, day(2024, 3, 5));
}

void TestTransactions::fillTransaction_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("index");        // -9: the last entry ("Add new...")
    QTest::addColumn<QString>("category"); // name of the expected category; "" key 0; "-" key -1
    QTest::addColumn<bool>("inflow");
    QTest::newRow("expense, Unknown") << 1 << 0 << "" << false;
    QTest::newRow("expense, first category") << 1 << 1 << "Food" << false;
    QTest::newRow("expense, Add new...") << 1 << -9 << "-" << false;
    // An index past the list's end gives category key 0.
    QTest::newRow("expense, beyond the list") << 1 << 99 << "" << false;
    QTest::newRow("income, first category") << 2 << 1 << "Salary" << true;
    QTest::newRow("income, Add new...") << 2 << -9 << "-" << true;
    // A refund picks from the expense categories, yet its amount goes to inflow.
    QTest::newRow("refund takes the expense list") << 3 << 1 << "Food" << true;
}

void TestTransactions::fillTransaction()
{
    QFETCH(int, typeId);
    QFETCH(int, index);
    QFETCH(QString, category);
    QFETCH(bool, inflow);
    MarchFixture f;
    const int food = f.addCategory(QStringLiteral("Food"), ttExpense);
    const int salary = f.addCategory(QStringLiteral("Salary"), ttIncome);
    // Loads the category lists so CategoryList includes the two new categories.
    f.dm->categories().LoadCategories();
    if (index == -9)
        index = f.dm->categories().CategoryList(typeId)->Count() - 1;

    TTransaction transaction;
    transaction.Inflow = transaction.Outflow = 123; // stale amounts are cleared
    // The amount -8.5 is taken as it is, without a sign check. It fills one side by type, and the
    // other side is set to 0.
    f.dm->transactions().FillTransaction(transaction, typeId, march10, index, -8.5, QStringLiteral("n"));
    const int expectedKey = category == QLatin1String("Food")     ? food
                            : category == QLatin1String("Salary") ? salary
                            : category == QLatin1String("-")      ? -1
                                                                  : 0;
    QCOMPARE(transaction.CategoryId, expectedKey);
    QCOMPARE(transaction.TypeId, typeId);
    QCOMPARE(transaction.Date, march10);
    QCOMPARE(transaction.Inflow, inflow ? -8.5 : 0.0);
    QCOMPARE(transaction.Outflow, inflow ? 0.0 : -8.5);
    QCOMPARE(transaction.Notes, QStringLiteral("n"));
}

QTEST_GUILESS_MAIN(TestTransactions)
#include "tst_transactions.moc"
