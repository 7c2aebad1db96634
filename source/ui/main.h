#pragma once

#include "areas/AreaHost.h"

#include <QMainWindow>
#include <memory>

class CategoriesTab;
class CategoryPicker;
class DatabaseMenu;
class GridCommands;
class HelpMenu;
class LanguageMenu;
class ImportExport;
class OverviewTab;
class QKeyEvent;
class RecurringTab;
class SideBarArea;
class Tdm;
class TransactionsTab;
class UiPrompts;
class UndoCommands;
struct TTransaction;

namespace Ui {
class TfmMain;
} // namespace Ui

// The main window as a frame: the menus, the tabs, the window's placement and layout, and the wiring
// between its areas. Each area is a class of its own in areas/ that holds its widgets and handlers:
// the side bar (SideBarArea), the Transactions, Recurring and Categories tabs (with GridCommands for
// what the lists share), the Overview tab, the Database menu, import and export, the Help menu and
// the Edit menu's undo. An area asks the window through AreaHost; the window hands each call to the
// area that owns the work and runs the refreshes that reach over several areas.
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
    // View > Grid Color: the Transactions grid's alternate row color.
    void GridColor1Click();
    // The application's error handler: an error that reached the event loop, shown to the user.
    void ApplicationEvents1Exception(const QString &message);
    void SaveLayout();
    void RestoreLayout();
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
    LanguageMenu &languageMenu() const { return *m_languageMenu; }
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
    SideBarArea &sideBar() const { return *m_sideBarArea; }
    OverviewTab &overviewTab() const { return *m_overviewTab; }

    // --- list tabs: Transactions, Recurring, Categories (source/ui/areas) ---------------------------
    GridCommands &gridCommands() const { return *m_gridCommands; }
    TransactionsTab &transactionsTab() const { return *m_transactionsTab; }
    RecurringTab &recurringTab() const { return *m_recurringTab; }
    CategoriesTab &categoriesTab() const { return *m_categoriesTab; }
    QString TransactionsSearchText() const override;
    void AddNewSchedule() override;
    void MakeRecurring(const TTransaction &source) override;
    void OfferCategory(int type, int key) override;

    Ui::TfmMain &form() const { return *m_ui; }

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
    QString layoutKey(const QString &name) const;

    Tdm &m_dm;
    UiPrompts &m_prompts;
    std::unique_ptr<Ui::TfmMain> m_ui;
    // The areas. GridCommands before the tabs, which use it: it goes after them.
    std::unique_ptr<GridCommands> m_gridCommands;
    std::unique_ptr<TransactionsTab> m_transactionsTab;
    std::unique_ptr<RecurringTab> m_recurringTab;
    std::unique_ptr<CategoriesTab> m_categoriesTab;
    std::unique_ptr<SideBarArea> m_sideBarArea;
    std::unique_ptr<OverviewTab> m_overviewTab;
    bool m_firstActivation = true;
    bool m_layoutRestored = false;
    QSize m_designSize;
    // The menus' areas; the undo commands first, as the import records its steps in their history.
    std::unique_ptr<UndoCommands> m_undoCommands;
    std::unique_ptr<HelpMenu> m_helpMenu;
    std::unique_ptr<LanguageMenu> m_languageMenu;
    std::unique_ptr<DatabaseMenu> m_databaseMenu;
    std::unique_ptr<ImportExport> m_importExport;
};
