#pragma once

#include <QLabel>

// A label that works as a link: blue, bold, the hand pointer, underlined while the pointer is over
// it; a click opens its target, or its caption when it has no target.
class LinkLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget *parent = nullptr);

    void setTarget(const QString &target) { m_target = target; }
    QString target() const { return m_target; }
    // What a click opens.
    QString destination() const { return m_target.isEmpty() ? text() : m_target; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setUnderline(bool underline);

    QString m_target;
};
