#pragma once

#include "CsvOptions.h"
#include "ImportLimits.h"

#include <QByteArray>

class QIODevice;

// Guesses how a CSV file is written from its first records: encoding, separator (comma,
// semicolon, tab, bar), quote, header and first data row, the columns (by their titles where the
// file has them, else by what the values look like), the date order and the decimal separator.
// Every guess is an option the user may change.
namespace CsvGuesser {

// Reads the file once more in full (for its encoding and its dates), reporting to `progress`;
// *cancelled tells that the progress stopped it, *refusal names a limit the file is past (the
// options are then incomplete).
CsvOptions guess(QIODevice &device, const ReadProgress &progress = {}, bool *cancelled = nullptr,
                 QString *refusal = nullptr);
CsvOptions guess(const QByteArray &bytes);

} // namespace CsvGuesser
