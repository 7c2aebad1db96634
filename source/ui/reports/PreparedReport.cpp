/*
 * Stores report pages compactly and moves whole reports to and from a device. A PreparedPage
 * serializes its items with writeItem and compresses them; items() reverses that with readItem.
 * pageItems unpacks a page and writes in the page count, and save writes those unpacked items
 * after a magic header, so a saved file holds plain items with the count already filled in. load
 * checks the header, the version, the paper and every count before it replaces the caller's
 * report.
 */
#include "PreparedReport.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

namespace {

const QByteArray Magic = QByteArrayLiteral("QUILLARY-REPORT\n");
constexpr quint32 FormatVersion = 1;
// Bounds that no real report reaches; a file beyond them is damaged, not read into memory.
constexpr quint32 MaxPages = 1000000;
constexpr quint32 MaxItemsPerPage = 100000;

// Packed pages are compressed for room, at the fastest level: a page is packed once and unpacked
// each time it is shown.
constexpr int PackLevel = 1;

// The field order here and in readItem is the format of both packed pages and saved files; a
// change to one must be made to the other, and it changes what files saved earlier mean.
void writeItem(QDataStream &out, const PreparedItem &item)
{
    out << item.rect << item.text << item.fontPoints << item.bold << item.italic << qint32(item.alignment)
        << item.lineWidth;
}

PreparedItem readItem(QDataStream &in)
{
    PreparedItem item;
    qint32 alignment = 0;
    in >> item.rect >> item.text >> item.fontPoints >> item.bold >> item.italic >> alignment >> item.lineWidth;
    item.alignment = alignment;
    return item;
}

} // namespace

const QString PreparedReport::PageCountMark = QStringLiteral("[TOTALPAGES]");

PreparedPage::PreparedPage(const QVector<PreparedItem> &items) : m_count(int(items.size()))
{
    QByteArray raw;
    QDataStream out(&raw, QIODevice::WriteOnly);
    // The stream version is fixed here and in items() so that packing and unpacking agree whatever
    // Qt would write by default.
    out.setVersion(QDataStream::Qt_6_0);
    for (const PreparedItem &item : items)
        writeItem(out, item);
    m_packed = qCompress(raw, PackLevel);
    // qCompress leaves its buffer as large as the worst case, about the raw size: a report of
    // thousands of pages would keep all of it.
    m_packed.squeeze();
}

QVector<PreparedItem> PreparedPage::items() const
{
    QVector<PreparedItem> items;
    // An empty page is never unpacked.
    if (m_count == 0)
        return items;
    const QByteArray raw = qUncompress(m_packed);
    QDataStream in(raw);
    in.setVersion(QDataStream::Qt_6_0);
    items.reserve(m_count);
    for (int i = 0; i < m_count && in.status() == QDataStream::Ok; ++i)
        items << readItem(in);
    return items;
}

QVector<PreparedItem> PreparedReport::pageItems(int page) const
{
    if (page < 0 || page >= pages.size())
        return {};
    QVector<PreparedItem> items = pages[page].items();
    // With 12 pages, "Page 3 of [TOTALPAGES]" becomes "Page 3 of 12".
    const QString count = QString::number(pages.size());
    for (PreparedItem &item : items)
        item.text.replace(PageCountMark, count);
    return items;
}

bool PreparedItem::operator==(const PreparedItem &other) const
{
    return rect == other.rect && text == other.text && fontPoints == other.fontPoints && bold == other.bold &&
           italic == other.italic && alignment == other.alignment && lineWidth == other.lineWidth;
}

QSizeF PreparedReport::pageSize() const
{
    // A4, about 8.27 by 11.69 inches, gives about 794 by 1122 units; Letter, 8.5 by 11 inches,
    // gives 816 by 1056.
    return QPageSize(paper).size(QPageSize::Inch) * 96.0;
}

bool PreparedReport::operator==(const PreparedReport &other) const
{
    // Compared as printed: a page kept with the page count still to fill in equals one read back.
    if (title != other.title || paper != other.paper || pageCount() != other.pageCount())
        return false;
    for (int page = 0; page < pageCount(); ++page)
        if (pageItems(page) != other.pageItems(page))
            return false;
    return true;
}

bool PreparedReport::save(QIODevice &device) const
{
    // The magic goes out raw, ahead of the stream, so that load can test it with a plain read of
    // the same number of bytes.
    if (device.write(Magic) != Magic.size())
        return false;
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_0);
    out << FormatVersion << title << qint32(paper) << quint32(pages.size());
    for (int page = 0; page < pageCount(); ++page) {
        // Pages are saved unpacked and with the page count written in.
        const QVector<PreparedItem> items = pageItems(page);
        out << quint32(items.size());
        for (const PreparedItem &item : items)
            writeItem(out, item);
    }
    return out.status() == QDataStream::Ok;
}

bool PreparedReport::load(QIODevice &device, PreparedReport *report, QString *error)
{
    const auto fail = [error](const QString &why) {
        *error = why;
        return false;
    };
    if (device.read(Magic.size()) != Magic)
        return fail(QCoreApplication::translate("PreparedReport", "The file is not a saved report."));
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 version = 0;
    PreparedReport result;
    qint32 paper = 0;
    quint32 pageCount = 0;
    in >> version;
    // A stream that has already failed falls through to the next check and is reported as damaged,
    // not as a later version.
    if (in.status() == QDataStream::Ok && version != FormatVersion)
        return fail(
            QCoreApplication::translate("PreparedReport", "The report was saved by a later version of Quillary."));
    in >> result.title >> paper >> pageCount;
    // The bounds stop a damaged count from driving a huge loop; only the two papers a layout can
    // name are accepted.
    if (in.status() != QDataStream::Ok || pageCount > MaxPages ||
        (paper != QPageSize::A4 && paper != QPageSize::Letter))
        return fail(QCoreApplication::translate("PreparedReport", "The saved report is damaged."));
    result.paper = QPageSize::PageSizeId(paper);
    for (quint32 p = 0; p < pageCount; ++p) {
        quint32 itemCount = 0;
        in >> itemCount;
        if (in.status() != QDataStream::Ok || itemCount > MaxItemsPerPage)
            return fail(QCoreApplication::translate("PreparedReport", "The saved report is damaged."));
        QVector<PreparedItem> items;
        for (quint32 i = 0; i < itemCount && in.status() == QDataStream::Ok; ++i)
            items << readItem(in);
        if (in.status() != QDataStream::Ok)
            return fail(QCoreApplication::translate("PreparedReport", "The saved report is damaged."));
        result.pages << PreparedPage(items);
    }
    // Bytes left after the last page also mean damage; the caller's report is replaced only once
    // everything has been read.
    if (!in.atEnd())
        return fail(QCoreApplication::translate("PreparedReport", "The saved report is damaged."));
    *report = result;
    return true;
}
