#pragma once

#include "ImportLimits.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// The kinds of file the import reads.
enum class ImportFormat { Csv, Qif, Ofx };

// Loading a file for the import: refused when it cannot be read, is empty, is larger than the
// import reads or is no text file. A UTF-16 file is read as its text in UTF-8.
namespace ImportFile {

// What a check of an opened file found.
struct Checked
{
    bool ok = false;
    bool cancelled = false;
    QString error;      // naming the file (and, for a binary file, the line of its first zero byte)
    QByteArray utf8;    // a UTF-16 file's text, which the readers take in UTF-8
    bool utf16 = false; // the file was UTF-16: `utf8` holds its text
    QByteArray head;    // the start of the file (of its text in UTF-8), which tells the format
};
// Checks the file at its start and, for zero bytes, through to its end (with progress).
Checked check(QIODevice &device, const QString &fileName, const ReadProgress &progress = {});
// Reads the whole file into bytes (a UTF-16 file in UTF-8). False with the message of check().
bool load(const QString &path, QByteArray *bytes, QString *error);
// QIF and OFX by their content (an extension alone can be wrong), else by the extension, else CSV.
ImportFormat detect(const QString &path, const QByteArray &head);

} // namespace ImportFile
