/*
 * Turns the records that CsvRecords splits into SourceRows. read() first checks that a date column
 * and some amount column are chosen, then scans the device once: it skips records before
 * firstDataRow and the header row, reads every other record through readRecord and hands the rows
 * to a RowSink in batches of RowSink::BatchRows. A row that cannot be read carries its reason in
 * its own error and does not fail the file. A cancel, a scan error or more than
 * ImportLimits::MaxRows rows truncates the sink back to the count it had on entry. A DateCache and
 * a set of category names, both local to one read, keep repeated texts from being parsed or stored
 * again.
 */
#include "CsvReader.h"

#include "CsvRecords.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Decodes one field in the chosen encoding and trims it; a negative or missing column gives an
// empty string, which the callers treat as an empty cell.
QString field(const CsvRecord &record, int column, TextEncoding encoding)
{
    if (column < 0 || column >= record.fields.size())
        return {};
    return TextEncodings::decode(record.fields.at(column), encoding).trimmed();
}

// What a type column's word says about the amount's sign; 0 for a word we do not know.
int typeSign(const QString &word, bool *refund)
{
    static const QStringList outWords = {QStringLiteral("expense"), QStringLiteral("debit"), QStringLiteral("dr"),
                                         QStringLiteral("withdrawal"), QStringLiteral("payment")};
    static const QStringList inWords = {QStringLiteral("income"), QStringLiteral("credit"), QStringLiteral("cr"),
                                        QStringLiteral("deposit")};
    // Case folding makes "Debit", "DEBIT" and "debit" the same word.
    const QString folded = word.toCaseFolded();
    *refund = folded == QLatin1String("refund");
    if (*refund || inWords.contains(folded))
        return 1;
    // Example: "Payment" folds to "payment" and gives -1; "Transfer" is in neither list and gives
    // 0, so the amount keeps its own sign.
    return outWords.contains(folded) ? -1 : 0;
}

// Names the date order in the message for a date that cannot be read; the empty return after the
// switch covers a value outside the three cases.
QString dateOrderText(DateOrder order)
{
    switch (order) {
    case DateOrder::DayMonthYear:
        return QCoreApplication::translate("Import", "day-month-year");
    case DateOrder::MonthDayYear:
        return QCoreApplication::translate("Import", "month-day-year");
    case DateOrder::YearMonthDay:
        return QCoreApplication::translate("Import", "year-month-day");
    }
    return {};
}

// The days of a file, each text read once: a file repeats its days over many rows.
class DateCache
{
public:
    explicit DateCache(DateOrder order) : m_order(order) {}
    QDate operator()(const QString &text)
    {
        // Past this many distinct texts, new ones are still parsed but no longer stored, so a file
        // whose dates all differ cannot grow the hash without bound.
        constexpr int MaxTexts = 100000;
        const auto found = m_dates.constFind(text);
        if (found != m_dates.cend())
            return found.value();
        // An invalid date is cached too, so a bad text repeated over many rows is parsed only
        // once.
        const QDate date = ImportValues::parseDate(text, m_order);
        if (m_dates.size() < MaxTexts)
            m_dates.insert(text, date);
        return date;
    }

private:
    DateOrder m_order;
    QHash<QString, QDate> m_dates;
};

