/*
 * Reads sitemap HTML by scanning its tags with a regular expression instead of a full HTML parser.
 * Every tag is visited in order: <UL> and </UL> push and pop a stack of pointers to the list that
 * new entries go into, params between an opening "text/sitemap" <OBJECT> and </OBJECT> fill one
 * entry, and the closing tag appends it to the list on top of the stack. Text between tags and
 * every other tag are ignored.
 */
#include "HelpSitemap.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace HelpSitemap {

namespace {

QString attribute(const QString &attributes, const QString &name)
{
    // The name may be followed by a double-quoted, single-quoted or bare value; \b stops "type"
    // matching inside "datatype", and the first occurrence wins.
    const QRegularExpression pattern(QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(attributes);
    if (!match.hasMatch())
        return QString();
    // Only the alternative that matched has a start of zero or more; entities in the value are
    // decoded, so "A &amp; B" becomes "A & B".
    for (int group = 1; group <= 3; ++group)
        if (match.capturedStart(group) >= 0)
            return QTextDocumentFragment::fromHtml(match.captured(group)).toPlainText();
    return QString();
}

} // namespace

QList<HelpSitemapEntry> parse(const QByteArray &html)
{
    QList<HelpSitemapEntry> top;
    // The list each open <UL> adds to; the outermost list is the result itself.
    QList<QList<HelpSitemapEntry> *> lists{&top};
    int depth = 0; // open <UL> levels
    bool inObject = false;
    HelpSitemapEntry current;

    // At least one letter must follow "<" and an optional "/", so comments and "<!DOCTYPE" do not
    // match.
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*([A-Za-z]+)([^>]*)>"));
    // The bytes are taken as UTF-8.
    const QString text = QString::fromUtf8(html);
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const bool closing = !match.captured(1).isEmpty();
        const QString name = match.captured(2).toLower();
        const QString attributes = match.captured(3);
        if (name == QLatin1String("ul")) {
            if (!closing) {
                // For <UL> A <UL> B </UL></UL>, the first <UL> pushes top again, A goes into top,
                // the second <UL> pushes A's children so B nests under A, and </UL> returns to
                // top; a nested <UL> before any entry reuses the list above, flattening its
                // entries into it.
                ++depth;
                // A nested list belongs to the entry before it; the first list is the top level.
                if (depth > 1 && !lists.last()->isEmpty())
                    lists << &lists.last()->last().children;
                else
                    lists << lists.last();
            } else if (depth > 0) {
                // A </UL> with no open <UL> is ignored, so malformed input cannot pop &top.
                --depth;
                lists.removeLast();
            }
        } else if (name == QLatin1String("object")) {
            if (!closing && attribute(attributes, QStringLiteral("type"))
                                    .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0) {
                // A new opening object resets current, dropping the params of one left unclosed.
                inObject = true;
                current = HelpSitemapEntry();
            } else if (closing && inObject) {
                inObject = false;
                // Only entries with a name or a topic are kept; their children arrive later
                // through a following nested <UL>.
                if (!current.name.isEmpty() || !current.local.isEmpty())
                    lists.last()->append(current);
            }
        } else if (name == QLatin1String("param") && inObject) {
            const QString key = attribute(attributes, QStringLiteral("name"));
            const QString value = attribute(attributes, QStringLiteral("value"));
            // Only the first Name and first Local of an object count; later repeats are ignored.
            if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && current.name.isEmpty())
                current.name = value;
            else if (key.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 && current.local.isEmpty())
                current.local = value;
        }
    }
    return top;
}

} // namespace HelpSitemap
