// The engine's transaction guard: stored whole on commit, undone otherwise, nesting through
// savepoints, and harmless when SQLite has already undone the transaction itself.
#include "TestDatabase.h"

#include "engine/DbError.h"
#include "engine/Statement.h"
#include "engine/Transaction.h"

#include <QSignalSpy>
#include <QtTest>
#include <sqlcipher/sqlite3.h>

class TestTransaction final : public QObject
{
    Q_OBJECT

private:
    // Folder for the database files; init() creates a new file in it for each slot.
    TestFolder m_folder;
    // Built in init() and reset in cleanup(), so each slot gets a fresh connection on a fresh
    // file.
    std::unique_ptr<Connection> m_connection;

    // Names in rowid order, which matches insertion order, so a test compares exactly what was
    // stored and in what order.
    QStringList names()
    {
        QStringList result;
        Statement statement = m_connection->prepareNative(QStringLiteral("SELECT name FROM t ORDER BY rowid"));
        while (statement.step())
            result << statement.value(0).toString();
        return result;
    }
    void insert(const QString &name)
    {
        m_connection->executeNative(QStringLiteral("INSERT INTO t (name) VALUES (?1)"), {name});
    }

private Q_SLOTS:
    void init()
    {
        const QString path = m_folder.path(QString::number(QDateTime::currentMSecsSinceEpoch()) + ".mdb");
        makeDatabase(path, {QStringLiteral("CREATE TABLE t (name TEXT(20))")});
        m_connection = std::make_unique<Connection>();
        m_connection->open(path);
    }
    void cleanup() { m_connection.reset(); }

    void nesting_data()
    {
        // The rows combine committing or not committing at each of the two levels.
        QTest::addColumn<bool>("commitOuter");
        QTest::addColumn<bool>("commitInner");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("both committed") << true << true << QStringList{"outer", "inner", "after"};
        QTest::newRow("inner undone, outer stored") << true << false << QStringList{"outer", "after"};
        QTest::newRow("outer undone takes the inner along") << false << true << QStringList{};
        QTest::newRow("nothing committed") << false << false << QStringList{};
    }

    void nesting()
    {
        QFETCH(bool, commitOuter);
        QFETCH(bool, commitInner);
        QFETCH(QStringList, stored);
        // Counts rolledBack signals, including the one from an undone savepoint.
        QSignalSpy rollbacks(m_connection.get(), &Connection::rolledBack);
        {
            Transaction outer(*m_connection);
            // The first guard on an idle connection begins the transaction, and a second guard on
            // the same connection nests inside it.
            QVERIFY(!outer.isNested());
            insert(QStringLiteral("outer"));
            {
                Transaction inner(*m_connection);
                QVERIFY(inner.isNested());
                insert(QStringLiteral("inner"));
                if (commitInner)
                    inner.commit();
            }
            // Whoever caches what was written hears of every undo, the savepoint's included.
            QCOMPARE(rollbacks.size(), commitInner ? 0 : 1);
            insert(QStringLiteral("after"));
            if (commitOuter)
                outer.commit();
        }
        QCOMPARE(names(), stored);
        // Autocommit mode means no transaction or savepoint was left open after both guards ended.
        QVERIFY(sqlite3_get_autocommit(m_connection->handle()));
    }

    // A trigger that raises ROLLBACK undoes the whole transaction inside SQLite; the guard's own
    // rollback then finds nothing to do and the connection takes the next transaction.
    void failureThatEndsTheTransactionItself()
    {
        m_connection->executeNative(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t WHEN new.name='bad' BEGIN "
                                                   "SELECT RAISE(ROLLBACK, 'refused'); END"));
        try {
            Transaction transaction(*m_connection);
            insert(QStringLiteral("good"));
            insert(QStringLiteral("bad"));
            // Never reached when the trigger fires: the second insert throws first.
            transaction.commit();
            QFAIL("the refused row was not reported");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains(QLatin1String("refused")), qPrintable(error.message()));
        }
        // "good" is gone too, because the trigger undid the whole transaction.
        QCOMPARE(names(), QStringList());
        // A new guard begins without error, so nothing was left half-open.
        Transaction next(*m_connection);
        insert(QStringLiteral("next"));
        next.commit();
        QCOMPARE(names(), QStringList{"next"});
    }

    // Another program holding the file: the transaction fails to begin, before anything is written.
    void lockedFileFailsAtTheBeginning()
    {
        Connection other;
        other.open(m_connection->fileName());
        // The other connection's exclusive lock makes every begin on the tested connection wait.
        other.executeNative(QStringLiteral("BEGIN EXCLUSIVE"));
        // A 10 ms busy timeout makes the begin fail quickly instead of waiting.
        sqlite3_busy_timeout(m_connection->handle(), 10);
        try {
            Transaction transaction(*m_connection);
            QFAIL("the lock was not reported");
        } catch (const DbError &error) {
            QCOMPARE(error.reason(), DbError::Reason::Locked);
        }
        other.close();
        // The failed begin left no transaction open.
        QVERIFY(sqlite3_get_autocommit(m_connection->handle()));
        Transaction transaction(*m_connection);
        insert(QStringLiteral("later"));
        transaction.commit();
        QCOMPARE(names(), QStringList{"later"});
    }
};

QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
