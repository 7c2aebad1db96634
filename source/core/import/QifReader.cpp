/*
 * Turns a QIF file into source rows in two passes over a device. guess() first runs all bytes
 * through an encoding sniffer, then samples the dates and amounts of the first entries. read()
 * walks the file again with those conventions. Both passes go through entries(), which parses
 * lines into Entry values with their Splits and hands each entry to a callback. appendRows() turns
 * one entry into a single row, one row per split, or one unreadable row, and read() adds the
 * checks that concern the whole file. Each pass seeks to the start itself, so one device can serve
 * guess() and then read().
 */
#include "QifReader.h"

#include "Money.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// One part of an entry split over categories (S category, E memo, $ amount).
struct Split
{
    // The line of the S, E or $ line that opened the split, which its error messages name.
    int line = 0; // where the split starts
    QString category;
    QString memo;
    QString amount;
    // Records that an E or $ line was seen even when its value is empty; entries() uses these
    // flags to decide when the next E or $ line begins a new split.
    bool hasMemo = false;
    bool hasAmount = false;
};

struct Entry
{
    int line = 0; // where the entry starts
    QString date;
    // The last T value, or the first U value while no T has been given.
    QString amount;
    QString payee;
    QString memo;
    QString category;
    QVector<Split> splits;
};

// Takes the text after the header's first colon, trimmed and case-folded: "!Type: Bank " gives
// "bank" and is read, while "!Type:CCard" is not.
bool readSection(const QString &header)
{
    const QString type = header.section(QLatin1Char(':'), 1).trimmed().toCaseFolded();
    return type == QLatin1String("bank") || type == QLatin1String("cash");
}

struct Scan
{
    // Set once a field line follows a header, or at the end whenever any header was seen; read()
    // refuses the file while it stays false.
    bool isQif = false;
    // The progress callback returned false and the scan stopped there.
    bool cancelled = false;
    QString error; // a limit the file is past
};

// Calls `take` for every entry of a bank or cash section (false from it stops the reading), a
// line at a time.
template <typename Take>
Scan entries(QIODevice &device, TextEncoding encoding, Take take, const ReadProgress &progress = {})
{
    Scan scan;
    bool inSection = false;
    bool sawHeader = false;
    Entry entry;
    bool open = false;
    bool filled = false; // the open entry holds a field
    const qint64 total = device.size();
    qint64 reported = 0;
    QByteArray bytes;
    // Every physical line is counted from 1, blank ones too, so rows and errors point at the
    // file's own lines.
    for (int number = 1;; ++number) {
        bytes = device.readLine(ImportLimits::MaxFieldBytes + 2);
        if (bytes.isEmpty())
            break;
        // A read that fills its limit without reaching a newline means a line longer than a field
        // may be, and the whole scan stops with that error.
        if (bytes.size() > ImportLimits::MaxFieldBytes && !bytes.endsWith('\n')) {
            scan.error = ImportLimits::fieldTooLong(number);
            return scan;
        }
        // Progress is reported at most once per 256 KiB of device position, and a false return
        // cancels the scan.
        if (progress && device.pos() - reported >= 256 * 1024) {
            reported = device.pos();
            if (!progress(reported, total)) {
                scan.cancelled = true;
                return scan;
            }
        }
        // Each line is decoded on its own with the chosen encoding and trimmed, so indentation and
        // carriage returns never reach the field codes.
        const QString line = TextEncodings::decode(bytes, encoding).trimmed();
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
            // Any header line closes the open entry without passing it to take.
            open = false;
            continue;
        }
        // A field line before any header means the text is not QIF, so the scan returns at once
        // with isQif still false.
        if (!sawHeader)
            return scan;
        scan.isQif = true;
        // Lines of other sections are read and dropped.
        if (!inSection)
            continue;
        if (!open) {
            entry = Entry();
            entry.line = number;
            open = true;
            filled = false;
        }
        // The first character is the field code, upper-cased; the rest is its value, so "t-12.50"
        // gives code T and value "-12.50".
        const QChar code = line.at(0).toUpper();
        const QString value = line.mid(1).trimmed();
        if (code == QLatin1Char('^')) {
            open = false;
            // A "^" alone ends an entry that holds nothing: there is nothing to read or to report.
            if (filled && !take(entry))
                return scan;
            continue;
        }
        // Every line but ^ marks the entry as filled, unknown codes included.
        filled = true;
        if (code == QLatin1Char('D')) {
            entry.date = value;
        } else if (code == QLatin1Char('T') || code == QLatin1Char('U')) {
            // T always wins: U is kept only while no amount is set, so "U then T" and "T then U"
            // both end with the T value.
            if (entry.amount.isEmpty() || code == QLatin1Char('T'))
                entry.amount = value;
        } else if (code == QLatin1Char('P')) {
            entry.payee = value;
        } else if (code == QLatin1Char('M')) {
            entry.memo = value;
        } else if (code == QLatin1Char('L')) {
            entry.category = value;
        } else if (code == QLatin1Char('S') || code == QLatin1Char('E') || code == QLatin1Char('$')) {
            // S starts a split; a split without a category starts at its E or $ line.
            const bool starts =
                code == QLatin1Char('S') || entry.splits.isEmpty() ||
                (code == QLatin1Char('E') && (entry.splits.last().hasMemo || entry.splits.last().hasAmount)) ||
                (code == QLatin1Char('$') && entry.splits.last().hasAmount);
            // E starts a new split once the current one has a memo or an amount, and $ once it has
            // an amount. So S Food, E lunch, $ -10, E dinner, $ -5 gives two splits, the second
            // without a category.
            if (starts) {
                entry.splits.append(Split());
                entry.splits.last().line = number;
            }
            Split &split = entry.splits.last();
            if (code == QLatin1Char('S')) {
                split.category = value;
            } else if (code == QLatin1Char('E')) {
                split.memo = value;
                split.hasMemo = true;
            } else {
                split.amount = value;
                split.hasAmount = true;
            }
        }
    }
    // A file of headers alone still counts as QIF and simply yields no entries; a last entry left
    // open is taken only with a date or an amount, and take's answer is then ignored.
    scan.isQif = sawHeader;
    // An entry the file ends in without its "^" is still read.
    if (open && (!entry.date.isEmpty() || !entry.amount.isEmpty()))
        take(entry);
    return scan;
}

