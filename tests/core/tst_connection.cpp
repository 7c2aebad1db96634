#include "TestDatabase.h"

#include "engine/ConnectionTestHooks.h"
#include "engine/DbError.h"
#include "engine/Statement.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

class TestConnection : public QObject
{
    Q_OBJECT

private:
    static int countRows(Connection &connection, const QString &table)
    {
        Statement statement = connection.prepare(QStringLiteral("SELECT count(*) FROM ") + table);
        return statement.step() ? statement.value(0).toInt() : -1;
    }

    static void fill(const QString &path, const QString &password, int rows)
    {
        Connection connection;
        connection.open(path, password);
        connection.executeNative(QStringLiteral("BEGIN"));
        for (int i = 0; i < rows; ++i)
            connection.executeNative(QStringLiteral("INSERT INTO transactions (tdate, outflow, notes) VALUES (?1, ?2, ?3)"),
                                     {39448 + i % 365, 12.5, QStringLiteral("groceries at the corner shop")});
        connection.executeNative(QStringLiteral("COMMIT"));
    }

private Q_SLOTS:
    void cleanup() { ConnectionTestHooks::beforeStep = nullptr; }

    void openOutcomes_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("reason"); // -1: opens

        QTest::newRow("plain, no password") << "plain" << "" << -1;
        QTest::newRow("plain, a password given anyway") << "plain" << "x" << -1;
        QTest::newRow("encrypted, right password") << "encrypted" << "s3cret" << -1;
        QTest::newRow("encrypted, wrong password") << "encrypted" << "wrong" << int(DbError::Reason::PasswordRequired);
        QTest::newRow("encrypted, no password") << "encrypted" << "" << int(DbError::Reason::PasswordRequired);
        QTest::newRow("empty file is a new database") << "empty" << "" << -1;
        QTest::newRow("text file") << "text" << "" << int(DbError::Reason::NotADatabase);
        QTest::newRow("truncated file") << "truncated" << "" << int(DbError::Reason::Damaged);
        QTest::newRow("Jet/Access file") << "jet" << "" << int(DbError::Reason::JetDatabase);
        QTest::newRow("a folder") << "folder" << "" << int(DbError::Reason::NotADatabase);
        QTest::newRow("missing file") << "missing" << "" << int(DbError::Reason::NotFound);
    }

    void openOutcomes()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, password);
        QFETCH(int, reason);
        TestFolder folder;
        QString path = folder.path(fixture + ".mdb");
        if (fixture == "plain" || fixture == "truncated") {
            makeDatabase(path, budgetTables());
            fill(path, {}, 300);
            if (fixture == "truncated") {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.resize(file.size() / 2));
            }
        } else if (fixture == "encrypted") {
            makeDatabase(path, budgetTables(), QStringLiteral("s3cret"));
        } else if (fixture == "empty") {
            Connection::createDatabase(path);
        } else if (fixture == "text") {
            folder.writeFile(fixture + ".mdb", "This is a shopping list, not a database.\n");
        } else if (fixture == "jet") {
            folder.writeFile(fixture + ".mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\0'));
        } else if (fixture == "folder") {
            QVERIFY(QDir().mkpath(path));
        }

        Connection connection;
        try {
            connection.open(path, password);
            QCOMPARE(reason, -1);
            QVERIFY(connection.isOpen());
        } catch (const DbError &error) {
            QVERIFY2(reason != -1, qPrintable(error.message()));
            QCOMPARE(int(error.reason()), reason);
            QCOMPARE(error.isPasswordError(), reason == int(DbError::Reason::PasswordRequired));
            QVERIFY(!error.message().isEmpty());
            QVERIFY(!connection.isOpen());
        }
    }

    void lockedByAnotherProgram()
    {
        TestFolder folder;
        const QString path = folder.path("locked.mdb");
        makeDatabase(path, budgetTables());
        Connection holder;
        holder.open(path, {}, Connection::ShareMode::Exclusive);
        Connection second;
        try {
            second.open(path);
            QFAIL("opened a file another connection holds exclusively");
        } catch (const DbError &error) {
            QCOMPARE(error.reason(), DbError::Reason::Locked);
        }
    }

    void executeReportsAffectedRows()
    {
        TestFolder folder;
        const QString path = folder.path("rows.mdb");
        makeDatabase(path, budgetTables());
        Connection connection;
        connection.open(path);
        QSignalSpy spy(&connection, &Connection::executeComplete);
        QCOMPARE(connection.execute("INSERT INTO transactions (tdate, outflow) VALUES (#2009-03-01#, 5)"), 1);
        QCOMPARE(connection.execute("INSERT INTO transactions (tdate, outflow) VALUES (#2009-03-02#, 7)"), 1);
        QCOMPARE(connection.execute("UPDATE transactions SET catid=3 WHERE tdate >= #2009-03-01#"), 2);
        QCOMPARE(connection.execute("DELETE FROM transactions WHERE tid=999"), 0);
        QCOMPARE(connection.execute("CREATE INDEX typeid ON transactions (typeid)"), 0);
        QCOMPARE(spy.count(), 5);
        QCOMPARE(spy.at(2).at(0).toInt(), 2);
        QCOMPARE(spy.at(4).at(0).toInt(), 0);
        // The date literal became the day count.
        Statement statement = connection.prepare("SELECT tdate FROM transactions WHERE tid=1");
        QVERIFY(statement.step());
        QCOMPARE(statement.value(0).toDouble(), 39873.0);
    }

    void badStatementsAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("reason");
        QTest::newRow("too long for its column")
            << "UPDATE transactions SET notes='" + QString(52, 'x') + "'" << int(DbError::Reason::ValueTooLong);
        QTest::newRow("not a statement of the program") << "PRAGMA writable_schema=1" << int(DbError::Reason::Syntax);
        QTest::newRow("two statements") << "DELETE FROM transactions; DROP TABLE categories" << int(DbError::Reason::Syntax);
        QTest::newRow("unknown table") << "DELETE FROM nothing" << int(DbError::Reason::Syntax);
    }

    void badStatementsAreRefused()
    {
        QFETCH(QString, sql);
        QFETCH(int, reason);
        TestFolder folder;
        const QString path = folder.path("bad.mdb");
        makeDatabase(path, budgetTables());
        Connection connection;
        connection.open(path);
        connection.execute("INSERT INTO transactions (notes) VALUES ('kept')");
        try {
            connection.execute(sql);
            QFAIL("the statement was accepted");
        } catch (const DbError &error) {
            QCOMPARE(int(error.reason()), reason);
            QVERIFY(!error.message().isEmpty());
        }
        QCOMPARE(countRows(connection, "transactions"), 1);
        QCOMPARE(connection.tableNames().size(), 2);
    }

    void catalogueReportsWhatTheStatementsCreated()
    {
        TestFolder folder;
        const QString path = folder.path("catalogue.mdb");
        makeDatabase(path, budgetTables());
        Connection connection;
        connection.open(path);
        QCOMPARE(connection.tableNames(), QStringList({"categories", "transactions"}));
        const QVector<ColumnInfo> columns = connection.columns("transactions");
        QCOMPARE(columns.size(), 8);
        QCOMPARE(columns[0].name, QString("tid"));
        QCOMPARE(columns[0].type, ColumnType::AutoIncrement);
        QCOMPARE(columns[1].type, ColumnType::DateTime);
        QCOMPARE(columns[2].type, ColumnType::Double);
        QCOMPARE(columns[4].type, ColumnType::Integer);
        QCOMPARE(columns[5].type, ColumnType::SmallInt);
        QCOMPARE(columns[7].type, ColumnType::Text);
        QCOMPARE(columns[7].size, 51);
        const QVector<IndexInfo> indexes = connection.indexes("transactions");
        QCOMPARE(indexes.size(), 3);
        QCOMPARE(indexes[0].name, QString("PrimaryKey"));
        QCOMPARE(indexes[0].columns, QStringList("tid"));
        QCOMPARE(indexes[1].name, QString("tdate"));
        QCOMPARE(indexes[2].name, QString("catid"));
        QCOMPARE(indexes[2].columns, QStringList("catid"));
        // Index names are per table, as in the program's statements.
        connection.execute("CREATE INDEX catid ON categories (typeid)");
        connection.execute("DROP INDEX catid ON transactions");
        QCOMPARE(connection.indexes("categories").last().columns, QStringList("typeid"));
        QCOMPARE(connection.indexes("transactions").size(), 2);
    }

    void alterColumnKeepsRowsKeysAndIndexes()
    {
        TestFolder folder;
        const QString path = folder.path("alter.mdb");
        makeDatabase(path, {QStringLiteral("CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY "
                                           "(tid),tdate DATETIME,notes TEXT(50))"),
                            QStringLiteral("CREATE INDEX tdate ON transactions (tdate)")});
        Connection connection;
        connection.open(path);
        for (int i = 0; i < 5; ++i)
            connection.execute(QStringLiteral("INSERT INTO transactions (tdate, notes) VALUES (%1, 'row %1')").arg(i));
        connection.execute("DELETE FROM transactions WHERE tid=5"); // the counter must not reuse 5
        connection.execute("ALTER TABLE transactions ALTER COLUMN notes TEXT(51)");

        QCOMPARE(connection.columns("transactions")[2].size, 51);
        QCOMPARE(connection.columns("transactions")[0].type, ColumnType::AutoIncrement);
        QCOMPARE(connection.indexes("transactions").size(), 2);
        QCOMPARE(countRows(connection, "transactions"), 4);
        connection.execute("INSERT INTO transactions (notes) VALUES ('" + QString(51, 'y') + "')");
        QCOMPARE(connection.lastInsertId(), 6);
        Statement statement = connection.prepare("SELECT notes FROM transactions WHERE tid=3");
        QVERIFY(statement.step());
        QCOMPARE(statement.value(0).toString(), QString("row 2"));
        // Shrinking below a stored value fails whole and leaves the table as it was.
        QVERIFY_THROWS_EXCEPTION(DbError, connection.execute("ALTER TABLE transactions ALTER COLUMN notes TEXT(10)"));
        QCOMPARE(connection.columns("transactions")[2].size, 51);
        QCOMPARE(countRows(connection, "transactions"), 5);
    }

    void compactCopyKeepsPasswordAndShrinks()
    {
        TestFolder folder;
        const QString path = folder.path("big.mdb");
        const QString password = QStringLiteral("pa]ss'wo\"rd");
        makeDatabase(path, budgetTables(), password);
        fill(path, password, 3000);
        {
            Connection connection;
            connection.open(path, password);
            connection.execute("DELETE FROM transactions WHERE tid > 100");
        }
        const QString copy = folder.path("copy.mdb");
        Connection::compactCopy(path, password, copy);
        QVERIFY(QFileInfo(copy).size() < QFileInfo(path).size() / 4);
        QCOMPARE(Connection::classifyFile(copy), DatabaseFileKind::Encrypted);
        Connection reopened;
        reopened.open(copy, password);
        QCOMPARE(countRows(reopened, "transactions"), 100);
        QCOMPARE(reopened.indexes("transactions").size(), 3);
        // The destination is never overwritten, and a failed copy leaves nothing behind.
        QVERIFY_THROWS_EXCEPTION(DbError, Connection::compactCopy(path, password, copy));
        QVERIFY_THROWS_EXCEPTION(DbError, Connection::compactCopy(path, "wrong", folder.path("none.mdb")));
        QVERIFY(!QFileInfo::exists(folder.path("none.mdb")));
    }

    void passwordRoundTrips()
    {
        TestFolder folder;
        const QString path = folder.path("secret.mdb");
        makeDatabase(path, budgetTables());
        fill(path, {}, 10);
        const QString first = QStringLiteral("a]b'c\"d");
        const QString second = QStringLiteral("zwei ] Wörter");

        Connection::changePassword(path, {}, first); // plain -> encrypted
        QCOMPARE(Connection::classifyFile(path), DatabaseFileKind::Encrypted);
        Connection::changePassword(path, first, second); // encrypted -> encrypted
        QVERIFY_THROWS_EXCEPTION(DbError, Connection::changePassword(path, first, {}));
        Connection::changePassword(path, second, {}); // encrypted -> plain
        QCOMPARE(Connection::classifyFile(path), DatabaseFileKind::Plain);
        Connection connection;
        connection.open(path);
        QCOMPARE(countRows(connection, "transactions"), 10);
        connection.close();
        QCOMPARE(folder.entries(), QStringList("secret.mdb"));
    }

    void failedConversionLeavesTheFileWhole_data()
    {
        QTest::addColumn<QString>("failingStep");
        QTest::newRow("export") << "export";
        QTest::newRow("moving the old file out") << "swap-out";
        QTest::newRow("moving the new file in") << "swap-in";
    }

    void failedConversionLeavesTheFileWhole()
    {
        QFETCH(QString, failingStep);
        TestFolder folder;
        const QString path = folder.path("whole.mdb");
        makeDatabase(path, budgetTables());
        fill(path, {}, 20);
        ConnectionTestHooks::beforeStep = [&](const QString &step) {
            if (step == failingStep)
                throw DbError(QStringLiteral("simulated failure"));
        };
        QVERIFY_THROWS_EXCEPTION(DbError, Connection::changePassword(path, {}, QStringLiteral("new")));
        ConnectionTestHooks::beforeStep = nullptr;
        QCOMPARE(Connection::classifyFile(path), DatabaseFileKind::Plain);
        Connection connection;
        connection.open(path);
        QCOMPARE(countRows(connection, "transactions"), 20);
        connection.close();
        QCOMPARE(folder.entries(), QStringList("whole.mdb"));
    }

    void sqlFunctions()
    {
        TestFolder folder;
        const QString path = folder.path("functions.mdb");
        makeDatabase(path, budgetTables());
        Connection connection;
        connection.open(path);
        connection.execute("INSERT INTO transactions (tdate, catid, inflow, outflow) VALUES (#2008-01-15#, 1, 0, 10)");
        connection.execute("INSERT INTO transactions (tdate, catid, inflow, outflow) VALUES (#2008-02-01#, 1, 5, 0)");
        Statement statement = connection.prepare(
            "SELECT year(tdate)*12+month(tdate)-1 as ym, sum(inflow-outflow) AS amount, last(catid) as c FROM "
            "transactions group by year(tdate)*12+month(tdate)-1 order by ym");
        QVERIFY(statement.step());
        QCOMPARE(statement.value(0).toInt(), 24096);
        QCOMPARE(statement.value(1).toDouble(), -10.0);
        QCOMPARE(statement.value(2).toInt(), 1);
        QVERIFY(statement.step());
        QCOMPARE(statement.value(0).toInt(), 24097);
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
