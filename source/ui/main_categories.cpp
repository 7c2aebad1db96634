// The Categories tab: the category totals with their tool bar, the category's transactions with
// the "Set Category" menu, and the chart of the category's last six months.
#include "main.h"

#include "CategoryChart.h"
#include "CommandGuard.h"
#include "ControlsGuard.h"
#include "UiPrompts.h"
#include "data_module.h"
#include "dates.h"
#include "formats.h"
#include "widgets/CategoryPicker.h"
#include "widgets/ColorMapping.h"
#include "widgets/DataGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

GridColumn column(const char *field, const char *title, int width, Qt::Alignment alignment = {})
{
    GridColumn column;
    column.field = QLatin1String(field);
    column.title = QLatin1String(title);
    column.width = width;
    column.alignment = alignment;
    return column;
}

// Amounts of a million and more widen their column when the list loads.
GridColumn amount(const char *field, const char *title, int width)
{
    GridColumn figure = column(field, title, width);
    figure.samples = QStringList{Formats::formatFloat(Formats::ListMoney, 99999.99)};
    figure.fitContent = true;
    return figure;
}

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

void TfmMain::buildCategoriesBottom(QHBoxLayout &bottom)
{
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
    bottom.addWidget(split);
}

void TfmMain::buildCategoriesTab()
{
    grCategories->setColumns({column("ctypeid", "Type", 76, Qt::AlignLeft), column("name", "Category", 164),
                              column("tcount", "Qty", 44), amount("inflow", "In", 75), amount("outflow", "Out", 81)});
    grCategories->setSelectionMode(QAbstractItemView::SingleSelection);
    // Several of the category's transactions can be chosen at once, to move or delete them. Dates
    // fit at first sight in whatever font and locale.
    GridColumn date = column("tdate", "Date", 54);
    for (int month = 1; month <= 12; ++month)
        date.samples << Formats::formatDate(Dates::toDays(QDate(2000, month, 28)));
    grTransCat->setColumns(
        {date, amount("inflow", "In", 54), amount("outflow", "Out", 56), column("notes", "Notes", 115)});
    grTransCat->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(grCategories, &DataGrid::rowDoubleClicked, this, guarded(this, &TfmMain::grCategoriesDblClick));

    pmNewCategory = new QMenu(this);
    pmNewCategory->setObjectName(QStringLiteral("pmNewCategory"));
    const struct
    {
        const char *name;
        const char *caption;
        int tag;
    } kinds[] = {{"Expense1", "Expense", ttExpense}, {"Income1", "Income", ttIncome}};
    for (const auto &kind : kinds) {
        QAction *item = pmNewCategory->addAction(QLatin1String(kind.caption));
        item->setObjectName(QLatin1String(kind.name));
        connect(item, &QAction::triggered, this, guarded([this, tag = kind.tag] { Income1Click(tag); }));
    }
    giveMenu(tbCategories, "sbNewCategory", pmNewCategory);

    pmCategory = new QMenu(this);
    pmCategory->setObjectName(QStringLiteral("pmCategory"));
    connect(pmCategory, &QMenu::aboutToShow, this, guarded(this, &TfmMain::pmCategoryPopup));
    giveMenu(ToolBar3, "ToolButton3", pmCategory);

    // The chart follows the current category like a detail list does: when the row changes and
    // when the list was read again, never while the list's controls are suspended. Bound to the
    // chart, so that nothing is drawn once the window has begun to let its widgets go.
    connect(&m_dm.categories().quCategories(), &DataSet::detailLinkChanged, Chart1,
            guarded([this] { dsCategoriesTotalDataChange(); }));
    connect(Chart1, &CategoryChart::staleShown, this, guarded([this] {
        const DataSet &categories = m_dm.categories().quCategories();
        DrawCategoryChart(
            categories.isOpen() && categories.recNo() >= 0 ? categories.value(QStringLiteral("catid")).toInt() : 0);
    }));
}

// --- category commands -----------------------------------------------------------------------------

void TfmMain::Income1Click(int tag)
{
    if (!m_dm.IsConnected())
        EnsureConnected();
    if (!m_dm.IsConnected())
        return;
    const int key = m_dm.categories().NewCategory(tag);
    if (key > 0)
        CategoriesChanged(nullptr, key);
}

void TfmMain::sbNewCategoryClick()
{
    popUpBelow(tbCategories, "sbNewCategory", pmNewCategory);
}

void TfmMain::btCategoryEditClick()
{
    if (!m_dm.IsConnected())
        return;
    const TCategory *category = m_dm.categories().FindCategory(0, m_dm.categories().quCategories().value(QStringLiteral("catid")).toInt());
    if (!category) {
        m_prompts.showMessage(
            QStringLiteral("This category does not exist.\n\rTry to set existing category for transactions below"));
        return;
    }
    // The dialog works on a copy: when storing fails, the lists still show what the file holds.
    TCategory edited = *category;
    if (!m_dm.categories().ShowCategoryDialog(edited))
        return;
    m_dm.categories().UpdateCategory(edited);
    CategoriesChanged(nullptr, 0);
    m_dm.categories().RefreshCategories(0);
    m_dm.schedules().RefreshSchedules(0);
    m_dm.transactions().RefreshTransactions(0);
}

