#pragma once

#include "Money.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

class CategoryCatalogue;
class Connection;

// Monthly budgets per category: how much an expense category may take in a month, or how much an
// income category is expected to bring. A category has no budget, one amount for every month
// (stored under the month number EveryMonth), amounts for single months, or both: a month's own
// amount wins over the every-month one. Months are numbered as in the period's summaries
// (year * 12 + month - 1). Kept in the book's "budgets" table; a book without budgets has none.
//
// Spent is what a category's transactions of the month add up to, seen from the category's side:
// outflow - inflow for an expense category (a refund lowers it), inflow - outflow for an income
// category; a NULL amount counts as 0. Left is the budget minus what was spent (or received).
class Budgets final
{
    Q_DECLARE_TR_FUNCTIONS(Budgets)

public:
    static constexpr int EveryMonth = 0;

    // The connection and the catalogue must outlive the budgets.
    Budgets(Connection &connection, const CategoryCatalogue &categories);
    Budgets(const Budgets &) = delete;
    Budgets &operator=(const Budgets &) = delete;

    // One category's plan for a year: its every-month amount and each month's own amount (none
    // where the month has none of its own).
    struct CategoryPlan
    {
        int categoryId = 0;
        std::optional<Money> everyMonth;
        std::array<std::optional<Money>, 12> months;
        // The amount that holds in month index 0..11: the month's own, else the every-month one.
        std::optional<Money> effective(int month) const;
    };
    // Every category of the catalogue (expense first, then income, in the catalogue's order), with
    // its amounts for the year; categories without a budget have empty plans.
    QVector<CategoryPlan> YearPlan(int year) const;

    // One amount to store: for a month number or EveryMonth; none removes it.
    struct Change
    {
        int categoryId = 0;
        int monthNumber = EveryMonth;
        std::optional<Money> amount;
    };
    // Stores every change in one database transaction, all or none. A negative amount or an unknown
    // category is refused before anything is written (the error names it).
    void SetBudgets(const QVector<Change> &changes);

    // The grid's commands for one year; each is one database transaction. categoryId 0: every
    // category. Returns the changes made (for the caller's refresh), empty when nothing changed.
    // "Fill the year with this month": every month of the year takes the month's effective amount.
    QVector<Change> FillYearWithMonth(int year, int month, int categoryId = 0);
    // "Copy the previous year": each month takes the effective amount of the same month a year back.
    QVector<Change> CopyPreviousYear(int year, int categoryId = 0);
    // "Set from the average of the last n months of actual spending": each month of the year takes
    // the average of what the category spent (or received) in the n whole months before
    // `currentMonth`, rounded to whole units; a category with nothing spent keeps its plan.
    QVector<Change> SetFromAverage(int year, int months, int currentMonth, int categoryId = 0);

    // True when any budget is stored; with a range of month numbers, one that holds in them.
    bool AnyBudget() const;
    bool AnyBudgetIn(int firstMonth, int lastMonth) const;

    // A budgeted category's figures for a month.
    struct Figure
    {
        int categoryId = 0;
        int typeId = 0;
        double budget = 0;
        double spent = 0;
        double left() const { return budget - spent; }
    };
    // The figures of each category with a budget in the month, in the catalogue's order.
    QVector<Figure> MonthFigures(int monthNumber) const;
    // The month's "Budget left": the sum over budgeted expense categories of what each has left,
    // where a category spent beyond its budget counts as 0, so one category's overspending never
    // eats into another's remainder.
    double BudgetLeft(int monthNumber) const;
    // The budgeted expenses of each month from firstMonth to lastMonth (0 where none is set).
    QVector<double> BudgetedExpenses(int firstMonth, int lastMonth) const;
    // The same month by month and by expense category: the amount that holds in each month (the
    // month's own, else the every-month one), categories without one left out.
    QVector<QHash<int, double>> ExpenseBudgets(int firstMonth, int lastMonth) const;

private:
    struct Stored
    {
        int categoryId = 0;
        int monthNumber = 0;
        double amount = 0;
    };
    bool hasTable() const;
    QVector<Stored> storedRows(int firstMonth, int lastMonth) const;
    // What each category's transactions add up to in [firstMonth, lastMonth], by category, from
    // the category's side.
    QHash<int, double> spentByCategory(int firstMonth, int lastMonth) const;
    void storeChanges(const QVector<Change> &changes);
    QVector<Change> fillYear(int year, int categoryId,
                             const std::function<std::optional<Money>(const CategoryPlan &, int month)> &amountOf);

    Connection &m_connection;
    const CategoryCatalogue &m_categories;
};
