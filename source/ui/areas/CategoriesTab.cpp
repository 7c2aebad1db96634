#include "CategoriesTab.h"

#include "AreaHost.h"
#include "BudgetColumns.h"
#include "CategoryChart.h"
#include "CommandGuard.h"
#include "ControlsGuard.h"
#include "GridCommands.h"
#include "SideBar.h"
#include "Storage.h"
#include "UiPrompts.h"
#include "data_module.h"
#include "dates.h"
#include "formats.h"
#include "form_budgets.h"
#include "reports/DataSetReportSource.h"
#include "widgets/ColorMapping.h"
#include "widgets/DataGrid.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The chart beside the category's transactions and the panel below the categories, in the
// design's pixels.
constexpr int DesignChartWidth = 178;
constexpr int DesignBottomHeight = 201;

// A menu caption shows the name as it is: "&" would otherwise mark a shortcut letter.
QString menuCaption(const QString &name)
{
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The tool button of a command opens its menu at once when pressed.
void giveMenu(QToolBar *bar, const char *name, QMenu *menu)
{
    auto *action = bar->findChild<QAction *>(QLatin1String(name));
    if (!action)
        return;
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action))) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
    }
}

// Opens a menu below the tool button of a command (when the command is run other than by a click).
void popUpBelow(QToolBar *bar, const char *name, QMenu *menu)
{
    auto *action = bar->findChild<QAction *>(QLatin1String(name));
    QWidget *button = action ? bar->widgetForAction(action) : nullptr;
    menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

} // namespace

// --- building --------------------------------------------------------------------------------------

CategoriesTab::CategoriesTab(Tdm &dm, UiPrompts &prompts, AreaHost &host, GridCommands &grids, QWidget &page)
    : m_dm(dm), m_prompts(prompts), m_host(host), m_grids(grids)
{
    tbCategories = m_grids.makeToolBar(page, QStringLiteral("tbCategories"), QStringLiteral("edSearchCategories"),
                                       edSearchCategories);
    auto *split = new QSplitter(Qt::Vertical, &page);
    grCategories = m_grids.makeGrid(*split, QStringLiteral("grCategories"), m_dm.categories().quCategories());
    split->addWidget(grCategories);
    paCategoriesBottom = new QWidget(split);
    paCategoriesBottom->setObjectName(QStringLiteral("paCategoriesBottom"));
    grTransCat = m_grids.makeGrid(*paCategoriesBottom, QStringLiteral("grTransCat"), m_dm.categories().quTransCat());
    // The budget columns' texts read the budgets: a month switch behind another tab does not
    // measure them.
    for (DataGrid *grid : {grCategories, grTransCat})
        grid->setFitOnlyWhenShown(true);
    buildCategoriesBottom();
    split->addWidget(paCategoriesBottom);
    split->setStretchFactor(0, 1);
    split->setChildrenCollapsible(false);
    page.layout()->addWidget(split);
    // Its first showing lays the tab out.
    paCategoriesBottom->installEventFilter(this);
    m_grids.followPointer(*grTransCat);

    // Double-clicks and the Delete key, only while the connection is open.
    connect(grTransCat, &DataGrid::rowDoubleClicked, this, guarded([this] {
                if (m_dm.IsConnected())
                    m_grids.EditCurrentTransaction(m_dm.categories().quTransCat());
            }));
    connect(grTransCat, &DataGrid::deleteKeyReleased, this, guarded([this] {
                if (m_dm.IsConnected())
                    m_grids.DeleteSelectedTransactions(grTransCat);
            }));
    connect(edSearchCategories, &QLineEdit::textChanged, this, guarded(this, &CategoriesTab::edSearchCategoriesChange));

    // "New" and "Set Category" open their menus (set up below). Inserted one by one before the
    // search box, so listed last to first.
    m_grids.addCommand(*tbCategories, true, "btBudgets", "overview", tr("Budgets..."), [this] { btBudgetsClick(); });
    m_grids.addCommand(*tbCategories, true, "btCategoryDelete", "delete", tr("Delete"),
                       [this] { btCategoryDeleteClick(); });
    m_grids.addCommand(*tbCategories, true, "btCategoryEdit", "edit", tr("Edit"), [this] { btCategoryEditClick(); });
    m_grids.addCommand(*tbCategories, true, "sbNewCategory", "new", tr("New"), [this] { sbNewCategoryClick(); });
    m_grids.addCommand(*tbCategories, false, "sbPrintCategories", "print", tr("Print"),
                       [this] { sbPrintCategoriesClick(); });
    m_grids.addCommand(*ToolBar3, false, "ToolButton2", "edit", tr("Edit"), [this] { ToolButton2Click(); });
    m_grids.addCommand(*ToolBar3, false, "ToolButton3", "categories", tr("Set Category"),
                       [this] { ToolButton3Click(); });
    m_grids.addCommand(*ToolBar3, false, "ToolButton5", "delete", tr("Delete"), [this] { ToolButton5Click(); });

    buildCategoriesTab();
}

