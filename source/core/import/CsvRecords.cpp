#include "CsvRecords.h"

#include <csv.h>

#include <memory>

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
    qsizetype start = 0;
    while (start < bytes.size() && !collector.full()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        csv_parse(&parser, bytes.constData() + start, size_t(end - start), onField, onRecord, &collector);
        start = end;
        ++collector.line;
    }
    if (collector.full())
        return collector.records;
    // Still in a quoted field at the end, and the file does not end on its closing quote: the
    // quote was never closed (a closed last field without a line end also leaves it set).
    const bool unclosed = parser.quoted != 0 && !bytes.trimmed().endsWith(quote);
    csv_fini(&parser, onField, onRecord, &collector);
    if (unclosed && !collector.records.isEmpty())
        collector.records.last().unclosedQuote = true;
    return collector.records;
}

} // namespace CsvRecords
