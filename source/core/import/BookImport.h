#pragma once

#include "CsvExport.h"
#include "ImportPreview.h"
#include "ImportReceipt.h"
#include "ImportSource.h"
#include "ImportUndo.h"
#include "ImportWriter.h"

#include <functional>
#include <vector>

class Connection;
class NotesHistory;

// The book's import and export: builds the preview of a file's rows against the book, stores its
// ticked rows, takes the last import back and writes the CSV export. Each change it makes runs in
// one database transaction; the window and the import dialog reach the book only through here.
class BookImport final
{
public:
    // Called after an import or its undo changed the book; `categoriesChanged` when it created or
    // removed categories (the category lists then need reading again).
    using Stored = std::function<void(bool categoriesChanged)>;

    BookImport(Connection &connection, Stored stored);
    BookImport(const BookImport &) = delete;
    BookImport &operator=(const BookImport &) = delete;

    // The history the preview suggests categories from (none without it).
    void learnFrom(NotesHistory *history) { m_history = history; }
    // Throws DbError.
    ImportPreview preview(SourceRows rows, bool createMissingCategories) const;
    // The files read straight into the preview (see ImportSource::read). Throws DbError.
    ImportPreview preview(const std::vector<ImportSource> &sources, bool createMissingCategories,
                          const ReadProgress &progress = {}) const;
    // See ImportWriter::write and ImportUndo::undo. Throw DbError; the book is then unchanged.
    ImportReceipt write(const ImportPreview &preview, const ImportWriter::Progress &progress = {});
    ImportUndo::Outcome undo(const ImportReceipt &receipt, const ImportUndo::Progress &progress = {});

    // See CsvExport. Throw DbError.
    CsvExport::Result exportTransactions(const QDate &first = {}, const QDate &last = {}) const;
    CsvExport::Result exportCategorySummary(const QDate &first, const QDate &last) const;
    // Every stored budget as a file of its own (see BudgetCsv).
    CsvExport::Result exportBudgets() const;

private:
    Connection &m_connection;
    Stored m_stored;
    NotesHistory *m_history = nullptr;
};
