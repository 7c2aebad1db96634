#pragma once

#include "ImportLimits.h"
#include "SourceRow.h"

#include <QByteArray>

// Reads the statement transactions (STMTTRN: DTPOSTED, TRNAMT, NAME or PAYEE, MEMO) of an OFX or
// QFX file, version 1.x (SGML, leaf elements without end tags) and 2.x (XML). Values may be CDATA
// sections and hold character references and entities. Tolerant of what lies around them; a file
// that ends before its elements are closed is refused as a whole.
// A file may hold several account statements (STMTRS, CCSTMTRS, INVSTMTRS, whose cash rows are
// statement transactions too): each is listed with its account, its period and its row count,
// and each row names its own.
namespace OfxReader {

// What a statement transaction's NAME and MEMO make of the notes.
enum class Notes {
    NameAndMemo, // "name - memo" (ImportValues::joinNotes)
    MemoAndName, // "memo - name"
    Name,
    Memo,
    NameElseMemo // the name; the memo when there is no name
};

SourceRows read(const QByteArray &bytes, Notes notes, const ReadProgress &progress = {});
inline SourceRows read(const QByteArray &bytes, const ReadProgress &progress = {})
{
    return read(bytes, Notes::NameAndMemo, progress);
}
// True when the bytes look like OFX (an OFX header or an <OFX> element near the start).
bool looksLikeOfx(const QByteArray &bytes);

} // namespace OfxReader
