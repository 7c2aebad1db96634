#pragma once

#include "areas/AreaHost.h"
#include "colors.h"
#include "engine/DataSet.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class CategoryChart;
class CategoryPicker;
class OverviewTab;
class SideBarArea;
class ReportSource;
class DataGrid;
class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QToolBar;
class QKeyEvent;
class QSplitter;
class Tdm;
struct TCategory;
struct TTransaction;
class UiPrompts;
class DatabaseMenu;
class HelpMenu;
class ImportExport;
class UndoCommands;

namespace Ui {
class TfmMain;
} // namespace Ui

// The main window: side bar on the left, the four tabs on the right, the main menu. It drives the
// data module's services and refreshes the views after every change. Split over main*.cpp by area:
// main_shell.cpp the shell and the refreshes over several areas, main_grids.cpp the list tabs;
// the side bar, the Overview tab and the menus' areas are classes of their own in areas/.
class TfmMain final : public QMainWindow, public AreaHost
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfmMain)

public:
    TfmMain(Tdm &dm, UiPrompts &prompts, QWidget *parent = nullptr);
    ~TfmMain() override;

    // --- shell ---------------------------------------------------------------------------------
    void FormCreate();
    void FormActivate();
    // Brings the lists, figures and charts up to date after due occurrences were approved.
    void RefreshAfterApproval();
    void Reconnect() override;
    // View > Transactions / Recurring / Categories / Overview: shows the tab of the item's tag (0..3).
    void Overview1Click(int tag);
    void pcMainChange();
    // Ctrl+F; true when the key was handled.
    bool ApplicationEvents1ShortCut(const QKeyEvent &event);
    void GridColor1Click();
    // "Change Background" in a grid's context menu: picks the grid's alternate row color.
    void Change1Click(DataGrid *grid);
    // The application's error handler: an error that reached the event loop, shown to the user.
    void ApplicationEvents1Exception(const QString &message);
    void SaveLayout();
    void RestoreLayout();
    void SaveGridSort(const DataGrid &grid, const QString &name);
    void RestoreGridSort(DataGrid &grid, const QString &name);
    bool FirstActivation() const { return m_firstActivation; }
    // The size of a first start on a desktop of this size: the design size, wider where the
    // desktop has room for every column of every tab. Measures the window as laid out (shown).
    QSize firstStartSize(const QRect &desktop) const;
    // Closes the windows the program opened beside this one (the help).
    void CloseOtherWindows();
    int activeTab() const override;
    QWidget *hostWindow() override { return this; }

    // --- the menus' areas: Database, import and export, Help, Edit --------------------------------
    DatabaseMenu &databaseMenu() const { return *m_databaseMenu; }
    ImportExport &importExport() const { return *m_importExport; }
    HelpMenu &helpMenu() const { return *m_helpMenu; }
    UndoCommands &undoCommands() const { return *m_undoCommands; }
    void EnsureConnected() override;
    bool canUndoImport() const override;
    void forgetLastImport() override;

    // --- the side bar's period and figures, and the refreshes over several areas (main_shell.cpp) ---
    void SyncAddPage() override;
    void ShowExpected() override;
    void RefreshAfterChange() override;
    void RefreshOverview() override;
    // After categories were added, changed or deleted: the side-bar picker (on key when source is
    // that picker, else keeping its choice).
    void CategoriesChanged(const CategoryPicker *source = nullptr, int key = 0) override;
    int CheckedType() const override;
    double CalendarDate() const override;
    double MonthFirstDay() const override;
    double MonthLastDay() const override;
    bool DayMode() const override;
    double ModeDay() const override;
    void ClearTransactionsSelection(int tab) override;
    void ShowQuickEntryCategory(int type, int key) override;
    SideBarArea &sideBar() const { return *m_sideBarArea; }
    OverviewTab &overviewTab() const { return *m_overviewTab; }

