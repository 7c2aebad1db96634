/*
 * Offers completions of the notes box from the book's notes history and, when one is taken, fills
 * the type, category and amount from the typical earlier transaction with those notes. Choosing a
 * category or editing the amount marks that box touched, and a touched box is never filled until
 * startEntry clears the marks. taken records in m_before what it changed, undone puts exactly that
 * back, and both report through hint.
 */
#include "NotesFill.h"

#include "CommandGuard.h"
#include "NotesHistory.h"
#include "widgets/AmountEdit.h"
#include "widgets/CategoryPicker.h"
#include "widgets/NotesEdit.h"

#include <QEvent>
#include <QWidget>

NotesFill::NotesFill(NotesEdit &notes, CategoryPicker &category, AmountEdit &amount, NotesHistory &history, Form form,
                     QObject *parent)
    : QObject(parent), m_notes(notes), m_category(category), m_amount(amount), m_history(history),
      m_form(std::move(form))
{
    // The lookup runs through CommandGuard::run, and found starts empty, so the box gets no
    // completions unless complete returns a list.
    m_notes.setCompletionSource([this](const QString &typed) {
        QStringList found;
        CommandGuard::run([&] { found = complete(typed); });
        return found;
    });
    connect(&m_notes, &NotesEdit::completionTaken, this, guarded(this, &NotesFill::taken));
    connect(&m_notes, &NotesEdit::completionUndone, this, guarded(this, &NotesFill::undone));
    connect(&m_category, &QComboBox::activated, this, [this] { m_categoryTouched = true; });
    connect(&m_amount, &QLineEdit::textEdited, this, [this] { m_amountTouched = true; });
}

NotesFill::~NotesFill()
{
    // The source lambda captures this, so it is cleared here and the notes box, which outlives
    // this object, keeps no source pointing at it.
    m_notes.setCompletionSource({});
}

void NotesFill::watchTypeButton(QWidget &button)
{
    button.installEventFilter(this);
}

bool NotesFill::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        m_categoryTouched = true;
    // Returning false lets the button still handle the press or key; the filter only marks the
    // category touched.
    return false;
}

void NotesFill::startEntry()
{
    m_categoryTouched = false;
    m_amountTouched = false;
    m_before = Before();
}

QStringList NotesFill::complete(const QString &typed) const
{
    QStringList found;
    const NotesDictionary *dictionary = m_history.current();
    if (!dictionary)
        return found;
    for (const NotesDictionary::Completion &completion : dictionary->complete(typed, MaxCompletions))
        found.append(completion.text);
    return found;
}

void NotesFill::taken(const QString &text)
{
    // Each taken completion drops the previous fill's record, so an undo restores only what this
    // completion changed.
    m_before = Before();
    const NotesDictionary *dictionary = m_history.current();
    const std::optional<NotesDictionary::Typical> typical = dictionary ? dictionary->typical(text) : std::nullopt;
    if (!typical) {
        Q_EMIT hint(QString());
        return;
    }
    if (!m_categoryTouched && typical->categoryId > 0) {
        const int type = m_form.type();
        const int index = m_category.currentIndex();
        // The type is selected before the index lookup, so the picker holds that type's categories
        // when wanted is checked against its count.
        if (type != typical->typeId)
            m_form.selectType(typical->typeId);
        const int wanted = m_form.index(typical->typeId, typical->categoryId);
        if (wanted >= 0 && wanted < m_category.count()) {
            m_category.setCurrentIndex(wanted);
            m_before.category = true;
            // The old type and index are kept only when the category was really set; for example,
            // type 1 at index 3 filled to index 5 of type 2 lets undone return to type 1, index 3.
            m_before.type = type;
            m_before.index = index;
        } else if (type != typical->typeId) {
            // A category no longer in the lists: the type stays as it was.
            m_form.selectType(type);
            m_category.setCurrentIndex(index);
        }
    }
    if (!m_amountTouched && typical->amount > 0) {
        m_before.amount = true;
        m_before.value = m_amount.value();
        m_amount.setValue(typical->amount);
    }
    // Line breaks in the notes become spaces, so the hint stays on one line.
    const QString name = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString said;
    // When nothing was filled, said stays empty and the emitted hint clears any earlier one.
    if (m_before.category && m_before.amount)
        said = typical->uses == 1 ? tr("Category and amount from the earlier '%1' entry").arg(name)
                                  : tr("Category and amount from %1 earlier '%2' entries").arg(typical->uses).arg(name);
    else if (m_before.category)
        said = typical->uses == 1 ? tr("Category from the earlier '%1' entry").arg(name)
                                  : tr("Category from %1 earlier '%2' entries").arg(typical->uses).arg(name);
    else if (m_before.amount)
        said = typical->uses == 1 ? tr("Amount from the earlier '%1' entry").arg(name)
                                  : tr("Amount from %1 earlier '%2' entries").arg(typical->uses).arg(name);
    Q_EMIT hint(said);
}

void NotesFill::undone()
{
    if (m_before.category) {
        // The type goes back first because the saved index refers to that type's list.
        if (m_form.type() != m_before.type)
            m_form.selectType(m_before.type);
        m_category.setCurrentIndex(m_before.index);
    }
    if (m_before.amount)
        m_amount.setValue(m_before.value);
    // After the record is cleared, a second undo changes nothing and only clears the hint.
    m_before = Before();
    Q_EMIT hint(QString());
}
