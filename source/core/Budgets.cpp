/*
 * Keeps per-category monthly budgets in the book's budgets table and works out figures from them.
 * storedRows is the one reader: it returns the every-month rows plus the rows whose month number
 * falls in a range. YearPlan, MonthFigures and ExpenseBudgets each resolve those rows with the
 * rule that a month's own amount beats the every-month one. Every write goes through storeChanges,
 * which replaces rows inside one database transaction; SetBudgets validates its changes first, and
 * the grid commands build theirs through fillYear from a per-month rule. Spending comes from
 * spentByCategory, which totals transactions by category over whole months.
 */
#include "Budgets.h"

#include "CategoryCatalogue.h"
#include "PeriodFigures.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "engine/Transaction.h"

#include <QSet>
#include <cmath>

namespace {

// Month is 0-based here: yearMonth(2024, 0) = 24288 and yearMonth(2024, 11) = 24299, so a year's
// twelve numbers are contiguous and, for any positive year, never equal EveryMonth (0).
int yearMonth(int year, int month)
{
    return year * 12 + month;
}

// The catalogue's real categories of one type, in its order (the sentinels left out).
QVector<const TCategory *> realCategories(const TUniStringList<TCategory> &list)
{
    QVector<const TCategory *> categories;
    for (int i = 0; i < list.Count(); ++i) {
        const TCategory *category = list.Objects(i);
        // Id > 0 drops the catalogue's "Unknown" (0) and "Add new..." (-1) sentinels and any null
        // entry.
        if (category && category->Id > 0)
            categories << category;
    }
    return categories;
}

QVector<const TCategory *> budgetableCategories(const CategoryCatalogue &catalogue)
{
    // Expense categories come before income ones; YearPlan and MonthFigures keep this order.
    return realCategories(catalogue.expenseCategories()) + realCategories(catalogue.incomeCategories());
}

} // namespace

std::optional<Money> Budgets::CategoryPlan::effective(int month) const
{
    // An index outside 0..11 gives no amount instead of reading outside the array.
    if (month < 0 || month >= 12)
        return std::nullopt;
    return months[std::size_t(month)] ? months[std::size_t(month)] : everyMonth;
}

Budgets::Budgets(Connection &connection, const CategoryCatalogue &categories)
    : m_connection(connection), m_categories(categories)
{
}

bool Budgets::hasTable() const
{
    // A book that could not be upgraded (read-only, say) has no budgets table: it has no budgets.
    if (!m_connection.isOpen())
        return false;
    Statement query = m_connection.prepareNative(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'budgets'"));
    return query.step();
}

QVector<Budgets::Stored> Budgets::storedRows(int firstMonth, int lastMonth) const
{
    QVector<Stored> rows;
    if (!hasTable())
        return rows;
    Statement query = m_connection.prepareNative(
        QStringLiteral("SELECT catid, ym, amount FROM budgets WHERE ym = ?1 OR (ym >= ?2 AND ym <= ?3)"));
    query.bind(1, EveryMonth);
    query.bind(2, firstMonth);
    query.bind(3, lastMonth);
    while (query.step())
        rows.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toDouble()});
    return rows;
}

QVector<Budgets::CategoryPlan> Budgets::YearPlan(int year) const
{
    // The rows for the year are first..first+11 plus the every-month rows, so row.monthNumber -
    // first is always 0..11; for example, 24290 in 2024 lands on index 2.
    const int first = yearMonth(year, 0);
    QHash<int, CategoryPlan> byCategory;
    for (const Stored &row : storedRows(first, first + 11)) {
        CategoryPlan &plan = byCategory[row.categoryId];
        // An amount that Money cannot take leaves the slot empty.
        const std::optional<Money> amount = Money::fromDouble(row.amount);
        if (row.monthNumber == EveryMonth)
            plan.everyMonth = amount;
        else
            plan.months[std::size_t(row.monthNumber - first)] = amount;
    }
    QVector<CategoryPlan> plans;
    // Plans follow the catalogue: stored rows of a category it no longer lists are dropped, and a
    // category without rows gets a default (empty) plan.
    for (const TCategory *category : budgetableCategories(m_categories)) {
        CategoryPlan plan = byCategory.value(category->Id);
        plan.categoryId = category->Id;
        plans << plan;
    }
    return plans;
}

void Budgets::SetBudgets(const QVector<Change> &changes)
{
    QSet<int> known;
    for (const TCategory *category : budgetableCategories(m_categories))
        known.insert(category->Id);
    // Every change is checked before anything is stored, so one bad entry means nothing is
    // written.
    for (const Change &change : changes) {
        if (!known.contains(change.categoryId))
            throw DbError(tr("There is no category %1 to take a budget.").arg(change.categoryId));
        if (change.amount && change.amount->units() < 0)
            throw DbError(tr("A budget cannot be negative (%1).").arg(change.amount->toText()));
    }
    storeChanges(changes);
}

