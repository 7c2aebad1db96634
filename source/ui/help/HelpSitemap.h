#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry of a help file's table of contents or index: its text, the topic it leads to (may be
// empty for a heading) and the entries nested under it.
struct HelpSitemapEntry
{
    QString name;
    QString local;
    QList<HelpSitemapEntry> children;
};

namespace HelpSitemap {

// Reads the sitemap HTML of a table of contents (.hhc) or an index (.hhk): the nested lists of
// "text/sitemap" objects with their "Name" and "Local" parameters. Anything else is skipped.
QList<HelpSitemapEntry> parse(const QByteArray &html);

} // namespace HelpSitemap