CategoriesTab::~CategoriesTab()
{
    // The connection runs on the chart's lifetime, which outlasts this tab.
    QObject::disconnect(m_chartFollows);
    // The list outlives the tab: its budget columns no longer ask the tab for their texts.
    DataSet &totals = m_dm.categories().quCategories();
    for (const QString &name : {QStringLiteral("budget"), QStringLiteral("bleft")}) {
        if (Field *field = totals.field(name))
            field->getText = nullptr;
    }
}

void CategoriesTab::buildCategoriesBottom()
{
    auto *bottom = new QHBoxLayout(paCategoriesBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal, paCategoriesBottom);
    split->setChildrenCollapsible(false);
    auto *transactions = new QWidget(split);
    auto *stack = new QVBoxLayout(transactions);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    ToolBar3 = new QToolBar(transactions);
    ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
    ToolBar3->setIconSize(QSize(16, 16));
    ToolBar3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar3->setFixedHeight(26);
    stack->addWidget(ToolBar3);
    stack->addWidget(grTransCat, 1);
    split->addWidget(transactions);

    Chart1 = new CategoryChart(split);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumWidth(50);
    split->addWidget(Chart1);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    bottom->addWidget(split);
}

void CategoriesTab::buildCategoriesTab()
{
    using C = GridCommands;
    grCategories->setColumns({C::column("ctypeid", tr("Type"), 76, Qt::AlignLeft),
                              C::column("name", tr("Category"), 164), C::column("tcount", tr("Qty"), 44),
                              C::amount("inflow", tr("In"), 75), C::amount("outflow", tr("Out"), 81),
                              C::amount("budget", tr("Budget"), 75), C::amount("bleft", tr("Left"), 75)});
    buildBudgetColumns();
    grCategories->setSelectionMode(QAbstractItemView::SingleSelection);
    // Several of the category's transactions can be chosen at once, to move or delete them. Dates
    // fit at first sight in whatever font and locale.
    grTransCat->setColumns({C::column("tdate", tr("Date"), 54, {}, C::dateSamples()), C::amount("inflow", tr("In"), 54),
                            C::amount("outflow", tr("Out"), 56), C::column("notes", tr("Notes"), 115)});
    grTransCat->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(grCategories, &DataGrid::rowDoubleClicked, this, guarded(this, &CategoriesTab::grCategoriesDblClick));

    pmNewCategory = new QMenu(m_host.hostWindow());
    pmNewCategory->setObjectName(QStringLiteral("pmNewCategory"));
    const struct
    {
        const char *name;
        const char *caption;
        int tag;
    } kinds[] = {{"Expense1", QT_TR_NOOP("Expense"), ttExpense}, {"Income1", QT_TR_NOOP("Income"), ttIncome}};
    for (const auto &kind : kinds) {
        QAction *item = pmNewCategory->addAction(tr(kind.caption));
        item->setObjectName(QLatin1String(kind.name));
        connect(item, &QAction::triggered, this, guarded([this, tag = kind.tag] { Income1Click(tag); }));
    }
    giveMenu(tbCategories, "sbNewCategory", pmNewCategory);

    pmCategory = new QMenu(m_host.hostWindow());
    pmCategory->setObjectName(QStringLiteral("pmCategory"));
    connect(pmCategory, &QMenu::aboutToShow, this, guarded(this, &CategoriesTab::pmCategoryPopup));
    giveMenu(ToolBar3, "ToolButton3", pmCategory);

    // The chart follows the current category like a detail list does: when the row changes and
    // when the list was read again, never while the list's controls are suspended. Bound to the
    // chart, so that nothing is drawn once the window has begun to let its widgets go.
    m_chartFollows = connect(&m_dm.categories().quCategories(), &DataSet::detailLinkChanged, Chart1,
                             guarded([this] { dsCategoriesTotalDataChange(); }));
    connect(Chart1, &CategoryChart::staleShown, this, guarded([this] {
                const DataSet &categories = m_dm.categories().quCategories();
                DrawCategoryChart(categories.isOpen() && categories.recNo() >= 0
                                      ? categories.value(QStringLiteral("catid")).toInt()
                                      : 0);
            }));
}

