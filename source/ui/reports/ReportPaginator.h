#pragma once

#include "PreparedReport.h"
#include "ReportLayout.h"

#include <QDateTime>
#include <QHash>
#include <functional>

class ReportSource;

// Lays a report out on pages: the report title once, the page header at the top and the page
// footer at the bottom of every page, the column header once above the first row, then one rows
// band per source row, grown to its wrapped texts where the band grows. Bracketed names are filled
// in: data fields from the source, "[DATE]" and "[TIME]" from the moment given, "[PAGE#]" and
// "[TOTALPAGES]", and any other name from the variables (the report's value event).
class ReportPaginator final
{
public:
    // Told after each row with the rows done and the total; returning false stops the preparing.
    using Progress = std::function<bool(int done, int total)>;

    ReportPaginator(const ReportLayout &layout, QHash<QString, QString> variables,
                    QDateTime preparedAt = QDateTime::currentDateTime());

    // The prepared report; false when the progress callback stopped it.
    bool prepare(ReportSource &source, PreparedReport *report, const Progress &progress = {}) const;

    // Margin above the first band and below the page footer, in report units (10 mm).
    static constexpr double PageMargin = 37.8;
    // Space between a text and the edges of its cell.
    static constexpr double CellPadding = 2;
    static constexpr double CellVerticalPadding = 1;

private:
    struct PlacedBand;
    PlacedBand layOutBand(const ReportBand &band, const ReportSource *source) const;
    QString fill(const QString &text, const ReportSource *source, const QString &numberFormat) const;

    const ReportLayout &m_layout;
    QHash<QString, QString> m_variables;
    QDateTime m_preparedAt;
};
