#include "CsvRecords.h"

#include <csv.h>

#include <memory>
#include <new>

namespace {

struct Collector
{
    QVector<CsvRecord> records;
    CsvRecord current;
    int line = 1;
    int limit = -1;
    bool full() const { return limit >= 0 && records.size() >= limit; }
};

void onField(void *data, size_t length, void *context)
{
    auto *collector = static_cast<Collector *>(context);
    if (collector->current.fields.isEmpty())
        collector->current.line = collector->line;
    collector->current.fields.append(QByteArray(static_cast<const char *>(data), qsizetype(length)));
}

void onRecord(int, void *context)
{
    auto *collector = static_cast<Collector *>(context);
    if (!collector->full())
        collector->records.append(std::move(collector->current));
    collector->current = CsvRecord();
}

struct ParserFree
{
    void operator()(csv_parser *parser) const noexcept { csv_free(parser); }
};

} // namespace

namespace CsvRecords {

QVector<CsvRecord> split(const QByteArray &bytes, char separator, char quote, int limit)
{
    csv_parser parser;
    if (csv_init(&parser, 0) != 0)
        return {};
    std::unique_ptr<csv_parser, ParserFree> owner(&parser);
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_quote(&parser, static_cast<unsigned char>(quote));
    Collector collector;
    collector.limit = limit;
    // Fed a line at a time, so that every record knows the line it starts on.
    const auto feed = [&parser, &collector](const char *data, size_t size) {
        // libcsv takes less than it was given only when it cannot grow its field buffer.
        if (csv_parse(&parser, data, size, onField, onRecord, &collector) != size)
            throw std::bad_alloc();
    };
    qsizetype start = 0;
    while (start < bytes.size() && !collector.full()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        feed(bytes.constData() + start, size_t(end - start));
        start = end;
        ++collector.line;
    }
    if (collector.full())
        return collector.records;
    // A line end ends every record except one still inside its quotes: a record that the end of
    // the input still has to finish after it was never closed. The line end this adds to that
    // field is taken off again.
    feed("\n", 1);
    const qsizetype ended = collector.records.size();
    csv_fini(&parser, onField, onRecord, &collector);
    if (collector.records.size() > ended) {
        CsvRecord &last = collector.records.last();
        last.unclosedQuote = true;
        if (!last.fields.isEmpty() && last.fields.last().endsWith('\n'))
            last.fields.last().chop(1);
    }
    return collector.records;
}

} // namespace CsvRecords
