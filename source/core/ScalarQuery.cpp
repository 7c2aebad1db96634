/*
 * Runs a query on the connection and returns one value from its first row, or an invalid QVariant
 * when the connection is closed or no row comes back.
 */
#include "ScalarQuery.h"

#include "engine/Connection.h"
#include "engine/DataSet.h"

QVariant scalarQuery(Connection &connection, const QString &commandText, const QString &columnName)
{
    if (!connection.isOpen())
        return {};
    DataSet query(connection);
    query.setCommandText(commandText);
    query.open();
    if (query.isEmpty())
        return {};
    // Without a column name, the first field's name is read at row 0; otherwise the named column
    // is read.
    return columnName.isEmpty() ? query.valueAt(0, query.fields().first().name) : query.value(columnName);
}
