/*
 * Holds the book's categories in memory and builds the queries behind the category list.
 * LoadCategories fills m_all, which owns every category object, and two typed lists that only
 * refer to those objects, framed by an "Unknown" sentinel (id 0) first and an "Add new..."
 * sentinel (id -1) last. Lookups by type and id search those lists. Writes go to the categories
 * table through m_tbCategories. m_quCategories totals each category over the list's date range,
 * and m_quTransCat is linked to it by catid to list that category's transactions. m_revision is
 * raised on each reload, update, delete and refresh.
 */
#include "CategoryCatalogue.h"

#include "ControlsGuard.h"
#include "ListFields.h"
#include "PendingRow.h"
#include "RequeryAndLocate.h"
#include "ScalarQuery.h"
#include "colors.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "engine/Transaction.h"
#include "formats.h"
#include "prompts.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

std::unique_ptr<TCategory> sentinel(const QString &name, int id)
{
    // Only the name and id are set; the type and colours keep TCategory's defaults.
    auto category = std::make_unique<TCategory>();
    category->Name = name;
    category->Id = id;
    return category;
}

// A colour text that cannot be read falls back to the default instead of hiding the categories
// after it.
TColor readColor(const QVariant &value, TColor fallback)
{
    const QString text = value.toString().trimmed();
    if (!value.isValid() || value.isNull() || text.isEmpty())
        return fallback;
    // StringToColor reports through ok; text it cannot read gives the fallback.
    bool ok = false;
    const TColor color = StringToColor(text, &ok);
    return ok ? color : fallback;
}

} // namespace

CategoryCatalogue::CategoryCatalogue(Connection &connection, Prompts &prompts)
    : m_connection(connection), m_prompts(prompts), m_tbCategories(connection), m_quCategories(connection),
      m_quTransCat(connection)
{
    using namespace ListFields;
    const QString money = Formats::ListMoney;
    m_tbCategories.setTableName(QStringLiteral("categories"));

    // The inner union adds a zero row for each category to the per-category totals for [from_date,
    // to_date). The outer grouping merges the two by catid, so every category appears, with a
    // count of 0 when it has no transactions in the range. budget and bleft are null placeholders.
    m_quCategories.setCommandText(QStringLiteral(
        "select a.catid, last(a.ctypeid) as ctypeid, last(a.name) as name, sum(a.tcount) as tcount, sum(a.inflow) as "
        "inflow, sum(a.outflow) as outflow, null as budget, null as bleft from (\r\nSELECT t.catid, last(c.typeid) as ctypeid, last(c.name) as name, "
        "sum(1) as tcount, sum(t.inflow) AS inflow, sum(t.outflow) as outflow FROM transactions t left join "
        "categories c on c.catid=t.catid where t.tdate >= :from_date and t.tdate < :to_date group by "
        "t.catid\r\nunion all\r\nselect catid, typeid as ctypeid, name, 0 as tcount, 0.0 as inflow, 0.0 as outflow "
        "from categories\r\n) as a\r\ngroup by a.catid"));
    m_quCategories.setFields(
        {hidden(QStringLiteral("catid"), FieldType::Integer),
         field(QStringLiteral("name"), FieldType::Text, QCoreApplication::translate("ListFields", "Category"), 50),
         typeColumn(field(QStringLiteral("ctypeid"), FieldType::Integer)),
         field(QStringLiteral("tcount"), FieldType::Float, QCoreApplication::translate("ListFields", "Count"), 0,
               Formats::Count),
         field(QStringLiteral("inflow"), FieldType::Money, QCoreApplication::translate("ListFields", "In"), 10, money),
         field(QStringLiteral("outflow"), FieldType::Money, QCoreApplication::translate("ListFields", "Out"), 10,
               money),
         // The month's budget and what is left of it: no SQL of their own (empty here), their texts
         // come from the budgets' figures (the Categories tab gives them their text handlers).
         field(QStringLiteral("budget"), FieldType::Money, QCoreApplication::translate("ListFields", "Budget"), 10,
               money),
         field(QStringLiteral("bleft"), FieldType::Money, QCoreApplication::translate("ListFields", "Left"), 10,
               money)});

    // Transactions of one category in the same half-open date range, in date order.
    m_quTransCat.setCommandText(QStringLiteral("select * from transactions where catid= :catid and tdate >= :from_date "
                                               "and tdate < :to_date\r\norder by tdate"));
    m_quTransCat.setFields(
        {field(QStringLiteral("tid"), FieldType::AutoInc),
         field(QStringLiteral("tdate"), FieldType::DateTime, QCoreApplication::translate("ListFields", "Date"), 10),
         field(QStringLiteral("notes"), FieldType::Text, QCoreApplication::translate("ListFields", "Notes"), 20),
         field(QStringLiteral("inflow"), FieldType::Money, QCoreApplication::translate("ListFields", "In"), 10, money),
         field(QStringLiteral("outflow"), FieldType::Money, QCoreApplication::translate("ListFields", "Out"), 10,
               money),
         field(QStringLiteral("atid"), FieldType::Integer), field(QStringLiteral("catid"), FieldType::Integer),
         field(QStringLiteral("typeid"), FieldType::SmallInt)});
    // This links the detail query to m_quCategories through catid, which fills its :catid
    // parameter.
    m_quTransCat.setMaster(&m_quCategories, QStringLiteral("catid"), QStringLiteral("catid"));
}

