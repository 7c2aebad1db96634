/*
 * Builds the Recurring tab, a tool bar with a search box above a single-selection grid on the
 * schedules data set, and runs the schedule dialog. styleScheduleCell colours each cell when it is
 * painted, from the row's next and end dates, hold flag, schedule type and the calendar's month.
 * Double-click, the Delete key and the tool bar buttons all lead to EditOrAddSchedule or
 * DeleteSelectedSchedules, and each checks the connection first. After a change the schedules,
 * transactions and categories are refreshed as needed, and the host recomputes its expected
 * figures.
 */
#include "RecurringTab.h"

#include "AreaHost.h"
#include "CommandGuard.h"
#include "GridCommands.h"
#include "SystemColors.h"
#include "UiPrompts.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "engine/FieldValue.h"
#include "form_approve_transactions.h"
#include "modal_results.h"
#include "schedule_rules.h"
#include "widgets/ColorMapping.h"
#include "widgets/DataGrid.h"

#include <QLayout>
#include <QLineEdit>
#include <QTime>
#include <QToolBar>

namespace {

using FieldValue::number;

// The current date and time as a day count, on the program's clock.
double now()
{
    // Whole days from the program's clock plus the fraction of the current day that has passed; at
    // 18:00 that fraction is 0.75.
    return Dates::toDays(Clock::today()) + QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
}

// Font and colours of one cell of the schedule list.
void styleScheduleCell(const DataSet &schedules, int row, const QString &field, bool highlighted, CellStyle &style,
                       const QPalette &palette, double calendarDate)
{
    const double next = number(schedules.valueAt(row, QStringLiteral("tnext")));
    const double end = number(schedules.valueAt(row, QStringLiteral("tend")));
    // An end date of 0 means the schedule has no end. Running means no end, or an end on or after
    // the next date: with next 100 and end 90 the row is ended and shown grey.
    const bool hasEnd = end != 0;
    const bool held = schedules.valueAt(row, QStringLiteral("hold")).toInt() > 0;
    const bool random = schedules.valueAt(row, QStringLiteral("stype")).toInt() == ScheduleCode::Random;
    const bool running = !hasEnd || end >= next;
    const QColor windowText = toQColor(clWindowText, palette);

    // Held and overdue: the whole row, or in the selected row only its "Hold" cell.
    if (held && now() > next && running && !random &&
        (!highlighted || field.compare(QLatin1String("hold"), Qt::CaseInsensitive) == 0)) {
        style.background = QColor(255, 0, 255);
        style.text = windowText;
    }
    // Ended: the end date lies before the next date.
    if (hasEnd && end < next && !random && !highlighted)
        style.text = SystemColors::grayText(palette);
    // An amount due in the month the calendar shows.
    const bool amount = field.compare(QLatin1String("inflow"), Qt::CaseInsensitive) == 0 ||
                        field.compare(QLatin1String("outflow"), Qt::CaseInsensitive) == 0;
    // This check comes last, so on the In and Out cells a due colour replaces the held magenta.
    // The next date's whole day is compared with the calendar's month. With the calendar on 15
    // March and a next date of 31 March 14:00, the day is 31 March, inside 1–31 March, so the cell
    // is coloured: yellow for an expense and green otherwise.
    if (amount && !random && running && number(schedules.valueAt(row, field)) != 0) {
        const QDate month = Dates::toDate(calendarDate);
        const QDate first(month.year(), month.month(), 1);
        const double day = Dates::wholeDays(next);
        if (day >= Dates::toDays(first) && day <= Dates::toDays(first.addMonths(1).addDays(-1))) {
            const bool expense = schedules.valueAt(row, QStringLiteral("typeid")).toInt() == ttExpense;
            style.background = expense ? QColor(255, 255, 0) : QColor(0, 255, 0);
            style.text = windowText;
        }
    }
}

} // namespace

