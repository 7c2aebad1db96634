// The Transactions and Recurring tabs: their grids and tool bars, the commands on rows, the search
// boxes of all three list tabs, the category swatch, the row styles and the mouse wheel.
#include "main.h"

#include "CommandGuard.h"
#include "ControlsGuard.h"
#include "Icons.h"
#include "SystemColors.h"
#include "UiPrompts.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "engine/FieldValue.h"
#include "form_approve_transactions.h"
#include "formats.h"
#include "modal_results.h"
#include "schedule_rules.h"
#include "widgets/ColorMapping.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTime>
#include <QToolBar>
#include <QWheelEvent>
#include <cmath>
#include <functional>

namespace {

const QString placeholderText = QStringLiteral("Search...");

using FieldValue::number;

// The placeholder is written in grey italics, what is typed stands upright.
void showPlaceholderFont(QLineEdit &box)
{
    const bool italic = box.text().isEmpty() && !box.placeholderText().isEmpty();
    QFont font = box.font();
    if (font.italic() == italic)
        return;
    font.setItalic(italic);
    box.setFont(font);
}

GridColumn column(const char *field, const char *title, int width, Qt::Alignment alignment = {},
                  const QStringList &samples = {})
{
    GridColumn column;
    column.field = QLatin1String(field);
    column.title = QLatin1String(title);
    column.width = width;
    column.alignment = alignment;
    column.samples = samples;
    return column;
}

// The current date and time as a day count, on the program's clock.
double now()
{
    return Dates::toDays(Clock::today()) + QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
}

// Font and colours of one cell of the schedule list.
void styleScheduleCell(const DataSet &schedules, int row, const QString &field, bool highlighted, CellStyle &style,
                       const QPalette &palette, double calendarDate)
{
    const double next = number(schedules.valueAt(row, QStringLiteral("tnext")));
    const double end = number(schedules.valueAt(row, QStringLiteral("tend")));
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

// --- building --------------------------------------------------------------------------------------

void TfmMain::buildGrids()
{
    // Dates and amounts fit at first sight in whatever font and locale.
    QStringList dates;
    for (int month = 1; month <= 12; ++month)
        dates << Formats::formatDate(Dates::toDays(QDate(2000, month, 28)));
    const QStringList money = {Formats::formatFloat(Formats::ListMoney, 99999.99)};
    // Amounts of a million and more widen their column when the list loads.
    const auto amount = [&money](const char *field, const char *title, int width) {
        GridColumn figure = column(field, title, width, {}, money);
        figure.fitContent = true;
        return figure;
    };
    GridColumn hold = column("hold", "Hold", 33, Qt::AlignHCenter);
    hold.titleAlignment = Qt::AlignHCenter;
    hold.checkMark = true;

    grTransactions->setColumns({column("tdate", "Date", 71, {}, dates), column("name", "Category", 168),
                                amount("inflow", "In", 55), amount("outflow", "Out", 56),
                                column("notes", "Notes", 109)});
    grSchedule->setColumns({hold, column("typeid", "Type", 55, Qt::AlignLeft), column("name", "Category", 105),
                            column("stype", "Schedule", 79, Qt::AlignLeft), column("tnext", "Next Date", 58, {}, dates),
                            column("tend", "End Date", 60, {}, dates), amount("inflow", "In", 56),
                            amount("outflow", "Out", 48), column("notes", "Notes", 87)});
    for (DataGrid *grid : {grTransactions, grSchedule})
        grid->setSelectionMode(QAbstractItemView::SingleSelection);

    // Every grid with a "name" column shows the category's colours in it.
    for (DataGrid *grid : grids()) {
        grid->setSwatchProvider([this, grid](int row) -> std::optional<Swatch> {
            const int key = grid->dataSet()->valueAt(row, QStringLiteral("catid")).toInt();
            if (key <= 0)
                return std::nullopt;
            const TCategory *category = m_dm.categories().FindCategory(0, key);
            if (!category || (category->Color == clWindowText && category->BackColor == clWindow))
                return std::nullopt;
            return Swatch{toQColor(category->Color, grid->palette()), toQColor(category->BackColor, grid->palette())};
        });
    }

    // Transactions made by a schedule are written in italics.
    grTransactions->setCellStyler([this](int row, const QString &, bool, CellStyle &style) {
        if (m_dm.transactions().quTransactions().valueAt(row, QStringLiteral("atid")).toInt() > 0)
            style.font.setItalic(true);
    });
    grSchedule->setCellStyler([this](int row, const QString &field, bool highlighted, CellStyle &style) {
        styleScheduleCell(m_dm.schedules().quSchedule(), row, field, highlighted, style, grSchedule->palette(), CalendarDate());
    });
    // The due amounts follow the calendar's month, and a new month comes with new totals.
    connect(&m_dm.period(), &PeriodFigures::totalsChanged, grSchedule->viewport(), qOverload<>(&QWidget::update));

    // Double-clicks and the Delete key, only while the connection is open.
    connect(grTransactions, &DataGrid::rowDoubleClicked, this, guarded([this] {
        if (m_dm.IsConnected())
            EditCurrentTransaction(m_dm.transactions().quTransactions());
    }));
    connect(grTransCat, &DataGrid::rowDoubleClicked, this, guarded([this] {
        if (m_dm.IsConnected())
            EditCurrentTransaction(m_dm.categories().quTransCat());
    }));
    connect(grSchedule, &DataGrid::rowDoubleClicked, this, guarded([this] {
        if (m_dm.IsConnected())
            EditOrAddSchedule(m_dm.schedules().quSchedule(), false, nullptr);
    }));
    for (DataGrid *grid : {grTransactions, grTransCat}) {
        connect(grid, &DataGrid::deleteKeyReleased, this, guarded([this, grid] {
            if (m_dm.IsConnected())
                DeleteSelectedTransactions(grid);
        }));
    }
    connect(grSchedule, &DataGrid::deleteKeyReleased, this, guarded([this] {
        if (m_dm.IsConnected())
            DeleteSelectedSchedules(grSchedule);
    }));

    connect(edSearchTransactions, &QLineEdit::textChanged, this, guarded(this, &TfmMain::edSearchTransactionsChange));
    connect(edSearchCategories, &QLineEdit::textChanged, this, guarded(this, &TfmMain::edSearchCategoriesChange));
    connect(edSearchSchedule, &QLineEdit::textChanged, this, guarded(this, &TfmMain::edSearchScheduleChange));
    buildGridToolBars();
}

void TfmMain::buildGridToolBars()
{
    // The commands go before the search box; "Print" after it.
    const auto command = [this](QToolBar *bar, bool beforeSearch, const char *name, const char *icon,
                                const QString &caption, void (TfmMain::*handler)()) {
        auto *action = new QAction(Icons::get(QLatin1String(icon)), caption, bar);
        action->setObjectName(QLatin1String(name));
        const QList<QAction *> existing = bar->actions();
        if (beforeSearch && !existing.isEmpty())
            bar->insertAction(existing.first(), action);
        else
            bar->addAction(action);
        if (QWidget *button = bar->widgetForAction(action))
            button->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, guarded(this, handler));
    };
    // Inserted one by one before the first item, so listed last to first.
    command(tbTransactions, true, "sbMakeRecurring", "recur", QStringLiteral("Recur"), &TfmMain::sbMakeRecurringClick);
    command(tbTransactions, true, "btTransactionDelete", "delete", QStringLiteral("Delete"),
            &TfmMain::btTransactionDeleteClick);
    command(tbTransactions, true, "btTransactionEdit", "edit", QStringLiteral("Edit"),
            &TfmMain::btTransactionEditClick);
    command(tbTransactions, true, "sbAddNewTransaction", "new", QStringLiteral("New"),
            &TfmMain::sbAddNewTransactionClick);
    command(tbTransactions, false, "sbPrintTransactions", "print", QStringLiteral("Print"),
            &TfmMain::sbPrintTransactionsClick);

    command(tbSchedule, true, "ToolButton4", "delete", QStringLiteral("Delete"), &TfmMain::ToolButton4Click);
    command(tbSchedule, true, "ToolButton1", "edit", QStringLiteral("Edit"), &TfmMain::ToolButton1Click);
    command(tbSchedule, true, "sbAddNewSchedule", "new", QStringLiteral("New"), &TfmMain::sbAddNewScheduleClick);

    // "New" and "Set Category" open their menus (set up with the Categories tab).
    command(tbCategories, true, "btCategoryDelete", "delete", QStringLiteral("Delete"),
            &TfmMain::btCategoryDeleteClick);
    command(tbCategories, true, "btCategoryEdit", "edit", QStringLiteral("Edit"), &TfmMain::btCategoryEditClick);
    command(tbCategories, true, "sbNewCategory", "new", QStringLiteral("New"), &TfmMain::sbNewCategoryClick);
    command(tbCategories, false, "sbPrintCategories", "print", QStringLiteral("Print"),
            &TfmMain::sbPrintCategoriesClick);
    command(ToolBar3, false, "ToolButton2", "edit", QStringLiteral("Edit"), &TfmMain::ToolButton2Click);
    command(ToolBar3, false, "ToolButton3", "categories", QStringLiteral("Set Category"), &TfmMain::ToolButton3Click);
    command(ToolBar3, false, "ToolButton5", "delete", QStringLiteral("Delete"), &TfmMain::ToolButton5Click);
}

// --- search boxes ----------------------------------------------------------------------------------

void TfmMain::edSearchTransactionsEnter(QLineEdit *box)
{
    // The placeholder is Qt's own: it stays in view while the box is empty, also with the focus,
    // and is never the box's text, so neither entering nor leaving a box changes the search.
    if (box)
        showPlaceholderFont(*box);
}

void TfmMain::edSearchTransactionsExit(QLineEdit *box)
{
    if (!box || !m_dm.IsConnected())
        return;
    box->setPlaceholderText(placeholderText);
    showPlaceholderFont(*box);
}

void TfmMain::edSearchTransactionsChange()
{
    searchTextChanged(edSearchTransactions, 0, true);
}

void TfmMain::edSearchCategoriesChange()
{
    searchTextChanged(edSearchCategories, 1, true);
}

void TfmMain::edSearchScheduleChange()
{
    searchTextChanged(edSearchSchedule, 3, false);
}

void TfmMain::searchTextChanged(QLineEdit *box, int slot, bool onlyConnected)
{
    showPlaceholderFont(*box);
    if (onlyConnected && !m_dm.IsConnected())
        return;
    m_dm.search().ApplySearch(slot, box->text());
}

QString TfmMain::GetSearchText(const QLineEdit *box) const
{
    // The placeholder is never the box's text: "Search..." typed by the user is searched for.
    return box ? box->text() : QString();
}

// --- commands on rows ------------------------------------------------------------------------------

void TfmMain::DeleteSelectedTransactions(DataGrid *grid)
{
    deleteSelectedRows(
        grid, QStringLiteral("tid"), QStringLiteral("Delete selected transaction(s)?"),
        [this](const QVector<int> &ids) { m_dm.transactions().DeleteTransactions(ids); },
        [this](DataSet &) { RefreshAfterChange(); });
}

void TfmMain::DeleteSelectedSchedules(DataGrid *grid)
{
    // Transactions already made by a schedule stay.
    deleteSelectedRows(
        grid, QStringLiteral("atid"), QStringLiteral("Delete selected item(s)?"),
        [this](const QVector<int> &ids) { m_dm.schedules().DeleteSchedules(ids); },
        [this](DataSet &) {
            m_dm.schedules().RefreshSchedules(-1);
            ShowExpected();
        });
}

void TfmMain::deleteSelectedRows(DataGrid *grid, const QString &key, const QString &question,
                                 const std::function<void(const QVector<int> &)> &deleteRows,
                                 const std::function<void(DataSet &)> &refresh)
{
    if (!grid || !grid->dataSet() || !m_dm.IsConnected())
        return;
    DataSet &dataSet = *grid->dataSet();
    const int currentId = dataSet.isOpen() && dataSet.recNo() >= 0 ? dataSet.value(key).toInt() : 0;
    const QVector<int> selected = grid->selectedRowNumbers();
    if (selected.isEmpty() && currentId <= 0)
        return;
    if (!m_prompts.confirm(question))
        return;

    ControlsGuard controls(dataSet);
    QVector<int> ids;
    for (const int row : selected) {
        if (const int id = dataSet.valueAt(row, key).toInt(); id > 0)
            ids.append(id);
    }
    if (selected.isEmpty())
        ids.append(currentId);
    // Finding the neighbour moves the cursor; when the delete fails it goes back (in memory), and
    // the list, of which nothing was deleted, stays as it is.
    const int currentRow = dataSet.recNo();
    auto restoreCursor = qScopeGuard([&dataSet, currentRow] { dataSet.moveTo(currentRow); });
    const int neighbour = TransactionStore::NeighbourId(dataSet, key);
    // All the selected rows or none.
    deleteRows(ids);
    restoreCursor.dismiss();
    refresh(dataSet);
    grid->clearSelection();
    if (neighbour > 0)
        dataSet.locate(key, neighbour);
    controls.enable();
}

void TfmMain::EditCurrentTransaction(DataSet &dataSet)
{
    if (!m_dm.IsConnected() || !dataSet.isOpen() || dataSet.recNo() < 0)
        return;
    TTransaction transaction;
    if (!m_dm.transactions().ReadTransactionRow(transaction, &dataSet) || !m_dm.transactions().ShowTransactionDialog(transaction))
        return;
    // The Categories tab's list comes back to its row, whichever list was edited.
    const int categoryListId = m_dm.categories().quTransCat().value(QStringLiteral("tid")).toInt();
    m_dm.transactions().UpdateTransaction(transaction, &dataSet);
    m_dm.transactions().RefreshTransactions(0);
    grTransCat->clearSelection();
    m_dm.categories().RefreshCategories(0);
    if (categoryListId > 0)
        m_dm.categories().quTransCat().locate(QStringLiteral("tid"), categoryListId);
}

void TfmMain::EditOrAddSchedule(DataSet &dataSet, bool adding, const TTransaction *source)
{
    if (!m_dm.IsConnected())
        return;
    TSchedule schedule;
    schedule.ScheduleType = ScheduleCode::Daily;
    schedule.TypeId = ttExpense;
    if (adding && source) {
        Schedules::CopySchedule(*source, schedule);
    } else if (!adding) {
        if (!dataSet.isOpen() || dataSet.recNo() < 0)
            return;
        m_dm.schedules().ReadScheduleRow(schedule, &dataSet);
    }
    if (schedule.ScheduleType == ScheduleCode::Random)
        schedule.Date = Dates::toDays(Clock::today());

    const int result = m_dm.schedules().EditScheduleDialog(schedule);
    if (result == ModalResult::Ok) {
        if (adding)
            m_dm.schedules().InsertSchedule(schedule, &dataSet);
        else
            m_dm.schedules().UpdateSchedule(schedule, &dataSet);
        m_dm.schedules().RefreshSchedules(0);
        ShowExpected();
        return;
    }
    if (result != ModalResult::SaveAndProcess)
        return;

    if (schedule.Hold || schedule.ScheduleType == ScheduleCode::Random) {
        // One occurrence now: the schedule and its transaction are stored together.
        if (!m_dm.schedules().SaveAndProcessOnce(schedule, adding)) {
            m_prompts.showMessage(QStringLiteral("The recurring transaction is no longer in the database; nothing was "
                                                 "stored."));
            m_dm.schedules().RefreshSchedules(0);
            return;
        }
    } else {
        const bool stored = adding ? m_dm.schedules().InsertSchedule(schedule, &dataSet) : m_dm.schedules().UpdateSchedule(schedule, &dataSet);
        if (stored)
            ApproveDue(m_dm, m_prompts, schedule.Id, this);
    }
    m_dm.schedules().RefreshSchedules(schedule.Id);
    m_dm.transactions().RefreshTransactions(0);
    m_dm.categories().RefreshCategories(0);
    ShowExpected();
    RefreshAfterChange();
}

// --- tool bars -------------------------------------------------------------------------------------

void TfmMain::sbAddNewTransactionClick()
{
    EnsureConnected();
    if (!m_dm.IsConnected())
        return;
    TTransaction transaction;
    if (!m_dm.transactions().ShowTransactionDialog(transaction) || !m_dm.transactions().AppendTransaction(transaction, &m_dm.transactions().quTransactions()))
        return;
    // The new row stays where it is until the next requery, which would read its category name
    // through the join: until then it shows the name the category list has. Only the row in
    // memory changes; nothing of it is written again.
    DataSet &list = m_dm.transactions().quTransactions();
    const TCategory *category = m_dm.categories().FindCategory(0, transaction.CategoryId);
    if (category && list.field(QStringLiteral("name")) && list.isNull(QStringLiteral("name"))) {
        list.edit();
        list.setValue(QStringLiteral("name"), category->Name);
        list.post();
    }
}

void TfmMain::btTransactionEditClick()
{
    if (m_dm.IsConnected())
        EditCurrentTransaction(m_dm.transactions().quTransactions());
}

void TfmMain::btTransactionDeleteClick()
{
    if (m_dm.IsConnected())
        DeleteSelectedTransactions(grTransactions);
}

void TfmMain::sbMakeRecurringClick()
{
    if (!m_dm.IsConnected())
        return;
    TTransaction transaction;
    // With no transaction listed there is nothing to repeat.
    if (!m_dm.transactions().ReadTransactionRow(transaction, &m_dm.transactions().quTransactions()))
        return;
    EditOrAddSchedule(m_dm.schedules().quSchedule(), true, &transaction);
}

void TfmMain::sbAddNewScheduleClick()
{
    EnsureConnected();
    if (m_dm.IsConnected())
        EditOrAddSchedule(m_dm.schedules().quSchedule(), true, nullptr);
}

void TfmMain::ToolButton1Click()
{
    if (m_dm.IsConnected())
        EditOrAddSchedule(*grSchedule->dataSet(), false, nullptr);
}

void TfmMain::ToolButton4Click()
{
    if (m_dm.IsConnected())
        DeleteSelectedSchedules(grSchedule);
}

// --- pointer and wheel -----------------------------------------------------------------------------

DataGrid *TfmMain::HoverGrid() const
{
    return m_hoverGrid;
}

bool TfmMain::wheelTurned(int steps)
{
    // The grid under the pointer moves by one row per notch; the focus stays where it is.
    if (!m_hoverGrid)
        return false;
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused == m_hoverGrid)
        focused = nullptr;
    for (int i = 0; i < std::abs(steps); ++i)
        m_hoverGrid->scrollLine(steps > 0);
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TfmMain::gridEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (auto *box = qobject_cast<QLineEdit *>(watched);
            box && (box == edSearchTransactions || box == edSearchSchedule || box == edSearchCategories)) {
            if (event->type() == QEvent::FocusIn)
                edSearchTransactionsEnter(box);
            else
                edSearchTransactionsExit(box);
        }
        return false;
    case QEvent::Enter:
    case QEvent::Leave:
        if (watched == grTransactions || watched == grSchedule || watched == grTransCat) {
            auto *grid = static_cast<DataGrid *>(watched);
            if (event->type() == QEvent::Enter)
                m_hoverGrid = grid;
            else if (m_hoverGrid == grid)
                m_hoverGrid = nullptr;
        }
        return false;
    case QEvent::Wheel: {
        auto *widget = qobject_cast<QWidget *>(watched);
        const int turned = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // A sideways turn still scrolls the grid sideways.
        if (!m_hoverGrid || !widget || widget->window() != this || turned == 0)
            return false;
        // A wheel that turns less than a notch at a time (a touch pad) moves a row per whole notch.
        m_wheelDelta += turned;
        const int notches = m_wheelDelta / 120;
        m_wheelDelta -= notches * 120;
        // Turning the wheel towards the user (a negative turn) moves down. The handlers of grTransCat
        // and of the window do the same here, so one call serves both, whoever has the focus.
        if (notches != 0)
            CommandGuard::run([this, notches] { wheelTurned(-notches); });
        return true;
    }
    default:
        return false;
    }
}