TUniStringList<TCategory> *CategoryCatalogue::CategoryList(int typeId)
{
    // Type 0 means all categories, and a refund shares the expense list; any other type gives
    // nullptr, which every caller here checks.
    switch (typeId) {
    case 0:
        return &m_all;
    case ttExpense:
    case ttRefund:
        return &m_expense;
    case ttIncome:
        return &m_income;
    default:
        return nullptr;
    }
}

const TUniStringList<TCategory> *CategoryCatalogue::CategoryList(int typeId) const
{
    // The const overload reuses the non-const lookup but hands back a pointer that cannot modify
    // the list.
    return const_cast<CategoryCatalogue *>(this)->CategoryList(typeId);
}

int CategoryCatalogue::IndexOfCategory(int typeId, int key) const
{
    const TUniStringList<TCategory> *list = CategoryList(typeId);
    if (!list)
        return -1;
    // The search is linear, and the index counts the sentinels, so in a typed list index 0 is
    // "Unknown"; -1 means the key or type was not found.
    for (int i = 0; i < list->Count(); ++i) {
        const TCategory *category = list->Objects(i);
        if (category && category->Id == key)
            return i;
    }
    return -1;
}

TCategory *CategoryCatalogue::CategoryAt(int typeId, int index)
{
    TUniStringList<TCategory> *list = CategoryList(typeId);
    // An out-of-range index or an unknown type gives nullptr instead of failing.
    if (!list || index < 0 || index >= list->Count())
        return nullptr;
    return list->Objects(index);
}

int CategoryCatalogue::CategoryIdAt(int typeId, int index) const
{
    const TUniStringList<TCategory> *list = CategoryList(typeId);
    // Returns 0 for a bad index or a missing object; the "Unknown" sentinel also gives 0.
    if (!list || index < 0 || index >= list->Count() || !list->Objects(index))
        return 0;
    return list->Objects(index)->Id;
}

const TCategory *CategoryCatalogue::FindCategory(int typeId, int key) const
{
    // Keys below 1 are refused, so sentinels (ids 0 and -1) are never returned as categories.
    if (key < 1)
        return nullptr;
    const int index = IndexOfCategory(typeId, key);
    return index < 0 ? nullptr : CategoryList(typeId)->Objects(index);
}

QString CategoryCatalogue::CategoryName(int typeId, int key) const
{
    const TCategory *category = FindCategory(typeId, key);
    return category ? category->Name : QString();
}

int CategoryCatalogue::CategoryTypeId(int typeId, int key) const
{
    const TCategory *category = FindCategory(typeId, key);
    return category ? category->TypeId : 0;
}

qint32 CategoryCatalogue::CategoryBackColor(int typeId, int key) const
{
    const TCategory *category = FindCategory(typeId, key);
    // Without a category, the window colour is used.
    return category ? category->BackColor : clWindow;
}

void CategoryCatalogue::LoadCategories()
{
    // The revision is raised before the connection check, so it changes even when nothing can be
    // read.
    ++m_revision;
    m_all.BeginUpdate();
    // Clearing m_all frees the category objects it owns, so the typed lists, which only referred
    // to them, have to be cleared as well.
    m_all.Clear();
    for (TUniStringList<TCategory> *list : {&m_expense, &m_income}) {
        list->BeginUpdate();
        // Only the two sentinels belong to a typed list; the rest referred to the objects just freed.
        list->Clear();
    }

    // Whatever happens while reading, both typed lists end with their two sentinels (lists in
    // memory only).
    const auto finish = qScopeGuard([this] {
        for (TUniStringList<TCategory> *list : {&m_expense, &m_income}) {
            // The guard runs after the sorting below, so "Unknown" stays first and "Add new..."
            // stays last in each typed list; m_all gets no sentinels.
            list->InsertObject(0, QCoreApplication::translate("CategoryCatalogue", "Unknown"),
                               sentinel(QCoreApplication::translate("CategoryCatalogue", "Unknown"), 0));
            list->AddObject(QCoreApplication::translate("CategoryCatalogue", "Add new..."),
                            sentinel(QCoreApplication::translate("CategoryCatalogue", "Add new..."), -1));
            list->EndUpdate();
        }
        m_all.EndUpdate();
    });

    // With no open book, the guard still leaves each typed list with only its two sentinels.
    if (!m_connection.isOpen())
        return;
    ControlsGuard controls(m_tbCategories);
    // An open table is requeried so that rows changed since the last load are seen.
    if (m_tbCategories.isOpen())
        m_tbCategories.requery();
    else
        m_tbCategories.open();
    for (m_tbCategories.first(); !m_tbCategories.eof(); m_tbCategories.next()) {
        const QVariant typeValue = m_tbCategories.value(QStringLiteral("typeid"));
        const int typeId = typeValue.toInt();
        // Rows without a type (0 or NULL) would land in the list of all categories only; they are
        // not categories a picker can offer, so they are left out like any other unknown type.
        if (typeId < ttExpense || typeId > ttRefund)
            continue;
        auto category = std::make_unique<TCategory>();
        category->Id = m_tbCategories.value(QStringLiteral("catid")).toInt();
        category->Name = m_tbCategories.value(QStringLiteral("name")).toString();
        category->TypeId = typeId;
        category->Color = readColor(m_tbCategories.value(QStringLiteral("color")), clWindowText);
        category->BackColor = readColor(m_tbCategories.value(QStringLiteral("backcolor")), clWindow);
        // The raw pointer is taken before the move: the typed list gets a reference and m_all
        // takes ownership of the same object.
        TCategory *shared = category.get();
        CategoryList(typeId)->AddReference(shared->Name, shared);
        m_all.AddObject(shared->Name, std::move(category));
    }
    m_expense.Sort();
    m_income.Sort();
    m_all.Sort();
    // This line is reached only after a complete read of the table.
    controls.enable();
}