void TfmMain::grCategoriesDblClick()
{
    btCategoryEditClick();
}

void TfmMain::btCategoryDeleteClick()
{
    if (!m_dm.IsConnected())
        return;
    DataSet &categories = m_dm.categories().quCategories();
    const int key = categories.value(QStringLiteral("catid")).toInt();
    if (key <= 0)
        return;
    if (m_dm.categories().CategoryHasTransactions(key)) {
        m_prompts.showMessage(QStringLiteral(
            "There are transactions assigned to this category. Please reassign them to another category or delete."));
        return;
    }
    const QString name = categories.value(QStringLiteral("name")).toString();
    if (!m_prompts.confirm(QStringLiteral("Delete \"%1\" category?").arg(name)))
        return;

    ControlsGuard controls(categories);
    const int neighbour = TransactionStore::NeighbourId(categories, QStringLiteral("catid"));
    m_dm.categories().DeleteCategory(key);
    CategoriesChanged(nullptr, 0);
    RefreshAfterChange();
    if (neighbour > 0)
        categories.locate(QStringLiteral("catid"), neighbour);
    controls.enable();
}

// --- the category's transactions ------------------------------------------------------------------

void TfmMain::ToolButton2Click()
{
    if (m_dm.IsConnected())
        EditCurrentTransaction(m_dm.categories().quTransCat());
}

void TfmMain::ToolButton3Click()
{
    popUpBelow(ToolBar3, "ToolButton3", pmCategory);
}

void TfmMain::ToolButton5Click()
{
    if (m_dm.IsConnected())
        DeleteSelectedTransactions(grTransCat);
}

void TfmMain::pmCategoryPopup()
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

void TfmMain::SetCategoryItemClick(const QAction *item)
{
    if (item)
        SetCategoryOfSelected(grTransCat, item->data().toInt());
}

void TfmMain::SetCategoryOfSelected(DataGrid *grid, int categoryKey)
{
    if (categoryKey <= 0 || !grid || !grid->dataSet() || !m_dm.IsConnected())
        return;
    DataSet &dataSet = *grid->dataSet();
    const QString key = QStringLiteral("tid");
    const int currentId = dataSet.isOpen() && dataSet.recNo() >= 0 ? dataSet.value(key).toInt() : 0;
    const QVector<int> selected = grid->selectedRowNumbers();
    if (selected.isEmpty() && currentId <= 0)
        return;

    ControlsGuard controls(dataSet);
    QVector<int> ids;
    for (const int row : selected) {
        if (const int id = dataSet.valueAt(row, key).toInt(); id > 0)
            ids.append(id);
    }
    if (selected.isEmpty())
        ids.append(currentId);
    // Finding the neighbour moves the cursor; when the move fails it goes back (in memory), and
    // the list, of which nothing moved, stays as it is.
    const int currentRow = dataSet.recNo();
    auto restoreCursor = qScopeGuard([&dataSet, currentRow] { dataSet.moveTo(currentRow); });
    const int neighbour = TransactionStore::NeighbourId(dataSet, key);
    m_dm.categories().SetTransactionsCategory(ids, categoryKey); // all of them or none
    restoreCursor.dismiss();
    RefreshAfterChange();
    grid->clearSelection();
    if (neighbour > 0)
        dataSet.locate(key, neighbour);
    controls.enable();
}

void TfmMain::DrawCategoryGlyph(QAction *item, const TCategory *category)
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

void TfmMain::dsCategoriesTotalDataChange()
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
    if (activeTab() != TabCategories || !onRow || CheckedType() != type)
        return;
    ShowQuickEntryCategory(type, key);
}

void TfmMain::DrawCategoryChart(int key)
{
    // The new line replaces the old one in place.
    if (!m_dm.IsConnected()) {
        Chart1->clear();
        return;
    }
    QVector<CategoryChart::Point> points;
    const QLocale locale;
    for (const PeriodFigures::MonthAmount &month : m_dm.period().CategoryChartMonths(key, CalendarDate()))
        points.append(
            {locale.toString(Dates::toDate(PeriodFigures::MonthFirstDay(month.month)), QStringLiteral("MMM,yy")), month.amount});
    // A category without colour is drawn in blue; the markers are outlined as its swatch is.
    const TColor fill = m_dm.categories().CategoryBackColor(0, key);
    const TCategory *category = m_dm.categories().FindCategory(0, key);
    const TColor outline = fill == clWindow || !category ? clNavy : category->Color;
    Chart1->draw(points, toQColor(fill == clWindow ? clBlue : fill, palette()), toQColor(outline, palette()));
}
