#pragma once

#include "Budgets.h"

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QString>
#include <QVector>

class CategoryCatalogue;
struct TCategory;

// The budgets of one year as a table: a row per category (expense first, then income, named in the
// rows' headers), then a total row for each of the two kinds; columns: the category's every-month
// amount, the twelve months and the year's total. A month cell shows the amount that holds in the month: its own, or the
// every-month one (drawn greyed, as it is not the month's own). Every edit is stored at once through
// the budgets, one call per edit, so that it is one undo step; what cannot be stored is reported
// through problem() and nothing is written.
class BudgetGridModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { EveryMonthColumn = 0, FirstMonthColumn = 1, TotalColumn = 13, ColumnCount = 14 };
    // The category's colours in its row's header, for its swatch.
    enum Role { FillRole = Qt::UserRole + 1, OutlineRole };

    // The budgets and the catalogue must outlive the model.
    BudgetGridModel(Budgets &budgets, const CategoryCatalogue &categories, QObject *parent = nullptr);

    int year() const { return m_year; }
    // Reads the year's plan (again).
    void setYear(int year);
    void reload();

    // The rows of the categories; the total rows follow them.
    int categoryCount() const { return int(m_plans.size()); }
    int categoryRow(int categoryId) const;
    int categoryIdAt(int row) const;
    // The month index 0..11 of a column, -1 for the other columns.
    static int monthOf(int column);
    // The month number of a cell's column: EveryMonth or the month of the year; -1 when the cell
    // holds no amount of its own to edit.
    int monthNumberAt(const QModelIndex &index) const;

    // Reads text as the amount of a cell (an amount expression; blank: no own amount) and stores it.
    bool setCellText(const QModelIndex &index, const QString &text);
    // Removes the cells' own amounts, in one step.
    bool clearCells(const QModelIndexList &cells);
    // A block copied from a spreadsheet (cells split by tabs, rows by line breaks), its top-left cell
    // at topLeft. A block reaching beyond the amounts, or a cell that is no amount: nothing stored.
    bool pasteBlock(const QModelIndex &topLeft, const QString &text);
    // Stores the changes in one step and reads the plan again; a refusal is reported.
    bool store(const QVector<Budgets::Change> &changes);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // Something the user typed or pasted was not stored, and why.
    void problem(const QString &message);

private:
    // The amount read from a cell's text; none when the text is blank. False (and message) when
    // the text is no amount or a negative one.
    bool readAmount(const QString &text, std::optional<Money> &amount, QString &message) const;
    const TCategory *categoryAt(int row) const;
    // The total of a kind's categories in a column (a month, every month or the year).
    double kindTotal(int typeId, int column) const;
    double cellAmount(int row, int column) const;

    Budgets &m_budgets;
    const CategoryCatalogue &m_categories;
    int m_year = 0;
    QVector<Budgets::CategoryPlan> m_plans;
    QVector<int> m_types; // each row's category type
};
