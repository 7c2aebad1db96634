#pragma once

#include "ImportLimits.h"
#include "SourceRow.h"

#include <QByteArray>

// Reads the statement transactions (STMTTRN: DTPOSTED, TRNAMT, NAME or PAYEE, MEMO) of an OFX or
// QFX file, version 1.x (SGML, leaf elements without end tags) and 2.x (XML). Tolerant of what
// lies around them; a file that ends before its elements are closed is refused as a whole.
// The notes are the payee and the memo joined by ImportValues::joinNotes.
namespace OfxReader {

SourceRows read(const QByteArray &bytes, const ReadProgress &progress = {});
// True when the bytes look like OFX (an OFX header or an <OFX> element near the start).
bool looksLikeOfx(const QByteArray &bytes);

} // namespace OfxReader
