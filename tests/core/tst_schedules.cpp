/*
 * Tests the schedule part of the data module against the database tables that DataModuleFixture
 * provides, with the clock pinned to 3 March 2009 by init() and released by cleanup(). Rows are
 * written either by raw SQL through addSchedule or by the module's own insert and update calls.
 * CollectDueSchedules walks rows from their next date up to today and hands each due occurrence to
 * a callback; ApproveOccurrence writes one as a transaction and may move the schedule's next date.
 * Further tests cover display text, reading rows back, DbError propagation, delete and refresh
 * positioning, the copy helpers, the editor hook and a closed connection.
 */
#include "DataModuleFixture.h"

#include "clock.h"
#include "dates.h"
#include "engine/DbError.h"
#include "schedule_rules.h"

#include <QTest>
#include <vector>

namespace
{

using Occurrences = std::vector<std::unique_ptr<TTransaction>>;

// Every test runs on this day, whatever day it really is.
const QDate today(2009, 3, 3);

// Whole-day count for a date, the form stored in tnext and tend and returned by the day-count
// NextScheduleDate.
double day(int year, int month, int dayOfMonth)
{
    return Dates::toDays(QDate(year, month, dayOfMonth));
}

// Renders a day count as YYYY-MM-DD so expected dates can be written as plain strings.
QString isoDate(double days)
{
    return Dates::toDate(days).toString(Qt::ISODate);
}

// Keeps the delivery order, so comparing this list also checks the order of occurrences.
QStringList dates(const Occurrences &occurrences)
{
    QStringList result;
    for (const auto &occurrence : occurrences)
        result << isoDate(occurrence->Date);
    return result;
}

// Writes a schedule row by SQL (values are Jet SQL expressions) and returns its key.
int addSchedule(DataModuleFixture &f, const QString &tnext, const QString &tend, const QString &stype,
                const QString &hold = QStringLiteral("0"), const QString &rest = QStringLiteral("1, 0, 10, 3, 'rent'"))
{
    // The five placeholders fill nine columns: rest supplies typeid, inflow, outflow, catid and
    // notes as one comma list, so the default gives type 1, inflow 0, outflow 10, category 3 and
    // notes 'rent'. Values are spliced in as text, so callers pass SQL literals such as
    // #2009-03-01# or NULL.
    f.exec(QStringLiteral("INSERT INTO schedule (tnext, tend, stype, hold, typeid, inflow, outflow, catid, notes) "
                          "VALUES (%1, %2, %3, %4, %5)")
               .arg(tnext, tend, stype, hold, rest));
    // The key comes from the connection's last insert id, so it must be read right after this
    // INSERT, with no other insert in between.
    return int(f.dm->connection().lastInsertId());
}

QVariant scalar(DataModuleFixture &f, const QString &sql)
{
    return f.dm->ExecScalar(sql);
}

double storedNext(DataModuleFixture &f, int id)
{
    return scalar(f, QStringLiteral("SELECT tnext FROM schedule WHERE atid=") + QString::number(id)).toDouble();
}

int transactionCount(DataModuleFixture &f)
{
    // Counts every transaction row; the tests use it to see whether collecting or approving wrote
    // anything.
    return scalar(f, QStringLiteral("SELECT count(*) AS n FROM transactions")).toInt();
}

// Collects through the data module and checks that the count it reports matches what it delivered.
Occurrences collect(Tdm &dm, int id, int *reported = nullptr)
{
    Occurrences result;
    // Id 0 walks every schedule, and any other id only that row (999 matches none and yields
    // nothing). The callback takes ownership of each occurrence, and the returned count is what
    // the module says it delivered.
    const int count =
        dm.schedules().CollectDueSchedules(id, [&result](std::unique_ptr<TTransaction> occurrence) {
            result.push_back(std::move(occurrence));
        });
    if (reported)
        *reported = count;
    return result;
}

} // namespace

// Runs with a core application (QTEST_GUILESS_MAIN). Each test builds its own fixture, so no rows
// carry over between tests.
class TestSchedules final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pinning the clock makes "due up to today" the same on every run; cleanup passes a null date
    // to undo it before the next test.
    void init() { Clock::setToday(today); }
    void cleanup() { Clock::setToday(QDate()); }

    void typeNames();
    void dueOccurrences_data();
    void dueOccurrences();
    void collectsScheduleByScheduleInRowOrder();
    void badRowsEndEveryWalk_data();
    void badRowsEndEveryWalk();
    void approvalMovesTheNextDateForwardOnly_data();
    void approvalMovesTheNextDateForwardOnly();
    void approvalWithoutRhythmKeepsTheNextDate_data();
    void approvalWithoutRhythmKeepsTheNextDate();
    void textHandlers_data();
    void textHandlers();
    void insertAndUpdateMapTheRow();
    void readScheduleRow_data();
    void readScheduleRow();
    void transactionRecordOnAScheduleRowFails();
    void failedWritesLeaveNoHalfWrittenRow();
    void deleteAndRefresh();
    void copiesAndDialog();
    void closedConnectionDoesNothing();
};

