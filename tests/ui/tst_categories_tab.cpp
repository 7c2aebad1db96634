// The Categories tab: new, edit and delete of categories, the "Set Category" menu and the move of
// transactions, the six-month chart and the side-bar picker following the chosen category.
#include "BudgetRows.h"
#include "CategoryChart.h"
#include "GridWindowFixture.h"
#include "Storage.h"
#include "areas/SideBar.h"
#include "engine/DbError.h"
#include "widgets/CategoryPicker.h"

#include <QAction>
#include <QLineSeries>
#include <QMenu>
#include <QSplitter>
#include <QTest>

using namespace BudgetRows;

namespace {

// Looks the action up by object name anywhere below the window (findChild searches recursively by
// default) and ends the whole run with qFatal if none is found, so a renamed action fails loudly
// instead of handing a null pointer to trigger().
QAction *action(TfmMain &window, const char *name)
{
    auto *found = window.findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

// Joins the notes of every row in record order with '|', so one comparison checks both which rows
// remain and their order; rows bread and jam give "bread|jam", and an empty data set gives an
// empty string.
QString notesOf(const DataSet &dataSet)
{
    QStringList notes;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        notes << dataSet.valueAt(row, QStringLiteral("notes")).toString();
    return notes.join(QLatin1Char('|'));
}

// The captions of the "Set Category" menu as it opens, and which of them carry a picture.
QStringList openSetCategoryMenu(TfmMain &window, QStringList *withPicture = nullptr)
{
    // The popup handler fills the menu as it would just before showing it, so reading its actions
    // afterwards gives the captions a user would see.
    window.categoriesTab().pmCategoryPopup();
    QStringList captions;
    for (const QAction *item : window.categoriesTab().categoryMenu().actions()) {
        captions << item->text();
        // Passing no list skips the icon check, which is how the second opening in setCategoryMenu
        // compares captions only.
        if (withPicture && !item->icon().isNull())
            withPicture->append(item->text());
    }
    return captions;
}

// Food, Rent and Travel (expenses; Food and Travel coloured), Salary and Bonus (incomes); in
// March 2024 transactions of Food and Salary, one without a category and a schedule of Food.
struct Book
{
    // Everything is written through the data module before f.open(), so the window loads these
    // rows when it opens; Rent and Bonus get no transactions, which leaves them free for the
    // delete and move tests.
    explicit Book(GridWindowFixture &f)
    {
        food = addCategory(f.dm(), QStringLiteral("Food"), ttExpense, clOlive, RGBColor(255, 230, 160));
        rent = addCategory(f.dm(), QStringLiteral("Rent"), ttExpense);
        travel = addCategory(f.dm(), QStringLiteral("Travel"), ttExpense, clNavy, RGBColor(170, 200, 255));
        salary = addCategory(f.dm(), QStringLiteral("Salary"), ttIncome);
        bonus = addCategory(f.dm(), QStringLiteral("Bonus"), ttIncome, clGreen, RGBColor(190, 240, 190));
        addTransaction(f.dm(), QDate(2024, 3, 2), ttExpense, 12, food, QStringLiteral("bread"));
        addTransaction(f.dm(), QDate(2024, 3, 3), ttIncome, 900, salary, QStringLiteral("pay"));
        // Category key 0 files this transaction under the category-less row, which the tests reach
        // by locating catid 0.
        addTransaction(f.dm(), QDate(2024, 3, 4), ttExpense, 7, 0, QStringLiteral("lost receipt"));
        // The Food schedule with notes "market" lets editCategory check that a rename also reaches
        // the schedule list.
        addSchedule(f.dm(), ttExpense, 5, food, ScheduleCode::Monthly, QDate(2024, 4, 1), {}, false,
                    QStringLiteral("market"));
        f.main().CategoriesChanged(); // the side-bar picker offers them
        f.open();
    }
    // Each key stays 0 until the constructor stores the id that addCategory returns.
    int food = 0;
    int rent = 0;
    int travel = 0;
    int salary = 0;
    int bonus = 0;
};

} // namespace

// Most tests build their own fixture and Book, so no row of one data table sees the data or window
// state left by another.
class TestCategoriesTab final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fixed en_US locale keeps month captions such as "Oct,23" and the prompt texts comparable
    // as written, whatever the machine's locale is.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void newCategoryOfEachKind_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("type");
        // The row's first column is the object name of the action to trigger; the second is the
        // TypeId the new category must get.
        QTest::newRow("Expense") << "Expense1" << int(ttExpense);
        QTest::newRow("Income") << "Income1" << int(ttIncome);
    }

    void newCategoryOfEachKind()
    {
        QFETCH(QString, item);
        QFETCH(int, type);
        GridWindowFixture f;
        Book book(f);
        // The editor prompt hook names the category Garden and returns true, as if the user
        // confirmed the dialog.
        f.prompts().categoryEditor = [](TCategory &category) {
            category.Name = QStringLiteral("Garden");
            return true;
        };
        action(f.main(), item.toLatin1())->trigger();

        // The lookup goes through the list for that type, so finding Garden there also shows that
        // it was filed under the right kind.
        const TCategory *made = f.dm().categories().CategoryList(type)->Find(QStringLiteral("Garden"));
        QVERIFY(made);
        QCOMPARE(made->TypeId, type);
        // The grid moves to the new category.
        QCOMPARE(f.dm().categories().quCategories().value(QStringLiteral("catid")).toInt(), made->Id);
    }

    // With rows ordered by catid, they follow Book's order (the category-less row, Food, Rent,
    // Travel, Salary, Bonus); Bonus is last, so the cursor goes up to Salary, and Travel is in the
    // middle, so it goes down to Salary.
    void deleteCategory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("currentAfter");
        const QString assigned = QStringLiteral(
            "There are transactions assigned to this category. Please reassign them to another category or delete.");
        // Rent's only transaction is dated 2019, far outside the March 2024 data, so the refusal
        // covers any transaction of the category, not just recent ones.
        QTest::newRow("one transaction years ago: refused") << "Rent" << true << assigned << false << "Rent";
        QTest::newRow("last row: the row above") << "Bonus" << true << "Delete \"Bonus\" category?" << true << "Salary";
        QTest::newRow("middle row: the row below")
            << "Travel" << true << "Delete \"Travel\" category?" << true << "Salary";
        // The question is still asked; answering No leaves the category and the cursor on Travel.
        QTest::newRow("answered No") << "Travel" << false << "Delete \"Travel\" category?" << false << "Travel";
    }

    void deleteCategory()
    {
        QFETCH(QString, name);
        QFETCH(bool, yes);
        QFETCH(QString, said);
        QFETCH(bool, deleted);
        QFETCH(QString, currentAfter);
        GridWindowFixture f;
        Book book(f);
        addTransaction(f.dm(), QDate(2019, 6, 1), ttExpense, 400, book.rent, QStringLiteral("old flat"));
        DataSet &categories = f.dm().categories().quCategories();
        // Sorting fixes the row order, so "the row above" and "the row below" are well defined.
        categories.setSort({{QStringLiteral("catid"), false}});
        QVERIFY(categories.locate(QStringLiteral("name"), name));
        // The delete prompt consumes the queued answer; in the refused case only a message is
        // shown, and the answer is never read.
        f.prompts().confirmations.enqueue(yes);
        action(f.main(), "btCategoryDelete")->trigger();

        // Messages and questions are joined, so the check demands exactly one prompt of either
        // kind, with the expected text.
        QCOMPARE(f.prompts().messages + f.prompts().questions, QStringList{said});
        // The category must be gone from the in-memory list as well as from the data set, or both
        // must keep it.
        QCOMPARE(f.dm().categories().allCategories().IndexOf(name) < 0, deleted);
        QCOMPARE(categories.locate(QStringLiteral("name"), name), !deleted);
        QCOMPARE(categories.valueAt(categories.recNo(), QStringLiteral("name")).toString(), currentAfter);
        // The grid's current row has to follow the data set cursor, which catches a cursor moved
        // without the view being updated.
        QCOMPARE(f.main().categoriesTab().grid().currentIndex().row(), categories.recNo());
    }

    // The category row of transactions without one cannot be edited; a rename shows everywhere; a
    // rename the file refuses leaves the name in every list as the file keeps it.
    void editCategory_data()
    {
        // Row 0 is the category-less row: editing it shows only a message and opens no editor.
        QTest::addColumn<int>("row"); // 0: the row without a category, 1: Food
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("nameAfter");
        QTest::newRow("no category") << 0 << false
                                     << "This category does not exist.\n\rTry to set existing category for "
                                        "transactions below"
                                     << "";
        QTest::newRow("renamed") << 1 << false << ""
                                 << "Groceries";
        // A trigger aborts every update of categories, so the rename throws DbError and every list
        // must still read Food.
        QTest::newRow("rename refused by the file") << 1 << true << ""
                                                    << "Food";
    }

    void editCategory()
    {
        QFETCH(int, row);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        QFETCH(QString, nameAfter);
        GridWindowFixture f;
        Book book(f);
        f.prompts().categoryEditor = [](TCategory &category) {
            category.Name = QStringLiteral("Groceries");
            return true;
        };
        // The trigger is plain SQLite: RAISE(ABORT) makes any UPDATE of categories fail, and it
        // goes in through executeNative before the edit starts.
        if (refused)
            f.dm().connection().executeNative(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE UPDATE ON categories BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        DataSet &categories = f.dm().categories().quCategories();
        QVERIFY(categories.locate(QStringLiteral("catid"), row == 0 ? 0 : book.food));
        // The transactions list is put on Salary's "pay" row before the edit, so it is not already
        // on a Food row.
        QVERIFY(f.dm().transactions().quTransactions().locate(QStringLiteral("notes"), QStringLiteral("pay")));

        // The DbError has to propagate out of the click handler to the caller; catching it inside
        // the handler would fail this row.
        if (refused)
            QVERIFY_THROWS_EXCEPTION(DbError, f.main().categoriesTab().btCategoryEditClick());
        else
            f.main().categoriesTab().btCategoryEditClick();

        QCOMPARE(f.prompts().messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (row == 0)
            return;
        // Reads the name straight from the table, so the check does not rely on any list the
        // window caches.
        const QString stored =
            f.dm().ExecScalar(QStringLiteral("SELECT name FROM categories WHERE catid=%1").arg(book.food)).toString();
        QCOMPARE(stored, nameAfter);
        // After a refused rename, every later check expects Food, so none of the lists may show
        // Groceries.
        QCOMPARE(f.dm().categories().CategoryName(0, book.food), nameAfter);
        QCOMPARE(f.dm().categories().expenseCategories().IndexOf(nameAfter) > 0, true);
        // The schedule and the "bread" transaction are Food rows whose name column comes from the
        // category, so they show whether the new name reached the other lists.
        QVERIFY(f.dm().schedules().quSchedule().locate(QStringLiteral("notes"), QStringLiteral("market")));
        QCOMPARE(f.dm().schedules().quSchedule().value(QStringLiteral("name")).toString(), nameAfter);
        QVERIFY(f.dm().transactions().quTransactions().locate(QStringLiteral("notes"), QStringLiteral("bread")));
        QCOMPARE(f.dm().transactions().quTransactions().value(QStringLiteral("name")).toString(), nameAfter);
        // The cursor checks are skipped after the refusal, since the thrown error leaves no
        // guarantee about where the lists stand.
        if (!refused) {
            // Every list stays on its row.
            QCOMPARE(categories.value(QStringLiteral("catid")).toInt(), book.food);
            QCOMPARE(categories.value(QStringLiteral("name")).toString(), nameAfter);
        }
    }

    // The menu offers the categories of the current row's type except the current one; the row
    // without a type gets the expense categories. Pictures appear only for the coloured ones:
    // Food, Travel and Bonus.
    void setCategoryMenu_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("withPicture");
        QTest::newRow("income category") << "Salary" << QStringList{"Bonus"} << QStringList{"Bonus"};
        QTest::newRow("expense category") << "Food" << QStringList{"Rent", "Travel"} << QStringList{"Travel"};
        QTest::newRow("row without a type")
            << "" << QStringList{"Food", "Rent", "Travel"} << QStringList{"Food", "Travel"};
    }

    void setCategoryMenu()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, withPicture);
        GridWindowFixture f;
        Book book(f);
        // The category-less row is reached by catid 0, because its name is empty.
        const bool located = current.isEmpty() ? f.dm().categories().quCategories().locate(QStringLiteral("catid"), 0)
                                               : f.dm().categories().quCategories().locate(QStringLiteral("name"), current);
        QVERIFY(located);
        QStringList pictured;
        QCOMPARE(openSetCategoryMenu(f.main(), &pictured), captions);
        QCOMPARE(pictured, withPicture);
        // Opened again, the menu is made anew rather than added to.
        QCOMPARE(openSetCategoryMenu(f.main()), captions);
    }

    // Five transactions of Food; some selected, one current; all selected move to Rent.
    void moveSelectedTransactions_data()
    {
        // Selected rows, the current row, the notes expected to stay under Food and the current
        // note after the move.
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("currentAfter");
        // Rows a to e: with 0, 1 and 4 selected, a, b and e move, leaving c|d; the current row b
        // moved, so the cursor goes to c, the next row left.
        QTest::newRow("three, the next row stays") << QList<int>{0, 1, 4} << 1 << "c|d"
                                                   << "c";
        // Here the current row e is last and moves, so the cursor falls back to d, the nearest row
        // left before it.
        QTest::newRow("three, current last: the row before") << QList<int>{0, 1, 4} << 4 << "c|d"
                                                             << "d";
        // b, c and d move while c is current; the row after it moved too, and the cursor ends on
        // a.
        QTest::newRow("three, the next row moved too") << QList<int>{1, 2, 3} << 2 << "a|e"
                                                       << "a";
        // With nothing selected, only the current row c moves, and the cursor goes to d.
        QTest::newRow("only the current row") << QList<int>{} << 2 << "a|b|d|e"
                                              << "d";
    }

    void moveSelectedTransactions()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        QFETCH(QString, left);
        QFETCH(QString, currentAfter);
        GridWindowFixture f;
        Book book(f);
        // Clearing every transaction leaves Food with exactly these five rows and Rent with none,
        // so the counts below equal the rows moved.
        f.dm().connection().execute(QStringLiteral("DELETE FROM transactions"));
        for (int day = 1; day <= 5; ++day)
            addTransaction(f.dm(), QDate(2024, 3, day), ttExpense, day, book.food, QString(QChar('a' + day - 1)));
        // Reloads the lists so that the category's transaction list shows the five new rows.
        f.main().RefreshAfterChange();
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("catid"), book.food));
        DataGrid *grid = &f.main().categoriesTab().transactionsGrid();
        QCOMPARE(notesOf(f.dm().categories().quTransCat()), QStringLiteral("a|b|c|d|e"));
        QItemSelectionModel *selection = grid->selectionModel();
        // Setting the current row with ClearAndSelect|Rows selects it; when rows are listed, that
        // selection is cleared and exactly those rows are selected.
        selection->setCurrentIndex(grid->model()->index(current, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (!selected.isEmpty()) {
            selection->clearSelection();
            for (const int row : selected)
                selection->select(grid->model()->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Changing the grid's current row moves the data set cursor too, so the move starts from a
        // known row.
        QCOMPARE(f.dm().categories().quTransCat().recNo(), current);

        // The Rent action is found by caption from a freshly built menu, the same way a user would
        // pick it.
        f.main().categoriesTab().pmCategoryPopup();
        QAction *rent = nullptr;
        for (QAction *item : f.main().categoriesTab().categoryMenu().actions()) {
            if (item->text() == QLatin1String("Rent"))
                rent = item;
        }
        QVERIFY(rent);
        rent->trigger();

        QCOMPARE(notesOf(f.dm().categories().quTransCat()), left);
        QCOMPARE(f.dm().categories().quTransCat().value(QStringLiteral("notes")).toString(), currentAfter);
        // Five rows less the ones left: "c|d" has one separator, so two rows are left and three
        // moved; "a|b|d|e" leaves four and moves one.
        const int moved = 5 - int(left.count(QLatin1Char('|'))) - 1;
        QCOMPARE(f.dm()
                     .ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions WHERE catid=%1").arg(book.rent))
                     .toInt(),
                 moved);
        // After the move, the selection shrinks to the current row.
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1); // only the current row, shown selected
        // The category totals show the move.
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("catid"), book.rent));
        // The tcount column of Rent's row has to be refreshed by the move, not just the
        // transaction lists.
        QCOMPARE(f.dm().categories().quCategories().value(QStringLiteral("tcount")).toInt(), moved);
    }

    // The selected rows move all or none: when the file refuses one, none has moved.
    void failedMoveMovesNothing()
    {
        GridWindowFixture f;
        Book book(f);
        // A second Food transaction, so the selection holds two rows and only the "jam" one is
        // refused.
        addTransaction(f.dm(), QDate(2024, 3, 5), ttExpense, 3, book.food, QStringLiteral("jam"));
        f.main().RefreshAfterChange();
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("catid"), book.food));
        f.main().categoriesTab().transactionsGrid().selectAll();
        // The trigger refuses only the jam row; bread's update alone would succeed, so if Food
        // still counts two, bread's change was not kept either.
        f.dm().connection().executeNative(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON transactions WHEN old.notes='jam' "
                           "BEGIN SELECT RAISE(ABORT, 'jam stays'); END"));
        // The method is called directly with the grid and the target key, so the DbError reaches
        // the test.
        QVERIFY_THROWS_EXCEPTION(DbError, f.main().categoriesTab().SetCategoryOfSelected(
                                              &f.main().categoriesTab().transactionsGrid(), book.rent));
        QCOMPARE(f.dm()
                     .ExecScalar(QStringLiteral("SELECT count(*) AS n FROM transactions WHERE catid=%1").arg(book.food))
                     .toInt(),
                 2);
        // The list still shows both rows in their old order, so it was not left holding a partial
        // move.
        QCOMPARE(notesOf(f.dm().categories().quTransCat()), QStringLiteral("bread|jam"));
    }

    void chart_data()
    {
        QTest::addColumn<int>("type");
        // An entry of 0 adds no transaction; otherwise its type may differ from the category's, as
        // with the refund.
        QTest::addColumn<int>("entry"); // 0: none, else the type of the one transaction in March
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("coloured");
        QTest::addColumn<double>("march");
        QTest::newRow("no transactions: six zeros") << int(ttExpense) << 0 << 0.0 << false << 0.0;
        QTest::newRow("expense of 30: +30") << int(ttExpense) << int(ttExpense) << 30.0 << true << 30.0;
        QTest::newRow("income of 50: +50") << int(ttIncome) << int(ttIncome) << 50.0 << false << 50.0;
        // A refund with no expense to offset is plotted below zero, at -10.
        QTest::newRow("lone refund of 10: -10") << int(ttExpense) << int(ttRefund) << 10.0 << true << -10.0;
    }

    void chart()
    {
        QFETCH(int, type);
        QFETCH(int, entry);
        QFETCH(double, amount);
        QFETCH(bool, coloured);
        QFETCH(double, march);
        GridWindowFixture f;
        // A coloured category's line uses its fill colour; one with the default window colours
        // gets a blue line.
        const TColor fill = RGBColor(255, 180, 170);
        const int key = addCategory(f.dm(), QStringLiteral("Watched"), type, coloured ? clMaroon : clWindowText,
                                    coloured ? fill : clWindow);
        if (entry != 0)
            addTransaction(f.dm(), QDate(2024, 3, 15), entry, amount, key);
        // The labels checked below put March 2024 last among the six months, so the one
        // transaction shows at the last point.
        f.open();
        // Chosen while another tab is shown, the chart is drawn when its tab comes into view.
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("catid"), key));
        const CategoryChart &chart = f.main().categoriesTab().chart();
        // Locating the row while another tab is shown only marks the chart stale; showing the tab
        // draws it.
        QVERIFY(chart.isStale());
        f.main().Overview1Click(TfmMain::TabCategories);
        QVERIFY(!chart.isStale());
        QVERIFY(chart.series());
        QCOMPARE(chart.values(), (QVector<double>{0, 0, 0, 0, 0, march}));
        QCOMPARE(chart.labels(), (QStringList{"Oct,23", "Nov,23", "Dec,23", "Jan,24", "Feb,24", "Mar,24"}));
        QCOMPARE(chart.series()->color(), coloured ? QColor(255, 180, 170) : QColor(Qt::blue));
        // The line has to be drawn with a pen three pixels wide.
        QCOMPARE(chart.series()->pen().width(), 3);

        // The chart follows the calendar's month.
        f.main().sideBar().setCalendarDate(QDate(2024, 5, 2));
        f.main().sideBar().mcActivityCalendarClick();
        // The Watched row is located again before reading the chart, so it is known to be the
        // chart's category.
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("catid"), key));
        QCOMPARE(chart.labels().constLast(), QStringLiteral("May,24"));
        QCOMPARE(chart.values(), (QVector<double>{0, 0, 0, march, 0, 0}));
        // Another category's line takes the place of this one.
        const int plain = addCategory(f.dm(), QStringLiteral("Plain"), ttIncome);
        f.main().RefreshAfterChange();
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("catid"), plain));
        QCOMPARE(chart.values(), (QVector<double>{0, 0, 0, 0, 0, 0}));
        QCOMPARE(chart.series()->color(), QColor(Qt::blue));
        // Redrawing replaces the old series instead of adding to them, so only the line and its
        // markers remain.
        QCOMPARE(chart.chart()->series().size(), 2); // the line and its markers, nothing left over
    }

    // The outer points' markers lie whole inside the plot, which clips what lies beyond it.
    void markersStayInsideThePlot_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::newRow("top on a round figure") << QVector<double>{20, 40, 60, 80, 100, 50};
        QTest::newRow("below zero") << QVector<double>{-50, 0, 30, 0, 0, 10};
        QTest::newRow("one small figure") << QVector<double>{0, 0, 0, 0, 0, 0.3};
    }

    void markersStayInsideThePlot()
    {
        QFETCH(QVector<double>, values);
        CategoryChart chart;
        // The chart is tested alone at a small fixed size, with no window or data, so only draw()
        // decides the axis range.
        chart.resize(180, 200);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QVector<CategoryChart::Point> points;
        for (const double value : values)
            points.append({QStringLiteral("Mar,24"), value});
        chart.draw(points, Qt::blue, Qt::black);
        // The short wait lets the chart lay out, so plotArea and mapToPosition give final
        // positions.
        QTest::qWait(50);
        const QRectF plot = chart.chart()->plotArea();
        // The markers are the last series, and half their markerSize is the radius checked at each
        // point's centre.
        const qreal radius = chart.chart()->series().constLast()->property("markerSize").toReal() / 2;
        for (int i = 0; i < values.size(); ++i) {
            // A zero lies on the axis floor, where half its marker may be clipped on purpose.
            if (values[i] == 0)
                continue; // a zero on the axis' floor
            const QPointF centre = chart.chart()->mapToPosition(QPointF(i, values[i]), chart.series());
            QVERIFY2(centre.y() - radius >= plot.top() && centre.y() + radius <= plot.bottom(),
                     qPrintable(QStringLiteral("point %1 at %2 in %3..%4")
                                    .arg(i)
                                    .arg(centre.y())
                                    .arg(plot.top())
                                    .arg(plot.bottom())));
        }
    }

    // Closing the data sets and the connection and then calling the data-change handler must clear
    // the chart rather than draw from missing data.
    void chartIsEmptyWithoutConnection()
    {
        GridWindowFixture f;
        Book book(f);
        f.main().Overview1Click(TfmMain::TabCategories);
        QVERIFY(f.main().categoriesTab().chart().series());
        f.dm().CloseDataSets();
        f.dm().connection().close();
        f.main().categoriesTab().dsCategoriesTotalDataChange();
        // With no connection, series() has to be null, so no line from before the close stays on
        // show.
        QVERIFY(!f.main().categoriesTab().chart().series());
    }

    // The chart's width and the bottom panel's height come back at the next start; the chart is
    // never narrower than 50 pixels.
    void layoutComesBack_data()
    {
        QTest::addColumn<int>("chartWidth");
        QTest::addColumn<int>("storedWidth"); // 0: as the window left it
        QTest::addColumn<int>("expectedWidth");
        QTest::newRow("as left") << 260 << 0 << 260;
        QTest::newRow("stored too narrow") << 260 << 10 << 50;
    }

    void layoutComesBack()
    {
        QFETCH(int, chartWidth);
        QFETCH(int, storedWidth);
        QFETCH(int, expectedWidth);
        MainWindowFixture f;
        const auto showWindow = [&f] {
            f.window->resize(1100, 700);
            f.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        };
        showWindow();
        f.window->Overview1Click(TfmMain::TabCategories);
        auto *beside = qobject_cast<QSplitter *>(f.window->categoriesTab().chart().parentWidget());
        auto *below = qobject_cast<QSplitter *>(f.window->categoriesTab().bottomPanel().parentWidget());
        QVERIFY(beside && below);
        // The first pane gets what is left after the chart and the handle, so the chart pane is
        // exactly chartWidth; the bottom panel gets 230 in the same way.
        beside->setSizes({beside->width() - chartWidth - beside->handleWidth(), chartWidth});
        below->setSizes({below->height() - 230 - below->handleWidth(), 230});
        QCOMPARE(f.window->categoriesTab().chart().width(), chartWidth);

        // A value written after the restart and before the window shows overrides what the window
        // stored, so 10 checks the floor: it comes back as 50.
        f.restart();
        if (storedWidth > 0)
            f.dm->storage().writeInteger(QStringLiteral("fmMain\\Chart1.Width"), storedWidth);
        showWindow(); // on the Transactions tab, as every start
        f.window->Overview1Click(TfmMain::TabCategories);
        QCOMPARE(f.window->categoriesTab().chart().width(), expectedWidth);
        // The bottom panel's height must come back as it was set before the restart.
        QCOMPARE(f.window->categoriesTab().bottomPanel().height(), 230);
    }

    // Closing without showing the tab keeps the sizes read at the start, or stores none: the tab
    // was never laid out, so its sizes mean nothing.
    void unshownTabKeepsItsSizes_data()
    {
        // With a width stored, both sizes are written before the window shows and must survive
        // unchanged; with none, none may be written.
        QTest::addColumn<int>("storedWidth"); // 0: nothing stored
        QTest::newRow("stored") << 260;
        QTest::newRow("first start") << 0;
    }

    void unshownTabKeepsItsSizes()
    {
        QFETCH(int, storedWidth);
        MainWindowFixture f;
        Storage &settings = f.dm->storage();
        if (storedWidth > 0) {
            settings.writeInteger(QStringLiteral("fmMain\\Chart1.Width"), storedWidth);
            settings.writeInteger(QStringLiteral("fmMain\\paCategoriesBottom.Height"), 230);
        }
        // The window is shown, but the Categories tab is never opened before the restart.
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.restart();
        Storage &read = f.dm->storage();
        // Stored only when written before, so closing with an unshown tab writes neither key.
        QCOMPARE(read.valueStored(QStringLiteral("fmMain\\Chart1.Width")), storedWidth > 0);
        QCOMPARE(read.valueStored(QStringLiteral("fmMain\\paCategoriesBottom.Height")), storedWidth > 0);
        if (storedWidth > 0) {
            QCOMPARE(read.readInteger(QStringLiteral("fmMain\\Chart1.Width")), storedWidth);
            QCOMPARE(read.readInteger(QStringLiteral("fmMain\\paCategoriesBottom.Height")), 230);
        }
    }

    // With Expense chosen in the side bar, the picker follows expense rows of this tab only.
    void sideBarPickerFollows_data()
    {
        QTest::addColumn<bool>("tabShown");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("picked");
        QTest::newRow("expense row") << true << "Travel"
                                     << "Travel";
        QTest::newRow("income row") << true << "Bonus"
                                    << "Unknown";
        QTest::newRow("other tab shown") << false << "Travel"
                                         << "Unknown";
    }

    void sideBarPickerFollows()
    {
        QFETCH(bool, tabShown);
        QFETCH(QString, row);
        QFETCH(QString, picked);
        GridWindowFixture f;
        Book book(f);
        // In the last row the tab is never shown, so locating Travel must leave the picker at
        // Unknown.
        if (tabShown)
            f.main().Overview1Click(TfmMain::TabCategories);
        const CategoryPicker &picker = f.main().sideBar().picker();
        // Before any row is located, the picker reads Unknown.
        QCOMPARE(picker.currentText(), QStringLiteral("Unknown"));
        QVERIFY(f.dm().categories().quCategories().locate(QStringLiteral("name"), row));
        // Locating the row alone has to move the picker; an income row leaves it at Unknown.
        QCOMPARE(picker.currentText(), picked);
    }
};

// QTEST_MAIN builds the application and runs each slot, feeding every data table's rows to the
// test of the same name; the .moc include is needed because the Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(TestCategoriesTab)
#include "tst_categories_tab.moc"
