#include "Icons.h"

// The icons are compiled into the UI library, which is static: its resources must be registered once.
static void registerResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace Icons {

QIcon get(const QString &name)
{
    registerResources();
    QIcon icon;
    for (const char *size : {"16", "22"})
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), name));
    return icon;
}

QIcon programIcon()
{
    registerResources();
    QIcon icon;
    for (int size : {16, 22, 32, 48, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillary-%1.png").arg(size));
    return icon;
}

} // namespace Icons
