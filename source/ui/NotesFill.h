#pragma once

#include <QObject>
#include <QString>

#include <functional>

class AmountEdit;
class CategoryPicker;
class NotesEdit;
class NotesHistory;
class QWidget;

// The notes box's completion over the book's earlier notes, and what taking one fills in: the
// type, category and amount of the most typical earlier transaction with those notes, each only
// while its box is untouched since the entry started. Says what it filled through `hint`; Ctrl+Z
// in the notes box right after takes the completion and the filled boxes back.
class NotesFill final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotesFill)

public:
    // What the form's type buttons and category lists are: the form reaches its own.
    struct Form
    {
        std::function<int()> type;                            // ttExpense, ttIncome or ttRefund
        std::function<void(int typeId)> selectType;           // as a click on its button
        std::function<int(int typeId, int categoryId)> index; // of the category in the picker; -1 when absent
    };
    // The boxes and the history must outlive this object.
    NotesFill(NotesEdit &notes, CategoryPicker &category, AmountEdit &amount, NotesHistory &history, Form form,
              QObject *parent = nullptr);
    ~NotesFill() override;

    // The boxes count as untouched from now on (a new entry starts).
    void startEntry();
    // The person chose the category or its type: it is no longer filled.
    void categoryTouched() { m_categoryTouched = true; }
    // A type button: the person's clicks and keys on it (not the program's) touch the category.
    void watchTypeButton(QWidget &button);
    void amountTouched() { m_amountTouched = true; }

    // At most this many completions are offered.
    static constexpr int MaxCompletions = 10;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // The quiet hint of what was filled; empty to clear it.
    void hint(const QString &text);

private:
    QStringList complete(const QString &typed) const;
    void taken(const QString &text);
    void undone();

    NotesEdit &m_notes;
    CategoryPicker &m_category;
    AmountEdit &m_amount;
    NotesHistory &m_history;
    Form m_form;
    bool m_categoryTouched = false;
    bool m_amountTouched = false;

    // What the last fill changed, to put back.
    struct Before
    {
        bool category = false;
        int type = 0;
        int index = -1;
        bool amount = false;
        double value = 0;
    };
    Before m_before;
};
