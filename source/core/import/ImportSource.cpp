#include "ImportSource.h"

#include "CsvGuesser.h"
#include "CsvReader.h"
#include "ImportValues.h"
#include "OfxReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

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
    if (checked.utf16)
        source.m_bytes = std::move(checked.utf8);
    else
        source.m_path = path;
    source.m_format = ImportFile::detect(path, checked.head);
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
    LoadedImport loaded = load(path, ReadProgress());
    *error = loaded.error;
    return std::move(loaded.source);
}

std::unique_ptr<QIODevice> ImportSource::open(QString *error) const
{
    if (m_path.isEmpty()) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(m_bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    auto file = std::make_unique<QFile>(m_path);
    if (!file->open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("Import", "The file \"%1\" cannot be read: %2")
                     .arg(QFileInfo(m_path).fileName(), file->errorString());
        return nullptr;
    }
    return file;
}

SourceRows ImportSource::read(const ReadProgress &progress) const
{
    SourceRows rows;
    const std::unique_ptr<QIODevice> device = open(&rows.error);
    if (!device)
        return rows;
    switch (m_format) {
    case ImportFormat::Csv:
        rows = CsvReader::read(*device, csvOptions, progress);
        break;
    case ImportFormat::Qif:
        rows = QifReader::read(*device, qifConventions, progress);
        break;
    case ImportFormat::Ofx:
        rows = OfxReader::read(device->readAll(), ofxNotes, progress);
        break;
    }
    if (!leftOutStatements.isEmpty())
        rows.rows.removeIf([this](const SourceRow &row) { return leftOutStatements.contains(row.account); });
    if (turnSigns || sentenceCase) {
        for (SourceRow &row : rows.rows) {
            if (turnSigns)
                row.amount = -row.amount;
            if (sentenceCase)
                row.notes = ImportValues::sentenceCase(row.notes);
        }
    }
    return rows;
}

SourceRows ImportSource::read(const std::vector<ImportSource> &sources, const ReadProgress &progress)
{
    if (sources.size() == 1)
        return sources.front().read(progress);
    SourceRows all;
    const qint64 count = qint64(sources.size());
    constexpr qint64 Share = 1000; // of the bar for each file
    for (qint64 index = 0; index < count; ++index) {
        const ImportSource &source = sources[std::size_t(index)];
        ReadProgress part;
        if (progress) {
            part = [&progress, index, count](qint64 done, qint64 total) {
                return progress(index * Share + (total > 0 ? done * Share / total : 0), count * Share);
            };
        }
        SourceRows rows = source.read(part);
        all.files.append(source.name());
        if (rows.cancelled) {
            all.rows.clear();
            all.cancelled = true;
            return all;
        }
        if (!rows.error.isEmpty() && all.error.isEmpty())
            all.error = QCoreApplication::translate("Import", "%1: %2").arg(source.name(), rows.error);
        if (all.rows.size() + rows.rows.size() > ImportLimits::MaxRows) {
            all.rows.clear();
            all.error = ImportLimits::tooManyRows();
            return all;
        }
        const auto file = quint16(index);
        for (SourceRow &row : rows.rows)
            row.file = file;
        for (AccountStatement &statement : rows.statements)
            statement.file = file;
        all.rows.append(std::move(rows.rows));
        all.statements.append(std::move(rows.statements));
    }
    return all;
}

QStringList ImportSource::csvColumnTitles() const
{
    QString error;
    if (m_format != ImportFormat::Csv)
        return {};
    const std::unique_ptr<QIODevice> device = open(&error);
    return device ? CsvReader::columnTitles(*device, csvOptions) : QStringList();
}
