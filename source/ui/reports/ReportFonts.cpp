#include "ReportFonts.h"

#include <QFontMetricsF>
#include <QStringList>

namespace ReportFonts {

QFont font(double points, bool bold, bool italic)
{
    static const bool substituted = [] {
        // Faces drawn to Arial's widths first, so that figures keep their room in the columns.
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont result(QStringLiteral("Arial"));
    // One point is 96/72 report units.
    result.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
    result.setBold(bold);
    result.setItalic(italic);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

double lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

} // namespace ReportFonts
