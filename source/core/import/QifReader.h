#pragma once

#include "ImportValues.h"
#include "SourceRow.h"
#include "TextEncoding.h"

#include <QByteArray>

// Reads the entries of a QIF file's bank and cash sections (D date, T or U amount, P payee, M memo,
// L category, ^ end of entry). Entries of other sections (investments, lists of accounts or
// categories) are passed over. An entry split over categories is read with its total and its L
// category; the split lines are not read. A category in brackets names a transfer account and is
// not taken as a category.
namespace QifReader {

struct Conventions
{
    DateOrder dateOrder = DateOrder::MonthDayYear;
    bool decimalComma = false;
    TextEncoding encoding = TextEncoding::Utf8;
};

// The date order, decimal separator and encoding the file's values suggest.
Conventions guess(const QByteArray &bytes);
SourceRows read(const QByteArray &bytes, const Conventions &conventions);

} // namespace QifReader
