#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

// The form body of a report, written byte for byte the way the vendor's script reads it: each text
// field as "--<boundary>", its Content-Disposition line, an empty line and the value, CRLF after every
// line, no Content-Type per part, and "--<boundary>--" at the end.
class MultipartForm final
{
public:
    using Field = QPair<QString, QString>; // name, value

    // The boundary is eight hyphens and the local time as "MMddyyhhmmsszzz"; when a value holds it, a
    // counter is added until none does, so no value can split the form. Values are UTF-8, the text
    // encoding of the system.
    MultipartForm(const QList<Field> &fields, const QDateTime &now);

    QByteArray boundary() const { return m_boundary; }
    QByteArray body() const { return m_body; }
    QByteArray contentType() const { return "multipart/form-data; boundary=" + m_boundary; }

    // Line breaks of a multi-line text as CR LF, whatever the text had.
    static QString withCrLf(const QString &text);

private:
    QByteArray m_boundary;
    QByteArray m_body;
};
