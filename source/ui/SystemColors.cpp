/*
 * Reads the active placeholder-text colour from the given palette.
 */
#include "SystemColors.h"

namespace SystemColors {

QColor grayText(const QPalette &palette)
{
    return palette.color(QPalette::Active, QPalette::PlaceholderText);
}

} // namespace SystemColors
