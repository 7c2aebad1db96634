#pragma once

#include "ImportLimits.h"

#include <QByteArray>
#include <QList>
#include <QVector>

#include <functional>

class QIODevice;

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

// Most fields in one record: a longer record is no bank statement's row.
constexpr int MaxFields = 1000;

struct Scan
{
    enum class End { Done, Stopped, Cancelled, FieldTooLong, TooManyFields } end = End::Done;
    int line = 0; // where the field too long or the record too wide starts
    QString error() const;
};
// Takes one record; false stops the reading.
using Take = std::function<bool(CsvRecord &&record)>;

// Reads the device from where it stands, a piece at a time, so that only the record being read
// is held; `rawBytes` (when set) sees every piece of the file as read.
Scan read(QIODevice &device, char separator, char quote, const Take &take, const ReadProgress &progress = {},
          const std::function<void(const char *data, qint64 size)> &rawBytes = {});
// At most `limit` records (all when negative).
QVector<CsvRecord> split(const QByteArray &bytes, char separator, char quote, int limit = -1);

} // namespace CsvRecords