// Every failure leaves the row with its line and an error and returns at once, so no later field
// of a bad row is read. lastColumn is the highest of the date and amount columns.
SourceRow readRecord(const CsvRecord &record, const CsvOptions &options, int lastColumn, DateCache &dates)
{
    SourceRow row;
    row.at.line = record.line;
    const auto origin = [&row] { return row.origin(); }; // made only for a row that cannot be read
    if (record.unclosedQuote) {
        row.error = QCoreApplication::translate("Import", "%1: a quoted field is not closed.").arg(origin());
        return row;
    }
    // Example: with the date in column 0 and the amount in column 3, lastColumn is 3, and a record
    // of 2 fields reports "only 2 of 4 fields".
    if (record.fields.size() <= lastColumn) {
        row.error = QCoreApplication::translate("Import", "%1: only %2 of %3 fields.")
                        .arg(origin())
                        .arg(record.fields.size())
                        .arg(lastColumn + 1);
        return row;
    }
    const TextEncoding encoding = options.encoding;
    const QString dateText = field(record, options.dateColumn, encoding);
    row.date = dates(dateText);
    if (!row.date.isValid()) {
        row.error = QCoreApplication::translate("Import", "%1: the date \"%2\" cannot be read as %3.")
                        .arg(origin(), dateText, dateOrderText(options.dateOrder));
        return row;
    }
    // An unchosen or empty column reads as 0 and succeeds, so either side of an in/out pair may be
    // blank; only text that parseAmount rejects sets the error.
    const auto readAmount = [&](int column, double *amount) {
        const QString text = field(record, column, encoding);
        if (column < 0 || text.isEmpty()) {
            *amount = 0;
            return true;
        }
        if (ImportValues::parseAmount(text, options.decimalComma, amount))
            return true;
        row.error = QCoreApplication::translate("Import", "%1: the amount \"%2\" is not a number.").arg(origin(), text);
        return false;
    };
    if (options.amountColumn >= 0) {
        // With a single amount column a blank cell is an error, unlike the in/out pair, where one
        // side may be blank.
        if (field(record, options.amountColumn, encoding).isEmpty()) {
            row.error = QCoreApplication::translate("Import", "%1: the amount is empty.").arg(origin());
            return row;
        }
        if (!readAmount(options.amountColumn, &row.amount))
            return row;
    } else {
        double in = 0;
        double out = 0;
        if (!readAmount(options.inColumn, &in) || !readAmount(options.outColumn, &out))
            return row;
        // Both sides blank or unchosen leaves no amount at all, which is an error even though each
        // side alone read as 0.
        if (field(record, options.inColumn, encoding).isEmpty() &&
            field(record, options.outColumn, encoding).isEmpty()) {
            row.error = QCoreApplication::translate("Import", "%1: the amount is empty.").arg(origin());
            return row;
        }
        // Signs in the file are dropped: in counts up and out counts down. For example, in "" and
        // out "-12.50" give 0 - 12.5 = -12.5.
        row.amount = std::abs(in) - std::abs(out);
    }
    if (options.typeColumn >= 0) {
        const int sign = typeSign(field(record, options.typeColumn, encoding), &row.refund);
        // A known type word sets the sign whatever the amount's own sign: "debit" with 40 or -40
        // gives -40.
        if (sign != 0)
            row.amount = sign * std::abs(row.amount);
    }
    // One notes column is taken as it stands (libcsv already drops the spaces around an unquoted
    // field), so that our own export comes back unchanged; two are joined like payee and memo.
    if (options.secondNotesColumn < 0) {
        // The bounds check is done here because field() would trim the text.
        if (options.notesColumn >= 0 && options.notesColumn < record.fields.size())
            row.notes = TextEncodings::decode(record.fields.at(options.notesColumn), encoding);
    } else {
        row.notes = ImportValues::joinNotes(field(record, options.notesColumn, encoding),
                                            field(record, options.secondNotesColumn, encoding));
    }
    // simplified() collapses inner runs of spaces, so "Food  and drink" and "Food and drink"
    // become one category name.
    row.category = field(record, options.categoryColumn, encoding).simplified();
    return row;
}

} // namespace

