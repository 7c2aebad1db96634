#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVector>

class QIODevice;

// One thing drawn on a prepared page: a text already broken into its lines ("\n"), or a line.
// Positions are report units (1/96 inch) from the paper's top left corner.
struct PreparedItem
{
    QRectF rect;
    QString text;
    double fontPoints = 10;
    bool bold = false;
    bool italic = false;
    int alignment = Qt::AlignLeft; // Qt::Alignment, horizontal only
    double lineWidth = 0;          // above 0: a line along the rect's top instead of a text

    bool isLine() const { return lineWidth > 0; }
    bool operator==(const PreparedItem &other) const;
};

// One page. Its items are kept packed (a report of thousands of pages holds a few bytes per item
// rather than whole objects) and unpacked when the page is drawn, printed, saved or searched.
class PreparedPage
{
public:
    PreparedPage() = default;
    explicit PreparedPage(const QVector<PreparedItem> &items);

    QVector<PreparedItem> items() const;
    int itemCount() const { return m_count; }
    // The bytes the page holds while it is kept.
    qsizetype heldBytes() const { return m_packed.capacity(); }

private:
    QByteArray m_packed;
    int m_count = 0;
};

// A report laid out page by page, ready to be shown, printed, written as PDF or kept in a file of
// our own that the preview opens again.
class PreparedReport
{
public:
    // Stands in a page's texts for the number of pages until the last page is laid out.
    static const QString PageCountMark;

    QString title;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QVector<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
    // The items of a page (none beyond the last), the number of pages written in.
    QVector<PreparedItem> pageItems(int page) const;
    // The paper in report units.
    QSizeF pageSize() const;
    bool operator==(const PreparedReport &other) const;

    // Writes the report in our own format; false when the device refused the data.
    bool save(QIODevice &device) const;
    // Reads a report saved by save(); false, with the reason in *error, for anything else (another
    // file, a damaged or cut one, a later version).
    static bool load(QIODevice &device, PreparedReport *report, QString *error);
};
