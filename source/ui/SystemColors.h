#pragma once

#include "colors.h"

#include <QColor>
#include <QPalette>

// Turns the program's colour values into colours to paint with. System colours follow the
// application palette, so the grids stay readable under any desktop theme.
namespace SystemColors {

// A plain or colour-group colour gives its red, green and blue bytes; a system colour gives the
// palette colour of the nearest role; clNone gives a transparent colour.
QColor toQColor(TColor color, const QPalette &palette = QPalette());

// The grey of disabled text (clGrayText): the placeholder of the search boxes, ended schedules.
QColor grayText(const QPalette &palette = QPalette());

} // namespace SystemColors
