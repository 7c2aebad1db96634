#pragma once

#include "engine/Field.h"
#include "model.h"

// Builders for the fields of the lists that the concerns define: a column's name, kind, title,
// width in characters and number format.
namespace ListFields {

inline Field field(const QString &name, FieldType type, const QString &label = {}, int width = 0,
                   const QString &format = {})
{
    Field made;
    made.name = name;
    made.type = type;
    made.displayLabel = label;
    made.displayWidth = width;
    made.displayFormat = format;
    made.readOnly = type == FieldType::AutoInc;
    return made;
}

inline Field hidden(const QString &name, FieldType type)
{
    Field made = field(name, type);
    made.visible = false;
    return made;
}

// A transaction type column shown by its name ("Expense", "Income", "Refund").
inline Field typeColumn(Field made)
{
    made.getText = [](const QVariant &value, const RowRef &) { return TypeText(value.toInt()); };
    return made;
}

} // namespace ListFields
