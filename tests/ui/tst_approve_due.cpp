/*
 * Checks ApproveDue and its approval dialog against a main-window fixture whose today is fixed at
 * 14 March 2024. Each test seeds schedules with addSchedule and queues a script on f.ui.approvals;
 * the script inspects or edits the dialog and returns its modal result. The test then checks
 * ApproveDue's count of stored rows, the transactions table and each schedule's next date. Dates
 * are compared as the numeric day values that day() returns, which is the form tdate and tnext
 * hold. Assertions inside a script sit in an inner lambda that is called at once, because QCOMPARE
 * returns from the function it is in and the script must still return an int.
 */
#include "BudgetRows.h"
#include "MainWindowFixture.h"

#include "clock.h"
#include "engine/DbError.h"
#include "form_approve_transactions.h"
#include "formats.h"
#include "modal_results.h"
#include "schedule_rules.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

using namespace BudgetRows;

namespace {

// The fixed today for every test; init hands it to Clock, so due dates are counted from it.
const QDate today(2024, 3, 14);

double day(int offset)
{
    // Turns an offset from today into the numeric day value that tdate and tnext are compared
    // against; for example, day(-3) stands for the 11th.
    return Dates::toDays(today.addDays(offset));
}

int storedTransactions(Tdm &dm)
{
    // Counts every stored transaction, read from the result column named n.
    return dm.ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions"), QStringLiteral("n")).toInt();
}

double storedNext(Tdm &dm, int schedule)
{
    // Reads the stored next date of the schedule with the given atid, as the same numeric day
    // value that day() yields.
    return dm
        .ExecScalar(QStringLiteral("SELECT tnext FROM schedule WHERE atid=%1").arg(schedule), QStringLiteral("tnext"))
        .toDouble();
}

QStringList column(const TfmApproveTransactions &dialog, int col)
{
    // Texts of one column, top row first, in the order the dialog lists them.
    QStringList texts;
    for (int row = 0; row < dialog.RowCount(); ++row)
        texts << dialog.lvApprove()->item(row, col)->text();
    return texts;
}

QList<bool> checks(const TfmApproveTransactions &dialog)
{
    // One entry per row, true when that row's first-column item is checked; column 0 holds the
    // check box.
    QList<bool> states;
    for (int row = 0; row < dialog.RowCount(); ++row)
        states << (dialog.lvApprove()->item(row, 0)->checkState() == Qt::Checked);
    return states;
}

} // namespace

