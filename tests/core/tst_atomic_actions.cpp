// Actions that write more than one statement are stored whole or not at all: with the second
// statement refused by a trigger, nothing of the action stays, the lists and figures are those of
// before, and the error names the refusal.
#include "BudgetRows.h"
#include "DataModuleFixture.h"

#include "clock.h"
#include "engine/DbError.h"
#include "schedule_rules.h"

#include <QTest>
#include <functional>

using namespace BudgetRows;

namespace {

// Stored rows, the lists of the month in memory, the period's figures and the occurrences due.
QString state(Tdm &dm)
{
    // Each SQL query yields a single string column named s, which ExecScalar reads by that name.
    QStringList parts;
    for (const char *sql : {"SELECT group_concat(tdate || ' ' || catid || ' ' || outflow || ' ' || notes, '|') AS s "
                            "FROM transactions",
                            "SELECT group_concat(tnext || ' ' || notes, '|') AS s FROM schedule"})
        parts << dm.ExecScalar(QLatin1String(sql), QStringLiteral("s")).toString();
    // The in-memory lists are printed cell by cell, so a cached row that was not rolled back shows
    // up even when the table itself was.
    for (DataSet *dataSet : {&dm.transactions().quTransactions(), &dm.categories().quCategories(), &dm.categories().quTransCat()}) {
        QStringList rows;
        for (int row = 0; row < dataSet->recordCount(); ++row) {
            QStringList cells;
            for (const Field &field : dataSet->fields())
                cells << dataSet->displayText(row, field.name);
            rows << cells.join(QLatin1Char(','));
        }
        parts << rows.join(QLatin1Char('|'));
    }
    parts << QString::number(dm.period().expenses()) << QString::number(dm.period().RunningTotal());
    // The due count comes from the return value; the callback discards each occurrence.
    parts << QString::number(dm.schedules().CollectDueSchedules(0, [](std::unique_ptr<TTransaction>) {}));
    return parts.join(QLatin1Char('\n'));
}

// Reloads the lists and totals from storage, so the second comparison checks what was stored, not
// what memory still holds.
void refresh(Tdm &dm)
{
    dm.transactions().RefreshTransactions(0);
    dm.categories().RefreshCategories(0);
    dm.period().ComputeTotals(true);
}

} // namespace

class TestAtomicActions final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With today fixed at 10 March 2024, the monthly schedule dated 5 March has exactly one
    // occurrence due.
    void initTestCase() { Clock::setToday(QDate(2024, 3, 10)); }
    void cleanupTestCase() { Clock::setToday(QDate()); }

    void secondStatementRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("trigger");
        // The trigger aborts any update of schedule, which approving performs.
        QTest::newRow("approving an occurrence moves its schedule")
            << "approve"
            << "BEFORE UPDATE ON schedule BEGIN SELECT RAISE(ABORT, 'schedule refused'); END";
        // The trigger fires only for the row with notes B, so A's update can pass before B's is
        // refused; the snapshot then checks that A is back in Food.
        QTest::newRow("moving several transactions to another category")
            << "move"
            << "BEFORE UPDATE ON transactions WHEN old.notes='B' BEGIN SELECT RAISE(ABORT, 'B refused'); END";
    }

    void secondStatementRefused()
    {
        QFETCH(QString, action);
        QFETCH(QString, trigger);
        DataModuleFixture f;
        Tdm &dm = *f.dm;
        const int food = addCategory(dm, QStringLiteral("Food"), ttExpense);
        const int rent = addCategory(dm, QStringLiteral("Rent"), ttExpense);
        const int a = addTransaction(dm, QDate(2024, 3, 1), ttExpense, 10, food, QStringLiteral("A"));
        const int b = addTransaction(dm, QDate(2024, 3, 2), ttExpense, 20, food, QStringLiteral("B"));
        addSchedule(dm, ttExpense, 5, food, ScheduleCode::Monthly, QDate(2024, 3, 5), {}, false, QStringLiteral("S"));
        dm.period().SetMonthPeriod(Dates::toDays(QDate(2024, 3, 1)));
        // The category list stands on Food when both snapshots are taken.
        QVERIFY(dm.categories().quCategories().locate(QStringLiteral("catid"), food));
        refresh(dm);
        const QString before = state(dm);

        // The action is a lambda so the same call runs once with the trigger in place and once
        // without it.
        const std::function<void()> run = [&] {
            if (action == QLatin1String("approve")) {
                std::vector<std::unique_ptr<TTransaction>> due;
                dm.schedules().CollectDueSchedules(
                    0, [&due](std::unique_ptr<TTransaction> occurrence) { due.push_back(std::move(occurrence)); });
                QCOMPARE(due.size(), std::size_t(1));
                dm.schedules().ApproveOccurrence(*due.front());
            } else {
                dm.categories().SetTransactionsCategory({a, b}, rent);
            }
        };
        // The trigger is created after the snapshot, through the native connection.
        f.dm->connection().executeNative(QStringLiteral("CREATE TRIGGER refuse ") + trigger);
        try {
            run();
            QFAIL("the refusal was not reported");
        } catch (const DbError &error) {
            // Both RAISE messages contain "refused".
            QVERIFY2(error.message().contains(QLatin1String("refused")), qPrintable(error.message()));
        }
        QCOMPARE(state(dm), before);
        refresh(dm);
        QCOMPARE(state(dm), before);

        // The run without the trigger must change the state, so the equality checks above cannot
        // pass only because the action does nothing.
        f.dm->connection().executeNative(QStringLiteral("DROP TRIGGER refuse"));
        run();
        refresh(dm);
        QVERIFY(state(dm) != before);
        if (action == QLatin1String("approve")) {
            // A, B and the approved occurrence make 3 transactions; the schedule has moved past 5
            // March, so nothing is due on 10 March.
            QCOMPARE(dm.transactions().quTransactions().recordCount(), 3);
            QCOMPARE(dm.schedules().CollectDueSchedules(0, [](std::unique_ptr<TTransaction>) {}), 0);
        } else {
            // Both A and B are now in Rent.
            QCOMPARE(dm.ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions WHERE catid=%1").arg(rent),
                                   QStringLiteral("n"))
                         .toInt(),
                     2);
        }
    }
};

QTEST_GUILESS_MAIN(TestAtomicActions)
#include "tst_atomic_actions.moc"
