#include "widgets/NotesEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

NotesEdit::NotesEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab moves on to the next box, as everywhere else in a dialog.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &NotesEdit::contentsChange);
}

NotesEdit::~NotesEdit()
{
    // The document may still report changes while the base class tears down.
    disconnect(document(), nullptr, this, nullptr);
}

void NotesEdit::setText(const QString &text)
{
    setPlainText(text);
}

void NotesEdit::setMaxLength(int maxLength)
{
    m_maxLength = maxLength;
    // Cut what is there already, from the end.
    const int length = int(toPlainText().size());
    contentsChange(0, 0, length);
}

void NotesEdit::contentsChange(int position, int, int charsAdded)
{
    if (m_cutting || m_maxLength <= 0)
        return;
    const int excess = int(toPlainText().size()) - m_maxLength;
    if (excess <= 0)
        return;
    // Remove the end of what just came in, so the text that was there stays whole. The document's
    // positions are those of the plain text: one per character, one per line break.
    const int end = std::min(position + charsAdded, int(toPlainText().size()));
    const int start = std::max(0, end - excess);
    m_cutting = true;
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_cutting = false;
    Q_EMIT textCut(end - start);
}

void NotesEdit::setVisibleLines(int lines)
{
    const QMargins frame = contentsMargins();
    setFixedHeight(fontMetrics().lineSpacing() * lines + frame.top() + frame.bottom() +
                   2 * int(document()->documentMargin()));
}