void TestSchedules::typeNames()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    QCOMPARE(dm.schedules().ScheduleTypeNames().size(), 11);
    QCOMPARE(dm.schedules().ScheduleTypeNameAt(0), QStringLiteral("Random"));
    QCOMPARE(dm.schedules().ScheduleTypeNameAt(10), QStringLiteral("Every half-year"));
    // Lookups fail differently by kind: an out-of-range list position gives an empty string, while
    // an unknown code gives '#' plus the number.
    QCOMPARE(dm.schedules().ScheduleTypeNameAt(11), QString());
    QCOMPARE(dm.schedules().ScheduleTypeNameAt(-1), QString());
    QCOMPARE(dm.schedules().ScheduleTypeName(ScheduleCode::Monthly), QStringLiteral("Monthly"));
    QCOMPARE(dm.schedules().ScheduleTypeName(ScheduleCode::Random), QStringLiteral("Random"));
    QCOMPARE(dm.schedules().ScheduleTypeName(42), QStringLiteral("#42"));
    QCOMPARE(dm.schedules().ScheduleTypeName(-1), QStringLiteral("#-1"));

    // Every opening of the data replaces the list instead of adding to it.
    dm.schedules().ScheduleTypeNames() << QStringLiteral("stale");
    dm.OpenData();
    QVERIFY(dm.IsConnected());
    // After OpenData the list equals the rules' list exactly, so the appended stale entry is gone;
    // repeating the close and open cycle keeps 11 entries.
    QCOMPARE(dm.schedules().ScheduleTypeNames(), ScheduleTypeNamesInListOrder());
    dm.CloseDataSets();
    dm.OpenData();
    QCOMPARE(dm.schedules().ScheduleTypeNames().size(), 11);
}

void TestSchedules::dueOccurrences_data()
{
    QTest::addColumn<QString>("tnext");
    QTest::addColumn<QString>("tend");
    QTest::addColumn<int>("stype");
    QTest::addColumn<int>("hold");
    QTest::addColumn<QStringList>("expected");

    // Today is pinned to 3 March, so a daily row from 28 Feb yields these four dates; the other
    // rows expect slices of them.
    const QStringList fourDays = {"2009-02-28", "2009-03-01", "2009-03-02", "2009-03-03"};
    QTest::newRow("daily, three days overdue") << "#2009-02-28#" << "NULL" << 0 << 0 << fourDays;
    QTest::newRow("daily, ends yesterday") << "#2009-02-28#" << "#2009-03-02#" << 0 << 0 << fourDays.mid(0, 3);
    // An end of 2 March at 12:00 stops after 2 March, just as the plain date does, so the time
    // part of tend does not add a day.
    QTest::newRow("end date with a time of day") << "#2009-02-28#" << QString::number(day(2009, 3, 2) + 0.5) << 0 << 0
                                                  << fourDays.mid(0, 3);
    // A tend of 0 counts as no end, like NULL.
    QTest::newRow("end date 0 means none") << "#2009-02-28#" << "0" << 0 << 0 << fourDays;
    // A tnext of 2 March at 18:00 still yields 2 March, so the walk starts from the whole day.
    QTest::newRow("next date with a time of day") << QString::number(day(2009, 3, 2) + 0.75) << "NULL" << 0 << 0
                                                   << fourDays.mid(2);
    // The end date is inclusive: a row ending today still yields today.
    QTest::newRow("due today, ends today") << "#2009-03-03#" << "#2009-03-03#" << 0 << 0 << fourDays.mid(3);
    QTest::newRow("tomorrow") << "#2009-03-04#" << "NULL" << 0 << 0 << QStringList();
    QTest::newRow("held") << "#2009-02-28#" << "NULL" << 0 << 1 << QStringList();
    QTest::newRow("held by any value but 0") << "#2009-02-28#" << "NULL" << 0 << -1 << QStringList();
    // Random has no rhythm, so even an overdue Random row yields nothing.
    QTest::newRow("random") << "#2009-02-28#" << "NULL" << int(ScheduleCode::Random) << 0 << QStringList();
    // A row whose end lies before its next date is finished, and yields nothing even though tnext
    // is overdue.
    QTest::newRow("finished: end before next") << "#2009-03-01#" << "#2009-02-20#" << 0 << 0 << QStringList();
    QTest::newRow("weekly, today included") << "#2009-02-10#" << "NULL" << int(ScheduleCode::Weekly) << 0
                                            << QStringList({"2009-02-10", "2009-02-17", "2009-02-24", "2009-03-03"});
    // Monthly from 31 Dec keeps to month ends: 31 Jan, then 28 Feb; 31 Mar would be after today.
    QTest::newRow("monthly from a month's last day") << "#2008-12-31#" << "NULL" << int(ScheduleCode::Monthly) << 0
                                                     << QStringList({"2008-12-31", "2009-01-31", "2009-02-28"});
    // From 15 Feb the next step is 28 Feb, and the step after that falls past today.
    QTest::newRow("semi-monthly from 15 February") << "#2009-02-15#" << "NULL" << int(ScheduleCode::SemiMonthly) << 0
                                                   << QStringList({"2009-02-15", "2009-02-28"});
}

