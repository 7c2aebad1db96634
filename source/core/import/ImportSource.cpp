#include "ImportSource.h"

#include "CsvGuesser.h"
#include "CsvReader.h"
#include "OfxReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

ImportSource::ImportSource(const QString &fileName, const QByteArray &bytes)
    : m_bytes(bytes), m_format(ImportFile::detect(fileName, bytes.left(64 * 1024)))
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
    SourceRows failed;
    const std::unique_ptr<QIODevice> device = open(&failed.error);
    if (!device)
        return failed;
    switch (m_format) {
    case ImportFormat::Csv:
        return CsvReader::read(*device, csvOptions, progress);
    case ImportFormat::Qif:
        return QifReader::read(*device, qifConventions, progress);
    case ImportFormat::Ofx:
        return OfxReader::read(device->readAll(), progress);
    }
    return {};
}

QStringList ImportSource::csvColumnTitles() const
{
    QString error;
    if (m_format != ImportFormat::Csv)
        return {};
    const std::unique_ptr<QIODevice> device = open(&error);
    return device ? CsvReader::columnTitles(*device, csvOptions) : QStringList();
}
