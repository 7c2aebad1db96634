#pragma once

#include "ImportRow.h"
#include "ImportLimits.h"
#include "SourceRow.h"
#include "TextStore.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <vector>

class Connection;
class ImportSource;
class NotesDictionary;

// What an import would store, row by row, before anything is written: each readable row becomes
// an expense (negative amount) or an income (positive); a named category is matched by name,
// case-insensitively, among the categories of its type, and one that is missing is created when
// `createMissingCategories` is on (else the row gets none). A row with the same day, type, amount
// and notes as a transaction in the book is a duplicate: each transaction of the book answers
// for one row of the file. Of several files read together, a row is also a duplicate of the same
// row in a file before it (statements that overlap), each such row answering for one; rows of one
// file are never each other's duplicates. Readable rows are ticked unless they are duplicates. A
// row whose file names no category gets the one the book's history suggests for its notes, if any.
// A dialog changing an option builds a new preview.
class ImportPreview final
{
public:
    // One row as the preview keeps it: numbers and flags, its texts kept by the preview (a million
    // rows take about 40 bytes each beside their notes' characters). row() makes an ImportRow of it.
    class Entry
    {
    public:
        bool readable() const { return !(m_flags & Unreadable); }
        bool ticked() const { return m_flags & Ticked; }
        bool duplicate() const { return m_flags & Duplicate; }
        bool newCategory() const { return m_flags & NewCategory; }
        bool suggested() const { return m_flags & Suggested; }
        bool notesShortened() const { return m_flags & NotesShortened; }
        int day() const { return m_day; }
        int typeId() const { return m_typeId; }
        quint16 file() const { return m_file; }
        qint64 units() const { return m_units; } // the amount's Money units, positive
        int categoryId() const { return m_categoryId; }
        const RowOrigin &at() const { return m_at; }
        TextStore::Place notesAt() const { return m_notes; }
        int notesLength() const { return m_notesLength; }

    private:
        friend class ImportPreview;
        enum Flag : quint8 {
            Unreadable = 1,
            Ticked = 2,
            Duplicate = 4,
            NewCategory = 8,
            Suggested = 16,
            NotesShortened = 32
        };
        void set(Flag flag, bool on) { m_flags = on ? quint8(m_flags | flag) : quint8(m_flags & ~flag); }

        RowOrigin m_at;
        qint64 m_units = 0;
        qint32 m_day = 0;
        qint32 m_categoryId = 0; // the existing category's key; 0 for none or one still to create
        qint32 m_category = -1;  // the name's index among the preview's names; -1 for none
        TextStore::Place m_notes = 0;
        quint16 m_notesLength = 0;
        quint16 m_file = 0;
        quint8 m_typeId = 0;
        quint8 m_flags = 0;
    };

    // The rows made whole, as a list to walk through or index.
    class Rows
    {
    public:
        class const_iterator
        {
        public:
            const_iterator(const ImportPreview *preview, qsizetype index) : m_preview(preview), m_index(index) {}
            ImportRow operator*() const { return m_preview->row(int(m_index)); }
            const_iterator &operator++()
            {
                ++m_index;
                return *this;
            }
            bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
            bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

        private:
            const ImportPreview *m_preview;
            qsizetype m_index;
        };
        explicit Rows(const ImportPreview *preview) : m_preview(preview) {}
        qsizetype size() const { return m_preview->m_entries.size(); }
        bool isEmpty() const { return size() == 0; }
        ImportRow at(qsizetype index) const { return m_preview->row(int(index)); }
        ImportRow first() const { return at(0); }
        ImportRow last() const { return at(size() - 1); }
        const_iterator begin() const { return {m_preview, 0}; }
        const_iterator end() const { return {m_preview, size()}; }

    private:
        const ImportPreview *m_preview;
    };

    // Reads the categories and the transactions of the rows' days from the book. Takes the rows'
    // texts over from `source`. Suggests categories from `history` when given. Throws DbError.
    ImportPreview(Connection &connection, SourceRows source, bool createMissingCategories,
                  const NotesDictionary *history = nullptr);
    // Reads the files (see ImportSource::read) into the preview a batch of rows at a time, so that
    // their rows as read never all exist at once. Throws DbError.
    ImportPreview(Connection &connection, const std::vector<ImportSource> &sources, bool createMissingCategories,
                  const NotesDictionary *history, const ReadProgress &progress);

    Rows rows() const { return Rows(this); }
    // The row with its texts; the compact entries below serve a pass over many rows.
    ImportRow row(int index) const;
    const QVector<Entry> &entries() const { return m_entries; }
    QStringView notes(const Entry &entry) const { return m_notes.view(entry.m_notes, entry.m_notesLength); }
    const TextStore &notesStore() const { return m_notes; }
    // The category's name as stored; empty for none.
    QString category(const Entry &entry) const { return m_names.value(entry.m_category); }
    // The name's index among the preview's names (equal names, equal indexes); -1 for none.
    int categoryIndex(const Entry &entry) const { return entry.m_category; }
    // Why the row cannot be read; empty when it can.
    QString problem(int index) const { return m_problems.value(index); }

    // Unreadable rows stay unticked.
    void setTicked(int row, bool ticked);
    // Every readable row ticked or unticked; every readable row's tick turned round.
    void setAllTicked(bool ticked);
    void invertTicks();
    int tickedCount() const;
    int duplicateCount() const;
    int unreadableCount() const;
    int suggestedCount() const;

    // The book's categories a row can be given, by type (ttExpense or ttIncome).
    struct CategoryChoice
    {
        int id = 0;
        QString name;
        int type = 0;
    };
    const QVector<CategoryChoice> &categories() const { return m_categories; }
    // Gives a readable row one of the book's categories (0: none) in place of the file's or the
    // suggested one; false when the row or the category does not fit.
    bool setCategory(int row, int categoryId);
    // Why the file as a whole cannot be imported; empty when it can.
    QString error() const { return m_error; }
    // The reading was cancelled: the preview holds no rows.
    bool cancelled() const { return m_cancelled; }
    // The files' account statements, also those whose rows are left out (see SourceRows).
    const QVector<AccountStatement> &statements() const { return m_statements; }
    // The files read together, which each row's `file` names; empty for one file read alone.
    const QStringList &files() const { return m_files; }
    QString fileOf(const ImportRow &row) const { return m_files.value(row.file); }

private:
    class Intake;
    ImportPreview() = default;
    void finish(Connection &connection, SourceRows &&read, bool createMissing, const NotesDictionary *history);
    int nameIndex(const QString &name);
    void matchCategories(Connection &connection, bool createMissing);
    void markDuplicates(Connection &connection);
    void suggestCategories(const NotesDictionary &history);

    QVector<Entry> m_entries;
    TextStore m_notes;
    QStringList m_names; // the categories' names the entries index
    QHash<QString, int> m_nameIndex;
    QHash<int, QString> m_problems; // by row: few rows have one
    QString m_error;
    bool m_cancelled = false;
    QStringList m_files;
    QVector<AccountStatement> m_statements;
    QVector<CategoryChoice> m_categories;
};
Q_DECLARE_TYPEINFO(ImportPreview::Entry, Q_PRIMITIVE_TYPE);