void TestSchedules::dueOccurrences()
{
    QFETCH(QString, tnext);
    QFETCH(QString, tend);
    QFETCH(int, stype);
    QFETCH(int, hold);
    QFETCH(QStringList, expected);

    DataModuleFixture f;
    const int id = addSchedule(f, tnext, tend, QString::number(stype), QString::number(hold));
    int reported = -1;
    const Occurrences due = collect(*f.dm, id, &reported);
    QCOMPARE(dates(due), expected);
    // The count the module returns must equal the occurrences it delivered through the callback.
    QCOMPARE(reported, int(due.size()));
    QCOMPARE(transactionCount(f), 0); // collecting writes nothing
}

void TestSchedules::collectsScheduleByScheduleInRowOrder()
{
    DataModuleFixture f;
    // Four rows: a monthly from 15 Jan with inflow 2 and outflow 12.5, a Random row, a held daily
    // row and a daily from 2 March. Only the first and the last give occurrences.
    const int monthly = addSchedule(f, "#2009-01-15#", "NULL", "4", "0", "1, 2, 12.5, 3, 'rent'");
    addSchedule(f, "#2009-03-01#", "NULL", "6");
    addSchedule(f, "#2009-03-02#", "NULL", "0", "1");
    const int daily = addSchedule(f, "#2009-03-02#", "NULL", "0", "0", "2, 30, 0, 4, 'pocket money'");

    int reported = -1;
    // Reported is 4: two monthly dates plus two daily ones, with nothing from the Random and held
    // rows.
    const Occurrences all = collect(*f.dm, 0, &reported);
    QCOMPARE(reported, 4);
    QCOMPARE(dates(all), QStringList({"2009-01-15", "2009-02-15", "2009-03-02", "2009-03-03"}));
    // tbSchedule is not left open after a walk; the same is checked again after the single-row
    // walks below.
    QVERIFY(!f.dm->schedules().tbSchedule().isOpen());

    // An occurrence carries the row's values as they are stored.
    const TTransaction &first = *all.front();
    // An occurrence is not stored yet, so its Id stays 0; ScheduleId links it back to its row and
    // ScheduleType carries the row's code.
    QCOMPARE(first.Id, 0);
    QCOMPARE(first.TypeId, 1);
    // Both amounts come through as stored (2 and 12.5), whereas ReadScheduleRow zeroes the inflow
    // of a type-1 row (see readScheduleRow).
    QCOMPARE(first.Inflow, 2.0);
    QCOMPARE(first.Outflow, 12.5);
    QCOMPARE(first.CategoryId, 3);
    QCOMPARE(first.Notes, QStringLiteral("rent"));
    QCOMPARE(first.ScheduleId, monthly);
    QCOMPARE(first.ScheduleType, int(ScheduleCode::Monthly));
    QCOMPARE(all.back()->ScheduleId, daily);
    QCOMPARE(all.back()->Notes, QStringLiteral("pocket money"));

    // A single id restricts the walk to that schedule. An id that matches no row yields nothing
    // and reports 0, not -1.
    QCOMPARE(dates(collect(*f.dm, daily)), QStringList({"2009-03-02", "2009-03-03"}));
    QCOMPARE(collect(*f.dm, 999, &reported).size(), size_t(0));
    QCOMPARE(reported, 0);
    QVERIFY(!f.dm->schedules().tbSchedule().isOpen());
}

