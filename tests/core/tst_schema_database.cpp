/*
 * Runs the application's schema walk (UpdateSchema over TApplicationSchema) against a real
 * database file in a temporary directory and checks the exact SQL it issues. RecordingSchema sends
 * every catalogue read, transaction and statement to a TSqliteDBSchema on the same Connection and
 * keeps the text of each statement. It can also refuse one chosen statement with a DbError before
 * that statement reaches the file. Each test compares the recorded statements, usually walks again
 * to see nothing more issued, and reads columns and rows back through the Connection. init gives
 * each test a fresh file, and cleanup closes it before the directory is removed.
 */
#include "application_schema.h"
#include "db_schema.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/Statement.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The real catalogue and connection under the real walk, with every statement recorded.
class RecordingSchema final : public TDBSchema
{
public:
    // The wrapped schema works on the caller's connection, so that connection must outlive the
    // recorder.
    explicit RecordingSchema(Connection &connection) : m_inner(connection) {}

    int ExecuteSQL(const QString &statement) override
    {
        // The statement is kept before the refusal check, so a refused statement still shows in
        // takeStatements as the last one tried.
        m_statements << statement;
        // A match throws instead of running, so the statement never reaches the file and the walk
        // sees a DbError at that point.
        if (statement == failingStatement)
            throw DbError(QStringLiteral("The disk is full."));
        return m_inner.ExecuteSQL(statement);
    }
    // Passed through unchanged, so the walk groups statements into transactions exactly as the
    // real schema does; upgradeOfOneTableIsWholeOrNothing depends on this.
    void InTransaction(const std::function<void()> &work) override { m_inner.InTransaction(work); }
    QStringList GetTableNames() override { return m_inner.GetTableNames(); }
    void ReadFields(const QString &table, TUniStringList<TFieldDescription> &list) override
    {
        m_inner.ReadFields(table, list);
    }
    void ReadIndexes(const QString &table, TUniStringList<TIndexDescription> &list) override
    {
        m_inner.ReadIndexes(table, list);
    }

    // Returns the statements gathered so far and leaves the list empty, so a later walk on the
    // same recorder starts from nothing.
    QStringList takeStatements() { return std::exchange(m_statements, {}); }

    // Compared exactly with each statement text; a test sets it to the one statement the recorder
    // must refuse.
    QString failingStatement; // refused as the disk would refuse it

private:
    TSqliteDBSchema m_inner;
    QStringList m_statements;
};

// A fresh recorder per call, so the list holds one whole walk; an empty result means the file
// already matched the application schema, and walk errors reach the caller.
QStringList synchronise(Connection &connection)
{
    RecordingSchema schema(connection);
    schema.UpdateSchema(TApplicationSchema());
    return schema.takeStatements();
}

} // namespace

class TestSchemaDatabase final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyDatabaseGetsAllTablesOnce();
    void olderFileIsUpgradedKeepingRows();
    void upgradeOfOneTableIsWholeOrNothing();
    void foreignAndEquivalentStructuresAreLeftAlone();
    void indexOnOtherColumnIsRecreated();
    void narrowingThatWouldCutTextFailsKeepingRows();

private:
    void createTables(const QStringList &statements);
    // An older file: transactions.notes one character shorter, schedule without "hold", no "atid"
    // index; then the given statements.
    void createOlderTables(const QStringList &statements);
    QVariantList column(const QString &sql);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Connection> m_connection;
};

void TestSchemaDatabase::init()
{
    // A new temporary directory per test keeps every test on its own file, and its validity is
    // checked before the file is created in it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString path = m_dir->filePath(QStringLiteral("budget.mdb"));
    Connection::createDatabase(path);
    m_connection = std::make_unique<Connection>();
    m_connection->open(path);
}

void TestSchemaDatabase::cleanup()
{
    // The connection is released first, so the database file is closed before its directory is
    // deleted.
    m_connection.reset();
    m_dir.reset();
}

void TestSchemaDatabase::createTables(const QStringList &statements)
{
    // Runs straight on the connection, not through a recorder, so setup statements never appear in
    // a walk's list.
    for (const QString &statement : statements)
        m_connection->execute(statement);
}

QVariantList TestSchemaDatabase::column(const QString &sql)
{
    QVariantList values;
    // Steps through every result row and keeps only the first column, in the order the query
    // returns the rows.
    Statement statement = m_connection->prepare(sql);
    while (statement.step())
        values << statement.value(0);
    return values;
}

