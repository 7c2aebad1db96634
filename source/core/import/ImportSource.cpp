/*
 * Holds one file to import, kept either as bytes in memory or as a path that is opened anew each
 * time, together with its detected format and the reading options guessed for it. load checks a
 * file on disk, keeps converted bytes only when the file was UTF-16, and guesses CSV options or
 * QIF conventions. open then gives a fresh device over whichever form is kept. Reading hands rows
 * to a RowSink through ChangingSink, which drops rows of left-out statements and applies the sign
 * and case options to each batch; several files go into one sink, with each row and statement
 * stamped with its file's index.
 */
#include "ImportSource.h"

#include "CsvGuesser.h"
#include "CsvReader.h"
#include "ImportValues.h"
#include "OfxReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// For bytes already in memory, the format is detected from the name and at most the first 64 KiB,
// while options are guessed from all the bytes; OFX needs no guess.
ImportSource::ImportSource(const QString &fileName, const QByteArray &bytes)
    : m_name(QFileInfo(fileName).fileName()), m_bytes(bytes),
      m_format(ImportFile::detect(fileName, bytes.left(64 * 1024)))
{
    if (m_format == ImportFormat::Csv)
        csvOptions = CsvGuesser::guess(m_bytes);
    else if (m_format == ImportFormat::Qif)
        qifConventions = QifReader::guess(m_bytes);
}

LoadedImport ImportSource::load(const QString &path, const ReadProgress &progress)
{
    LoadedImport loaded;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.error =
            QCoreApplication::translate("Import", "The file \"%1\" cannot be read: %2").arg(name, file.errorString());
        return loaded;
    }
    // The check and the guess each pass over the file once: each has half of the bar.
    const qint64 size = std::max<qint64>(1, file.size());
    // Maps one pass's progress onto half of the bar: a pass that has done d reports offset + d/2
    // of size, so in a 1000-byte file the guess at 600 bytes reports 500 + 300 = 800 of 1000. With
    // no callback, it gives an empty ReadProgress.
    const auto half = [&progress, size](qint64 offset) -> ReadProgress {
        if (!progress)
            return {};
        return [&progress, offset, size](qint64 done, qint64) { return progress(offset + done / 2, size); };
    };
    ImportFile::Checked checked = ImportFile::check(file, name, half(0));
    if (!checked.ok) {
        loaded.error = checked.error;
        loaded.cancelled = checked.cancelled;
        return loaded;
    }
    ImportSource source;
    source.m_name = name;
    // A UTF-16 file keeps the UTF-8 bytes the check made; any other file is read again from its
    // path, so its bytes are not held in memory.
    if (checked.utf16)
        source.m_bytes = std::move(checked.utf8);
    else
        source.m_path = path;
    source.m_format = ImportFile::detect(path, checked.head);
    // OFX needs no guess; CSV and QIF are opened once more here so their content can be guessed
    // from.
    if (source.m_format != ImportFormat::Ofx) {
        QString error;
        const std::unique_ptr<QIODevice> device = source.open(&error);
        if (!device) {
            loaded.error = error;
            return loaded;
        }
        if (source.m_format == ImportFormat::Csv) {
            bool cancelled = false;
            source.csvOptions = CsvGuesser::guess(*device, half(size / 2), &cancelled, &loaded.error);
            // A cancelled or failed guess returns no source, and the guess's error is kept.
            if (cancelled || !loaded.error.isEmpty()) {
                loaded.cancelled = cancelled;
                return loaded;
            }
        } else {
            source.qifConventions = QifReader::guess(*device);
        }
    }
    loaded.source = std::move(source);
    return loaded;
}

std::optional<ImportSource> ImportSource::load(const QString &path, QString *error)
{
    // The error is copied even when it is empty, so the caller's text is cleared when loading
    // succeeds.
    LoadedImport loaded = load(path, ReadProgress());
    *error = loaded.error;
    return std::move(loaded.source);
}

qint64 ImportSource::size() const
{
    // A source kept by path asks the file system each time, so its size follows the file.
    return m_path.isEmpty() ? m_bytes.size() : QFileInfo(m_path).size();
}