// Rows no dialog would write: no walk over them may hang, crash or invent occurrences.
void TestSchedules::badRowsEndEveryWalk_data()
{
    QTest::addColumn<QString>("tnext");
    QTest::addColumn<QString>("tend");
    QTest::addColumn<QString>("stype");
    QTest::addColumn<double>("expectedExpense");

    QTest::newRow("unknown type code") << "#2009-03-02#" << "NULL" << "42" << 10.0; // counted once, never stepped
    QTest::newRow("null next date") << "NULL" << "NULL" << "0" << 0.0;
    QTest::newRow("next date 0") << "0" << "NULL" << "0" << 0.0;
    // -5 and 3000000 lie outside the dates the rules accept and are treated like a missing next
    // date.
    QTest::newRow("next date before 1900") << "-5" << "NULL" << "0" << 0.0;
    QTest::newRow("next date past year 9999") << "3000000" << "NULL" << "0" << 0.0;
    QTest::newRow("end before next") << "#2009-03-02#" << "#2009-01-01#" << "0" << 0.0;
    QTest::newRow("end before 1900") << "#2009-03-02#" << "-5" << "0" << 0.0;
}

void TestSchedules::badRowsEndEveryWalk()
{
    QFETCH(QString, tnext);
    QFETCH(QString, tend);
    QFETCH(QString, stype);
    QFETCH(double, expectedExpense);

    DataModuleFixture f;
    const int id = addSchedule(f, tnext, tend, stype);
    // Both the all-rows walk and the single-row walk must come back empty, and must return at all.
    QCOMPARE(collect(*f.dm, 0).size(), size_t(0));
    QCOMPARE(collect(*f.dm, id).size(), size_t(0));

    // ComputeExpected for today must get past the same bad rows. Only the unknown type code
    // contributes its outflow of 10, once.
    f.dm->period().ComputeExpected(Dates::toDays(today));
    QCOMPARE(f.dm->period().expectedExpense(), expectedExpense);
    QCOMPARE(f.dm->period().expectedIncome(), 0.0);
    // Positioning on the bad row first makes each display handler below read its values.
    f.dm->schedules().quSchedule().first();
    for (const char *field : {"stype", "tnext", "tend", "hold"})
        f.dm->schedules().quSchedule().displayText(0, field); // must not throw or crash
}

void TestSchedules::approvalMovesTheNextDateForwardOnly_data()
{
    QTest::addColumn<QList<int>>("approved"); // indexes of 1, 2 and 3 March, in approval order
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("offeredAgain");

    // The schedule is daily from 1 March. Approving a day moves tnext to the next day only if that
    // is later than the stored tnext: approving 3 March then 1 March leaves 4 March, because 2
    // March would move it back.
    QTest::newRow("all three") << QList<int>{0, 1, 2} << "2009-03-04" << 0;
    QTest::newRow("only 3 March") << QList<int>{2} << "2009-03-04" << 0;
    // Approving only 1 March moves tnext to 2 March, so 2 and 3 March are offered again.
    QTest::newRow("only 1 March") << QList<int>{0} << "2009-03-02" << 2;
    QTest::newRow("2 and 3 March") << QList<int>{1, 2} << "2009-03-04" << 0;
    QTest::newRow("3 March, then 1 March") << QList<int>{2, 0} << "2009-03-04" << 0;
    QTest::newRow("none") << QList<int>{} << "2009-03-01" << 3;
}

void TestSchedules::approvalMovesTheNextDateForwardOnly()
{
    QFETCH(QList<int>, approved);
    QFETCH(QString, next);
    QFETCH(int, offeredAgain);

    DataModuleFixture f;
    const int id = addSchedule(f, "#2009-03-01#", "NULL", "0");
    // All three occurrences are collected before any approval, so they exist at once and can be
    // approved in any order.
    Occurrences due = collect(*f.dm, 0);
    QCOMPARE(due.size(), size_t(3));
    for (int index : approved)
        QVERIFY(f.dm->schedules().ApproveOccurrence(*due[size_t(index)]));

    // Each approval writes one transaction tagged with the schedule's atid and its outflow of 10,
    // whatever the order of approval.
    QCOMPARE(isoDate(storedNext(f, id)), next);
    QCOMPARE(transactionCount(f), approved.size());
    QCOMPARE(scalar(f, QStringLiteral("SELECT count(*) AS n FROM transactions WHERE atid=%1 AND outflow=10").arg(id))
                 .toInt(),
             approved.size());
    // Collecting again from the stored tnext shows which days are still due.
    QCOMPARE(collect(*f.dm, 0).size(), size_t(offeredAgain));
}

void TestSchedules::approvalWithoutRhythmKeepsTheNextDate_data()
{
    QTest::addColumn<int>("stype");
    QTest::newRow("random") << int(ScheduleCode::Random);
    QTest::newRow("unknown type code") << 42;
}

