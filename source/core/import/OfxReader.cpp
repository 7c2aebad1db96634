/*
 * Reads the transactions of an OFX file from its bytes, for both the SGML 1.x form, where element
 * values need not be closed, and the XML 2.x form. The bytes are decoded by the encoding the
 * header names, then scanned tag by tag. Each element's value runs to the next tag, with CDATA
 * kept and comments left out. A statement aggregate opens an AccountStatement numbered from 1, and
 * its account fields are taken into it. Each STMTTRN gathers its fields into a Transaction until
 * its end tag, and rowOf then turns that into a SourceRow with its own error. A structural error
 * or a cancelled progress returns no rows and no statements.
 */
#include "OfxReader.h"

#include "ImportValues.h"
#include "TextEncoding.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace {

// The encoding a 1.x header (ENCODING, CHARSET) or a 2.x XML declaration names.
TextEncoding encodingOf(const QByteArray &bytes)
{
    // Only the first 1024 bytes are searched, after upper-casing, so "encoding="utf-8"" matches
    // too. When no known name is found, the choice is left to TextEncodings::guess over the whole
    // file.
    const QByteArray head = bytes.left(1024).toUpper();
    if (head.contains("ENCODING:UTF-8") || head.contains("ENCODING=\"UTF-8\"") || head.contains("ENCODING='UTF-8'"))
        return TextEncoding::Utf8;
    if (head.contains("CHARSET:1252") || head.contains("WINDOWS-1252"))
        return TextEncoding::Windows1252;
    if (head.contains("CHARSET:ISO-8859-1") || head.contains("ISO-8859-1") || head.contains("CHARSET:8859-1"))
        return TextEncoding::Latin1;
    return TextEncodings::guess(bytes);
}

// The character a numeric reference stands for; empty for a number that names none.
QString numericEntity(QStringView digits, bool hex)
{
    bool ok = false;
    const uint code = digits.toUInt(&ok, hex ? 16 : 10);
    // Code 0 and numbers beyond the Unicode range give an empty string, so such a reference is
    // dropped from the text.
    if (!ok || code == 0 || code >= 0x110000)
        return {};
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

// One pass over the text: the time grows with its length, however many references it holds.
QString decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QHash<QString, QString> named = {
        {QStringLiteral("lt"), QStringLiteral("<")},    {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")}, {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral(" ")},  {QStringLiteral("amp"), QStringLiteral("&")},
    };
    // The ';' is looked for at most 12 characters after the '&', so each '&' costs bounded work: a
    // stray '&' in "AT&T" never makes the scan run to a distant ';'.
    constexpr qsizetype longestReference = 12; // "&#x10FFFF;" and the names above fit
    QString decoded;
    decoded.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), i);
        if (amp < 0) {
            decoded += QStringView(text).mid(i);
            break;
        }
        decoded += QStringView(text).mid(i, amp - i);
        qsizetype semi = -1;
        for (qsizetype j = amp + 1; j < text.size() && j <= amp + longestReference; ++j) {
            if (text.at(j) == QLatin1Char(';')) {
                semi = j;
                break;
            }
        }
        const QStringView name = semi < 0 ? QStringView() : QStringView(text).mid(amp + 1, semi - amp - 1);
        // "#x41" is read as hexadecimal and "#65" as decimal; the names below are matched
        // case-sensitively.
        const bool hex = name.startsWith(QLatin1String("#x"));
        const QStringView digits = name.mid(hex ? 2 : 1);
        const bool numeric =
            name.startsWith(QLatin1Char('#')) && !digits.isEmpty() &&
            std::all_of(digits.begin(), digits.end(), [](QChar c) {
                return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
            });
        if (numeric) {
            decoded += numericEntity(digits, hex);
            i = semi + 1;
        } else if (const auto found = named.constFind(name.toString()); semi >= 0 && found != named.cend()) {
            decoded += found.value();
            i = semi + 1;
        } else {
            // An '&' that starts no known reference stays as it is, and the scan resumes just
            // after it, so "&&amp;" gives "&&".
            decoded += QLatin1Char('&');
            i = amp + 1;
        }
    }
    return decoded;
}

// `index` numbers each STMTTRN in the file from 1, and `line` is where its start tag stands.
// `account` is the number of the enclosing statement, or 0 outside one. `values` holds the field
// texts keyed by upper-case tag name, where a repeated tag keeps its last value.
struct Transaction
{
    int index = 0;
    int line = 0;
    quint16 account = 0;
    QHash<QString, QString> values;
};

