/*
 * Builds the table a user reviews before an import. Rows arrive through Intake, a RowSink that
 * packs each SourceRow into a compact Entry and files the reason for an unreadable row in
 * m_problems under its position. finish() then settles the whole set in order: it unticks every
 * row of a refused read, matches category names to the book's, fills in suggestions from a notes
 * history and marks the rows that the book or an earlier file already holds. The setters and
 * counts work on the entries afterwards, and row() unpacks one entry for display.
 */
#include "ImportPreview.h"

#include "CategorySuggester.h"
#include "ImportSource.h"
#include "Money.h"
#include "dates.h"
#include "engine/Connection.h"
#include "engine/Statement.h"
#include "model.h"

#include <QCoreApplication>
#include <QHash>
#include <cmath>
#include <limits>

namespace {

// The size of a text column as the book declares it; `fallback` when it declares none.
int columnSize(Connection &connection, const QString &table, const QString &column, int fallback)
{
    // Column names are compared without regard to case, and a size of 0 or less counts as no
    // declared size.
    for (const ColumnInfo &info : connection.columns(table)) {
        if (info.name.compare(column, Qt::CaseInsensitive) == 0 && info.size > 0)
            return info.size;
    }
    return fallback;
}

// Categories of refunds are expense categories.
int categoryType(int typeId)
{
    // Refunds and expenses share one category type, so every type but income maps to ttExpense.
    return typeId == ttIncome ? ttIncome : ttExpense;
}

QString categoryKey(int typeId, const QString &name)
{
    // The type number, a bar, then the case-folded name, so "Salary" and "salary" of one type give
    // the same key.
    return QString::number(categoryType(typeId)) + QLatin1Char('|') + name.toCaseFolded();
}

// What makes two transactions the same for the duplicate check.
struct DuplicateKey
{
    qint64 day = 0;
    int typeId = 0;
    qint64 units = 0;
    QString notes;
    bool operator==(const DuplicateKey &other) const
    {
        // Notes are compared exactly, case included.
        return day == other.day && typeId == other.typeId && units == other.units && notes == other.notes;
    }
};

size_t qHash(const DuplicateKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.day, key.typeId, key.units, key.notes);
}

} // namespace

// Takes the rows as read into the preview's compact entries.
class ImportPreview::Intake final : public RowSink
{
public:
    Intake(ImportPreview &preview, int notesSize) : m_preview(preview), m_notesSize(notesSize) {}

    // Empties the batch it is given, so the caller's vector is left clear.
    void take(QVector<SourceRow> &rows) override
    {
        for (const SourceRow &from : rows)
            add(from);
        rows.clear();
    }
    int count() const override { return int(m_preview.m_entries.size()); }
    // Problems are keyed by entry position, so any key at or past count belongs to a removed row
    // and goes with it.
    void truncate(int count) override
    {
        m_preview.m_entries.resize(count);
        m_preview.m_problems.removeIf([count](const auto &problem) { return problem.key() >= count; });
    }

private:
    void add(const SourceRow &from)
    {
        Entry entry;
        entry.m_at = from.at;
        entry.m_file = from.file;
        // The amount is stored unsigned, with the sign kept in the type id; an amount Money cannot
        // hold gives nothing and makes the row unreadable.
        const std::optional<Money> amount = Money::fromDouble(std::abs(from.amount));
        QString problem = from.error;
        if (problem.isEmpty() && !amount)
            problem = QCoreApplication::translate("ImportPreview", "%1: the amount is too large. %2")
                          .arg(from.origin(), Money::limitText());
        if (!problem.isEmpty()) {
            entry.set(Entry::Unreadable, true);
            // The key is the position this entry is about to take when it is appended below.
            m_preview.m_problems.insert(int(m_preview.m_entries.size()), problem);
        } else {
            entry.m_day = qint32(Dates::toDays(from.date));
            // A refund stays ttRefund whatever its sign; otherwise a negative amount is an expense
            // and zero or more is income.
            entry.m_typeId = quint8(from.refund ? ttRefund : from.amount < 0 ? ttExpense : ttIncome);
            entry.m_units = amount->units();
            QStringView notes = from.notes;
            // Notes longer than the book's column are cut to it and trimmed: with a 51-character
            // column, a 60-character note keeps its first 51 characters less any trailing spaces.
            if (notes.size() > m_notesSize) {
                entry.set(Entry::NotesShortened, true);
                notes = notes.left(m_notesSize).trimmed();
            }
            entry.m_notes = m_preview.m_notes.add(notes);
            // The length is capped at TextStore::MaxLength before it goes into the 16-bit field.
            entry.m_notesLength = quint16(std::min<qsizetype>(notes.size(), TextStore::MaxLength));
            if (!from.category.isEmpty())
                entry.m_category = m_preview.nameIndex(from.category);
            // Every readable row starts ticked; finish() unticks duplicates and the rows of a
            // refused read.
            entry.set(Entry::Ticked, true);
        }
        m_preview.m_entries.append(entry);
    }

