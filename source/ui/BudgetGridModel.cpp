/*
 * A table model for one year's budgets. Category rows come from Budgets::YearPlan, followed by one
 * total row for expenses and one for income. The columns are an every-month amount, twelve month
 * amounts and a year total. Edits, clears and pasted blocks are parsed by readAmount() into
 * Budgets::Change entries, and store() writes them in one call and then reloads. reload() keeps
 * the view's rows when the categories are unchanged, and m_types holds each row's category type so
 * the totals can be split by kind. Errors go out through the problem signal rather than as
 * exceptions.
 */
#include "BudgetGridModel.h"

#include "CategoryCatalogue.h"
#include "PeriodFigures.h"
#include "colors.h"
#include "engine/DbError.h"
#include "formats.h"
#include "model.h"
#include "widgets/AmountExpression.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>

namespace {

// These come after the category rows, so category row indexes stay equal to plan indexes.
constexpr int TotalRows = 2; // expenses, then income

QString amountText(double amount)
{
    // Every displayed amount, totals included, goes through the ListMoney format.
    return Formats::formatFloat(Formats::ListMoney, amount);
}

} // namespace

BudgetGridModel::BudgetGridModel(Budgets &budgets, const CategoryCatalogue &categories, QObject *parent)
    : QAbstractTableModel(parent), m_budgets(budgets), m_categories(categories)
{
}

void BudgetGridModel::setYear(int year)
{
    m_year = year;
    reload();
}

void BudgetGridModel::reload()
{
    // m_types runs in parallel to m_plans. A category the catalogue cannot find gets type 0, so it
    // counts toward neither total row.
    QVector<Budgets::CategoryPlan> plans = m_budgets.YearPlan(m_year);
    QVector<int> types;
    for (const Budgets::CategoryPlan &plan : plans) {
        const TCategory *category = m_categories.FindCategory(0, plan.categoryId);
        types << (category ? category->TypeId : 0);
    }
    // The categories must be the same and in the same order; a new, removed or reordered category
    // resets the model.
    bool sameRows = plans.size() == m_plans.size();
    for (int row = 0; sameRows && row < plans.size(); ++row)
        sameRows = plans.at(row).categoryId == m_plans.at(row).categoryId;
    // The same categories: the cells change in place, so the view keeps its current cell.
    if (sameRows) {
        m_plans = std::move(plans);
        m_types = std::move(types);
        // The range covers the total rows too, because rowCount() includes them; with no
        // categories it is just the two total rows.
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return;
    }
    beginResetModel();
    m_plans = std::move(plans);
    m_types = std::move(types);
    endResetModel();
}

int BudgetGridModel::categoryRow(int categoryId) const
{
    // A linear search; -1 when the category has no row this year.
    for (int row = 0; row < m_plans.size(); ++row) {
        if (m_plans.at(row).categoryId == categoryId)
            return row;
    }
    return -1;
}

int BudgetGridModel::categoryIdAt(int row) const
{
    // Out-of-range rows, the total rows among them, give 0.
    return row >= 0 && row < m_plans.size() ? m_plans.at(row).categoryId : 0;
}

int BudgetGridModel::monthOf(int column)
{
    // Example: FirstMonthColumn + 3 gives 3 (April). The every-month and total columns give -1.
    return column >= FirstMonthColumn && column < FirstMonthColumn + 12 ? column - FirstMonthColumn : -1;
}

int BudgetGridModel::monthNumberAt(const QModelIndex &index) const
{
    // The total rows, the total column and invalid indexes give -1, which marks the cell as not
    // editable.
    if (!index.isValid() || index.row() >= categoryCount())
        return -1;
    if (index.column() == EveryMonthColumn)
        return Budgets::EveryMonth;
    const int month = monthOf(index.column());
    // Example: March 2025 gives 2025 * 12 + 2 = 24302.
    return month < 0 ? -1 : m_year * 12 + month;
}

const TCategory *BudgetGridModel::categoryAt(int row) const
{
    return m_categories.FindCategory(0, categoryIdAt(row));
}

// --- reading and storing ---------------------------------------------------------------------------

bool BudgetGridModel::readAmount(const QString &text, std::optional<Money> &amount, QString &message) const
{
    // Empty text succeeds with no amount, which store() passes on as a cleared budget.
    amount.reset();
    if (text.trimmed().isEmpty())
        return true;
    // The text may be an expression, which is evaluated to a double first.
    const AmountExpression::Result read = AmountExpression::evaluate(text.trimmed());
    if (!read.ok()) {
        message = AmountExpression::message(read.error, text.trimmed());
        return false;
    }
    // fromDouble gives no value when the result cannot be held as Money.
    amount = Money::fromDouble(read.value);
    if (!amount) {
        message = AmountExpression::message(AmountExpression::Error::OutOfRange, text.trimmed());
        return false;
    }
    // A negative amount is refused, and `amount` is reset so the caller never sees a value with a
    // false result.
    if (amount->units() < 0) {
        message = tr("A budget cannot be negative: \"%1\".").arg(text.trimmed());
        amount.reset();
        return false;
    }
    return true;
}

