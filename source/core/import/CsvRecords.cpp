#include "CsvRecords.h"

#include <QBuffer>
#include <csv.h>

#include <memory>

namespace {

// Pieces fed to the parser: a line, or a part of a long one.
constexpr qint64 PieceSize = 16 * 1024;
constexpr qint64 ProgressStep = 512 * 1024;

struct Collector
{
    const CsvRecords::Take *take = nullptr;
    CsvRecord current;
    int line = 1;
    bool stopped = false;
    bool tooManyFields = false;
};

void onField(void *data, size_t length, void *context)
{
    auto *collector = static_cast<Collector *>(context);
    if (collector->stopped)
        return;
    if (collector->current.fields.isEmpty())
        collector->current.line = collector->line;
    if (collector->current.fields.size() >= CsvRecords::MaxFields) {
        collector->tooManyFields = true;
        return;
    }
    collector->current.fields.append(QByteArray(static_cast<const char *>(data), qsizetype(length)));
}

void onRecord(int, void *context)
{
    auto *collector = static_cast<Collector *>(context);
    if (collector->stopped || collector->tooManyFields)
        return;
    if (!(*collector->take)(std::move(collector->current)))
        collector->stopped = true;
    collector->current = CsvRecord();
}

struct ParserFree
{
    void operator()(csv_parser *parser) const noexcept { csv_free(parser); }
};

} // namespace

namespace CsvRecords {

QString Scan::error() const
{
    switch (end) {
    case End::FieldTooLong:
        return ImportLimits::fieldTooLong(line);
    case End::TooManyFields:
        return QStringLiteral("Line %1 holds more than %2 values, the most the import reads in one row: the file is "
                              "no bank statement it can read.")
            .arg(line)
            .arg(MaxFields);
    default:
        return {};
    }
}

Scan read(QIODevice &device, char separator, char quote, const Take &take, const ReadProgress &progress,
          const std::function<void(const char *, qint64)> &rawBytes)
{
    Scan scan;
    csv_parser parser;
    if (csv_init(&parser, 0) != 0)
        return scan;
    std::unique_ptr<csv_parser, ParserFree> owner(&parser);
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_quote(&parser, static_cast<unsigned char>(quote));
    Collector collector;
    collector.take = &take;
    const qint64 total = device.size();
    qint64 reported = 0;
    char lastVisible = 0; // the file's last byte that is no white space
    char piece[PieceSize];
    // Fed a line at a time (a long line in pieces), so that every record knows the line it starts on.
    for (;;) {
        const qint64 size = device.readLine(piece, sizeof piece);
        if (size <= 0)
            break;
        if (rawBytes)
            rawBytes(piece, size);
        for (qint64 i = size - 1; i >= 0; --i) {
            if (!QChar::isSpace(uchar(piece[i]))) {
                lastVisible = piece[i];
                break;
            }
        }
        csv_parse(&parser, piece, size_t(size), onField, onRecord, &collector);
        if (collector.stopped) {
            scan.end = Scan::End::Stopped;
            return scan;
        }
        if (collector.tooManyFields || parser.entry_pos > size_t(ImportLimits::MaxFieldBytes)) {
            scan.end = collector.tooManyFields ? Scan::End::TooManyFields : Scan::End::FieldTooLong;
            scan.line = collector.current.fields.isEmpty() ? collector.line : collector.current.line;
            return scan;
        }
        if (piece[size - 1] == '\n')
            ++collector.line;
        const qint64 done = device.pos();
        if (progress && done - reported >= ProgressStep) {
            reported = done;
            if (!progress(done, total)) {
                scan.end = Scan::End::Cancelled;
                return scan;
            }
        }
    }
    // Still in a quoted field at the end, and the file does not end on its closing quote: the
    // quote was never closed (a closed last field without a line end also leaves it set).
    const bool unclosed = parser.quoted != 0 && lastVisible != quote;
    if (unclosed)
        collector.current.unclosedQuote = true;
    // The last record, when the file does not end on a line break, is handed over here.
    csv_fini(&parser, onField, onRecord, &collector);
    if (collector.stopped)
        scan.end = Scan::End::Stopped;
    return scan;
}

QVector<CsvRecord> split(const QByteArray &bytes, char separator, char quote, int limit)
{
    QVector<CsvRecord> records;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    if (limit == 0)
        return records;
    read(buffer, separator, quote, [&](CsvRecord &&record) {
        records.append(std::move(record));
        return limit < 0 || records.size() < limit;
    });
    return records;
}

} // namespace CsvRecords
