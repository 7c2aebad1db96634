#pragma once

#include <QObject>
#include <memory>

class AreaHost;
class BookChange;
class QEvent;
class QMenu;
class Tdm;
class UiPrompts;
class UndoHistory;

// The Edit menu: undo and redo of the changes made to the book. Owns the undo history, puts its
// two actions into the menu and brings the window up to date once after each step taken back or
// done again.
class UndoCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UndoCommands)

public:
    UndoCommands(Tdm &dm, UiPrompts &prompts, AreaHost &host, QMenu &editMenu);
    ~UndoCommands() override;

    UndoHistory &undoHistory() const { return *m_undoHistory; }
    // Lets Ctrl+Z and the redo keys reach the Edit menu from a text box that has nothing of its own
    // to take back; true when the event was taken.
    bool undoKeyForBook(QObject *watched, QEvent *event) const;

private:
    void connectUndoCommands(QMenu &editMenu);
    // Brings every list, figure and chart up to date once after a step was undone or redone.
    void RefreshAfterUndo(const BookChange &change, bool undone);

    Tdm &m_dm;
    UiPrompts &m_prompts;
    AreaHost &m_host;
    std::unique_ptr<UndoHistory> m_undoHistory;
};
