#pragma once

#include <QString>

class CategoryPicker;
class QWidget;
struct TTransaction;

// What an area of the main window asks of the window around it: the refreshes that reach over
// several areas and the little an area reads of another's state. The main window implements it
// by handing each call to the area that owns the work, so an area never includes the window's
// header nor another area's.
class AreaHost
{
public:
    enum TabIndex { TabTransactions = 0, TabSchedule = 1, TabCategories = 2, TabOverview = 3 };

    // --- refreshes that reach over several areas --------------------------------------------------
    // The lists, the period's figures, the expected figures and the overview after a change.
    virtual void RefreshAfterChange() = 0;
    // After categories were added, changed or deleted: the side-bar picker (on key when source is
    // that picker, else keeping its choice).
    virtual void CategoriesChanged(const CategoryPicker *source, int key) = 0;
    // The overview chart, when its tab is shown.
    virtual void RefreshOverview() = 0;
    // The side bar's expected figures and the calendar's expected marks.
    virtual void ShowExpected() = 0;
    // The side bar's add page follows the tab shown.
    virtual void SyncAddPage() = 0;
    // Opens the data again after a database command and brings every area up to date.
    virtual void Reconnect() = 0;

    // --- what an area reads of another --------------------------------------------------------------
    // Offers to open a book when none is open (the Database menu's flow).
    virtual void EnsureConnected() = 0;
    virtual int activeTab() const = 0;
    // The side bar's calendar date as a day count, and its transaction type.
    virtual double CalendarDate() const = 0;
    virtual int CheckedType() const = 0;
    // The period the side bar shows: the month's first and last day, or single-day mode and its day.
    virtual double MonthFirstDay() const = 0;
    virtual double MonthLastDay() const = 0;
    virtual bool DayMode() const = 0;
    virtual double ModeDay() const = 0;
    // The Transactions tab's search as typed (empty while the box shows its placeholder).
    virtual QString TransactionsSearchText() const = 0;
    // The side bar's "Add" of the schedule page: the Recurring tab's new-schedule flow.
    virtual void AddNewSchedule() = 0;
    // Clears the selection of a transaction list: the Transactions tab's, or the Categories tab's lower one.
    virtual void ClearTransactionsSelection(int tab) = 0;
    // The Transactions tab's "Recur": the Recurring tab's new-schedule flow from the transaction.
    virtual void MakeRecurring(const TTransaction &source) = 0;
    // The side bar's quick entry offers the category (of the side bar's type) chosen in a list.
    virtual void OfferCategory(int type, int key) = 0;
    // The last import can be taken back (only right after it, in the same book).
    virtual bool canUndoImport() const = 0;
    // The last import can no longer be taken back: another book was restored over the open one.
    virtual void forgetLastImport() = 0;
    // The window that owns the areas' dialogs and menus.
    virtual QWidget *hostWindow() = 0;

protected:
    AreaHost() = default;
    ~AreaHost() = default;
    AreaHost(const AreaHost &) = delete;
    AreaHost &operator=(const AreaHost &) = delete;
};