    ImportPreview &m_preview;
    int m_notesSize;
};

namespace {

int notesColumnSize(Connection &connection)
{
    // The book's notes column size, or 51 when it declares none, never more than the text store
    // holds.
    return std::min(TextStore::MaxLength,
                    columnSize(connection, QStringLiteral("transactions"), QStringLiteral("notes"), 51));
}

} // namespace

ImportPreview::ImportPreview(Connection &connection, SourceRows source, bool createMissingCategories,
                             const NotesDictionary *history)
{
    Intake intake(*this, notesColumnSize(connection));
    // Rows read beforehand go through the same intake as a live read, and the source is emptied of
    // them before finish() takes the rest.
    intake.take(source.rows);
    source.rows = {};
    finish(connection, std::move(source), createMissingCategories, history);
}

ImportPreview::ImportPreview(Connection &connection, const std::vector<ImportSource> &sources,
                             bool createMissingCategories, const NotesDictionary *history,
                             const ReadProgress &progress)
{
    // Room for as many rows as the files can hold (a row takes some 16 bytes at least), given at
    // once: grown step by step, a million rows' list would be copied, and held twice, on the way.
    // The room no row takes is given back at the end, and is never touched before.
    qint64 bytes = 0;
    for (const ImportSource &source : sources)
        bytes += source.size();
    // Example: files of 819200 bytes in all reserve 819200 / 16 + 1 = 51201 entries; the
    // reservation never exceeds MaxRows.
    m_entries.reserve(qsizetype(std::min<qint64>(bytes / 16 + 1, ImportLimits::MaxRows)));
    Intake intake(*this, notesColumnSize(connection));
    SourceRows read = ImportSource::read(sources, intake, progress);
    finish(connection, std::move(read), createMissingCategories, history);
}

void ImportPreview::finish(Connection &connection, SourceRows &&read, bool createMissing,
                           const NotesDictionary *history)
{
    m_entries.squeeze();
    // A file none of whose rows can be read still shows each row's reason.
    m_error = read.error;
    m_cancelled = read.cancelled;
    m_files = std::move(read.files);
    m_statements = std::move(read.statements);
    // A cancel replaces any read error with a message that asks for the file to be read again.
    if (read.cancelled)
        m_error = QCoreApplication::translate(
            "Import", "The file was not read to its end: the reading was cancelled. Change an option to "
                      "read it again.");
    if (!read.ok()) {
        // A file refused as a whole stores nothing.
        for (Entry &entry : m_entries)
            entry.set(Entry::Ticked, false);
    }
    // Suggestions follow matching: a row whose file category matched none of the book's and was
    // not created is left with no name, and can then be given a suggestion.
    matchCategories(connection, createMissing);
    if (history)
        suggestCategories(*history);
    markDuplicates(connection);
}

// Interns a category name: each distinct text gets one index into m_names, returned again on later
// calls, so entries hold an int rather than a string.
int ImportPreview::nameIndex(const QString &name)
{
    const auto found = m_nameIndex.constFind(name);
    if (found != m_nameIndex.cend())
        return found.value();
    const int index = int(m_names.size());
    m_names.append(name);
    m_nameIndex.insert(name, index);
    return index;
}

// An unreadable row carries only its place, file, tick and problem; its other fields stay at their
// defaults.
ImportRow ImportPreview::row(int index) const
{
    const Entry &entry = m_entries.at(index);
    ImportRow row;
    row.at = entry.m_at;
    row.file = entry.m_file;
    row.ticked = entry.ticked();
    if (!entry.readable()) {
        row.problem = m_problems.value(index);
        return row;
    }
    row.date = entry.m_day;
    row.typeId = entry.m_typeId;
    row.amount = Money::fromUnits(entry.m_units)->toDouble();
    row.notes = notes(entry).toString();
    row.notesShortened = entry.notesShortened();
    row.category = category(entry);
    row.categoryId = entry.m_categoryId;
    row.newCategory = entry.newCategory();
    row.suggested = entry.suggested();
    row.duplicate = entry.duplicate();
    return row;
}