void CategoriesTab::buildBudgetColumns()
{
    DataSet &totals = m_dm.categories().quCategories();
    m_budgetColumns = std::make_unique<BudgetColumns>(m_dm.budgets(), totals);
    const auto figureText = [this](bool left) {
        return [this, left](const QVariant &, const RowRef &row) -> QString {
            const Budgets::Figure *figure = m_budgetColumns->figure(row.value(QStringLiteral("catid")).toInt());
            if (!figure)
                return {};
            // A category exactly on its budget shows 0.00 left, not a blank cell.
            return Formats::formatFloat(Formats::Money, left ? figure->left() : figure->budget);
        };
    };
    // A sort on either title orders by the figure shown; a category without a budget sorts as empty.
    const auto figureValue = [this](bool left) {
        return [this, left](const RowRef &row) -> QVariant {
            const Budgets::Figure *figure = m_budgetColumns->figure(row.value(QStringLiteral("catid")).toInt());
            if (!figure)
                return {};
            return left ? figure->left() : figure->budget;
        };
    };
    if (Field *budget = totals.field(QStringLiteral("budget"))) {
        budget->getText = figureText(false);
        budget->sortValue = figureValue(false);
    }
    if (Field *left = totals.field(QStringLiteral("bleft"))) {
        left->getText = figureText(true);
        left->sortValue = figureValue(true);
    }

    grCategories->setCellUnderlay([this](QPainter &painter, const QRect &cell, int row, const QString &field) {
        if (field.compare(QLatin1String("bleft"), Qt::CaseInsensitive) != 0)
            return;
        const std::optional<BudgetBar> bar = budgetBarAt(row);
        if (!bar || bar->share <= 0)
            return;
        // Under the figure, inside the cell's borders, as wide as the share spent.
        const QRect room = cell.adjusted(1, 2, -1, -2);
        const int width = int(std::lround(room.width() * bar->share));
        painter.fillRect(QRect(room.left(), room.top(), std::max(1, width), room.height()),
                         toQColor(bar->color, grCategories->palette()));
    });
}

std::optional<CategoriesTab::BudgetBar> CategoriesTab::budgetBarAt(int row) const
{
    const DataSet &totals = m_dm.categories().quCategories();
    if (!m_dm.IsConnected() || !totals.isOpen() || row < 0 || row >= totals.recordCount())
        return std::nullopt;
    const Budgets::Figure *figure = m_budgetColumns->figure(totals.valueAt(row, QStringLiteral("catid")).toInt());
    if (!figure)
        return std::nullopt;
    // The side bar's total colours: green under budget, yellow near it, red over it.
    TColor color = SideBarArea::TotalColor(0, 0);
    switch (BudgetColumns::healthOf(*figure)) {
    case BudgetColumns::Health::Under:
        color = SideBarArea::TotalColor(1, 0);
        break;
    case BudgetColumns::Health::Near:
        break;
    case BudgetColumns::Health::Over:
        color = SideBarArea::TotalColor(0, 1);
        break;
    }
    return BudgetBar{BudgetColumns::filledShare(*figure), color};
}

