#include "Storage.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <SimpleIni.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

struct Storage::Ini {
    Ini()
    {
        data.SetUnicode(true);
        data.SetSpaces(false);
        // Values with a line break or outer blanks (legal in file names) go into "<<<" blocks
        // instead of being cut at the line end or trimmed on the next read.
        data.SetMultiLine(true);
    }

    CSimpleIniA data;
};

namespace
{

const QString kDefaultSection = QStringLiteral("DM");
const QByteArray kBlockEnd = QByteArrayLiteral("END_OF_TEXT"); // the block terminator SimpleIni writes
// Ours holds a few paths and layout numbers; anything this large is not a settings file.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

struct KeyPath {
    QByteArray section;
    QByteArray key;
};

// Splits at the last backslash; no backslash means the default section. Empty parts name nothing.
std::optional<KeyPath> splitPath(const QString &path)
{
    const int split = path.lastIndexOf(QLatin1Char('\\'));
    const QString section = split < 0 ? kDefaultSection : path.left(split);
    const QString key = path.mid(split + 1);
    if (section.isEmpty() || key.isEmpty())
        return std::nullopt;
    return KeyPath{section.toUtf8(), key.toUtf8()};
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmedRight(QByteArray line)
{
    while (!line.isEmpty() && isBlank(line.back()))
        line.chop(1);
    return line;
}

// SimpleIni's test for the line that closes a "<<<" block: blanks after the tag do not count, but
// the line's first character always does (a line of blanks is not an empty tag).
bool endsBlock(const QByteArray &line, const QByteArray &tag)
{
    QByteArray text = line;
    while (text.size() > 1 && isBlank(text.back()))
        text.chop(1);
    return text.compare(tag, Qt::CaseInsensitive) == 0;
}

// True when the file's permission bits let nobody (or not this user) write it. Root may write any
// file, so the bits are read rather than trusting open() or access() alone.
bool isWriteProtected(const QString &fileName)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(QFile::encodeName(fileName).constData(), W_OK) != 0 && errno == EACCES;
}

bool hasOuterBlanks(const QByteArray &text)
{
    return !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
}

// Why SimpleIni could not give this value back unchanged after a save and a load; empty when it can.
QString valueProblem(const QByteArray &value)
{
    if (value.contains('\0'))
        return Storage::tr("it contains a NUL character");
    if (value.contains('\r'))
        return Storage::tr("it contains a carriage return");
    if (value.startsWith("<<<"))
        return Storage::tr("it begins with \"<<<\"");
    if (value.contains('\n') || hasOuterBlanks(value)) {
        for (const QByteArray &line : value.split('\n')) {
            if (trimmedRight(line).compare(kBlockEnd, Qt::CaseInsensitive) == 0)
                return Storage::tr("it contains a line reading \"%1\"").arg(QString::fromLatin1(kBlockEnd));
        }
    }
    return QString();
}

// Section and key names that would not read back as the same name.
QString nameProblem(const KeyPath &path)
{
    const auto hasAny = [](const QByteArray &name, const char *chars) {
        for (const char *c = chars; *c; ++c) {
            if (name.contains(*c))
                return true;
        }
        return name.contains('\0');
    };
    if (hasAny(path.section, "]\r\n") || hasOuterBlanks(path.section))
        return Storage::tr("the section name \"%1\" is not valid").arg(QString::fromUtf8(path.section));
    if (hasAny(path.key, "=\r\n") || hasOuterBlanks(path.key) || path.key.startsWith('[') ||
        path.key.startsWith(';') || path.key.startsWith('#'))
        return Storage::tr("the key name \"%1\" is not valid").arg(QString::fromUtf8(path.key));
    return QString();
}

// True when every byte of data is something SimpleIni reads and writes back: UTF-8 text made of
// blank lines, comments, section lines, key=value lines and "<<<" blocks. Anything else would be
// dropped silently by the next save.
bool isSettingsText(QByteArray data)
{
    if (data.contains('\0'))
        return false;
    // Stateless: a character cut off by the end of the file counts as an error instead of waiting
    // in the decoder for bytes that never come.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(data); // decoding is lazy: only the conversion runs it
    if (decoder.hasError())
        return false;

    data.replace("\r\n", "\n");
    data.replace('\r', '\n');
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);

