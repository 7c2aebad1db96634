/*
 * Helpers that read and compare QVariant values uniformly, so NULL, numbers and text behave the
 * same whichever type Qt reports for them.
 */
#include "FieldValue.h"

#include "dates.h"

#include <QDate>
#include <QDateTime>

namespace FieldValue {

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool isNumeric(const QVariant &value)
{
    // Goes by the variant's stored type only; a QString holding digits falls to the default
    // branch.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

double number(const QVariant &value)
{
    return isNull(value) ? 0.0 : value.toDouble();
}

QVariant toStored(const QVariant &value)
{
    // Dates go through Dates::toDays; every other type, NULL included, is returned untouched.
    if (value.typeId() == QMetaType::QDate)
        return Dates::toDays(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return Dates::toDays(value.toDateTime());
    return value;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (isNull(a) || isNull(b))
        return isNull(a) && isNull(b);
    if (isNumeric(a) && isNumeric(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

} // namespace FieldValue
