/*
 * Builds the one-line operating-system description in the form "<system> <name> Version
 * <major>.<minor> Build <build> <extra>". windowsText maps the family, version and service-pack
 * text to a Windows name. linuxText takes the name from an os-release text and the numbers from
 * the kernel release. current reads an os-release file and passes it to linuxText. All three paths
 * format their result through described.
 */
#include "OsVersionText.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace OsVersionText {

namespace {

QString windowsName(Family family, int major, int minor, const QString &servicePack)
{
    // In the 9x family, only major version 4 is known. Its minor version and the first letter of
    // the service-pack text pick the name, and any other minor gives an empty name.
    if (family == Family::Win9x) {
        if (major != 4)
            return QStringLiteral("9x version (unknown)");
        switch (minor) {
        case 0:
            return servicePack.startsWith(QLatin1Char('B')) || servicePack.startsWith(QLatin1Char('C'))
                       ? QStringLiteral("95 OSR2")
                       : QStringLiteral("95");
        case 10:
            return servicePack.startsWith(QLatin1Char('A')) ? QStringLiteral("98 SE") : QStringLiteral("98");
        case 90:
            return QStringLiteral("ME");
        default:
            return QString();
        }
    }
    if (family == Family::WinNT) {
        // In the NT family, any major version up to 4 is "NT". Major 5 is split by minor, 6.0 is
        // "Vista", and every other version gets the "Future" text.
        if (major <= 4)
            return QStringLiteral("NT");
        if (major == 5) {
            switch (minor) {
            case 0:
                return QStringLiteral("2000");
            case 1:
                return QStringLiteral("XP");
            case 2:
                return QStringLiteral("Server 2003");
            default:
                return QString();
            }
        }
        if (major == 6 && minor == 0)
            return QStringLiteral("Vista");
        return QStringLiteral("Future Windows version (unknown)");
    }
    return QString();
}

QString described(const QString &system, const QString &name, int major, int minor, int build, const QString &extra)
{
    // An empty name still leaves its separating spaces, so the result then holds two spaces in a
    // row.
    return QStringLiteral("%1 %2 Version %3.%4 Build %5 %6")
        .arg(system, name)
        .arg(major)
        .arg(minor)
        .arg(build)
        .arg(extra);
}

// One value of an os-release text, its shell quoting removed.
QString osReleaseValue(const QString &osRelease, const QString &key)
{
    // With the multiline option, ^ and $ match at each line, and . does not cross a line break, so
    // the capture is the rest of the first line that starts with the key.
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(osRelease);
    if (!match.hasMatch())
        return QString();
    QString value = match.captured(1).trimmed();
    // Quotes are removed only when the same quote character opens and closes the value. For
    // example, NAME="Some OS" gives Some OS, while an unmatched quote is kept as it is.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return value;
}

} // namespace

QString windowsText(Family family, int major, int minor, int build, const QString &servicePack)
{
    // The service-pack text appears as the extra only for NT. For 9x it only helps choose the
    // name, and Family::Other gets an empty name.
    return described(QStringLiteral("Microsoft Windows"), windowsName(family, major, minor, servicePack), major, minor,
                     build, family == Family::WinNT ? servicePack : QString());
}

QString linuxText(const QString &osRelease, const QString &kernelRelease)
{
    QString name = osReleaseValue(osRelease, QStringLiteral("PRETTY_NAME"));
    if (name.isEmpty())
        name = osReleaseValue(osRelease, QStringLiteral("NAME"));
    if (name.isEmpty())
        name = QStringLiteral("Linux");
    // "6.1.0-18-amd64": version 6.1, build 0.
    const QRegularExpressionMatch numbers =
        QRegularExpression(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?")).match(kernelRelease);
    // A version part that is missing gives an empty capture, which becomes 0. A kernel release
    // that does not start with a digit gives 0.0 Build 0.
    return described(QStringLiteral("Linux"), name, numbers.captured(1).toInt(), numbers.captured(2).toInt(),
                     numbers.captured(3).toInt(), kernelRelease);
}

QString current()
{
    QString osRelease;
    // The first file that opens is used, and at most 64 KiB of it is read. If neither opens, the
    // text stays empty and the name falls back to "Linux".
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            osRelease = QString::fromUtf8(file.read(64 * 1024));
            break;
        }
    }
    return linuxText(osRelease, QSysInfo::kernelVersion());
}

} // namespace OsVersionText
