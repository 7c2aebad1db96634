#pragma once

#include "Budgets.h"

#include <QHash>
#include <QVariant>

class DataSet;

// The "Budget" and "Left" columns of the category totals: each budgeted category's figures for
// the months the list covers (its from_date and to_date), added up over those months. Read once
// per load of the list, however many rows and cells ask, so a month switch costs one reading.
class BudgetColumns final
{
public:
    // The budgets and the list must outlive the columns.
    BudgetColumns(const Budgets &budgets, const DataSet &totals);
    BudgetColumns(const BudgetColumns &) = delete;
    BudgetColumns &operator=(const BudgetColumns &) = delete;

    // The category's figures over the list's months; none for a category without a budget there.
    const Budgets::Figure *figure(int categoryId) const;
    // True when a category of the list has a budget in its months.
    bool any() const;
    // The first and last month number the list covers (equal for a single month).
    int firstMonth() const;
    int lastMonth() const;
    // Forgets what was read: the next question reads the figures again (after a budget edit that
    // did not reload the list).
    void invalidate() { m_loadedRun = -1; }

    // How far a category is from its budget: within 10 % of it counts as near.
    enum class Health { Under, Near, Over };
    // For an expense category spending is the danger; for an income one falling short is.
    static Health healthOf(const Budgets::Figure &figure);
    // How much of the bar is filled: what was spent (or received) of the budget, 0..1.
    static double filledShare(const Budgets::Figure &figure);

private:
    void ensureLoaded() const;

    const Budgets &m_budgets;
    const DataSet &m_totals;
    mutable int m_loadedRun = -1;
    mutable QVariant m_loadedFrom;
    mutable QVariant m_loadedTo;
    mutable int m_firstMonth = 0;
    mutable int m_lastMonth = 0;
    mutable QHash<int, Budgets::Figure> m_figures;
};
