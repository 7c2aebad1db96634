// The category catalogue: the three category lists, their lookups and the category totals.
#include "data_module.h"

#include "ControlsGuard.h"
#include "colors.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "engine/Transaction.h"
#include "prompts.h"

#include <QScopeGuard>

namespace {

// Builds a placeholder category that carries only a name and an id; the loader puts one at each
// end of the expense and income lists, "Unknown" with id 0 and "Add new..." with id -1.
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
    // The text is trimmed before the test, so a colour made only of spaces counts as missing, and
    // the ok flag from StringToColor chooses between the parsed colour and the fallback.
    const QString text = value.toString().trimmed();
    if (!value.isValid() || value.isNull() || text.isEmpty())
        return fallback;
    bool ok = false;
    const TColor color = StringToColor(text, &ok);
    return ok ? color : fallback;
}

} // namespace

// Type 0 selects the list of all categories, while expense and refund share one list, so a refund
// is filed under expense categories; any other type gives null, which every lookup below treats as
// not found.
TUniStringList<TCategory> *Tdm::CategoryList(int typeId)
{
    switch (typeId) {
    case 0: return &AllCategories;
    case ttExpense:
    case ttRefund: return &ExpenseCategories;
    case ttIncome: return &IncomeCategories;
    default: return nullptr;
    }
}

const TUniStringList<TCategory> *Tdm::CategoryList(int typeId) const
{
    // Reuses the non-const overload, which only picks a pointer and changes no state.
    return const_cast<Tdm *>(this)->CategoryList(typeId);
}

// A linear scan by Id that returns the position within the chosen list, sentinels included, so in
// a typed list key 0 matches "Unknown" at index 0.
int Tdm::IndexOfCategory(int typeId, int key) const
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

// The returned object belongs to the list; null for an unknown type or an index outside
// 0..Count()-1.
TCategory *Tdm::CategoryAt(int typeId, int index)
{
    TUniStringList<TCategory> *list = CategoryList(typeId);
    if (!list || index < 0 || index >= list->Count())
        return nullptr;
    return list->Objects(index);
}

// Returns 0 when nothing is there; in a typed list the first row also gives 0 and the last gives
// -1, the sentinels' ids.
int Tdm::CategoryIdAt(int typeId, int index) const
{
    const TUniStringList<TCategory> *list = CategoryList(typeId);
    if (!list || index < 0 || index >= list->Count() || !list->Objects(index))
        return 0;
    return list->Objects(index)->Id;
}

const TCategory *Tdm::FindCategory(int typeId, int key) const
{
    // Keys below 1 are the sentinels' ids (0 and -1), so they are never reported as real
    // categories.
    if (key < 1)
        return nullptr;
    const int index = IndexOfCategory(typeId, key);
    return index < 0 ? nullptr : CategoryList(typeId)->Objects(index);
}

QString Tdm::CategoryName(int typeId, int key) const
{
    const TCategory *category = FindCategory(typeId, key);
    return category ? category->Name : QString();
}

int Tdm::CategoryTypeId(int typeId, int key) const
{
    const TCategory *category = FindCategory(typeId, key);
    return category ? category->TypeId : 0;
}

qint32 Tdm::CategoryBackColor(int typeId, int key) const
{
    const TCategory *category = FindCategory(typeId, key);
    return category ? category->BackColor : clWindow;
}

// Rebuilds all three lists from the categories table: AllCategories owns every TCategory, and the
// typed lists only refer to those objects, apart from their own sentinels.
void Tdm::LoadCategories()
{
    AllCategories.BeginUpdate();
    AllCategories.Clear();
    for (TUniStringList<TCategory> *list : {&ExpenseCategories, &IncomeCategories}) {
        list->BeginUpdate();
        // Only the two sentinels belong to a typed list; the rest referred to the objects just freed.
        list->Clear();
    }

    // Whatever happens while reading, both typed lists end with their two sentinels (lists in
    // memory only).
    const auto finish = qScopeGuard([this] {
        for (TUniStringList<TCategory> *list : {&ExpenseCategories, &IncomeCategories}) {
            // The guard runs after the sorts below, so "Unknown" always ends up first and "Add
            // new..." always last, whatever the names sort to.
            list->InsertObject(0, QStringLiteral("Unknown"), sentinel(QStringLiteral("Unknown"), 0));
            list->AddObject(QStringLiteral("Add new..."), sentinel(QStringLiteral("Add new..."), -1));
            list->EndUpdate();
        }
        AllCategories.EndUpdate();
    });

    if (!IsConnected())
        return;
    ControlsGuard controls(tbCategories);
    // An open table is requeried so it shows rows written since it was opened; otherwise it is
    // opened for the first time.
    if (tbCategories.isOpen())
        tbCategories.requery();
    else
        tbCategories.open();
    for (tbCategories.first(); !tbCategories.eof(); tbCategories.next()) {
        const QVariant typeValue = tbCategories.value(QStringLiteral("typeid"));
        const int typeId = typeValue.toInt();
        // Rows without a type (0 or NULL) would land in the list of all categories only; they are
        // not categories a picker can offer, so they are left out like any other unknown type.
        if (typeId < ttExpense || typeId > ttRefund)
            continue;
        auto category = std::make_unique<TCategory>();
        category->Id = tbCategories.value(QStringLiteral("catid")).toInt();
        category->Name = tbCategories.value(QStringLiteral("name")).toString();
        category->TypeId = typeId;
        category->Color = readColor(tbCategories.value(QStringLiteral("color")), clWindowText);
        category->BackColor = readColor(tbCategories.value(QStringLiteral("backcolor")), clWindow);
        // The raw pointer is taken before the move: AllCategories becomes the owner, and the typed
        // list refers to that same object.
        TCategory *shared = category.get();
        CategoryList(typeId)->AddReference(shared->Name, shared);
        AllCategories.AddObject(shared->Name, std::move(category));
    }
    ExpenseCategories.Sort();
    IncomeCategories.Sort();
    AllCategories.Sort();
    // Reached only when reading and sorting finished without an exception.
    controls.enable();
}

