#pragma once

#include "CsvOptions.h"

#include <QByteArray>

// Guesses how a CSV file is written from its first records: encoding, separator (comma,
// semicolon, tab, bar), quote, header and first data row, the columns (by their titles where the
// file has them, else by what the values look like), the date order and the decimal separator.
// Every guess is an option the user may change.
namespace CsvGuesser {

CsvOptions guess(const QByteArray &bytes);

} // namespace CsvGuesser
