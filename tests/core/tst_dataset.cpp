/*
 * Exercises the DataSet cursor and its DataSetModel view against a small budget database that is
 * rebuilt before each test. init creates a new file in a temporary folder, opens a Connection on
 * it and inserts three categories and seven transactions. cleanup drops the connection and then
 * the folder, so no test sees another's writes. Most tests start from periodQuery, a parameterised
 * March 2009 query over that data. They then drive cursor moves, editing, filtering, sorting,
 * master-detail links or the model, and check the rows, the database contents through count, and
 * the emitted signals.
 */
#include "TestDatabase.h"

#include "engine/DataSet.h"
#include "engine/DataSetModel.h"
#include "engine/DbError.h"
#include "engine/Statement.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <memory>

// A small budget book: three categories, six transactions in March 2009, one in April.
class TestDataSet : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<Connection> m_connection;

    // Builds an unopened data set that joins each transaction to its category name for March 2009.
    // from_date is inclusive and to_date exclusive, so the row dated 2009-04-01 is left out and
    // six of the seven rows remain, ordered by tdate. Callers can still change parameters, fields,
    // sort or index hint before opening it.
    std::unique_ptr<DataSet> periodQuery()
    {
        auto ds = std::make_unique<DataSet>(*m_connection);
        // The command text has a CRLF line break before order by, and every test built on this
        // query expects that text to run.
        ds->setCommandText(QStringLiteral("select t.*, c.name from transactions t left join categories c on "
                                          "c.catid=t.catid where tdate >= :from_date and tdate < :to_date\r\norder by tdate"));
        ds->setParam("from_date", QDate(2009, 3, 1));
        ds->setParam("to_date", QDate(2009, 4, 1));
        return ds;
    }

    // Runs a scalar query on the test connection and returns its first column as an int, or -1
    // when no row comes back; this checks what reached the database without going through any data
    // set.
    int count(const QString &sql)
    {
        Statement statement = m_connection->prepare(sql);
        return statement.step() ? statement.value(0).toInt() : -1;
    }

