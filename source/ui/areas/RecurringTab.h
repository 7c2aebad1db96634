#pragma once

#include <QObject>

class AreaHost;
class DataGrid;
class DataSet;
class GridCommands;
class QLineEdit;
class QToolBar;
class QWidget;
class Storage;
class Tdm;
class UiPrompts;
struct TTransaction;

// The Recurring tab: the schedules in a grid, coloured by what is due, held or ended, with the tool
// bar (new, edit, delete) and the search box; and the schedule dialog's flow, which the side bar's
// "Add" and the Transactions tab's "Recur" run too.
class RecurringTab final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecurringTab)

public:
    // Builds the tool bar and the grid into the tab's page.
    RecurringTab(Tdm &dm, UiPrompts &prompts, AreaHost &host, GridCommands &grids, QWidget &page);
    ~RecurringTab() override;

    DataGrid &grid() const { return *grSchedule; }
    QLineEdit &searchBox() const { return *edSearchSchedule; }

    // The schedule dialog's flow: a new schedule (from a transaction when source is given) or the
    // data set's current one.
    void EditOrAddSchedule(DataSet &dataSet, bool adding, const TTransaction *source);
    void DeleteSelectedSchedules(DataGrid *grid);
    // Tool bar commands.
    void sbAddNewScheduleClick();
    // The Recurring tab's tool bar "Edit" button.
    void ToolButton1Click();
    // The Recurring tab's tool bar "Delete" button.
    void ToolButton4Click();
    void edSearchScheduleChange();

    // The width that shows every column of the tab's grid.
    int columnsWidth() const;
    // The grid's colour, columns and sort in the settings file; pageWidth is what the tab's page
    // offers the columns at a first start.
    void saveLayout(Storage &storage) const;
    void restoreLayout(const Storage &storage, int pageWidth);

private:
    Tdm &m_dm;
    UiPrompts &m_prompts;
    AreaHost &m_host;
    GridCommands &m_grids;
    QToolBar *tbSchedule = nullptr;
    QLineEdit *edSearchSchedule = nullptr;
    DataGrid *grSchedule = nullptr;
};