class TestApproveDue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Clock::setToday(today); }
    void cleanup() { Clock::setToday(QDate()); }

    void nothingDueShowsNoDialog()
    {
        MainWindowFixture f;
        // None of these three schedules is offered: one is due tomorrow, one is overdue but held,
        // and one is a Random schedule. So no dialog opens and nothing is applied.
        addSchedule(*f.dm, ttExpense, 10, 0, ScheduleCode::Daily, today.addDays(1));
        addSchedule(*f.dm, ttExpense, 10, 0, ScheduleCode::Daily, today.addDays(-5), {}, true); // held
        addSchedule(*f.dm, ttExpense, 10, 0, ScheduleCode::Random, today.addDays(-5));
        QCOMPARE(ApproveDue(*f.dm, f.ui, 0), 0);
        QCOMPARE(f.ui.approveDialogs, 0);
    }

    // Rows sorted by type name, one schedule's rows by date, every row and "Select All" checked,
    // texts formatted; "Select All" unchecks and checks every row.
    void listsDueOccurrences()
    {
        MainWindowFixture f;
        const int rent = addCategory(*f.dm, QStringLiteral("Rent"), ttExpense);
        const int salary = addCategory(*f.dm, QStringLiteral("Salary"), ttIncome);
        addSchedule(*f.dm, ttIncome, 1234.5, salary, ScheduleCode::Monthly, today.addDays(-1), {}, false,
                    QStringLiteral("pay"));
        // The daily schedule, starting three days ago, gives four rows, the 11th to the 14th; the
        // monthly one, starting yesterday, gives one. The daily rows come first because Daily
        // sorts before Monthly.
        addSchedule(*f.dm, ttExpense, 7, rent, ScheduleCode::Daily, today.addDays(-3));
        f.ui.approvals.enqueue([](TfmApproveTransactions &dialog) {
            [&] {
                QCOMPARE(column(dialog, 0), QStringList({"Daily", "Daily", "Daily", "Daily", "Monthly"}));
                QCOMPARE(column(dialog, 1), QStringList({Formats::formatDate(day(-3)), Formats::formatDate(day(-2)),
                                                         Formats::formatDate(day(-1)), Formats::formatDate(day(0)),
                                                         Formats::formatDate(day(-1))}));
                QCOMPARE(column(dialog, 2), QStringList({"Rent", "Rent", "Rent", "Rent", "Salary"}));
                // Column 3 is inflow and column 4 is outflow; a zero amount shows as a single
                // space, as the salary's outflow and the rent's inflow do.
                QCOMPARE(column(dialog, 3), QStringList({" ", " ", " ", " ", "1,234.50"}));
                QCOMPARE(column(dialog, 4), QStringList({"7.00", "7.00", "7.00", "7.00", " "}));
                QCOMPARE(column(dialog, 5), QStringList({"", "", "", "", "pay"}));
                QCOMPARE(checks(dialog), QList<bool>({true, true, true, true, true}));
                QVERIFY(dialog.ckSelectAll()->isChecked());

                dialog.ckSelectAll()->click();
                QCOMPARE(checks(dialog), QList<bool>({false, false, false, false, false}));
                dialog.ckSelectAll()->click();
                QCOMPARE(checks(dialog), QList<bool>({true, true, true, true, true}));
            }();
            // Cancel closes the dialog, so nothing is stored and ApproveDue returns 0.
            return int(ModalResult::Cancel);
        });
        QCOMPARE(ApproveDue(*f.dm, f.ui, 0), 0);
        QCOMPARE(f.ui.approveDialogs, 1);
        QCOMPARE(storedTransactions(*f.dm), 0);
    }

    // A daily schedule due since three days ago (four rows); the script unchecks rows and answers.
    void proceedStoresCheckedRows_data()
    {
        QTest::addColumn<QList<int>>("unchecked");
        QTest::addColumn<bool>("selectAllOff");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("applied");
        QTest::addColumn<QList<double>>("storedDays");
        QTest::addColumn<double>("next");

        // Worked case: the rows are days -3 to 0, and the next date becomes the day after the
        // latest checked row. With row 0 unchecked that is still day 1. With row 3 unchecked it is
        // day 0, so that occurrence is offered again. With nothing checked, or on cancel, it stays
        // at day -3.
        QTest::newRow("all") << QList<int>() << false << int(ModalResult::Ok) << 4
                             << QList<double>({day(-3), day(-2), day(-1), day(0)}) << day(1);
        QTest::newRow("first unchecked: moves past it") << QList<int>({0}) << false << int(ModalResult::Ok) << 3
                                                        << QList<double>({day(-2), day(-1), day(0)}) << day(1);
        QTest::newRow("last unchecked: offered again") << QList<int>({3}) << false << int(ModalResult::Ok) << 3
                                                       << QList<double>({day(-3), day(-2), day(-1)}) << day(0);
        QTest::newRow("none checked") << QList<int>() << true << int(ModalResult::Ok) << 0 << QList<double>()
                                      << day(-3);
        QTest::newRow("cancel") << QList<int>() << false << int(ModalResult::Cancel) << 0 << QList<double>() << day(-3);
    }
    void proceedStoresCheckedRows()
    {
        QFETCH(QList<int>, unchecked);
        QFETCH(bool, selectAllOff);
        QFETCH(int, answer);
        QFETCH(int, applied);
        QFETCH(QList<double>, storedDays);
        QFETCH(double, next);

        MainWindowFixture f;
        const int schedule = addSchedule(*f.dm, ttExpense, 5, 0, ScheduleCode::Daily, today.addDays(-3));
        f.ui.approvals.enqueue([&](TfmApproveTransactions &dialog) {
            if (selectAllOff)
                dialog.ckSelectAll()->click();
            for (const int row : unchecked)
                dialog.lvApprove()->item(row, 0)->setCheckState(Qt::Unchecked);
            return answer;
        });
        QCOMPARE(ApproveDue(*f.dm, f.ui, 0), applied);

        QList<double> days;
        // Reopened so the table reads the rows ApproveDue has just written before it is walked.
        f.dm->transactions().tbTransactions().close();
        f.dm->transactions().tbTransactions().open();
        for (f.dm->transactions().tbTransactions().first(); !f.dm->transactions().tbTransactions().eof(); f.dm->transactions().tbTransactions().next()) {
            QCOMPARE(f.dm->transactions().tbTransactions().value(QStringLiteral("atid")).toInt(), schedule);
            days << f.dm->transactions().tbTransactions().value(QStringLiteral("tdate")).toDouble();
        }
        // Sorted because the test asserts only which days were stored, not the order they come
        // back in.
        std::sort(days.begin(), days.end());
        QCOMPARE(days, storedDays);
        QCOMPARE(storedNext(*f.dm, schedule), next);
    }

    // A double click edits the occurrence; a saved edit rewrites the row and is what gets stored,
    // and the schedule moves to its next date after the new date. A cancelled edit changes nothing.
    void editedOccurrenceIsStored()
    {
        MainWindowFixture f;
        const int schedule = addSchedule(*f.dm, ttExpense, 5, 0, ScheduleCode::Monthly, today.addDays(-1));
        f.ui.approvals.enqueue([&](TfmApproveTransactions &dialog) {
            dialog.lvApprove()->selectRow(0);
            // The first editor changes the notes but returns false, so the row must keep its empty
            // notes, as the check on column 5 shows.
            f.prompts.transactionEditor = [](TTransaction &occurrence) {
                occurrence.Notes = QStringLiteral("dropped");
                return false;
            };
            dialog.lvApproveDblClick();
            // The second editor returns true, so its date 40 days ahead and its outflow of 8.25
            // replace the row's texts, and the row stays checked.
            f.prompts.transactionEditor = [](TTransaction &occurrence) {
                occurrence.Date = day(40);
                occurrence.Outflow = 8.25;
                return true;
            };
            dialog.lvApproveDblClick();
            [&] {
                QCOMPARE(dialog.lvApprove()->item(0, 1)->text(), Formats::formatDate(day(40)));
                QCOMPARE(dialog.lvApprove()->item(0, 4)->text(), QStringLiteral("8.25"));
                QCOMPARE(dialog.lvApprove()->item(0, 5)->text(), QString());
                QCOMPARE(dialog.lvApprove()->item(0, 0)->checkState(), Qt::Checked);
            }();
            return int(ModalResult::Ok);
        });
        QCOMPARE(ApproveDue(*f.dm, f.ui, 0), 1);
        QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT tdate FROM transactions"), QStringLiteral("tdate")).toDouble(),
                 day(40));
        QCOMPARE(
            f.dm->ExecScalar(QStringLiteral("SELECT outflow FROM transactions"), QStringLiteral("outflow")).toDouble(),
            8.25);
        // The monthly schedule has one row, so one transaction is stored, and the next date is
        // computed from the edited date rather than from yesterday.
        QCOMPARE(storedNext(*f.dm, schedule), NextScheduleDate(ScheduleCode::Monthly, day(40)));
    }

    // After an edit the columns fit their texts again and Notes still reaches the list's right
    // edge.
    void notesFillTheListAfterAnEdit()
    {
        MainWindowFixture f;
        addSchedule(*f.dm, ttExpense, 5, 0, ScheduleCode::Monthly, today.addDays(-1), {}, false,
                    QStringLiteral("Monthly rent for the flat"));
        int gap = -1;
        f.ui.approvals.enqueue([&](TfmApproveTransactions &dialog) {
            // Shown and exposed first so the list has a real viewport width to measure.
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return int(ModalResult::Cancel);
            dialog.lvApprove()->selectRow(0);
            f.prompts.transactionEditor = [](TTransaction &occurrence) {
                occurrence.Notes = QStringLiteral("x");
                return true;
            };
            dialog.lvApproveDblClick();
            const QHeaderView &header = *dialog.lvApprove()->horizontalHeader();
            // This is zero only when the header's columns together span the whole viewport, that
            // is, when Notes reaches the right edge after the refit.
            gap = dialog.lvApprove()->viewport()->width() - header.length();
            return int(ModalResult::Cancel);
        });
        ApproveDue(*f.dm, f.ui, 0);
        QCOMPARE(gap, 0);
    }

    // One approval is one database transaction: a refused second row, or a refused move of a
    // schedule, leaves nothing of it, and the same rows are offered again.
    void refusedRowStoresNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        // The first trigger lets one transaction in and refuses the next; the second refuses
        // moving the next date of a schedule whose stype is 4.
        QTest::newRow("second transaction") << "BEFORE INSERT ON transactions WHEN (SELECT count(*) FROM "
                                               "transactions) >= 1";
        QTest::newRow("schedule move") << "BEFORE UPDATE OF tnext ON schedule WHEN new.stype = 4";
    }
    void refusedRowStoresNothing()
    {
        QFETCH(QString, trigger);
        MainWindowFixture f;
        const int daily = addSchedule(*f.dm, ttExpense, 5, 0, ScheduleCode::Daily, today.addDays(-1));
        const int monthly = addSchedule(*f.dm, ttIncome, 9, 0, ScheduleCode::Monthly, today);
        // Created with plain SQL on the connection; RAISE(ABORT) makes the statement fail with the
        // message refused, which must reach the caller as a DbError.
        f.dm->connection().executeNative(
            QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(trigger));
        f.ui.approvals.enqueue([](TfmApproveTransactions &) { return int(ModalResult::Ok); });
        try {
            ApproveDue(*f.dm, f.ui, 0);
            QFAIL("the refusal was not reported");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains(QLatin1String("refused")), qPrintable(error.message()));
        }
        // Dropped before the checks so the second approval below can succeed.
        f.dm->connection().executeNative(QStringLiteral("DROP TRIGGER refuse"));
        QCOMPARE(storedTransactions(*f.dm), 0);
        QCOMPARE(storedNext(*f.dm, daily), day(-1));
        QCOMPARE(storedNext(*f.dm, monthly), day(0));

        int offered = 0;
        f.ui.approvals.enqueue([&offered](TfmApproveTransactions &dialog) {
            offered = dialog.RowCount();
            return int(ModalResult::Ok);
        });
        // The same three rows come back: the daily schedule's yesterday and today, and the monthly
        // one's today. All three are now stored.
        QCOMPARE(ApproveDue(*f.dm, f.ui, 0), 3);
        QCOMPARE(offered, 3);
        QCOMPARE(storedTransactions(*f.dm), 3);
    }

    // The list as drawn: check boxes in the first column, whole rows selected, odd rows light green.
    void listLooksRight()
    {
        MainWindowFixture f;
        addSchedule(*f.dm, ttExpense, 5, 0, ScheduleCode::Daily, today.addDays(-2));
        f.ui.approvals.enqueue([](TfmApproveTransactions &dialog) {
            [&] {
                dialog.show();
                QVERIFY(QTest::qWaitForWindowExposed(&dialog));
                QTableWidget &list = *dialog.lvApprove();
                QVERIFY(list.item(0, 0)->flags() & Qt::ItemIsUserCheckable);
                QVERIFY(!(list.item(0, 1)->flags() & Qt::ItemIsUserCheckable));
                // Selecting row 2 must select one index per column, which shows that whole rows
                // are selected.
                list.selectRow(2);
                QCOMPARE(list.selectionModel()->selectedIndexes().size(), list.columnCount());
                // The selection and current item are cleared so the grab shows the plain row
                // colors.
                list.clearSelection();
                list.setCurrentItem(nullptr);
                const QImage image = list.viewport()->grab().toImage();
                const auto shade = [&](int row) {
                    const QRect cell = list.visualItemRect(list.item(row, 5));
                    // The cell center is in logical pixels; multiplying by the image's device
                    // pixel ratio finds the same spot in the grabbed image.
                    return image.pixelColor(cell.center() * image.devicePixelRatio());
                };
                // Of rows 0 to 2, only row 1 takes the light green shade; the others keep the
                // palette's base color.
                QCOMPARE(shade(0), list.palette().color(QPalette::Base));
                QCOMPARE(shade(1), QColor(204, 255, 204));
                QCOMPARE(shade(2), list.palette().color(QPalette::Base));
            }();
            return int(ModalResult::Cancel);
        });
        QCOMPARE(ApproveDue(*f.dm, f.ui, 0), 0);
    }

    // Every occurrence is listed, and the columns before Notes are as wide as the list's own fit
    // to every row would make them, whichever row holds the widest text; Notes keeps its whole
    // text for the tooltip.
    void columnsFitTheWidestRow_data()
    {
        // rows is dailyDays plus one daily rows, plus three weekly ones for days -14, -7 and 0;
        // for example, 20 + 1 + 3 = 24 and 500 + 1 + 3 = 504.
        QTest::addColumn<double>("bonus");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("dailyDays");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<int>("rows");

        // Rows: the daily schedule's, then the weekly one's three (widest amount and category).
        QTest::newRow("widest rows last") << 1234567.5 << "A rather long category name" << 20 << QString() << 24;
        QTest::newRow("huge amount") << 987654321012.75 << "Bonus" << 5 << QString() << 9;
        QTest::newRow("long note") << 12.0 << "Bonus" << 3 << QString(50, QLatin1Char('W')) << 7;
        QTest::newRow("many rows") << 99999.99 << "Wide category name WWWWWWWWWW" << 500 << "note" << 504;
    }
    void columnsFitTheWidestRow()
    {
        QFETCH(double, bonus);
        QFETCH(QString, category);
        QFETCH(int, dailyDays);
        QFETCH(QString, notes);
        QFETCH(int, rows);

        MainWindowFixture f;
        const int rent = addCategory(*f.dm, QStringLiteral("Rent"), ttExpense);
        const int wide = addCategory(*f.dm, category, ttIncome);
        addSchedule(*f.dm, ttExpense, 7, rent, ScheduleCode::Daily, today.addDays(-dailyDays));
        addSchedule(*f.dm, ttIncome, bonus, wide, ScheduleCode::Weekly, today.addDays(-14), {}, false, notes);
        f.ui.approvals.enqueue([&](TfmApproveTransactions &dialog) {
            [&] {
                QTableWidget &list = *dialog.lvApprove();
                QCOMPARE(dialog.RowCount(), rows);
                QCOMPARE(column(dialog, 2).count(category), 3);
                QCOMPARE(column(dialog, 3).count(Formats::formatFloat(Formats::ListMoney, bonus)), 3);
                // The last row belongs to the weekly schedule, since Weekly sorts after Daily; its
                // tooltip must hold the whole notes text, whether empty or 50 characters long.
                QCOMPARE(list.item(rows - 1, 5)->toolTip(), notes);
                QCOMPARE(column(dialog, 1).first(), Formats::formatDate(day(-dailyDays)));
                QVector<int> fitted;
                for (int column = 0; column < 5; ++column)
                    fitted << list.columnWidth(column);
                // Each of the first five columns is shrunk to 10 and refitted by the list itself,
                // and that fit must equal the width the dialog set; Notes, column 5, is left out.
                for (int column = 0; column < 5; ++column) {
                    list.setColumnWidth(column, 10);
                    list.resizeColumnToContents(column);
                    QCOMPARE(fitted[column], list.columnWidth(column));
                }
            }();
            return int(ModalResult::Cancel);
        });
        QCOMPARE(ApproveDue(*f.dm, f.ui, 0), 0);
        QCOMPARE(f.ui.approveDialogs, 1);
    }

    // The window approves once, at its first activation.
    void runsAtFirstActivation()
    {
        MainWindowFixture f;
        addSchedule(*f.dm, ttExpense, 5, 0, ScheduleCode::Daily, today);
        f.ui.approvals.enqueue([](TfmApproveTransactions &) { return int(ModalResult::Ok); });
        // Activated twice, but only the first activation opens the dialog and stores today's row.
        f.window->FormActivate();
        f.window->FormActivate();
        QCOMPARE(f.ui.approveDialogs, 1);
        QCOMPARE(storedTransactions(*f.dm), 1);
    }
};

QTEST_MAIN(TestApproveDue)
#include "tst_approve_due.moc"
