#pragma once

#include <QString>
#include <QUrl>

class Storage;

// The program's version and the vendor's addresses. The site is fixed at build time
// (QUILLARY_VENDOR_SITE) and may be overridden by the settings file (key Support\Site).
namespace Vendor {

QString version();
// The vendor's site as configured at build time, e.g. "https://www.quillary.example".
QString builtInSite();
// The site the settings file names (Support\Site), else the built-in one.
QString configuredSite(const Storage *settings);
// The address of the maker, shown and opened by the about box.
QString makerSite();
QString supportEmail();

// The site's name as the texts show it: its host.
QString siteName(const QString &site);
// The site with a path and query, always over HTTPS: a site given as plain http is upgraded.
QUrl link(const QString &site, const QString &pathAndQuery);

} // namespace Vendor
