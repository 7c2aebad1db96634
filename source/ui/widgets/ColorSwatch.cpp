#include "ColorSwatch.h"

#include "ColorMapping.h"

#include <QPainter>

#include <algorithm>

SwatchGeometry EntrySwatch(const QRect &entry)
{
    SwatchGeometry geometry;
    const int size = std::min(entry.width() - 2, entry.height() - 2);
    geometry.corner = std::clamp(size / 3, 1, 4);
    // right - 1 - size .. right - 1 and top + 1 .. bottom - 1, with right and bottom exclusive.
    const int right = entry.x() + entry.width();
    geometry.rect = QRect(right - 1 - size, entry.y() + 1, size, entry.height() - 2);
    return geometry;
}

bool HasSwatchColours(TColor fill, TColor outline)
{
    return outline != clWindowText || fill != clWindow;
}

void DrawSwatch(QPainter &painter, const QRect &rect, int corner, TColor fill, TColor outline, const QPalette &palette)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(toQColor(outline, palette));
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(toQColor(fill, palette));
    // A one-pixel pen is centred on the path: half a pixel in keeps the outline on the rect's pixels.
    const QRectF path = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = corner / 2.0;
    painter.drawRoundedRect(path, radius, radius);
    painter.restore();
}

ColorSwatch::ColorSwatch(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColorSwatch::setFill(TColor color)
{
    if (m_fill == color)
        return;
    m_fill = color;
    update();
}

void ColorSwatch::setOutline(TColor color)
{
    if (m_outline == color)
        return;
    m_outline = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Rounded like a shape whose corners take a quarter of its shorter side.
    const int corner = std::min(width(), height()) / 4;
    DrawSwatch(painter, rect(), corner * 2, m_fill, m_outline, palette());
}
