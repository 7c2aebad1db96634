// The main window's import and export commands.
#include "ImportExport.h"

#include "AreaHost.h"
#include "CommandGuard.h"
#include "StepProgress.h"
#include "Storage.h"
#include "UiPrompts.h"
#include "UndoHistory.h"
#include "data_module.h"
#include "dates.h"
#include "form_export.h"
#include "form_import.h"
#include "formats.h"
#include "import/BookImport.h"
#include "import/BudgetCsv.h"
#include "modal_results.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

#include <algorithm>

namespace {

QString documentsFolder()
{
    // Empty when the platform names no documents folder; the file dialogs then get an empty start
    // path.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// What OFX files' NAME and MEMO become, kept in the settings file as a word.
const QString OfxNotesKey = QStringLiteral("Import\\OfxNotes");
// One row per choice: ofxNotesOf and ofxNotesKey both walk this table, so a new choice needs only
// a new row.
const struct
{
    OfxReader::Notes notes;
    const char *key;
} OfxNotesKeys[] = {{OfxReader::Notes::NameAndMemo, "name-memo"},
                    {OfxReader::Notes::MemoAndName, "memo-name"},
                    {OfxReader::Notes::Name, "name"},
                    {OfxReader::Notes::Memo, "memo"},
                    {OfxReader::Notes::NameElseMemo, "name-else-memo"}};

OfxReader::Notes ofxNotesOf(const QString &key)
{
    for (const auto &entry : OfxNotesKeys) {
        // Trimmed and case-blind, so " Memo " reads as Memo; an empty or unknown word falls
        // through to NameAndMemo.
        if (key.trimmed().compare(QLatin1String(entry.key), Qt::CaseInsensitive) == 0)
            return entry.notes;
    }
    return OfxReader::Notes::NameAndMemo;
}

QString ofxNotesKey(OfxReader::Notes notes)
{
    for (const auto &entry : OfxNotesKeys) {
        if (entry.notes == notes)
            return QLatin1String(entry.key);
    }
    // A choice missing from the table is written as an empty word, which ofxNotesOf reads back as
    // NameAndMemo.
    return {};
}

} // namespace

ImportExport::ImportExport(Tdm &dm, UiPrompts &prompts, AreaHost &host, const Actions &actions, UndoHistory &history)
    : m_dm(dm), m_prompts(prompts), m_host(host), m_actions(actions), m_undoHistory(history)
{
    connectImportCommands();
}

void ImportExport::connectImportCommands()
{
    connect(m_actions.Import1, &QAction::triggered, this, guarded(this, &ImportExport::Import1Click));
    connect(m_actions.UndoImport1, &QAction::triggered, this, guarded(this, &ImportExport::UndoImport1Click));
    connect(m_actions.Export1, &QAction::triggered, this, guarded(this, &ImportExport::Export1Click));
    // Undo and redo through the Edit menu also arrive here, so Database > Undo Import can follow
    // them.
    connect(&m_undoHistory, &UndoHistory::applied, this, guarded(this, &ImportExport::importStepApplied));
}

void ImportExport::forgetLastImport()
{
    m_lastImport.reset();
}

void ImportExport::importStepApplied(const BookChange &change, bool undone)
{
    // With no book open the receipt is left alone; forgetLastImport or the book-name check deals
    // with it.
    if (!m_dm.IsConnected())
        return;
    // Only an undone step that carries the import's translated name drops the receipt; a redo or
    // any other step leaves it.
    if (undone && change.name() == tr(ImportStepName)) {
        m_lastImport.reset();
        m_actions.UndoImport1->setEnabled(false);
    }
}

bool ImportExport::canUndoImport() const
{
    // All three must hold: import into one book, then open another, and the file names differ, so
    // this is false.
    return m_lastImport && m_dm.IsConnected() && m_lastImportBook == m_dm.DBFileName();
}

void ImportExport::refreshAfterImport(bool categoriesChanged)
{
    // The item's enabled state is worked out again after every import or undo, never carried over.
    m_actions.UndoImport1->setEnabled(canUndoImport());
    m_host.RefreshAfterChange();
    if (categoriesChanged)
        m_host.CategoriesChanged(nullptr, 0);
}

void ImportExport::Import1Click()
{
    // EnsureConnected may leave the book closed (for instance when the user declines), so the
    // state is checked again.
    m_host.EnsureConnected();
    if (!m_dm.IsConnected())
        return;
    UiPrompts::FileRequest request;
    request.caption = tr("Import");
    request.startPath = documentsFolder();
    request.filter = tr("Bank statements (*.csv *.txt *.qif *.ofx *.qfx);;All files (*)");
    const QStringList paths = m_prompts.chooseOpenFiles(request);
    if (paths.isEmpty())
        return;
    // A single file is tried as budgets first; importBudgets returns true for any budgets file,
    // whatever came of it, and that ends the command.
    if (paths.size() == 1 && importBudgets(paths.first()))
        return;
    // Among several files, one budgets file stops the whole command before any file is read.
    if (paths.size() > 1) {
        for (const QString &path : paths) {
            if (isBudgetsFile(path)) {
                m_prompts.showMessage(
                    tr("\"%1\" is a budgets file: import it on its own.").arg(QFileInfo(path).fileName()));
                return;
            }
        }
    }
    // A large file takes seconds to check and to guess: the window paints meanwhile, and the
    // progress window shows how far the reading is, with Cancel.
    std::vector<ImportSource> sources;
    QStringList refused;
    // Read once and given to every loaded source, so all files of one import use the same choice.
    const OfxReader::Notes ofxNotes = ofxNotesOf(m_dm.storage().readString(OfxNotesKey));
    for (const QString &path : paths) {
        LoadedImport loaded;
        {
            // The inner block destroys the progress window before the next file is read or a
            // message shows.
            StepProgress progress(tr("Reading \"%1\"...").arg(QFileInfo(path).fileName()), m_host.hostWindow());
            // Shown at zero before loading starts, so the window appears even before the first
            // report.
            progress.report(0, 1);
            loaded = ImportSource::load(
                path, [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
        }
        // Cancel on any file drops the whole import, the files already read included.
        if (loaded.cancelled)
            return;
        if (!loaded.source) {
            refused.append(loaded.error);
            continue;
        }
        loaded.source->ofxNotes = ofxNotes;
        sources.push_back(std::move(*loaded.source));
    }
    // A file that cannot be imported is named and left out; the others go on.
    if (!refused.isEmpty()) {
        // When nothing is left, the reasons stand alone; otherwise a heading says the other files
        // go on.
        m_prompts.showMessage(sources.empty() ? refused.join(QLatin1Char('\n'))
                                              : tr("These files are left out of the import:\n%1")
                                                    .arg(refused.join(QLatin1Char('\n'))));
    }
    if (sources.empty())
        return;
    // Worked out before the sources are moved into the dialog, after which they cannot be looked
    // at here.
    const bool anyOfx = std::any_of(sources.cbegin(), sources.cend(),
                                    [](const ImportSource &source) { return source.format() == ImportFormat::Ofx; });
    TfmImport dialog(m_dm.imports(), std::move(sources), m_host.hostWindow());
    // The dialog's own reading can be cancelled while it is being built; then it is never shown.
    if (dialog.readCancelled())
        return;
    const int result = m_prompts.runImportDialog(dialog);
    // The choice for OFX files is kept for the next import, whether or not this one went through.
    if (anyOfx && dialog.ofxNotes() != ofxNotes)
        m_dm.storage().writeString(OfxNotesKey, ofxNotesKey(dialog.ofxNotes()));
    if (result != ModalResult::Ok)
        return;
    const ImportPreview *preview = dialog.preview();
    // With no ticked rows nothing is written and no history step is made.
    if (!preview || preview->tickedCount() == 0)
        return;

    // The progress window paints while the rows go in; its Cancel stops the import before the
    // transaction is committed, so nothing of it is stored.
    QProgressDialog progress(tr("Importing transactions..."), tr("Cancel"), 0, preview->tickedCount(),
                             m_host.hostWindow());
    progress.setWindowTitle(tr("Import"));
    progress.setMinimumWidth(360);
    // Window-modal with no minimum duration: the progress window appears at once and blocks the
    // main window while the rows are written.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    // However long it takes, the import is one step of the Edit menu.
    UndoHistory::NamedStep step(m_undoHistory, tr(ImportStepName));
    const ImportReceipt receipt = m_dm.imports().write(*preview, [&progress](int done, int total) {
        // The maximum follows the total write reports, which may differ from the ticked count;
        // returning false once Cancel is pressed asks write to stop.
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    // The step reads the rows back for Edit > Undo while the progress window still stands.
    step.finish();
    progress.reset();
    // A cancelled write keeps any earlier receipt, so a previous import can still be taken back.
    if (receipt.cancelled) {
        m_prompts.showMessage(tr("The import was cancelled. Nothing was stored."));
        return;
    }
    // The receipt and the book's file name are kept together; canUndoImport compares the name with
    // the open book.
    m_lastImport = receipt;
    m_lastImportBook = m_dm.DBFileName();
    // Categories are refreshed only when the import made new ones.
    refreshAfterImport(!receipt.categories.isEmpty());
    m_prompts.showMessage(tr("%1 transactions were imported.")
                              .arg(Formats::formatFloat(Formats::Whole, double(receipt.transactions.size()))));
}

void ImportExport::UndoImport1Click()
{
    // Checked again: the menu item may still be enabled from before the book changed.
    if (!canUndoImport())
        return;
    if (!m_prompts.confirm(tr("Take back the last import (%1 transactions)?")
                               .arg(Formats::formatFloat(Formats::Whole, double(m_lastImport->transactions.size())))))
        return;
    // The block closes the progress window before any message is shown.
    ImportUndo::Outcome outcome;
    {
        StepProgress progress(tr("Taking the import back..."), m_host.hostWindow());
        outcome = m_dm.imports().undo(*m_lastImport,
                                      [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    }
    // Cancelled: the receipt stays, so the undo can be tried again.
    if (outcome.cancelled)
        return;
    if (!outcome.undone) {
        // The receipt stays: once the changed rows are as imported again, the undo may go through.
        m_prompts.showMessage(outcome.message);
        return;
    }
    // Taken before reset, which destroys the receipt it is read from.
    const bool categoriesChanged = !m_lastImport->categories.isEmpty();
    m_lastImport.reset();
    refreshAfterImport(categoriesChanged);
    m_prompts.showMessage(tr("The import was taken back."));
}

void ImportExport::Export1Click()
{
    m_host.EnsureConnected();
    if (!m_dm.IsConnected())
        return;
    // In day mode both ends are the one day; otherwise the shown month's first and last days.
    const QDate periodFirst = Dates::toDate(m_host.DayMode() ? m_host.ModeDay() : m_host.MonthFirstDay());
    const QDate periodLast = Dates::toDate(m_host.DayMode() ? m_host.ModeDay() : m_host.MonthLastDay());
    TfmExport choice(periodFirst, periodLast, m_host.hostWindow());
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
        // The summary always covers the shown period, never the dialog's range.
        exported = m_dm.imports().exportCategorySummary(periodFirst, periodLast);
        break;
    case TfmExport::Kind::Budgets:
        exported = m_dm.imports().exportBudgets();
        break;
    }
    if (!exported.ok()) {
        m_prompts.showMessage(exported.error);
        return;
    }

    UiPrompts::FileRequest request;
    request.caption = tr("Export");
    // The suggested file name follows the kind: categories.csv, budgets.csv, or transactions.csv
    // for the three transaction kinds.
    request.startPath = QDir(documentsFolder())
                            .filePath(kind == TfmExport::Kind::Summary   ? QStringLiteral("categories.csv")
                                      : kind == TfmExport::Kind::Budgets ? QStringLiteral("budgets.csv")
                                                                         : QStringLiteral("transactions.csv"));
    request.filter = tr("CSV files (*.csv)");
    // A name typed without a suffix gets ".csv".
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = m_prompts.chooseSaveFile(request);
    if (path.isEmpty())
        return;
    QString error;
    if (!CsvExport::save(path, exported.csv, &error))
        m_prompts.showMessage(tr("The export was not saved. %1").arg(error));
}

bool ImportExport::isBudgetsFile(const QString &path)
{
    QFile file(path);
    // peek reads the first 4096 bytes without moving the file position; a file that cannot be
    // opened is not a budgets file.
    return file.open(QIODevice::ReadOnly) && BudgetCsv::isBudgetFile(file.peek(4096));
}

bool ImportExport::importBudgets(const QString &path)
{
    QFile file(path);
    // isBudgetsFile opens its own copy; a file that is not budgets returns false so the ordinary
    // import reads it.
    if (!isBudgetsFile(path) || !file.open(QIODevice::ReadOnly))
        return false; // the import's own reading says what is wrong with a file it cannot open
    // A budgets file has a line per category and month: a few hundred kilobytes at most.
    constexpr qint64 MaxBudgetFile = 16 * 1024 * 1024;
    // 16 * 1024 * 1024 is 16777216 bytes; a larger file is refused with a message, and true keeps
    // the ordinary import from trying it.
    if (file.size() > MaxBudgetFile) {
        m_prompts.showMessage(tr("The budgets file \"%1\" is too large to be a budgets file.")
                                  .arg(QFileInfo(path).fileName()));
        return true;
    }
    const QByteArray bytes = file.readAll();
    const BudgetCsv::Reading reading = BudgetCsv::read(bytes, m_dm.categories());
    if (!reading.ok()) {
        m_prompts.showMessage(reading.error);
        return true;
    }
    // The reasons of the first lines are enough to mend the file; the count says how many more.
    constexpr int ShownReasons = 10;
    QString unreadable;
    if (!reading.unreadable.isEmpty()) {
        unreadable = tr("%1 lines cannot be read and are left out:")
                         .arg(Formats::formatFloat(Formats::Whole, double(reading.unreadable.size())));
        // With 13 unreadable lines, the text is the count line, 10 reasons and a final "...".
        for (int i = 0; i < qMin(ShownReasons, int(reading.unreadable.size())); ++i)
            unreadable += QLatin1Char('\n') + reading.unreadable[i];
        if (reading.unreadable.size() > ShownReasons)
            unreadable += QLatin1Char('\n') + tr("...");
    }
    // With nothing to store, any unreadable lines are shown in the same message rather than lost.
    if (reading.changes.isEmpty()) {
        m_prompts.showMessage(tr("The budgets file holds no budget that can be stored.") +
                              (unreadable.isEmpty() ? QString() : QLatin1Char('\n') + unreadable));
        return true;
    }
    QString question = tr("Store %1 budget amounts from \"%2\"? Budgets the file does not name stay as they are.")
                           .arg(Formats::formatFloat(Formats::Whole, double(reading.changes.size())),
                                QFileInfo(path).fileName());
    if (!unreadable.isEmpty())
        question += QStringLiteral("\n\n") + unreadable;
    // Declined: nothing is stored, and true still ends the import command.
    if (!m_prompts.confirm(question))
        return true;
    // One transaction, one step of the Edit menu.
    UndoHistory::NamedStep step(m_undoHistory, tr("Import Budgets"));
    // All read amounts go in one call under the step, so one Undo takes the whole file back.
    m_dm.budgets().SetBudgets(reading.changes);
    step.finish();
    // Budgets add no categories, so only the general refresh follows.
    m_host.RefreshAfterChange();
    return true;
}
