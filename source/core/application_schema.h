#pragma once

#include "schema_model.h"

// The structure of this program's database file: "categories", "schedule" and "transactions".
// Every part of the program that reads or writes a table relies on these columns.
class TApplicationSchema final : public TSchema
{
public:
    TApplicationSchema();
};
