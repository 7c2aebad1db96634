// The main window's import and export commands.
#include "main.h"

#include "CommandGuard.h"
#include "StepProgress.h"
#include "UiPrompts.h"
#include "UndoHistory.h"
#include "data_module.h"
#include "dates.h"
#include "form_export.h"
#include "form_import.h"
#include "formats.h"
#include "import/BookImport.h"
#include "modal_results.h"
#include "ui_main.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

namespace {

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

void TfmMain::connectImportCommands()
{
    connect(m_ui->Import1, &QAction::triggered, this, guarded(this, &TfmMain::Import1Click));
    connect(m_ui->UndoImport1, &QAction::triggered, this, guarded(this, &TfmMain::UndoImport1Click));
    connect(m_ui->Export1, &QAction::triggered, this, guarded(this, &TfmMain::Export1Click));
}

bool TfmMain::canUndoImport() const
{
    return m_lastImport && m_dm.IsConnected() && m_lastImportBook == m_dm.DBFileName();
}

void TfmMain::refreshAfterImport(bool categoriesChanged)
{
    m_ui->UndoImport1->setEnabled(canUndoImport());
    RefreshAfterChange();
    if (categoriesChanged)
        CategoriesChanged();
}

void TfmMain::Import1Click()
{
    EnsureConnected();
    if (!m_dm.IsConnected())
        return;
    UiPrompts::FileRequest request;
    request.caption = QStringLiteral("Import");
    request.startPath = documentsFolder();
    request.filter = QStringLiteral("Bank statements (*.csv *.txt *.qif *.ofx *.qfx);;All files (*)");
    const QString path = m_prompts.chooseOpenFile(request);
    if (path.isEmpty())
        return;
    // A large file takes seconds to check and to guess: the window paints meanwhile, and the
    // progress window shows how far the reading is, with Cancel.
    LoadedImport loaded;
    {
        StepProgress progress(tr("Reading \"%1\"...").arg(QFileInfo(path).fileName()), this);
        progress.report(0, 1);
        loaded =
            ImportSource::load(path, [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    }
    if (loaded.cancelled)
        return;
    if (!loaded.source) {
        m_prompts.showMessage(loaded.error);
        return;
    }
    TfmImport dialog(m_dm.imports(), path, std::move(*loaded.source), this);
    if (dialog.readCancelled() || m_prompts.runImportDialog(dialog) != ModalResult::Ok)
        return;
    const ImportPreview *preview = dialog.preview();
    if (!preview || preview->tickedCount() == 0)
        return;

    // The progress window paints while the rows go in; its Cancel stops the import before the
    // transaction is committed, so nothing of it is stored.
    QProgressDialog progress(QStringLiteral("Importing transactions..."), QStringLiteral("Cancel"), 0,
                             preview->tickedCount(), this);
    progress.setWindowTitle(QStringLiteral("Import"));
    progress.setMinimumWidth(360);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    // However long it takes, the import is one step of the Edit menu.
    UndoHistory::NamedStep step(*m_undoHistory, ImportStepName);
    const ImportReceipt receipt = m_dm.imports().write(*preview, [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    // The step reads the rows back for Edit > Undo while the progress window still stands.
    step.finish();
    progress.reset();
    if (receipt.cancelled) {
        m_prompts.showMessage(QStringLiteral("The import was cancelled. Nothing was stored."));
        return;
    }
    m_lastImport = receipt;
    m_lastImportBook = m_dm.DBFileName();
    refreshAfterImport(!receipt.categories.isEmpty());
    m_prompts.showMessage(tr("%1 transactions were imported.")
                              .arg(Formats::formatFloat(Formats::Whole, double(receipt.transactions.size()))));
}

void TfmMain::UndoImport1Click()
{
    if (!canUndoImport())
        return;
    if (!m_prompts.confirm(tr("Take back the last import (%1 transactions)?")
                               .arg(Formats::formatFloat(Formats::Whole, double(m_lastImport->transactions.size())))))
        return;
    ImportUndo::Outcome outcome;
    {
        StepProgress progress(tr("Taking the import back..."), this);
        outcome = m_dm.imports().undo(*m_lastImport,
                                   [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    }
    if (outcome.cancelled)
        return;
    if (!outcome.undone) {
        // The receipt stays: once the changed rows are as imported again, the undo may go through.
        m_prompts.showMessage(outcome.message);
        return;
    }
    const bool categoriesChanged = !m_lastImport->categories.isEmpty();
    m_lastImport.reset();
    refreshAfterImport(categoriesChanged);
    m_prompts.showMessage(QStringLiteral("The import was taken back."));
}

void TfmMain::Export1Click()
{
    EnsureConnected();
    if (!m_dm.IsConnected())
        return;
    const QDate periodFirst = Dates::toDate(m_dayMode ? m_modeDay : m_monthFirstDay);
    const QDate periodLast = Dates::toDate(m_dayMode ? m_modeDay : m_monthLastDay);
    TfmExport choice(periodFirst, periodLast, this);
    if (m_prompts.runExportDialog(choice) != ModalResult::Ok)
        return;

    // Made before a file is asked for: a book it cannot be made of says so before anything is chosen.
    const TfmExport::Kind kind = choice.kind();
    CsvExport::Result exported;
    switch (kind) {
    case TfmExport::Kind::Period:
        exported = m_dm.imports().exportTransactions(periodFirst, periodLast);
        break;
    case TfmExport::Kind::Range:
        exported = m_dm.imports().exportTransactions(choice.rangeFirst(), choice.rangeLast());
        break;
    case TfmExport::Kind::Book:
        exported = m_dm.imports().exportTransactions();
        break;
    case TfmExport::Kind::Summary:
        exported = m_dm.imports().exportCategorySummary(periodFirst, periodLast);
        break;
    }
    if (!exported.ok()) {
        m_prompts.showMessage(exported.error);
        return;
    }

    UiPrompts::FileRequest request;
    request.caption = QStringLiteral("Export");
    request.startPath = QDir(documentsFolder())
                            .filePath(kind == TfmExport::Kind::Summary ? QStringLiteral("categories.csv")
                                                                       : QStringLiteral("transactions.csv"));
    request.filter = QStringLiteral("CSV files (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = m_prompts.chooseSaveFile(request);
    if (path.isEmpty())
        return;
    QString error;
    if (!CsvExport::save(path, exported.csv, &error))
        m_prompts.showMessage(QStringLiteral("The export was not saved. ") + error);
}
