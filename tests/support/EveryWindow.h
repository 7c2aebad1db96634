/*
 * Opens every window of the program in turn over one data module set up by GridWindowFixture, and
 * hands each one to a caller-supplied visitor. BudgetRows writes the rows first: two categories,
 * two transactions, a monthly schedule and a budget. Only then is f.open() called. The main window
 * is sized as on a first start and visited once per tab. After that, each dialog is built on the
 * stack with the main window as its parent, prepared with sample data and passed through
 * detail::visitShown. Each dialog lives in its own block, so it is destroyed before the next one
 * is created.
 */
#pragma once

#include "BudgetRows.h"
#include "GridWindowFixture.h"
#include "form_about.h"
#include "form_approve_transactions.h"
#include "form_backup_setup.h"
#include "form_budgets.h"
#include "form_category.h"
#include "form_db_password.h"
#include "form_exception.h"
#include "form_export.h"
#include "form_import.h"
#include "form_no_connection.h"
#include "form_schedule.h"
#include "form_set_db_password.h"
#include "form_transaction.h"
#include "form_welcome.h"
#include "import/ImportSource.h"
#include "main.h"
#include "modal_results.h"
#include "schedule_rules.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <functional>

// Every window of the program in turn, over a small book with a category of each kind, a budget, a
// due schedule and a transaction: the main window on each of its tabs at its first-start size, then
// each dialog as its command opens it, shown and laid out. The visitor gets a name for messages and
// the window; a test walks its widgets (texts, colours, focus, names).
namespace EveryWindow {

using Visitor = std::function<void(const QString &name, QWidget &window)>;

namespace detail {

// Shows the dialog, waits until it is on screen and laid out, then hands it to the visitor.
inline void visitShown(const std::function<void(const QString &, QWidget &)> &visitor, const QString &name,
                       QWidget &window)
{
    window.show();
    // Making the dialog the active window lets the visitor's focus checks see it as active.
    QApplication::setActiveWindow(&window);
    // On failure, QVERIFY returns from this function, so the visitor is never called for that
    // window and the test is marked failed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Runs the pending show and layout events, so the visitor reads final geometry.
    QCoreApplication::processEvents();
    visitor(name, window);
}

} // namespace detail

inline void visit(const Visitor &visitor)
{
    GridWindowFixture f;
    Tdm &dm = f.dm();
    // Food gets explicit text and back colours, so the colour display has a non-default case;
    // Salary keeps the defaults.
    const int food =
        BudgetRows::addCategory(dm, QStringLiteral("Food"), ttExpense, clBlack, 0x04000000 | RGBColor(204, 255, 153));
    const int salary = BudgetRows::addCategory(dm, QStringLiteral("Salary"), ttIncome);
    // One expense, with outflow 60, and one income, with inflow 800, both in March 2024.
    BudgetRows::addTransaction(dm, QDate(2024, 3, 2), ttExpense, 60, food, QStringLiteral("market"));
    BudgetRows::addTransaction(dm, QDate(2024, 3, 6), ttIncome, 800, salary, QStringLiteral("pay"));
    // A monthly expense of 25 whose next date is 1 March 2024; the approval dialog later collects
    // occurrences from it.
    BudgetRows::addSchedule(dm, ttExpense, 25, food, ScheduleCode::Monthly, QDate(2024, 3, 1));
    dm.budgets().SetBudgets({{food, Budgets::EveryMonth, BudgetRows::money(100)}});
    f.open();
    TfmMain &main = f.main();
    // The size comes from the available geometry of the screen the window is on, as a first start
    // would choose.
    main.resize(main.firstStartSize(main.screen()->availableGeometry()));
    QCoreApplication::processEvents();
    const char *tabs[] = {"main window, Transactions tab", "main window, Recurring tab", "main window, Categories tab",
                          "main window, Overview tab"};
    // The loop uses the tab value as the index into tabs[], so TabTransactions must be 0 and the
    // four names must follow tab order. A new tab needs a name added here.
    for (int tab = TfmMain::TabTransactions; tab <= TfmMain::TabOverview; ++tab) {
        // Switches to the tab; processing events afterwards lets it lay out before the visitor
        // walks it.
        main.Overview1Click(tab);
        QCoreApplication::processEvents();
        visitor(QLatin1String(tabs[tab]), main);
    }

    {
        TfmTransaction dialog(dm, &main);
        TTransaction transaction;
        transaction.TypeId = ttExpense;
        transaction.Date = Dates::toDays(QDate(2024, 3, 10));
        transaction.Outflow = 12.5;
        transaction.CategoryId = food;
        transaction.Notes = QStringLiteral("market");
        dialog.prepare(transaction);
        detail::visitShown(visitor, QStringLiteral("transaction dialog"), dialog);
    }
    {
        TfmCategory dialog(&main);
        TCategory category;
        category.Name = QStringLiteral("Books");
        category.TypeId = ttExpense;
        dialog.prepare(category, dm.categories().expenseCategories());
        detail::visitShown(visitor, QStringLiteral("category dialog"), dialog);
    }
    {
        TfmSchedule dialog(dm, &main);
        TSchedule schedule;
        schedule.TypeId = ttExpense;
        schedule.CategoryId = food;
        schedule.Outflow = 25;
        schedule.Date = Dates::toDays(QDate(2024, 3, 1));
        schedule.ScheduleType = ScheduleCode::Monthly;
        dialog.prepare(schedule);
        detail::visitShown(visitor, QStringLiteral("schedule dialog"), dialog);
    }
    {
        TfmApproveTransactions dialog(dm, &main);
        // Each collected occurrence is moved into the dialog, which then owns it.
        dm.schedules().CollectDueSchedules(
            -1, [&dialog](std::unique_ptr<TTransaction> occurrence) { dialog.AddOccurrence(std::move(occurrence)); });
        detail::visitShown(visitor, QStringLiteral("approval dialog"), dialog);
    }
    {
        TfmBudgets dialog(dm, f.ui(), &main);
        detail::visitShown(visitor, QStringLiteral("Budgets window"), dialog);
    }
    {
        // Two rows under the header Date, Amount, Notes, Category: a negative amount for an
        // expense and a positive one for income, naming the existing categories Food and Salary.
        const QByteArray csv(
            "Date,Amount,Notes,Category\n2024-03-04,-12.50,Bakery,Food\n2024-03-05,900.00,Pay,Salary\n");
        // The source is built from the in-memory csv bytes under the name bank.csv.
        TfmImport dialog(dm.imports(), QStringLiteral("bank.csv"), ImportSource(QStringLiteral("bank.csv"), csv),
                         &main);
        detail::visitShown(visitor, QStringLiteral("import dialog"), dialog);
    }
    {
        // The export range covers March 2024, the month of the seeded rows.
        TfmExport dialog(QDate(2024, 3, 1), QDate(2024, 3, 31), &main);
        detail::visitShown(visitor, QStringLiteral("export dialog"), dialog);
    }
    {
        TfmBackupSetup dialog(&main);
        detail::visitShown(visitor, QStringLiteral("backup settings"), dialog);
    }
    {
        TfmWelcome dialog(&main);
        QString path = QStringLiteral("/tmp/book.mdb");
        dialog.prepare(path, QString());
        detail::visitShown(visitor, QStringLiteral("welcome dialog"), dialog);
    }
    {
        TfmDBPassword dialog(&main);
        detail::visitShown(visitor, QStringLiteral("password dialog"), dialog);
    }
    {
        TfmSetDBPassword dialog(&main);
        detail::visitShown(visitor, QStringLiteral("new password dialog"), dialog);
    }
    {
        TfmNoDBConnection dialog(&main);
        dialog.setDbFileName(QStringLiteral("/tmp/book.mdb"));
        detail::visitShown(visitor, QStringLiteral("no connection dialog"), dialog);
    }
    {
        TfmAbout dialog(QStringLiteral("example.org"), &main);
        detail::visitShown(visitor, QStringLiteral("about box"), dialog);
    }
    {
        TfmException dialog(0, QStringLiteral("example.org"), &main);
        detail::visitShown(visitor, QStringLiteral("report dialog"), dialog);
    }
}

} // namespace EveryWindow
