#pragma once

#include <QLocale>
#include <QString>

// The number formats of the program, in the grammar of a classic FormatFloat: up to three sections
// "positive;negative;zero", '0' a digit always shown, '#' a digit shown when significant, ',' the
// thousands separator switch, '.' the decimal point; the locale supplies the separators.
namespace Formats
{

inline const QString ListMoney = QStringLiteral(",0.00;-,0.00; "); // lists: zero shows blank
inline const QString Money = QStringLiteral(",0.00");              // side bar and amount boxes
inline const QString Count = QStringLiteral("0;-0; ");             // counts: zero shows blank
inline const QString Whole = QStringLiteral(",0");
inline const QString SearchNumber = QStringLiteral("0.##"); // amounts as the search compares them

// Formats a value. Rounding is half away from zero on the value's 15 significant decimal digits
// (0.125 -> "0.13", 1.005 -> "1.01"). A value that rounds to zero at the first section's decimals
// takes the zero section (or the first section, without a minus, when there is none); a negative
// value takes the negative section, which brings its own sign, or the first section with a leading
// "-". Text in '...' or "..." is literal; other characters are copied. NaN and infinities give
// "NAN", "INF", "-INF". Digits are ASCII; separators come from the locale.
QString formatFloat(const QString &format, double value, const QLocale &locale = QLocale());
// Whether a value's text under this format grows by a character with each integer digit it shows:
// the sections show a fixed number of decimals and pad no integer digits beyond the units. Then,
// of two values of the same sign and of magnitude 1 or more, one that shows two integer digits
// fewer has the text two characters shorter at least.
bool lengthFollowsDigits(const QString &format);
// The integer digits a value's magnitude shows under any format, at least and at most: rounding
// may carry into one more digit. Leading zeros a format adds are not counted.
int integerDigitsAtLeast(double magnitude);
int integerDigitsAtMost(double magnitude);
// The locale's short date format with the year forced to four digits (en_US "M/d/yyyy").
QString shortDateFormat(const QLocale &locale = QLocale());
// Short date of a day count with a four-digit year, in the locale's order and separator; empty for
// a day count no date stands for.
QString formatDate(double days, const QLocale &locale = QLocale());
// Reads a number typed by the user in the locale: group separators allowed, an exponent allowed,
// surrounding blanks ignored. Where the locale's decimal is "," a text without "," that the locale
// cannot read is read with "." as the decimal point ("12.50"), while a well-grouped "1.234" stays
// 1234. False (and *value untouched) when the text is no number, NaN, infinite, or beyond the
// largest amount (Money::maximum()).
bool parseNumber(const QString &text, double *value, const QLocale &locale = QLocale());

} // namespace Formats
