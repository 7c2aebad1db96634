/*
 * Builds two indexes of past category votes once, from the notes dictionary, and answers suggest()
 * from them. The constructor turns each dictionary entry into age-weighted votes. It keeps those
 * votes under the exact folded notes and also merges them into one Words record per sorted word
 * set, with a posting list and a rarity for each word number. suggest() tries the exact notes
 * first. Otherwise it gathers candidate records through the postings of the row's rarest words and
 * scales each record's votes by the share of weight it has in common with the row. decide() then
 * picks the majority category.
 */
#include "CategorySuggester.h"

#include "model.h"

#include <algorithm>
#include <cmath>

namespace {

// Categories of refunds are expense categories.
int categoryTypeOf(int typeId)
{
    // Any type other than ttIncome, ttRefund included, maps to ttExpense.
    return typeId == ttIncome ? ttIncome : ttExpense;
}

// Uses of two years ago count half, never less than a quarter.
double ageWeight(double now, double lastDate)
{
    // A use 730 days before m_now weighs pow(0.5, 1) = 0.5, one 1460 days before weighs 0.25, and
    // older ones stay at 0.25. A date after m_now counts as age 0, so it weighs 1.
    return std::max(0.25, std::pow(0.5, std::max(0.0, now - lastDate) / 730.0));
}

// A row's candidates come from its rarer known words only: a word most notes hold (a bank's
// "card payment") would make every row look at every note. The two rarest always count, and every
// word that few notes hold (the rarest may be a tie of such words).
constexpr int CandidateWords = 2;
constexpr std::size_t FewHolding = 64;

} // namespace

// Ages are measured against the dictionary's latest date, not the clock, so the same dictionary
// always gives the same weights.
CategorySuggester::CategorySuggester(const NotesDictionary &dictionary) : m_now(dictionary.latestDate())
{
    QHash<QString, int> bySignature;
    for (const auto &[folded, entry] : dictionary.entries()) {
        Votes votes;
        addVotes(entry, votes);
        // An entry none of whose uses has a category above 0 enters neither index.
        if (votes.empty())
            continue;
        m_exact.insert(folded, votes);
        QStringList words = NotesDictionary::words(folded);
        // Notes that fold to no words are only matched exactly.
        if (words.isEmpty())
            continue;
        // Sorting makes the signature independent of word order, so notes with the same words in
        // another order feed one Words record.
        std::sort(words.begin(), words.end());
        const QString signature = words.join(QLatin1Char(' '));
        auto found = bySignature.find(signature);
        if (found == bySignature.end()) {
            // The size before the push_back below is the new record's position in m_words.
            found = bySignature.insert(signature, int(m_words.size()));
            Words known;
            for (const QString &word : words) {
                auto number = m_wordNumbers.find(word);
                if (number == m_wordNumbers.end()) {
                    // A word's number is its index into m_postings and later m_rarity.
                    number = m_wordNumbers.insert(word, int(m_postings.size()));
                    m_postings.emplace_back();
                }
                known.words.push_back(*number);
                m_postings[std::size_t(*number)].push_back(int(m_words.size()));
            }
            m_words.push_back(std::move(known));
        }
        // The votes of every entry sharing the signature add up here at full weight.
        Words &target = m_words[std::size_t(*found)];
        for (const Vote &vote : votes)
            addVote(target.votes, vote, 1.0);
    }
    m_rarity.reserve(m_postings.size());
    for (const std::vector<int> &holding : m_postings)
        m_rarity.push_back(std::log((double(m_words.size()) + 1.0) / double(holding.size())));
    // Record weights need every rarity, so they are summed only after all records exist.
    for (Words &known : m_words) {
        for (const int word : known.words)
            known.weight += m_rarity[std::size_t(word)];
    }
}

// Merges by category type and id: the weight is scaled by factor, while uses are added unscaled,
// so MinUses counts real transactions.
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

// Only votes of the asked type count. With weights 3 and 1 the best has 0.75 and passes 0.7 when
// it has 2 uses; with 2 and 1 it has 0.667 and gives nothing. Among equal weights the first one
// listed wins.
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
        // Only uses of the row's category type count here. Once they reach MinUses, the exact
        // votes decide even when decide() returns nothing, and the word match is not tried.
        int uses = 0;
        for (const Vote &vote : *same)
            uses += vote.categoryType == categoryType ? vote.uses : 0;
        if (uses >= MinUses)
            return decide(*same, categoryType, minConfidence);
    }

    // Else the known notes whose words the row mostly holds.
    std::vector<int> words;
    // Words the index never saw are dropped and add nothing to rowWeight.
    for (const QString &word : NotesDictionary::words(folded)) {
        const auto number = m_wordNumbers.constFind(word);
        if (number != m_wordNumbers.cend())
            words.push_back(*number);
    }
    if (words.empty())
        return std::nullopt;
    // Fewest holders first, so the rarest words come first.
    std::sort(words.begin(), words.end(),
              [this](int a, int b) { return m_postings[std::size_t(a)].size() < m_postings[std::size_t(b)].size(); });
    std::vector<int> candidates;
    // The first two words always contribute. A later word contributes only while 64 or fewer
    // records hold it. Because the list is sorted, every word after the first larger one is larger
    // too, so the loop can stop there.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::vector<int> &knownWith = m_postings[std::size_t(words[i])];
        if (i >= CandidateWords && knownWith.size() > FewHolding)
            break;
        candidates.insert(candidates.end(), knownWith.cbegin(), knownWith.cend());
    }
    // A record reached through several words is scored once.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    double rowWeight = 0;
    for (const int word : words)
        rowWeight += m_rarity[std::size_t(word)];
    Votes votes;
    for (const int candidate : candidates) {
        const Words &known = m_words[std::size_t(candidate)];
        double shared = 0;
        for (const int word : known.words) {
            if (std::find(words.cbegin(), words.cend(), word) != words.cend())
                shared += m_rarity[std::size_t(word)];
        }
        // The row holds most of the known notes, or the known notes hold most of the row's
        // known words (a short text the book knows in a longer form).
        const double whole = std::min(known.weight, rowWeight);
        // With a record weight of 3, a row weight of 5 and 2.4 in common, whole is 3 and match is
        // 0.8, so that record's votes count at 0.8. A zero whole gives no match.
        const double match = whole > 0 ? shared / whole : 0;
        if (match >= MinWordMatch) {
            for (const Vote &vote : known.votes)
                addVote(votes, vote, match);
        }
    }
    return decide(votes, categoryType, minConfidence);
}
