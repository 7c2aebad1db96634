#include "SystemColors.h"

namespace SystemColors {

QColor grayText(const QPalette &palette)
{
    // Half-transparent text: grey on any background, dark enough to read.
    return palette.color(QPalette::Active, QPalette::PlaceholderText);
}

QColor toQColor(TColor color, const QPalette &palette)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    if (!IsSystemColor(color))
        return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
    switch (color) {
    case clGrayText: return grayText(palette);
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText: return palette.color(QPalette::Text);
    case clHighlight:
    case clMenuHighlight:
    case clActiveCaption:
    case clGradientActiveCaption: return palette.color(QPalette::Highlight);
    case clHighlightText:
    case clCaptionText: return palette.color(QPalette::HighlightedText);
    case clMenuText:
    case clInactiveCaptionText: return palette.color(QPalette::WindowText);
    case clBtnFace:
    case clScrollBar: return palette.color(QPalette::Button);
    case clBtnText: return palette.color(QPalette::ButtonText);
    case clBtnShadow:
    case clAppWorkSpace: return palette.color(QPalette::Dark);
    case clBtnHighlight: return palette.color(QPalette::Light);
    case cl3DLight: return palette.color(QPalette::Midlight);
    case cl3DDkShadow:
    case clWindowFrame: return palette.color(QPalette::Shadow);
    case clInactiveCaption:
    case clGradientInactiveCaption: return palette.color(QPalette::Mid);
    case clInfoText: return palette.color(QPalette::ToolTipText);
    case clInfoBk: return palette.color(QPalette::ToolTipBase);
    case clHotLight: return palette.color(QPalette::Link);
    default: return palette.color(QPalette::Window); // desktop, menus, borders
    }
}

} // namespace SystemColors
