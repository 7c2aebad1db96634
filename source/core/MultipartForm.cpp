/*
 * Builds the whole form body in the constructor: values are encoded to UTF-8 first, so the
 * boundary is tested against the exact bytes that are sent.
 */
#include "MultipartForm.h"

#include <QRegularExpression>

MultipartForm::MultipartForm(const QList<Field> &fields, const QDateTime &now)
{
    QList<QByteArray> values;
    for (const Field &field : fields)
        values << field.second.toUtf8();

    const QByteArray base = "--------" + now.toString(QStringLiteral("MMddyyhhmmsszzz")).toLatin1();
    m_boundary = base;
    const auto inSomeValue = [&values](const QByteArray &boundary) {
        for (const QByteArray &value : values)
            if (value.contains(boundary))
                return true;
        return false;
    };
    // Each retry replaces the suffix (base+"1", base+"2") rather than stacking digits.
    for (int suffix = 1; inSomeValue(m_boundary); ++suffix)
        m_boundary = base + QByteArray::number(suffix);

    for (int i = 0; i < fields.size(); ++i) {
        m_body += "--" + m_boundary + "\r\n";
        m_body += "Content-Disposition: form-data; name=\"" + fields.at(i).first.toUtf8() + "\"\r\n";
        m_body += "\r\n";
        m_body += values.at(i) + "\r\n";
    }
    m_body += "--" + m_boundary + "--\r\n";
}

QString MultipartForm::withCrLf(const QString &text)
{
    QString result = text;
    // The alternation tries "\r\n" first, so an existing CRLF stays one break instead of becoming
    // two.
    result.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n"));
    return result;
}
