#pragma once

#include <QString>

namespace SqlIdentifier {

// The name as an SQLite identifier: in double quotes, a quote inside doubled, so that any table,
// column or index name (a keyword, a blank, a quote) reads as that one name.
QString quote(const QString &name);

} // namespace SqlIdentifier