void TestSchedules::approvalWithoutRhythmKeepsTheNextDate()
{
    QFETCH(int, stype);

    DataModuleFixture f;
    const int id = addSchedule(f, "#2009-03-01#", "NULL", QString::number(stype));
    // The occurrence is built by hand, since collecting gives none for these codes.
    TTransaction occurrence;
    occurrence.Date = day(2009, 3, 3);
    occurrence.TypeId = ttExpense;
    occurrence.Outflow = 10;
    occurrence.ScheduleId = id;
    occurrence.ScheduleType = stype;
    // The transaction is still written and gets a key, but with no next date to compute, tnext
    // stays at 1 March.
    QVERIFY(f.dm->schedules().ApproveOccurrence(occurrence));
    QVERIFY(occurrence.Id > 0);
    QCOMPARE(transactionCount(f), 1);
    QCOMPARE(storedNext(f, id), day(2009, 3, 1));
}

void TestSchedules::textHandlers_data()
{
    QTest::addColumn<QString>("row"); // tnext, tend, stype, hold
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    // Expected dates are built with Formats::formatDate, so the comparison does not fix a date
    // layout.
    const QString next = Formats::formatDate(day(2009, 3, 10));
    const QString end = Formats::formatDate(day(2009, 6, 30));
    // Held rows display this single character: hold 1 and 2 show it, while 0, -1 and NULL show an
    // empty string.
    const QString check(QChar(0xD6));
    QTest::newRow("held") << "#2009-03-10#, NULL, 4, 1" << "hold" << check;
    QTest::newRow("hold 2") << "#2009-03-10#, NULL, 4, 2" << "hold" << check;
    QTest::newRow("not held") << "#2009-03-10#, NULL, 4, 0" << "hold" << "";
    QTest::newRow("hold negative") << "#2009-03-10#, NULL, 4, -1" << "hold" << "";
    QTest::newRow("hold null") << "#2009-03-10#, NULL, 4, NULL" << "hold" << "";
    // For stype, known codes show their list name, an unknown positive code shows 'Type #n', and a
    // negative code shows empty text.
    QTest::newRow("monthly") << "#2009-03-10#, NULL, 4, 0" << "stype" << "Monthly";
    QTest::newRow("random type") << "#2009-03-10#, NULL, 6, 0" << "stype" << "Random";
    QTest::newRow("unknown type") << "#2009-03-10#, NULL, 42, 0" << "stype" << "Type #42";
    QTest::newRow("negative type") << "#2009-03-10#, NULL, -1, 0" << "stype" << "";
    // tnext shows its date while the schedule runs. That includes ending that same day, even when
    // tnext carries 12:00, and an end of 0. It shows empty text for a Random, finished or NULL
    // row.
    QTest::newRow("next date") << "#2009-03-10#, NULL, 4, 0" << "tnext" << next;
    QTest::newRow("next date, running") << "#2009-03-10#, #2009-06-30#, 4, 0" << "tnext" << next;
    QTest::newRow("next date, ends that day") << "#2009-03-10#, #2009-03-10#, 4, 0" << "tnext" << next;
    QTest::newRow("next date with a time, ends that day")
        << QString::number(day(2009, 3, 10) + 0.5) + ", #2009-03-10#, 4, 0" << "tnext" << next;
    QTest::newRow("next date, end 0") << "#2009-03-10#, 0, 4, 0" << "tnext" << next;
    QTest::newRow("next date of a random") << "#2009-03-10#, NULL, 6, 0" << "tnext" << "";
    QTest::newRow("next date of a finished") << "#2009-03-10#, #2009-03-09#, 4, 0" << "tnext" << "";
    QTest::newRow("next date null") << "NULL, NULL, 4, 0" << "tnext" << "";
    // tend shows its date, and empty text for NULL or 0.
    QTest::newRow("end date") << "#2009-03-10#, #2009-06-30#, 4, 0" << "tend" << end;
    QTest::newRow("end date null") << "#2009-03-10#, NULL, 4, 0" << "tend" << "";
    QTest::newRow("end date 0") << "#2009-03-10#, 0, 4, 0" << "tend" << "";
}

void TestSchedules::textHandlers()
{
    QFETCH(QString, row);
    QFETCH(QString, field);
    QFETCH(QString, text);

    DataModuleFixture f;
    // Only the four tested columns vary; typeid 1 and outflow 10 fill the rest of the row.
    f.exec("INSERT INTO schedule (tnext, tend, stype, hold, typeid, outflow) VALUES (" + row + ", 1, 10)");
    f.dm->schedules().quSchedule().open();
    // displayText(0, field) returns the handler's text for the first row of the open query.
    QCOMPARE(f.dm->schedules().quSchedule().displayText(0, field), text);
}

