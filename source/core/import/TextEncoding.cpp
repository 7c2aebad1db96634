#include "TextEncoding.h"

#include <QStringDecoder>

namespace {

// Windows-1252's letters and signs at 0x80-0x9F; 0 where the code page leaves a byte undefined
// (those keep their Latin-1 meaning).
constexpr char16_t windows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool validUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

namespace TextEncodings {

QString decode(const QByteArray &bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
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
    if (validUtf8(bytes))
        return TextEncoding::Utf8;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x80 && value <= 0x9F)
            return TextEncoding::Windows1252;
    }
    return TextEncoding::Latin1;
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
