#include "CsvRecords.h"

#include <QBuffer>
#include <QCoreApplication>
#include <csv.h>

#include <memory>
#include <new>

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
    bool fieldTooLong = false;
    // Set for the records that only the end of the input finishes: a quote never closed.
    bool atEnd = false;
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
    if (length > size_t(ImportLimits::MaxFieldBytes)) {
        collector->fieldTooLong = true;
        return;
    }
    collector->current.fields.append(QByteArray(static_cast<const char *>(data), qsizetype(length)));
}

void onRecord(int, void *context)
{
    auto *collector = static_cast<Collector *>(context);
    if (collector->stopped || collector->tooManyFields || collector->fieldTooLong)
        return;
    if (collector->atEnd) {
        // The line end fed after the input went into the open field: take it off again.
        CsvRecord &record = collector->current;
        record.unclosedQuote = true;
        if (!record.fields.isEmpty() && record.fields.last().endsWith('\n'))
            record.fields.last().chop(1);
    }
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
        return QCoreApplication::translate(
                   "Import", "Line %1 holds more than %2 values, the most the import reads in one row: the file is "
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
    char piece[PieceSize];
    // libcsv takes less than it was given only when it cannot grow its field buffer.
    const auto feed = [&parser, &collector](const char *data, size_t size) {
        if (csv_parse(&parser, data, size, onField, onRecord, &collector) != size)
            throw std::bad_alloc();
    };
    // Fed a line at a time (a long line in pieces), so that every record knows the line it starts on.
    for (;;) {
        const qint64 size = device.readLine(piece, sizeof piece);
        if (size <= 0)
            break;
        if (rawBytes)
            rawBytes(piece, size);
        feed(piece, size_t(size));
        if (collector.stopped) {
            scan.end = Scan::End::Stopped;
            return scan;
        }
        // The field still open is measured by the buffer the parser has grown for it.
        if (collector.tooManyFields || collector.fieldTooLong ||
            csv_get_buffer_size(&parser) > size_t(ImportLimits::MaxFieldBytes) + PieceSize) {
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
    // A line end ends every record except one still inside its quotes, so what the end of the
    // input still has to finish after it was never closed.
    feed("\n", 1);
    if (collector.fieldTooLong) {
        scan.end = Scan::End::FieldTooLong;
        scan.line = collector.current.fields.isEmpty() ? collector.line : collector.current.line;
        return scan;
    }
    collector.atEnd = true;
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
