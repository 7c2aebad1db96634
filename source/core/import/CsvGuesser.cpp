#include "CsvGuesser.h"

#include "CsvRecords.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

constexpr int sampleSize = 200;

struct Sample
{
    QVector<QStringList> records; // decoded fields
    int width = 0;                // the most common number of fields
    int consistent = 0;           // records with that many fields
};

Sample sample(const QByteArray &bytes, char separator, char quote, TextEncoding encoding)
{
    Sample result;
    QHash<int, int> widths;
    for (const CsvRecord &record : CsvRecords::split(bytes, separator, quote, sampleSize)) {
        QStringList fields;
        for (const QByteArray &field : record.fields)
            fields.append(TextEncodings::decode(field, encoding).trimmed());
        ++widths[int(fields.size())];
        result.records.append(fields);
    }
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (it.value() > result.consistent || (it.value() == result.consistent && it.key() > result.width)) {
            result.width = it.key();
            result.consistent = it.value();
        }
    }
    return result;
}

bool looksLikeDate(const QString &value)
{
    for (const DateOrder order : {DateOrder::YearMonthDay, DateOrder::DayMonthYear, DateOrder::MonthDayYear}) {
        if (ImportValues::parseDate(value, order).isValid())
            return true;
    }
    return false;
}

bool looksLikeAmount(const QString &value)
{
    double amount = 0;
    return ImportValues::parseAmount(value, false, &amount) || ImportValues::parseAmount(value, true, &amount);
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
    return filled == 0 ? 0 : double(passed) / filled;
}

// The first column not taken yet whose title holds one of the words.
int titled(const QStringList &titles, const QStringList &words, const QVector<int> &taken)
{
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
    const auto take = [&taken](int column) {
        if (column >= 0)
            taken.append(column);
        return column;
    };
    // A title naming both sides ("Debit/Credit") says which side, not how much.
    for (int i = 0; i < titles.size(); ++i) {
        const QString title = titles.at(i).toCaseFolded();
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
    const QStringList noteWords = {QStringLiteral("payee"),       QStringLiteral("name"),
                                   QStringLiteral("description"), QStringLiteral("notes"),
                                   QStringLiteral("memo"),        QStringLiteral("details"),
                                   QStringLiteral("reference"),   QStringLiteral("verwendungszweck"),
                                   QStringLiteral("text")};
    options.notesColumn = take(titled(titles, noteWords, taken));
    if (options.notesColumn >= 0)
        options.secondNotesColumn = take(titled(titles, noteWords, taken));
}

void guessColumnsFromValues(const QVector<QStringList> &rows, int width, CsvOptions &options)
{
    for (int i = 0; i < width; ++i) {
        const QStringList values = column(rows, i);
        const bool taken = i == options.dateColumn || i == options.amountColumn || i == options.inColumn ||
                           i == options.outColumn || i == options.notesColumn || i == options.categoryColumn ||
                           i == options.typeColumn || i == options.secondNotesColumn;
        if (taken)
            continue;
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

CsvOptions guess(const QByteArray &bytes)
{
    CsvOptions options;
    options.encoding = TextEncodings::guess(bytes);
    if (!bytes.contains('"') && (bytes.contains(",'") || bytes.contains(";'") || bytes.startsWith('\'')))
        options.quote = '\'';

    Sample best;
    for (const char separator : {',', ';', '\t', '|'}) {
        Sample candidate = sample(bytes, separator, options.quote, options.encoding);
        if (candidate.width < 2)
            continue;
        if (candidate.consistent > best.consistent ||
            (candidate.consistent == best.consistent && candidate.width > best.width)) {
            best = std::move(candidate);
            options.separator = separator;
        }
    }

    // The first data row: the first full-width record holding a date and an amount, else the first
    // holding a date; a full-width record just before it holding no date names the columns.
    options.firstDataRow = -1;
    for (const bool needAmount : {true, false}) {
        for (int i = 0; i < best.records.size() && options.firstDataRow < 0; ++i) {
            const QStringList &record = best.records.at(i);
            if (record.size() != best.width || std::none_of(record.cbegin(), record.cend(), looksLikeDate))
                continue;
            if (!needAmount || std::any_of(record.cbegin(), record.cend(), [](const QString &value) {
                    return !looksLikeDate(value) && looksLikeAmount(value);
                }))
                options.firstDataRow = i;
        }
    }
    options.firstDataRow = std::max(0, options.firstDataRow);
    const int before = options.firstDataRow - 1;
    if (before >= 0 && best.records.at(before).size() == best.width &&
        std::none_of(best.records.at(before).cbegin(), best.records.at(before).cend(), looksLikeDate))
        options.headerRow = before;

    QVector<QStringList> data;
    for (int i = options.firstDataRow; i < best.records.size(); ++i) {
        if (best.records.at(i).size() == best.width)
            data.append(best.records.at(i));
    }
    if (options.headerRow >= 0)
        guessColumnsFromTitles(best.records.at(options.headerRow), options);
    guessColumnsFromValues(data, best.width, options);

    if (options.dateColumn >= 0) {
        // Every date of the file: a month-first file may show no day past the 12th for months.
        QStringList dates = column(data, options.dateColumn);
        if (best.records.size() >= sampleSize) {
            dates.clear();
            const QVector<CsvRecord> all = CsvRecords::split(bytes, options.separator, options.quote);
            for (int i = options.firstDataRow; i < all.size(); ++i) {
                if (all.at(i).fields.size() == best.width)
                    dates.append(TextEncodings::decode(all.at(i).fields.at(options.dateColumn), options.encoding));
            }
        }
        ImportValues::guessDateOrder(dates, &options.dateOrder);
    }
    QStringList amounts;
    for (const int index : {options.amountColumn, options.inColumn, options.outColumn}) {
        if (index >= 0)
            amounts += column(data, index);
    }
    options.decimalComma = ImportValues::guessDecimalComma(amounts);
    return options;
}

} // namespace CsvGuesser
