#pragma once

#include "areas/AreaHost.h"
#include "colors.h"
#include "engine/DataSet.h"
#include "import/ImportReceipt.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class CategoriesTab;
class CategoryPicker;
class GridCommands;
class OverviewChart;
class QRadioButton;
class QKeyEvent;
class RecurringTab;
class Tdm;
class TransactionsTab;
struct TCategory;
struct TTransaction;
class UiPrompts;
class UndoHistory;
class BookChange;

namespace Ui {
class TfmMain;
class SideBar;
} // namespace Ui

// The main window: side bar on the left, the four tabs on the right, the main menu. It drives the
// data module's services and refreshes the views after every change. Split over main*.cpp by area:
// main_shell.cpp the shell, main_database.cpp the Database menu, main_sidebar.cpp the side bar.
// The list tabs are areas of their own (source/ui/areas: TransactionsTab, RecurringTab,
// CategoriesTab, and GridCommands for what they share); the window hands them its part.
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

    // --- database menu -------------------------------------------------------------------------
    void File1Click();
    void Connect1Click();
    void Restore1Click();
    void ChangeTo1Click();
    void EnsureConnected() override;
    void DisableDataControls();
    void ChangeDatabaseTo(const QString &file);
    void Backup1Click();
    void Compact1Click();
    void SaveAs1Click();
    void SetPassword1Click();
    void mnBackupSettingsClick();

    // --- side bar: calendar, quick entry, totals (main_sidebar.cpp) -----------------------------
    void mcActivityCalendarClick();
    void mcActivityCalendarDblClick();
    void btAddTransactionClick();
    void btAddScheduleClick();
    // Enter adds the quick entry and moves on to the category picker; the key always travels on.
    void edAmountKeyPress(const QKeyEvent &event);
    // A typed text that is no date becomes today's date.
    void edDateGetValidDateString(QString &dateText) const;
    void rbOutFlowClick(QRadioButton *button);
    void SyncAddPage() override;
    void ShowActualTotals();
    void ShowRunningTotal();
    void ShowExpected() override;
    void ShowExpectedTotal();
    // Colour of a total's shape: yellow when balanced, towards green for a surplus of good over bad
    // and towards red for a deficit; full green or red from a third of the larger side on.
    static TColor TotalColor(double good, double bad);
    void RefreshAfterChange() override;
    void RefreshOverview() override;
    // After categories were added, changed or deleted: the lists, the side-bar picker (on key when
    // source is that picker, else keeping its choice) and the category totals (moved to key, 0 stays).
    void CategoriesChanged(const CategoryPicker *source = nullptr, int key = 0) override;
    int CheckedType() const override;
    int CalendarMonthKey() const;
    void StoreCalendarMonth();
    // The calendar's date as a day count, and setting it without running the click handler.
    double CalendarDate() const override;
    void setCalendarDate(const QDate &date);
    int CalendarMonth() const { return m_calendarMonth; }
    double MonthFirstDay() const override { return m_monthFirstDay; }
    double MonthLastDay() const override { return m_monthLastDay; }
    bool DayMode() const override { return m_dayMode; }
    double ModeDay() const override { return m_modeDay; }
    Ui::SideBar &sideBar() const { return *m_sideBar; }

private:
    void connectSideBar();
    bool sideBarEvent(QObject *watched, QEvent *event);
    enum class QuickEntry { Added, NotAdded, BadAmount };
    QuickEntry addQuickEntry();
    void edNotesTextCut(int removedCharacters);

    int m_calendarMonth = 0;
    double m_monthFirstDay = 0;
    double m_monthLastDay = 0;
    bool m_dayMode = false;
    double m_modeDay = 0;
    // How the calendar's last change came: by the mouse (a click or double-click follows) or by keys.
    bool m_calendarByPointer = false;
    bool m_calendarDoubleClick = false;
    // Watches the calendar and the amount box and lets the side bar's widgets go when the window
    // closes down; a member, so it is gone before the widgets are.
    std::unique_ptr<QObject> m_sideBarHook;

