#include "ImportPreview.h"

#include "CategorySuggester.h"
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
    for (const ColumnInfo &info : connection.columns(table)) {
        if (info.name.compare(column, Qt::CaseInsensitive) == 0 && info.size > 0)
            return info.size;
    }
    return fallback;
}

// Categories of refunds are expense categories.
int categoryType(int typeId)
{
    return typeId == ttIncome ? ttIncome : ttExpense;
}

QString categoryKey(int typeId, const QString &name)
{
    return QString::number(categoryType(typeId)) + QLatin1Char('|') + name.toCaseFolded();
}

QString duplicateKey(double date, int typeId, Money amount, const QString &notes)
{
    return QStringLiteral("%1|%2|%3|%4").arg(qint64(std::floor(date))).arg(typeId).arg(amount.units()).arg(notes);
}

} // namespace

ImportPreview::ImportPreview(Connection &connection, SourceRows source, bool createMissingCategories,
                             const NotesDictionary *history)
{
    // A file none of whose rows can be read still shows each row's reason.
    m_error = source.error;
    m_files = std::move(source.files);
    if (source.cancelled)
        m_error = QCoreApplication::translate(
            "Import", "The file was not read to its end: the reading was cancelled. Change an option to "
                      "read it again.");
    const int notesSize = columnSize(connection, QStringLiteral("transactions"), QStringLiteral("notes"), 51);
    m_rows.reserve(source.rows.size());
    for (SourceRow &from : source.rows) {
        ImportRow row;
        row.at = from.at;
        row.file = from.file;
        row.problem = from.error;
        const std::optional<Money> amount = Money::fromDouble(std::abs(from.amount));
        if (row.readable() && !amount)
            row.problem = QCoreApplication::translate("ImportPreview", "%1: the amount is too large. %2")
                              .arg(from.origin(), Money::limitText());
        if (row.readable()) {
            row.date = Dates::toDays(from.date);
            row.typeId = from.refund ? ttRefund : from.amount < 0 ? ttExpense : ttIncome;
            row.amount = amount->toDouble(); // as it will be stored
            row.notesShortened = from.notes.size() > notesSize;
            row.notes = row.notesShortened ? from.notes.left(notesSize).trimmed() : std::move(from.notes);
            row.category = std::move(from.category);
            row.ticked = source.ok(); // a file refused as a whole stores nothing
        }
        m_rows.append(std::move(row));
    }
    source.rows = {};
    matchCategories(connection, createMissingCategories);
    if (history)
        suggestCategories(*history);
    markDuplicates(connection);
}

void ImportPreview::suggestCategories(const NotesDictionary &history)
{
    if (history.isEmpty())
        return;
    QHash<int, QString> names;
    for (const CategoryChoice &choice : m_categories)
        names.insert(choice.id, choice.name);
    const CategorySuggester suggester(history);
    for (ImportRow &row : m_rows) {
        if (!row.readable() || !row.category.isEmpty() || row.notes.isEmpty())
            continue;
        const std::optional<CategorySuggester::Suggestion> suggestion = suggester.suggest(row.notes, row.typeId);
        // A category deleted since stays unsuggested.
        if (suggestion && names.contains(suggestion->categoryId)) {
            row.categoryId = suggestion->categoryId;
            row.category = names.value(suggestion->categoryId);
            row.suggested = true;
        }
    }
}

bool ImportPreview::setCategory(int row, int categoryId)
{
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).readable())
        return false;
    ImportRow &target = m_rows[row];
    if (categoryId == 0) {
        target.category.clear();
    } else {
        const auto choice = std::find_if(m_categories.cbegin(), m_categories.cend(), [&](const CategoryChoice &c) {
            return c.id == categoryId && c.type == categoryType(target.typeId);
        });
        if (choice == m_categories.cend())
            return false;
        target.category = choice->name;
    }
    target.categoryId = categoryId;
    target.newCategory = false;
    target.suggested = false;
    return true;
}

