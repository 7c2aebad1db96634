#pragma once

#include <QVariant>

// Reading and comparing the values a data set holds (as SQLite gives them: NULL, integer, real,
// text) and the values the program hands in (which may also be QDate or bool).
namespace FieldValue {

// True for an invalid variant and for NULL.
bool isNull(const QVariant &value);
// True for the number types (bool included); text is never a number here, even "12".
bool isNumeric(const QVariant &value);
// The value as a number; 0 for NULL.
double number(const QVariant &value);
// The value as the database keeps it: a QDate or QDateTime becomes its day count, anything else
// stays as it is.
QVariant toStored(const QVariant &value);

// Whether two values are the same: NULL equals only NULL, two numbers compare by value (1 equals
// 1.0, true equals 1), anything else compares by its text ("1" equals 1, "1.0" does not; letter case
// counts). Both a locate by key and a parameter that may not need setting again ask this.
bool sameValue(const QVariant &a, const QVariant &b);

} // namespace FieldValue
