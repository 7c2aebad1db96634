/*
 * Finds the label whose buddy is a control and gives that label's text, stripped for use as an
 * accessible name of the control's inner box.
 */
#include "BuddyName.h"

#include <QLabel>

QString buddyLabelText(const QWidget &control)
{
    const QList<QLabel *> labels = control.window()->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->buddy() != &control)
            continue;
        QString text = label->text();
        // "&&" stands for a literal ampersand. It is parked as \x01 while the single mnemonic
        // markers are removed, then restored, so "Save && &Close:" becomes "Save & Close".
        text.replace(QLatin1String("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x01'), QLatin1Char('&'));
        text = text.trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text.trimmed();
    }
    return {};
}

void nameInnerBox(const QWidget &control, QWidget &box)
{
    const QString name = control.accessibleName().isEmpty() ? buddyLabelText(control) : control.accessibleName();
    // The name is set only when it differs.
    if (box.accessibleName() != name)
        box.setAccessibleName(name);
}
