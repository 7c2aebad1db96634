#pragma once

#include "engine/DataSet.h"
#include "model.h"

#include <QString>
#include <QVector>

class Connection;
class Prompts;

// The categories: the list of all of them and the two typed lists that the pickers offer (each
// framed by "Unknown" and "Add new..."), their lookups, and the commands that store categories
// and move transactions between them. Owns the lists of categories: tbCategories (the table),
// quCategories (each category with its count and sums in the period) and quTransCat (the
// transactions of quCategories' current category in the period).
class CategoryCatalogue final
{
public:
    // The connection and the prompts must outlive the catalogue.
    CategoryCatalogue(Connection &connection, Prompts &prompts);
    CategoryCatalogue(const CategoryCatalogue &) = delete;
    CategoryCatalogue &operator=(const CategoryCatalogue &) = delete;

    // 0: all categories; ttExpense and ttRefund: the expense list; ttIncome: the income list;
    // any other type: null.
    TUniStringList<TCategory> *CategoryList(int typeId);
    const TUniStringList<TCategory> *CategoryList(int typeId) const;
    int IndexOfCategory(int typeId, int key) const;
    TCategory *CategoryAt(int typeId, int index);
    int CategoryIdAt(int typeId, int index) const;
    const TCategory *FindCategory(int typeId, int key) const;
    QString CategoryName(int typeId, int key) const;
    int CategoryTypeId(int typeId, int key) const;
    qint32 CategoryBackColor(int typeId, int key) const;
    void LoadCategories();
    int NewCategory(int typeId);
    void UpdateCategory(const TCategory &category);
    bool CategoryHasTransactions(int key);
    void DeleteCategory(int key);
    void SetTransactionCategory(int transactionKey, int categoryKey);
    void SetTransactionsCategory(const QVector<int> &transactionKeys, int categoryKey);
    void RefreshCategories(int key);
    // Changes whenever the lists may have changed: a caller keeping what it derived from them
    // knows when to derive it again.
    quint64 revision() const { return m_revision; }
    // The category dialog over a record, with every category's name for its rules; true when the
    // user saved (the record then holds the new name and colours). Give it a copy: the lists keep
    // their objects until the change is stored and they are reloaded.
    bool ShowCategoryDialog(TCategory &category);

    const TUniStringList<TCategory> &allCategories() const { return m_all; }
    const TUniStringList<TCategory> &expenseCategories() const { return m_expense; }
    const TUniStringList<TCategory> &incomeCategories() const { return m_income; }

    DataSet &tbCategories() { return m_tbCategories; }
    DataSet &quCategories() { return m_quCategories; }
    const DataSet &quCategories() const { return m_quCategories; }
    DataSet &quTransCat() { return m_quTransCat; }
    const DataSet &quTransCat() const { return m_quTransCat; }

private:
    quint64 m_revision = 0;
    Connection &m_connection;
    Prompts &m_prompts;
    DataSet m_tbCategories;
    DataSet m_quCategories;
    DataSet m_quTransCat;
    TUniStringList<TCategory> m_all; // owns the categories; the typed lists refer to them
    TUniStringList<TCategory> m_expense;
    TUniStringList<TCategory> m_income;
};