public:
    // --- list tabs: Transactions, Recurring, Categories (source/ui/areas) ---------------------------
    GridCommands &gridCommands() const { return *m_gridCommands; }
    TransactionsTab &transactionsTab() const { return *m_transactionsTab; }
    RecurringTab &recurringTab() const { return *m_recurringTab; }
    CategoriesTab &categoriesTab() const { return *m_categoriesTab; }
    QString TransactionsSearchText() const override;
    void AddNewSchedule() override;
    void MakeRecurring(const TTransaction &source) override;
    void OfferCategory(int type, int key) override;

private:
    // Declared before the tabs, which use it: it goes after them.
    std::unique_ptr<GridCommands> m_gridCommands;
    std::unique_ptr<TransactionsTab> m_transactionsTab;
    std::unique_ptr<RecurringTab> m_recurringTab;
    std::unique_ptr<CategoriesTab> m_categoriesTab;

public:
    Ui::TfmMain &form() const { return *m_ui; }
    int overviewRedraws() const { return m_overviewRedraws; }

    // --- help, web links and reports (main_help.cpp) -----------------------------------------------
    void OnlineHelp1Click();
    void Documentation1Click();
    void SubmitBugReport1Click();
    void Checkforupdates1Click();
    void About1Click();
    // The vendor's site: the settings file's choice or the built-in one.
    QString vendorSite() const;

    // --- overview chart (main_reports.cpp) -------------------------------------------------------
    OverviewChart *Chart2 = nullptr;
    void DrawOverviewChart();

private:
    void buildOverview();

public:
    // --- import and export (main_import.cpp) ------------------------------------------------------
    // A file chosen, the import dialog, the ticked rows written with a progress window, one refresh.
    void Import1Click();
    // Takes the last import back (only right after it, in the same book), one refresh.
    void UndoImport1Click();
    void Export1Click();
    bool canUndoImport() const override;

private:
    void connectImportCommands();
    void refreshAfterImport(bool categoriesChanged);
    // The last import's receipt and the book it went into; dropped by a restore or another book.
    std::optional<ImportReceipt> m_lastImport;
    QString m_lastImportBook;

public:
    // --- end of import and export ---------------------------------------------------------------

    // --- undo and redo (main_undo.cpp) ----------------------------------------------------------
    UndoHistory &undoHistory() const { return *m_undoHistory; }
    // What an import is called in the Edit menu ("Undo Import").
    static constexpr const char *ImportStepName = "Import";

private:
    void connectUndoCommands();
    // Lets Ctrl+Z and the redo keys reach the Edit menu from a text box that has nothing of its own
    // to take back; true when the event was taken.
    bool undoKeyForBook(QObject *watched, QEvent *event) const;
    // Brings every list, figure and chart up to date once after a step was undone or redone.
    void RefreshAfterUndo(const BookChange &change, bool undone);
    std::unique_ptr<UndoHistory> m_undoHistory;

public:
    // --- end of undo and redo -------------------------------------------------------------------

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
    void placeOnDesktop();
    void centreOnDesktop();
    bool placementStored() const;
    void connectHelpCommands();
    void connectDatabaseCommands();
    // The busy pattern: hourglass (unless not wanted) and suspended lists while operation runs;
    // then doneMessage, when not empty and operation succeeded, over the suspended window; then a
    // reconnect, also when an error escapes operation (it travels on afterwards). Returns what
    // operation returned.
    bool RunBusyCommand(const std::function<bool()> &operation, const QString &doneMessage, bool hourglass = true);
    QString layoutKey(const QString &name) const;

    Tdm &m_dm;
    UiPrompts &m_prompts;
    std::unique_ptr<Ui::TfmMain> m_ui;
    std::unique_ptr<Ui::SideBar> m_sideBar;
    bool m_firstActivation = true;
    bool m_layoutRestored = false;
    QSize m_designSize;
    int m_overviewRedraws = 0;
};