void Budgets::storeChanges(const QVector<Change> &changes)
{
    // Nothing to write, or no open book: return quietly, without touching the table.
    if (changes.isEmpty() || !m_connection.isOpen())
        return;
    if (!hasTable())
        throw DbError(tr("This book cannot hold budgets: it could not be brought up to date (is it read-only?)."));
    Transaction action(m_connection);
    Statement remove = m_connection.prepareNative(QStringLiteral("DELETE FROM budgets WHERE catid = ?1 AND ym = ?2"));
    Statement insert =
        m_connection.prepareNative(QStringLiteral("INSERT INTO budgets (catid, ym, amount) VALUES (?1, ?2, ?3)"));
    // The delete runs first, so a change replaces any existing row for that category and month,
    // and a change without an amount simply removes it.
    for (const Change &change : changes) {
        remove.bind(1, change.categoryId);
        remove.bind(2, change.monthNumber);
        m_connection.executePrepared(remove);
        if (!change.amount)
            continue;
        insert.bind(1, change.categoryId);
        insert.bind(2, change.monthNumber);
        insert.bind(3, change.amount->toDouble());
        m_connection.executePrepared(insert);
    }
    // The commit is reached only after every change was written.
    action.commit();
}

QVector<Budgets::Change>
Budgets::fillYear(int year, int categoryId,
                  const std::function<std::optional<Money>(const CategoryPlan &, int month)> &amountOf)
{
    QVector<Change> changes;
    for (const CategoryPlan &plan : YearPlan(year)) {
        // A categoryId of 0 takes every category.
        if (categoryId != 0 && plan.categoryId != categoryId)
            continue;
        for (int month = 0; month < 12; ++month) {
            const std::optional<Money> wanted = amountOf(plan, month);
            // The comparison is with the month's own amount, not its effective one. A month that
            // only inherits an every-month 50 still gets its own row of 50 when the rule wants 50.
            // The every-month amount is never changed here.
            if (wanted != plan.months[std::size_t(month)])
                changes.append({plan.categoryId, yearMonth(year, month), wanted});
        }
    }
    // Writes only the differences and returns them; if none differ, the returned list is empty and
    // no transaction is opened.
    storeChanges(changes);
    return changes;
}

QVector<Budgets::Change> Budgets::FillYearWithMonth(int year, int month, int categoryId)
{
    if (month < 0 || month >= 12)
        return {};
    // A month that has nothing leaves the plan as it is rather than clearing the year.
    return fillYear(year, categoryId, [month](const CategoryPlan &plan, int target) {
        // The source month's effective amount is applied to every target month. When the source
        // has none, each month keeps its own amount, which produces no change.
        const std::optional<Money> source = plan.effective(month);
        return source ? source : plan.months[std::size_t(target)];
    });
}

QVector<Budgets::Change> Budgets::CopyPreviousYear(int year, int categoryId)
{
    QHash<int, CategoryPlan> previous;
    // A category missing from last year gets a default plan here; its effective amount is empty,
    // so its months keep their current amounts.
    for (const CategoryPlan &plan : YearPlan(year - 1))
        previous.insert(plan.categoryId, plan);
    return fillYear(year, categoryId, [&previous](const CategoryPlan &plan, int month) {
        const std::optional<Money> before = previous.value(plan.categoryId).effective(month);
        return before ? before : plan.months[std::size_t(month)];
    });
}

QVector<Budgets::Change> Budgets::SetFromAverage(int year, int months, int currentMonth, int categoryId)
{
    if (months <= 0)
        return {};
    // The n whole months before currentMonth: with currentMonth 24290 and months 3, spending is
    // read over 24287..24289.
    const QHash<int, double> spent = spentByCategory(currentMonth - months, currentMonth - 1);
    return fillYear(year, categoryId, [&spent, months](const CategoryPlan &plan, int month) {
        // The same average goes into all twelve months. A total of 1000 over 3 months becomes 333;
        // a category with no transactions averages 0 and keeps its plan.
        const double average = std::round(spent.value(plan.categoryId) / months);
        if (average <= 0)
            return plan.months[std::size_t(month)];
        const std::optional<Money> amount = Money::fromDouble(average);
        return amount ? amount : plan.months[std::size_t(month)];
    });
}

bool Budgets::AnyBudget() const
{
    if (!hasTable())
        return false;
    Statement query = m_connection.prepareNative(QStringLiteral("SELECT 1 FROM budgets LIMIT 1"));
    // LIMIT 1 is enough, because only the existence of a row matters.
    return query.step();
}

