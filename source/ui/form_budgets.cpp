/*
 * Builds the budget dialog entirely in code: a toolbar with the year and the bulk commands, a
 * BudgetTable over a BudgetGridModel, and a Close button. The bulk commands go through runCommand.
 * It reports a DbError, then reloads the model, refits the columns and restores the current cell.
 * When the model refuses a typed amount, it emits problem. The table then marks the entry refused
 * and reopens the same cell with the typed text, while the message is queued to appear after the
 * edit ends. CategoryHeader draws each row's name with its colour swatch.
 */
#include "form_budgets.h"

#include "BudgetGridModel.h"
#include "CommandGuard.h"
#include "PeriodFigures.h"
#include "UiPrompts.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "engine/DbError.h"
#include "widgets/ColorSwatch.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The widest the categories' names grow before the names are cut short (the tip shows them).
constexpr int MaxNameWidth = 240;

// A cell's editor that, opened again after a refused entry, shows what was typed rather than the
// stored amount, so that the person corrects the text instead of typing it all again.
class AmountDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Remembers one cell and its typed text. The next editor opened on that cell shows the text
    // once.
    void keepTyped(const QModelIndex &index, const QString &text)
    {
        m_typedAt = index;
        m_typed = text;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        // Only a line editor at the remembered cell gets the typed text. The mark is cleared on
        // use, so later edits of that cell start from the stored amount again.
        if (line && m_typedAt.isValid() && index == m_typedAt) {
            line->setText(m_typed);
            line->selectAll();
            m_typedAt = QPersistentModelIndex();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    // mutable because setEditorData is const yet must clear the mark.
    mutable QPersistentModelIndex m_typedAt;
    QString m_typed;
};

// The grid as a spreadsheet: Enter moves down, Delete clears, the paste key pastes a block.
class BudgetTable final : public QTableView
{
public:
    // The delegate is parented to the table and goes with it.
    explicit BudgetTable(QWidget *parent) : QTableView(parent), m_amounts(new AmountDelegate(this))
    {
        setItemDelegate(m_amounts);
    }
    std::function<void()> onDelete;
    std::function<void()> onPaste;
    // The model refused the text just committed from the editor.
    void entryRefused() { m_refused = state() == EditingState; }

protected:
    // Checks run in order: Ctrl+Tab, then paste, then Delete and Enter. Delete and Enter act only
    // outside an editor, so inside one they still edit the text.
    void keyPressEvent(QKeyEvent *event) override
    {
        // Tab moves between the cells as in a spreadsheet; Ctrl+Tab leaves the grid.
        if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
            event->modifiers().testFlag(Qt::ControlModifier)) {
            // Calls QWidget's version directly, which skips the view's own handling that moves
            // between cells, so focus leaves the grid. With Shift held it moves backwards.
            QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier));
            return;
        }
        if (event->matches(QKeySequence::Paste) && onPaste) {
            CommandGuard::run(onPaste);
            return;
        }
        if (state() != EditingState) {
            // Backspace clears as well, but only when no editor is open.
            if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && onDelete) {
                CommandGuard::run(onDelete);
                return;
            }
            // Outside an editor, Return and Enter move one row down instead of opening the cell.
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
                moveDown();
                return;
            }
        }
        QTableView::keyPressEvent(event);
    }

    // Enter in a cell's editor stores it and goes to the cell below, as in a spreadsheet.
    // A refused entry opens the same cell again with the typed text, after the message.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // The text and the cell are taken before the base call, which ends the editor and can move
        // the current cell for Tab hints.
        const auto *line = qobject_cast<QLineEdit *>(editor);
        const QString typed = line ? line->text() : QString();
        const QPersistentModelIndex at = currentIndex();
        QTableView::closeEditor(editor, hint);
        // entryRefused set this while the model handled the commit, which comes before the editor
        // closes.
        if (m_refused) {
            m_refused = false;
            m_amounts->keepTyped(at, typed);
            // Reopened on the next event-loop turn, once this editor is gone. The persistent index
            // turns invalid if a reload removed that row meanwhile.
            QTimer::singleShot(0, this, [this, at] {
                if (!at.isValid())
                    return;
                setCurrentIndex(at);
                edit(at);
            });
            return;
        }
        // SubmitModelCache is the hint for Enter in the editor. Tab hints are left to the base
        // class.
        if (hint == QAbstractItemDelegate::SubmitModelCache)
            moveDown();
    }