QString notesOf(const QString &name, const QString &memo, OfxReader::Notes notes)
{
    // NameAndMemo leaves the switch and reaches the joinNotes call at the end.
    switch (notes) {
    case OfxReader::Notes::NameAndMemo:
        break;
    case OfxReader::Notes::MemoAndName:
        return ImportValues::joinNotes(memo, name);
    case OfxReader::Notes::Name:
        return name.simplified();
    case OfxReader::Notes::Memo:
        return memo.simplified();
    case OfxReader::Notes::NameElseMemo:
        return name.trimmed().isEmpty() ? memo.simplified() : name.simplified();
    }
    return ImportValues::joinNotes(name, memo);
}

SourceRow rowOf(const Transaction &transaction, OfxReader::Notes notes)
{
    SourceRow row;
    row.at.line = transaction.line;
    row.at.statement = transaction.index;
    row.account = transaction.account;
    const QString origin = row.origin();
    // NAME is used, and PAYEE only when NAME is empty.
    const QString posted = transaction.values.value(QStringLiteral("DTPOSTED"));
    const QString amount = transaction.values.value(QStringLiteral("TRNAMT"));
    QString payee = transaction.values.value(QStringLiteral("NAME"));
    if (payee.isEmpty())
        payee = transaction.values.value(QStringLiteral("PAYEE"));
    row.notes = notesOf(payee, transaction.values.value(QStringLiteral("MEMO")), notes);
    // Only the first eight characters are read, as YYYYMMDD: "20240105120000[-5:EST]" gives
    // 2024-01-05.
    row.date = posted.size() >= 8 ? ImportValues::parseDate(posted.left(8), DateOrder::YearMonthDay) : QDate();
    // A decimal comma occurs in files of some banks; a point is the rule.
    const bool decimalComma = amount.contains(QLatin1Char(',')) && !amount.contains(QLatin1Char('.'));
    // Only the first failing check is reported. The row is still returned so that its error can be
    // shown.
    if (posted.isEmpty())
        row.error = QCoreApplication::translate("Import", "%1: DTPOSTED is missing.").arg(origin);
    else if (!row.date.isValid())
        row.error = QCoreApplication::translate("Import", "%1: DTPOSTED \"%2\" is not a date.").arg(origin, posted);
    else if (amount.isEmpty())
        row.error = QCoreApplication::translate("Import", "%1: TRNAMT is missing.").arg(origin);
    else if (!ImportValues::parseAmount(amount, decimalComma, &row.amount))
        row.error = QCoreApplication::translate("Import", "%1: TRNAMT \"%2\" is not a number.").arg(origin, amount);
    return row;
}

// The aggregates that hold one account's statement, and what kind of account each is for.
QString statementType(const QString &name, bool *isStatement)
{
    *isStatement = true;
    // A credit card or investment statement gets its type here. For such a statement a later
    // ACCTTYPE is ignored, because takeAccountField only fills an empty type.
    if (name == QLatin1String("CCSTMTRS"))
        return QStringLiteral("CREDITCARD");
    if (name == QLatin1String("INVSTMTRS"))
        return QStringLiteral("INVESTMENT");
    *isStatement = name == QLatin1String("STMTRS");
    return {};
}

bool isAccountField(const QString &name)
{
    // These fields are only taken while a statement is open (account > 0 in read()).
    return name == QLatin1String("ACCTID") || name == QLatin1String("ACCTTYPE") || name == QLatin1String("DTSTART") ||
           name == QLatin1String("DTEND");
}

void takeAccountField(AccountStatement &statement, const QString &name, const QString &value)
{
    const auto dateOf = [](const QString &text) {
        return text.size() >= 8 ? ImportValues::parseDate(text.left(8), DateOrder::YearMonthDay) : QDate();
    };
    // The first of each counts: an account named again further down is another one's (a transfer's).
    if (name == QLatin1String("ACCTID") && statement.account.isEmpty())
        statement.account = value;
    else if (name == QLatin1String("ACCTTYPE") && statement.type.isEmpty())
        statement.type = value.toUpper();
    else if (name == QLatin1String("DTSTART") && !statement.first.isValid())
        statement.first = dateOf(value);
    else if (name == QLatin1String("DTEND") && !statement.last.isValid())
        statement.last = dateOf(value);
}

// The scan skips these sections and finds their ends by "]]>" and "-->", three characters each.
const QLatin1String CdataOpen("<![CDATA[");
const QLatin1String CommentOpen("<!--");

} // namespace

