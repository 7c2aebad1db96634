/*
 * Builds the pieces the list tabs share and runs the commands common to their grids. makeToolBar
 * and makeGrid record each search box and grid they create, and followPointer marks the grids
 * whose hover is tracked. gridEvent reads those records when it is handed events: focus changes
 * reach the search boxes' placeholder font, the pointer entering and leaving sets the hovered
 * grid, and wheel turns scroll that grid. actOnSelectedRows and EditCurrentTransaction change rows
 * through the data module and then put the lists back on a sensible row. The last parts print a
 * report through a preview and save or restore each grid's colour, columns and sort.
 */
#include "GridCommands.h"

#include "AreaHost.h"
#include "CommandGuard.h"
#include "ControlsGuard.h"
#include "Icons.h"
#include "Storage.h"
#include "UiPrompts.h"
#include "colors.h"
#include "data_module.h"
#include "dates.h"
#include "formats.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPaginator.h"
#include "reports/ReportPreview.h"
#include "reports/ReportSource.h"
#include "widgets/ColorMapping.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QStyle>
#include <QToolBar>
#include <QWheelEvent>
#include <cmath>

namespace {

QString placeholderText()
{
    return GridCommands::tr("Search...");
}

// The placeholder is written in grey italics, what is typed stands upright.
void showPlaceholderFont(QLineEdit &box)
{
    // Italic only while the box is empty and has a placeholder: with "rent" typed it stands
    // upright. The font is set only when its italic state must change.
    const bool italic = box.text().isEmpty() && !box.placeholderText().isEmpty();
    QFont font = box.font();
    if (font.italic() == italic)
        return;
    font.setItalic(italic);
    box.setFont(font);
}

TColor toTColor(const QColor &color)
{
    // Only red, green and blue are kept; the colour's alpha is dropped.
    return RGBColor(color.red(), color.green(), color.blue());
}

} // namespace

GridCommands::GridCommands(Tdm &dm, UiPrompts &prompts, AreaHost &host) : m_dm(dm), m_prompts(prompts), m_host(host) {}

GridCommands::~GridCommands() = default;

// --- building a tab --------------------------------------------------------------------------------

GridColumn GridCommands::column(const char *field, const QString &title, int width, Qt::Alignment alignment,
                                const QStringList &samples)
{
    GridColumn column;
    column.field = QLatin1String(field);
    column.title = title;
    column.width = width;
    column.alignment = alignment;
    column.samples = samples;
    return column;
}

GridColumn GridCommands::amount(const char *field, const QString &title, int width)
{
    // An amount column's one sample is 99999.99 written in the list's money format, and every
    // amount column fits its content.
    GridColumn figure = column(field, title, width, {}, {Formats::formatFloat(Formats::ListMoney, 99999.99)});
    figure.fitContent = true;
    return figure;
}

QStringList GridCommands::dateSamples()
{
    QStringList dates;
    // The 28th exists in every month, so the twelve samples give each month of the fixed year 2000
    // once, in the program's date format.
    for (int month = 1; month <= 12; ++month)
        dates << Formats::formatDate(Dates::toDays(QDate(2000, month, 28)));
    return dates;
}

QString GridCommands::gridTitle(const QString &gridName)
{
    if (gridName == QLatin1String("grTransactions"))
        return tr("Transactions");
    if (gridName == QLatin1String("grSchedule"))
        return tr("Recurring transactions");
    if (gridName == QLatin1String("grCategories"))
        return tr("Categories");
    if (gridName == QLatin1String("grTransCat"))
        return tr("Transactions of the category");
    // Any other name gets an empty title, so makeGrid gives that grid an empty accessible name.
    return {};
}

