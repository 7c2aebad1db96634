// The main window's Edit menu: undo and redo of the changes made to the book.
#include "UndoCommands.h"

#include "AreaHost.h"
#include "CommandGuard.h"
#include "UiPrompts.h"
#include "UndoHistory.h"
#include "data_module.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>

UndoCommands::UndoCommands(Tdm &dm, UiPrompts &prompts, AreaHost &host, QMenu &editMenu)
    : m_dm(dm), m_prompts(prompts), m_host(host)
{
    connectUndoCommands(editMenu);
}

UndoCommands::~UndoCommands() = default;

void UndoCommands::connectUndoCommands(QMenu &editMenu)
{
    m_undoHistory = std::make_unique<UndoHistory>(m_dm.changeJournal());
    m_undoHistory->setWindow(m_host.hostWindow());
    editMenu.addAction(m_undoHistory->undoAction());
    editMenu.addAction(m_undoHistory->redoAction());
    connect(m_undoHistory.get(), &UndoHistory::applied, this, guarded(this, &UndoCommands::RefreshAfterUndo));
    connect(m_undoHistory.get(), &UndoHistory::refused, this,
            guarded([this](const QString &message) { m_prompts.showMessage(message); }));
}

void UndoCommands::RefreshAfterUndo(const BookChange &change, bool undone)
{
    if (!m_dm.IsConnected())
        return;
    // The catalogue first: the lists show the categories' names.
    if (change.touches(QStringLiteral("categories")))
        m_host.CategoriesChanged(nullptr, 0);
    else
        m_dm.categories().RefreshCategories(0);
    if (change.touches(QStringLiteral("schedule")))
        m_dm.schedules().RefreshSchedules(0);
    // The cursor goes to a row the step brought back or changed.
    m_dm.transactions().RefreshTransactions(int(change.firstKey(QStringLiteral("transactions"), !undone)));
    m_dm.period().ComputeTotals(true);
    m_host.ShowExpected();
    m_host.RefreshOverview();
}

bool UndoCommands::undoKeyForBook(QObject *watched, QEvent *event) const
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_host.hostWindow())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = m_undoHistory->redoAction()->shortcuts().contains(key->keyCombination());
    if (!undo && !redo)
        return false;
    // A text box claims the keys for its own typing; with nothing of its own to take back they go
    // to the book, so Ctrl+Z after the quick entry takes the added transaction back.
    bool ownHistory = false;
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        ownHistory = !line->isReadOnly() && (undo ? line->isUndoAvailable() : line->isRedoAvailable());
    else if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        ownHistory =
            !text->isReadOnly() && (undo ? text->document()->isUndoAvailable() : text->document()->isRedoAvailable());
    else
        return false;
    if (ownHistory)
        return false;
    event->ignore();
    return true;
}
