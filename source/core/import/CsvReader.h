#pragma once

#include "CsvOptions.h"
#include "ImportLimits.h"
#include "SourceRow.h"

#include <QByteArray>
#include <QStringList>

class QIODevice;

// Reads the rows of a CSV file under the given options. A row that cannot be read keeps its line
// and the reason; the file as a whole fails only when no column is chosen for the date or the
// amount, when it holds no row that can be read, or when it is past a limit of ImportLimits.
namespace CsvReader {

// Reads the device from its start, holding only the rows it makes.
SourceRows read(QIODevice &device, const CsvOptions &options, const ReadProgress &progress = {});
// As above, the rows going to `sink` a batch at a time; the result holds none.
SourceRows read(QIODevice &device, const CsvOptions &options, RowSink &sink, const ReadProgress &progress = {});
SourceRows read(const QByteArray &bytes, const CsvOptions &options);
// The column titles a dialog shows: the header row's texts, or "Column 1", "Column 2", ...
QStringList columnTitles(QIODevice &device, const CsvOptions &options);
QStringList columnTitles(const QByteArray &bytes, const CsvOptions &options);

} // namespace CsvReader
