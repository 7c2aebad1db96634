#pragma once

#include <QColor>
#include <QPalette>

// The colours of a chart's face taken from the desktop's palette, so that a chart on a dark
// desktop is dark with light labels: the plot on the palette's base, labels in its text colour,
// grid lines faintly between the two. On a light desktop they are white, black and light grey.
struct ChartColours
{
    QColor background;
    QColor text;
    QColor grid;

    static ChartColours of(const QPalette &palette)
    {
        const QColor base = palette.color(QPalette::Active, QPalette::Base);
        const QColor text = palette.color(QPalette::Active, QPalette::Text);
        const auto mix = [&](int baseChannel, int textChannel) { return (baseChannel * 88 + textChannel * 12) / 100; };
        return {base, text,
                QColor(mix(base.red(), text.red()), mix(base.green(), text.green()), mix(base.blue(), text.blue()))};
    }
};
