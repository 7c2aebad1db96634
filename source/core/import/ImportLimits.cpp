/*
 * Builds the messages shown when a file passes a limit of ImportLimits, with the numbers formatted
 * through Formats.
 */
#include "ImportLimits.h"

#include "formats.h"

#include <QCoreApplication>

namespace {

QString whole(double value)
{
    return Formats::formatFloat(Formats::Whole, value);
}

QString megabytes(qint64 bytes)
{
    // Divides by 1024 × 1024, so 157286400 bytes gives 150 before formatting.
    return Formats::formatFloat(QStringLiteral(",0.0"), double(bytes) / (1024 * 1024));
}

} // namespace

namespace ImportLimits {

QString fileTooLarge(const QString &fileName, qint64 bytes)
{
    return QCoreApplication::translate("Import",
                                       "The file \"%1\" holds %2 MB; the import reads files of at most %3 MB.")
        .arg(fileName, megabytes(bytes), whole(double(MaxFileBytes) / (1024 * 1024)));
}

QString tooManyRows()
{
    return QCoreApplication::translate(
               "Import", "The file holds more than %1 rows, the most one import reads. Split it into smaller files.")
        .arg(whole(MaxRows));
}

// Both the line and the limit go through whole(), so large numbers are formatted the same way as
// in the other messages.
QString fieldTooLong(int line)
{
    return QCoreApplication::translate(
               "Import", "Line %1 holds a value longer than %2 characters, the longest the import reads: the "
                         "file is no bank statement it can read.")
        .arg(whole(line))
        .arg(whole(MaxFieldBytes));
}

} // namespace ImportLimits
