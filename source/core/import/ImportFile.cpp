/*
 * Checks and loads a file before any reader sees it, and tells its format. check() refuses a file
 * over ImportLimits::MaxFileBytes, then looks at the first HeadSize bytes. UTF-16 text is
 * converted to UTF-8 as a whole and kept in Checked; any other file is read through in PieceSize
 * pieces to find a zero byte, count lines and tell an empty file. load() opens a path, runs
 * check() and returns either the converted text or the file's bytes read again from the start.
 * detect() takes the head that check() keeps.
 */
#include "ImportFile.h"

#include "OfxReader.h"
#include "TextEncoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

constexpr qint64 HeadSize = 64 * 1024;
constexpr qint64 PieceSize = 1024 * 1024;

QString cannotRead(const QString &name, const QIODevice &device)
{
    return QCoreApplication::translate("Import", "The file \"%1\" cannot be read: %2").arg(name, device.errorString());
}

// UTF-16 with a byte order mark, or without one in the byte order its zero bytes show.
QByteArray utf16ToUtf8(const QByteArray &bytes)
{
    QStringDecoder::Encoding encoding = QStringDecoder::Utf16;
    // Without a byte order mark the second byte tells the order: in little-endian, ASCII text puts
    // its zero byte after the letter, so a zero at index 1 means Utf16LE.
    if (!bytes.startsWith("\xff\xfe") && !bytes.startsWith("\xfe\xff"))
        encoding = bytes.size() > 1 && bytes.at(1) == '\0' ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE;
    QStringDecoder decoder(encoding);
    QString text = decoder.decode(bytes);
    // A mark left at the start of the decoded text is dropped, so the UTF-8 begins with the first
    // character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.toUtf8();
}

} // namespace

namespace ImportFile {

Checked check(QIODevice &device, const QString &fileName, const ReadProgress &progress)
{
    Checked checked;
    const qint64 size = device.size();
    if (size > ImportLimits::MaxFileBytes) {
        checked.error = ImportLimits::fileTooLarge(fileName, size);
        return checked;
    }
    // The device may have been read before, so the check always starts from the beginning.
    device.seek(0);
    checked.head = device.read(HeadSize);
    if (TextEncodings::looksLikeUtf16(checked.head)) {
        // Within the size limit the whole text is held, once, in the encoding the readers take.
        device.seek(0);
        checked.utf8 = utf16ToUtf8(device.readAll());
        checked.utf16 = true;
        // The head is taken again from the converted text, so detect() sees UTF-8 as it does for
        // any other file.
        checked.head = checked.utf8.left(HeadSize);
        // trimmed() makes a file of only spaces and line ends count as empty.
        if (checked.utf8.trimmed().isEmpty()) {
            checked.error = QCoreApplication::translate("Import", "The file \"%1\" is empty.").arg(fileName);
            return checked;
        }
        checked.ok = true;
        return checked;
    }
    // The text files we read never hold a zero byte: look through the whole file, a piece at a time.
    device.seek(0);
    int line = 1;
    bool blank = true;
    for (QByteArray piece = device.read(PieceSize); !piece.isEmpty(); piece = device.read(PieceSize)) {
        const qsizetype zero = piece.indexOf('\0');
        if (zero >= 0) {
            line += int(piece.left(zero).count('\n'));
            checked.error =
                QCoreApplication::translate("Import", "The file \"%1\" is not a text file: line %2 holds a zero byte.")
                    .arg(fileName)
                    .arg(line);
            return checked;
        }
        line += int(piece.count('\n'));
        // blank stays true only while every piece so far is whitespace.
        blank = blank && piece.trimmed().isEmpty();
        if (progress && !progress(device.pos(), size)) {
            checked.cancelled = true;
            return checked;
        }
    }
    // An empty read that is not the end, with bytes still available or the position short of the
    // known size, is a read failure.
    if (device.bytesAvailable() > 0 || (size > 0 && device.pos() < size)) {
        checked.error = cannotRead(fileName, device);
        return checked;
    }
    if (blank) {
        checked.error = QCoreApplication::translate("Import", "The file \"%1\" is empty.").arg(fileName);
        return checked;
    }
    checked.ok = true;
    return checked;
}

bool load(const QString &path, QByteArray *bytes, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = cannotRead(name, file);
        return false;
    }
    const Checked checked = check(file, name);
    if (!checked.ok) {
        *error = checked.error;
        return false;
    }
    if (checked.utf16) {
        *bytes = checked.utf8;
        return true;
    }
    // The check left the position past the start, so the file is read again from its beginning.
    file.seek(0);
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = cannotRead(name, file);
        return false;
    }
    return true;
}

ImportFormat detect(const QString &path, const QByteArray &head)
{
    // Content comes first: an OFX head or a QIF header line outweighs the extension, and trimmed()
    // lets a QIF header follow leading blank lines.
    if (OfxReader::looksLikeOfx(head))
        return ImportFormat::Ofx;
    const QByteArray start = head.trimmed();
    if (start.startsWith("!Type:") || start.startsWith("!Option:") || start.startsWith("!Account"))
        return ImportFormat::Qif;
    // The extension is compared in lower case, so "STATEMENT.QIF" counts as QIF too; any other
    // extension is read as CSV.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("qif"))
        return ImportFormat::Qif;
    if (suffix == QLatin1String("ofx") || suffix == QLatin1String("qfx"))
        return ImportFormat::Ofx;
    return ImportFormat::Csv;
}

} // namespace ImportFile
