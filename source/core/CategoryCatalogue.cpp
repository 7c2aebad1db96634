#include "CategoryCatalogue.h"

#include "data_module.h"

#include "ControlsGuard.h"
#include "PendingRow.h"
#include "RequeryAndLocate.h"
#include "colors.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "engine/Transaction.h"
#include "prompts.h"

#include <QScopeGuard>

namespace {

std::unique_ptr<TCategory> sentinel(const QString &name, int id)
{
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
    bool ok = false;
    const TColor color = StringToColor(text, &ok);
    return ok ? color : fallback;
}

} // namespace

TUniStringList<TCategory> *CategoryCatalogue::CategoryList(int typeId)
{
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
    return const_cast<CategoryCatalogue *>(this)->CategoryList(typeId);
}

int CategoryCatalogue::IndexOfCategory(int typeId, int key) const
{
    const TUniStringList<TCategory> *list = CategoryList(typeId);
    if (!list)
        return -1;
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
    if (!list || index < 0 || index >= list->Count())
        return nullptr;
    return list->Objects(index);
}

int CategoryCatalogue::CategoryIdAt(int typeId, int index) const
{
    const TUniStringList<TCategory> *list = CategoryList(typeId);
    if (!list || index < 0 || index >= list->Count() || !list->Objects(index))
        return 0;
    return list->Objects(index)->Id;
}

const TCategory *CategoryCatalogue::FindCategory(int typeId, int key) const
{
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
    return category ? category->BackColor : clWindow;
}

void CategoryCatalogue::LoadCategories()
{
    m_all.BeginUpdate();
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
            list->InsertObject(0, QStringLiteral("Unknown"), sentinel(QStringLiteral("Unknown"), 0));
            list->AddObject(QStringLiteral("Add new..."), sentinel(QStringLiteral("Add new..."), -1));
            list->EndUpdate();
        }
        m_all.EndUpdate();
    });

    if (!m_dm.IsConnected())
        return;
    ControlsGuard controls(m_dm.tbCategories);
    if (m_dm.tbCategories.isOpen())
        m_dm.tbCategories.requery();
    else
        m_dm.tbCategories.open();
    for (m_dm.tbCategories.first(); !m_dm.tbCategories.eof(); m_dm.tbCategories.next()) {
        const QVariant typeValue = m_dm.tbCategories.value(QStringLiteral("typeid"));
        const int typeId = typeValue.toInt();
        // Rows without a type (0 or NULL) would land in the list of all categories only; they are
        // not categories a picker can offer, so they are left out like any other unknown type.
        if (typeId < ttExpense || typeId > ttRefund)
            continue;
        auto category = std::make_unique<TCategory>();
        category->Id = m_dm.tbCategories.value(QStringLiteral("catid")).toInt();
        category->Name = m_dm.tbCategories.value(QStringLiteral("name")).toString();
        category->TypeId = typeId;
        category->Color = readColor(m_dm.tbCategories.value(QStringLiteral("color")), clWindowText);
        category->BackColor = readColor(m_dm.tbCategories.value(QStringLiteral("backcolor")), clWindow);
        TCategory *shared = category.get();
        CategoryList(typeId)->AddReference(shared->Name, shared);
        m_all.AddObject(shared->Name, std::move(category));
    }
    m_expense.Sort();
    m_income.Sort();
    m_all.Sort();
    controls.enable();
}

int CategoryCatalogue::NewCategory(int typeId)
{
    TCategory working;
    working.Color = clWindowText;
    working.BackColor = clWindow;
    // Without a connection the category could not be stored: do not ask for one at all.
    if (typeId <= 0 || !m_dm.IsConnected())
        return -1;
    if (!m_dm.prompts().editCategory(working, m_all))
        return -1;
    if (!m_dm.tbCategories.isOpen())
        m_dm.tbCategories.open();
    PendingRow::store(m_dm.tbCategories, PendingRow::Mode::Append, [&](DataSet &row) {
        row.setValue(QStringLiteral("name"), working.Name);
        row.setValue(QStringLiteral("typeid"), typeId);
        row.setValue(QStringLiteral("backcolor"), ColorToString(working.BackColor));
        return true;
    });
    const int key = m_dm.tbCategories.value(QStringLiteral("catid")).toInt();
    LoadCategories();
    return key;
}

void CategoryCatalogue::UpdateCategory(const TCategory &category)
{
    if (!m_dm.IsConnected())
        return;
    if (!m_dm.tbCategories.isOpen())
        m_dm.tbCategories.open();
    if (!m_dm.tbCategories.locate(QStringLiteral("catid"), category.Id))
        return;
    PendingRow::store(m_dm.tbCategories, PendingRow::Mode::Edit, [&](DataSet &row) {
        row.setValue(QStringLiteral("name"), category.Name);
        row.setValue(QStringLiteral("backcolor"), ColorToString(category.BackColor));
        return true;
    });
}

bool CategoryCatalogue::CategoryHasTransactions(int key)
{
    return m_dm.ExecScalar(QStringLiteral("SELECT count(*) as count1 from transactions where catid=") +
                           QString::number(key))
               .toInt() > 0;
}

void CategoryCatalogue::DeleteCategory(int key)
{
    m_dm.dbConnection.execute(QStringLiteral("DELETE FROM categories where catid=") + QString::number(key));
}

void CategoryCatalogue::SetTransactionCategory(int transactionKey, int categoryKey)
{
    if (!m_dm.IsConnected())
        return;
    m_dm.dbConnection.execute(QStringLiteral("UPDATE transactions SET catid=") + QString::number(categoryKey) +
                              QStringLiteral(" where tid=") + QString::number(transactionKey));
}

void CategoryCatalogue::SetTransactionsCategory(const QVector<int> &transactionKeys, int categoryKey)
{
    if (!m_dm.IsConnected())
        return;
    Transaction action(m_dm.dbConnection);
    for (const int key : transactionKeys)
        SetTransactionCategory(key, categoryKey);
    action.commit();
}

void CategoryCatalogue::RefreshCategories(int key)
{
    if (!m_dm.IsConnected())
        return;
    requeryAndLocate(m_dm.quCategories, QStringLiteral("catid"), key);
}

bool CategoryCatalogue::ShowCategoryDialog(TCategory &category)
{
    return m_dm.prompts().editCategory(category, m_all);
}
