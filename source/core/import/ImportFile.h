#pragma once

#include <QByteArray>
#include <QString>

// The kinds of file the import reads.
enum class ImportFormat { Csv, Qif, Ofx };

// Loading a file for the import: refused when it cannot be read, is empty or is no text file.
namespace ImportFile {

// Reads the whole file into bytes. False with a message naming the file (and, for a binary file,
// the line holding the first zero byte) when it cannot be imported.
bool load(const QString &path, QByteArray *bytes, QString *error);
// QIF and OFX by their content (an extension alone can be wrong), else by the extension, else CSV.
ImportFormat detect(const QString &path, const QByteArray &bytes);

} // namespace ImportFile