void ImportPreview::suggestCategories(const NotesDictionary &history)
{
    if (history.isEmpty())
        return;
    QHash<int, int> names; // the book's category's key -> its name's index
    const CategorySuggester suggester(history);
    for (Entry &entry : m_entries) {
        // Only readable rows that have notes and no category yet are offered to the suggester.
        if (!entry.readable() || entry.m_category >= 0 || entry.m_notesLength == 0)
            continue;
        const std::optional<CategorySuggester::Suggestion> suggestion =
            suggester.suggest(notes(entry).toString(), entry.m_typeId);
        if (!suggestion)
            continue;
        // Each suggested id is looked up in m_categories only once, and the result, -1 included,
        // is kept in names.
        auto name = names.find(suggestion->categoryId);
        if (name == names.end()) {
            const auto choice = std::find_if(m_categories.cbegin(), m_categories.cend(), [&](const CategoryChoice &c) {
                return c.id == suggestion->categoryId;
            });
            // A category deleted since stays unsuggested.
            name = names.insert(suggestion->categoryId, choice == m_categories.cend() ? -1 : nameIndex(choice->name));
        }
        if (name.value() >= 0) {
            entry.m_categoryId = suggestion->categoryId;
            entry.m_category = name.value();
            // Suggested marks the choice as the suggester's; setCategory clears it when the user
            // picks a category.
            entry.set(Entry::Suggested, true);
        }
    }
}

// 0 clears the category; any other id must be a book category of the row's category type, so an
// income row cannot take an expense category. A bad row or an unknown id returns false and changes
// nothing.
bool ImportPreview::setCategory(int row, int categoryId)
{
    if (row < 0 || row >= m_entries.size() || !m_entries.at(row).readable())
        return false;
    Entry &target = m_entries[row];
    if (categoryId == 0) {
        target.m_category = -1;
    } else {
        const auto choice = std::find_if(m_categories.cbegin(), m_categories.cend(), [&](const CategoryChoice &c) {
            return c.id == categoryId && c.type == categoryType(target.m_typeId);
        });
        if (choice == m_categories.cend())
            return false;
        target.m_category = nameIndex(choice->name);
    }
    target.m_categoryId = categoryId;
    // A category the user chose is neither new nor suggested.
    target.set(Entry::NewCategory, false);
    target.set(Entry::Suggested, false);
    return true;
}

int ImportPreview::suggestedCount() const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry &row) { return row.suggested(); }));
}

void ImportPreview::matchCategories(Connection &connection, bool createMissing)
{
    // The book's name size, 31 when it declares none, is what a file's name is cut to before it is
    // compared.
    const int nameSize = columnSize(connection, QStringLiteral("categories"), QStringLiteral("name"), 31);
    QHash<QString, int> existing;
    QHash<QString, QString> names;
    Statement query =
        connection.prepareNative(QStringLiteral("SELECT catid, name, typeid FROM categories ORDER BY catid"));
    while (query.step()) {
        const QString key = categoryKey(query.value(2).toInt(), query.value(1).toString());
        m_categories.append({query.value(0).toInt(), query.value(1).toString(), categoryType(query.value(2).toInt())});
        // Where the key of a name and type repeats, the lowest catid wins, because the query is
        // ordered by catid.
        if (!existing.contains(key)) {
            existing.insert(key, query.value(0).toInt());
            names.insert(key, query.value(1).toString());
        }
    }
    // A file names few categories over many rows: each name is matched once for each type.
    struct Match
    {
        int categoryId = 0;
        int name = -1;
        bool created = false;
    };
    QHash<qint64, Match> matches;
    for (Entry &entry : m_entries) {
        if (!entry.readable() || entry.m_category < 0)
            continue;
        const int type = categoryType(entry.m_typeId);
        // One key for each name index and category type, so the same name as income and as expense
        // is matched separately.
        const qint64 matchKey = qint64(entry.m_category) * 4 + type;
        auto match = matches.find(matchKey);
        if (match == matches.end()) {
            // Cut to the column size first, so a longer name in the file matches the book's name
            // it would be stored as.
            const QString name = m_names.at(entry.m_category).left(nameSize);
            const QString key = categoryKey(type, name);
            Match made;
            // A name already in the book takes the book's id and spelling; otherwise, when
            // creating, id 0 and the file's name mark a new category; otherwise the default Match
            // clears the row's category.
            if (existing.contains(key))
                made = {existing.value(key), nameIndex(names.value(key)), false};
            else if (createMissing)
                made = {0, nameIndex(name), true};
            match = matches.insert(matchKey, made);
        }
        entry.m_categoryId = match->categoryId;
        entry.m_category = match->name;
        entry.set(Entry::NewCategory, match->created);
    }
}