void TestSchemaDatabase::createOlderTables(const QStringList &statements)
{
    // Both tables are dropped first, so callers must have run a walk beforehand; the given
    // statements are appended after the creates, so their inserts land in the older tables.
    createTables(QStringList{"DROP TABLE transactions", "DROP TABLE schedule",
                             "CREATE TABLE schedule (atid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (atid),"
                             "tnext DATETIME,tend DATETIME,stype TINYINT,inflow MONEY,outflow MONEY,catid INTEGER,"
                             "typeid TINYINT,notes TEXT(50))",
                             "CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (tid),"
                             "tdate DATETIME,inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,atid INTEGER,"
                             "notes TEXT(50))",
                             "CREATE INDEX tdate ON transactions (tdate)", "CREATE INDEX catid ON transactions (catid)",
                             "CREATE INDEX typeid ON transactions (typeid)"} +
                 statements);
}

void TestSchemaDatabase::emptyDatabaseGetsAllTablesOnce()
{
    // Counts executeComplete emissions across both walks below.
    QSignalSpy executed(m_connection.get(), &Connection::executeComplete);
    QCOMPARE(synchronise(*m_connection).size(), 9);
    QCOMPARE(executed.size(), 9); // every statement passes the connection's notification

    // The second walk on the unchanged file issues nothing, and the count staying at 9 shows no
    // statement reached the connection.
    QCOMPARE(synchronise(*m_connection), QStringList());
    QCOMPARE(executed.size(), 9);

    // Sorted before comparing, so the check does not depend on the order the catalogue lists the
    // tables.
    QStringList tables = m_connection->tableNames();
    tables.sort();
    QCOMPARE(tables, QStringList({"budgets", "categories", "schedule", "transactions"}));
}

void TestSchemaDatabase::olderFileIsUpgradedKeepingRows()
{
    // Builds the current tables first so createOlderTables has tables to drop.
    synchronise(*m_connection);
    // The 50-character note fills the older TEXT(50) column exactly, so the widened column must
    // keep it whole.
    createOlderTables({"INSERT INTO schedule (tnext, stype, outflow, catid, typeid, notes) "
                       "VALUES (#2024-03-05#, 4, 12.5, 3, 1, 'rent')",
                       "INSERT INTO transactions (tdate, outflow, catid, typeid, notes) "
                       "VALUES (#2024-03-05#, 12.5, 3, 1, '" +
                           QString(50, QLatin1Char('x')) + "')",
                       "INSERT INTO transactions (tdate, inflow, catid, typeid, notes) "
                       "VALUES (#2024-03-06#, 25, 4, 3, 'refund')"});

    // Only the differences are issued: an added column in schedule, a widened column in
    // transactions and the missing index, with schedule's change first.
    QCOMPARE(synchronise(*m_connection), QStringList({"ALTER TABLE schedule ADD COLUMN hold TINYINT",
                                                      "ALTER TABLE transactions ALTER COLUMN notes TEXT(51)",
                                                      "CREATE INDEX atid ON transactions (atid)"}));
    // Walking again straight after issues nothing, so the upgrade left no difference behind.
    QCOMPARE(synchronise(*m_connection), QStringList());

    QCOMPARE(column("SELECT notes FROM transactions ORDER BY tid"),
             QVariantList({QString(50, QLatin1Char('x')), QStringLiteral("refund")}));
    // tid stays 1 and 2, so the rebuild of transactions keeps the counter values instead of
    // renumbering the rows.
    QCOMPARE(column("SELECT tid FROM transactions ORDER BY tid"), QVariantList({1, 2}));
    QCOMPARE(column("SELECT notes FROM schedule"), QVariantList({QStringLiteral("rent")}));
    // The widened column takes 51 characters now.
    m_connection->execute("UPDATE transactions SET notes='" + QString(51, QLatin1Char('y')) + "' WHERE tid=2");
}

