#pragma once

#include "CsvOptions.h"
#include "ImportFile.h"
#include "ImportLimits.h"
#include "OfxReader.h"
#include "QifReader.h"
#include "SourceRow.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
struct LoadedImport;

// One file opened for the import, as a dialog works with it: its format, the options guessed for
// it (which the dialog may change) and its rows read under the options as they are now. A file is
// read from the disk each time, a piece at a time, so that only the rows are held, not its bytes.
class ImportSource final
{
public:
    // Bytes held in memory under a file name (the name's extension helps to tell the format).
    ImportSource(const QString &fileName, const QByteArray &bytes);

    // Checks a file and guesses its options; the progress sees the passes over a large file.
    static LoadedImport load(const QString &path, const ReadProgress &progress = {});
    // As above; nothing when it cannot be imported (or was cancelled), with the reason in *error.
    static std::optional<ImportSource> load(const QString &path, QString *error);

    ImportFormat format() const { return m_format; }
    // The file's name (without its folder), as the import names it.
    const QString &name() const { return m_name; }
    // The file's size in bytes.
    qint64 size() const;
    // Read again by read(); CSV options matter for CSV files, the conventions for QIF files, the
    // notes for OFX files.
    CsvOptions csvOptions;
    QifReader::Conventions qifConventions;
    OfxReader::Notes ofxNotes = OfxReader::Notes::NameAndMemo;
    // A file whose amounts are the wrong way round: every sign turned.
    bool turnSigns = false;
    // Notes in capitals only written in sentence case (ImportValues::sentenceCase).
    bool sentenceCase = false;
    // The account statements (AccountStatement::number) whose rows are left out.
    QSet<quint16> leftOutStatements;

    // The rows under the options above; the file's statements are all listed, also those left out.
    SourceRows read(const ReadProgress &progress = {}) const;
    // The files one after the other, each row naming its file (in `files`); a file that cannot be
    // read as a whole makes the error, named by the file. The progress runs once over them all.
    static SourceRows read(const std::vector<ImportSource> &sources, const ReadProgress &progress = {});
    // As the two above, the rows going to `sink` a batch at a time as they are read (a large
    // file's rows never all exist as read); the result holds none.
    SourceRows read(RowSink &sink, const ReadProgress &progress = {}) const;
    static SourceRows read(const std::vector<ImportSource> &sources, RowSink &sink,
                           const ReadProgress &progress = {});
    // The CSV columns' titles under the current options; empty for other formats.
    QStringList csvColumnTitles() const;

private:
    ImportSource() = default;
    // The file opened anew (or the bytes held); null with *error when it cannot be opened.
    std::unique_ptr<QIODevice> open(QString *error) const;

    QString m_path; // empty when the bytes are held
    QString m_name;
    QByteArray m_bytes;
    ImportFormat m_format = ImportFormat::Csv;
};

// A file loaded for the import, or why not.
struct LoadedImport
{
    std::optional<ImportSource> source;
    QString error; // why the file cannot be imported
    bool cancelled = false;
};