void TestSchedules::insertAndUpdateMapTheRow()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    dm.schedules().quSchedule().open();

    TSchedule schedule;
    // 14.5/24 of a day adds 14:30. The stored tnext checked below is the bare 5 March, so the time
    // is dropped on insert.
    schedule.Date = day(2009, 3, 5) + 14.5 / 24; // 14:30
    schedule.TypeId = ttExpense;
    schedule.Inflow = 7;
    schedule.Outflow = 25;
    schedule.CategoryId = 3;
    schedule.Notes = QStringLiteral("gym");
    schedule.ScheduleType = ScheduleCode::Monthly;
    schedule.Hold = true;
    QVERIFY(dm.schedules().InsertSchedule(schedule));
    // Insert fills in the new key on the record and marks the module's data as changed.
    QVERIFY(schedule.Id > 0);
    QVERIFY(dm.DataChanged());
    QCOMPARE(dm.schedules().quSchedule().value("atid").toInt(), schedule.Id); // the new row stays current

    const QString where = QStringLiteral(" FROM schedule WHERE atid=") + QString::number(schedule.Id);
    // An EndDate of 0 is stored as NULL, not as 0.
    QCOMPARE(scalar(f, "SELECT count(*) AS n" + where + " AND tend IS NULL").toInt(), 1);
    QCOMPARE(scalar(f, "SELECT hold" + where).toInt(), 1);
    QCOMPARE(scalar(f, "SELECT inflow" + where).toDouble(), 7.0); // both amounts are always written
    QCOMPARE(storedNext(f, schedule.Id), day(2009, 3, 5));

    TSchedule read;
    dm.schedules().RefreshSchedules(schedule.Id);
    QVERIFY(dm.schedules().ReadScheduleRow(read));
    QCOMPARE(read.Id, schedule.Id);
    QCOMPARE(read.Date, day(2009, 3, 5));
    QCOMPARE(read.EndDate, 0.0);
    QCOMPARE(read.Inflow, 0.0); // an expense reads only its outflow
    QCOMPARE(read.Outflow, 25.0);
    QCOMPARE(read.ScheduleType, int(ScheduleCode::Monthly));
    QVERIFY(read.Hold);

    // The end date is written as it is, time of day included.
    read.EndDate = day(2009, 12, 31) + 0.5;
    read.Hold = false;
    read.Notes = QStringLiteral("gym, new price");
    QVERIFY(dm.schedules().UpdateSchedule(read));
    QCOMPARE(scalar(f, "SELECT tend" + where).toDouble(), day(2009, 12, 31) + 0.5);
    QCOMPARE(scalar(f, "SELECT hold" + where).toInt(), 0);
    QCOMPARE(scalar(f, "SELECT notes" + where).toString(), QStringLiteral("gym, new price"));
    // Update changes the existing row in place; no second row appears.
    QCOMPARE(scalar(f, "SELECT count(*) AS n FROM schedule").toInt(), 1);
}

void TestSchedules::readScheduleRow_data()
{
    QTest::addColumn<QString>("row"); // tend, hold, typeid
    QTest::addColumn<double>("endDate");
    QTest::addColumn<bool>("hold");
    QTest::addColumn<double>("inflow");
    QTest::addColumn<double>("outflow");

    // Each row stores inflow 5 and outflow 10. A NULL tend reads as 0, and only a positive hold
    // reads as held. Type 1 keeps only the outflow, types 2 and 3 only the inflow, and type 4
    // neither.
    QTest::newRow("null end date, hold 2") << "NULL, 2, 1" << 0.0 << true << 0.0 << 10.0;
    QTest::newRow("end date, hold 0") << "#2009-06-30#, 0, 2" << day(2009, 6, 30) << false << 5.0 << 0.0;
    QTest::newRow("hold null") << "NULL, NULL, 3" << 0.0 << false << 5.0 << 0.0;
    QTest::newRow("hold negative") << "NULL, -1, 1" << 0.0 << false << 0.0 << 10.0;
    QTest::newRow("type 4 carries no amount") << "NULL, 0, 4" << 0.0 << false << 0.0 << 0.0;
}

void TestSchedules::readScheduleRow()
{
    QFETCH(QString, row);
    QFETCH(double, endDate);
    QFETCH(bool, hold);
    QFETCH(double, inflow);
    QFETCH(double, outflow);

    DataModuleFixture f;
    f.exec("INSERT INTO schedule (tnext, stype, inflow, outflow, tend, hold, typeid) VALUES (#2009-03-10#, 4, 5, 10, " +
           row + ")");
    // ReadScheduleRow reads the current row of quSchedule, so the query must be open on the
    // inserted row.
    f.dm->schedules().quSchedule().open();
    TSchedule schedule;
    QVERIFY(f.dm->schedules().ReadScheduleRow(schedule));
    QCOMPARE(schedule.EndDate, endDate);
    QCOMPARE(schedule.Hold, hold);
    QCOMPARE(schedule.Inflow, inflow);
    QCOMPARE(schedule.Outflow, outflow);
}