    std::optional<QByteArray> blockEnd;
    for (const QByteArray &rawLine : data.split('\n')) {
        if (blockEnd) {
            if (endsBlock(rawLine, *blockEnd))
                blockEnd.reset();
            continue;
        }
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (!line.contains(']'))
                return false;
            continue;
        }
        const int equals = line.indexOf('=');
        if (equals <= 0)
            return false;
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (value.startsWith("<<<"))
            blockEnd = value.mid(3);
    }
    // SimpleIni takes an unclosed block up to the end of the file and writes it back closed: the text
    // would change on the first write.
    return !blockEnd;
}

const char *rawValue(const CSimpleIniA &ini, const QByteArray &section, const QByteArray &key)
{
    return ini.GetValue(section.constData(), key.constData(), nullptr);
}

} // namespace

Storage::Storage(const QString &fileName) : m_fileName(fileName), m_ini(std::make_unique<Ini>())
{
    load();
}

Storage::~Storage() = default;

QString Storage::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quillary.ini");
}

void Storage::load()
{
    const QFileInfo info(m_fileName);
    if (!info.exists())
        return;

    if (!info.isFile()) {
        m_status = Status::Unreadable;
        m_lastError = Storage::tr("The settings file %1 is not a regular file. Default settings are used "
                                  "and the settings cannot be saved.")
                          .arg(QDir::toNativeSeparators(m_fileName));
        return;
    }

    QByteArray data;
    if (info.size() <= kMaxFileSize) {
        QFile file(m_fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            m_status = Status::Unreadable;
            m_lastError = Storage::tr("The settings file %1 cannot be read: %2. Default settings are used "
                                      "and the file is left unchanged.")
                              .arg(QDir::toNativeSeparators(m_fileName), file.errorString());
            return;
        }
        data = file.read(kMaxFileSize + 1);
        if (file.error() != QFileDevice::NoError) {
            m_status = Status::Unreadable;
            m_lastError = Storage::tr("The settings file %1 cannot be read: %2. Default settings are used "
                                      "and the file is left unchanged.")
                              .arg(QDir::toNativeSeparators(m_fileName), file.errorString());
            return;
        }
    }

    if (info.size() > kMaxFileSize || data.size() > kMaxFileSize || !isSettingsText(data) ||
        m_ini->data.LoadData(data.constData(), size_t(data.size())) < 0) {
        m_ini = std::make_unique<Ini>();
        m_status = Status::Damaged;
        m_lastError = Storage::tr("The settings file %1 is damaged. Default settings are used; the file is "
                                  "kept as %1.damaged when settings are next saved.")
                          .arg(QDir::toNativeSeparators(m_fileName));
        return;
    }

    if (isWriteProtected(m_fileName)) {
        m_status = Status::ReadOnly;
        m_lastError = readOnlyMessage();
    }
}

QString Storage::readOnlyMessage() const
{
    return Storage::tr("The settings file %1 is read-only. Quillary uses the settings it holds, but "
                       "changes to them cannot be saved.")
        .arg(QDir::toNativeSeparators(m_fileName));
}

bool Storage::fail(const QString &message)
{
    m_lastError = message;
    return false;
}

bool Storage::keepDamagedCopy()
{
    if (!QFileInfo::exists(m_fileName)) {
        m_damagedKept = true; // gone meanwhile: nothing left to keep
        return true;
    }
    // A second name for the same bytes: costs no disk space, cannot be cut short, and the file stays
    // in place should the following write fail. Where links are not supported, move it aside instead.
    const QString base = m_fileName + QStringLiteral(".damaged");
    const QByteArray original = QFile::encodeName(m_fileName);
    QString copy = base;
    int error = 0;
    for (int n = 1;; ++n) {
        error = ::link(original.constData(), QFile::encodeName(copy).constData()) == 0 ? 0 : errno;
        if (error != EEXIST)
            break;
        copy = base + QLatin1Char('.') + QString::number(n);
    }
    if (error != 0 && QFile::rename(m_fileName, copy))
        error = 0;
    if (error != 0) {
        return fail(Storage::tr("The damaged settings file %1 could not be kept as %2: %3. The settings "
                                "were not saved and the file is left unchanged.")
                        .arg(QDir::toNativeSeparators(m_fileName), QDir::toNativeSeparators(copy),
                             QString::fromLocal8Bit(std::strerror(error))));
    }
    m_damagedCopy = copy;
    m_damagedKept = true;
    return true;
}