std::unique_ptr<QIODevice> ImportSource::open(QString *error) const
{
    // Each call gives a new device at the start, so the guess, the column titles and the reading
    // each pass over the content on their own.
    if (m_path.isEmpty()) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(m_bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    auto file = std::make_unique<QFile>(m_path);
    // Only a path can fail to open; error is written then and left untouched on success.
    if (!file->open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("Import", "The file \"%1\" cannot be read: %2")
                     .arg(QFileInfo(m_path).fileName(), file->errorString());
        return nullptr;
    }
    return file;
}

namespace {

// Passes rows on to another sink, each batch changed on its way.
class ChangingSink final : public RowSink
{
public:
    using Change = std::function<void(QVector<SourceRow> &rows)>;
    ChangingSink(RowSink &to, Change change) : m_to(to), m_change(std::move(change)) {}
    // The change runs on each batch before the next sink sees it, so it may also remove rows.
    void take(QVector<SourceRow> &rows) override
    {
        m_change(rows);
        m_to.take(rows);
    }
    // Counts and truncation go straight to the inner sink, because this sink holds no rows itself.
    int count() const override { return m_to.count(); }
    void truncate(int count) override { m_to.truncate(count); }

private:
    RowSink &m_to;
    Change m_change;
};

// Runs a reading against a RowList and moves the collected rows into the result, replacing
// whatever rows it held.
SourceRows collected(const std::function<SourceRows(RowSink &)> &read)
{
    RowList list;
    SourceRows rows = read(list);
    rows.rows = list.takeRows();
    return rows;
}

} // namespace

SourceRows ImportSource::read(const ReadProgress &progress) const
{
    return collected([&](RowSink &sink) { return read(sink, progress); });
}

SourceRows ImportSource::read(const std::vector<ImportSource> &sources, const ReadProgress &progress)
{
    return collected([&](RowSink &sink) { return read(sources, sink, progress); });
}

SourceRows ImportSource::read(RowSink &sink, const ReadProgress &progress) const
{
    // Rows of left-out statements go first, so the sign and case changes are spent only on rows
    // that stay. With turnSigns on, a row of -12.50 reaches the sink as 12.50.
    ChangingSink changing(sink, [this](QVector<SourceRow> &rows) {
        if (!leftOutStatements.isEmpty())
            rows.removeIf([this](const SourceRow &row) { return leftOutStatements.contains(row.account); });
        if (!turnSigns && !sentenceCase)
            return;
        for (SourceRow &row : rows) {
            if (turnSigns)
                row.amount = -row.amount;
            if (sentenceCase)
                row.notes = ImportValues::sentenceCase(row.notes);
        }
    });
    SourceRows rows;
    const std::unique_ptr<QIODevice> device = open(&rows.error);
    if (!device)
        return rows;
    switch (m_format) {
    case ImportFormat::Csv:
        // CSV is read in batches straight into the changing sink; QIF and OFX return all their
        // rows at once, and those rows then go through the same sink as a single batch.
        return CsvReader::read(*device, csvOptions, changing, progress);
    case ImportFormat::Qif:
        rows = QifReader::read(*device, qifConventions, progress);
        break;
    case ImportFormat::Ofx:
        rows = OfxReader::read(device->readAll(), ofxNotes, progress);
        break;
    }
    changing.take(rows.rows);
    // The rows now live in the sink; the result keeps only the rest of the outcome.
    rows.rows = {};
    return rows;
}

SourceRows ImportSource::read(const std::vector<ImportSource> &sources, RowSink &sink, const ReadProgress &progress)
{
    // A single file is read as it is: its rows are not stamped here and no files list is built.
    if (sources.size() == 1)
        return sources.front().read(sink, progress);
    SourceRows all;
    // Rows already in the sink before this call stay; a cancel or an overflow truncates back to
    // this count.
    const int start = sink.count();
    const qint64 count = qint64(sources.size());
    // Each file gets an equal 1000 parts of the bar whatever its size: the second of three files
    // at half done reports 1000 + 500 of 3000.
    constexpr qint64 Share = 1000; // of the bar for each file
    for (qint64 index = 0; index < count; ++index) {
        const ImportSource &source = sources[std::size_t(index)];
        ReadProgress part;
        if (progress) {
            part = [&progress, index, count](qint64 done, qint64 total) {
                return progress(index * Share + (total > 0 ? done * Share / total : 0), count * Share);
            };
        }
        // Rows and statements of this file get its index in sources, which matches its place in
        // the result's files list.
        const auto file = quint16(index);
        ChangingSink named(sink, [file](QVector<SourceRow> &rows) {
            for (SourceRow &row : rows)
                row.file = file;
        });
        SourceRows rows = source.read(named, part);
        // The name is appended before the cancel check, so files stays in line with the indexes
        // given.
        all.files.append(source.name());
        if (rows.cancelled) {
            // A cancel drops every row this call added, from all files, and stops.
            sink.truncate(start);
            all.cancelled = true;
            return all;
        }
        // Only the first error is kept, prefixed with its file's name; reading goes on with the
        // next file.
        if (!rows.error.isEmpty() && all.error.isEmpty())
            all.error = QCoreApplication::translate("Import", "%1: %2").arg(source.name(), rows.error);
        // The limit counts the rows this call added across all files and is checked after each
        // file; once it is passed, all of those rows are dropped.
        if (sink.count() - start > ImportLimits::MaxRows) {
            sink.truncate(start);
            all.error = ImportLimits::tooManyRows();
            return all;
        }
        for (AccountStatement &statement : rows.statements)
            statement.file = file;
        all.statements.append(std::move(rows.statements));
    }
    return all;
}

QStringList ImportSource::csvColumnTitles() const
{
    QString error;
    // Only a CSV has column titles; other formats give an empty list, and so does a failed open,
    // whose error is discarded.
    if (m_format != ImportFormat::Csv)
        return {};
    const std::unique_ptr<QIODevice> device = open(&error);
    return device ? CsvReader::columnTitles(*device, csvOptions) : QStringList();
}