int CategoryCatalogue::NewCategory(int typeId)
{
    TCategory working;
    working.Color = clWindowText;
    working.BackColor = clWindow;
    // Without a connection the category could not be stored: do not ask for one at all.
    if (typeId <= 0 || !m_connection.isOpen())
        return -1;
    if (!m_prompts.editCategory(working, m_all))
        return -1;
    if (!m_tbCategories.isOpen())
        m_tbCategories.open();
    // The append writes the name, type and background colour from the dialog.
    PendingRow::store(m_tbCategories, PendingRow::Mode::Append, [&](DataSet &row) {
        row.setValue(QStringLiteral("name"), working.Name);
        row.setValue(QStringLiteral("typeid"), typeId);
        row.setValue(QStringLiteral("backcolor"), ColorToString(working.BackColor));
        return true;
    });
    // The new catid is read from the current row before LoadCategories requeries the table and
    // moves its cursor.
    const int key = m_tbCategories.value(QStringLiteral("catid")).toInt();
    LoadCategories();
    return key;
}

void CategoryCatalogue::UpdateCategory(const TCategory &category)
{
    ++m_revision;
    if (!m_connection.isOpen())
        return;
    if (!m_tbCategories.isOpen())
        m_tbCategories.open();
    // A category that is no longer in the table is skipped without an error.
    if (!m_tbCategories.locate(QStringLiteral("catid"), category.Id))
        return;
    // Only the name and background colour are written. The type stays unchanged, and the in-memory
    // lists are not reloaded here.
    PendingRow::store(m_tbCategories, PendingRow::Mode::Edit, [&](DataSet &row) {
        row.setValue(QStringLiteral("name"), category.Name);
        row.setValue(QStringLiteral("backcolor"), ColorToString(category.BackColor));
        return true;
    });
}

bool CategoryCatalogue::CategoryHasTransactions(int key)
{
    return scalarQuery(m_connection, QStringLiteral("SELECT count(*) as count1 from transactions where catid=") +
                                         QString::number(key))
               .toInt() > 0;
}

void CategoryCatalogue::DeleteCategory(int key)
{
    ++m_revision;
    // The category's budget goes with it (a book that could not be upgraded has none).
    Transaction action(m_connection);
    // The budgets table is checked through sqlite_master because a book that could not be upgraded
    // has no such table. The budget rows and the category are removed in one transaction.
    if (scalarQuery(m_connection, QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND "
                                                 "name = 'budgets'"))
            .toInt() > 0)
        m_connection.execute(QStringLiteral("DELETE FROM budgets where catid=") + QString::number(key));
    m_connection.execute(QStringLiteral("DELETE FROM categories where catid=") + QString::number(key));
    action.commit();
}

void CategoryCatalogue::SetTransactionCategory(int transactionKey, int categoryKey)
{
    if (!m_connection.isOpen())
        return;
    // Changes one transaction's category; the keys are written in as numbers.
    m_connection.execute(QStringLiteral("UPDATE transactions SET catid=") + QString::number(categoryKey) +
                         QStringLiteral(" where tid=") + QString::number(transactionKey));
}

void CategoryCatalogue::SetTransactionsCategory(const QVector<int> &transactionKeys, int categoryKey)
{
    if (!m_connection.isOpen())
        return;
    // All the updates share one transaction, and each call checks the connection again.
    Transaction action(m_connection);
    for (const int key : transactionKeys)
        SetTransactionCategory(key, categoryKey);
    action.commit();
}

void CategoryCatalogue::RefreshCategories(int key)
{
    ++m_revision;
    if (!m_connection.isOpen())
        return;
    // The query is run again, and the list is put back on the category with this key.
    requeryAndLocate(m_quCategories, QStringLiteral("catid"), key);
}

bool CategoryCatalogue::ShowCategoryDialog(TCategory &category)
{
    // This only opens the prompt; nothing is stored or reloaded here.
    return m_prompts.editCategory(category, m_all);
}
