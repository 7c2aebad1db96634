#pragma once

#include "colors.h"

#include <QObject>
#include <memory>

class ActivityCalendar;
class AmountEdit;
class AreaHost;
class CategoryPicker;
class DateEdit;
class NotesEdit;
class NotesFill;
class QLabel;
class QDate;
class QKeyEvent;
class QRadioButton;
class QWidget;
class Tdm;
class UiPrompts;

namespace Ui {
class SideBar;
} // namespace Ui

// The side bar: the calendar that chooses the period (a month, or a single day after a
// double-click), the quick entry that adds a transaction (or opens a new schedule), and the
// period's figures. It owns the period the other areas read, so they ask the window for it.
class SideBarArea final : public QObject
{
    Q_DISABLE_COPY_MOVE(SideBarArea)

public:
    // Builds the side bar's form into the page and connects its handlers.
    SideBarArea(Tdm &dm, UiPrompts &prompts, AreaHost &host, QWidget &page);
    ~SideBarArea() override;

    // --- calendar ------------------------------------------------------------------------------
    void mcActivityCalendarClick();
    void mcActivityCalendarDblClick();
    // The calendar's date as a day count, and setting it without running the click handler.
    double CalendarDate() const;
    void setCalendarDate(const QDate &date);
    int CalendarMonthKey() const;
    void StoreCalendarMonth();
    int CalendarMonth() const { return m_calendarMonth; }
    double MonthFirstDay() const { return m_monthFirstDay; }
    double MonthLastDay() const { return m_monthLastDay; }
    bool DayMode() const { return m_dayMode; }
    double ModeDay() const { return m_modeDay; }
    // A book's start: the calendar on today, its month stored as the one shown.
    void showToday();
    // The month mode and the expense type, as on a book's start.
    void startInMonthMode();

    // --- quick entry ---------------------------------------------------------------------------
    void btAddTransactionClick();
    void btAddScheduleClick();
    // Enter adds the quick entry and moves on to the category picker; the key always travels on.
    void edAmountKeyPress(const QKeyEvent &event);
    // A typed text that is no date becomes today's date.
    void edDateGetValidDateString(QString &dateText) const;
    void rbOutFlowClick(QRadioButton *button);
    int CheckedType() const;
    // The add page follows the tab shown: the schedule page beside the Recurring tab.
    void SyncAddPage();
    // After categories were added, changed or deleted: the picker (on key when source is the
    // picker, else keeping its choice).
    void CategoriesChanged(const CategoryPicker *source, int key);
    // The picker offers the category of this type and key, when it is in the picker's list.
    void ShowQuickEntryCategory(int type, int key);

    // --- figures -------------------------------------------------------------------------------
    void ShowActualTotals();
    void ShowRunningTotal();
    // The expected figures of the month and the calendar's expected marks.
    void ShowExpected();
    void ShowExpectedTotal();
    // The month's "Budget left" under the expected figures, shown only while a budget holds in
    // the calendar's month.
    void ShowBudgetLeft();
    // Colour of a total's shape: yellow when balanced, towards green for a surplus of good over bad
    // and towards red for a deficit; full green or red from a third of the larger side on.
    static TColor TotalColor(double good, double bad);

    // The input widgets, for the frame's focus and for tests; the figures are found by name.
    ActivityCalendar &calendar() const;
    AmountEdit &amountBox() const;
    DateEdit &dateBox() const;
    NotesEdit &notesBox() const;
    CategoryPicker &picker() const;
    // The quiet hint under the quick entry of what a notes completion filled in; empty when none.
    QString fillHint() const;

protected:
    // Tells a click on the calendar from keys, and passes Enter in the amount box on.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectSideBar();
    void connectNotesFill();
    enum class QuickEntry { Added, NotAdded, BadAmount };
    QuickEntry addQuickEntry();
    void edNotesTextCut(int removedCharacters);

    Tdm &m_dm;
    UiPrompts &m_prompts;
    AreaHost &m_host;
    std::unique_ptr<Ui::SideBar> m_sideBar;
    std::unique_ptr<NotesFill> m_notesFill;
    QLabel *m_fillHint = nullptr; // owned by the quick entry's page

    int m_calendarMonth = 0;
    double m_monthFirstDay = 0;
    double m_monthLastDay = 0;
    bool m_dayMode = false;
    double m_modeDay = 0;
    // How the calendar's last change came: by the mouse (a click or double-click follows) or by keys.
    bool m_calendarByPointer = false;
    bool m_calendarDoubleClick = false;
};