QToolBar *GridCommands::makeToolBar(QWidget &tab, const QString &name, const QString &searchName, QLineEdit *&search)
{
    auto *bar = new QToolBar(&tab);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setFixedHeight(26);
    // The expanding spacer pushes the search box to the bar's right end; addCommand puts commands
    // in front of the spacer.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    search = new QLineEdit(bar);
    search->setObjectName(searchName);
    search->setFixedWidth(160);
    search->setClearButtonEnabled(true);
    // The placeholder is no name: a screen reader says what the box searches.
    search->setAccessibleName(tr("Search"));
    bar->addWidget(search);
    // The tab must already have a layout, since the bar is added to it here.
    tab.layout()->addWidget(bar);
    // Recorded so that gridEvent knows the box when its focus changes.
    m_searchBoxes.append(search);
    return bar;
}

DataGrid *GridCommands::makeGrid(QWidget &parent, const QString &name, DataSet &dataSet)
{
    auto *grid = new DataGrid(&parent);
    grid->setObjectName(name);
    grid->setAccessibleName(gridTitle(name));
    grid->setDataSet(&dataSet);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            guarded([this, grid](const QPoint &position) { showGridMenu(grid, position); }));
    // Every grid with a "name" column shows the category's colours in it.
    grid->setSwatchProvider([this, grid](int row) -> std::optional<Swatch> {
        // Rows without a positive "catid" get no swatch.
        const int key = grid->dataSet()->valueAt(row, QStringLiteral("catid")).toInt();
        if (key <= 0)
            return std::nullopt;
        const TCategory *category = m_dm.categories().FindCategory(0, key);
        // A category drawn in the window's default text and background colours shows no swatch
        // either.
        if (!category || (category->Color == clWindowText && category->BackColor == clWindow))
            return std::nullopt;
        return Swatch{toQColor(category->Color, grid->palette()), toQColor(category->BackColor, grid->palette())};
    });
    // Recorded so that EditCurrentTransaction can clear the selection of the grids on the
    // category's transactions.
    m_grids.append(grid);
    return grid;
}

void GridCommands::addCommand(QToolBar &bar, bool beforeSearch, const char *name, const char *icon,
                              const QString &caption, const std::function<void()> &handler)
{
    auto *action = new QAction(Icons::get(QLatin1String(icon)), caption, &bar);
    action->setObjectName(QLatin1String(name));
    const QList<QAction *> existing = bar.actions();
    // Each command inserted before the search goes in front of the bar's first action, so later
    // commands stand further left: after commands A then B the bar reads B, A, spacer, search box.
    if (beforeSearch && !existing.isEmpty())
        bar.insertAction(existing.first(), action);
    else
        bar.addAction(action);
    // The tool button gets the action's object name as well.
    if (QWidget *button = bar.widgetForAction(action))
        button->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [handler] { CommandGuard::run(handler); });
}

void GridCommands::followPointer(DataGrid &grid)
{
    // Only grids given here become the hovered grid that the wheel scrolls.
    m_pointerGrids.append(&grid);
}

int GridCommands::columnsWidth(const DataGrid &grid)
{
    // The header's full length plus one vertical scroll bar and both frame edges: 600 + 16 + 2 × 1
    // gives 618.
    return grid.horizontalHeader()->length() + grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
           2 * grid.frameWidth();
}

// --- search boxes ----------------------------------------------------------------------------------

void GridCommands::edSearchTransactionsEnter(QLineEdit *box)
{
    // The placeholder is Qt's own: it stays in view while the box is empty, also with the focus,
    // and is never the box's text, so neither entering nor leaving a box changes the search.
    if (box)
        showPlaceholderFont(*box);
}

void GridCommands::edSearchTransactionsExit(QLineEdit *box)
{
    // With no open book the placeholder is left as it is.
    if (!box || !m_dm.IsConnected())
        return;
    box->setPlaceholderText(placeholderText());
    showPlaceholderFont(*box);
}

void GridCommands::searchTextChanged(QLineEdit *box, int slot, bool onlyConnected)
{
    // The font follows every change, also when the search itself is skipped because no book is
    // open.
    showPlaceholderFont(*box);
    if (onlyConnected && !m_dm.IsConnected())
        return;
    m_dm.search().ApplySearch(slot, box->text());
}