// Keeps the text before the first slash; a name in brackets is a transfer account, so "Food/Trip"
// gives "Food" and "[Savings]" gives an empty category.
QString categoryOf(const QString &text)
{
    const QString name = text.section(QLatin1Char('/'), 0, 0).trimmed();
    if (name.startsWith(QLatin1Char('[')))
        return {};
    return name;
}

// The rows of one entry: the entry itself, or one per split under the split's category. A split
// entry whose parts do not add up to its total is one row that says so: nothing of it is guessed.
void appendRows(const Entry &entry, const QifReader::Conventions &conventions, QSet<QString> &categories,
                QVector<SourceRow> &rows)
{
    // Each name is stored once in `categories`, and rows get the set's stored string, so equal
    // names share one QString.
    const auto categoryFor = [&categories](const QString &text) {
        const QString name = categoryOf(text);
        return name.isEmpty() ? name : *categories.insert(name);
    };
    SourceRow row;
    row.at.line = entry.line;
    // The checks run in order and the first that fails names the row's error: no date, an
    // unreadable date, neither amount nor splits, then an amount that is not a number.
    row.date = ImportValues::parseDate(entry.date, conventions.dateOrder);
    if (entry.date.isEmpty())
        row.error = QCoreApplication::translate("Import", "%1: the entry has no date (D).").arg(row.origin());
    else if (!row.date.isValid())
        row.error =
            QCoreApplication::translate("Import", "%1: the date \"%2\" cannot be read.").arg(row.origin(), entry.date);
    else if (entry.amount.isEmpty() && entry.splits.isEmpty())
        row.error = QCoreApplication::translate("Import", "%1: the entry has no amount (T).").arg(row.origin());
    else if (!entry.amount.isEmpty() && !ImportValues::parseAmount(entry.amount, conventions.decimalComma, &row.amount))
        row.error = QCoreApplication::translate("Import", "%1: the amount \"%2\" is not a number.")
                        .arg(row.origin(), entry.amount);
    const QString notes = ImportValues::joinNotes(entry.payee, entry.memo);
    // An unreadable entry, or one without splits, is a single row with the entry's line, notes and
    // category.
    if (!row.readable() || entry.splits.isEmpty()) {
        row.notes = notes;
        row.category = categoryFor(entry.category);
        rows.append(std::move(row));
        return;
    }
    QVector<SourceRow> parts;
    parts.reserve(entry.splits.size());
    // The splits are summed in Money rather than as doubles, for the comparison with the total
    // below.
    Money::Total sum;
    for (const Split &split : entry.splits) {
        SourceRow part;
        part.at.line = split.line;
        part.date = row.date;
        // A $ line with an empty value counts as no amount.
        if (!split.hasAmount || split.amount.isEmpty()) {
            row.error = QCoreApplication::translate("Import", "%1: the split on line %2 has no amount ($).")
                            .arg(row.origin())
                            .arg(split.line);
        } else if (!ImportValues::parseAmount(split.amount, conventions.decimalComma, &part.amount)) {
            row.error = QCoreApplication::translate("Import", "%1: the split amount \"%2\" on line %3 is not a number.")
                            .arg(row.origin(), split.amount)
                            .arg(split.line);
        } else if (const std::optional<Money> money = Money::fromDouble(part.amount)) {
            sum.add(*money);
        } else {
            row.error = QCoreApplication::translate("Import", "%1: the split amount \"%2\" on line %3 is too large. %4")
                            .arg(row.origin(), split.amount)
                            .arg(split.line)
                            .arg(Money::limitText());
        }
        // Any bad split turns the whole entry into one unreadable row on the entry's line, and the
        // parts built so far are dropped.
        if (!row.readable()) {
            rows.append(std::move(row));
            return;
        }
        // A split without its own memo takes the entry's joined notes; one with a memo joins it to
        // the entry's payee in place of the entry's memo.
        part.notes = split.memo.isEmpty() ? notes : ImportValues::joinNotes(entry.payee, split.memo);
        part.category = categoryFor(split.category);
        parts.append(std::move(part));
    }
    // An entry with splits but without its total is the sum of its splits.
    if (!entry.amount.isEmpty()) {
        // A total that Money cannot hold fails as well, and the message then quotes the entry's
        // own text. A total of -15 with splits -10 and -5 passes; with -10 and -4 the entry
        // becomes one row that names the sum and the total.
        const std::optional<Money> total = Money::fromDouble(row.amount);
        Money::Total whole;
        if (total)
            whole.add(*total);
        // Both sides are compared through Money::Total::toText(4), not as doubles.
        if (!total || whole.toText(4) != sum.toText(4)) {
            row.error = QCoreApplication::translate("Import", "%1: the splits add up to %2, not to the entry's "
                                                              "total %3.")
                            .arg(row.origin(), sum.toText(), total ? whole.toText() : entry.amount);
            rows.append(std::move(row));
            return;
        }
    }
    // The parts replace the entry only once every split has been read and the total matched.
    for (SourceRow &part : parts)
        rows.append(std::move(part));
}

} // namespace

