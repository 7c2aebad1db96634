/*
 * Guesses CsvOptions for a file in two passes. The first pass samples the first records under each
 * candidate separator and keeps the separator whose sample has the most records of one width. From
 * that sample it picks the header row, the first data row and the columns, first from title words
 * and then from what the values look like. The second pass reads the whole file a record at a
 * time, feeding its bytes to an encoding sniffer and the chosen date column to a tally. Only when
 * that pass finishes are the encoding, the date order and the decimal comma set. The device is
 * rewound before each read, so it must be seekable.
 */
#include "CsvGuesser.h"

#include "CsvRecords.h"

#include <QBuffer>
#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

// The most records sampled under one separator.
constexpr int sampleSize = 200;
// The start of the file that the first guesses come from.
constexpr qint64 HeadSize = 256 * 1024;

struct Sample
{
    QVector<QStringList> records; // decoded fields
    int width = 0;                // the most common number of fields
    int consistent = 0;           // records with that many fields
};

// The first records of the file under one separator.
Sample sample(QIODevice &device, char separator, char quote, TextEncoding encoding)
{
    Sample result;
    QHash<int, int> widths;
    QVector<CsvRecord> records;
    device.seek(0);
    CsvRecords::read(device, separator, quote, [&records](CsvRecord &&record) {
        records.append(std::move(record));
        // The callback keeps reading while fewer than sampleSize records are held, so the sample
        // ends at exactly 200 records or at the end of the file.
        return records.size() < sampleSize;
    });
    for (const CsvRecord &record : records) {
        QStringList fields;
        for (const QByteArray &field : record.fields)
            fields.append(TextEncodings::decode(field, encoding).trimmed());
        ++widths[int(fields.size())];
        result.records.append(fields);
    }
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        // The most common width wins, and a tie goes to the wider one. With 50 records of 3 fields
        // and 50 of 5 fields, the width is 5.
        if (it.value() > result.consistent || (it.value() == result.consistent && it.key() > result.width)) {
            result.width = it.key();
            result.consistent = it.value();
        }
    }
    return result;
}

bool looksLikeDate(const QString &value)
{
    // A value passes if any of the three orders parses it, so the date order need not be known
    // yet.
    for (const DateOrder order : {DateOrder::YearMonthDay, DateOrder::DayMonthYear, DateOrder::MonthDayYear}) {
        if (ImportValues::parseDate(value, order).isValid())
            return true;
    }
    return false;
}

bool looksLikeAmount(const QString &value)
{
    double amount = 0;
    // The value counts as an amount if it parses with the second argument set either way.
    return ImportValues::parseAmount(value, false, &amount) || ImportValues::parseAmount(value, true, &amount);
}

// A record of titles: some text, and nothing that reads as a date or an amount.
bool textOnly(const QStringList &record)
{
    // An all-empty record is not titles, and neither is one holding any date or amount.
    return std::any_of(record.cbegin(), record.cend(), [](const QString &value) { return !value.isEmpty(); }) &&
           std::none_of(record.cbegin(), record.cend(),
                        [](const QString &value) { return looksLikeDate(value) || looksLikeAmount(value); });
}

QStringList column(const QVector<QStringList> &rows, int index)
{
    QStringList values;
    for (const QStringList &row : rows)
        values.append(row.value(index));
    return values;
}

// Share of the non-empty values that pass; 0 when all are empty.
template <typename Test> double share(const QStringList &values, Test test)
{
    int filled = 0;
    int passed = 0;
    for (const QString &value : values) {
        if (value.isEmpty())
            continue;
        ++filled;
        passed += test(value) ? 1 : 0;
    }
    // For example, the values "", "1.00", "x" and "2.00" give 3 filled and 2 passed, a share of
    // about 0.67.
    return filled == 0 ? 0 : double(passed) / filled;
}

// The first column not taken yet whose title holds one of the words.
int titled(const QStringList &titles, const QStringList &words, const QVector<int> &taken)
{
    // The outer loop runs over the words, so an earlier word wins over an earlier column. Matching
    // is a substring test on the case-folded title, so "Value date" matches "date".
    for (const QString &word : words) {
        for (int i = 0; i < titles.size(); ++i) {
            if (!taken.contains(i) && titles.at(i).toCaseFolded().contains(word))
                return i;
        }
    }
    return -1;
}

