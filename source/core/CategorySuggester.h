#pragma once

#include "NotesDictionary.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// Suggests the category of a row whose category nobody named, from what the book's history did
// with the same or similar notes. The notes are looked up as they are first; when the book has
// them too seldom (a bank's text carries references that change every time), the known notes
// whose words the row's notes mostly contain speak instead. Each category they were used with
// votes with its uses, the older ones counting less; a suggestion is made only when one category
// holds a clear majority of the votes and more than a single use behind it.
class CategorySuggester final
{
public:
    // Reads what it needs from the dictionary, which may change afterwards.
    explicit CategorySuggester(const NotesDictionary &dictionary);

    struct Suggestion
    {
        int categoryId = 0;
        double confidence = 0; // the category's share of the votes, 0..1
        int uses = 0;          // earlier transactions behind it
    };
    // For a row of the type (ttExpense, ttIncome, ttRefund: refunds take expense categories).
    // `minConfidence` other than MinConfidence serves the measurement of the threshold.
    std::optional<Suggestion> suggest(const QString &notes, int typeId, double minConfidence = MinConfidence) const;

    // A suggestion needs at least this share of the votes ...
    static constexpr double MinConfidence = 0.7;
    // ... and at least this many earlier transactions behind it. Measured on a year of bank rows
    // held out from the three years before it (see the tests): at 0.7 every suggestion was right
    // and three rows in four got one; at 0.6 a shop filed under two categories two to one starts
    // getting the larger one, wrong one time in three.
    static constexpr int MinUses = 2;
    // Known notes speak for a row when the row holds at least this share of their words (each
    // word weighed by how rare it is among the known notes).
    static constexpr double MinWordMatch = 0.6;

private:
    struct Vote
    {
        int categoryType = 0;
        int categoryId = 0;
        double weight = 0;
        int uses = 0;
    };
    using Votes = std::vector<Vote>;
    // The notes that share the same words (references, amounts and dates left out) count as one.
    struct Words
    {
        std::vector<int> words; // their numbers
        double weight = 0;      // the sum of its words' rarities
        Votes votes;
    };

    void addVotes(const NotesDictionary::Entry &entry, Votes &votes) const;
    static void addVote(Votes &votes, const Vote &vote, double factor);
    static std::optional<Suggestion> decide(const Votes &votes, int categoryType, double minConfidence);

    double m_now = 0;
    QHash<QString, Votes> m_exact; // folded notes -> their votes
    std::vector<Words> m_words;    // the known notes by their words
    QHash<QString, int> m_wordNumbers;
    std::vector<std::vector<int>> m_postings; // per word number: the m_words holding it
    std::vector<double> m_rarity;             // per word number: log((known notes + 1) / those holding it)
};
