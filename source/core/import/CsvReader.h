#pragma once

#include "CsvOptions.h"
#include "SourceRow.h"

#include <QByteArray>
#include <QStringList>

// Reads the rows of a CSV file under the given options. A row that cannot be read keeps its line
// and the reason; the file as a whole fails only when no column is chosen for the date or the
// amount, or when it holds no row that can be read.
namespace CsvReader {

SourceRows read(const QByteArray &bytes, const CsvOptions &options);
// The column titles a dialog shows: the header row's texts, or "Column 1", "Column 2", ...
QStringList columnTitles(const QByteArray &bytes, const CsvOptions &options);

} // namespace CsvReader
