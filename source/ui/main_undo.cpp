// The main window's Edit menu: undo and redo of the changes made to the book.
#include "main.h"

#include "UiPrompts.h"
#include "UndoHistory.h"
#include "data_module.h"
#include "ui_main.h"

void TfmMain::connectUndoCommands()
{
    m_undoHistory = std::make_unique<UndoHistory>(m_dm.changeJournal(), m_dm.dbConnection);
    m_ui->Edit1->addAction(m_undoHistory->undoAction());
    m_ui->Edit1->addAction(m_undoHistory->redoAction());
    connect(m_undoHistory.get(), &UndoHistory::applied, this, &TfmMain::RefreshAfterUndo);
    connect(m_undoHistory.get(), &UndoHistory::refused, this,
            [this](const QString &message) { m_prompts.showMessage(message); });
}

void TfmMain::RefreshAfterUndo(const BookChange &change, bool undone)
{
    if (!m_dm.IsConnected())
        return;
    // An import taken back through the Edit menu leaves nothing for Database > Undo Import.
    if (undone && change.name() == ImportStepName) {
        m_lastImport.reset();
        m_ui->UndoImport1->setEnabled(false);
    }
    // The catalogue first: the lists show the categories' names.
    if (change.touches(QStringLiteral("categories")))
        CategoriesChanged();
    else
        m_dm.RefreshCategories(0);
    if (change.touches(QStringLiteral("schedule")))
        m_dm.RefreshSchedules(0);
    // The cursor goes to a row the step brought back or changed.
    m_dm.RefreshTransactions(int(change.firstKey(QStringLiteral("transactions"), !undone)));
    m_dm.ComputeTotals(true);
    ShowExpected();
    RefreshOverview();
}