RecurringTab::RecurringTab(Tdm &dm, UiPrompts &prompts, AreaHost &host, GridCommands &grids, QWidget &page)
    : m_dm(dm), m_prompts(prompts), m_host(host), m_grids(grids)
{
    // edSearchSchedule is handed to makeToolBar before the search connect further down uses it.
    tbSchedule =
        m_grids.makeToolBar(page, QStringLiteral("tbSchedule"), QStringLiteral("edSearchSchedule"), edSearchSchedule);
    grSchedule = m_grids.makeGrid(page, QStringLiteral("grSchedule"), m_dm.schedules().quSchedule());
    page.layout()->addWidget(grSchedule);

    const QStringList dates = GridCommands::dateSamples();
    GridColumn hold = GridCommands::column("hold", tr("Hold"), 33, Qt::AlignHCenter);
    hold.titleAlignment = Qt::AlignHCenter;
    hold.checkMark = true;
    grSchedule->setColumns(
        {hold, GridCommands::column("typeid", tr("Type"), 55, Qt::AlignLeft),
         GridCommands::column("name", tr("Category"), 105),
         GridCommands::column("stype", tr("Schedule"), 79, Qt::AlignLeft),
         GridCommands::column("tnext", tr("Next Date"), 58, {}, dates),
         GridCommands::column("tend", tr("End Date"), 60, {}, dates), GridCommands::amount("inflow", tr("In"), 56),
         GridCommands::amount("outflow", tr("Out"), 48), GridCommands::column("notes", tr("Notes"), 87)});
    grSchedule->setSelectionMode(QAbstractItemView::SingleSelection);
    // The styler reads the data set and the calendar date each time a cell is painted, so the
    // colours keep no state of their own.
    grSchedule->setCellStyler([this](int row, const QString &field, bool highlighted, CellStyle &style) {
        styleScheduleCell(m_dm.schedules().quSchedule(), row, field, highlighted, style, grSchedule->palette(),
                          m_host.CalendarDate());
    });
    // The due amounts follow the calendar's month, and a new month comes with new totals.
    connect(&m_dm.period(), &PeriodFigures::totalsChanged, grSchedule->viewport(), qOverload<>(&QWidget::update));
    m_grids.followPointer(*grSchedule);

    // Double-clicks and the Delete key, only while the connection is open.
    connect(grSchedule, &DataGrid::rowDoubleClicked, this, guarded([this] {
                if (m_dm.IsConnected())
                    EditOrAddSchedule(m_dm.schedules().quSchedule(), false, nullptr);
            }));
    connect(grSchedule, &DataGrid::deleteKeyReleased, this, guarded([this] {
                if (m_dm.IsConnected())
                    DeleteSelectedSchedules(grSchedule);
            }));
    connect(edSearchSchedule, &QLineEdit::textChanged, this, guarded(this, &RecurringTab::edSearchScheduleChange));

    // Inserted one by one before the search box, so listed last to first.
    m_grids.addCommand(*tbSchedule, true, "ToolButton4", "delete", tr("Delete"), [this] { ToolButton4Click(); });
    m_grids.addCommand(*tbSchedule, true, "ToolButton1", "edit", tr("Edit"), [this] { ToolButton1Click(); });
    m_grids.addCommand(*tbSchedule, true, "sbAddNewSchedule", "new", tr("New"), [this] { sbAddNewScheduleClick(); });
}

RecurringTab::~RecurringTab() = default;

void RecurringTab::edSearchScheduleChange()
{
    m_grids.searchTextChanged(edSearchSchedule, 3, false);
}

void RecurringTab::DeleteSelectedSchedules(DataGrid *grid)
{
    // Transactions already made by a schedule stay.
    m_grids.actOnSelectedRows(
        grid, QStringLiteral("atid"), tr("Delete selected item(s)?"),
        [this](const QVector<int> &ids) { m_dm.schedules().DeleteSchedules(ids); },
        [this](DataSet &) {
            m_dm.schedules().RefreshSchedules(-1);
            m_host.ShowExpected();
        });
}

