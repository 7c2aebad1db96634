#pragma once

#include <QCollator>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// The in-memory records that carry categories, transactions and schedules between the database
// rows, the data module and the dialogs. Plain field holders: every operation on them lives on the
// data module or on a dialog.

// Transaction type codes (the "typeid" column). The code decides which amount column holds the money:
// Expense -> outflow; Income and Refund -> inflow. Refunds are filed under expense categories.
constexpr qint32 ttExpense = 1;
constexpr qint32 ttIncome = 2;
constexpr qint32 ttRefund = 3;

// Display text of a type code: "Expense" for 1, "Income" for 2, empty for every other code
// (refunds included).
QString TypeText(qint32 typeId);

struct TCategory
{
    qint32 Id = 0; // 0 and -1 are the sentinel entries of the typed category lists
    QString Name;
    qint32 TypeId = 0;
    qint32 Color = 0;     // colour value (32-bit platform colour number, see colors.h)
    qint32 BackColor = 0; // colour value; clWindow means the category has no colour
};

// Common part of transactions and schedules. The destructor is protected so that a derived record
// can never be deleted through a base pointer (there is no virtual destructor on purpose).
struct TBaseTransaction
{
    qint32 Id = 0;   // 0 while the record has no row
    double Date = 0; // day count; 0 means not set
    qint32 TypeId = 0;
    double Inflow = 0;  // used by ttIncome and ttRefund
    double Outflow = 0; // used by ttExpense
    qint32 CategoryId = 0;
    QString Notes;

    // Puts the amount where the type keeps it (Inflow for incomes and refunds, Outflow otherwise)
    // and clears the other column.
    void SetAmount(qint32 typeId, double amount)
    {
        const bool inflow = typeId == ttIncome || typeId == ttRefund;
        Inflow = inflow ? amount : 0;
        Outflow = inflow ? 0 : amount;
    }

protected:
    TBaseTransaction() = default;
    TBaseTransaction(const TBaseTransaction &) = default;
    TBaseTransaction &operator=(const TBaseTransaction &) = default;
    ~TBaseTransaction() = default;
};

struct TTransaction final : TBaseTransaction
{
    qint32 ScheduleId = 0;   // schedule that produced it; 0 when entered by hand
    qint32 ScheduleType = 0; // only filled by the due-schedule scan; never stored
};

struct TSchedule final : TBaseTransaction
{
    double EndDate = 0; // 0 means no end date (NULL column)
    qint32 ScheduleType = 0;
    bool Hold = false;
};

// A list of text entries, each carrying an object of type T.
//
// Ownership, per entry:
//  - Add, AddObject and InsertObject make entries that OWN their object: the list frees it when the
//    entry is deleted, when the list is cleared and when the list is destroyed.
//  - AddReference and InsertReference make entries that only REFER to an object owned elsewhere
//    (the typed category lists refer to the categories owned by the list of all categories). The
//    list never frees such an object; the owner must keep it alive while the entry exists.
//  - ClearKeepingObjects empties the list without freeing anything: the objects it owned are handed
//    back to the caller (dropping the result frees them, so nothing can leak).
// Index arguments out of range throw std::out_of_range.
template <typename T> class TUniStringList final
{
public:
    TUniStringList() = default;
    TUniStringList(const TUniStringList &) = delete;
    TUniStringList &operator=(const TUniStringList &) = delete;
    ~TUniStringList() { Clear(); }

    // Appends an entry owning a new default T (every field zero or empty). Returns its index.
    int Add(const QString &text) { return AddObject(text, std::make_unique<T>()); }

    // Appends an entry that takes ownership of object (may be null: an entry without object).
    int AddObject(const QString &text, std::unique_ptr<T> object)
    {
        return InsertObject(Count(), text, std::move(object));
    }

    // Inserts an owning entry before index (0..Count()). Returns the index.
    int InsertObject(int index, const QString &text, std::unique_ptr<T> object)
    {
        Entry entry;
        entry.text = text;
        entry.object = object.get();
        entry.owned = std::move(object);
        return insert(index, std::move(entry));
    }

    // Appends an entry referring to an object owned elsewhere; the list never frees it.
    int AddReference(const QString &text, T *object) { return InsertReference(Count(), text, object); }

    int InsertReference(int index, const QString &text, T *object)
    {
        Entry entry;
        entry.text = text;
        entry.object = object;
        return insert(index, std::move(entry));
    }

    // Removes the entry; frees its object when the entry owns it.
    void Delete(int index)
    {
        checkIndex(index);
        m_entries.erase(m_entries.begin() + index);
    }

    // Removes every entry, freeing the objects the list owns. Referred objects are left alone.
    void Clear() { m_entries.clear(); }

    // Removes every entry without freeing any object. Returns the objects the list owned.
    std::vector<std::unique_ptr<T>> ClearKeepingObjects()
    {
        std::vector<std::unique_ptr<T>> released;
        for (Entry &entry : m_entries) {
            if (entry.owned)
                released.push_back(std::move(entry.owned));
        }
        m_entries.clear();
        return released;
    }

    // Orders the entries once by text, ignoring letter case, under the user's locale. Entries that
    // compare equal keep their order.
    void Sort()
    {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [&collator](const Entry &a, const Entry &b) { return collator.compare(a.text, b.text) < 0; });
    }

    // Index of the first entry whose text equals text ignoring letter case, or -1.
    int IndexOf(const QString &text) const
    {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].text.compare(text, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }

    int Count() const { return static_cast<int>(m_entries.size()); }
    const QString &Strings(int index) const { return at(index).text; }
    T *Objects(int index) { return at(index).object; }
    const T *Objects(int index) const { return at(index).object; }
    bool OwnsObject(int index) const { return at(index).owned != nullptr; }

    // The object of the first entry whose text matches (see IndexOf), or null.
    T *Find(const QString &text)
    {
        const int index = IndexOf(text);
        return index < 0 ? nullptr : m_entries[static_cast<std::size_t>(index)].object;
    }
    const T *Find(const QString &text) const
    {
        const int index = IndexOf(text);
        return index < 0 ? nullptr : m_entries[static_cast<std::size_t>(index)].object;
    }

    // Update brackets: kept for callers that group changes; the list has no observers to hold back.
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate()
    {
        if (m_updateCount > 0)
            --m_updateCount;
    }
    int UpdateCount() const { return m_updateCount; }

private:
    struct Entry
    {
        QString text;
        T *object = nullptr;      // what Objects() returns
        std::unique_ptr<T> owned; // set when the entry owns object
    };

    void checkIndex(int index) const
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range("TUniStringList: list index out of bounds");
    }
    const Entry &at(int index) const
    {
        checkIndex(index);
        return m_entries[static_cast<std::size_t>(index)];
    }
    Entry &at(int index)
    {
        checkIndex(index);
        return m_entries[static_cast<std::size_t>(index)];
    }
    int insert(int index, Entry entry)
    {
        if (index < 0 || index > Count())
            throw std::out_of_range("TUniStringList: insert index out of bounds");
        m_entries.insert(m_entries.begin() + index, std::move(entry));
        return index;
    }

    std::vector<Entry> m_entries;
    int m_updateCount = 0;
};
