#include "ImportFile.h"

#include "OfxReader.h"

#include <QFile>
#include <QFileInfo>

namespace ImportFile {

bool load(const QString &path, QByteArray *bytes, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file \"%1\" cannot be read: %2").arg(name, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("The file \"%1\" cannot be read: %2").arg(name, file.errorString());
        return false;
    }
    if (bytes->trimmed().isEmpty()) {
        *error = QStringLiteral("The file \"%1\" is empty.").arg(name);
        return false;
    }
    // Text files of the kinds we read never hold a zero byte (UTF-16 is not among them).
    const qsizetype zero = bytes->indexOf('\0');
    if (zero >= 0) {
        const int line = int(bytes->left(zero).count('\n')) + 1;
        *error = QStringLiteral("The file \"%1\" is not a text file: line %2 holds a zero byte.").arg(name).arg(line);
        bytes->clear();
        return false;
    }
    return true;
}

ImportFormat detect(const QString &path, const QByteArray &bytes)
{
    if (OfxReader::looksLikeOfx(bytes))
        return ImportFormat::Ofx;
    if (bytes.trimmed().startsWith("!Type:") || bytes.trimmed().startsWith("!Option:") ||
        bytes.trimmed().startsWith("!Account"))
        return ImportFormat::Qif;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("qif"))
        return ImportFormat::Qif;
    if (suffix == QLatin1String("ofx") || suffix == QLatin1String("qfx"))
        return ImportFormat::Ofx;
    return ImportFormat::Csv;
}

} // namespace ImportFile
