#pragma once

#include "reports/PreparedReport.h"

#include <QStringList>

// What a prepared report prints, as texts.
namespace ReportTexts {

// Every printed text of every page, in the order the pages hold them (lines left out).
inline QStringList textsOf(const PreparedReport &report)
{
    QStringList texts;
    for (int page = 0; page < report.pageCount(); ++page)
        for (const PreparedItem &item : report.pageItems(page))
            if (!item.isLine())
                texts << item.text;
    return texts;
}

// The texts of the printed row on the first page that holds cellText: the items that share its
// top, left to right.
inline QStringList rowTexts(const PreparedReport &report, const QString &cellText)
{
    const QVector<PreparedItem> items = report.pageItems(0);
    for (const PreparedItem &cell : items) {
        if (cell.text != cellText)
            continue;
        QStringList row;
        for (const PreparedItem &item : items)
            if (!item.isLine() && qFuzzyCompare(item.rect.top(), cell.rect.top()))
                row << item.text;
        return row;
    }
    return {};
}

} // namespace ReportTexts
