#pragma once

#include <QPlainTextEdit>

#include <functional>

class QCompleter;
class QStandardItemModel;

// A multi-line notes box that holds at most maxLength characters, like the column the notes go
// to. Typing stops at the limit; a longer paste or a longer text set by code is cut at the limit,
// and textCut tells by how many characters so the form can say so.
class NotesEdit final : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText USER true)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    explicit NotesEdit(QWidget *parent = nullptr);
    ~NotesEdit() override;

    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    int maxLength() const { return m_maxLength; }
    // 0 or less: no limit.
    void setMaxLength(int maxLength);
    // Makes the box exactly as high as the given number of text lines.
    void setVisibleLines(int lines);

    // The completions for a typed text, best first; empty for none.
    using CompletionSource = std::function<QStringList(const QString &typed)>;
    void setCompletionSource(CompletionSource source);
    // The list of completions; shown while it offers some.
    QCompleter *completer() const { return m_completer; }
    bool completionShown() const;
    // Takes a completion as if chosen from the list.
    void takeCompletion(const QString &text);

Q_SIGNALS:
    void textCut(int removedCharacters);
    void completionTaken(const QString &text);
    void completionUndone();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void contentsChange(int position, int charsRemoved, int charsAdded);

    void offerCompletions();

    int m_maxLength = 0;
    bool m_cutting = false;
    CompletionSource m_source;
    QCompleter *m_completer = nullptr;           // owned as a child
    QStandardItemModel *m_completions = nullptr; // owned as a child
    bool m_taking = false;
    bool m_justTaken = false; // the last change was a taken completion: Ctrl+Z takes it back
};
