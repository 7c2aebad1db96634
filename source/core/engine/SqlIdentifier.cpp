/*
 * Quotes a name as an SQLite identifier, doubling any double quotes inside it.
 */
#include "SqlIdentifier.h"

namespace SqlIdentifier {

QString quote(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace SqlIdentifier
