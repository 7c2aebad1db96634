/*
 * Turns stored colour values into QColors for drawing, and measures contrast to choose readable
 * text colours. toQColor handles the two special values first. System colours then go through a
 * table of palette roles indexed by their system colour index, and anything else is drawn from its
 * red, green and blue bytes. relativeLuminance feeds contrastRatio, and both readableTextOn and
 * readableAccent pick colours by comparing contrast ratios.
 */
#include "ColorMapping.h"

#include <QPalette>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// One table entry: a palette role, and whether to read it from the Disabled colour group.
struct Role
{
    QPalette::ColorRole role;
    bool disabled = false; // the role as drawn for disabled controls
};

// The palette role standing in for each system colour index (clScrollBar 0 ... clMenuBar 30).
const Role systemRoles[] = {
    {QPalette::Button},           // clScrollBar
    {QPalette::Dark},             // clBackground, the desktop
    {QPalette::Highlight},        // clActiveCaption
    {QPalette::Mid},              // clInactiveCaption
    {QPalette::Window},           // clMenu
    {QPalette::Base},             // clWindow
    {QPalette::Shadow},           // clWindowFrame
    {QPalette::WindowText},       // clMenuText
    {QPalette::Text},             // clWindowText
    {QPalette::HighlightedText},  // clCaptionText
    {QPalette::Window},           // clActiveBorder
    {QPalette::Window},           // clInactiveBorder
    {QPalette::Dark},             // clAppWorkSpace
    {QPalette::Highlight},        // clHighlight
    {QPalette::HighlightedText},  // clHighlightText
    {QPalette::Button},           // clBtnFace
    {QPalette::Dark},             // clBtnShadow
    {QPalette::Text, true},       // clGrayText
    {QPalette::ButtonText},       // clBtnText
    {QPalette::WindowText, true}, // clInactiveCaptionText
    {QPalette::Light},            // clBtnHighlight
    {QPalette::Shadow},           // cl3DDkShadow
    {QPalette::Midlight},         // cl3DLight
    {QPalette::ToolTipText},      // clInfoText
    {QPalette::ToolTipBase},      // clInfoBk
    {QPalette::WindowText},       // 25 has no name
    {QPalette::Link},             // clHotLight
    {QPalette::Highlight},        // clGradientActiveCaption
    {QPalette::Midlight},         // clGradientInactiveCaption
    {QPalette::Highlight},        // clMenuHighlight
    {QPalette::Window},           // clMenuBar
};

} // namespace

QColor toQColor(TColor color, const QPalette &palette)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return palette.color(QPalette::Base);
    // The two special values are handled before the system-colour test, so they never reach the
    // table.
    if (IsSystemColor(color)) {
        const int index = SystemColorIndex(color);
        // An index the desktop does not know draws like text rather than vanishing.
        if (index >= int(std::size(systemRoles)))
            return palette.color(QPalette::WindowText);
        const Role &mapped = systemRoles[index];
        // Entries marked disabled read the Disabled group, so clGrayText draws as the palette's
        // disabled Text.
        return mapped.disabled ? palette.color(QPalette::Disabled, mapped.role) : palette.color(mapped.role);
    }
    return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

namespace {

double relativeLuminance(const QColor &color)
{
    const auto channel = [](double value) {
        // This is the sRGB transfer curve: a channel from 0 to 1 is linear below 0.04045 and
        // follows a 2.4 power above it.
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &one, const QColor &other)
{
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    // The 0.05 added to both sides bounds the ratio: black against white gives (1 + 0.05) / (0 +
    // 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableTextOn(const QColor &background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // When both contrasts are equal, black wins.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

QColor readableAccent(const QColor &wanted, const QColor &background)
{
    // On a dark background the colour is lightened, and on a light one it is darkened.
    const bool darkBackground = contrastRatio(Qt::white, background) > contrastRatio(Qt::black, background);
    QColor colour = wanted.toHsl();
    // The loop runs at most 20 steps of 12 lightness units, which is 240 of the 0 to 255 range. If
    // 4.5 is not reached by then, the last colour is returned. Once the lightness is clamped at 0
    // or 255, further steps change nothing.
    for (int step = 0; step < 20 && contrastRatio(colour, background) < 4.5; ++step) {
        const int lightness = colour.lightness() + (darkBackground ? 12 : -12);
        // Only the lightness moves, so the hue and saturation of the wanted colour are kept.
        colour.setHsl(colour.hslHue(), colour.hslSaturation(), std::clamp(lightness, 0, 255));
    }
    return colour.toRgb();
}
