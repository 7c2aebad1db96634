#pragma once

#include <QPlainTextEdit>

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

Q_SIGNALS:
    void textCut(int removedCharacters);

private:
    void contentsChange(int position, int charsRemoved, int charsAdded);

    int m_maxLength = 0;
    bool m_cutting = false;
};