QString GridCommands::GetSearchText(const QLineEdit *box)
{
    // The placeholder is never the box's text: "Search..." typed by the user is searched for.
    return box ? box->text() : QString();
}

// --- commands on transaction rows ------------------------------------------------------------------

void GridCommands::DeleteSelectedTransactions(DataGrid *grid)
{
    actOnSelectedRows(
        grid, QStringLiteral("tid"), tr("Delete selected transaction(s)?"),
        [this](const QVector<int> &ids) { m_dm.transactions().DeleteTransactions(ids); },
        [this](DataSet &) { m_host.RefreshAfterChange(); });
}

void GridCommands::actOnSelectedRows(DataGrid *grid, const QString &key, const QString &question,
                                     const std::function<void(const QVector<int> &)> &act,
                                     const std::function<void(DataSet &)> &refresh)
{
    if (!grid || !grid->dataSet() || !m_dm.IsConnected())
        return;
    DataSet &dataSet = *grid->dataSet();
    // The current row's key, or 0 when the list is closed or has no current row.
    const int currentId = dataSet.isOpen() && dataSet.recNo() >= 0 ? dataSet.value(key).toInt() : 0;
    const QVector<int> selected = grid->selectedRowNumbers();
    // Nothing selected and no current row with a key: nothing to act on, and no question is asked.
    if (selected.isEmpty() && currentId <= 0)
        return;
    // An empty question acts without asking.
    if (!question.isEmpty() && !m_prompts.confirm(question))
        return;

    ControlsGuard controls(dataSet);
    QVector<int> ids;
    for (const int row : selected) {
        // Selected rows whose key is not positive are left out.
        if (const int id = dataSet.valueAt(row, key).toInt(); id > 0)
            ids.append(id);
    }
    // With no selection the current row alone is acted on.
    if (selected.isEmpty())
        ids.append(currentId);
    // Finding the neighbour moves the cursor; when act fails it goes back (in memory), and the
    // list, of which nothing was changed, stays as it is.
    const int currentRow = dataSet.recNo();
    // The guard puts the cursor back only when act throws; after act returns it is dismissed and
    // the cursor stays where the neighbour search left it.
    auto restoreCursor = qScopeGuard([&dataSet, currentRow] { dataSet.moveTo(currentRow); });
    // The neighbour is found before act, while the rows it changes or deletes are still in the
    // list.
    const int neighbour = TransactionStore::NeighbourId(dataSet, key);
    act(ids);
    restoreCursor.dismiss();
    refresh(dataSet);
    grid->clearSelection();
    // After the refresh the cursor goes to the neighbour by its key; without one it stays where
    // the refresh put it.
    if (neighbour > 0)
        dataSet.locate(key, neighbour);
    // The controls are enabled only after the refresh and the move to the neighbour are done.
    controls.enable();
}

void GridCommands::EditCurrentTransaction(DataSet &dataSet)
{
    if (!m_dm.IsConnected() || !dataSet.isOpen() || dataSet.recNo() < 0)
        return;
    TTransaction transaction;
    // A row that cannot be read or a dialog that is cancelled leaves everything unchanged.
    if (!m_dm.transactions().ReadTransactionRow(transaction, &dataSet) ||
        !m_dm.transactions().ShowTransactionDialog(transaction))
        return;
    // The Categories tab's list comes back to its row, whichever list was edited.
    const int categoryListId = m_dm.categories().quTransCat().value(QStringLiteral("tid")).toInt();
    m_dm.transactions().UpdateTransaction(transaction, &dataSet);
    m_dm.transactions().RefreshTransactions(0);
    // Those grids' selections are cleared because their rows are read again by the refreshes
    // below.
    for (DataGrid *grid : std::as_const(m_grids)) {
        if (grid && grid->dataSet() == &m_dm.categories().quTransCat())
            grid->clearSelection();
    }
    m_dm.categories().RefreshCategories(0);
    if (categoryListId > 0)
        m_dm.categories().quTransCat().locate(QStringLiteral("tid"), categoryListId);
}

// --- pointer, wheel and context menu ---------------------------------------------------------------