bool BudgetGridModel::store(const QVector<Budgets::Change> &changes)
{
    // Nothing to write counts as success, for example when clearCells found only inherited cells.
    if (changes.isEmpty())
        return true;
    try {
        // All changes go in one call, so a paste is stored whole or not at all.
        m_budgets.SetBudgets(changes);
    } catch (const DbError &error) {
        // Refused before anything was written, or rolled back: the grid shows what the book holds.
        reload();
        // The grid was reloaded first, so the message appears over the values the book really
        // holds.
        Q_EMIT problem(tr("The budget was not stored.\n%1").arg(QString::fromUtf8(error.what())));
        return false;
    }
    reload();
    return true;
}

bool BudgetGridModel::setCellText(const QModelIndex &index, const QString &text)
{
    // Only amount cells (a month or every-month) can be set.
    const int monthNumber = monthNumberAt(index);
    if (monthNumber < 0)
        return false;
    std::optional<Money> amount;
    QString message;
    if (!readAmount(text, amount, message)) {
        Q_EMIT problem(message);
        return false;
    }
    return store({{categoryIdAt(index.row()), monthNumber, amount}});
}

bool BudgetGridModel::clearCells(const QModelIndexList &cells)
{
    // Only cells with their own amount produce a change. A month showing the every-month amount is
    // left alone, so clearing it does not clear the every-month value.
    QVector<Budgets::Change> changes;
    for (const QModelIndex &cell : cells) {
        const int monthNumber = monthNumberAt(cell);
        if (monthNumber < 0)
            continue;
        const Budgets::CategoryPlan &plan = m_plans.at(cell.row());
        const bool own = monthNumber == Budgets::EveryMonth ? plan.everyMonth.has_value()
                                                            : plan.months.at(monthOf(cell.column())).has_value();
        if (own)
            changes.append({plan.categoryId, monthNumber, std::nullopt});
    }
    return store(changes);
}

bool BudgetGridModel::pasteBlock(const QModelIndex &topLeft, const QString &text)
{
    // The block may start in the every-month column or any month column.
    if (monthNumberAt(topLeft) < 0) {
        Q_EMIT problem(tr("Choose the cell of a category's amount where the pasted block begins."));
        return false;
    }
    QString block = text;
    // Windows and old Mac line breaks become single newlines before splitting.
    block.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A spreadsheet ends the copied block with a line break.
    if (block.endsWith(QLatin1Char('\n')))
        block.chop(1);
    const QStringList lines = block.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, int(line.split(QLatin1Char('\t')).size()));
    // Counts from the chosen cell through the last month column. Example: starting at
    // FirstMonthColumn + 10 leaves room for 2 columns.
    const int rowsLeft = categoryCount() - topLeft.row();
    const int columnsLeft = FirstMonthColumn + 12 - topLeft.column();
    // The whole block is checked before any cell is read, so nothing is pasted in part.
    if (int(lines.size()) > rowsLeft || width > columnsLeft) {
        Q_EMIT problem(tr("The pasted block has %1 rows and %2 columns, but from the chosen cell the grid has room "
                          "for %3 rows and %4 columns of amounts. Nothing was pasted.")
                           .arg(lines.size())
                           .arg(width)
                           .arg(rowsLeft)
                           .arg(columnsLeft));
        return false;
    }
    QVector<Budgets::Change> changes;
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList cells = lines.at(r).split(QLatin1Char('\t'));
        // A line shorter than the block leaves the cells beyond its end untouched. An empty cell
        // clears that budget.
        for (int c = 0; c < cells.size(); ++c) {
            const QModelIndex cell = index(topLeft.row() + r, topLeft.column() + c);
            std::optional<Money> amount;
            QString message;
            if (!readAmount(cells.at(c), amount, message)) {
                Q_EMIT problem(tr("Row %1, column %2 of the pasted block is no amount. Nothing was pasted.\n%3")
                                   .arg(r + 1)
                                   .arg(c + 1)
                                   .arg(message));
                return false;
            }
            changes.append({categoryIdAt(cell.row()), monthNumberAt(cell), amount});
        }
    }
    return store(changes);
}

// --- the table -----------------------------------------------------------------------------------

int BudgetGridModel::rowCount(const QModelIndex &parent) const
{
    // The two total rows always exist, even with no categories.
    return parent.isValid() ? 0 : categoryCount() + TotalRows;
}

int BudgetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

double BudgetGridModel::cellAmount(int row, int column) const
{
    // The every-month column shows only its own value; a month shows its effective amount; the
    // total adds the effective amounts of all twelve months. A cell with no amount counts as 0.
    const Budgets::CategoryPlan &plan = m_plans.at(row);
    if (column == EveryMonthColumn)
        return plan.everyMonth ? plan.everyMonth->toDouble() : 0;
    if (column == TotalColumn) {
        double total = 0;
        for (int month = 0; month < 12; ++month) {
            // Months where effective() gives no value add nothing.
            if (const std::optional<Money> amount = plan.effective(month))
                total += amount->toDouble();
        }
        return total;
    }
    const std::optional<Money> amount = plan.effective(monthOf(column));
    return amount ? amount->toDouble() : 0;
}

// Sums one column over the categories of one type. Because cellAmount also serves the total
// column, the year total of the total row comes out the same way.
double BudgetGridModel::kindTotal(int typeId, int column) const
{
    double total = 0;
    for (int row = 0; row < categoryCount(); ++row) {
        if (m_types.at(row) == typeId)
            total += cellAmount(row, column);
    }
    return total;
}

QVariant BudgetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    // Every cell is right-aligned, whatever its row.
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The total rows and the total column are bold.
    if (role == Qt::FontRole && (row >= categoryCount() || column == TotalColumn)) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (row >= categoryCount()) {
        // The first row after the categories is expenses and the second is income; only their text
        // is given.
        const int typeId = row == categoryCount() ? ttExpense : ttIncome;
        return role == Qt::DisplayRole ? QVariant(amountText(kindTotal(typeId, column))) : QVariant();
    }

    const Budgets::CategoryPlan &plan = m_plans.at(row);
    const int month = monthOf(column);
    // A month without its own amount takes the every-month one.
    const bool inherited = month >= 0 && !plan.months.at(month) && plan.everyMonth;
    switch (role) {
    case Qt::DisplayRole:
        return amountText(cellAmount(row, column));
    case Qt::EditRole: {
        // The cell's own amount as plain digits, to be typed over.
        const std::optional<Money> own =
            column == EveryMonthColumn ? plan.everyMonth : (month >= 0 ? plan.months.at(month) : std::nullopt);
        // The editor starts from the cell's own amount, with the locale's decimal point. An
        // inherited or empty cell gives empty text.
        return own ? own->toText().replace(QLatin1Char('.'), QLocale().decimalPoint()) : QString();
    }
    case Qt::ForegroundRole:
        return inherited ? QVariant(QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text)) : QVariant();
    case Qt::ToolTipRole:
        return inherited ? QVariant(tr("The every-month amount")) : QVariant();
    default:
        return {};
    }
}

QVariant BudgetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows out of range give nothing; the total rows get a label and bold type but no colours.
    if (orientation == Qt::Vertical) {
        // The rows' headers name the categories, so that they stay in view beside any month.
        if (section < 0 || section >= rowCount())
            return {};
        const bool totalRow = section >= categoryCount();
        const TCategory *category = totalRow ? nullptr : categoryAt(section);
        switch (role) {
        case Qt::DisplayRole:
            if (totalRow)
                return section == categoryCount() ? tr("Total expenses") : tr("Total income");
            return category ? category->Name : QString();
        case Qt::ToolTipRole:
            return category ? QVariant(category->Name) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            if (totalRow) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        // The two custom roles carry the category's colours for the delegate that paints the row
        // headers.
        case FillRole:
            return category ? QVariant(category->BackColor) : QVariant();
        case OutlineRole:
            return category ? QVariant(category->Color) : QVariant();
        default:
            return {};
        }
    }
    // Column headers give only their text; every other role falls back to the base class.
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == EveryMonthColumn)
        return tr("Every month");
    if (section == TotalColumn)
        return tr("Total");
    // Here section is a month column, and month index 0..11 becomes a month number 1..12.
    return QLocale().standaloneMonthName(monthOf(section) + 1, QLocale::ShortFormat);
}

Qt::ItemFlags BudgetGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Editable exactly where monthNumberAt finds an amount cell.
    if (monthNumberAt(index) >= 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool BudgetGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edits typed into the editor are accepted; other roles are refused.
    if (role != Qt::EditRole)
        return false;
    // Called from the view's editor, inside Qt's frames: nothing may escape.
    try {
        // store() already catches DbError; this catch takes anything else, so no exception reaches
        // the view's editor.
        return setCellText(index, value.toString());
    } catch (const std::exception &error) {
        Q_EMIT problem(QString::fromUtf8(error.what()));
        return false;
    }
}