// The column names follow the record's class: a transaction record looks for "tid" and "tdate",
// which a schedule row lacks. That is an error for the caller, not a silently empty record.
void TestSchedules::transactionRecordOnAScheduleRowFails()
{
    DataModuleFixture f;
    addSchedule(f, "#2009-03-10#", "NULL", "4");
    f.dm->schedules().quSchedule().open();
    TTransaction transaction;
    transaction.Id = 77;
    // The transaction reader is pointed at quSchedule instead of its own table. It throws and
    // leaves Id at 77, so nothing is partly read.
    QVERIFY_THROWS_EXCEPTION(DbError, f.dm->transactions().ReadTransactionRow(transaction, &f.dm->schedules().quSchedule()));
    QCOMPARE(transaction.Id, 77);
}

// A value the database refuses travels to the caller, and the half-written row is dropped: the
// next append must not store it.
void TestSchedules::failedWritesLeaveNoHalfWrittenRow()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    dm.schedules().quSchedule().open();
    // 60 characters in notes make the database refuse the write; the tests below rely on that
    // refusal.
    const QString tooLong(60, QLatin1Char('x'));

    TSchedule bad;
    bad.Date = day(2009, 3, 1);
    bad.TypeId = ttExpense;
    bad.Outflow = 99;
    bad.Notes = tooLong;
    // After the refused insert the query is back in Browse with no records, so the half-made
    // append was cancelled.
    QVERIFY_THROWS_EXCEPTION(DbError, dm.schedules().InsertSchedule(bad));
    QCOMPARE(dm.schedules().quSchedule().state(), DataSet::State::Browse);
    QCOMPARE(dm.schedules().quSchedule().recordCount(), 0);

    TSchedule good;
    good.Date = day(2009, 3, 1);
    good.TypeId = ttExpense;
    good.Outflow = 10;
    QVERIFY(dm.schedules().InsertSchedule(good));
    QCOMPARE(scalar(f, "SELECT count(*) AS n FROM schedule").toInt(), 1);

    // A refused update also returns to Browse. It keeps the outflow of 10 both in the query's
    // current row and in the table.
    QVERIFY_THROWS_EXCEPTION(DbError, dm.schedules().UpdateSchedule(bad));
    QCOMPARE(dm.schedules().quSchedule().state(), DataSet::State::Browse);
    QCOMPARE(dm.schedules().quSchedule().value("outflow").toDouble(), 10.0);
    QCOMPARE(scalar(f, "SELECT outflow FROM schedule").toDouble(), 10.0);

    // The occurrence is taken from the good schedule and given the Daily code, so a successful
    // approval would move tnext by one day.
    TTransaction occurrence;
    Schedules::CopyScheduleToTransaction(good, occurrence);
    occurrence.ScheduleType = ScheduleCode::Daily;
    occurrence.Notes = tooLong;
    QVERIFY_THROWS_EXCEPTION(DbError, dm.schedules().ApproveOccurrence(occurrence));
    // The table holds no row left pending (it is read anew when next needed).
    QVERIFY(dm.transactions().tbTransactions().state() != DataSet::State::Insert);
    QCOMPARE(transactionCount(f), 0);
    // With the write refused, no transaction exists and tnext stays at 1 March.
    QCOMPARE(storedNext(f, good.Id), day(2009, 3, 1));

    occurrence.Notes.clear();
    // With notes cleared, the same occurrence succeeds and tnext moves to 2 March, so the earlier
    // failure left nothing pending.
    QVERIFY(dm.schedules().ApproveOccurrence(occurrence));
    QCOMPARE(transactionCount(f), 1);
    QCOMPARE(storedNext(f, good.Id), day(2009, 3, 2));
}