DataGrid *GridCommands::HoverGrid() const
{
    return m_hoverGrid;
}

bool GridCommands::wheelTurned(int steps)
{
    // The grid under the pointer moves by one row per notch; the focus stays where it is.
    if (!m_hoverGrid)
        return false;
    // The focused widget is remembered so it gets the focus back after the scroll; when the
    // hovered grid itself had the focus nothing is restored.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused == m_hoverGrid)
        focused = nullptr;
    // One scrollLine per step, passing true for positive steps: steps of -2 give two calls with
    // false.
    for (int i = 0; i < std::abs(steps); ++i)
        m_hoverGrid->scrollLine(steps > 0);
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    return true;
}

bool GridCommands::gridEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && m_searchBoxes.contains(box)) {
            if (event->type() == QEvent::FocusIn)
                edSearchTransactionsEnter(box);
            else
                edSearchTransactionsExit(box);
        }
        // Focus events are only looked at; returning false lets them go on to the widget.
        return false;
    case QEvent::Enter:
    case QEvent::Leave:
        // Only grids given to followPointer become the hovered grid; leaving clears it only when
        // it is the one left.
        if (auto *grid = qobject_cast<DataGrid *>(watched); grid && m_pointerGrids.contains(grid)) {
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
        if (!m_hoverGrid || !widget || widget->window() != m_host.hostWindow() || turned == 0)
            return false;
        // A wheel that turns less than a notch at a time (a touch pad) moves a row per whole notch.
        m_wheelDelta += turned;
        // Whole notches of 120 are taken and the rest is kept. A touch pad sending 40 at a time
        // gives no notch at 40 and 80, and one at 120. Division truncates toward zero: -200 gives
        // -1 notch and keeps -80.
        const int notches = m_wheelDelta / 120;
        m_wheelDelta -= notches * 120;
        // Turning the wheel towards the user (a negative turn) moves down. The handlers of grTransCat
        // and of the window do the same here, so one call serves both, whoever has the focus.
        if (notches != 0)
            CommandGuard::run([this, notches] { wheelTurned(-notches); });
        // Returns true also when less than a notch has built up, so a partial turn is held back
        // rather than scrolling the grid on its own.
        return true;
    }
    default:
        return false;
    }
}

void GridCommands::Change1Click(DataGrid *grid)
{
    if (!grid)
        return;
    // A cancelled chooser leaves the grid's colour unchanged.
    if (const auto color = m_prompts.chooseColor(grid->alternateRowColor()))
        grid->setAlternateRowColor(*color);
}

void GridCommands::showGridMenu(DataGrid *grid, const QPoint &position)
{
    QMenu menu(m_host.hostWindow());
    QAction *change = menu.addAction(tr("Change Background"));
    change->setObjectName(QStringLiteral("Change1"));
    // The menu is modal; the colour is changed only when its one item was chosen.
    if (menu.exec(grid->viewport()->mapToGlobal(position)) == change)
        Change1Click(grid);
}

// --- printed reports -------------------------------------------------------------------------------

QString GridCommands::GetReportPeriodText() const
{
    // A day in day mode; otherwise the month and year of the calendar date, through a translatable
    // date format.
    QString text = m_host.DayMode()
                       ? Formats::formatDate(m_host.ModeDay())
                       : QLocale().toString(Dates::toDate(m_host.CalendarDate()),
                                            tr("MMMM, yyyy", "the month of a printed report, as a date format"));
    const QString search = m_host.TransactionsSearchText();
    // A search adds its text: the month's text with ", search for \"rent\"" after it.
    if (!search.isEmpty())
        text = tr("%1, search for \"%2\"", "a printed report's period and the search text").arg(text, search);
    return text;
}