public:
    // --- grids: Transactions and Recurring tabs, search boxes (main_grids.cpp) -------------------
    // Search boxes: the placeholder on leaving an empty box, away on entering; typing filters.
    void edSearchTransactionsEnter(QLineEdit *box);
    void edSearchTransactionsExit(QLineEdit *box);
    void edSearchTransactionsChange();
    void edSearchCategoriesChange();
    void edSearchScheduleChange();
    QString GetSearchText(const QLineEdit *box) const;
    QString TransactionsSearchText() const override { return GetSearchText(edSearchTransactions); }
    // Grid commands, shared with the Categories tab's transaction list.
    void DeleteSelectedTransactions(DataGrid *grid);
    void DeleteSelectedSchedules(DataGrid *grid);
    void deleteSelectedRows(DataGrid *grid, const QString &key, const QString &question,
                            const std::function<void(const QVector<int> &)> &deleteRows,
                            const std::function<void(DataSet &)> &refresh);
    void EditCurrentTransaction(DataSet &dataSet);
    // The schedule dialog's flow: a new schedule (from a transaction when source is given) or the
    // data set's current one.
    void EditOrAddSchedule(DataSet &dataSet, bool adding, const TTransaction *source);
    // Tool bar commands.
    void sbAddNewTransactionClick();
    void btTransactionEditClick();
    void btTransactionDeleteClick();
    void sbMakeRecurringClick();
    void sbPrintTransactionsClick();
    void sbAddNewScheduleClick();
    void AddNewSchedule() override { sbAddNewScheduleClick(); }
    // The Recurring tab's tool bar "Edit" button.
    void ToolButton1Click();
    // The Recurring tab's tool bar "Delete" button.
    void ToolButton4Click();
    DataGrid *HoverGrid() const;

private:
    void buildGrids();
    void buildGridToolBars();
    bool gridEvent(QObject *watched, QEvent *event);
    void searchTextChanged(QLineEdit *box, int slot, bool onlyConnected);
    // The mouse wheel moves the current row of the grid under the pointer; true when handled.
    bool wheelTurned(int steps);

    QPointer<DataGrid> m_hoverGrid;
    int m_wheelDelta = 0; // wheel turns below one notch, kept until they add up

public:
    // --- end of grids ---------------------------------------------------------------------------

    // Widgets the other areas and the tests reach.
    DataGrid *grTransactions = nullptr;
    DataGrid *grSchedule = nullptr;
    DataGrid *grCategories = nullptr;
    DataGrid *grTransCat = nullptr;
    QLineEdit *edSearchTransactions = nullptr;
    QLineEdit *edSearchSchedule = nullptr;
    QLineEdit *edSearchCategories = nullptr;
    QToolBar *tbTransactions = nullptr;
    QToolBar *tbSchedule = nullptr;
    QToolBar *tbCategories = nullptr;
    CategoryChart *Chart1 = nullptr;
    QWidget *paCategoriesBottom = nullptr;
    Ui::TfmMain &form() const { return *m_ui; }

    // --- printed reports (main_reports.cpp) --------------------------------------------------------
    // The period the reports name: the month, or the day in single-day mode, and the Transactions
    // tab's search.
    QString GetReportPeriodText() const;
    void sbPrintCategoriesClick();

private:
    // Prepares a built-in layout over the rows (with a progress window) and shows it in the preview.
    void previewReport(const QString &layoutName, ReportSource &rows);

public:
    // --- Categories tab (main_categories.cpp) -----------------------------------------------------
    // The "New" button's menu items Expense and Income: new category of the item's tag (1 Expense, 2 Income).
    void Income1Click(int tag);
    void btCategoryEditClick();
    void btCategoryDeleteClick();
    void grCategoriesDblClick();
    void sbNewCategoryClick();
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

    QToolBar *ToolBar3 = nullptr;
    QMenu *pmNewCategory = nullptr;
    QMenu *pmCategory = nullptr;

private:
    // The tool bar above grTransCat and the chart beside them, in the bottom panel's layout.
    void buildCategoriesBottom(QHBoxLayout &bottom);
    // Columns, menus and the handlers of the tab; after the grids and tool bars are built.
    void buildCategoriesTab();

public:
    // --- end of Categories tab ------------------------------------------------------------------

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildIcons();
    void buildMenus();
    void buildTabs();
    void placeOnDesktop();
    void centreOnDesktop();
    bool placementStored() const;
    void showGridMenu(DataGrid *grid, const QPoint &position);
    QVector<DataGrid *> grids() const;
    QString layoutKey(const QString &name) const;

    Tdm &m_dm;
    UiPrompts &m_prompts;
    std::unique_ptr<Ui::TfmMain> m_ui;
    std::unique_ptr<SideBarArea> m_sideBarArea;
    std::unique_ptr<OverviewTab> m_overviewTab;
    bool m_firstActivation = true;
    bool m_layoutRestored = false;
    // The Categories tab has been shown, so its splitters hold real sizes.
    bool m_categoriesLaidOut = false;
    QSize m_designSize;
    // The menus' areas; the undo commands first, as the import records its steps in their history.
    std::unique_ptr<UndoCommands> m_undoCommands;
    std::unique_ptr<HelpMenu> m_helpMenu;
    std::unique_ptr<DatabaseMenu> m_databaseMenu;
    std::unique_ptr<ImportExport> m_importExport;
};
