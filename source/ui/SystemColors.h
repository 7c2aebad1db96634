#pragma once

#include <QColor>
#include <QPalette>

namespace SystemColors {

// The grey-text colour (clGrayText) of the search boxes' placeholder and of ended schedules. The
// palette's disabled-text grey is too faint to read on the grids' white and light green rows, so
// this is the half-transparent text colour of placeholders, grey on any background.
QColor grayText(const QPalette &palette = QPalette());

} // namespace SystemColors
