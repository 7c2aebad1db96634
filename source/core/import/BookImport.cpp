#include "BookImport.h"

#include "BudgetCsv.h"
#include "NotesHistory.h"

BookImport::BookImport(Connection &connection, Stored stored) : m_connection(connection), m_stored(std::move(stored))
{
}

ImportPreview BookImport::preview(SourceRows rows, bool createMissingCategories) const
{
    return ImportPreview(m_connection, std::move(rows), createMissingCategories,
                         m_history ? m_history->currentOrWait() : nullptr);
}

ImportPreview BookImport::preview(const std::vector<ImportSource> &sources, bool createMissingCategories,
                                  const ReadProgress &progress) const
{
    return ImportPreview(m_connection, sources, createMissingCategories,
                         m_history ? m_history->currentOrWait() : nullptr, progress);
}

ImportReceipt BookImport::write(const ImportPreview &preview, const ImportWriter::Progress &progress)
{
    // Counted one by one as they go in, a bank file of years of unique texts would slow the write
    // and grow the history by its every text while it runs; read again afterwards, it costs one
    // pass over the table when next asked.
    constexpr int CountedRows = 200000;
    if (m_history && preview.tickedCount() > CountedRows)
        m_history->drop();
    ImportReceipt receipt = ImportWriter::write(m_connection, preview, progress);
    // Nothing ticked or cancelled: nothing was stored.
    if (!receipt.cancelled && !receipt.transactions.isEmpty() && m_stored)
        m_stored(!receipt.categories.isEmpty());
    return receipt;
}

ImportUndo::Outcome BookImport::undo(const ImportReceipt &receipt, const ImportUndo::Progress &progress)
{
    const ImportUndo::Outcome outcome = ImportUndo::undo(m_connection, receipt, progress);
    const bool storedAnything = !receipt.transactions.isEmpty() || !receipt.categories.isEmpty();
    if (outcome.undone && storedAnything && m_stored)
        m_stored(!receipt.categories.isEmpty());
    return outcome;
}

CsvExport::Result BookImport::exportTransactions(const QDate &first, const QDate &last) const
{
    return CsvExport::transactions(m_connection, first, last);
}

CsvExport::Result BookImport::exportCategorySummary(const QDate &first, const QDate &last) const
{
    return CsvExport::categorySummary(m_connection, first, last);
}

CsvExport::Result BookImport::exportBudgets() const
{
    return BudgetCsv::write(m_connection);
}
