// The change journal: which rows an action changed, as the book holds them after it, whatever part
// of the action was undone by a rollback.
#include "DataModuleFixture.h"

#include "engine/Transaction.h"
#include "undo/ChangeJournal.h"

#include <QSignalSpy>
#include <QTest>

class TestChangeJournal : public QObject
{
    Q_OBJECT

    static int addRow(DataModuleFixture &f, const QString &notes)
    {
        f.dm->connection().executeNative(
            QStringLiteral("INSERT INTO transactions (tdate, outflow, typeid, notes) VALUES (45000, 10, 1, ?)"), {notes});
        return int(f.dm->connection().lastInsertId());
    }

private Q_SLOTS:
    // New rows of consecutive keys, as an import writes them, are kept as a run: each still comes
    // out once, as new, in the order written, also when changed again in the same action, and the
    // undo takes them away.
    void newRowsInARun()
    {
        DataModuleFixture f;
        ChangeJournal &journal = f.dm->changeJournal();
        Connection &connection = f.dm->connection();
        const int old = addRow(f, QStringLiteral("old"));
        journal.forget();

        QVector<int> keys;
        for (const char *notes : {"a", "b", "c"})
            keys << addRow(f, QString::fromLatin1(notes));
        connection.executeNative(QStringLiteral("UPDATE transactions SET notes = 'b2' WHERE tid = ?"), {keys.at(1)});
        connection.executeNative(QStringLiteral("UPDATE transactions SET notes = 'old2' WHERE tid = ?"), {old});
        keys << addRow(f, QStringLiteral("d")) << addRow(f, QStringLiteral("e"));
        QVERIFY(journal.hasChanges());
        const BookChange change = journal.takeChange();
        QStringList rows;
        for (const BookChange::Row &row : change.rows())
            rows << QStringLiteral("%1 %2").arg(row.key).arg(row.before ? QStringLiteral("was") : QStringLiteral("new"));
        QCOMPARE(rows, (QStringList{QStringLiteral("%1 new").arg(keys.at(0)), QStringLiteral("%1 new").arg(keys.at(1)),
                                    QStringLiteral("%1 new").arg(keys.at(2)), QStringLiteral("%1 was").arg(old),
                                    QStringLiteral("%1 new").arg(keys.at(3)), QStringLiteral("%1 new").arg(keys.at(4))}));
        QVERIFY(journal.apply(change, ChangeJournal::Direction::Undo).applied);
        QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions"), QStringLiteral("n")).toInt(), 1);
        QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT notes FROM transactions"), QStringLiteral("notes")).toString(),
                 QStringLiteral("old"));
    }
    // Each action ends as the rows it left changed: a row added and removed again, an update
    // put back, a savepoint rolled back, a whole transaction rolled back leave nothing.
    void recordsOnlyWhatStayedChanged()
    {
        DataModuleFixture f;
        ChangeJournal &journal = f.dm->changeJournal();
        Connection &connection = f.dm->connection();
        const int kept = addRow(f, QStringLiteral("kept"));
        journal.forget();

        const int passing = addRow(f, QStringLiteral("passing"));
        connection.executeNative(QStringLiteral("DELETE FROM transactions WHERE tid = ?"), {passing});
        connection.executeNative(QStringLiteral("UPDATE transactions SET notes = 'x' WHERE tid = ?"), {kept});
        connection.executeNative(QStringLiteral("UPDATE transactions SET notes = 'kept' WHERE tid = ?"), {kept});
        QVERIFY(journal.hasChanges());
        QVERIFY(journal.takeChange().isEmpty());

        {
            Transaction outer(connection);
            connection.executeNative(QStringLiteral("UPDATE transactions SET outflow = 20 WHERE tid = ?"), {kept});
            {
                Transaction inner(connection); // a savepoint, rolled back
                addRow(f, QStringLiteral("undone"));
                connection.executeNative(QStringLiteral("UPDATE transactions SET notes = 'gone' WHERE tid = ?"), {kept});
            }
            outer.commit();
        }
        const BookChange change = journal.takeChange();
        QCOMPARE(change.rows().size(), 1);
        QCOMPARE(change.rows().first().key, qint64(kept));
        QCOMPARE(change.name(), QStringLiteral("Edit Transaction"));

        {
            Transaction whole(connection);
            addRow(f, QStringLiteral("never"));
        }
        QVERIFY(journal.takeChange().isEmpty());
    }

    // A change applies only to the rows as it left (undo) or found (redo) them.
    void applyChecksEveryRowFirst()
    {
        DataModuleFixture f;
        ChangeJournal &journal = f.dm->changeJournal();
        Connection &connection = f.dm->connection();
        const int a = addRow(f, QStringLiteral("a"));
        const int b = addRow(f, QStringLiteral("b"));
        journal.forget();
        connection.executeNative(QStringLiteral("DELETE FROM transactions"));
        const BookChange deletion = journal.takeChange();
        QCOMPARE(deletion.name(), QStringLiteral("Delete 2 Transactions"));

        // b came back by other means: nothing of the undo happens, a included.
        connection.executeNative(
            QStringLiteral("INSERT INTO transactions (tid, tdate, outflow, typeid, notes) VALUES (?, 45000, 10, 1, 'b')"),
            {b});
        journal.forget();
        ChangeJournal::Outcome outcome = journal.apply(deletion, ChangeJournal::Direction::Undo);
        QVERIFY(!outcome.applied);
        QVERIFY(outcome.refusal.contains(QStringLiteral("transactions")));
        QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions")).toInt(), 1);

        connection.executeNative(QStringLiteral("DELETE FROM transactions"));
        journal.forget();
        outcome = journal.apply(deletion, ChangeJournal::Direction::Undo);
        QVERIFY(outcome.applied);
        QVERIFY(!journal.hasChanges());
        QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT group_concat(tid || notes) AS k FROM transactions")).toString(),
                 QStringLiteral("%1a,%2b").arg(a).arg(b));
        QVERIFY(journal.apply(deletion, ChangeJournal::Direction::Redo).applied);
        QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions")).toInt(), 0);
    }

    // A large step reports as its rows are read and written back; stopped at either, it changes nothing.
    void applyReportsProgressAndStops_data()
    {
        QTest::addColumn<int>("stopAt"); // the first report at or past it says stop
        QTest::newRow("while the rows are read") << 1;
        QTest::newRow("while the rows are written") << 1300;
        QTest::newRow("never") << -1;
    }
    void applyReportsProgressAndStops()
    {
        QFETCH(int, stopAt);
        DataModuleFixture f;
        ChangeJournal &journal = f.dm->changeJournal();
        Connection &connection = f.dm->connection();
        {
            Transaction action(connection);
            for (int i = 0; i < 1200; ++i)
                addRow(f, QStringLiteral("row %1").arg(i));
            action.commit();
        }
        const BookChange added = journal.takeChange();
        qint64 last = 0;
        bool ordered = true;
        const ChangeJournal::Outcome outcome =
            journal.apply(added, ChangeJournal::Direction::Undo, [&](qint64 done, qint64 total) {
                ordered = ordered && done >= last && done <= total && total == 2400;
                last = done;
                return stopAt < 0 || done < stopAt;
            });
        QVERIFY(ordered);
        QVERIFY(last >= (stopAt < 0 ? 2000 : stopAt));
        QCOMPARE(outcome.applied, stopAt < 0);
        QCOMPARE(outcome.cancelled, stopAt >= 0);
        QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions")).toInt(),
                 stopAt < 0 ? 0 : 1200);
        QVERIFY(!journal.hasChanges());
    }

    // Opening the book again puts the triggers on the new handle; old changes no longer apply.
    void reinstalledOnReopen()
    {
        DataModuleFixture f;
        ChangeJournal &journal = f.dm->changeJournal();
        addRow(f, QStringLiteral("a"));
        const BookChange added = journal.takeChange();
        QVERIFY(!added.isEmpty());
        QSignalSpy reinstalled(&journal, &ChangeJournal::reinstalled);
        f.dm->OpenData();
        QCOMPARE(reinstalled.count(), 1);
        QVERIFY(journal.isInstalled());
        QVERIFY(!journal.apply(added, ChangeJournal::Direction::Undo).applied);
        addRow(f, QStringLiteral("b"));
        QCOMPARE(journal.takeChange().name(), QStringLiteral("Add Transaction"));
    }
};

QTEST_GUILESS_MAIN(TestChangeJournal)
#include "tst_change_journal.moc"