private:
    AmountDelegate *m_amounts;
    bool m_refused = false;

    void moveDown()
    {
        // Past the last row the sibling is invalid and the selection stays put.
        const QModelIndex below = currentIndex().sibling(currentIndex().row() + 1, currentIndex().column());
        if (below.isValid())
            setCurrentIndex(below);
    }
};

// The rows' headers: the category's name with its colour swatch at the right end, as the category
// lists draw it.
class CategoryHeader final : public QHeaderView
{
public:
    explicit CategoryHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        const QVariant fill = model() ? model()->headerData(logicalIndex, Qt::Vertical, BudgetGridModel::FillRole)
                                      : QVariant();
        const QVariant outline =
            model() ? model()->headerData(logicalIndex, Qt::Vertical, BudgetGridModel::OutlineRole) : QVariant();
        // Falls back to the plain header when there is no model or fill, or when HasSwatchColours
        // finds nothing to draw.
        if (!fill.isValid() || !HasSwatchColours(TColor(fill.toInt()), TColor(outline.toInt()))) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        const int height = fontMetrics().height();
        // The swatch sits in a text-high box centred in the section and ending 4 px inside its
        // right edge.
        const SwatchGeometry swatch =
            EntrySwatch(QRect(rect.left(), rect.center().y() - height / 2, rect.width() - 4, height));
        // The section's face under the swatch, then the name beside it.
        QStyleOptionHeader face;
        initStyleOption(&face);
        face.rect = rect;
        // The whole section's face is drawn first. The base class then draws the name in a
        // rectangle that stops 3 px short of the swatch, so long names are cut before it.
        style()->drawControl(QStyle::CE_HeaderSection, &face, painter, this);
        // Painter state is saved around each part, so clipping and antialiasing do not leak into
        // the next section.
        painter->save();
        QHeaderView::paintSection(painter, QRect(rect.left(), rect.top(), swatch.rect.left() - 3 - rect.left(),
                                                 rect.height()),
                                  logicalIndex);
        painter->restore();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        DrawSwatch(*painter, swatch.rect, swatch.corner, TColor(fill.toInt()), TColor(outline.toInt()), palette());
        painter->restore();
    }
};

} // namespace

