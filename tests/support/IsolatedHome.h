#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// Points the home folder and the XDG folders at a temporary folder for the whole test program, so
// that nothing it does (the trash above all, the documents folder, the settings file) reaches the
// real user's files. Create it in main() before the application object and before anything asks
// QStandardPaths; it holds in QStandardPaths test mode as well (that mode lives under the home).
class IsolatedHome final
{
public:
    IsolatedHome()
    {
        const auto set = [this](const char *variable, const QString &sub) {
            const QString folder = m_dir.filePath(sub);
            QDir().mkpath(folder);
            qputenv(variable, QFile::encodeName(folder));
        };
        set("HOME", QStringLiteral("home"));
        set("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
        set("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
        set("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
    }
    IsolatedHome(const IsolatedHome &) = delete;
    IsolatedHome &operator=(const IsolatedHome &) = delete;

    QString path() const { return m_dir.path(); }

    // Where the trash keeps the files moved into it.
    static QString trashFiles()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
    }

private:
    QTemporaryDir m_dir;
};