void guessColumnsFromTitles(const QStringList &titles, CsvOptions &options)
{
    QVector<int> taken;
    // Records a found column so later searches pass it over, and returns the column unchanged; -1
    // is not recorded.
    const auto take = [&taken](int column) {
        if (column >= 0)
            taken.append(column);
        return column;
    };
    // A title naming both sides ("Debit/Credit") says which side, not how much.
    for (int i = 0; i < titles.size(); ++i) {
        const QString title = titles.at(i).toCaseFolded();
        // This runs before the in/out search, so a "Debit/Credit" title is taken first and is not
        // matched later as "debit" or "credit". All matching columns are taken, and the last one
        // becomes the type column.
        if (title == QLatin1String("type") || title.contains(QLatin1String("debit/credit")) ||
            title.contains(QLatin1String("cr/dr")) || title.contains(QLatin1String("dr/cr")))
            options.typeColumn = take(i);
    }
    options.dateColumn = take(titled(titles,
                                     {QStringLiteral("date"), QStringLiteral("datum"), QStringLiteral("fecha"),
                                      QStringLiteral("buchungstag"), QStringLiteral("posted")},
                                     taken));
    options.amountColumn = take(titled(titles,
                                       {QStringLiteral("amount"), QStringLiteral("betrag"), QStringLiteral("montant"),
                                        QStringLiteral("importe"), QStringLiteral("bedrag"), QStringLiteral("sum")},
                                       taken));
    // Money in and money out are looked for only when no single amount column was found.
    if (options.amountColumn < 0) {
        options.inColumn = take(titled(titles,
                                       {QStringLiteral("paid in"), QStringLiteral("money in"), QStringLiteral("credit"),
                                        QStringLiteral("deposit"), QStringLiteral("inflow"), QStringLiteral("haben")},
                                       taken));
        options.outColumn =
            take(titled(titles,
                        {QStringLiteral("paid out"), QStringLiteral("money out"), QStringLiteral("debit"),
                         QStringLiteral("withdrawal"), QStringLiteral("outflow"), QStringLiteral("soll")},
                        taken));
    }
    options.categoryColumn = take(titled(titles,
                                         {QStringLiteral("category"), QStringLiteral("kategorie"),
                                          QStringLiteral("catégorie"), QStringLiteral("categoria")},
                                         taken));
    // The category search runs first and takes its column, so a "Category name" title is not
    // picked up here by "name".
    const QStringList noteWords = {QStringLiteral("payee"),       QStringLiteral("name"),
                                   QStringLiteral("description"), QStringLiteral("notes"),
                                   QStringLiteral("memo"),        QStringLiteral("details"),
                                   QStringLiteral("reference"),   QStringLiteral("verwendungszweck"),
                                   QStringLiteral("text")};
    options.notesColumn = take(titled(titles, noteWords, taken));
    // The second notes column is the next untaken column matching the same words.
    if (options.notesColumn >= 0)
        options.secondNotesColumn = take(titled(titles, noteWords, taken));
}

void guessColumnsFromValues(const QVector<QStringList> &rows, int width, CsvOptions &options)
{
    for (int i = 0; i < width; ++i) {
        const QStringList values = column(rows, i);
        // Columns already given a role by their titles are left alone.
        const bool taken = i == options.dateColumn || i == options.amountColumn || i == options.inColumn ||
                           i == options.outColumn || i == options.notesColumn || i == options.categoryColumn ||
                           i == options.typeColumn || i == options.secondNotesColumn;
        if (taken)
            continue;
        // Each column gets at most one role, and the first column that qualifies wins it. A date
        // column needs 80% of its filled values to read as dates. An amount column needs all of
        // them to read as amounts, and only when no amount or in/out column exists. A notes column
        // needs fewer than half to read as amounts.
        if (options.dateColumn < 0 && share(values, looksLikeDate) >= 0.8)
            options.dateColumn = i;
        else if (options.amountColumn < 0 && options.inColumn < 0 && options.outColumn < 0 &&
                 share(values, looksLikeAmount) == 1.0)
            options.amountColumn = i;
        else if (options.notesColumn < 0 && share(values, looksLikeAmount) < 0.5)
            options.notesColumn = i;
    }
}

} // namespace