TfmBudgets::TfmBudgets(Tdm &dm, UiPrompts &prompts, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompts(prompts)
{
    setObjectName(QStringLiteral("TfmBudgets"));
    setWindowTitle(tr("Budgets"));
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("tbBudgets"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *yearLabel = new QLabel(tr("&Year:"), tools);
    m_year = new QSpinBox(tools);
    m_year->setObjectName(QStringLiteral("edYear"));
    // Any year from 1900 to 9999 can be chosen.
    m_year->setRange(1900, 9999);
    yearLabel->setBuddy(m_year);
    tools->addWidget(yearLabel);
    tools->addWidget(m_year);
    tools->addSeparator();

    QAction *fill = tools->addAction(tr("Fill the year with this month"));
    fill->setObjectName(QStringLiteral("actFillYear"));
    connect(fill, &QAction::triggered, this, guarded([this] { FillYearWithMonth(); }));
    QAction *copy = tools->addAction(tr("Copy the previous year"));
    copy->setObjectName(QStringLiteral("actCopyPreviousYear"));
    connect(copy, &QAction::triggered, this, guarded([this] { CopyPreviousYear(); }));

    auto *averages = new QMenu(this);
    // One action per span, named actAverage3, actAverage6 and actAverage12.
    for (const int months : {3, 6, 12}) {
        QAction *average = averages->addAction(tr("Set from the average of the last %1 months").arg(months));
        average->setObjectName(QStringLiteral("actAverage%1").arg(months));
        connect(average, &QAction::triggered, this, guarded([this, months] { SetFromAverage(months); }));
    }
    auto *averageButton = new QToolButton(tools);
    averageButton->setObjectName(QStringLiteral("btAverage"));
    averageButton->setText(tr("Set from the average"));
    averageButton->setMenu(averages);
    // A click opens the menu at once; the button has no action of its own.
    averageButton->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(averageButton);
    layout->addWidget(tools);

    m_model = new BudgetGridModel(dm.budgets(), dm.categories(), this);
    // Shown after the edit that caused it has ended, not from inside the grid's editor.
    connect(m_model, &BudgetGridModel::problem, this, [this](const QString &message) { m_prompts.showMessage(message); },
            Qt::QueuedConnection);
    auto *table = new BudgetTable(this);
    // This is a direct connection, so the table sees the refusal while its editor is still open.
    // entryRefused marks only edits made in the editor, so refusals from paste or clear reopen
    // nothing.
    connect(m_model, &BudgetGridModel::problem, table, [table] { table->entryRefused(); });
    table->onDelete = [this] { ClearSelection(); };
    table->onPaste = [this] { PasteClipboard(); };
    m_grid = table;
    m_grid->setObjectName(QStringLiteral("grBudgets"));
    m_grid->setAccessibleName(tr("Budgets"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    // The selection is one rectangle, so PasteClipboard's top-left cell is the block's corner.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    auto *names = new CategoryHeader(m_grid);
    // The width is fixed by fitColumns. Longer names are cut at the right.
    names->setSectionResizeMode(QHeaderView::Fixed);
    names->setTextElideMode(Qt::ElideRight);
    m_grid->setVerticalHeader(names);
    m_grid->setWordWrap(false);
    layout->addWidget(m_grid, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const int thisYear = Clock::today().year();
    // The year is set on the spin box and the model before valueChanged is connected, so
    // yearChanged does not run during construction.
    m_year->setValue(thisYear);
    m_model->setYear(thisYear);
    connect(m_year, qOverload<int>(&QSpinBox::valueChanged), this, guarded(this, &TfmBudgets::yearChanged));
    fitColumns();

    // As wide as the grid needs, within the screen.
    int width = m_grid->frameWidth() * 2 + 2 + m_grid->verticalHeader()->width();
    for (int column = 0; column < m_model->columnCount(); ++column)
        width += m_grid->columnWidth(column);
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // On a 1920 by 1080 screen, for example, the width is capped at 1728 and the height becomes
    // min(520, 972) = 520.
    resize(std::min(width + 24, screen.width() * 9 / 10), std::min(520, screen.height() * 9 / 10));
    // Any negative row from categoryRow becomes row 0 in showCategory.
    showCategory(0);
}

TfmBudgets::~TfmBudgets() = default;

void TfmBudgets::fitColumns()
{
    // Measured over every row in the bold font of the totals, so that no amount is cut short,
    // however few rows the grid shows yet.
    QFont bold = m_grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The padding is both focus-frame margins plus 12.
    const int padding = 2 * m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 12;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        int width = metrics.horizontalAdvance(m_model->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < m_model->rowCount(); ++row)
            width = std::max(width, metrics.horizontalAdvance(m_model->index(row, column).data().toString()));
        // Each column's width is its widest header or cell text plus the padding.
        m_grid->setColumnWidth(column, width + padding);
    }
    int names = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        names = std::max(names, metrics.horizontalAdvance(m_model->headerData(row, Qt::Vertical).toString()));
    // The name width adds the font height for the swatch, plus 6 and the padding, capped at
    // MaxNameWidth. Names that would need 300 px get 240.
    m_grid->verticalHeader()->setFixedWidth(std::min(names + metrics.height() + 6 + padding, MaxNameWidth));
}

void TfmBudgets::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only now does the grid know how much of it is in view.
    m_grid->scrollTo(m_grid->currentIndex());
}

void TfmBudgets::showCategory(int categoryId)
{
    const int row = std::max(0, m_model->categoryRow(categoryId));
    const QDate today = Clock::today();
    // In the shown year the current month's column is chosen, for example March gives
    // FirstMonthColumn + 2. In other years the every-month column is chosen.
    const int column = today.year() == m_model->year() ? BudgetGridModel::FirstMonthColumn + today.month() - 1
                                                       : BudgetGridModel::EveryMonthColumn;
    const QModelIndex cell = m_model->index(row, column);
    m_grid->setCurrentIndex(cell);
    // A grid that is not shown yet scrolls in showEvent instead.
    if (m_grid->isVisible())
        m_grid->scrollTo(cell);
    m_grid->setFocus();
}

void TfmBudgets::yearChanged(int year)
{
    // The cell is kept by row and column, not by the index, which the change of year may leave
    // invalid.
    const QModelIndex current = m_grid->currentIndex();
    m_model->setYear(year);
    fitColumns();
    if (current.isValid())
        m_grid->setCurrentIndex(m_model->index(current.row(), current.column()));
}

void TfmBudgets::runCommand(const std::function<void()> &command)
{
    // Only DbError is caught here; other exceptions go on to the caller.
    try {
        command();
    } catch (const DbError &error) {
        m_prompts.showMessage(tr("The budgets were not changed.\n%1").arg(QString::fromUtf8(error.what())));
    }
    // The reload runs after success and after failure alike, so the grid shows what the budgets
    // now hold.
    const QModelIndex current = m_grid->currentIndex();
    m_model->reload();
    fitColumns();
    if (current.isValid())
        m_grid->setCurrentIndex(m_model->index(current.row(), current.column()));
}

void TfmBudgets::FillYearWithMonth()
{
    // Negative when the current column is not a single month's.
    const int month = BudgetGridModel::monthOf(m_grid->currentIndex().column());
    if (month < 0) {
        m_prompts.showMessage(tr("Choose a cell of the month whose amounts fill the year."));
        return;
    }
    runCommand([this, month] { m_dm.budgets().FillYearWithMonth(m_model->year(), month); });
}

void TfmBudgets::CopyPreviousYear()
{
    runCommand([this] { m_dm.budgets().CopyPreviousYear(m_model->year()); });
}

void TfmBudgets::SetFromAverage(int months)
{
    // The month number is taken before the command runs and passed to the budgets.
    const int currentMonth = PeriodFigures::MonthNumber(Dates::toDays(Clock::today()));
    runCommand([this, months, currentMonth] { m_dm.budgets().SetFromAverage(m_model->year(), months, currentMonth); });
}

void TfmBudgets::PasteClipboard()
{
    QModelIndex topLeft = m_grid->currentIndex();
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    // The start is the smallest row, then the smallest column, among the selection and the current
    // cell. For example, a selection of rows 2 to 4 and columns 3 to 5 with the current cell at
    // (4,5) starts at (2,3).
    for (const QModelIndex &cell : selected) {
        if (!topLeft.isValid() || cell.row() < topLeft.row() ||
            (cell.row() == topLeft.row() && cell.column() < topLeft.column()))
            topLeft = cell;
    }
    m_model->pasteBlock(topLeft, QGuiApplication::clipboard()->text());
}

void TfmBudgets::ClearSelection()
{
    QModelIndexList cells = m_grid->selectionModel()->selectedIndexes();
    // With nothing selected, only the current cell is cleared. With no current cell either, the
    // list stays empty.
    if (cells.isEmpty() && m_grid->currentIndex().isValid())
        cells << m_grid->currentIndex();
    m_model->clearCells(cells);
}
