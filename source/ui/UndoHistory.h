#pragma once

#include "undo/ChangeJournal.h"

#include <QObject>
#include <QUndoStack>
#include <memory>

class QAction;
class QWidget;

// Edit > Undo and Redo over the changes the person makes to the book. The change journal records
// the rows each action changes; an action ends at the next turn of the event loop (or where a named
// step ends) and becomes one step of the stack. Undo and redo put the rows back in one database
// transaction, or refuse when the rows are no longer as the step left them.
class UndoHistory final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UndoHistory)

public:
    static constexpr int Limit = 100;

    explicit UndoHistory(ChangeJournal &journal, QObject *parent = nullptr);
    ~UndoHistory() override;

    // Edit > Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z, Ctrl+Y); their texts name the step.
    QAction *undoAction() const { return m_undoAction.get(); }
    QAction *redoAction() const { return m_redoAction.get(); }
    const QUndoStack &stack() const { return m_stack; }

    // The rows changed since the previous step become one step (nothing when none changed).
    void closeStep();
    void undo();
    void redo();
    // Forgets every step (another book, or the book opened anew).
    void clear();
    // The window a progress window stands over while a large step is undone or redone.
    void setWindow(QWidget *window) { m_window = window; }

    // Makes the rows changed until finish() one step with its own name ("Import 20 Transactions"),
    // however many turns of the event loop the action takes.
    class NamedStep
    {
    public:
        NamedStep(UndoHistory &history, const QString &name);
        // Without finish() the rows end up in the next step, named after them.
        ~NamedStep();
        NamedStep(const NamedStep &) = delete;
        NamedStep &operator=(const NamedStep &) = delete;
        void finish();

    private:
        UndoHistory &m_history;
        bool m_open = true;
    };

Q_SIGNALS:
    // A step was undone (undone true) or redone: the rows are as they were before or after it.
    void applied(const BookChange &change, bool undone);
    // An undo or redo was refused or failed; the book is unchanged.
    void refused(const QString &message);

private:
    void scheduleClose(int delay = 0);
    void takeStep(QString name); // by value: it may be m_stepName, which is cleared
    void updateActions();
    void step(ChangeJournal::Direction direction);

    ChangeJournal &m_journal;
    QUndoStack m_stack;
    std::unique_ptr<QAction> m_undoAction;
    std::unique_ptr<QAction> m_redoAction;
    int m_namedSteps = 0;
    QString m_stepName;
    bool m_closeScheduled = false;
    QWidget *m_window = nullptr;
};
