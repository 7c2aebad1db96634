#pragma once

#include <QIcon>
#include <QString>

// The program's icons (public-domain Tango artwork at 16 and 22 pixels) and its own program icon.
namespace Icons {

QIcon get(const QString &name);  // e.g. "new", "delete", "transactions"
QIcon programIcon();

} // namespace Icons
