/*
 * Keeps, per folded notes text, counts, latest dates and per type-and-category amount slots,
 * updated row by row as rows are added or removed. fold produces the map key, so find, add,
 * complete and typical all look entries up under the same normalised text; the add that takes a
 * key lets a caller fold once and reuse the result. complete and typical only read the map that
 * add builds, and a removal takes back counts but leaves the latest dates.
 */
#include "NotesDictionary.h"

#include <algorithm>
#include <cmath>

QString NotesDictionary::fold(const QString &text)
{
    // Plain ASCII has no accents to take apart (most notes, and the costly step skipped).
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // Compatibility decomposition splits accented letters into a base letter plus combining marks,
    // which the loop then drops, so "é" folds to "e".
    const QString decomposed = ascii ? text : text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    bool space = false;
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        if (c.isSpace()) {
            // Leading white space is skipped because folded is still empty; a run only sets a
            // pending space, written before the next kept character, so trailing white space
            // vanishes: "  Café\n bar " gives "cafe bar".
            space = !folded.isEmpty();
            continue;
        }
        if (space)
            folded.append(QLatin1Char(' '));
        space = false;
        folded.append(c);
    }
    return folded.toCaseFolded();
}

QStringList NotesDictionary::words(const QString &folded)
{
    QStringList result;
    QString word;
    bool letter = false;
    const auto flush = [&] {
        // A word needs two characters and a letter, and a repeat is kept once: "rent 2024 a1 rent"
        // gives "rent" and "a1".
        if (word.size() >= 2 && letter && !result.contains(word))
            result.append(word);
        word.clear();
        letter = false;
    };
    for (const QChar c : folded) {
        if (c.isLetterOrNumber()) {
            word.append(c);
            letter = letter || c.isLetter();
        } else {
            flush();
        }
    }
    // Flushes the last word, which no separator follows.
    flush();
    return result;
}

const NotesDictionary::Entry *NotesDictionary::find(const QString &notes) const
{
    const auto found = m_entries.find(fold(notes));
    return found == m_entries.end() ? nullptr : &found->second;
}

void NotesDictionary::add(int sign, const QString &notes, int typeId, int categoryId, double date, double amount)
{
    add(sign, fold(notes), notes, typeId, categoryId, date, amount);
}

void NotesDictionary::add(int sign, const QString &key, const QString &notes, int typeId, int categoryId, double date,
                          double amount)
{
    // Empty keys and signs other than 1 and -1 are ignored, so no count moves.
    if (key.isEmpty() || (sign != 1 && sign != -1))
        return;
    // Amounts are kept as rounded whole cents, 12.5 as 1250; NaN or an infinity counts as 0 cents.
    const qint64 cents = std::isfinite(amount) ? qint64(std::llround(amount * 100.0)) : 0;
    if (sign < 0) {
        const auto found = m_entries.find(key);
        if (found == m_entries.end())
            return;
        Entry &entry = found->second;
        auto use = std::find_if(entry.uses.begin(), entry.uses.end(),
                                [&](const CategoryUse &u) { return u.typeId == typeId && u.categoryId == categoryId; });
        // When this type and category is known, one use of the matching amount is taken back; a
        // slot reaching 0 becomes a free one, and the use is dropped when its count reaches 0.
        if (use != entry.uses.end()) {
            for (AmountSlot &slot : use->amounts) {
                if (slot.count > 0 && slot.cents == cents) {
                    if (--slot.count == 0)
                        slot = AmountSlot();
                    break;
                }
            }
            if (--use->count <= 0)
                entry.uses.erase(use);
        }
        // The latest dates stay as they were: a row taken out rarely was the latest one, and the
        // next full read puts them right.
        if (--entry.count <= 0)
            m_entries.erase(found);
        return;
    }

    // operator[] creates an empty entry for a new text, whose count then becomes 1.
    Entry &entry = m_entries[key];
    ++entry.count;
    // The first use takes its date outright instead of comparing it with the default 0.
    entry.lastDate = entry.count == 1 ? date : std::max(entry.lastDate, date);
    // The kept text follows the latest use; on an equal date the row added last wins.
    if (entry.text.isEmpty() || date >= entry.textDate) {
        entry.text = notes;
        entry.textDate = date;
    }
    auto use = std::find_if(entry.uses.begin(), entry.uses.end(),
                            [&](const CategoryUse &u) { return u.typeId == typeId && u.categoryId == categoryId; });
    if (use == entry.uses.end()) {
        CategoryUse fresh;
        fresh.typeId = typeId;
        fresh.categoryId = categoryId;
        fresh.lastDate = date;
        entry.uses.push_back(fresh);
        use = entry.uses.end() - 1;
    }
    ++use->count;
    // lastCents follows the latest use of this pair, ties going to the row added last; typical
    // falls back to it when no amount recurs.
    if (use->count == 1 || date >= use->lastDate) {
        use->lastDate = date;
        use->lastCents = cents;
    }
    // The amount's slot, a free one, or the one seen least (and longest ago) makes room.
    AmountSlot *target = nullptr;
    for (AmountSlot &slot : use->amounts) {
        if (slot.count > 0 && slot.cents == cents) {
            target = &slot;
            break;
        }
    }
    // No slot holds the amount: free slots (count 0, date 0) are taken first, else the least
    // counted, oldest one is overwritten; with counts 3, 1, 1, 2, 5, 1 the count-1 slot with the
    // earliest date goes.
    if (!target) {
        target =
            &*std::min_element(use->amounts.begin(), use->amounts.end(), [](const AmountSlot &a, const AmountSlot &b) {
                return a.count != b.count ? a.count < b.count : a.lastDate < b.lastDate;
            });
        *target = AmountSlot{cents, 0, date};
    }
    // A replaced slot counts from 1 again, since the replacement set its count to 0.
    ++target->count;
    target->lastDate = std::max(target->lastDate, date);
}

