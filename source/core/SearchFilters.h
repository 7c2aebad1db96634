#pragma once

#include <QString>
#include <array>

class CategoryCatalogue;
class DataSet;
class RowRef;
class Schedules;
class TransactionStore;

// The search boxes of the lists: slot 0 filters quTransactions, 1 quCategories, 2 quTransCat and
// 3 quSchedule. A row passes when its text holds the search text (letters A to Z folded) or one of
// its amounts begins with the searched number. The filters are put on those lists when the search
// is made.
class SearchFilters final
{
public:
    // The concerns that own the lists must outlive the search.
    SearchFilters(TransactionStore &transactions, CategoryCatalogue &categories, Schedules &schedules);
    SearchFilters(const SearchFilters &) = delete;
    SearchFilters &operator=(const SearchFilters &) = delete;

    void ApplySearch(int slot, const QString &text);
    // The search text of a slot as it is compared (trimmed, folded); empty for an unknown slot.
    QString SearchText(int slot) const;

    // The record filters of the data sets.
    bool quTransactionsFilterRecord(const RowRef &row) const;
    bool quCategoriesFilterRecord(const RowRef &row) const;
    bool quScheduleFilterRecord(const RowRef &row) const;

private:
    DataSet *searchDataSet(int slot);

    std::array<DataSet *, 4> m_lists;
    std::array<QString, 4> m_texts;
    std::array<QString, 4> m_numbers; // each search text as "0.##" when it reads as a number
};