void RecurringTab::EditOrAddSchedule(DataSet &dataSet, bool adding, const TTransaction *source)
{
    if (!m_dm.IsConnected())
        return;
    // Defaults for a new schedule made without a source transaction: a daily expense.
    TSchedule schedule;
    schedule.ScheduleType = ScheduleCode::Daily;
    schedule.TypeId = ttExpense;
    if (adding && source) {
        Schedules::CopySchedule(*source, schedule);
    } else if (!adding) {
        // Editing needs an open data set with a current row; otherwise nothing happens.
        if (!dataSet.isOpen() || dataSet.recNo() < 0)
            return;
        m_dm.schedules().ReadScheduleRow(schedule, &dataSet);
    }
    // A random schedule, new or existing, takes today's date.
    if (schedule.ScheduleType == ScheduleCode::Random)
        schedule.Date = Dates::toDays(Clock::today());

    const int result = m_dm.schedules().EditScheduleDialog(schedule);
    // Ok only stores the schedule; no transaction is made, so only the schedules and the expected
    // figures are refreshed.
    if (result == ModalResult::Ok) {
        if (adding)
            m_dm.schedules().InsertSchedule(schedule, &dataSet);
        else
            m_dm.schedules().UpdateSchedule(schedule, &dataSet);
        m_dm.schedules().RefreshSchedules(0);
        m_host.ShowExpected();
        return;
    }
    // Any result other than Ok or SaveAndProcess, such as cancelling, stores nothing.
    if (result != ModalResult::SaveAndProcess)
        return;

    // If SaveAndProcessOnce fails, a message is shown and only the schedule list is refreshed;
    // transactions and categories are left alone.
    if (schedule.Hold || schedule.ScheduleType == ScheduleCode::Random) {
        // One occurrence now: the schedule and its transaction are stored together.
        if (!m_dm.schedules().SaveAndProcessOnce(schedule, adding)) {
            m_prompts.showMessage(tr("The recurring transaction is no longer in the database; nothing was "
                                     "stored."));
            m_dm.schedules().RefreshSchedules(0);
            return;
        }
    } else {
        const bool stored = adding ? m_dm.schedules().InsertSchedule(schedule, &dataSet)
                                   : m_dm.schedules().UpdateSchedule(schedule, &dataSet);
        // Due occurrences are offered for approval only when the schedule was actually stored.
        if (stored)
            ApproveDue(m_dm, m_prompts, schedule.Id, m_host.hostWindow());
    }
    // New transactions change the transaction list and the category figures, so both are refreshed
    // along with the schedules.
    m_dm.schedules().RefreshSchedules(schedule.Id);
    m_dm.transactions().RefreshTransactions(0);
    m_dm.categories().RefreshCategories(0);
    m_host.ShowExpected();
    m_host.RefreshAfterChange();
}

void RecurringTab::sbAddNewScheduleClick()
{
    // Only adding tries to open a connection first; Edit and Delete need one that is already open.
    m_host.EnsureConnected();
    if (m_dm.IsConnected())
        EditOrAddSchedule(m_dm.schedules().quSchedule(), true, nullptr);
}

void RecurringTab::ToolButton1Click()
{
    // Edits the grid's own data set at its current row.
    if (m_dm.IsConnected())
        EditOrAddSchedule(*grSchedule->dataSet(), false, nullptr);
}

void RecurringTab::ToolButton4Click()
{
    if (m_dm.IsConnected())
        DeleteSelectedSchedules(grSchedule);
}

// --- layout ----------------------------------------------------------------------------------------

int RecurringTab::columnsWidth() const
{
    return GridCommands::columnsWidth(*grSchedule);
}

void RecurringTab::saveLayout(Storage &storage) const
{
    // The colour and the columns go to the given storage, while the sort is saved under the grid's
    // object name.
    m_grids.saveColour(storage, *grSchedule);
    m_grids.saveColumns(storage, *grSchedule);
    m_grids.SaveGridSort(*grSchedule, grSchedule->objectName());
}

void RecurringTab::restoreLayout(const Storage &storage, int pageWidth)
{
    m_grids.restoreColour(storage, *grSchedule);
    // First start: the design widths, narrowed where the window is too small for all of them.
    if (!m_grids.restoreColumns(storage, *grSchedule))
        grSchedule->fitColumnsToWidth(pageWidth);
    m_grids.RestoreGridSort(*grSchedule, grSchedule->objectName());
}