private Q_SLOTS:
    // Runs before every test function, so each test starts on its own new database file holding
    // the same rows.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        const QString path = m_folder->path("book.mdb");
        makeDatabase(path, budgetTables());
        m_connection = std::make_unique<Connection>();
        m_connection->open(path);
        // The tests take the category keys to be 1, 2 and 3 in insertion order (Food, Salary, car)
        // and the transaction tids to be 1 to 7. 'orphan' points at category 9, which has no row,
        // so the left join gives it a NULL name. 'april' lies exactly on the period's exclusive
        // end.
        for (const char *sql : {
                 "INSERT INTO categories (name, typeid) VALUES ('Food', 1)",
                 "INSERT INTO categories (name, typeid) VALUES ('Salary', 2)",
                 "INSERT INTO categories (name, typeid) VALUES ('car', 1)",
                 "INSERT INTO transactions (tdate, outflow, inflow, catid, typeid, notes) VALUES (#2009-03-05#, 20, 0, 1, 1, 'bread')",
                 "INSERT INTO transactions (tdate, outflow, inflow, catid, typeid, notes) VALUES (#2009-03-01#, 0, 1000, 2, 2, 'pay')",
                 "INSERT INTO transactions (tdate, outflow, inflow, catid, typeid, notes) VALUES (#2009-03-09#, 55.5, 0, 3, 1, 'tyres')",
                 "INSERT INTO transactions (tdate, outflow, inflow, catid, typeid, notes) VALUES (#2009-03-09#, 7, 0, 1, 1, 'milk')",
                 "INSERT INTO transactions (tdate, outflow, inflow, catid, typeid, notes) VALUES (#2009-03-20#, 0, 4, 1, 3, 'refund')",
                 "INSERT INTO transactions (tdate, outflow, inflow, catid, typeid, notes) VALUES (#2009-03-31#, 3, 0, 9, 1, 'orphan')",
                 "INSERT INTO transactions (tdate, outflow, inflow, catid, typeid, notes) VALUES (#2009-04-01#, 1, 0, 1, 1, 'april')"})
            m_connection->execute(QString::fromLatin1(sql));
    }

    void cleanup()
    {
        // The connection goes first, so the database is released before its folder is destroyed.
        m_connection.reset();
        m_folder.reset();
    }

    void queryWithParametersAndCursor()
    {
        auto ds = periodQuery();
        ds->open();
        // Six rows, because tid 7 is dated 2009-04-01, which equals the exclusive to_date.
        QCOMPARE(ds->recordCount(), 6);
        // Right after open the cursor is on the first row, pay, which has the earliest date, and
        // bof is true there.
        QVERIFY(ds->bof());
        QCOMPARE(ds->value("notes").toString(), QString("pay"));
        QCOMPARE(ds->value("name").toString(), QString("Salary"));
        QVERIFY(ds->isNull("name") == false);
        QStringList notes;
        for (ds->first(); !ds->eof(); ds->next())
            notes << ds->value("notes").toString();
        QCOMPARE(notes, QStringList({"pay", "bread", "tyres", "milk", "refund", "orphan"}));
        // After next runs past the last row, eof is true but recNo still reports the last index,
        // 5.
        QCOMPARE(ds->recNo(), 5);
        ds->moveTo(5);
        QVERIFY(ds->value("name").isNull()); // no category with key 9
        ds->prior();
        QCOMPARE(ds->recNo(), 4);
        // locate moves the cursor to the row whose tid matches; tid 3 is tyres, at index 2 in date
        // order.
        QVERIFY(ds->locate("tid", 3));
        QCOMPARE(ds->value("notes").toString(), QString("tyres"));
        QVERIFY(!ds->locate("tid", 7)); // outside the period
        // The failed locate left the cursor on the row found by the previous successful locate.
        QCOMPARE(ds->recNo(), 2);
        // Field metadata follows the table's columns: tid is autoincrement, outflow is money,
        // tdate is date-time, and notes is text of 51 characters.
        QCOMPARE(ds->field("tid")->type, FieldType::AutoInc);
        QCOMPARE(ds->field("outflow")->type, FieldType::Money);
        QCOMPARE(ds->field("tdate")->type, FieldType::DateTime);
        QCOMPARE(ds->field("notes")->size, 51);
    }

    // Checks that requery reruns the query with the current parameter values, adds one to
    // requeryCount, picks up rows written meanwhile and puts the cursor back on the first row.
    void requeryKeepsParametersAndCounts()
    {
        auto ds = periodQuery();
        ds->open();
        ds->moveTo(3);
        // The new row is dated 2009-03-15, inside the period, so the reloaded set has 6 + 1 = 7
        // rows.
        m_connection->execute("INSERT INTO transactions (tdate, outflow) VALUES (#2009-03-15#, 1)");
        const int before = ds->requeryCount();
        ds->requery();
        QCOMPARE(ds->requeryCount(), before + 1);
        QCOMPARE(ds->recordCount(), 7);
        QCOMPARE(ds->recNo(), 0);
        // Moving the period to April leaves only the 'april' row.
        ds->setParam("from_date", QDate(2009, 4, 1));
        ds->setParam("to_date", QDate(2009, 5, 1));
        ds->requery();
        QCOMPARE(ds->recordCount(), 1);
    }

    // The result source callback is asked on every open and requery. Returning false lets the SQL
    // run; returning true replaces the result with the columns and rows the callback filled in.
    void resultSourceStandsInForTheQuery()
    {
        DataSet ds(*m_connection);
        ds.setCommandText("SELECT sum(outflow) AS amount FROM transactions where tdate < :to_date");
        int asked = 0;
        ds.setResultSource([&](const DataSet &dataSet, QStringList &columns, QVector<QVector<QVariant>> &rows) {
            ++asked;
            // The test relies on param reporting the first to_date below this threshold and the
            // second above it, so the SQL answers the open and the callback answers the requery.
            if (dataSet.param("to_date").toDouble() < 40000)
                return false; // the query answers
            columns = {"amount"};
            rows = {{42.5}};
            return true;
        });
        ds.setParam("to_date", QDate(2009, 4, 1));
        QSignalSpy changes(&ds, &DataSet::dataChanged);
        ds.open();
        // Summed by SQL: outflows before April are 20 + 0 + 55.5 + 7 + 0 + 3 = 85.5, and the
        // 'april' row's 1 is excluded.
        QCOMPARE(ds.value("amount").toDouble(), 85.5);
        ds.setParam("to_date", QDate(2010, 1, 1));
        ds.requery();
        QCOMPARE(ds.value("amount").toDouble(), 42.5);
        // The supplied double is typed Float. Both loads count as requeries and each emits
        // dataChanged once.
        QCOMPARE(ds.field("amount")->type, FieldType::Float);
        QCOMPARE(ds.requeryCount(), 2);
        QCOMPARE(asked, 2);
        QCOMPARE(changes.count(), 2);
        // Rows supplied by a result source cannot be appended to.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.append());
    }

    // Checks three things: an index hint is written into the native SQL as INDEXED BY, SQLite's
    // plan really uses that index, and a file without the index still returns every row.
    void indexHintKeepsTheRows()
    {
        auto plain = periodQuery();
        plain->open();
        auto hinted = periodQuery();
        hinted->setIndexHint("transactions", "tdate");
        QVERIFY(hinted->nativeSelectText().contains("INDEXED BY \"transactions.tdate\""));
        {
            // Column 3 of EXPLAIN QUERY PLAN output is the detail text that names the index used.
            // The block ends the plan statement before the data set opens and before the index is
            // dropped.
            Statement plan = m_connection->prepareNative("EXPLAIN QUERY PLAN " + hinted->nativeSelectText());
            QVERIFY(plan.step());
            QVERIFY2(plan.value(3).toString().contains("INDEX transactions.tdate"),
                     qPrintable(plan.value(3).toString()));
        }
        hinted->open();
        QCOMPARE(hinted->recordCount(), plain->recordCount());
        // A file without that index still gives every row, through the plain text.
        m_connection->execute("DROP INDEX tdate ON transactions");
        auto fallback = periodQuery();
        fallback->setIndexHint("transactions", "tdate");
        fallback->open();
        QCOMPARE(fallback->recordCount(), 6);
        // A data set opened while the index still existed must also fall back to the plain text
        // when it requeries after the drop.
        hinted->requery();
        QCOMPARE(hinted->recordCount(), 6);
    }

    // Checks that requery prepares against the connection's current database rather than reusing
    // the statement built for the first file.
    void requeryFollowsAnotherHandle()
    {
        auto ds = periodQuery();
        ds->open();
        QCOMPARE(ds->recordCount(), 6);
        // The statement prepared on the first handle is never run on the second.
        const QString other = m_folder->path("other.mdb");
        makeDatabase(other, budgetTables());
        // Reopening switches the same Connection object to another, empty file that has the same
        // tables.
        m_connection->open(other);
        m_connection->execute("INSERT INTO transactions (tdate, outflow) VALUES (#2009-03-15#, 1)");
        ds->requery();
        // Only the one row inserted into the new file is seen, and close followed by open gives
        // the same result.
        QCOMPARE(ds->recordCount(), 1);
        ds->close();
        ds->open();
        QCOMPARE(ds->recordCount(), 1);
    }

    // Takes one row through insert, edit, cancel and a guarded delete, checking both the cursor
    // and what count finds in the database.
    void appendPostEditDelete()
    {
        auto ds = periodQuery();
        ds->open();
        QSignalSpy posted(ds.get(), &DataSet::afterPost);
        QSignalSpy executed(m_connection.get(), &Connection::executeComplete);
        ds->append();
        QCOMPARE(ds->state(), DataSet::State::Insert);
        ds->setValue("tdate", QDate(2010, 1, 1)); // outside the period: stays until the next requery
        // Beyond the largest amount is refused, never rounded into another value.
        QVERIFY_THROWS_EXCEPTION(DbError, ds->setValue("outflow", 950000000000000.0));
        // Money keeps four decimals, so 12.345678 is stored and read back as 12.3457, which is the
        // value the count query below matches.
        ds->setValue("outflow", 12.345678);
        ds->setValue("notes", QStringLiteral("new"));
        // post runs exactly one statement on the connection and fires afterPost once. The new row
        // gets tid 8, after init's seven, and sits at index 6, behind the six loaded rows.
        ds->post();
        QCOMPARE(posted.count(), 1);
        QCOMPARE(executed.count(), 1);
        QCOMPARE(executed.at(0).at(0).toInt(), 1);
        QCOMPARE(ds->value("tid").toInt(), 8);
        QCOMPARE(ds->recNo(), 6);
        QCOMPARE(ds->value("outflow").toDouble(), 12.3457); // money keeps four decimals
        QCOMPARE(count("SELECT count(*) FROM transactions WHERE notes='new' AND outflow=12.3457"), 1);

        ds->locate("tid", 1);
        ds->edit();
        ds->setValue("notes", QStringLiteral("brown bread"));
        ds->post();
        QCOMPARE(count("SELECT count(*) FROM transactions WHERE tid=1 AND notes='brown bread'"), 1);
        ds->edit();
        ds->setValue("notes", QStringLiteral("cancelled"));
        // cancel drops the pending change and brings back the notes value that was posted.
        ds->cancel();
        QCOMPARE(ds->value("notes").toString(), QString("brown bread"));

        bool allow = false;
        // While the beforeDelete callback returns false, deleteRecord is refused and the row stays
        // in the database.
        ds->setBeforeDelete([&] { return allow; });
        ds->deleteRecord();
        QCOMPARE(count("SELECT count(*) FROM transactions WHERE tid=1"), 1);
        allow = true;
        const int row = ds->recNo();
        ds->deleteRecord();
        QCOMPARE(count("SELECT count(*) FROM transactions WHERE tid=1"), 0);
        QCOMPARE(ds->recNo(), row); // the next row moved up
        // The cursor held seven rows after the insert and six after the delete. requery leaves
        // five, because the inserted row is dated 2010 and falls outside the period.
        QCOMPARE(ds->recordCount(), 6);
        ds->requery();
        QCOMPARE(ds->recordCount(), 5);
    }

    // A value one character longer than the 51-character notes column is rejected by setValue
    // itself, with reason ValueTooLong and the limit in the message, and nothing is written.
    void tooLongTextIsRefusedBeforeWriting()
    {
        auto ds = periodQuery();
        ds->open();
        ds->append();
        try {
            ds->setValue("notes", QString(52, 'n'));
            QFAIL("accepted a value longer than its column");
        } catch (const DbError &error) {
            QCOMPARE(error.reason(), DbError::Reason::ValueTooLong);
            QVERIFY(error.message().contains("51"));
        }
        ds->cancel();
        // Still init's seven rows, because the refused append never reached the database.
        QCOMPARE(count("SELECT count(*) FROM transactions"), 7);
        QVERIFY_THROWS_EXCEPTION(DbError, ds->setValue("notes", "x")); // not editing any more
    }

    // Checks the record filter, which hides rows without reloading them, and multi-key sorting,
    // where the bool in each pair selects descending order.
    void filterAndSort()
    {
        auto ds = periodQuery();
        ds->open();
        ds->locate("tid", 4); // milk
        ds->setRecordFilter([](const RowRef &row) { return row.value("catid").toInt() == 1; });
        ds->setFiltered(true);
        // The Food rows in the period are bread, milk and refund.
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(ds->value("notes").toString(), QString("milk")); // the current row stays when still visible
        ds->setFiltered(false);
        QCOMPARE(ds->recordCount(), 6);

        // Name ascending, then outflow descending. A case-sensitive compare would put 'Food'
        // before 'car', since upper case comes first in ASCII; the expected order has car first.
        ds->setSort({{"name", false}, {"outflow", true}});
        QStringList notes;
        for (ds->first(); !ds->eof(); ds->next())
            notes << ds->value("notes").toString();
        // NULL names first, then car, Food (case-insensitive), Salary; Food rows by outflow descending
        QCOMPARE(notes, QStringList({"orphan", "tyres", "bread", "milk", "refund", "pay"}));
        // The sort key that names no field is skipped, and tdate descending puts orphan, dated
        // 03-31, first.
        ds->setSort({{"nosuchfield", true}, {"tdate", true}});
        ds->first();
        QCOMPARE(ds->value("notes").toString(), QString("orphan"));
        ds->requery(); // the sort survives a requery
        QCOMPARE(ds->value("notes").toString(), QString("orphan"));
    }

    // The rows are kept column by column: each value must read back as the database gave it, in a
    // column whose kind changes from row to row, with the same text in several rows.
    void valuesReadBackAsTheDatabaseGaveThem_data()
    {
        // Each literal is pasted into SQL text as written, so texts carry quotes and the blob uses
        // SQLite's x'..' form.
        QTest::addColumn<QString>("literal");
        QTest::newRow("NULL") << "NULL";
        QTest::newRow("zero") << "0";
        QTest::newRow("empty text") << "''";
        QTest::newRow("text") << "'Food'";
        QTest::newRow("text like a number") << "'12'";
        QTest::newRow("integer beyond a double's") << "9007199254740993";
        QTest::newRow("smallest integer") << "-9223372036854775808";
        QTest::newRow("real") << "-1234.5678";
        QTest::newRow("non-ASCII text") << "'Grüße, 5 €'";
        QTest::newRow("text led by a byte-order mark") << "char(65279) || 'x'";
        QTest::newRow("blob") << "x'00ff'";
    }

    // The literal sits at rows 1 and 5 among fixed neighbours, so equal values appear twice and
    // the column's kind changes between rows. bare holds what SQLite returns directly and serves
    // as the expected value for each row.
    void valuesReadBackAsTheDatabaseGaveThem()
    {
        QFETCH(QString, literal);
        m_connection->executeNative("CREATE TABLE cells (k INTEGER PRIMARY KEY, v)");
        for (const QString &value : {QStringLiteral("'Food'"), literal, QStringLiteral("NULL"), QStringLiteral("0"),
                                     QStringLiteral("''"), literal, QStringLiteral("'Food'")})
            m_connection->executeNative("INSERT INTO cells (v) VALUES (" + value + ")");
        QVector<QVariant> bare;
        Statement statement = m_connection->prepareNative("SELECT v FROM cells ORDER BY k");
        while (statement.step())
            bare << statement.value(0);

        DataSet ds(*m_connection);
        ds.setCommandText("SELECT k, v FROM cells ORDER BY k");
        ds.open();
        // Requires the same type, an equal value and, for strings, the same null-ness, so empty
        // text must not come back as a null string or the other way round.
        const auto readsAsBare = [&](int row, const QVariant &expected) {
            const QVariant kept = ds.valueAt(row, "v");
            return kept.typeId() == expected.typeId() && kept == expected &&
                   (expected.typeId() != QMetaType::QString || kept.toString().isNull() == expected.toString().isNull());
        };
        QCOMPARE(ds.recordCount(), bare.size());
        for (int row = 0; row < bare.size(); ++row)
            QVERIFY2(readsAsBare(row, bare[row]), qPrintable(QString::number(row)));

        // One of two equal values edited: the other stays as it was.
        ds.moveTo(1);
        // Row 1 is edited. Row 5 held the same literal and must keep it, and row 0's 'Food' must
        // still match as well.
        ds.edit();
        ds.setValue("v", QStringLiteral("changed"));
        ds.post();
        QCOMPARE(ds.valueAt(1, "v"), QVariant(QStringLiteral("changed")));
        QVERIFY(readsAsBare(5, bare[5]));
        QVERIFY(readsAsBare(0, bare[0]));
        ds.moveTo(6);
        ds.edit();
        // An invalid QVariant stores NULL in row 6 and leaves the equal 'Food' in row 0 untouched.
        ds.setValue("v", QVariant());
        ds.post();
        QVERIFY(!ds.valueAt(6, "v").isValid());
        QVERIFY(readsAsBare(0, bare[0]));
        ds.moveTo(2);
        // Deleting row 2 shifts later rows up by one, so the old row 5 is now read at index 4.
        ds.deleteRecord();
        QVERIFY(readsAsBare(4, bare[5]));
    }

    void sortOrdersMixedKindsAndLargeIntegers()
    {
        m_connection->executeNative("CREATE TABLE cells (k INTEGER PRIMARY KEY, v)");
        for (const char *value : {"'b'", "9007199254740993", "NULL", "'A'", "9007199254740992", "2.5", "'A'"})
            m_connection->executeNative(QStringLiteral("INSERT INTO cells (v) VALUES (%1)").arg(QLatin1String(value)));
        DataSet ds(*m_connection);
        ds.setCommandText("SELECT k, v FROM cells");
        ds.open();
        // Ascending on v with ties broken by k gives NULL (k 3), 2.5 (k 6), 9007199254740992 (k
        // 5), 9007199254740993 (k 2), then 'A' (k 4), 'A' (k 7) and 'b' (k 1).
        ds.setSort({{"v", false}, {"k", false}});
        QVector<int> keys;
        for (ds.first(); !ds.eof(); ds.next())
            keys << ds.value("k").toInt();
        // NULL first; numbers by value, integers exactly (as doubles the two largest would be equal and
        // keep the keys' order); texts after the numbers' texts, letter case aside.
        QCOMPARE(keys, QVector<int>({3, 6, 5, 2, 4, 7, 1}));
    }

    // A result source's values keep their types too, those SQLite has no class for included.
    void resultSourceValuesKeepTheirTypes()
    {
        // Covers int, bool, a null QString, a date, a 64-bit integer, text and an invalid variant;
        // each must come back with the same type id and value.
        const QVector<QVariant> given = {QVariant(7), QVariant(true), QVariant(QString()), QVariant(QDate(2009, 3, 1)),
                                         QVariant(qlonglong(-1)), QVariant(QStringLiteral("x")), QVariant()};
        DataSet ds(*m_connection);
        ds.setCommandText("SELECT 1 AS v");
        ds.setResultSource([&](const DataSet &, QStringList &columns, QVector<QVector<QVariant>> &rows) {
            columns = {"v"};
            for (const QVariant &value : given)
                rows.append({value});
            return true;
        });
        ds.open();
        QCOMPARE(ds.recordCount(), given.size());
        for (int row = 0; row < given.size(); ++row) {
            const QVariant kept = ds.valueAt(row, "v");
            QCOMPARE(kept.typeId(), given[row].typeId());
            QCOMPARE(kept, given[row]);
        }
        // The null QString must not turn into an empty one.
        QVERIFY(ds.valueAt(2, "v").toString().isNull());
    }

    // Checks that the detail's :catid parameter follows the master's current catid and requeries
    // as the master moves, except while the master's controls are disabled.
    void masterDetail()
    {
        DataSet master(*m_connection);
        master.setCommandText("SELECT catid, name FROM categories ORDER BY catid");
        DataSet detail(*m_connection);
        detail.setCommandText("select * from transactions where catid= :catid and tdate >= :from_date and tdate < "
                              ":to_date\r\norder by tdate");
        detail.setParam("from_date", QDate(2009, 3, 1));
        detail.setParam("to_date", QDate(2009, 4, 1));
        detail.setMaster(&master, "catid", "catid");
        master.open();
        detail.open();
        QCOMPARE(detail.recordCount(), 3); // Food
        master.next();
        QCOMPARE(detail.recordCount(), 1); // Salary, without an explicit refresh
        master.disableControls();
        master.next();
        QCOMPARE(detail.recordCount(), 1); // controls off: the detail waits
        master.enableControls();
        QCOMPARE(detail.recordCount(), 1); // car
        // Salary and car each have one row, so only the notes value proves that the detail moved
        // on to car.
        QCOMPARE(detail.value("notes").toString(), QString("tyres"));
    }

    // Two requeries and a sort while controls are disabled produce no rowsReset, and re-enabling
    // the controls produces exactly one.
    void disabledControlsCollapseNotifications()
    {
        auto ds = periodQuery();
        ds->open();
        QSignalSpy resets(ds.get(), &DataSet::rowsReset);
        ds->disableControls();
        ds->requery();
        ds->requery();
        ds->setSort({{"notes", false}});
        QCOMPARE(resets.count(), 0);
        ds->enableControls();
        QCOMPARE(resets.count(), 1);
    }

    // A data set opened on a table name can append before reading any rows. post does not trigger
    // a load; the later row count and locate do.
    void tableDataSetAppendsWithoutLoading()
    {
        DataSet table(*m_connection);
        table.setTableName("transactions");
        table.open();
        const int loads = table.requeryCount();
        table.append();
        table.setValue("tdate", QDate(2009, 3, 3));
        table.setValue("inflow", 5);
        table.post();
        QCOMPARE(table.requeryCount(), loads); // nothing was read to append
        // tid 8 follows init's seven rows.
        QCOMPARE(table.value("tid").toInt(), 8);
        QCOMPARE(table.recordCount(), 8); // reading the rows loads them
        QVERIFY(table.locate("tid", 8));
    }

    // Checks that DataSetModel shows only visible fields, takes header text from displayLabel, and
    // formats values through displayFormat or getText. It also checks that a bound selection
    // model's current row stays in step with the cursor in both directions.
    void modelShowsFormattedRowsAndFollowsCursor()
    {
        auto ds = periodQuery();
        QVector<Field> fields;
        Field date;
        date.name = "tdate";
        date.displayLabel = "Date";
        Field out;
        out.name = "outflow";
        out.displayLabel = "Out";
        // Sections separated by semicolons cover positive, negative and zero values, and the zero
        // section is a single space.
        out.displayFormat = ",0.00;-,0.00; ";
        Field type;
        type.name = "typeid";
        // getText replaces the displayed text: typeid 1 shows Expense and any other value shows an
        // empty string.
        type.getText = [](const QVariant &v, const RowRef &) { return v.toInt() == 1 ? QStringLiteral("Expense") : QString(); };
        Field hidden;
        hidden.name = "tid";
        hidden.visible = false;
        fields << hidden << date << out << type;
        ds->setFields(fields);
        DataSetModel model(*ds);
        ds->open();
        QCOMPARE(model.rowCount(), 6);
        // The hidden tid field is not counted, leaving Date, Out and the type column.
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Out"));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QString(" ")); // zero shows blank
        // Row 2 is tyres, outflow 55.5, shown with two decimals in the current locale.
        QCOMPARE(model.data(model.index(2, 1)).toString(), QLocale().toString(55.5, 'f', 2));
        QCOMPARE(model.data(model.index(2, 2)).toString(), QString("Expense"));
        // Row 4 is refund, whose typeid 3 gets empty text.
        QCOMPARE(model.data(model.index(4, 2)).toString(), QString());

        QItemSelectionModel selection(&model);
        model.bindSelectionModel(&selection);
        QCOMPARE(selection.currentIndex().row(), 0);
        // Moving the cursor moves the selection's current index: tid 4 is milk, at row 3.
        ds->locate("tid", 4);
        QCOMPARE(selection.currentIndex().row(), 3);
        // Moving the current index in the other direction moves the cursor.
        selection.setCurrentIndex(model.index(5, 0), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(ds->recNo(), 5);
        // An append shows as an extra row at once, and cancel removes it again.
        ds->append();
        QCOMPARE(model.rowCount(), 7);
        ds->cancel();
        QCOMPARE(model.rowCount(), 6);
    }

    // Views and proxies read the row count at the begin calls and rely on it changing only
    // between begin and end; the testers check that at every notification.
    void modelKeepsTheItemModelContract()
    {
        auto ds = periodQuery();
        DataSetModel model(*ds);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QItemSelectionModel selection(&model);
        model.bindSelectionModel(&selection);
        // On top of the model testers, this records rowCount at every about-to-be-inserted and
        // about-to-be-removed signal.
        QList<int> countsAtBegin;
        connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this, [&] { countsAtBegin << model.rowCount(); });
        connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [&] { countsAtBegin << model.rowCount(); });

        ds->open();
        QCOMPARE(proxy.rowCount(), 6);
        ds->append();
        ds->setValue("tdate", QDate(2009, 3, 2));
        ds->setValue("notes", QStringLiteral("new"));
        ds->post();
        QCOMPARE(proxy.rowCount(), 7);
        ds->append();
        ds->cancel();
        ds->locate("tid", 4);
        ds->deleteRecord();
        // Traced: the first append begins an insert at 6 and its post adds none. The second append
        // begins at 7, and its cancel removes at 8. Deleting milk removes at 7, leaving 6.
        QCOMPARE(countsAtBegin, QList<int>({6, 7, 8, 7}));
        QCOMPARE(proxy.rowCount(), 6);
        QCOMPARE(selection.currentIndex().row(), ds->recNo());

        // After requery there are the five remaining period rows plus the new 03-02 row. The
        // filter keeps only bread and refund, because the new row has no catid.
        ds->requery();
        ds->setRecordFilter([](const RowRef &row) { return row.value("catid").toInt() == 1; });
        ds->setFiltered(true);
        QCOMPARE(proxy.rowCount(), 2);
        // Sorting by notes descending puts refund before bread.
        ds->setSort({{"notes", true}});
        QCOMPARE(model.data(model.index(0, model.columnOfField("notes"))).toString(), QString("refund"));
        // With the filter off there are six rows again, and deleting the first one leaves five.
        ds->setFiltered(false);
        ds->first();
        ds->deleteRecord();
        QCOMPARE(proxy.rowCount(), 5);

        // With the controls disabled the view keeps the count it was told until the reset.
        ds->disableControls();
        // Delete and requery bring the data set down to four rows while the model still reports
        // five.
        ds->deleteRecord();
        ds->requery();
        QCOMPARE(model.rowCount(), 5);
        QVERIFY(!model.data(model.index(4, 0)).isValid()); // gone from the data set meanwhile
        ds->enableControls();
        QCOMPARE(model.rowCount(), 4);
        // close empties the model, and the proxy follows it.
        ds->close();
        QCOMPARE(proxy.rowCount(), 0);
    }
};

// A QCoreApplication is enough here, because the selection and proxy models need no GUI.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
