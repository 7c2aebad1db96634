#include "QifReader.h"

#include <QStringList>

namespace {

struct Entry
{
    int line = 0; // where the entry starts
    QString date;
    QString amount;
    QString payee;
    QString memo;
    QString category;
};

bool readSection(const QString &header)
{
    const QString type = header.section(QLatin1Char(':'), 1).trimmed().toCaseFolded();
    return type == QLatin1String("bank") || type == QLatin1String("cash");
}

// Calls `take` for every entry of a bank or cash section; returns false when the file is no QIF.
template <typename Take> bool entries(const QString &text, Take take)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool inSection = false;
    bool sawHeader = false;
    Entry entry;
    bool open = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('!'))) {
            // Options such as !Option:AutoSwitch do not start a section.
            if (line.startsWith(QLatin1String("!Type:"), Qt::CaseInsensitive)) {
                inSection = readSection(line);
                sawHeader = true;
            } else if (line.startsWith(QLatin1String("!Account"), Qt::CaseInsensitive)) {
                inSection = false;
                sawHeader = true;
            }
            open = false;
            continue;
        }
        if (!sawHeader)
            return false;
        if (!inSection)
            continue;
        if (!open) {
            entry = Entry();
            entry.line = i + 1;
            open = true;
        }
        const QChar code = line.at(0).toUpper();
        const QString value = line.mid(1).trimmed();
        if (code == QLatin1Char('^')) {
            take(entry);
            open = false;
        } else if (code == QLatin1Char('D')) {
            entry.date = value;
        } else if (code == QLatin1Char('T') || code == QLatin1Char('U')) {
            if (entry.amount.isEmpty() || code == QLatin1Char('T'))
                entry.amount = value;
        } else if (code == QLatin1Char('P')) {
            entry.payee = value;
        } else if (code == QLatin1Char('M')) {
            entry.memo = value;
        } else if (code == QLatin1Char('L')) {
            entry.category = value;
        }
    }
    // An entry the file ends in without its "^" is still read.
    if (open && (!entry.date.isEmpty() || !entry.amount.isEmpty()))
        take(entry);
    return sawHeader;
}

QString categoryOf(const QString &text)
{
    const QString name = text.section(QLatin1Char('/'), 0, 0).trimmed();
    if (name.startsWith(QLatin1Char('[')))
        return {};
    return name;
}

} // namespace

namespace QifReader {

Conventions guess(const QByteArray &bytes)
{
    Conventions conventions;
    conventions.encoding = TextEncodings::guess(bytes);
    QStringList dates;
    QStringList amounts;
    entries(TextEncodings::decode(bytes, conventions.encoding), [&](const Entry &entry) {
        dates.append(entry.date);
        amounts.append(entry.amount);
    });
    // QIF files are mostly written month first.
    ImportValues::guessDateOrder(dates, &conventions.dateOrder, DateOrder::MonthDayYear);
    conventions.decimalComma = ImportValues::guessDecimalComma(amounts);
    return conventions;
}

SourceRows read(const QByteArray &bytes, const Conventions &conventions)
{
    SourceRows result;
    const bool isQif = entries(TextEncodings::decode(bytes, conventions.encoding), [&](const Entry &entry) {
        SourceRow row;
        row.origin = QStringLiteral("line %1").arg(entry.line);
        row.notes = ImportValues::joinNotes(entry.payee, entry.memo);
        row.category = categoryOf(entry.category);
        row.date = ImportValues::parseDate(entry.date, conventions.dateOrder);
        if (entry.date.isEmpty())
            row.error = QStringLiteral("%1: the entry has no date (D).").arg(row.origin);
        else if (!row.date.isValid())
            row.error = QStringLiteral("%1: the date \"%2\" cannot be read.").arg(row.origin, entry.date);
        else if (entry.amount.isEmpty())
            row.error = QStringLiteral("%1: the entry has no amount (T).").arg(row.origin);
        else if (!ImportValues::parseAmount(entry.amount, conventions.decimalComma, &row.amount))
            row.error = QStringLiteral("%1: the amount \"%2\" is not a number.").arg(row.origin, entry.amount);
        result.rows.append(row);
    });
    if (!isQif)
        result.error = QStringLiteral("The file is not a QIF file: it does not start with a !Type line.");
    else if (result.rows.isEmpty())
        result.error = QStringLiteral("The QIF file holds no bank or cash entries.");
    return result;
}

} // namespace QifReader
