#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

// The child widget of the given type and object name; a missing one ends the test run at once,
// since every check on it would fail for the same reason.
template <typename T> T *child(const QWidget &parent, const char *name)
{
    auto *widget = parent.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}