QVector<NotesDictionary::Completion> NotesDictionary::complete(const QString &typed, int limit) const
{
    QVector<Completion> result;
    const QString key = fold(typed);
    // Nothing is offered for text that folds to empty (only white space or marks) or for a limit
    // of zero or less.
    if (key.isEmpty() || limit <= 0)
        return result;
    const auto order = [](const Entry *a, const Entry *b) {
        if (a->count != b->count)
            return a->count > b->count;
        if (a->lastDate != b->lastDate)
            return a->lastDate > b->lastDate;
        // Equal count and date fall back to the text, so the order does not depend on the map's
        // order.
        return a->text < b->text;
    };
    const auto take = [&](std::vector<const Entry *> &group) {
        // Only as many as the limit still allows are sorted and taken: with limit 5 and three
        // starting texts, at most two containing ones follow.
        const auto middle = group.begin() + std::min<std::ptrdiff_t>(group.size(), limit - result.size());
        std::partial_sort(group.begin(), middle, group.end(), order);
        for (auto it = group.begin(); it != middle; ++it)
            result.append({(*it)->text, (*it)->count, (*it)->lastDate});
    };

    std::vector<const Entry *> starting;
    // The map is ordered by key, so every key that starts with the typed one lies in one run
    // beginning at lower_bound.
    for (auto it = m_entries.lower_bound(key); it != m_entries.end() && it->first.startsWith(key); ++it)
        starting.push_back(&it->second);
    take(starting);
    if (result.size() >= limit)
        return result;

    std::vector<const Entry *> containing;
    for (const auto &[folded, entry] : m_entries) {
        // Containing matches need a full scan; keys already taken as prefixes are skipped so none
        // appears twice.
        if (!folded.startsWith(key) && folded.contains(key))
            containing.push_back(&entry);
    }
    take(containing);
    return result;
}

std::optional<NotesDictionary::Typical> NotesDictionary::typical(const QString &notes) const
{
    const Entry *entry = find(notes);
    // Unknown notes, or an entry left with no category use, give no suggestion.
    if (!entry || entry->uses.empty())
        return std::nullopt;
    const auto better = [](const CategoryUse &a, const CategoryUse &b) {
        // A real category before none, then the count, then the latest.
        if ((a.categoryId > 0) != (b.categoryId > 0))
            return a.categoryId > 0;
        if (a.count != b.count)
            return a.count > b.count;
        return a.lastDate > b.lastDate;
    };
    const CategoryUse *best = &entry->uses.front();
    // best starts at the first use and is replaced only by a strictly better one, so an exact tie
    // keeps the one earlier in the list.
    for (const CategoryUse &use : entry->uses) {
        if (better(use, *best))
            best = &use;
    }
    const AmountSlot *recurring = nullptr;
    // An amount recurs from two uses on; the most counted wins, the later on a tie: a slot of
    // 120000 cents seen 4 times gives 1200.0.
    for (const AmountSlot &slot : best->amounts) {
        if (slot.count >= 2 && (!recurring || slot.count > recurring->count ||
                                (slot.count == recurring->count && slot.lastDate > recurring->lastDate)))
            recurring = &slot;
    }
    Typical typical;
    typical.typeId = best->typeId;
    typical.categoryId = best->categoryId;
    typical.amount = double(recurring ? recurring->cents : best->lastCents) / 100.0;
    // The count of the text across all its categories, not that of the chosen pair.
    typical.uses = entry->count;
    return typical;
}

double NotesDictionary::latestDate() const
{
    // An empty dictionary gives 0.
    double latest = 0;
    for (const auto &entry : m_entries)
        latest = std::max(latest, entry.second.lastDate);
    return latest;
}
