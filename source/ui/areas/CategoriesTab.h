#pragma once

#include "colors.h"

#include <QMetaObject>
#include <QObject>
#include <memory>
#include <optional>

class AreaHost;
class BudgetColumns;
class CategoryChart;
class DataGrid;
class GridCommands;
class QAction;
class QLineEdit;
class QMenu;
class QToolBar;
class QWidget;
class Storage;
class Tdm;
class UiPrompts;
struct TCategory;

// The Categories tab: the period's totals per category with their tool bar (new, edit, delete,
// print) and search box; below them the current category's transactions with the "Set Category"
// menu, and beside those the chart of the category's last six months.
class CategoriesTab final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoriesTab)

public:
    // Builds the tool bars, the grids, the chart and their splitters into the tab's page.
    CategoriesTab(Tdm &dm, UiPrompts &prompts, AreaHost &host, GridCommands &grids, QWidget &page);
    ~CategoriesTab() override;

    // The category totals and the category's transactions below them.
    DataGrid &grid() const { return *grCategories; }
    DataGrid &transactionsGrid() const { return *grTransCat; }
    QLineEdit &searchBox() const { return *edSearchCategories; }
    CategoryChart &chart() const { return *Chart1; }
    // The panel below the categories: the transactions' tool bar and list, and the chart.
    QWidget &bottomPanel() const { return *paCategoriesBottom; }
    // The "New" button's menu and the "Set Category" menu.
    QMenu &newCategoryMenu() const { return *pmNewCategory; }
    QMenu &categoryMenu() const { return *pmCategory; }

    // The "New" button's menu items Expense and Income: new category of the item's tag (1 Expense, 2 Income).
    void Income1Click(int tag);
    void btCategoryEditClick();
    void btCategoryDeleteClick();
    void grCategoriesDblClick();
    void sbNewCategoryClick();
    void sbPrintCategoriesClick();
    // "Budgets...": the Budgets window on the current category; the views follow what it stored.
    void btBudgetsClick();
    void edSearchCategoriesChange();
    // The lower tool bar over the category's transactions: its "Edit" button.
    void ToolButton2Click();
    // The lower tool bar's "Set Category" button (moves the transaction to another category).
    void ToolButton3Click();
    // The lower tool bar's "Delete" button.
    void ToolButton5Click();
    // Fills the "Set Category" menu with the other categories of the current row's type.
    void pmCategoryPopup();
    void SetCategoryItemClick(const QAction *item);
    // Moves the grid's selected transactions (or its current one) to the category in one database
    // transaction; the grid then shows the row after the current one, where it was not moved too.
    void SetCategoryOfSelected(DataGrid *grid, int categoryKey);
    // The category's colours as the menu item's 16 x 16 picture; none for a category without colour.
    static void DrawCategoryGlyph(QAction *item, const TCategory *category);
    // The current category changed or its list was read again: its chart, and the side-bar picker
    // follows it while this tab is shown and the row's type is the side bar's.
    void dsCategoriesTotalDataChange();
    void DrawCategoryChart(int key);

    // The "Budget" and "Left" columns' figures, read once per load of the totals.
    const BudgetColumns &budgetColumns() const { return *m_budgetColumns; }
    // The bar in a row's "Left" cell: how much of it is filled and its colour; none for a row
    // whose category has no budget in the period.
    struct BudgetBar
    {
        double share = 0;
        TColor color = 0;
    };
    std::optional<BudgetBar> budgetBarAt(int row) const;

    // The width that shows every column of the tab's grids, the lower one beside the chart.
    int columnsWidth() const;
    // The lower grid's colour, the chart's width and the bottom panel's height (once the tab was
    // shown), both grids' columns and sort in the settings file; pageWidth is what the tab's page
    // offers the columns at a first start.
    void saveLayout(Storage &storage) const;
    void restoreLayout(const Storage &storage, int pageWidth);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The tool bar above grTransCat and the chart beside them, in the bottom panel.
    void buildCategoriesBottom();
    // Columns, menus and the handlers of the tab; after the grids and tool bars are built.
    void buildCategoriesTab();
    // The budget columns' texts and the bar under the "Left" figures.
    void buildBudgetColumns();

    Tdm &m_dm;
    UiPrompts &m_prompts;
    AreaHost &m_host;
    GridCommands &m_grids;
    QToolBar *tbCategories = nullptr;
    QLineEdit *edSearchCategories = nullptr;
    DataGrid *grCategories = nullptr;
    QWidget *paCategoriesBottom = nullptr;
    QToolBar *ToolBar3 = nullptr;
    DataGrid *grTransCat = nullptr;
    CategoryChart *Chart1 = nullptr;
    QMenu *pmNewCategory = nullptr;
    QMenu *pmCategory = nullptr;
    std::unique_ptr<BudgetColumns> m_budgetColumns;
    // The chart follows the current category; let go before the widgets are.
    QMetaObject::Connection m_chartFollows;
    // The tab has been shown, so its splitters hold real sizes.
    bool m_laidOut = false;
};