void GridCommands::previewReport(const QString &layoutName, ReportSource &rows)
{
    QString problem;
    const ReportLayout layout = ReportLayout::builtIn(layoutName, &problem);
    // A built-in layout that cannot be had is reported, and no preview opens.
    if (!problem.isEmpty()) {
        m_prompts.showMessage(problem);
        return;
    }
    const ReportPaginator paginator(layout, {{QStringLiteral("period"), GetReportPeriodText()}});
    PreparedReport report;
    {
        // Shown only when the preparing takes a moment; Cancel stops it.
        QProgressDialog progress(tr("Preparing \"%1\"...").arg(layout.title), tr("Cancel"), 0, qMax(1, rows.count()),
                                 m_host.hostWindow());
        progress.setWindowTitle(layout.title);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(400);
        // The bar is updated every 64 rows and on the last; returning false once Cancel was
        // pressed stops the preparing.
        const bool prepared = paginator.prepare(rows, &report, [&progress](int done, int total) {
            if (done % 64 == 0 || done == total)
                progress.setValue(done);
            return !progress.wasCanceled();
        });
        // Cancelled or failed: no preview. The dialog's block ends before the preview, so it is
        // gone by then.
        if (!prepared)
            return;
    }
    ReportPreview preview(std::move(report), m_prompts, m_host.hostWindow());
    m_prompts.runReportPreview(preview);
}

// --- the grids' part of the layout -----------------------------------------------------------------

QString GridCommands::layoutKey(const QString &name)
{
    // Every layout value lives under this prefix, as in "fmMain\grCategories.Columns".
    return QStringLiteral("fmMain\\") + name;
}

void GridCommands::saveColour(Storage &storage, const DataGrid &grid) const
{
    // Written as an integer, but read back as a string through StringToColor.
    storage.writeInteger(layoutKey(grid.objectName() + QStringLiteral(".AlternateRowColor")),
                         toTColor(grid.alternateRowColor()));
}

void GridCommands::restoreColour(const Storage &storage, DataGrid &grid) const
{
    const QString key = layoutKey(grid.objectName() + QStringLiteral(".AlternateRowColor"));
    if (!storage.valueStored(key))
        return;
    bool readable = false;
    const TColor color = StringToColor(storage.readString(key), &readable);
    // Applied only when stored, readable and neither clNone nor clDefault; otherwise the grid
    // keeps its current colour.
    if (readable && color != clNone && color != clDefault)
        grid.setAlternateRowColor(toQColor(color, grid.palette()));
}

void GridCommands::saveColumns(Storage &storage, const DataGrid &grid) const
{
    // The grid's column layout bytes are stored as Base64 text.
    storage.writeString(layoutKey(grid.objectName() + QStringLiteral(".Columns")),
                        QString::fromLatin1(grid.columnLayout().toBase64()));
}

bool GridCommands::restoreColumns(const Storage &storage, DataGrid &grid) const
{
    const QString key = layoutKey(grid.objectName() + QStringLiteral(".Columns"));
    // Returns whether a stored layout was applied; with nothing stored the grid's columns are left
    // alone.
    if (!storage.valueStored(key))
        return false;
    grid.restoreColumnLayout(QByteArray::fromBase64(storage.readString(key).toLatin1()));
    return true;
}

void GridCommands::SaveGridSort(const DataGrid &grid, const QString &name)
{
    QVector<Storage::SortField> fields;
    for (const DataSet::SortKey &key : grid.sortList())
        fields.append({key.field, key.descending});
    // The sort goes to the data module's own storage under name plus "_sort", not to a Storage
    // passed in like the other layout values.
    m_dm.storage().writeStringList(name + QStringLiteral("_sort"), Storage::encodeSortList(fields));
}

void GridCommands::RestoreGridSort(DataGrid &grid, const QString &name)
{
    QStringList items;
    m_dm.storage().readStringList(name + QStringLiteral("_sort"), items);
    QVector<DataSet::SortKey> keys;
    const DataSet *dataSet = grid.dataSet();
    for (const Storage::SortField &field : Storage::decodeSortList(items)) {
        // A stored sort on a field the grid does not have is skipped.
        if (dataSet && dataSet->field(field.first))
            keys.append({field.first, field.second});
    }
    grid.setSortList(keys);
}
