/*
 * Draws prepared pages with QPainter so that the preview, the PDF and the printer share one
 * drawing routine. paintPage scales a page into a target rectangle with fitted, keeping the
 * paper's proportions, and draws line items and already-broken text lines. writePdf paints every
 * page into a QPdfWriter that writes to memory, then stores the bytes through AtomicFile. print
 * paints the range chosen in the printer's settings into the printer's printable area.
 */
#include "ReportRenderer.h"

#include "AtomicFile.h"
#include "PreparedReport.h"
#include "ReportFonts.h"
#include "ReportPaginator.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace ReportRenderer {

namespace {

// These are the paginator's own paddings, so text is drawn at the width and offsets it was
// measured for when the lines were broken.
constexpr double CellPadding = ReportPaginator::CellPadding;
constexpr double CellVerticalPadding = ReportPaginator::CellVerticalPadding;

QRectF fitted(const QSizeF &paper, const QRectF &target)
{
    // For an 800 × 1100 paper in a 400 × 400 target, the scale is min(0.5, 0.364) = 0.364, giving
    // about 291 × 400, placed about 54.5 from the left.
    const double scale = qMin(target.width() / paper.width(), target.height() / paper.height());
    const QSizeF size = paper * scale;
    return QRectF(target.left() + (target.width() - size.width()) / 2,
                  target.top() + (target.height() - size.height()) / 2, size.width(), size.height());
}

} // namespace

void paintPage(QPainter &painter, const PreparedReport &report, int page, const QRectF &target,
               const QString &highlight)
{
    // A page number out of range paints nothing.
    if (page < 0 || page >= report.pages.size())
        return;
    const QSizeF paper = report.pageSize();
    const QRectF area = fitted(paper, target);
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(area.width() / paper.width(), area.height() / paper.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PreparedItem &item : report.pageItems(page)) {
        if (item.isLine()) {
            painter.setPen(QPen(Qt::black, item.lineWidth));
            // A line item is drawn as a horizontal rule along its rectangle's top edge; the
            // rectangle's height is not used.
            painter.drawLine(QLineF(item.rect.left(), item.rect.top(), item.rect.right(), item.rect.top()));
            continue;
        }
        if (item.text.isEmpty())
            continue;
        if (!highlight.isEmpty() && item.text.contains(highlight, Qt::CaseInsensitive))
            painter.fillRect(item.rect, QColor(255, 235, 120));
        const QFont font = ReportFonts::font(item.fontPoints, item.bold, item.italic);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The lines were broken when the report was prepared: each is drawn as it is, never wrapped
        // again, so that every device shows the same lines.
        const double lineHeight = ReportFonts::lineHeight(font);
        // The bottom is not inset, because each line is placed from the top by lineHeight.
        const QRectF inner = item.rect.adjusted(CellPadding, CellVerticalPadding, -CellPadding, 0);
        double y = inner.top();
        for (const QString &line : item.text.split(QLatin1Char('\n'))) {
            painter.drawText(QRectF(inner.left(), y, inner.width(), lineHeight),
                             int(item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip, line);
            y += lineHeight;
        }
    }
    painter.restore();
}

bool writePdf(const PreparedReport &report, const QString &path, QString *error)
{
    const auto fail = [&](const QString &reason) {
        *error = QCoreApplication::translate("ReportRenderer", "The PDF file \"%1\" cannot be written: %2")
                     .arg(QFileInfo(path).fileName(), reason);
        return false;
    };
    // Drawn in memory, then written in one step: a failure leaves an earlier file of that name as it
    // was and says why (a full disk among others, which a save file reports as an unknown error).
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Quillary"));
        // At 600 dpi, writer.width() and writer.height() are in those device pixels, and paintPage
        // scales the page to fill them.
        writer.setResolution(600);
        writer.setPageSize(QPageSize(report.paper));
        // There are no writer margins, because the prepared pages already carry their own margins
        // within the paper.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QCoreApplication::translate("ReportRenderer", "the pages cannot be drawn."));
        for (int page = 0; page < report.pages.size(); ++page) {
            // Every page except the first starts a new PDF page.
            if (page > 0)
                writer.newPage();
            paintPage(painter, report, page, QRectF(0, 0, writer.width(), writer.height()));
        }
        painter.end();
    }
    QString reason;
    if (!AtomicFile::write(path, pdf, &reason))
        return fail(reason);
    return true;
}

bool print(const PreparedReport &report, QPrinter &printer)
{
    int first = 1;
    int last = int(report.pages.size());
    // A range applies only when the user chose one. With 10 pages, "from 3 to 20" prints pages 3
    // to 10, and a "to" of 0 also means the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(1, printer.fromPage());
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the corner of the printable area: each page is fitted into it.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        // Printer pages count from 1, and paintPage counts from 0.
        paintPage(painter, report, page - 1, QRectF(0, 0, printable.width(), printable.height()));
    }
    painter.end();
    return true;
}

} // namespace ReportRenderer
