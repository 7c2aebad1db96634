/*
 * Builds schema descriptions. The constructors lower-case names, and each Add method creates a
 * description, files it in the owning list under its lower-case name and returns a reference for
 * further setup.
 */
#include "schema_model.h"

#include <stdexcept>

TFieldDescription::TFieldDescription(const QString &name, TColumnKind kind, int size, int precision)
    : Name(name.toLower()), Kind(kind), Size(size), Precision(precision)
{
}

TIndexDescription::TIndexDescription(const QString &name, const QString &fields)
    : Name(name.toLower()), Fields(fields.toLower())
{
}

TFieldDescription &TTableStructure::AddField(const QString &name, TColumnKind kind, int size, int precision)
{
    auto field = std::make_unique<TFieldDescription>(name, kind, size, precision);
    // The reference is taken before ownership moves into the list. The list keeps the pointer, so
    // the object does not move.
    TFieldDescription &added = *field;
    Fields.AddObject(added.Name, std::move(field));
    return added;
}

TIndexDescription &TTableStructure::AddIndex(const QString &name, const QString &fields)
{
    auto index = std::make_unique<TIndexDescription>(name, fields);
    TIndexDescription &added = *index;
    Indexes.AddObject(added.Name, std::move(index));
    return added;
}

TTableStructure &TSchema::AddTable(std::unique_ptr<TTableStructure> table)
{
    if (!table)
        throw std::invalid_argument("TSchema::AddTable: no table given");
    TTableStructure &added = *table;
    // Only the list key is lowered; the table's own Name keeps its given case.
    Tables.AddObject(added.Name.toLower(), std::move(table));
    return added;
}