// Returns the new catid, or -1 when no type is given, there is no connection or the dialog is
// cancelled; only the name, type and background colour chosen in the dialog are written.
int Tdm::NewCategory(int typeId)
{
    TCategory working;
    working.Color = clWindowText;
    working.BackColor = clWindow;
    // Without a connection the category could not be stored: do not ask for one at all.
    if (typeId <= 0 || !IsConnected())
        return -1;
    if (!m_prompts.editCategory(working, AllCategories))
        return -1;
    if (!tbCategories.isOpen())
        tbCategories.open();
    tbCategories.append();
    // If setting a value or posting throws, the pending append is cancelled before the error
    // travels on to the caller.
    try {
        tbCategories.setValue(QStringLiteral("name"), working.Name);
        tbCategories.setValue(QStringLiteral("typeid"), typeId);
        tbCategories.setValue(QStringLiteral("backcolor"), ColorToString(working.BackColor));
        tbCategories.post();
    } catch (...) {
        tbCategories.cancel();
        throw;
    }
    // Read from the row just posted, before LoadCategories rebuilds the lists so that the new
    // category shows up in them.
    const int key = tbCategories.value(QStringLiteral("catid")).toInt();
    LoadCategories();
    return key;
}

// Does nothing when there is no connection or no row has this catid; only the name and background
// colour are written, and the lists in memory are not reloaded.
void Tdm::UpdateCategory(const TCategory &category)
{
    if (!IsConnected())
        return;
    if (!tbCategories.isOpen())
        tbCategories.open();
    if (!tbCategories.locate(QStringLiteral("catid"), category.Id))
        return;
    tbCategories.edit();
    try {
        tbCategories.setValue(QStringLiteral("name"), category.Name);
        tbCategories.setValue(QStringLiteral("backcolor"), ColorToString(category.BackColor));
        tbCategories.post();
    } catch (...) {
        tbCategories.cancel();
        throw;
    }
}

bool Tdm::CategoryHasTransactions(int key)
{
    // Without a connection ExecScalar gives an invalid value, whose toInt() is 0, so the answer is
    // false.
    return ExecScalar(QStringLiteral("SELECT count(*) as count1 from transactions where catid=") + QString::number(key))
               .toInt() > 0;
}

void Tdm::DeleteCategory(int key)
{
    // Removes only the row; the lists in memory keep the category until LoadCategories runs.
    dbConnection.execute(QStringLiteral("DELETE FROM categories where catid=") + QString::number(key));
}

void Tdm::SetTransactionCategory(int transactionKey, int categoryKey)
{
    if (!IsConnected())
        return;
    dbConnection.execute(QStringLiteral("UPDATE transactions SET catid=") + QString::number(categoryKey) +
                         QStringLiteral(" where tid=") + QString::number(transactionKey));
}

void Tdm::SetTransactionsCategory(const QVector<int> &transactionKeys, int categoryKey)
{
    if (!IsConnected())
        return;
    // All updates share one database transaction, and commit is reached only when every update
    // succeeded.
    Transaction action(dbConnection);
    for (const int key : transactionKeys)
        SetTransactionCategory(key, categoryKey);
    action.commit();
}

QVariant Tdm::ExecScalar(const QString &commandText, const QString &columnName)
{
    if (!IsConnected())
        return {};
    DataSet query(dbConnection);
    query.setCommandText(commandText);
    query.open();
    // No row gives an invalid QVariant.
    if (query.isEmpty())
        return {};
    // With no column name, the first field of row 0 is read by its name.
    return columnName.isEmpty() ? query.valueAt(0, query.fields().first().name) : query.value(columnName);
}

// Key 0 means the catid of the current row, a negative key leaves the position wherever requery
// puts it, and a positive key is located after the requery.
void Tdm::RefreshCategories(int key)
{
    if (!IsConnected())
        return;
    ControlsGuard controls(quCategories);
    if (key == 0)
        key = quCategories.value(QStringLiteral("catid")).toInt();
    quCategories.requery();
    if (key >= 0)
        quCategories.locate(QStringLiteral("catid"), key);
    controls.enable();
}
