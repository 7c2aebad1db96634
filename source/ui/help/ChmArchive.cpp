/*
 * Reads objects out of a compiled help file through chmlib. open lists every object path into a
 * lower-case index, then reads #SYSTEM, #IVB and #STRINGS. From these it learns the contents file,
 * index file, default topic, title and the topic of each context number. resolve, contains and
 * read all go through that index, so lookups ignore case and need no leading slash; read also caps
 * and truncates what chmlib returns.
 */
#include "ChmArchive.h"

#include <QFile>
#include <QtEndian>
#include <chm_lib.h>

namespace {

// chm_enumerate calls this for each object; for paths that differ only in case, the last one seen
// is kept.
int collectPath(chmFile *, chmUnitInfo *unit, void *context)
{
    auto *paths = static_cast<QHash<QString, QString> *>(context);
    const QString path = QString::fromUtf8(unit->path);
    paths->insert(path.toLower(), path);
    return CHM_ENUMERATOR_CONTINUE;
}

QString withSlash(const QString &path)
{
    // For example, index.htm becomes /index.htm, while /index.htm stays as it is.
    return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
}

// A zero-terminated string at offset of a block.
QString stringAt(const QByteArray &block, quint32 offset)
{
    // An offset past the end gives an empty string; a string without a terminator runs to the
    // block's end.
    if (offset >= quint32(block.size()))
        return QString();
    const qsizetype end = block.indexOf('\0', offset);
    return QString::fromUtf8(block.mid(offset, (end < 0 ? block.size() : end) - offset));
}

} // namespace

void ChmArchive::Closer::operator()(chmFile *file) const
{
    // This is the deleter of m_file, so resetting or destroying m_file closes the archive.
    chm_close(file);
}

ChmArchive::ChmArchive() = default;
ChmArchive::~ChmArchive() = default;

bool ChmArchive::open(const QString &fileName)
{
    // All state is cleared first, so a failed open leaves nothing of the previous file; m_fileName
    // is still set even then.
    m_file.reset();
    m_pathsByLowerCase.clear();
    m_contexts.clear();
    m_defaultTopic.clear();
    m_contentsFile.clear();
    m_indexFile.clear();
    m_title.clear();
    m_fileName = fileName;
    m_file.reset(chm_open(QFile::encodeName(fileName).constData()));
    if (!m_file)
        return false;
    // Enumeration must come before readSystem and readContexts, because their reads resolve paths
    // through this index.
    chm_enumerate(m_file.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES | CHM_ENUMERATE_SPECIAL, collectPath,
                  &m_pathsByLowerCase);
    readSystem();
    readContexts();
    return true;
}

QString ChmArchive::resolve(const QString &path) const
{
    return m_pathsByLowerCase.value(withSlash(path).toLower());
}

bool ChmArchive::contains(const QString &path) const
{
    return !resolve(path).isEmpty();
}

QByteArray ChmArchive::read(const QString &path) const
{
    const QString actual = resolve(path);
    if (!m_file || actual.isEmpty())
        return QByteArray();
    chmUnitInfo unit;
    if (chm_resolve_object(m_file.get(), actual.toUtf8().constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return QByteArray();
    // Help files are small; anything claiming more than this is damaged.
    constexpr LONGUINT64 maxObject = 64 * 1024 * 1024;
    if (unit.length > maxObject)
        return QByteArray();
    QByteArray bytes(qsizetype(unit.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(m_file.get(), &unit, reinterpret_cast<unsigned char *>(bytes.data()), 0,
                                              LONGINT64(unit.length));
    // A negative result from chmlib leaves an empty array; a short read keeps only the bytes
    // received.
    bytes.truncate(got < 0 ? 0 : qsizetype(got));
    return bytes;
}

void ChmArchive::readSystem()
{
    // #SYSTEM: a version, then records of (code, length, data); strings are zero-terminated.
    const QByteArray system = read(QStringLiteral("/#SYSTEM"));
    qsizetype at = 4;
    while (at + 4 <= system.size()) {
        const quint16 code = qFromLittleEndian<quint16>(system.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(system.constData() + at + 2);
        // For example, a record at offset 4 with code 2 and length 10 has its data at 8 to 17, and
        // the next record starts at 18.
        at += 4;
        // A length that runs past the end stops parsing; records already read are kept.
        if (at + length > system.size())
            break;
        const QString text = stringAt(system.mid(at, length), 0);
        switch (code) {
        case 0:
            m_contentsFile = withSlash(text);
            break;
        case 1:
            m_indexFile = withSlash(text);
            break;
        case 2:
            m_defaultTopic = withSlash(text);
            break;
        case 3:
            m_title = text;
            break;
        default:
            break;
        }
        at += length;
    }
    // Files without those records still carry their sitemaps and a start page under usual names.
    for (auto it = m_pathsByLowerCase.cbegin(); it != m_pathsByLowerCase.cend(); ++it) {
        // Keys are lower case, so .HHC matches too, while the stored value keeps the real case;
        // when there are several candidates, the hash order decides.
        if (m_contentsFile.isEmpty() && it.key().endsWith(QLatin1String(".hhc")))
            m_contentsFile = it.value();
        if (m_indexFile.isEmpty() && it.key().endsWith(QLatin1String(".hhk")))
            m_indexFile = it.value();
    }
    if (m_defaultTopic.isEmpty() && contains(QStringLiteral("/index.htm")))
        m_defaultTopic = resolve(QStringLiteral("/index.htm"));
}

void ChmArchive::readContexts()
{
    // #IVB: its length, then pairs of (context number, offset of the topic's name in #STRINGS).
    const QByteArray ivb = read(QStringLiteral("/#IVB"));
    const QByteArray strings = read(QStringLiteral("/#STRINGS"));
    for (qsizetype at = 4; at + 8 <= ivb.size(); at += 8) {
        const quint32 context = qFromLittleEndian<quint32>(ivb.constData() + at);
        QString name = stringAt(strings, qFromLittleEndian<quint32>(ivb.constData() + at + 4));
        // Some compilers store the source file's full path: drop leading folders until the name is
        // an object of the file.
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (!name.isEmpty() && !contains(name)) {
            // The search starts at 1 so the leading slash kept by mid is skipped. For example,
            // C:/help/src/topic.htm becomes /help/src/topic.htm, then /src/topic.htm, then
            // /topic.htm, stopping once the archive holds it.
            const qsizetype slash = name.indexOf(QLatin1Char('/'), 1);
            name = slash < 0 ? QString() : name.mid(slash);
        }
        // A name that matches no object is dropped, so that context number gets no topic.
        if (!name.isEmpty())
            m_contexts.insert(context, resolve(name));
    }
}
