#pragma once

#include <QString>
#include <QtGlobal>

// A colour value of the program: the classic platform colour number, kept as a signed 32-bit
// integer so that system colours (top byte 0xFF) have the same negative decimal text as in the
// classic encoding ("-16777211" is clWindow). The low three bytes are red (lowest), green and
// blue; the top byte says what the value is: 0x00 a plain colour, 0xFF a system colour whose index
// is in the low byte, 0x04 a colour of the category dialog's colour group (drawn by its low three
// bytes). The UI maps system colours to its palette; the core only carries the numbers.
using TColor = qint32;

constexpr TColor RGBColor(int red, int green, int blue)
{
    return TColor((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// 0xFF000000 | index, written without an out-of-range conversion.
constexpr TColor SystemColor(int index)
{
    return TColor(-0x01000000 + (index & 0xFF));
}

constexpr int ColorRed(TColor color)
{
    return int(quint32(color) & 0xFF);
}
constexpr int ColorGreen(TColor color)
{
    return int((quint32(color) >> 8) & 0xFF);
}
constexpr int ColorBlue(TColor color)
{
    return int((quint32(color) >> 16) & 0xFF);
}
constexpr int ColorKind(TColor color)
{
    return int(quint32(color) >> 24);
} // the top byte
constexpr bool IsSystemColor(TColor color)
{
    return ColorKind(color) == 0xFF;
}
constexpr int SystemColorIndex(TColor color)
{
    return int(quint32(color) & 0xFF);
}
constexpr bool IsColorGroupColor(TColor color)
{
    return ColorKind(color) == 0x04;
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clMaroon = RGBColor(128, 0, 0);
constexpr TColor clGreen = RGBColor(0, 128, 0);
constexpr TColor clOlive = RGBColor(128, 128, 0);
constexpr TColor clNavy = RGBColor(0, 0, 128);
constexpr TColor clPurple = RGBColor(128, 0, 128);
constexpr TColor clTeal = RGBColor(0, 128, 128);
constexpr TColor clGray = RGBColor(128, 128, 128);
constexpr TColor clSilver = RGBColor(192, 192, 192);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clLime = RGBColor(0, 255, 0);
constexpr TColor clYellow = RGBColor(255, 255, 0);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clFuchsia = RGBColor(255, 0, 255);
constexpr TColor clAqua = RGBColor(0, 255, 255);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clMoneyGreen = RGBColor(192, 220, 192);
constexpr TColor clSkyBlue = RGBColor(166, 202, 240);
constexpr TColor clCream = RGBColor(255, 251, 240);
constexpr TColor clMedGray = RGBColor(160, 160, 164);

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The identifier of a named colour ("clWindow"); false and *ident untouched when it has none.
bool ColorToIdent(TColor color, QString *ident);
// The value of a colour identifier, letter case ignored; false and *color untouched when unknown.
bool IdentToColor(const QString &ident, TColor *color);
// The text stored for a colour: its identifier, else "$" and eight upper-case hex digits
// ("$04FFCC99").
QString ColorToString(TColor color);
// Reads an identifier, a decimal integer in the signed 32-bit range, or "$" (or "0x") followed by up
// to eight hex digits; surrounding blanks are ignored. On failure returns clBlack and sets *ok to
// false: the caller decides what an unreadable text means. Never throws.
TColor StringToColor(const QString &text, bool *ok = nullptr);
