/*
 * Sums the budgets of every month covered by the totals list's date range into one figure per
 * category, and rates a figure's health and how full it is. The sums are cached: each query calls
 * ensureLoaded first, and it rebuilds them only after the list was requeried or its from_date or
 * to_date changed.
 */
#include "BudgetColumns.h"

#include "PeriodFigures.h"
#include "engine/DataSet.h"
#include "engine/FieldValue.h"
#include "model.h"

#include <algorithm>
#include <cmath>

BudgetColumns::BudgetColumns(const Budgets &budgets, const DataSet &totals) : m_budgets(budgets), m_totals(totals) {}

const Budgets::Figure *BudgetColumns::figure(int categoryId) const
{
    ensureLoaded();
    const auto found = m_figures.constFind(categoryId);
    return found == m_figures.constEnd() ? nullptr : &found.value();
}

bool BudgetColumns::any() const
{
    ensureLoaded();
    return !m_figures.isEmpty();
}

int BudgetColumns::firstMonth() const
{
    ensureLoaded();
    return m_firstMonth;
}

int BudgetColumns::lastMonth() const
{
    ensureLoaded();
    return m_lastMonth;
}

void BudgetColumns::ensureLoaded() const
{
    const QVariant from = m_totals.param(QStringLiteral("from_date"));
    const QVariant to = m_totals.param(QStringLiteral("to_date"));
    // With the same requery run and the same bounds, the cached figures stand.
    if (m_loadedRun == m_totals.requeryCount() && from == m_loadedFrom && to == m_loadedTo)
        return;
    m_loadedRun = m_totals.requeryCount();
    m_loadedFrom = from;
    m_loadedTo = to;
    m_figures.clear();
    if (from.isNull() || to.isNull()) {
        m_firstMonth = m_lastMonth = 0;
        return;
    }
    // The list's bounds are whole months: from the first day of one to the first day after another.
    m_firstMonth = PeriodFigures::MonthNumber(FieldValue::number(from));
    // to is the first day after the range, so the day before it names the last month. For example,
    // 1 Jan to 1 Apr covers January to March.
    m_lastMonth = std::max(m_firstMonth, PeriodFigures::MonthNumber(FieldValue::number(to) - 1));
    if (!m_budgets.AnyBudgetIn(m_firstMonth, m_lastMonth))
        return;
    for (int month = m_firstMonth; month <= m_lastMonth; ++month) {
        for (const Budgets::Figure &figure : m_budgets.MonthFigures(month)) {
            auto found = m_figures.find(figure.categoryId);
            if (found == m_figures.end()) {
                // A category's first figure is taken whole; later months add only their budget and
                // spent.
                m_figures.insert(figure.categoryId, figure);
            } else {
                found->budget += figure.budget;
                found->spent += figure.spent;
            }
        }
    }
}

BudgetColumns::Health BudgetColumns::healthOf(const Budgets::Figure &figure)
{
    // For example, a budget of 1000 gives a margin of 100. An income that brought 950 is short by
    // 50 and so Near, while one that brought 850 is Over.
    const double margin = 0.1 * std::abs(figure.budget);
    if (figure.typeId == ttIncome) {
        // What came in against what was expected: short by more than a tenth is the danger.
        const double shortBy = figure.budget - figure.spent;
        return shortBy <= 0 ? Health::Under : shortBy <= margin ? Health::Near : Health::Over;
    }
    const double left = figure.left();
    return left < 0 ? Health::Over : left <= margin ? Health::Near : Health::Under;
}

double BudgetColumns::filledShare(const Budgets::Figure &figure)
{
    // A zero or negative budget shows as full once anything is spent, and as empty otherwise.
    if (figure.budget <= 0)
        return figure.spent > 0 ? 1.0 : 0.0;
    // For example, 150 spent of a budget of 100 shows as 1.
    return std::clamp(figure.spent / figure.budget, 0.0, 1.0);
}
