#pragma once

#include "import/ImportReceipt.h"

#include <QObject>
#include <QString>
#include <optional>

class AreaHost;
class BookChange;
class QAction;
class Tdm;
class UiPrompts;
class UndoHistory;

// The Database menu's import, its undo and the CSV export. Keeps the last import's receipt, so
// that the import can be taken back right after it, in the same book.
class ImportExport final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportExport)

public:
    // The menu's items, from the main window's form.
    struct Actions
    {
        QAction *Import1 = nullptr;
        QAction *UndoImport1 = nullptr;
        QAction *Export1 = nullptr;
    };

    // What an import is called in the Edit menu ("Undo Import").
    static constexpr const char *ImportStepName = QT_TR_NOOP("Import");

    // Each import becomes one step of history.
    ImportExport(Tdm &dm, UiPrompts &prompts, AreaHost &host, const Actions &actions, UndoHistory &history);

    // Files chosen, the import dialog, the ticked rows written with a progress window, one refresh.
    void Import1Click();
    // Takes the last import back (only right after it, in the same book), one refresh.
    void UndoImport1Click();
    void Export1Click();
    bool canUndoImport() const;
    // Drops the last import's receipt: its keys mean nothing in a restored book.
    void forgetLastImport();
    const Actions &actions() const { return m_actions; }

private:
    void connectImportCommands();
    void refreshAfterImport(bool categoriesChanged);
    // A file that starts with the budgets' header is read as budgets and stored after a
    // confirmation; true when it was such a file (whatever came of it).
    bool importBudgets(const QString &path);
    static bool isBudgetsFile(const QString &path);
    // An import taken back through the Edit menu leaves nothing for Database > Undo Import.
    void importStepApplied(const BookChange &change, bool undone);

    Tdm &m_dm;
    UiPrompts &m_prompts;
    AreaHost &m_host;
    const Actions m_actions;
    UndoHistory &m_undoHistory;
    // The last import's receipt and the book it went into; dropped by a restore or another book.
    std::optional<ImportReceipt> m_lastImport;
    QString m_lastImportBook;
};
