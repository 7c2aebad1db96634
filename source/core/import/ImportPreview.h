#pragma once

#include "ImportRow.h"
#include "SourceRow.h"

#include <QStringList>
#include <QVector>

class Connection;

// What an import would store, row by row, before anything is written: each readable row becomes
// an expense (negative amount) or an income (positive); a named category is matched by name,
// case-insensitively, among the categories of its type, and one that is missing is created when
// `createMissingCategories` is on (else the row gets none). A row with the same day, type, amount
// and notes as a transaction in the book is a duplicate: each transaction of the book answers
// for one row of the file. Of several files read together, a row is also a duplicate of the same
// row in a file before it (statements that overlap), each such row answering for one; rows of one
// file are never each other's duplicates. Readable rows are ticked unless they are duplicates.
// A dialog changing an option builds a new preview.
class ImportPreview final
{
public:
    // Reads the categories and the transactions of the rows' days from the book. Takes the rows'
    // texts over from `source`. Throws DbError.
    ImportPreview(Connection &connection, SourceRows source, bool createMissingCategories);

    const QVector<ImportRow> &rows() const { return m_rows; }
    // Unreadable rows stay unticked.
    void setTicked(int row, bool ticked);
    // Every readable row ticked or unticked; every readable row's tick turned round.
    void setAllTicked(bool ticked);
    void invertTicks();
    int tickedCount() const;
    int duplicateCount() const;
    int unreadableCount() const;
    // Why the file as a whole cannot be imported; empty when it can.
    QString error() const { return m_error; }
    // The files read together, which each row's `file` names; empty for one file read alone.
    const QStringList &files() const { return m_files; }
    QString fileOf(const ImportRow &row) const { return m_files.value(row.file); }

private:
    void matchCategories(Connection &connection, bool createMissing);
    void markDuplicates(Connection &connection);

    QVector<ImportRow> m_rows;
    QString m_error;
    QStringList m_files;
};