void TestSchedules::deleteAndRefresh()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int first = addSchedule(f, "#2009-03-10#", "NULL", "4");
    const int second = addSchedule(f, "#2009-03-11#", "NULL", "4");
    dm.schedules().quSchedule().open();
    // The second row is made current so the refresh below can show that it returns there.
    dm.schedules().quSchedule().locate("atid", second);

    // This row is added outside the open query, so only a refresh shows it.
    const int third = addSchedule(f, "#2009-03-12#", "NULL", "4");
    dm.schedules().RefreshSchedules(0); // back on the row that was current
    QCOMPARE(dm.schedules().quSchedule().recordCount(), 3);
    QCOMPARE(dm.schedules().quSchedule().value("atid").toInt(), second);
    // A positive id repositions the query onto that row.
    dm.schedules().RefreshSchedules(third);
    QCOMPARE(dm.schedules().quSchedule().value("atid").toInt(), third);
    dm.schedules().RefreshSchedules(-1); // no repositioning
    // With -1 the query stays where reopening leaves it, on the first row.
    QCOMPARE(dm.schedules().quSchedule().value("atid").toInt(), first);

    // A transaction that references the schedule is added first; deleting the schedule leaves it
    // in place with its atid.
    f.exec(QStringLiteral("INSERT INTO transactions (tdate, atid) VALUES (#2009-03-10#, %1)").arg(first));
    dm.schedules().DeleteSchedule(first);
    dm.schedules().RefreshSchedules(0);
    QCOMPARE(dm.schedules().quSchedule().recordCount(), 2);
    QVERIFY(!dm.schedules().quSchedule().locate("atid", first));
    QCOMPARE(scalar(f, QStringLiteral("SELECT count(*) AS n FROM transactions WHERE atid=%1").arg(first)).toInt(), 1);
}

void TestSchedules::copiesAndDialog()
{
    DataModuleFixture f;
    TSchedule schedule;
    schedule.Id = 7;
    schedule.Date = day(2009, 3, 10);
    schedule.TypeId = ttIncome;
    schedule.Inflow = 40;
    schedule.Outflow = 1;
    schedule.CategoryId = 5;
    schedule.Notes = QStringLiteral("pay");
    schedule.EndDate = day(2009, 12, 31);
    schedule.Hold = true;
    schedule.ScheduleType = ScheduleCode::Monthly;

    TTransaction transaction;
    transaction.Id = 99;
    transaction.ScheduleType = ScheduleCode::Weekly;
    // Date, type, amounts, category and notes are copied, and ScheduleId is set to the schedule's
    // Id. The transaction's own Id (99) and ScheduleType (Weekly) stay untouched.
    Schedules::CopyScheduleToTransaction(schedule, transaction);
    QCOMPARE(transaction.Id, 99);
    QCOMPARE(transaction.ScheduleType, int(ScheduleCode::Weekly));
    QCOMPARE(transaction.ScheduleId, 7);
    QCOMPARE(transaction.Date, schedule.Date);
    QCOMPARE(transaction.TypeId, ttIncome);
    QCOMPARE(transaction.Inflow, 40.0);
    QCOMPARE(transaction.Outflow, 1.0);
    QCOMPARE(transaction.CategoryId, 5);
    QCOMPARE(transaction.Notes, QStringLiteral("pay"));

    TSchedule made = schedule;
    made.Id = 0;
    // CopySchedule goes the other way. Although made starts as a full copy of schedule, afterwards
    // EndDate is 0, Hold is false and ScheduleType is Random, and Id stays 0 although the
    // transaction's is 99.
    Schedules::CopySchedule(transaction, made);
    QCOMPARE(made.Id, 0);
    QCOMPARE(made.EndDate, 0.0);
    QVERIFY(!made.Hold);
    QCOMPARE(made.ScheduleType, int(ScheduleCode::Random));
    QCOMPARE(made.Date, schedule.Date);
    QCOMPARE(made.Notes, QStringLiteral("pay"));

    // With the fixture's scheduleEditor prompt set, EditScheduleDialog returns that prompt's
    // result (6) and keeps its edits. With the prompt cleared, the call returns 2.
    f.prompts.scheduleEditor = [](TSchedule &edited) {
        edited.Notes = QStringLiteral("edited");
        return 6;
    };
    QCOMPARE(f.dm->schedules().EditScheduleDialog(made), 6);
    QCOMPARE(made.Notes, QStringLiteral("edited"));
    f.prompts.scheduleEditor = nullptr;
    QCOMPARE(f.dm->schedules().EditScheduleDialog(made), 2);
}

void TestSchedules::closedConnectionDoesNothing()
{
    DataModuleFixture f;
    Tdm &dm = *f.dm;
    const int id = addSchedule(f, "#2009-03-01#", "NULL", "0");
    // Once the data sets are closed, each call below must return false or empty, and the refresh
    // must not reopen quSchedule.
    dm.CloseDataSets();
    QVERIFY(!dm.IsConnected());

    TSchedule schedule;
    QVERIFY(!dm.schedules().UpdateSchedule(schedule));
    TTransaction occurrence;
    occurrence.Date = day(2009, 3, 1);
    occurrence.ScheduleId = id;
    QVERIFY(!dm.schedules().ApproveOccurrence(occurrence));
    QCOMPARE(collect(dm, 0).size(), size_t(0));
    dm.schedules().RefreshSchedules(0);
    QVERIFY(!dm.schedules().quSchedule().isOpen());
}

QTEST_GUILESS_MAIN(TestSchedules)
#include "tst_schedules.moc"
