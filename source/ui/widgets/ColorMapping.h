#pragma once

#include "colors.h"

#include <QColor>

class QPalette;

// The colour a colour value stands for when it is drawn. Plain colours and colours of the category
// dialog's colour group (top byte 0x04) draw by their low three bytes; system colours (top byte
// 0xFF) take the matching role of the palette, so that "no colour" (clWindow) looks like the
// running desktop's window background and clWindowText like its text; clNone is transparent.
QColor toQColor(TColor color, const QPalette &palette);

// The contrast of two colours as the accessibility guidelines measure it: from 1 (the same) to 21
// (black on white); text wants at least 4.5.
double contrastRatio(const QColor &one, const QColor &other);

// Black or white, whichever reads better on the background: for text on a fixed colour that the
// desktop's palette does not choose (a dark theme's light text on a light red shape would vanish).
QColor readableTextOn(const QColor &background);

// The colour of the wanted hue made lighter or darker until text in it reads on the background
// (4.5 : 1): a warning's red or a link's blue on a light desktop and on a dark one alike.
QColor readableAccent(const QColor &wanted, const QColor &background);
