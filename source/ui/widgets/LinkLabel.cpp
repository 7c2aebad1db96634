/*
 * A bold label in a readable link blue with a hand cursor. It underlines itself while hovered and
 * opens its destination through ShellOpen on a left click.
 */
#include "LinkLabel.h"

#include "ColorMapping.h"
#include "ShellOpen.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QPalette palette = this->palette();
    // Blue as links are, made lighter on a dark desktop so that it still reads.
    palette.setColor(QPalette::WindowText, readableAccent(Qt::blue, palette.color(QPalette::Window)));
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);
    // Plain text, so a caption or target is never read as markup.
    setTextFormat(Qt::PlainText);
}

void LinkLabel::setUnderline(bool underline)
{
    QFont changed = font();
    changed.setUnderline(underline);
    setFont(changed);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    setUnderline(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    setUnderline(false);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Opens only when the release lands inside the label, so pressing and dragging off cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        ShellOpen(destination());
    QLabel::mouseReleaseEvent(event);
}
