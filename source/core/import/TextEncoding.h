#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The encodings an imported text file may have, how to decode each, and a guess from the bytes.
enum class TextEncoding { Utf8, Latin1, Windows1252 };

namespace TextEncodings {

// Decodes the bytes; a UTF-8 byte order mark is dropped. Bytes that are not valid in the
// encoding become U+FFFD.
QString decode(const QByteArray &bytes, TextEncoding encoding);
// Valid UTF-8 (pure ASCII included) is UTF-8; otherwise Windows-1252 when bytes 0x80-0x9F occur
// (control codes in Latin-1, letters and signs in Windows-1252), else Latin-1.
TextEncoding guess(const QByteArray &bytes);
QString name(TextEncoding encoding);
// True when the start of a file is UTF-16 text: a byte order mark for UTF-16, or zero bytes at
// every other place of ASCII text.
bool looksLikeUtf16(const QByteArray &head);

// The same guess over a file read in pieces.
class Sniffer
{
public:
    Sniffer();
    ~Sniffer();
    Sniffer(const Sniffer &) = delete;
    Sniffer &operator=(const Sniffer &) = delete;
    void add(const char *data, qint64 size);
    TextEncoding guess() const;

private:
    struct Decoder;
    std::unique_ptr<Decoder> m_utf8;
    bool m_validUtf8 = true;
    bool m_windowsBytes = false;
};

} // namespace TextEncodings