namespace CsvGuesser {

CsvOptions guess(QIODevice &device, const ReadProgress &progress, bool *cancelled, QString *refusal)
{
    CsvOptions options;
    device.seek(0);
    const QByteArray head = device.read(HeadSize);
    options.encoding = TextEncodings::guess(head);
    // The single quote is chosen only when the head has no double quote and some field opens with
    // ' after a comma, a semicolon or at the start of the file.
    if (!head.contains('"') && (head.contains(",'") || head.contains(";'") || head.startsWith('\'')))
        options.quote = '\'';

    Sample best;
    // Strict comparisons keep the earlier separator on a full tie. A width below 2 is skipped, as
    // a separator absent from the file gives one field per record. If no separator passes, ','
    // stays and the sample is empty.
    for (const char separator : {',', ';', '\t', '|'}) {
        Sample candidate = sample(device, separator, options.quote, options.encoding);
        if (candidate.width < 2)
            continue;
        if (candidate.consistent > best.consistent ||
            (candidate.consistent == best.consistent && candidate.width > best.width)) {
            best = std::move(candidate);
            options.separator = separator;
        }
    }

    // The first data row: the first full-width record holding a date and an amount, else the first
    // holding a date. The last record of titles before it names the columns, and every record after
    // the titles is data: one that cannot be read is shown with its reason, not passed over.
    // Without titles the data starts at the first full-width record with a date or an amount.
    const auto fullWidth = [&best](int i) { return best.records.at(i).size() == best.width; };
    int found = -1;
    // The first round needs an amount beside a date, and the second round accepts a date alone.
    // Values that also read as dates do not count as the amount.
    for (const bool needAmount : {true, false}) {
        for (int i = 0; i < best.records.size() && found < 0; ++i) {
            const QStringList &record = best.records.at(i);
            if (!fullWidth(i) || std::none_of(record.cbegin(), record.cend(), looksLikeDate))
                continue;
            if (!needAmount || std::any_of(record.cbegin(), record.cend(), [](const QString &value) {
                    return !looksLikeDate(value) && looksLikeAmount(value);
                }))
                found = i;
        }
    }
    if (found >= 0) {
        // Searches backward, so the titles nearest above the data win.
        for (int i = found - 1; i >= 0 && options.headerRow < 0; --i) {
            if (fullWidth(i) && textOnly(best.records.at(i)))
                options.headerRow = i;
        }
    } else {
        // No record reads as data: the first full-width one may still be the titles.
        for (int i = 0; i < best.records.size(); ++i) {
            if (!fullWidth(i))
                continue;
            if (textOnly(best.records.at(i)))
                options.headerRow = i;
            break;
        }
    }
    // Without titles, headerRow is -1, so this gives 0 before the refinement below.
    options.firstDataRow = options.headerRow + 1;
    if (options.headerRow < 0 && found >= 0) {
        options.firstDataRow = found;
        // Without titles, data starts at the first full-width record that is not text-only. For
        // example, with a short record 0, a full-width amount-only record 1 and a found record 2,
        // it starts at 1.
        for (int i = 0; i < found; ++i) {
            if (fullWidth(i) && !textOnly(best.records.at(i))) {
                options.firstDataRow = i;
                break;
            }
        }
    }

    QVector<QStringList> data;
    // Only full-width records feed the value-based guesses and the decimal guess.
    for (int i = options.firstDataRow; i < best.records.size(); ++i) {
        if (best.records.at(i).size() == best.width)
            data.append(best.records.at(i));
    }
    // Titles are applied first, so the values only fill roles the titles left open.
    if (options.headerRow >= 0)
        guessColumnsFromTitles(best.records.at(options.headerRow), options);
    guessColumnsFromValues(data, best.width, options);

    // The file is read once more, whole but a record at a time: its encoding, every date (a
    // month-first file may show no day past the 12th for months), and whether it is past a limit.
    ImportValues::DateOrderTally dates;
    TextEncodings::Sniffer sniffer;
    int index = 0;
    device.seek(0);
    const CsvRecords::Scan scan = CsvRecords::read(
        device, options.separator, options.quote,
        [&](CsvRecord &&record) {
            // index counts every record, including those before the data. Only full-width records
            // are tallied, and the date field's bytes are read as Latin-1.
            if (index++ >= options.firstDataRow && options.dateColumn >= 0 && record.fields.size() == best.width)
                dates.add(QString::fromLatin1(record.fields.at(options.dateColumn)));
            // Returning true reads the file to its end.
            return true;
        },
        progress, [&sniffer](const char *data, qint64 size) { sniffer.add(data, size); });
    if (cancelled)
        *cancelled = scan.end == CsvRecords::Scan::End::Cancelled;
    if (refusal)
        *refusal = scan.error();
    // When the pass was cancelled or refused, the encoding stays the head's guess, and the date
    // order and decimal comma keep their defaults.
    if (scan.end != CsvRecords::Scan::End::Done)
        return options;
    options.encoding = sniffer.guess();
    if (options.dateColumn >= 0)
        dates.best(&options.dateOrder, ImportValues::localeDateOrder());
    QStringList amounts;
    for (const int index : {options.amountColumn, options.inColumn, options.outColumn}) {
        if (index >= 0)
            amounts += column(data, index);
    }
    // The amounts come only from the sampled data rows, not from the whole file.
    options.decimalComma = ImportValues::guessDecimalComma(amounts);
    return options;
}

CsvOptions guess(const QByteArray &bytes)
{
    // QBuffer takes a non-const QByteArray pointer, hence the copy. This guess runs without
    // progress or a way to report cancellation.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return guess(buffer);
}

} // namespace CsvGuesser