bool CategoriesTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == paCategoriesBottom && event->type() == QEvent::Show)
        m_laidOut = true;
    return QObject::eventFilter(watched, event);
}

void CategoriesTab::edSearchCategoriesChange()
{
    m_grids.searchTextChanged(edSearchCategories, 1, true);
}

// --- category commands -----------------------------------------------------------------------------

void CategoriesTab::Income1Click(int tag)
{
    if (!m_dm.IsConnected())
        m_host.EnsureConnected();
    if (!m_dm.IsConnected())
        return;
    const int key = m_dm.categories().NewCategory(tag);
    if (key > 0)
        m_host.CategoriesChanged(nullptr, key);
}

void CategoriesTab::sbNewCategoryClick()
{
    popUpBelow(tbCategories, "sbNewCategory", pmNewCategory);
}

void CategoriesTab::btCategoryEditClick()
{
    if (!m_dm.IsConnected())
        return;
    const TCategory *category =
        m_dm.categories().FindCategory(0, m_dm.categories().quCategories().value(QStringLiteral("catid")).toInt());
    if (!category) {
        m_prompts.showMessage(
            tr("This category does not exist.\n\rTry to set existing category for transactions below"));
        return;
    }
    // The dialog works on a copy: when storing fails, the lists still show what the file holds.
    TCategory edited = *category;
    if (!m_dm.categories().ShowCategoryDialog(edited))
        return;
    m_dm.categories().UpdateCategory(edited);
    m_host.CategoriesChanged(nullptr, 0);
    m_dm.categories().RefreshCategories(0);
    m_dm.schedules().RefreshSchedules(0);
    m_dm.transactions().RefreshTransactions(0);
}

void CategoriesTab::grCategoriesDblClick()
{
    btCategoryEditClick();
}

void CategoriesTab::btCategoryDeleteClick()
{
    if (!m_dm.IsConnected())
        return;
    DataSet &categories = m_dm.categories().quCategories();
    const int key = categories.value(QStringLiteral("catid")).toInt();
    if (key <= 0)
        return;
    if (m_dm.categories().CategoryHasTransactions(key)) {
        m_prompts.showMessage(tr(
            "There are transactions assigned to this category. Please reassign them to another category or delete."));
        return;
    }
    const QString name = categories.value(QStringLiteral("name")).toString();
    if (!m_prompts.confirm(tr("Delete \"%1\" category?").arg(name)))
        return;

    ControlsGuard controls(categories);
    const int neighbour = TransactionStore::NeighbourId(categories, QStringLiteral("catid"));
    m_dm.categories().DeleteCategory(key);
    m_host.CategoriesChanged(nullptr, 0);
    m_host.RefreshAfterChange();
    if (neighbour > 0)
        categories.locate(QStringLiteral("catid"), neighbour);
    controls.enable();
}

void CategoriesTab::sbPrintCategoriesClick()
{
    if (!m_dm.IsConnected())
        return;
    // The category totals feed two lists (the tab's grid and the data module's); both are held.
    ControlsGuard totals(m_dm.categories().quCategories());
    ControlsGuard categories(m_dm.categories().quCategories());
    DataSetReportSource rows(m_dm.categories().quCategories(), QStringLiteral("quCategories"));
    // With a budget in the period the report has the "Budget" and "Left" columns too.
    m_grids.previewReport(m_budgetColumns->any() ? QStringLiteral("categories_budget") : QStringLiteral("categories"),
                          rows);
    categories.enable();
    totals.enable();
}

void CategoriesTab::btBudgetsClick()
{
    if (!m_dm.IsConnected())
        return;
    const DataSet &categories = m_dm.categories().quCategories();
    const int key = categories.isOpen() && categories.recNo() >= 0 ? categories.value(QStringLiteral("catid")).toInt() : 0;
    TfmBudgets window(m_dm, m_prompts, m_host.hostWindow());
    window.showCategory(key);
    m_prompts.runBudgetsWindow(window);
    m_host.RefreshAfterChange();
}

// --- the category's transactions ------------------------------------------------------------------