bool Storage::save()
{
    const QString shownName = QDir::toNativeSeparators(m_fileName);
    if (m_status == Status::Unreadable) {
        return fail(Storage::tr("The settings were not saved: the settings file %1 could not be read when "
                                "Quillary started, so it is not replaced.")
                        .arg(shownName));
    }
    // Also checked here: the file may have been made read-only while the program ran.
    if (m_status == Status::ReadOnly || isWriteProtected(m_fileName))
        return fail(readOnlyMessage());
    if (m_status == Status::Damaged && !m_damagedKept && !keepDamagedCopy())
        return false;

    std::string text;
    if (m_ini->data.Save(text) < 0)
        return fail(Storage::tr("The settings could not be prepared for saving (out of memory)."));

    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (!QDir().mkpath(folder)) {
        return fail(Storage::tr("The settings were not saved: the folder %1 cannot be created.")
                        .arg(QDir::toNativeSeparators(folder)));
    }

    QString reason;
    if (!AtomicFile::write(m_fileName, QByteArray::fromStdString(text), &reason)) {
        return fail(Storage::tr("The settings could not be saved to %1: %2. The file is left unchanged.")
                        .arg(shownName, reason));
    }

    m_status = Status::Ok;
    m_lastError.clear();
    return true;
}

bool Storage::valueStored(const QString &path) const
{
    const auto keyPath = splitPath(path);
    return keyPath && rawValue(m_ini->data, keyPath->section, keyPath->key);
}

QString Storage::readString(const QString &path, const QString &defaultValue) const
{
    const auto keyPath = splitPath(path);
    const char *value = keyPath ? rawValue(m_ini->data, keyPath->section, keyPath->key) : nullptr;
    return value ? QString::fromUtf8(value) : defaultValue;
}

bool Storage::writeString(const QString &path, const QString &value)
{
    const auto keyPath = splitPath(path);
    if (!keyPath)
        return fail(Storage::tr("The setting \"%1\" has no section or key name.").arg(path));
    QString problem = nameProblem(*keyPath);
    const QByteArray utf8 = value.toUtf8();
    if (problem.isEmpty())
        problem = valueProblem(utf8);
    if (!problem.isEmpty())
        return fail(Storage::tr("The setting \"%1\" cannot be saved: %2.").arg(path, problem));

    if (m_ini->data.SetValue(keyPath->section.constData(), keyPath->key.constData(), utf8.constData()) < 0)
        return fail(Storage::tr("The setting \"%1\" cannot be saved: out of memory.").arg(path));
    return save();
}