int ImportPreview::suggestedCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const ImportRow &row) { return row.suggested; }));
}

void ImportPreview::matchCategories(Connection &connection, bool createMissing)
{
    const int nameSize = columnSize(connection, QStringLiteral("categories"), QStringLiteral("name"), 31);
    QHash<QString, int> existing;
    QHash<QString, QString> names;
    Statement query =
        connection.prepareNative(QStringLiteral("SELECT catid, name, typeid FROM categories ORDER BY catid"));
    while (query.step()) {
        const QString key = categoryKey(query.value(2).toInt(), query.value(1).toString());
        m_categories.append({query.value(0).toInt(), query.value(1).toString(), categoryType(query.value(2).toInt())});
        if (!existing.contains(key)) {
            existing.insert(key, query.value(0).toInt());
            names.insert(key, query.value(1).toString());
        }
    }
    for (ImportRow &row : m_rows) {
        if (!row.readable() || row.category.isEmpty())
            continue;
        const QString key = categoryKey(row.typeId, row.category.left(nameSize));
        if (existing.contains(key)) {
            row.categoryId = existing.value(key);
            row.category = names.value(key);
        } else if (createMissing) {
            row.category = row.category.left(nameSize);
            row.newCategory = true;
        } else {
            row.category.clear();
        }
    }
}

void ImportPreview::markDuplicates(Connection &connection)
{
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    for (const ImportRow &row : m_rows) {
        if (row.readable()) {
            first = std::min(first, row.date);
            last = std::max(last, row.date);
        }
    }
    if (first > last)
        return;
    // Only the days the file covers are read: the tdate index finds them in a large book.
    QHash<QString, int> inBook;
    Statement query = connection.prepareNative(QStringLiteral(
        "SELECT tdate, typeid, inflow, outflow, notes FROM transactions WHERE tdate >= ?1 AND tdate < ?2"));
    query.bind(1, first);
    query.bind(2, last + 1);
    while (query.step()) {
        const int typeId = query.value(1).toInt();
        // A row whose amount no import can hold is no row's duplicate.
        const std::optional<Money> amount = Money::fromStored(typeId == ttExpense ? query.value(3) : query.value(2));
        if (amount)
            ++inBook[duplicateKey(query.value(0).toDouble(), typeId, *amount, query.value(4).toString())];
    }
    // Rows of the files before count as the book's: each file leaves behind as many of a row as it
    // or those before it hold, whichever is more.
    QHash<QString, int> ofThisFile;
    int file = -1;
    for (ImportRow &row : m_rows) {
        if (!row.readable())
            continue;
        if (row.file != file) {
            for (auto added = ofThisFile.cbegin(); added != ofThisFile.cend(); ++added)
                inBook[added.key()] += added.value();
            ofThisFile.clear();
            file = row.file;
        }
        const QString key = duplicateKey(row.date, row.typeId, *Money::fromDouble(row.amount), row.notes);
        auto found = inBook.find(key);
        if (found != inBook.end() && found.value() > 0) {
            --found.value();
            row.duplicate = true;
            row.ticked = false;
        }
        if (!m_files.isEmpty())
            ++ofThisFile[key];
    }
}

void ImportPreview::setTicked(int row, bool ticked)
{
    if (row >= 0 && row < m_rows.size() && m_rows.at(row).readable())
        m_rows[row].ticked = ticked;
}

void ImportPreview::setAllTicked(bool ticked)
{
    for (ImportRow &row : m_rows)
        row.ticked = ticked && row.readable();
}

void ImportPreview::invertTicks()
{
    for (ImportRow &row : m_rows)
        row.ticked = !row.ticked && row.readable();
}

int ImportPreview::tickedCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const ImportRow &row) { return row.ticked; }));
}

int ImportPreview::duplicateCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const ImportRow &row) { return row.duplicate; }));
}

int ImportPreview::unreadableCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const ImportRow &row) { return !row.readable(); }));
}
