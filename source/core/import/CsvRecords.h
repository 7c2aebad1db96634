#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

// One record of a CSV file: its fields as bytes and the line it starts on (1-based).
struct CsvRecord
{
    int line = 0;
    QList<QByteArray> fields;
    bool unclosedQuote = false; // the file ended inside a quoted field
};

// Splits CSV bytes into records with libcsv. The separator and quote are ASCII, so the bytes can
// be split before they are decoded in any of the encodings we read. Empty lines make no record.
namespace CsvRecords {

// At most `limit` records (all when negative).
QVector<CsvRecord> split(const QByteArray &bytes, char separator, char quote, int limit = -1);

} // namespace CsvRecords
