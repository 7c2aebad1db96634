#pragma once

#include "engine/DataSet.h"

#include <QMainWindow>
#include <functional>
#include <QPointer>
#include <memory>

class DataGrid;
class QLineEdit;
class QToolBar;
class QKeyEvent;
class QSplitter;
class Tdm;
struct TTransaction;
class UiPrompts;

namespace Ui {
class TfmMain;
class SideBar;
} // namespace Ui

// The main window: side bar on the left, the four tabs on the right, the main menu. It drives the
// data module's services and refreshes the views after every change. Split over main*.cpp by area:
// main.cpp the shell, main_database.cpp the Database menu, main_grids.cpp the list tabs,
// main_sidebar.cpp the side bar.
class TfmMain final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfmMain)

public:
    enum TabIndex { TabTransactions = 0, TabSchedule = 1, TabCategories = 2, TabOverview = 3 };

    TfmMain(Tdm &dm, UiPrompts &prompts, QWidget *parent = nullptr);
    ~TfmMain() override;

    // --- shell ---------------------------------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void Reconnect();
    void Overview1Click(int tag);
    void pcMainChange();
    // Ctrl+F; true when the key was handled.
    bool ApplicationEvents1ShortCut(const QKeyEvent &event);
    void GridColor1Click();
    void Change1Click(DataGrid *grid);
    void ApplicationEvents1Exception(const QString &message);
    void SaveLayout();
    void RestoreLayout();
    void SaveGridSort(const DataGrid &grid, const QString &name);
    void RestoreGridSort(DataGrid &grid, const QString &name);
    bool FirstActivation() const { return m_firstActivation; }
    int activeTab() const;

    // --- database menu -------------------------------------------------------------------------
    void File1Click();
    void Connect1Click();
    void Restore1Click();
    void ChangeTo1Click();
    void EnsureConnected();
    void DisableDataControls();
    void ChangeDatabaseTo(const QString &file);

    // --- side bar and refreshes ----------------------------------------------------------------
    void RefreshAfterChange();
    void ShowExpected();
    void RefreshOverview();
    void SyncAddPage();
    void CategoriesChanged();
    int CheckedType() const;
    double CalendarDate() const { return m_calendarDate; }

    // --- grids: Transactions and Recurring tabs, search boxes (main_grids.cpp) -------------------
    // Search boxes: the placeholder on leaving an empty box, away on entering; typing filters.
    void edSearchTransactionsEnter(QLineEdit *box);
    void edSearchTransactionsExit(QLineEdit *box);
    void edSearchTransactionsChange();
    void edSearchCategoriesChange();
    void edSearchScheduleChange();
    QString GetSearchText(const QLineEdit *box) const;
    // Grid commands, shared with the Categories tab's transaction list.
    void DeleteSelectedTransactions(DataGrid *grid);
    void DeleteSelectedSchedules(DataGrid *grid);
    void deleteSelectedRows(DataGrid *grid, const QString &key, const QString &question,
                            const std::function<void(int)> &deleteRow, const std::function<void(DataSet &)> &refresh);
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
    void ToolButton1Click();
    void ToolButton4Click();
    // The mouse wheel moves the current row of the grid under the pointer; true when handled.
    bool FormMouseWheelDown();
    bool FormMouseWheelUp();
    bool TransactionsGridMouseWheelDown();
    bool TransactionsGridMouseWheelUp();
    DataGrid *HoverGrid() const;

private:
    void buildGrids();
    void buildGridToolBars();
    bool gridEvent(QObject *watched, QEvent *event);
    void searchTextChanged(QLineEdit *box, int slot, bool onlyConnected);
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
    QWidget *Chart1 = nullptr;
    QWidget *paCategoriesBottom = nullptr;
    Ui::TfmMain &form() const { return *m_ui; }
    int overviewRedraws() const { return m_overviewRedraws; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class BusyCommand;
    void buildIcons();
    void buildMenus();
    void buildTabs();
    void buildSideBar();
    void connectPendingCommands();
    void showGridMenu(DataGrid *grid, const QPoint &position);
    QVector<DataGrid *> grids() const;
    QString layoutKey(const QString &name) const;

    Tdm &m_dm;
    UiPrompts &m_prompts;
    std::unique_ptr<Ui::TfmMain> m_ui;
    std::unique_ptr<Ui::SideBar> m_sideBar;
    bool m_firstActivation = true;
    bool m_layoutRestored = false;
    double m_calendarDate = 0;
    int m_overviewRedraws = 0;
};