namespace OfxReader {

bool looksLikeOfx(const QByteArray &bytes)
{
    // Only the first 4096 bytes are looked at.
    const QByteArray head = bytes.left(4096).toUpper();
    return head.contains("OFXHEADER") || head.contains("<OFX>");
}

SourceRows read(const QByteArray &bytes, Notes notes, const ReadProgress &progress)
{
    SourceRows result;
    if (!looksLikeOfx(bytes)) {
        result.error = QCoreApplication::translate(
            "Import", "The file is not an OFX statement: it has no OFX header and no <OFX> element.");
        return result;
    }
    const QString text = TextEncodings::decode(bytes, encodingOf(bytes));
    int line = 1;
    qsizetype counted = 0; // line counts the line breaks before this position
    // Counts line breaks forward from the last position asked for, so the calls must come with
    // positions that never decrease. An earlier position returns the line already reached.
    const auto lineAt = [&](qsizetype position) {
        for (; counted < position; ++counted) {
            if (text.at(counted) == QLatin1Char('\n'))
                ++line;
        }
        return line;
    };
    // Returns a copy of the result with the error set and nothing read.
    const auto fail = [&result](const QString &error) {
        result.error = error;
        result.rows.clear();
        result.statements.clear();
        return result;
    };
    const auto cutOffInSection = [&](qsizetype position) {
        return fail(QCoreApplication::translate("Import", "The OFX file is cut off inside a CDATA section or a "
                                                          "comment that starts on line %1.")
                        .arg(lineAt(position)));
    };

    bool ofxOpened = false;
    bool ofxClosed = false;
    bool inTransaction = false;
    Transaction transaction;
    int transactions = 0;
    quint16 account = 0; // the account statement being read, from 1
    qsizetype position = text.indexOf(QLatin1Char('<'));
    qsizetype reported = 0;
    while (position >= 0) {
        // Progress runs about every 256 KiB of characters, scaled to bytes. With 1,000,000 bytes
        // decoded to 800,000 characters, position 400,000 is reported as 500,000 of 1,000,000.
        if (progress && position - reported >= 256 * 1024) {
            reported = position;
            // The text's length stands for the file's size.
            if (!progress(bytes.size() * position / text.size(), bytes.size())) {
                result.rows.clear();
                result.statements.clear();
                result.cancelled = true;
                return result;
            }
        }
        const QStringView here = QStringView(text).mid(position);
        if (here.startsWith(CommentOpen) || here.startsWith(CdataOpen)) {
            // Outside an element's value they carry nothing we read.
            const qsizetype end =
                text.indexOf(here.startsWith(CommentOpen) ? QLatin1String("-->") : QLatin1String("]]>"), position);
            if (end < 0)
                return cutOffInSection(position);
            // 3 is the length of either end marker.
            position = text.indexOf(QLatin1Char('<'), end + 3);
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('>'), position);
        if (close < 0)
            return fail(QCoreApplication::translate("Import", "The OFX file is cut off inside a tag on line %1.")
                            .arg(lineAt(position)));
        const QString tag = text.mid(position + 1, close - position - 1).trimmed();
        // Covers declarations such as "?xml", "!DOCTYPE" and empty elements "<X/>".
        const bool special =
            tag.startsWith(QLatin1Char('?')) || tag.startsWith(QLatin1Char('!')) || tag.endsWith(QLatin1Char('/'));
        const bool end = !special && tag.startsWith(QLatin1Char('/'));
        const QString name = special ? QString()
                             : end   ? tag.mid(1).trimmed().toUpper()
                                     : tag.section(QLatin1Char(' '), 0, 0).toUpper();
        // Only values inside a transaction, or account fields inside a statement, are decoded and
        // kept; the text of other elements is passed over.
        const bool wanted = !special && !end && (inTransaction || (account > 0 && isAccountField(name)));
        // The element's value runs to the next tag; CDATA sections in it are its text as it stands,
        // comments in it are left out.
        QString value;
        qsizetype from = close + 1;
        qsizetype next = -1;
        // In SGML, "<TRNAMT>-12.50\n<FITID>" gives the value "-12.50". In XML, "<NAME>A &amp;
        // B</NAME>" gives "A & B". When no '<' follows, next stays -1, which ends the outer loop.
        for (;;) {
            next = text.indexOf(QLatin1Char('<'), from);
            if (wanted)
                value += decodeEntities(text.mid(from, (next < 0 ? text.size() : next) - from));
            if (next < 0)
                break;
            const QStringView after = QStringView(text).mid(next);
            const bool cdata = after.startsWith(CdataOpen);
            if (!cdata && !after.startsWith(CommentOpen))
                break;
            const qsizetype sectionEnd = text.indexOf(cdata ? QLatin1String("]]>") : QLatin1String("-->"), next);
            if (sectionEnd < 0)
                return cutOffInSection(next);
            if (wanted && cdata)
                value += QStringView(text).mid(next + CdataOpen.size(), sectionEnd - next - CdataOpen.size());
            from = sectionEnd + 3;
        }
        value = value.trimmed();
        const int tagLine = lineAt(position);
        if (special) {
            // declarations, processing instructions and empty elements carry nothing we read
        } else if (end) {
            bool isStatement = false;
            statementType(name, &isStatement);
            // An end tag for STMTTRN outside a transaction is ignored.
            if (name == QLatin1String("STMTTRN") && inTransaction) {
                result.rows.append(rowOf(transaction, notes));
                // A transaction outside any statement is listed in no statement.
                if (transaction.account > 0)
                    ++result.statements[transaction.account - 1].rows;
                inTransaction = false;
            } else if (isStatement) {
                // Closing the statement stops the taking of account fields.
                account = 0;
            } else if (name == QLatin1String("OFX")) {
                ofxClosed = true;
            }
        } else {
            bool isStatement = false;
            const QString type = statementType(name, &isStatement);
            if (name == QLatin1String("OFX")) {
                ofxOpened = true;
            } else if (isStatement && !inTransaction) {
                AccountStatement statement;
                // Numbers are capped at 0xffff; below the cap, statement n sits at statements[n -
                // 1].
                statement.number = quint16(std::min<qsizetype>(result.statements.size() + 1, 0xffff));
                statement.type = type;
                result.statements.append(statement);
                account = statement.number;
            } else if (name == QLatin1String("STMTTRN")) {
                if (inTransaction)
                    return fail(QCoreApplication::translate(
                                    "Import", "The OFX file is damaged: STMTTRN %1 (line %2) is not closed "
                                              "before the next one on line %3.")
                                    .arg(transaction.index)
                                    .arg(transaction.line)
                                    .arg(tagLine));
                // The limit is checked as each new transaction starts.
                if (result.rows.size() >= ImportLimits::MaxRows)
                    return fail(ImportLimits::tooManyRows());
                inTransaction = true;
                transaction = Transaction();
                transaction.index = ++transactions;
                transaction.line = tagLine;
                transaction.account = account;
            } else if (wanted && !value.isEmpty()) {
                if (value.size() > ImportLimits::MaxFieldBytes)
                    return fail(ImportLimits::fieldTooLong(tagLine));
                // When not in a transaction, `wanted` implies account > 0, so the index is valid.
                if (inTransaction)
                    transaction.values.insert(name, value);
                else
                    takeAccountField(result.statements[account - 1], name, value);
            }
        }
        position = next;
    }
    // The checks below report the first problem found: an open transaction, then a missing OFX
    // element, then an unclosed one, then no transactions at all.
    const int lastLine = lineAt(text.size());
    if (inTransaction) {
        result.error = QCoreApplication::translate(
                           "Import", "The OFX file is cut off: STMTTRN %1 (line %2) is not closed; the file ends "
                                     "on line %3.")
                           .arg(transaction.index)
                           .arg(transaction.line)
                           .arg(lastLine);
    } else if (!ofxOpened) {
        result.error =
            QCoreApplication::translate("Import", "The file is not an OFX statement: it has no <OFX> element.");
    } else if (!ofxClosed) {
        result.error = QCoreApplication::translate(
                           "Import", "The OFX file is cut off: the element OFX is not closed; the file ends on "
                                     "line %1.")
                           .arg(lastLine);
    } else if (result.rows.isEmpty()) {
        result.error = QCoreApplication::translate("Import", "The OFX file holds no statement transactions (STMTTRN).");
    }
    if (!result.ok()) {
        result.rows.clear();
        result.statements.clear();
    } else if (std::none_of(result.rows.cbegin(), result.rows.cend(),
                            [](const SourceRow &row) { return row.readable(); })) {
        // As for every format: the file as a whole is refused, and each row says why.
        result.error = QCoreApplication::translate("Import", "No statement transaction of the file can be read. %1")
                           .arg(result.rows.first().error);
    }
    // On success every STMTTRN found is in `rows`, readable or with its error.
    return result;
}

} // namespace OfxReader