void CategoriesTab::ToolButton2Click()
{
    if (m_dm.IsConnected())
        m_grids.EditCurrentTransaction(m_dm.categories().quTransCat());
}

void CategoriesTab::ToolButton3Click()
{
    popUpBelow(ToolBar3, "ToolButton3", pmCategory);
}

void CategoriesTab::ToolButton5Click()
{
    if (m_dm.IsConnected())
        m_grids.DeleteSelectedTransactions(grTransCat);
}

void CategoriesTab::pmCategoryPopup()
{
    pmCategory->clear();
    const DataSet &categories = m_dm.categories().quCategories();
    const bool onRow = categories.isOpen() && categories.recNo() >= 0;
    int type = onRow ? categories.value(QStringLiteral("ctypeid")).toInt() : 0;
    if (type != ttExpense && type != ttIncome)
        type = ttExpense;
    const int current = onRow ? categories.value(QStringLiteral("catid")).toInt() : 0;
    const TUniStringList<TCategory> *list = m_dm.categories().CategoryList(type);
    // Neither "Unknown" (the first entry) nor "Add new..." (the last) is a category to move to.
    for (int i = 1; list && i < list->Count() - 1; ++i) {
        const TCategory *category = list->Objects(i);
        if (!category || category->Id == current)
            continue;
        QAction *item = pmCategory->addAction(menuCaption(list->Strings(i)));
        item->setData(category->Id);
        connect(item, &QAction::triggered, this, guarded([this, item] { SetCategoryItemClick(item); }));
        DrawCategoryGlyph(item, category);
    }
}

void CategoriesTab::SetCategoryItemClick(const QAction *item)
{
    if (item)
        SetCategoryOfSelected(grTransCat, item->data().toInt());
}

void CategoriesTab::SetCategoryOfSelected(DataGrid *grid, int categoryKey)
{
    if (categoryKey <= 0)
        return;
    m_grids.actOnSelectedRows(
        grid, QStringLiteral("tid"), {},
        [this, categoryKey](const QVector<int> &ids) { m_dm.categories().SetTransactionsCategory(ids, categoryKey); },
        [this](DataSet &) { m_host.RefreshAfterChange(); });
}

void CategoriesTab::DrawCategoryGlyph(QAction *item, const TCategory *category)
{
    if (!item || !category || (category->Color == clWindowText && category->BackColor == clWindow))
        return;
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette palette;
        painter.setPen(QPen(toQColor(category->Color, palette), 1));
        painter.setBrush(toQColor(category->BackColor, palette));
        // A square with rounded corners (a 4 x 4 corner ellipse) filling the picture.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    }
    item->setIcon(QIcon(picture));
}

// --- the chart -------------------------------------------------------------------------------------

void CategoriesTab::dsCategoriesTotalDataChange()
{
    if (!m_dm.IsConnected()) {
        Chart1->clear();
        return;
    }
    const DataSet &categories = m_dm.categories().quCategories();
    const bool onRow = categories.isOpen() && categories.recNo() >= 0;
    const int key = onRow ? categories.value(QStringLiteral("catid")).toInt() : 0;
    // Out of view (another tab), the chart is drawn when it comes into view: a month change on
    // the Transactions tab does not wait for it.
    if (Chart1->isVisible())
        DrawCategoryChart(key);
    else
        Chart1->setStale();

    // The quick entry offers the category chosen here, when it is of the side bar's type.
    const int type = onRow ? categories.value(QStringLiteral("ctypeid")).toInt() : 0;
    if (m_host.activeTab() != AreaHost::TabCategories || !onRow || m_host.CheckedType() != type)
        return;
    m_host.OfferCategory(type, key);
}

