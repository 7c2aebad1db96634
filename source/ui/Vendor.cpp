#include "Vendor.h"

#include "Storage.h"

#ifndef QUILLARY_VENDOR_SITE
#define QUILLARY_VENDOR_SITE "https://www.quillary.example"
#endif
#ifndef QUILLARY_SUPPORT_EMAIL
#define QUILLARY_SUPPORT_EMAIL "support@quillary.example"
#endif
#ifndef QUILLARY_MAKER_SITE
#define QUILLARY_MAKER_SITE "https://team.quillary.example"
#endif

namespace Vendor {

QString version()
{
    return QStringLiteral("1.3.1");
}

QString builtInSite()
{
    return QStringLiteral(QUILLARY_VENDOR_SITE);
}

QString configuredSite(const Storage *settings)
{
    const QString site = settings ? settings->readString(QStringLiteral("Support\\Site")).trimmed() : QString();
    return site.isEmpty() ? builtInSite() : site;
}

QString makerSite()
{
    return QStringLiteral(QUILLARY_MAKER_SITE);
}

QString supportEmail()
{
    return QStringLiteral(QUILLARY_SUPPORT_EMAIL);
}

QString siteName(const QString &site)
{
    const QUrl url = QUrl::fromUserInput(site);
    return url.host().isEmpty() ? site : url.host();
}

QUrl link(const QString &site, const QString &pathAndQuery)
{
    QUrl url = QUrl::fromUserInput(site);
    // The report holds the user's own words and the links lead to downloads: never plain HTTP to a
    // remote host. A loopback address (a local stand-in for the site) keeps its scheme.
    const bool loopback = url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost") ||
                          url.host() == QLatin1String("::1");
    if (url.scheme() == QLatin1String("http") && !loopback)
        url.setScheme(QStringLiteral("https"));
    const qsizetype question = pathAndQuery.indexOf(QLatin1Char('?'));
    url.setPath(question < 0 ? pathAndQuery : pathAndQuery.left(question));
    url.setQuery(question < 0 ? QString() : pathAndQuery.mid(question + 1));
    return url;
}

} // namespace Vendor