// The upgrade of the transactions table is its column rebuild and then a new index; when the index
// fails, the rebuild is undone too, while the table upgraded before stays upgraded.
void TestSchemaDatabase::upgradeOfOneTableIsWholeOrNothing()
{
    synchronise(*m_connection);
    createOlderTables({"INSERT INTO transactions (tdate, outflow, catid, typeid, notes) "
                       "VALUES (#2024-03-05#, 12.5, 3, 1, 'kept')"});

    RecordingSchema schema(*m_connection);
    // Refusing the last statement of the transactions upgrade shows what is undone after the alter
    // has already run.
    schema.failingStatement = QStringLiteral("CREATE INDEX atid ON transactions (atid)");
    try {
        schema.UpdateSchema(TApplicationSchema());
        // Reached only if UpdateSchema returns normally instead of passing the DbError on.
        QFAIL("the upgrade did not report the failure");
    } catch (const DbError &error) {
        QCOMPARE(error.message(), QStringLiteral("The disk is full."));
    }
    // All three statements were tried, the refused index last, so the walk stopped at the refusal.
    QCOMPARE(schema.takeStatements(), QStringList({"ALTER TABLE schedule ADD COLUMN hold TINYINT",
                                                   "ALTER TABLE transactions ALTER COLUMN notes TEXT(51)",
                                                   "CREATE INDEX atid ON transactions (atid)"}));
    // notes is the last column of transactions; its size back at 50 shows the widening was rolled
    // back along with the refused index.
    QCOMPARE(m_connection->columns("transactions").last().size, 50);
    QCOMPARE(column("SELECT notes FROM transactions"), QVariantList({QStringLiteral("kept")}));
    // The new column in schedule survived, so schedule's upgrade had been committed in a
    // transaction of its own before transactions was touched.
    QCOMPARE(m_connection->columns("schedule").last().name, QStringLiteral("hold"));

    // The next connect finishes the job.
    QCOMPARE(synchronise(*m_connection), QStringList({"ALTER TABLE transactions ALTER COLUMN notes TEXT(51)",
                                                      "CREATE INDEX atid ON transactions (atid)"}));
    QCOMPARE(m_connection->columns("transactions").last().size, 51);
    QCOMPARE(column("SELECT notes FROM transactions"), QVariantList({QStringLiteral("kept")}));
}

void TestSchemaDatabase::foreignAndEquivalentStructuresAreLeftAlone()
{
    // Categories differs only in the case of its name and has an extra index, schedule stores
    // inflow as FLOAT, and budget_notes is unknown to the application schema; none of the three
    // gets a statement.
    createTables({"CREATE TABLE Categories (catid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (catid),"
                  "name TEXT(31),typeid TINYINT,color TEXT(15),backcolor TEXT(15),memo TEXT(200))",
                  "CREATE INDEX byname ON Categories (name)",
                  "CREATE TABLE schedule (atid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (atid),tnext DATETIME,"
                  "tend DATETIME,stype TINYINT,inflow FLOAT,outflow MONEY,catid INTEGER,typeid TINYINT,"
                  "notes TEXT(50),hold TINYINT)",
                  "CREATE TABLE budget_notes (id COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (id),body TEXT(20))"});

    const QStringList statements = synchronise(*m_connection);
    QCOMPARE(statements.size(), 7); // only transactions and its four indexes, budgets and its index
    // The count above leaves room only for the missing tables and their indexes, and the walk
    // starts with transactions.
    QVERIFY(statements.first().startsWith("CREATE TABLE transactions "));
    QCOMPARE(synchronise(*m_connection), QStringList());
    // A table the application schema does not know is kept, not dropped.
    QVERIFY(m_connection->tableNames().contains("budget_notes"));
}

void TestSchemaDatabase::indexOnOtherColumnIsRecreated()
{
    synchronise(*m_connection);
    // Replaces the catid index with one of the same name on typeid, so only the indexed column
    // differs.
    createTables({"DROP INDEX catid ON transactions", "CREATE INDEX catid ON transactions (typeid)"});

    // An index with the right name on the wrong column is dropped and then created on catid; the
    // drop must come first since both use the same name.
    QCOMPARE(synchronise(*m_connection),
             QStringList({"DROP INDEX catid ON transactions", "CREATE INDEX catid ON transactions (catid)"}));
    QCOMPARE(synchronise(*m_connection), QStringList());
}

// A file whose notes are wider than ours: the alter would cut a stored text, so it fails and the
// table stays as it was.
void TestSchemaDatabase::narrowingThatWouldCutTextFailsKeepingRows()
{
    synchronise(*m_connection);
    // 55 characters fit the 60-wide column but not the 51 the application schema asks for.
    const QString longNote(55, QLatin1Char('n'));
    createTables({"DROP TABLE transactions",
                  "CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (tid),tdate DATETIME,"
                  "inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,atid INTEGER,notes TEXT(60))",
                  "INSERT INTO transactions (tdate, outflow, catid, typeid, notes) "
                  "VALUES (#2024-03-05#, 12.5, 3, 1, '" +
                      longNote + "')"});

    RecordingSchema schema(*m_connection);
    QVERIFY_THROWS_EXCEPTION(DbError, schema.UpdateSchema(TApplicationSchema()));
    // On an otherwise current file the narrowing alter is the only statement issued, and its
    // failure ends the walk.
    QCOMPARE(schema.takeStatements(), QStringList({"ALTER TABLE transactions ALTER COLUMN notes TEXT(51)"}));
    // Both the stored text and the column width stay as they were.
    QCOMPARE(column("SELECT notes FROM transactions"), QVariantList({longNote}));
    QCOMPARE(m_connection->columns("transactions").last().size, 60);
}

QTEST_GUILESS_MAIN(TestSchemaDatabase)
#include "tst_schema_database.moc"
