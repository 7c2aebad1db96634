#pragma once

#include <QFont>

// The report's fonts: Arial (or the metric-compatible face the system offers for it), sized in
// report units so that the same font lays out alike on the screen, the printer and a PDF.
namespace ReportFonts {

QFont font(double points, bool bold, bool italic);
// The step from one line of a wrapped text to the next.
double lineHeight(const QFont &font);

} // namespace ReportFonts
