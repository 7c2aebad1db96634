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
            decoded += QLatin1Char('&');
            i = amp + 1;
        }
    }
    return decoded;
}

struct Statement
{
    int index = 0;
    int line = 0;
    QHash<QString, QString> values;
};

SourceRow rowOf(const Statement &statement)
{
    SourceRow row;
    row.at = {statement.line, statement.index};
    const QString origin = row.origin();
    const QString posted = statement.values.value(QStringLiteral("DTPOSTED"));
    const QString amount = statement.values.value(QStringLiteral("TRNAMT"));
    QString payee = statement.values.value(QStringLiteral("NAME"));
    if (payee.isEmpty())
        payee = statement.values.value(QStringLiteral("PAYEE"));
    row.notes = ImportValues::joinNotes(payee, statement.values.value(QStringLiteral("MEMO")));
    row.date = posted.size() >= 8 ? ImportValues::parseDate(posted.left(8), DateOrder::YearMonthDay) : QDate();
    // A decimal comma occurs in files of some banks; a point is the rule.
    const bool decimalComma = amount.contains(QLatin1Char(',')) && !amount.contains(QLatin1Char('.'));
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

} // namespace

namespace OfxReader {

bool looksLikeOfx(const QByteArray &bytes)
{
    const QByteArray head = bytes.left(4096).toUpper();
    return head.contains("OFXHEADER") || head.contains("<OFX>");
}

SourceRows read(const QByteArray &bytes, const ReadProgress &progress)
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
    const auto lineAt = [&](qsizetype position) {
        for (; counted < position; ++counted) {
            if (text.at(counted) == QLatin1Char('\n'))
                ++line;
        }
        return line;
    };

    bool ofxOpened = false;
    bool ofxClosed = false;
    bool inStatement = false;
    Statement statement;
    int statements = 0;
    qsizetype position = text.indexOf(QLatin1Char('<'));
    qsizetype reported = 0;
    while (position >= 0) {
        if (progress && position - reported >= 256 * 1024) {
            reported = position;
            // The text's length stands for the file's size.
            if (!progress(bytes.size() * position / text.size(), bytes.size())) {
                result.rows.clear();
                result.cancelled = true;
                return result;
            }
        }
        const qsizetype close = text.indexOf(QLatin1Char('>'), position);
        if (close < 0) {
            result.error = QCoreApplication::translate("Import", "The OFX file is cut off inside a tag on line %1.")
                               .arg(lineAt(position));
            result.rows.clear();
            return result;
        }
        const QString tag = text.mid(position + 1, close - position - 1).trimmed();
        const qsizetype next = text.indexOf(QLatin1Char('<'), close + 1);
        const QString value = text.mid(close + 1, (next < 0 ? text.size() : next) - close - 1).trimmed();
        const int tagLine = lineAt(position);
        if (tag.startsWith(QLatin1Char('?')) || tag.startsWith(QLatin1Char('!')) || tag.endsWith(QLatin1Char('/'))) {
            // declarations, processing instructions and empty elements carry nothing we read
        } else if (tag.startsWith(QLatin1Char('/'))) {
            const QString name = tag.mid(1).trimmed().toUpper();
            if (name == QLatin1String("STMTTRN") && inStatement) {
                result.rows.append(rowOf(statement));
                inStatement = false;
            } else if (name == QLatin1String("OFX")) {
                ofxClosed = true;
            }
        } else {
            const QString name = tag.section(QLatin1Char(' '), 0, 0).toUpper();
            if (name == QLatin1String("OFX")) {
                ofxOpened = true;
            } else if (name == QLatin1String("STMTTRN")) {
                if (inStatement) {
                    result.error = QCoreApplication::translate(
                                       "Import", "The OFX file is damaged: STMTTRN %1 (line %2) is not closed "
                                                 "before the next one on line %3.")
                                       .arg(statement.index)
                                       .arg(statement.line)
                                       .arg(tagLine);
                    result.rows.clear();
                    return result;
                }
                if (result.rows.size() >= ImportLimits::MaxRows) {
                    result.error = ImportLimits::tooManyRows();
                    result.rows.clear();
                    return result;
                }
                inStatement = true;
                statement = Statement();
                statement.index = ++statements;
                statement.line = tagLine;
            } else if (inStatement && !value.isEmpty()) {
                if (value.size() > ImportLimits::MaxFieldBytes) {
                    result.error = ImportLimits::fieldTooLong(tagLine);
                    result.rows.clear();
                    return result;
                }
                statement.values.insert(name, decodeEntities(value));
            }
        }
        position = next;
    }
    const int lastLine = lineAt(text.size());
    if (inStatement) {
        result.error = QCoreApplication::translate(
                           "Import", "The OFX file is cut off: STMTTRN %1 (line %2) is not closed; the file ends "
                                     "on line %3.")
                           .arg(statement.index)
                           .arg(statement.line)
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
    } else if (std::none_of(result.rows.cbegin(), result.rows.cend(),
                            [](const SourceRow &row) { return row.readable(); })) {
        // As for every format: the file as a whole is refused, and each row says why.
        result.error = QCoreApplication::translate("Import", "No statement transaction of the file can be read. %1")
                           .arg(result.rows.first().error);
    }
    return result;
}

} // namespace OfxReader
