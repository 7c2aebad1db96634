#pragma once

#include <QString>
#include <QVariant>

class Connection;

// The first value of a query's first row (or of columnName); invalid without a connection or a row.
QVariant scalarQuery(Connection &connection, const QString &commandText, const QString &columnName = {});
