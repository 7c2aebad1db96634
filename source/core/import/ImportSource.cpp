#include "ImportSource.h"

#include "CsvGuesser.h"
#include "CsvReader.h"
#include "OfxReader.h"

ImportSource::ImportSource(const QString &fileName, const QByteArray &bytes)
    : m_bytes(bytes), m_format(ImportFile::detect(fileName, bytes))
{
    if (m_format == ImportFormat::Csv)
        csvOptions = CsvGuesser::guess(m_bytes);
    else if (m_format == ImportFormat::Qif)
        qifConventions = QifReader::guess(m_bytes);
}

std::optional<ImportSource> ImportSource::load(const QString &path, QString *error)
{
    QByteArray bytes;
    if (!ImportFile::load(path, &bytes, error))
        return std::nullopt;
    return ImportSource(path, bytes);
}

SourceRows ImportSource::read() const
{
    switch (m_format) {
    case ImportFormat::Csv:
        return CsvReader::read(m_bytes, csvOptions);
    case ImportFormat::Qif:
        return QifReader::read(m_bytes, qifConventions);
    case ImportFormat::Ofx:
        return OfxReader::read(m_bytes);
    }
    return {};
}

QStringList ImportSource::csvColumnTitles() const
{
    return m_format == ImportFormat::Csv ? CsvReader::columnTitles(m_bytes, csvOptions) : QStringList();
}