// Unticks each readable row that matches a book transaction, or a row of an earlier file, on day,
// type, amount units and notes, using up one match per row.
void ImportPreview::markDuplicates(Connection &connection)
{
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::lowest();
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.readable()) {
            first = std::min<qint64>(first, entry.m_day);
            last = std::max<qint64>(last, entry.m_day);
        }
    }
    // Without a readable row, first stays above last and there is nothing to compare.
    if (first > last)
        return;
    // Only the days the file covers are read: the tdate index finds them in a large book.
    QHash<DuplicateKey, int> inBook;
    Statement query = connection.prepareNative(QStringLiteral(
        "SELECT tdate, typeid, inflow, outflow, notes FROM transactions WHERE tdate >= ?1 AND tdate < ?2"));
    // The range is half-open, from first up to last + 1, so every transaction on the last day is
    // read; tdate is floored to a whole day below before it is compared.
    query.bind(1, double(first));
    query.bind(2, double(last + 1));
    while (query.step()) {
        const int typeId = query.value(1).toInt();
        // A row whose amount no import can hold is no row's duplicate.
        const std::optional<Money> amount = Money::fromStored(typeId == ttExpense ? query.value(3) : query.value(2));
        if (amount)
            ++inBook[{qint64(std::floor(query.value(0).toDouble())), typeId, amount->units(),
                      query.value(4).toString()}];
    }
    // With no book rows and no list of files, no row can match anything.
    if (inBook.isEmpty() && m_files.isEmpty())
        return;
    // Rows of the files before count as the book's: each file leaves behind as many of a row as it
    // or those before it hold, whichever is more. The rows' notes are looked at where the
    // preview keeps them, without a copy.
    QHash<DuplicateKey, int> ofThisFile;
    int file = -1;
    for (Entry &entry : m_entries) {
        if (!entry.readable())
            continue;
        // Example: file 0 holds two identical rows, and both stay ticked; file 1 holds three of
        // them, so two are used up as duplicates and the third stays ticked.
        if (entry.m_file != file) {
            for (auto added = ofThisFile.cbegin(); added != ofThisFile.cend(); ++added)
                inBook[added.key()] += added.value();
            ofThisFile.clear();
            file = entry.m_file;
        }
        const QStringView text = notes(entry);
        DuplicateKey key{entry.m_day, entry.m_typeId, entry.m_units, QString::fromRawData(text.data(), text.size())};
        auto found = inBook.find(key);
        // A count of 0 means every earlier copy of this key has already been matched by another
        // row.
        if (found != inBook.end() && found.value() > 0) {
            --found.value();
            entry.set(Entry::Duplicate, true);
            entry.set(Entry::Ticked, false);
        }
        // Rows are counted per file only when the preview knows its files.
        if (!m_files.isEmpty())
            ++ofThisFile[std::move(key)];
    }
}

void ImportPreview::setTicked(int row, bool ticked)
{
    // Rows out of range and unreadable rows are left as they are, so an unreadable row stays
    // unticked.
    if (row >= 0 && row < m_entries.size() && m_entries.at(row).readable())
        m_entries[row].set(Entry::Ticked, ticked);
}

void ImportPreview::setAllTicked(bool ticked)
{
    // An unreadable row is never ticked, whatever `ticked` says.
    for (Entry &entry : m_entries)
        entry.set(Entry::Ticked, ticked && entry.readable());
}

void ImportPreview::invertTicks()
{
    // Readable rows flip; unreadable rows stay unticked.
    for (Entry &entry : m_entries)
        entry.set(Entry::Ticked, !entry.ticked() && entry.readable());
}

int ImportPreview::tickedCount() const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry &row) { return row.ticked(); }));
}

int ImportPreview::duplicateCount() const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry &row) { return row.duplicate(); }));
}

int ImportPreview::unreadableCount() const
{
    return int(
        std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry &row) { return !row.readable(); }));
}
