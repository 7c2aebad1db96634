// The schedule dialog and the window's flow around it: what New, Edit and Recur open with, Save,
// Save & Process (held, Random and due schedules), Cancel, and input that must not be stored.
#include "BudgetRows.h"
#include "MainWindowFixture.h"
#include "NamedChild.h"

#include "clock.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "form_approve_transactions.h"
#include "form_schedule.h"
#include "modal_results.h"
#include "schedule_rules.h"
#include "widgets/AmountEdit.h"
#include "widgets/CategoryPicker.h"
#include "widgets/DateEdit.h"
#include "widgets/NotesEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace BudgetRows;

namespace {

const QDate today(2024, 3, 14);

// The dialog's controls as a test reads and sets them.
struct Controls
{
    explicit Controls(const TfmSchedule &dialog) : dialog(dialog) {}

    const TfmSchedule &dialog;
    QRadioButton *rbOutFlow = child<QRadioButton>(dialog, "rbOutFlow");
    QRadioButton *rbInFlow = child<QRadioButton>(dialog, "rbInFlow");
    DateEdit *edDate = child<DateEdit>(dialog, "edDate");
    DateEdit *edDateEnd = child<DateEdit>(dialog, "edDateEnd");
    QComboBox *cbScheduleType = child<QComboBox>(dialog, "cbScheduleType");
    CategoryPicker *cbCategory = child<CategoryPicker>(dialog, "cbCategory");
    NotesEdit *edNotes = child<NotesEdit>(dialog, "edNotes");
    AmountEdit *edAmount = child<AmountEdit>(dialog, "edAmount");
    QCheckBox *ckScheduleHold = child<QCheckBox>(dialog, "ckScheduleHold");
    QPushButton *btSaveAndProcess = child<QPushButton>(dialog, "btSaveAndProcess");
    QPushButton *btSave = child<QPushButton>(dialog, "btSave");

    // Types into a date box and leaves it, as a user does.
    static void type(DateEdit *box, const QString &text)
    {
        box->lineEdit()->setText(text);
        Q_EMIT box->lineEdit()->textEdited(text);
        box->commit();
    }
};

// Runs the real dialog inside the scripted schedule prompt: check looks at (and may change) the
// controls, then the dialog closes with the given button's result.
void scriptDialog(MainWindowFixture &f, std::function<void(Controls &)> check, int result)
{
    f.prompts.scheduleEditor = [&f, check = std::move(check), result](TSchedule &schedule) {
        TfmSchedule dialog(*f.dm, f.window.get());
        dialog.prepare(schedule);
        Controls controls(dialog);
        check(controls);
        return dialog.finish(result);
    };
}

int count(Tdm &dm, const QString &table)
{
    return dm.ExecScalar(QStringLiteral("SELECT count(*) AS n FROM ") + table, QStringLiteral("n")).toInt();
}

QVariant scheduleValue(Tdm &dm, int id, const char *column)
{
    return dm.ExecScalar(
        QStringLiteral("SELECT %1 AS v FROM schedule WHERE atid=%2").arg(QLatin1String(column)).arg(id),
        QStringLiteral("v"));
}

// The stored transactions as "date type inflow outflow schedule" lines, oldest first.
QStringList storedTransactions(Tdm &dm)
{
    QStringList rows;
    Statement statement = dm.connection().prepareNative(
        QStringLiteral("SELECT tdate, typeid, inflow, outflow, atid FROM transactions ORDER BY tdate, tid"));
    while (statement.step()) {
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(Dates::toDate(statement.value(0).toDouble()).toString(Qt::ISODate))
                    .arg(statement.value(1).toInt())
                    .arg(statement.value(2).toDouble())
                    .arg(statement.value(3).toDouble())
                    .arg(statement.value(4).toInt());
    }
    return rows;
}

} // namespace

class TestScheduleDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_GB"))); }
    void init() { Clock::setToday(today); }
    void cleanup() { Clock::setToday(QDate()); }

    // "New" opens on today, no end, Expense, Daily, Unknown, 0.00, not held, Save & Process the
    // default; Cancel stores nothing.
    void newOpensWithDefaults()
    {
        MainWindowFixture f;
        bool looked = false;
        scriptDialog(
            f,
            [&looked](Controls &c) {
                QCOMPARE(c.edDate->date(), today);
                QVERIFY(!c.edDateEnd->date().isValid());
                QCOMPARE(c.edDateEnd->lineEdit()->placeholderText(), QStringLiteral("no end date"));
                QVERIFY(c.rbOutFlow->isChecked());
                QCOMPARE(c.cbScheduleType->currentText(), QStringLiteral("Daily"));
                QCOMPARE(c.cbCategory->currentText(), QStringLiteral("Unknown"));
                QCOMPARE(c.edAmount->text(), QStringLiteral("0.00"));
                QVERIFY(!c.ckScheduleHold->isChecked());
                QVERIFY(c.btSaveAndProcess->isEnabled());
                QVERIFY(c.btSaveAndProcess->isDefault());
                QVERIFY(!c.btSave->isDefault());
                looked = true;
            },
            ModalResult::Cancel);
        f.window->recurringTab().sbAddNewScheduleClick();
        QVERIFY(looked);
        QCOMPARE(count(*f.dm, QStringLiteral("schedule")), 0);
    }

    // Save & Process follows the two dates.
    void saveAndProcessFollowsDates_data()
    {
        QTest::addColumn<int>("start"); // days from today
        QTest::addColumn<int>("end");   // days from today; 999 no end date
        QTest::addColumn<bool>("enabled");
        QTest::newRow("today") << 0 << 999 << true;
        QTest::newRow("tomorrow") << 1 << 999 << false;
        QTest::newRow("last year") << -365 << 999 << true;
        QTest::newRow("ends on the start") << -2 << -2 << true;
        QTest::newRow("ends before the start") << -2 << -3 << false;
        QTest::newRow("tomorrow, ends later") << 1 << 30 << false;
    }
    void saveAndProcessFollowsDates()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, enabled);
        MainWindowFixture f;
        TSchedule schedule;
        TfmSchedule dialog(*f.dm);
        dialog.prepare(schedule);
        Controls c(dialog);
        c.type(c.edDateEnd, end == 999 ? QString() : c.edDateEnd->formatDate(today.addDays(end)));
        c.type(c.edDate, c.edDate->formatDate(today.addDays(start)));
        QCOMPARE(c.btSaveAndProcess->isEnabled(), enabled);
        QCOMPARE(c.btSaveAndProcess->isDefault(), enabled);
        QCOMPARE(c.btSave->isDefault(), !enabled);
        // An end before the start is saved as it is, but the dialog says what it means.
        QCOMPARE(dialog.hintText().contains(QLatin1String("end date is before")), end != 999 && end < start);
        // And back to today.
        c.type(c.edDate, c.edDate->formatDate(today));
        QCOMPARE(c.btSaveAndProcess->isEnabled(), end == 999 || end >= 0);
    }

    // Text that is no date: the start becomes today, the end becomes "no end date"; an amount that
    // is no number keeps the dialog open with a hint.
    void badInputIsMendedOrRefused()
    {
        MainWindowFixture f;
        TSchedule schedule;
        schedule.Date = Dates::toDays(today.addDays(-10));
        schedule.EndDate = Dates::toDays(today.addDays(10));
        TfmSchedule dialog(*f.dm);
        dialog.prepare(schedule);
        Controls c(dialog);
        c.type(c.edDateEnd, QStringLiteral("soon"));
        QVERIFY(!c.edDateEnd->date().isValid());
        QVERIFY(c.edDateEnd->lineEdit()->text().isEmpty());
        c.type(c.edDate, QStringLiteral("31/02/2024"));
        QCOMPARE(c.edDate->date(), today);
        QVERIFY(dialog.hintText().contains(QLatin1String("not a date")));

        dialog.show();
        c.edAmount->setText(QStringLiteral("twelve"));
        c.btSave->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.hintText().isEmpty());
        dialog.reject();
    }

    // Edit opens the stored row; Save stores the entries; a type code the list does not know opens
    // as Monthly; a refund left on Expense stays a refund.
    void editSavesEntries_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("chooseIncome");
        QTest::addColumn<QString>("shownType");
        QTest::addColumn<int>("storedType");
        QTest::addColumn<int>("storedCode");
        QTest::addColumn<double>("inflow");
        QTest::addColumn<double>("outflow");
        QTest::newRow("expense") << 1 << int(ScheduleCode::Weekly) << false << "Weekly" << 1
                                 << int(ScheduleCode::Weekly) << 0.0 << 40.0;
        QTest::newRow("expense to income")
            << 1 << int(ScheduleCode::Weekly) << true << "Weekly" << 2 << int(ScheduleCode::Weekly) << 40.0 << 0.0;
        QTest::newRow("unknown code") << 1 << 99 << false << "Monthly" << 1 << int(ScheduleCode::Monthly) << 0.0
                                      << 40.0;
        QTest::newRow("refund stays") << 3 << int(ScheduleCode::Monthly) << false << "Monthly" << 3
                                      << int(ScheduleCode::Monthly) << 40.0 << 0.0;
        QTest::newRow("refund to income")
            << 3 << int(ScheduleCode::Monthly) << true << "Monthly" << 2 << int(ScheduleCode::Monthly) << 40.0 << 0.0;
    }
    void editSavesEntries()
    {
        QFETCH(int, typeId);
        QFETCH(int, code);
        QFETCH(bool, chooseIncome);
        QFETCH(QString, shownType);
        QFETCH(int, storedType);
        QFETCH(int, storedCode);
        QFETCH(double, inflow);
        QFETCH(double, outflow);
        MainWindowFixture f;
        const int id = addSchedule(*f.dm, typeId, 40, 0, code, today.addDays(3), {}, false, QStringLiteral("gym"));
        f.dm->schedules().RefreshSchedules(id);
        scriptDialog(
            f,
            [&](Controls &c) {
                QCOMPARE(c.cbScheduleType->currentText(), shownType);
                QCOMPARE(c.edAmount->text(), QStringLiteral("40.00"));
                QVERIFY(c.rbOutFlow->isChecked()); // a refund shows as an expense
                if (chooseIncome)
                    c.rbInFlow->click();
            },
            ModalResult::Ok);
        f.window->recurringTab().ToolButton1Click();
        QCOMPARE(scheduleValue(*f.dm, id, "typeid").toInt(), storedType);
        QCOMPARE(scheduleValue(*f.dm, id, "stype").toInt(), storedCode);
        QCOMPARE(scheduleValue(*f.dm, id, "inflow").toDouble(), inflow);
        QCOMPARE(scheduleValue(*f.dm, id, "outflow").toDouble(), outflow);
        QCOMPARE(scheduleValue(*f.dm, id, "notes").toString(), QStringLiteral("gym"));
        QCOMPARE(count(*f.dm, QStringLiteral("transactions")), 0);
    }

    // Cancel stores nothing, even after the dialog set an unknown type code to Expense in memory.
    void cancelStoresNothing()
    {
        MainWindowFixture f;
        const int id = addSchedule(*f.dm, 5, 12, 0, ScheduleCode::Monthly, today);
        f.dm->schedules().RefreshSchedules(id);
        scriptDialog(
            f, [](Controls &c) { c.edAmount->setValue(99); }, ModalResult::Cancel);
        f.window->recurringTab().ToolButton1Click();
        QCOMPARE(scheduleValue(*f.dm, id, "typeid").toInt(), 5);
        QCOMPARE(scheduleValue(*f.dm, id, "inflow").toDouble(), 12.0);
        QCOMPARE(count(*f.dm, QStringLiteral("transactions")), 0);
    }

    // Recur on an income of 250 from last month: a Random schedule on today, and Save & Process
    // stores it with one income of 250 today linked to it. A refund made recurring stays a refund.
    void recurMakesRandomSchedule_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<bool>("incomeShown");
        QTest::newRow("income") << 2 << true;
        QTest::newRow("refund") << 3 << false;
    }
    void recurMakesRandomSchedule()
    {
        QFETCH(int, typeId);
        QFETCH(bool, incomeShown);
        MainWindowFixture f;
        const int category = addCategory(*f.dm, QStringLiteral("Gifts"), typeId == 2 ? ttIncome : ttExpense);
        addTransaction(*f.dm, today.addMonths(-1), typeId, 250, category, QStringLiteral("from aunt"));
        f.dm->period().SetMonthPeriod(Dates::toDays(today.addMonths(-1)));
        QVERIFY(f.dm->transactions().quTransactions().recordCount() == 1);
        scriptDialog(
            f,
            [&](Controls &c) {
                QCOMPARE(c.edDate->date(), today);
                QCOMPARE(c.rbInFlow->isChecked(), incomeShown);
                QCOMPARE(c.cbScheduleType->currentText(), QStringLiteral("Random"));
                QCOMPARE(c.cbCategory->currentText(), QStringLiteral("Gifts"));
                QCOMPARE(c.edAmount->text(), QStringLiteral("250.00"));
                QCOMPARE(c.edNotes->text(), QStringLiteral("from aunt"));
            },
            ModalResult::SaveAndProcess);
        f.window->transactionsTab().sbMakeRecurringClick();
        QCOMPARE(count(*f.dm, QStringLiteral("schedule")), 1);
        const int id = f.dm->ExecScalar(QStringLiteral("SELECT atid FROM schedule"), QStringLiteral("atid")).toInt();
        QCOMPARE(scheduleValue(*f.dm, id, "stype").toInt(), int(ScheduleCode::Random));
        QCOMPARE(scheduleValue(*f.dm, id, "typeid").toInt(), typeId);
        const QString last = today.addMonths(-1).toString(Qt::ISODate);
        QCOMPARE(storedTransactions(*f.dm),
                 QStringList({QStringLiteral("%1 %2 250 0 0").arg(last).arg(typeId),
                              QStringLiteral("%1 %2 250 0 %3").arg(today.toString(Qt::ISODate)).arg(typeId).arg(id)}));
    }

    // A held monthly schedule due on 10 March: each Save & Process stores one transaction on its
    // next date and moves it one month.
    void heldScheduleProcessesOneAtATime()
    {
        MainWindowFixture f;
        const int id = addSchedule(*f.dm, ttExpense, 30, 0, ScheduleCode::Monthly, QDate(2024, 3, 10), {}, true);
        f.dm->schedules().RefreshSchedules(id);
        scriptDialog(
            f, [](Controls &) {}, ModalResult::SaveAndProcess);
        f.window->recurringTab().ToolButton1Click();
        QCOMPARE(scheduleValue(*f.dm, id, "tnext").toDouble(), Dates::toDays(QDate(2024, 4, 10)));
        // The next date is in April now: the dialog offers Save & Process no more (the script
        // presses it anyway, as the flow's own answer).
        f.window->recurringTab().ToolButton1Click();
        QCOMPARE(scheduleValue(*f.dm, id, "tnext").toDouble(), Dates::toDays(QDate(2024, 5, 10)));
        QCOMPARE(storedTransactions(*f.dm), QStringList({QStringLiteral("2024-03-10 1 0 30 %1").arg(id),
                                                         QStringLiteral("2024-04-10 1 0 30 %1").arg(id)}));
        QCOMPARE(f.ui.approveDialogs, 0);
    }

    // A new weekly schedule from three weeks ago: Save & Process stores it and offers its four
    // occurrences for approval.
    void dueScheduleGoesToApproval()
    {
        MainWindowFixture f;
        scriptDialog(
            f,
            [](Controls &c) {
                c.type(c.edDate, c.edDate->formatDate(today.addDays(-21)));
                c.cbScheduleType->setCurrentIndex(ScheduleTypeIndex(ScheduleCode::Weekly));
                c.edAmount->setValue(15);
                QVERIFY(c.btSaveAndProcess->isEnabled());
            },
            ModalResult::SaveAndProcess);
        int offered = 0;
        f.ui.approvals.enqueue([&offered](TfmApproveTransactions &dialog) {
            offered = dialog.RowCount();
            return int(ModalResult::Ok);
        });
        f.window->recurringTab().sbAddNewScheduleClick();
        QCOMPARE(offered, 4);
        QCOMPARE(count(*f.dm, QStringLiteral("transactions")), 4);
        const int id = f.dm->ExecScalar(QStringLiteral("SELECT atid FROM schedule"), QStringLiteral("atid")).toInt();
        QCOMPARE(scheduleValue(*f.dm, id, "tnext").toDouble(), Dates::toDays(today.addDays(7)));
        // The month shown lists the two of March.
        QCOMPARE(f.dm->transactions().quTransactions().recordCount(), 2);
    }

    // Save & Process of a held or Random schedule is one database transaction: a refused
    // transaction leaves the schedule as it was (not added, not moved).
    void refusedOccurrenceStoresNothing_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("new Random") << true;
        QTest::newRow("held, edited") << false;
    }
    void refusedOccurrenceStoresNothing()
    {
        QFETCH(bool, adding);
        MainWindowFixture f;
        int id = 0;
        if (adding) {
            scriptDialog(
                f, [](Controls &c) { c.cbScheduleType->setCurrentIndex(ScheduleTypeIndex(ScheduleCode::Random)); },
                ModalResult::SaveAndProcess);
        } else {
            id = addSchedule(*f.dm, ttExpense, 30, 0, ScheduleCode::Monthly, QDate(2024, 3, 10), {}, true);
            f.dm->schedules().RefreshSchedules(id);
            scriptDialog(
                f, [](Controls &) {}, ModalResult::SaveAndProcess);
        }
        f.dm->connection().executeNative(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON transactions BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        try {
            adding ? f.window->recurringTab().sbAddNewScheduleClick() : f.window->recurringTab().ToolButton1Click();
            QFAIL("the refusal was not reported");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains(QLatin1String("refused")), qPrintable(error.message()));
        }
        f.dm->connection().executeNative(QStringLiteral("DROP TRIGGER refuse"));
        QCOMPARE(count(*f.dm, QStringLiteral("schedule")), adding ? 0 : 1);
        if (!adding)
            QCOMPARE(scheduleValue(*f.dm, id, "tnext").toDouble(), Dates::toDays(QDate(2024, 3, 10)));
        QCOMPARE(count(*f.dm, QStringLiteral("transactions")), 0);

        // Once the book takes it again, the same action stores both.
        adding ? f.window->recurringTab().sbAddNewScheduleClick() : f.window->recurringTab().ToolButton1Click();
        QCOMPARE(count(*f.dm, QStringLiteral("schedule")), 1);
        QCOMPARE(count(*f.dm, QStringLiteral("transactions")), 1);
    }
};

QTEST_MAIN(TestScheduleDialog)
#include "tst_schedule_dialog.moc"