namespace CsvReader {

SourceRows read(QIODevice &device, const CsvOptions &options, RowSink &sink, const ReadProgress &progress)
{
    SourceRows result;
    // Both checks on the options come before the device is touched, so a bad choice of columns
    // reads nothing.
    if (options.dateColumn < 0) {
        result.error = QCoreApplication::translate("Import", "Choose the column that holds the date.");
        return result;
    }
    if (options.amountColumn < 0 && options.inColumn < 0 && options.outColumn < 0) {
        result.error = QCoreApplication::translate("Import", "Choose the column that holds the amount.");
        return result;
    }
    // Notes, type and category columns are left out of lastColumn: a row that lacks them is still
    // read, with those fields empty.
    const int lastColumn = std::max({options.dateColumn, options.amountColumn, options.inColumn, options.outColumn});
    // A file names few categories over and over: each name is held once.
    QSet<QString> categories;
    DateCache dates(options.dateOrder);
    // The sink may already hold rows from earlier files; start marks where this file's rows begin,
    // so a failure removes only them.
    const int start = sink.count();
    RowTally tally;
    QVector<SourceRow> batch;
    batch.reserve(RowSink::BatchRows);
    int index = 0;
    bool tooMany = false;
    const CsvRecords::Scan scan = CsvRecords::read(
        device, options.separator, options.quote,
        [&](CsvRecord &&record) {
            // index counts every record, the header and skipped ones included, so headerRow and
            // firstDataRow are record positions, not line numbers.
            const int i = index++;
            if (i < options.firstDataRow || i == options.headerRow)
                return true;
            // The limit is checked before the row is made, and returning false ends the scan at
            // the first record past MaxRows.
            if (tally.rows() >= ImportLimits::MaxRows) {
                tooMany = true;
                return false;
            }
            SourceRow row = readRecord(record, options, lastColumn, dates);
            if (!row.category.isEmpty())
                row.category = *categories.insert(row.category);
            tally.add(row);
            batch.append(std::move(row));
            // Full batches go to the sink as they fill, so at most BatchRows rows wait here.
            if (batch.size() >= RowSink::BatchRows) {
                sink.take(batch);
                batch.clear();
            }
            return true;
        },
        progress);
    // A cancel is checked first, so a cancelled read reports no error, only cancelled.
    if (scan.end == CsvRecords::Scan::End::Cancelled) {
        sink.truncate(start);
        result.cancelled = true;
        return result;
    }
    if (tooMany || !scan.error().isEmpty()) {
        sink.truncate(start);
        // A scan stopped by the lambda for too many rows ends as Stopped, which has no message of
        // its own, so the limit's message comes from tooMany.
        result.error = tooMany ? ImportLimits::tooManyRows() : scan.error();
        return result;
    }
    // The last, partly filled batch is handed over only once the failure paths have been passed.
    if (!batch.isEmpty())
        sink.take(batch);
    // Errors of single rows stay on their rows; the tally over all rows gives the file's error, if
    // any.
    result.error = tally.error();
    return result;
}

SourceRows read(QIODevice &device, const CsvOptions &options, const ReadProgress &progress)
{
    RowList list;
    // The rows gathered in a RowList are moved into the result, so this caller gets them in
    // result.rows.
    SourceRows result = read(device, options, list, progress);
    result.rows = list.takeRows();
    return result;
}

SourceRows read(const QByteArray &bytes, const CsvOptions &options)
{
    // QBuffer takes a pointer to an array it may change, so the const input is copied into a local
    // array that outlives the read.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer, options);
}

QStringList columnTitles(QIODevice &device, const CsvOptions &options)
{
    // Enough records to reach both the header row and the first data row; for example, headerRow 0
    // and firstDataRow 1 read 2 records.
    const int wanted = std::max(options.headerRow, options.firstDataRow) + 1;
    QVector<CsvRecord> records;
    CsvRecords::read(device, options.separator, options.quote, [&](CsvRecord &&record) {
        records.append(std::move(record));
        // Returning false once `wanted` records are held stops the scan there.
        return records.size() < wanted;
    });
    QStringList titles;
    // The column count follows the first data row, not the header, so a header of another width
    // does not change it; with too few records there are no titles.
    const int count = options.firstDataRow < records.size() ? int(records.at(options.firstDataRow).fields.size()) : 0;
    for (int column = 0; column < count; ++column) {
        QString title;
        if (options.headerRow >= 0 && options.headerRow < records.size())
            title = field(records.at(options.headerRow), column, options.encoding);
        // An empty header cell, or no header row, gives a 1-based placeholder such as "Column 3".
        titles.append(title.isEmpty() ? QCoreApplication::translate("Import", "Column %1").arg(column + 1) : title);
    }
    return titles;
}

QStringList columnTitles(const QByteArray &bytes, const CsvOptions &options)
{
    // Copied for the same reason as in read(): QBuffer needs an array it may write to.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return columnTitles(buffer, options);
}

} // namespace CsvReader
