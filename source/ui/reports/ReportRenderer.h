#pragma once

#include <QRectF>
#include <QString>

class PreparedReport;
class QPainter;
class QPrinter;

// Paints prepared pages with QPainter: the same code draws the preview, the printed sheets and
// the PDF pages.
namespace ReportRenderer {

// Paints page `page` scaled into `target` (device coordinates), keeping the paper's proportions.
// `highlight`, when not empty, marks the texts that contain it (the preview's find).
void paintPage(QPainter &painter, const PreparedReport &report, int page, const QRectF &target,
               const QString &highlight = {});

// Writes every page to a PDF file. False, with the reason in *error, when the file cannot be written.
bool writePdf(const PreparedReport &report, const QString &path, QString *error);

// Prints the pages the printer's settings choose (all, or a range), each fitted to its paper.
// False when the printer cannot start.
bool print(const PreparedReport &report, QPrinter &printer);

} // namespace ReportRenderer
