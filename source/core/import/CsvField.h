#pragma once

#include <QByteArray>
#include <QString>

// One field of a written CSV line in UTF-8: quoted (with its quotes doubled) when it holds a comma,
// a quote, a line break or blanks at either end, so that every reader gets the text back.
inline QByteArray csvField(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const bool quoted = bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r') ||
                        bytes != bytes.trimmed();
    if (!quoted)
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}
