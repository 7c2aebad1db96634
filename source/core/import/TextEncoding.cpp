#include "TextEncoding.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Windows-1252's letters and signs at 0x80-0x9F; 0 where the code page leaves a byte undefined
// (those keep their Latin-1 meaning).
constexpr char16_t windows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

namespace TextEncodings {

QString decode(const QByteArray &bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    case TextEncoding::Latin1:
        return QString::fromLatin1(bytes);
    case TextEncoding::Windows1252: {
        // Qt decodes it through ICU; a Qt built without ICU falls back to the table.
        QStringDecoder decoder("windows-1252");
        if (decoder.isValid())
            return decoder.decode(bytes);
        QString text = QString::fromLatin1(bytes);
        for (QChar &c : text) {
            const char16_t code = c.unicode();
            if (code >= 0x80 && code <= 0x9F && windows1252High[code - 0x80] != 0)
                c = QChar(windows1252High[code - 0x80]);
        }
        return text;
    }
    }
    return {};
}

TextEncoding guess(const QByteArray &bytes)
{
    Sniffer sniffer;
    sniffer.add(bytes.constData(), bytes.size());
    return sniffer.guess();
}

bool looksLikeUtf16(const QByteArray &head)
{
    if (head.startsWith("\xff\xfe") || head.startsWith("\xfe\xff"))
        return true;
    // ASCII text in UTF-16 has a zero byte beside every letter: the first pairs tell.
    const qsizetype pairs = std::min<qsizetype>(head.size() / 2, 256);
    if (pairs < 2)
        return false;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        evenZeros += head.at(2 * i) == '\0' ? 1 : 0;
        oddZeros += head.at(2 * i + 1) == '\0' ? 1 : 0;
    }
    return (evenZeros * 10 >= pairs * 9 && oddZeros == 0) || (oddZeros * 10 >= pairs * 9 && evenZeros == 0);
}

struct Sniffer::Decoder
{
    QStringDecoder utf8{QStringDecoder::Utf8};
};

Sniffer::Sniffer() : m_utf8(std::make_unique<Decoder>()) {}

Sniffer::~Sniffer() = default;

void Sniffer::add(const char *data, qint64 size)
{
    if (m_validUtf8) {
        // Stateful: a character split between two pieces is still read whole.
        const QString text = m_utf8->utf8.decode(QByteArrayView(data, size));
        m_validUtf8 = !m_utf8->utf8.hasError();
    }
    for (qint64 i = 0; i < size && !m_windowsBytes; ++i) {
        const auto value = static_cast<unsigned char>(data[i]);
        m_windowsBytes = value >= 0x80 && value <= 0x9F;
    }
}

TextEncoding Sniffer::guess() const
{
    if (m_validUtf8)
        return TextEncoding::Utf8;
    return m_windowsBytes ? TextEncoding::Windows1252 : TextEncoding::Latin1;
}

QString name(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Latin1:
        return QStringLiteral("Latin-1");
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    }
    return {};
}

} // namespace TextEncodings
