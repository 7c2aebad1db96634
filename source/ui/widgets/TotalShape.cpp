/*
 * Paints a rounded, antialiased fill in the brush colour with a darker one-pixel outline, and
 * keeps an attached label's text readable on it. Changing the colour or the label recolours the
 * label, and the meaning text goes into the label's accessible description and tooltip.
 */
#include "TotalShape.h"

#include "ColorMapping.h"

#include <QPainter>

TotalShape::TotalShape(QWidget *parent) : QWidget(parent) {}

TotalShape::~TotalShape() = default;

void TotalShape::setBrushColor(const QColor &color)
{
    // An unchanged colour returns early, with no recolouring and no repaint.
    if (color == m_brush)
        return;
    m_brush = color;
    colourFigure();
    update();
}

void TotalShape::setFigure(QLabel *figure)
{
    // m_figure is a QPointer, so a label deleted elsewhere reads as null and the guards at the top
    // of the other methods skip it.
    m_figure = figure;
    colourFigure();
}

void TotalShape::setMeaning(const QString &meaning)
{
    if (!m_figure)
        return;
    m_figure->setAccessibleDescription(meaning);
    // The tip is built from the label's current text, so a later text change leaves the old text
    // in the tip.
    m_figure->setToolTip(meaning.isEmpty() ? m_figure->text() : m_figure->text() + QLatin1Char('\n') + meaning);
}

void TotalShape::colourFigure()
{
    if (!m_figure)
        return;
    QPalette colours = m_figure->palette();
    // A selectable label draws its text in the Text role, a plain one in WindowText.
    const QColor text = readableTextOn(m_brush);
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Text, text);
    m_figure->setPalette(colours);
}

void TotalShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_brush.darker(160), 1));
    painter.setBrush(m_brush);
    // Half-pixel inset keeps the one-pixel outline sharp inside the widget.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(shape, 5, 5);
}
