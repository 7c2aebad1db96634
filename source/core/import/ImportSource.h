#pragma once

#include "CsvOptions.h"
#include "ImportFile.h"
#include "QifReader.h"
#include "SourceRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// One file opened for the import, as a dialog works with it: its format, the options guessed for
// it (which the dialog may change) and its rows read under the options as they are now.
class ImportSource final
{
public:
    // The file's bytes under its name (the name's extension helps to tell the format).
    ImportSource(const QString &fileName, const QByteArray &bytes);
    // Loads a file; nothing when it cannot be imported, with the reason in *error.
    static std::optional<ImportSource> load(const QString &path, QString *error);

    ImportFormat format() const { return m_format; }
    // Read again by read(); CSV options matter for CSV files, the conventions for QIF files.
    CsvOptions csvOptions;
    QifReader::Conventions qifConventions;

    SourceRows read() const;
    // The CSV columns' titles under the current options; empty for other formats.
    QStringList csvColumnTitles() const;

private:
    QByteArray m_bytes;
    ImportFormat m_format = ImportFormat::Csv;
};
