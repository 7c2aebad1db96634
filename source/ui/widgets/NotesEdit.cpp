#include "widgets/NotesEdit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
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
    if (!m_taking && !m_cutting)
        m_justTaken = false;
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

void NotesEdit::setCompletionSource(CompletionSource source)
{
    m_source = std::move(source);
    if (m_completer || !m_source)
        return;
    m_completions = new QStandardItemModel(this);
    m_completer = new QCompleter(m_completions, this);
    m_completer->setWidget(this);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(10);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &index) { takeCompletion(index.data(Qt::UserRole).toString()); });
}

bool NotesEdit::completionShown() const
{
    return m_completer && m_completer->popup()->isVisible();
}

void NotesEdit::offerCompletions()
{
    if (!m_completer || !m_source)
        return;
    const QString typed = toPlainText();
    const QStringList found = typed.trimmed().isEmpty() ? QStringList() : m_source(typed);
    // Nothing to offer, or only what is there already.
    if (found.isEmpty() || (found.size() == 1 && found.first() == typed)) {
        m_completer->popup()->hide();
        return;
    }
    m_completions->clear();
    // A line break shows as a mark in the one-line list; the text taken keeps it.
    for (const QString &text : found) {
        auto item =
            std::make_unique<QStandardItem>(QString(text).replace(QLatin1Char('\n'), QStringLiteral(" \u21b5 ")));
        item->setData(text, Qt::UserRole);
        item->setEditable(false);
        m_completions->appendRow(item.release());
    }
    QRect under = cursorRect();
    under.setWidth(std::max(width(), m_completer->popup()->sizeHintForColumn(0) +
                                         m_completer->popup()->verticalScrollBar()->sizeHint().width() + 8));
    under.moveLeft(0);
    m_completer->complete(under);
    m_completer->popup()->setCurrentIndex(QModelIndex());
}

void NotesEdit::takeCompletion(const QString &text)
{
    if (m_completer)
        m_completer->popup()->hide();
    if (text.isEmpty())
        return;
    {
        // One step of the document's undo: the typed text comes back whole.
        m_taking = true;
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
        cursor.endEditBlock();
        m_taking = false;
    }
    moveCursor(QTextCursor::End);
    m_justTaken = true;
    Q_EMIT completionTaken(text);
}

void NotesEdit::keyPressEvent(QKeyEvent *event)
{
    if (completionShown()) {
        // The list's own keys: the completer handles them in the list.
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->ignore();
            return;
        default:
            break;
        }
    }
    if (event->matches(QKeySequence::Undo) && m_justTaken) {
        m_justTaken = false;
        m_taking = true;
        undo();
        m_taking = false;
        Q_EMIT completionUndone();
        event->accept();
        return;
    }
    const QString before = toPlainText();
    QPlainTextEdit::keyPressEvent(event);
    if (m_completer && toPlainText() != before)
        offerCompletions();
}
