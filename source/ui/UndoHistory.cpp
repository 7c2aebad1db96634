#include "UndoHistory.h"

#include "CommandGuard.h"
#include "StepProgress.h"

#include "engine/DbError.h"

#include <QAction>
#include <QTimer>
#include <QUndoCommand>

#include <optional>

namespace {

// One step on the stack. The history puts the rows back itself before it moves the stack, as
// that can be refused: the command's own undo and redo have nothing left to do.
class BookChangeCommand final : public QUndoCommand
{
public:
    explicit BookChangeCommand(BookChange change) : m_change(std::move(change)) { setText(m_change.name()); }
    void undo() override {}
    void redo() override {}
    const BookChange &change() const { return m_change; }

private:
    BookChange m_change;
};

} // namespace

UndoHistory::UndoHistory(ChangeJournal &journal, QObject *parent)
    : QObject(parent), m_journal(journal), m_undoAction(std::make_unique<QAction>(tr("&Undo"))),
      m_redoAction(std::make_unique<QAction>(tr("&Redo")))
{
    m_stack.setUndoLimit(Limit);
    m_undoAction->setObjectName(QStringLiteral("Undo1"));
    m_redoAction->setObjectName(QStringLiteral("Redo1"));
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(m_undoAction.get(), &QAction::triggered, this, guarded(this, &UndoHistory::undo));
    connect(m_redoAction.get(), &QAction::triggered, this, guarded(this, &UndoHistory::redo));
    connect(&m_stack, &QUndoStack::indexChanged, this, guarded(this, &UndoHistory::updateActions));
    connect(&m_journal, &ChangeJournal::changeStarted, this, guarded([this] { scheduleClose(); }));
    connect(&m_journal, &ChangeJournal::reinstalled, this, guarded(this, &UndoHistory::clear));
    // What was written before the window came is no step of the person's.
    m_journal.forget();
    updateActions();
}

UndoHistory::~UndoHistory()
{
    // The stack empties itself as it goes, after the actions are gone.
    disconnect(&m_stack, nullptr, this, nullptr);
}

void UndoHistory::scheduleClose(int delay)
{
    if (m_closeScheduled || m_namedSteps > 0)
        return;
    m_closeScheduled = true;
    QTimer::singleShot(delay, this, guarded(this, &UndoHistory::closeStep));
}

void UndoHistory::closeStep()
{
    m_closeScheduled = false;
    if (m_namedSteps > 0 || !m_journal.hasChanges())
        return;
    // The action is not over while its transaction is open (a question asked half-way): look
    // again a little later.
    if (m_journal.actionOpen()) {
        scheduleClose(50);
        return;
    }
    takeStep(m_stepName);
}

void UndoHistory::takeStep(QString name)
{
    m_stepName.clear();
    BookChange change;
    try {
        change = m_journal.takeChange(name);
    } catch (const DbError &) {
        // The rows cannot be read back: this action cannot be undone, the older steps still can.
        return;
    }
    if (!change.isEmpty())
        m_stack.push(new BookChangeCommand(std::move(change)));
    updateActions();
}

void UndoHistory::clear()
{
    m_stack.clear();
    m_stepName.clear();
    updateActions();
}

void UndoHistory::undo()
{
    step(ChangeJournal::Direction::Undo);
}

void UndoHistory::redo()
{
    step(ChangeJournal::Direction::Redo);
}

void UndoHistory::step(ChangeJournal::Direction direction)
{
    closeStep();
    const bool undo = direction == ChangeJournal::Direction::Undo;
    if (undo ? !m_stack.canUndo() : !m_stack.canRedo())
        return;
    const auto *command =
        static_cast<const BookChangeCommand *>(m_stack.command(undo ? m_stack.index() - 1 : m_stack.index()));
    ChangeJournal::Outcome outcome;
    // A large step (an import) takes seconds: the window paints behind a progress window with Cancel.
    constexpr int RowsForProgress = 2000;
    std::optional<StepProgress> progress;
    if (command->change().rows().size() >= RowsForProgress)
        progress.emplace(undo ? tr("Undoing %1...").arg(command->change().name())
                              : tr("Redoing %1...").arg(command->change().name()),
                         m_window);
    try {
        outcome = m_journal.apply(command->change(), direction,
                                  progress ? ChangeJournal::Progress([&progress](qint64 done, qint64 total) {
                                      return progress->report(done, total);
                                  })
                                           : ChangeJournal::Progress());
    } catch (const DbError &error) {
        Q_EMIT refused(error.message());
        return;
    }
    if (!outcome.applied) {
        Q_EMIT refused(outcome.refusal);
        return;
    }
    if (undo)
        m_stack.undo();
    else
        m_stack.redo();
    Q_EMIT applied(command->change(), undo);
}

void UndoHistory::updateActions()
{
    const bool canUndo = m_stack.canUndo();
    const bool canRedo = m_stack.canRedo();
    m_undoAction->setEnabled(canUndo);
    m_redoAction->setEnabled(canRedo);
    m_undoAction->setText(canUndo ? tr("&Undo %1").arg(m_stack.undoText()) : tr("&Undo"));
    m_redoAction->setText(canRedo ? tr("&Redo %1").arg(m_stack.redoText()) : tr("&Redo"));
}

UndoHistory::NamedStep::NamedStep(UndoHistory &history, const QString &name) : m_history(history)
{
    // What came before belongs to the step before.
    m_history.closeStep();
    ++m_history.m_namedSteps;
    m_history.m_stepName = name;
}

UndoHistory::NamedStep::~NamedStep()
{
    if (!m_open)
        return;
    --m_history.m_namedSteps;
    m_history.m_stepName.clear();
    if (m_history.m_journal.hasChanges())
        m_history.scheduleClose();
}

void UndoHistory::NamedStep::finish()
{
    if (!m_open)
        return;
    m_open = false;
    if (--m_history.m_namedSteps == 0)
        m_history.takeStep(m_history.m_stepName);
}
