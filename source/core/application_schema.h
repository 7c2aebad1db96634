#pragma once

#include "schema_model.h"

// The structure of this program's database file: "categories", "schedule" and "transactions".
// Every part of the program that reads or writes a table relies on these columns.
class TApplicationSchema final : public TSchema
{
public:
    TApplicationSchema();

    // The size of a text column of the program's tables (how many characters it holds); 0 for a
    // column that is not text or not in the schema.
    static int TextColumnSize(const QString &table, const QString &column);
};
