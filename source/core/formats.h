#pragma once

#include <QLocale>
#include <QString>

// The number formats of the program, in the grammar of a classic FormatFloat: up to three sections
// "positive;negative;zero", '0' a digit always shown, '#' a digit shown when significant, ',' the
// thousands separator switch, '.' the decimal point; the locale supplies the separators.
namespace Formats {

inline const QString ListMoney = QStringLiteral(",0.00;-,0.00; "); // lists: zero shows blank
inline const QString Money = QStringLiteral(",0.00");               // side bar and amount boxes
inline const QString Count = QStringLiteral("0;-0; ");              // counts: zero shows blank
inline const QString Whole = QStringLiteral(",0");
inline const QString SearchNumber = QStringLiteral("0.##");         // amounts as the search compares them

QString formatFloat(const QString &format, double value, const QLocale &locale = QLocale());
// Short date of a day count with a four-digit year, in the locale's order and separator.
QString formatDate(double days, const QLocale &locale = QLocale());
// Reads a number typed by the user in the locale (group separators allowed); false when not a number.
bool parseNumber(const QString &text, double *value, const QLocale &locale = QLocale());

} // namespace Formats
