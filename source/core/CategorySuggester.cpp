#include "CategorySuggester.h"

#include "model.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Categories of refunds are expense categories.
int categoryTypeOf(int typeId)
{
    return typeId == ttIncome ? ttIncome : ttExpense;
}

// Uses of two years ago count half, never less than a quarter.
double ageWeight(double now, double lastDate)
{
    return std::max(0.25, std::pow(0.5, std::max(0.0, now - lastDate) / 730.0));
}

// A row's candidates come from its rarer known words only: a word most notes hold (a bank's
// "card payment") would make every row look at every note. The two rarest always count, and every
// word that few notes hold (the rarest may be a tie of such words).
constexpr int CandidateWords = 2;
constexpr int FewHolding = 64;

} // namespace

CategorySuggester::CategorySuggester(const NotesDictionary &dictionary) : m_now(dictionary.latestDate())
{
    QHash<QString, int> bySignature;
    for (const auto &[folded, entry] : dictionary.entries()) {
        Votes votes;
        addVotes(entry, votes);
        if (votes.empty())
            continue;
        m_exact.insert(folded, votes);
        QStringList words = NotesDictionary::words(folded);
        if (words.isEmpty())
            continue;
        std::sort(words.begin(), words.end());
        const QString signature = words.join(QLatin1Char(' '));
        auto found = bySignature.find(signature);
        if (found == bySignature.end()) {
            found = bySignature.insert(signature, int(m_words.size()));
            m_words.push_back({words, 0, {}});
        }
        Words &target = m_words[std::size_t(*found)];
        for (const Vote &vote : votes)
            addVote(target.votes, vote, 1.0);
    }
    for (int i = 0; i < int(m_words.size()); ++i) {
        for (const QString &word : m_words[std::size_t(i)].words)
            m_postings[word].push_back(i);
    }
    for (Words &known : m_words) {
        for (const QString &word : known.words)
            known.weight += rarity(word);
    }
}

double CategorySuggester::rarity(const QString &word) const
{
    const auto found = m_postings.constFind(word);
    const double holding = found == m_postings.cend() ? 1.0 : double(found->size());
    return std::log((double(m_words.size()) + 1.0) / holding);
}

void CategorySuggester::addVote(Votes &votes, const Vote &vote, double factor)
{
    for (Vote &known : votes) {
        if (known.categoryType == vote.categoryType && known.categoryId == vote.categoryId) {
            known.weight += vote.weight * factor;
            known.uses += vote.uses;
            return;
        }
    }
    votes.push_back({vote.categoryType, vote.categoryId, vote.weight * factor, vote.uses});
}

void CategorySuggester::addVotes(const NotesDictionary::Entry &entry, Votes &votes) const
{
    for (const NotesDictionary::CategoryUse &use : entry.uses) {
        if (use.categoryId > 0)
            addVote(votes,
                    {categoryTypeOf(use.typeId), use.categoryId, use.count * ageWeight(m_now, use.lastDate), use.count},
                    1.0);
    }
}

std::optional<CategorySuggester::Suggestion> CategorySuggester::decide(const Votes &votes, int categoryType,
                                                                       double minConfidence)
{
    double total = 0;
    const Vote *best = nullptr;
    for (const Vote &vote : votes) {
        if (vote.categoryType != categoryType)
            continue;
        total += vote.weight;
        if (!best || vote.weight > best->weight)
            best = &vote;
    }
    if (!best || total <= 0)
        return std::nullopt;
    const Suggestion suggestion{best->categoryId, best->weight / total, best->uses};
    if (suggestion.confidence < minConfidence || suggestion.uses < MinUses)
        return std::nullopt;
    return suggestion;
}

std::optional<CategorySuggester::Suggestion> CategorySuggester::suggest(const QString &notes, int typeId,
                                                                        double minConfidence) const
{
    const QString folded = NotesDictionary::fold(notes);
    if (folded.isEmpty())
        return std::nullopt;
    const int categoryType = categoryTypeOf(typeId);

    // The same notes decide alone when they were used often enough.
    const auto same = m_exact.constFind(folded);
    if (same != m_exact.cend()) {
        int uses = 0;
        for (const Vote &vote : *same)
            uses += vote.categoryType == categoryType ? vote.uses : 0;
        if (uses >= MinUses)
            return decide(*same, categoryType, minConfidence);
    }

    // Else the known notes whose words the row mostly holds.
    QStringList words = NotesDictionary::words(folded);
    words.erase(
        std::remove_if(words.begin(), words.end(), [this](const QString &word) { return !m_postings.contains(word); }),
        words.end());
    if (words.isEmpty())
        return std::nullopt;
    std::sort(words.begin(), words.end(), [this](const QString &a, const QString &b) {
        return m_postings.value(a).size() < m_postings.value(b).size();
    });
    const QSet<QString> held(words.cbegin(), words.cend());
    std::vector<int> candidates;
    for (int i = 0; i < int(words.size()); ++i) {
        const std::vector<int> &holding = *m_postings.constFind(words.at(i));
        if (i >= CandidateWords && int(holding.size()) > FewHolding)
            break;
        candidates.insert(candidates.end(), holding.cbegin(), holding.cend());
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    double rowWeight = 0;
    for (const QString &word : words)
        rowWeight += rarity(word);
    Votes votes;
    for (const int candidate : candidates) {
        const Words &known = m_words[std::size_t(candidate)];
        double shared = 0;
        for (const QString &word : known.words)
            shared += held.contains(word) ? rarity(word) : 0;
        // The row holds most of the known notes, or the known notes hold most of the row's
        // known words (a short text the book knows in a longer form).
        const double whole = std::min(known.weight, rowWeight);
        const double match = whole > 0 ? shared / whole : 0;
        if (match >= MinWordMatch) {
            for (const Vote &vote : known.votes)
                addVote(votes, vote, match);
        }
    }
    return decide(votes, categoryType, minConfidence);
}