bool Budgets::AnyBudgetIn(int firstMonth, int lastMonth) const
{
    // Every-month rows always match, so one every-month budget makes this true for any range.
    return !storedRows(firstMonth, lastMonth).isEmpty();
}

QHash<int, double> Budgets::spentByCategory(int firstMonth, int lastMonth) const
{
    QHash<int, double> spent;
    if (!m_connection.isOpen())
        return spent;
    // The dates read through the date index; total() counts a NULL amount as 0.
    Statement query = m_connection.prepareNative(
        QStringLiteral("SELECT t.catid, c.typeid, total(t.inflow), total(t.outflow) FROM transactions t "
                       "JOIN categories c ON c.catid = t.catid WHERE t.tdate >= ?1 AND t.tdate < ?2 "
                       "GROUP BY t.catid"));
    // The date range is half-open: from the first day of firstMonth up to, but not including, the
    // first day of the month after lastMonth.
    query.bind(1, PeriodFigures::MonthFirstDay(firstMonth));
    query.bind(2, PeriodFigures::MonthFirstDay(lastMonth + 1));
    while (query.step()) {
        const double in = query.value(2).toDouble();
        const double out = query.value(3).toDouble();
        // Income categories count inflow - outflow; every other type counts outflow - inflow. A
        // refund of 20 against 100 spent gives 80.
        spent.insert(query.value(0).toInt(), query.value(1).toInt() == ttIncome ? in - out : out - in);
    }
    return spent;
}

QVector<Budgets::Figure> Budgets::MonthFigures(int monthNumber) const
{
    QVector<Figure> figures;
    const QVector<Stored> rows = storedRows(monthNumber, monthNumber);
    // With no budget rows there are no figures, and the spending query is skipped.
    if (rows.isEmpty())
        return figures;
    QHash<int, double> everyMonth;
    QHash<int, double> own;
    for (const Stored &row : rows)
        (row.monthNumber == EveryMonth ? everyMonth : own).insert(row.categoryId, row.amount);
    const QHash<int, double> spent = spentByCategory(monthNumber, monthNumber);
    for (const TCategory *category : budgetableCategories(m_categories)) {
        const int id = category->Id;
        if (!own.contains(id) && !everyMonth.contains(id))
            continue;
        // The month's own amount wins over the every-month one; spent is 0 for a category without
        // transactions.
        figures.append(
            {id, category->TypeId, own.contains(id) ? own.value(id) : everyMonth.value(id), spent.value(id)});
    }
    return figures;
}

double Budgets::BudgetLeft(int monthNumber) const
{
    double left = 0;
    for (const Figure &figure : MonthFigures(monthNumber)) {
        if (figure.typeId == ttExpense)
            left += std::max(0.0, figure.left());
    }
    return left;
}

QVector<double> Budgets::BudgetedExpenses(int firstMonth, int lastMonth) const
{
    QVector<double> sums;
    for (const QHash<int, double> &month : ExpenseBudgets(firstMonth, lastMonth)) {
        double sum = 0;
        for (const double amount : month)
            sum += amount;
        sums << sum;
    }
    return sums;
}

QVector<QHash<int, double>> Budgets::ExpenseBudgets(int firstMonth, int lastMonth) const
{
    // A reversed range gives an empty result. Otherwise there is one entry per month, so
    // 24288..24290 gives 3.
    QVector<QHash<int, double>> months(std::max(0, lastMonth - firstMonth + 1));
    if (months.isEmpty())
        return months;
    QSet<int> expense;
    for (const TCategory *category : realCategories(m_categories.expenseCategories()))
        expense.insert(category->Id);
    QHash<int, double> everyMonth;
    // Own amounts are keyed by the category and month pair, because one range can hold several
    // months per category.
    QHash<QPair<int, int>, double> own;
    for (const Stored &row : storedRows(firstMonth, lastMonth)) {
        if (!expense.contains(row.categoryId))
            continue;
        if (row.monthNumber == EveryMonth)
            everyMonth.insert(row.categoryId, row.amount);
        else
            own.insert({row.categoryId, row.monthNumber}, row.amount);
    }
    for (int i = 0; i < months.size(); ++i) {
        const int month = firstMonth + i;
        for (const int id : expense) {
            // For each month and expense category, the month's own amount is used, else the
            // every-month one; a category with neither is left out of that month's hash.
            const auto found = own.constFind({id, month});
            if (found != own.constEnd())
                months[i].insert(id, *found);
            else if (everyMonth.contains(id))
                months[i].insert(id, everyMonth.value(id));
        }
    }
    return months;
}
