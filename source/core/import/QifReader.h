#pragma once

#include "ImportLimits.h"
#include "ImportValues.h"
#include "SourceRow.h"
#include "TextEncoding.h"

#include <QByteArray>

class QIODevice;

// Reads the entries of a QIF file's bank and cash sections (D date, T or U amount, P payee, M memo,
// L category, ^ end of entry). Entries of other sections (investments, lists of accounts or
// categories) are passed over. An entry split over categories (S category, E memo, $ amount) is
// read as one row per split, the split's memo or else the entry's in its notes; its splits must add
// up to its total exactly, or the entry is unreadable. A category in brackets names a transfer
// account and is not taken as a category, in a split as in an entry.
namespace QifReader {

struct Conventions
{
    DateOrder dateOrder = DateOrder::MonthDayYear;
    bool decimalComma = false;
    TextEncoding encoding = TextEncoding::Utf8;
};

// The date order, decimal separator and encoding the file's values suggest.
Conventions guess(QIODevice &device);
Conventions guess(const QByteArray &bytes);
// Entries with no field at all ("^" alone) are passed over; a file none of whose entries can be
// read is refused as a whole, each entry keeping its reason.
SourceRows read(QIODevice &device, const Conventions &conventions, const ReadProgress &progress = {});
SourceRows read(const QByteArray &bytes, const Conventions &conventions);

} // namespace QifReader
