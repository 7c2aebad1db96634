#pragma once

#include "colors.h"

#include <QColor>

class QPalette;

// The colour a colour value stands for when it is drawn. Plain colours and colours of the category
// dialog's colour group (top byte 0x04) draw by their low three bytes; system colours (top byte
// 0xFF) take the matching role of the palette, so that "no colour" (clWindow) looks like the
// running desktop's window background and clWindowText like its text; clNone is transparent.
QColor toQColor(TColor color, const QPalette &palette);
