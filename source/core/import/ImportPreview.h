#pragma once

#include "ImportRow.h"
#include "SourceRow.h"

#include <QStringList>
#include <QVector>

class Connection;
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
    // Reads the categories and the transactions of the rows' days from the book. Takes the rows'
    // texts over from `source`. Suggests categories from `history` when given. Throws DbError.
    ImportPreview(Connection &connection, SourceRows source, bool createMissingCategories,
                  const NotesDictionary *history = nullptr);

    const QVector<ImportRow> &rows() const { return m_rows; }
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
    // The files read together, which each row's `file` names; empty for one file read alone.
    const QStringList &files() const { return m_files; }
    QString fileOf(const ImportRow &row) const { return m_files.value(row.file); }

private:
    void matchCategories(Connection &connection, bool createMissing);
    void markDuplicates(Connection &connection);
    void suggestCategories(const NotesDictionary &history);

    QVector<ImportRow> m_rows;
    QString m_error;
    QStringList m_files;
    QVector<CategoryChoice> m_categories;
};