int Storage::readInteger(const QString &path, int defaultValue) const
{
    const auto keyPath = splitPath(path);
    const char *value = keyPath ? rawValue(m_ini->data, keyPath->section, keyPath->key) : nullptr;
    if (!value)
        return defaultValue;
    const QByteArray text = QByteArray(value).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool Storage::writeInteger(const QString &path, int value)
{
    return writeString(path, QString::number(value));
}

bool Storage::readBool(const QString &path, bool defaultValue) const
{
    const auto keyPath = splitPath(path);
    const char *value = keyPath ? rawValue(m_ini->data, keyPath->section, keyPath->key) : nullptr;
    if (!value)
        return defaultValue;
    const QByteArray text = QByteArray(value).trimmed().toUpper();
    if (text == "TRUE" || text == "YES" || text == "Y")
        return true;
    if (text == "FALSE" || text == "NO" || text == "N")
        return false;
    return defaultValue;
}

bool Storage::writeBool(const QString &path, bool value)
{
    return writeString(path, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

int Storage::readStringList(const QString &path, QStringList &list, const QString &itemName,
                            bool clearFirst) const
{
    const QByteArray section = path.toUtf8();
    const int sectionSize = m_ini->data.GetSectionSize(section.constData());
    if (sectionSize < 0)
        return 0;

    if (clearFirst)
        list.clear();
    const char *countText = rawValue(m_ini->data, section, QByteArrayLiteral("Count"));
    int count = qMax(0, countText ? QByteArray(countText).trimmed().toInt() : 0);
    const QByteArray item = itemName.toUtf8();
    if (count > kMaxListCount) {
        // No list of ours is that long: keep every item the section holds and nothing more.
        int highest = -1;
        CSimpleIniA::TNamesDepend keys;
        m_ini->data.GetAllKeys(section.constData(), keys);
        for (const auto &entry : keys) {
            const QByteArray key(entry.pItem);
            if (key.size() <= item.size() || key.left(item.size()).compare(item, Qt::CaseInsensitive) != 0)
                continue;
            bool isNumber = false;
            const int index = key.mid(item.size()).toInt(&isNumber);
            if (isNumber && index >= 0 && index < count)
                highest = qMax(highest, index);
        }
        count = highest + 1;
    }
    for (int i = 0; i < count; ++i)
        list.append(QString::fromUtf8(rawValue(m_ini->data, section, item + QByteArray::number(i))));
    return count;
}

bool Storage::writeStringList(const QString &path, const QStringList &list, const QString &itemName)
{
    const QByteArray section = path.toUtf8();
    const QByteArray item = itemName.toUtf8();
    QString problem;
    if (section.isEmpty() || item.isEmpty())
        problem = Storage::tr("the section or item name is empty");
    else
        problem = nameProblem({section, item});
    QVector<QByteArray> values;
    values.reserve(list.size());
    for (int i = 0; i < list.size() && problem.isEmpty(); ++i) {
        values.append(list.at(i).toUtf8());
        const QString itemProblem = valueProblem(values.back());
        if (!itemProblem.isEmpty())
            problem = Storage::tr("item %1: %2").arg(i).arg(itemProblem);
    }
    if (!problem.isEmpty())
        return fail(Storage::tr("The list \"%1\" cannot be saved: %2.").arg(path, problem));

    CSimpleIniA &ini = m_ini->data;
    const QByteArray count = QByteArray::number(values.size());
    bool stored = ini.SetValue(section.constData(), "Count", count.constData()) >= 0;
    for (int i = 0; i < values.size() && stored; ++i) {
        const QByteArray key = item + QByteArray::number(i);
        stored = ini.SetValue(section.constData(), key.constData(), values.at(i).constData()) >= 0;
    }
    if (!stored)
        return fail(Storage::tr("The list \"%1\" cannot be saved: out of memory.").arg(path));

    // Remove every item key past the new end, also those beyond a wrong old "Count".
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(section.constData(), keys);
    QVector<QByteArray> surplus;
    for (const auto &entry : keys) {
        const QByteArray key(entry.pItem);
        if (key.size() <= item.size() || key.left(item.size()).compare(item, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray digits = key.mid(item.size());
        bool isNumber = false;
        const int index = digits.toInt(&isNumber);
        if (isNumber && index >= values.size() && digits == QByteArray::number(index))
            surplus.append(key);
    }
    for (const QByteArray &key : surplus)
        ini.Delete(section.constData(), key.constData());
    return save();
}

bool Storage::deleteKey(const QString &path)
{
    const auto keyPath = splitPath(path);
    if (!keyPath || !m_ini->data.Delete(keyPath->section.constData(), keyPath->key.constData(), true))
        return true;
    return save();
}

bool Storage::eraseSection(const QString &section)
{
    const QByteArray name = section.toUtf8();
    if (name.isEmpty() || !m_ini->data.Delete(name.constData(), nullptr))
        return true;
    return save();
}

QStringList Storage::keys(const QString &section) const
{
    CSimpleIniA::TNamesDepend names;
    m_ini->data.GetAllKeys(section.toUtf8().constData(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList result;
    result.reserve(int(names.size()));
    for (const auto &entry : names)
        result.append(QString::fromUtf8(entry.pItem));
    return result;
}

bool Storage::flush()
{
    return save();
}

QStringList Storage::encodeSortList(const QVector<SortField> &fields)
{
    QStringList items;
    for (const SortField &field : fields) {
        if (!field.first.isEmpty())
            items.append((field.second ? QLatin1Char('D') : QLatin1Char('A')) + field.first);
    }
    return items;
}

QVector<Storage::SortField> Storage::decodeSortList(const QStringList &items)
{
    QVector<SortField> fields;
    for (const QString &item : items) {
        if (item.size() < 2)
            continue;
        fields.append({item.mid(1), item.front() == QLatin1Char('D')});
    }
    return fields;
}