namespace QifReader {

Conventions guess(QIODevice &device)
{
    Conventions conventions;
    TextEncodings::Sniffer sniffer;
    device.seek(0);
    // The whole device goes through the sniffer in 64 KiB pieces before the encoding is chosen.
    for (QByteArray piece = device.read(64 * 1024); !piece.isEmpty(); piece = device.read(64 * 1024))
        sniffer.add(piece.constData(), piece.size());
    conventions.encoding = sniffer.guess();
    // The first entries tell the conventions; a large file need not be read twice for them.
    constexpr int sampleSize = 2000;
    QStringList dates;
    QStringList amounts;
    // The device is rewound for the second pass; an entry without T still adds an empty string to
    // the amount sample.
    device.seek(0);
    entries(device, conventions.encoding, [&](const Entry &entry) {
        dates.append(entry.date);
        amounts.append(entry.amount);
        // Returning false once 2000 dates are collected stops the scan.
        return dates.size() < sampleSize;
    });
    // QIF files are mostly written month first.
    ImportValues::guessDateOrder(dates, &conventions.dateOrder, DateOrder::MonthDayYear);
    conventions.decimalComma = ImportValues::guessDecimalComma(amounts);
    return conventions;
}

Conventions guess(const QByteArray &bytes)
{
    // The QBuffer constructor takes a pointer to a non-const array, hence the local copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return guess(buffer);
}

SourceRows read(QIODevice &device, const Conventions &conventions, const ReadProgress &progress)
{
    SourceRows result;
    QSet<QString> categories;
    bool tooMany = false;
    device.seek(0);
    const Scan scan = entries(
        device, conventions.encoding,
        [&](const Entry &entry) {
            // The limit is checked before each entry, so one split entry can carry the list past
            // MaxRows by its splits.
            if (result.rows.size() >= ImportLimits::MaxRows) {
                tooMany = true;
                return false;
            }
            appendRows(entry, conventions, categories, result.rows);
            return true;
        },
        progress);
    // Any of these stops discards every row read; after a cancel the error stays empty and only
    // cancelled is set.
    if (scan.cancelled || tooMany || !scan.error.isEmpty()) {
        result.rows.clear();
        result.cancelled = scan.cancelled;
        result.error = tooMany ? ImportLimits::tooManyRows() : scan.error;
    } else if (!scan.isQif) {
        result.error =
            QCoreApplication::translate("Import", "The file is not a QIF file: it does not start with a !Type line.");
    } else if (result.rows.isEmpty()) {
        result.error = QCoreApplication::translate("Import", "The QIF file holds no bank or cash entries.");
    } else if (std::none_of(result.rows.cbegin(), result.rows.cend(),
                            [](const SourceRow &row) { return row.readable(); })) {
        // Only when no row is readable is the first row's reason added to the message; the rows
        // are kept so that each keeps its own reason.
        result.error = QCoreApplication::translate("Import", "No entry of the file can be read. %1")
                           .arg(result.rows.first().error);
    }
    return result;
}

SourceRows read(const QByteArray &bytes, const Conventions &conventions)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer, conventions);
}

} // namespace QifReader