void CategoriesTab::DrawCategoryChart(int key)
{
    // The new line replaces the old one in place.
    if (!m_dm.IsConnected()) {
        Chart1->clear();
        return;
    }
    QVector<CategoryChart::Point> points;
    const QLocale locale;
    for (const PeriodFigures::MonthAmount &month : m_dm.period().CategoryChartMonths(key, m_host.CalendarDate()))
        points.append({locale.toString(Dates::toDate(PeriodFigures::MonthFirstDay(month.month)),
                                       tr("MMM,yy", "a month on a chart, as a date format")),
                       month.amount});
    // A category without colour is drawn in blue; the markers are outlined as its swatch is.
    const TColor fill = m_dm.categories().CategoryBackColor(0, key);
    const TCategory *category = m_dm.categories().FindCategory(0, key);
    const TColor outline = fill == clWindow || !category ? clNavy : category->Color;
    const QPalette &palette = m_host.hostWindow()->palette();
    Chart1->draw(points, toQColor(fill == clWindow ? clBlue : fill, palette), toQColor(outline, palette));
}

// --- layout ----------------------------------------------------------------------------------------

int CategoriesTab::columnsWidth() const
{
    const auto *chartSplit = qobject_cast<const QSplitter *>(Chart1->parentWidget());
    const int besideChart = grTransCat->scaledWidth(DesignChartWidth) + (chartSplit ? chartSplit->handleWidth() : 0);
    // Measured as if shown, though the tab may not be.
    for (DataGrid *grid : {grCategories, grTransCat})
        grid->fitContentColumnsNow();
    return std::max(GridCommands::columnsWidth(*grCategories), GridCommands::columnsWidth(*grTransCat) + besideChart);
}

void CategoriesTab::saveLayout(Storage &storage) const
{
    m_grids.saveColour(storage, *grTransCat);
    // A tab never shown was never laid out: its sizes mean nothing, and what was read (or the
    // design) stays.
    if (m_laidOut) {
        storage.writeInteger(GridCommands::layoutKey(QStringLiteral("Chart1.Width")), Chart1->width());
        storage.writeInteger(GridCommands::layoutKey(QStringLiteral("paCategoriesBottom.Height")),
                             paCategoriesBottom->height());
    }
    for (DataGrid *grid : {grCategories, grTransCat})
        m_grids.saveColumns(storage, *grid);
    for (DataGrid *grid : {grCategories, grTransCat})
        m_grids.SaveGridSort(*grid, grid->objectName());
}

void CategoriesTab::restoreLayout(const Storage &storage, int pageWidth)
{
    const auto stored = [&](const char *name) {
        return storage.valueStored(GridCommands::layoutKey(QLatin1String(name)));
    };
    const auto integer = [&](const char *name) {
        return storage.readInteger(GridCommands::layoutKey(QLatin1String(name)));
    };
    m_grids.restoreColour(storage, *grTransCat);
    // The chart and the bottom panel sit in splitters: their stored sizes (or the design sizes,
    // scaled like the grids' columns) become the splitters' shares.
    const bool chartWidthStored = stored("Chart1.Width") && integer("Chart1.Width") > 0;
    const int chartWidth =
        qBound(50, chartWidthStored ? integer("Chart1.Width") : grTransCat->scaledWidth(DesignChartWidth), 2000);
    auto *chartSplit = qobject_cast<QSplitter *>(Chart1->parentWidget());
    if (chartSplit)
        chartSplit->setSizes({qMax(50, chartSplit->width() - chartWidth - chartSplit->handleWidth()), chartWidth});
    if (auto *split = qobject_cast<QSplitter *>(paCategoriesBottom->parentWidget())) {
        const bool heightStored = stored("paCategoriesBottom.Height") && integer("paCategoriesBottom.Height") > 0;
        const int bottom = qBound(
            40, heightStored ? integer("paCategoriesBottom.Height") : grTransCat->scaledWidth(DesignBottomHeight),
            4000);
        split->setSizes({qMax(40, split->height() - bottom - split->handleWidth()), bottom});
    }
    // First start: the design widths, narrowed where the window is too small for all of them; the
    // lower list beside the chart.
    if (!m_grids.restoreColumns(storage, *grCategories))
        grCategories->fitColumnsToWidth(pageWidth);
    if (!m_grids.restoreColumns(storage, *grTransCat))
        grTransCat->fitColumnsToWidth(pageWidth - chartWidth - (chartSplit ? chartSplit->handleWidth() : 0));
    for (DataGrid *grid : {grCategories, grTransCat})
        m_grids.RestoreGridSort(*grid, grid->objectName());
}
