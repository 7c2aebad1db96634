#pragma once

#include <QString>
#include <QVector>

#include <array>
#include <map>
#include <optional>
#include <vector>

// What the book's transactions say about their notes, one entry per distinct text (compared
// without case, accents and the kind of white space): how often and how lately it was used, and
// with which type and category and what amounts. Small enough to keep in memory for a large book
// (a household writes a few hundred to a few thousand distinct notes), and changed row by row as
// rows come and go, so it never needs the table read again while it is kept current.
class NotesDictionary final
{
public:
    // The amounts of one type and category for one text, kept in a few slots: an amount that
    // recurs (rent, a subscription) keeps its slot and its count; one-off amounts share the
    // rest, so the memory stays bounded whatever the book holds.
    struct AmountSlot
    {
        qint64 cents = 0;
        int count = 0;
        double lastDate = 0;
    };
    struct CategoryUse
    {
        int typeId = 0;
        int categoryId = 0; // 0: no category (also for a NULL)
        int count = 0;
        double lastDate = 0;
        qint64 lastCents = 0; // the amount of the latest use
        std::array<AmountSlot, 6> amounts{};
    };
    struct Entry
    {
        QString text; // as the latest use wrote it
        double textDate = 0;
        int count = 0;
        double lastDate = 0;
        std::vector<CategoryUse> uses;
    };

    // The key of a text: case-folded, accents dropped, each run of white space (line breaks
    // included) one space, trimmed.
    static QString fold(const QString &text);
    // The words of a folded text that can tell something: at least two characters, a letter among
    // them (reference numbers and dates say nothing of a category).
    static QStringList words(const QString &folded);

    // Counts one row in (sign 1) or out (sign -1). `amount` is the figure in the column its type
    // keeps it in (the outflow of an expense, the inflow otherwise). Empty notes are not counted.
    void add(int sign, const QString &notes, int typeId, int categoryId, double date, double amount);
    // As add, with the key fold(notes) gives already at hand (a pass over the table folds each
    // distinct text once).
    void add(int sign, const QString &key, const QString &notes, int typeId, int categoryId, double date,
             double amount);
    void clear() { m_entries.clear(); }
    bool isEmpty() const { return m_entries.empty(); }
    int size() const { return int(m_entries.size()); }
    const std::map<QString, Entry> &entries() const { return m_entries; }
    const Entry *find(const QString &notes) const;

    struct Completion
    {
        QString text;
        int count = 0;
        double lastDate = 0;
    };
    // The texts that start with the typed one, then those that contain it, each group most
    // frequent first and, among equals, most recent first; at most `limit`.
    QVector<Completion> complete(const QString &typed, int limit) const;

    // The most typical earlier transaction with these notes: its type, category (the type and
    // category used most often, the latest on a tie; a real category before none) and amount
    // (the one that recurs most within them, else the latest).
    struct Typical
    {
        int typeId = 0;
        int categoryId = 0;
        double amount = 0;
        int uses = 0; // of the notes, all categories
    };
    std::optional<Typical> typical(const QString &notes) const;

    // The latest day any entry was used: the book's own "now" for weighing by age.
    double latestDate() const;

private:
    std::map<QString, Entry> m_entries;
};
