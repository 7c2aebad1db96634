/*
 * Turns TColor values into stored text and back through one table of named colours. ColorToString
 * gives a colour's identifier when the table has one, and otherwise "$" with eight hex digits.
 * StringToColor tries an identifier, then "$" or "0x" hex, then a signed decimal, and settles on
 * clBlack when none reads. Hex is read as unsigned 32 bits and folded into the signed range, so
 * both spellings of a system colour give the same value.
 */
#include "colors.h"

namespace
{

struct NamedColor {
    TColor value;
    const char *name;
};

// Both lookups walk this table in order and stop at the first match: ColorToIdent compares values,
// and IdentToColor compares names with letter case ignored.
const NamedColor namedColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

bool isHexDigits(const QString &text)
{
    // Empty digits are refused, so a bare "$" or "0x" fails instead of reading as zero.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

bool readHex(const QString &digits, TColor *color)
{
    if (!isHexDigits(digits))
        return false;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    // The limit is on the value, not on the digit count: leading zeros pass, and anything above
    // 0xFFFFFFFF is refused rather than cut down.
    if (!ok || value > 0xFFFFFFFFull)
        return false;
    *color = TColor(qint64(value) - (value > 0x7FFFFFFFull ? 0x100000000ll : 0));
    return true;
}

bool readDecimal(const QString &text, TColor *color)
{
    const int start = (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) ? 1 : 0;
    // A sign with nothing after it fails, and so does empty text, where start and size are both 0.
    if (start == text.size())
        return false;
    for (int i = start; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    // Digits outside the int range, such as 2147483648, make toInt fail.
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return false;
    *color = value;
    return true;
}

} // namespace

bool ColorToIdent(TColor color, QString *ident)
{
    for (const NamedColor &named : namedColors) {
        if (named.value == color) {
            if (ident)
                *ident = QLatin1String(named.name);
            return true;
        }
    }
    return false;
}

bool IdentToColor(const QString &ident, TColor *color)
{
    for (const NamedColor &named : namedColors) {
        if (ident.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            if (color)
                *color = named.value;
            return true;
        }
    }
    return false;
}

QString ColorToString(TColor color)
{
    QString ident;
    if (ColorToIdent(color, &ident))
        return ident;
    // The quint32 cast prints a negative value as its 32-bit pattern: -1, which is no named
    // colour, becomes $FFFFFFFF.
    return QLatin1Char('$') + QStringLiteral("%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

TColor StringToColor(const QString &text, bool *ok)
{
    const QString trimmed = text.trimmed();
    TColor color = clBlack;
    bool read = IdentToColor(trimmed, &color);
    // Once a text starts with "$" or "0x" (in either case), it is read only as hex: a failed hex
    // read does not fall through to decimal.
    if (!read && trimmed.startsWith(QLatin1Char('$')))
        read = readHex(trimmed.mid(1), &color);
    else if (!read && trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        read = readHex(trimmed.mid(2), &color);
    else if (!read)
        read = readDecimal(trimmed, &color);
    if (!read)
        color = clBlack;
    if (ok)
        *ok = read;
    return color;
}
