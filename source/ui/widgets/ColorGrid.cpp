/*
 * Lays out a fixed grid of colour squares and turns mouse positions and arrow keys into square
 * indexes. Both the mouse and the keys end in pick(), which either emits changed() again for the
 * selected square or goes through setSelectedIndex(). setSelectedIndex() emits only on a real
 * change. setColors() clears the selection without a signal. sizeHint, squareRect and indexAt all
 * derive from the column count and the fixed cell size, so what is drawn and what is hit always
 * agree.
 */
#include "ColorGrid.h"

#include "ColorMapping.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
// Each square sits in a cell with room around it for the selection ring.
constexpr int kSquare = 16;
constexpr int kCell = 22;
// Here kInset is 3: each square sits 3 pixels inside its 22-pixel cell, which leaves room for the
// selection ring drawn 2 pixels outside the square.
constexpr int kInset = (kCell - kSquare) / 2;
} // namespace

ColorGrid::ColorGrid(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColorGrid::setColors(const QVector<TColor> &colors)
{
    m_colors = colors;
    m_selected = -1;
    updateGeometry();
    update();
}

void ColorGrid::setColumnCount(int columns)
{
    // Held at 1 or more so that rowCount, squareRect and indexAt never divide by zero.
    m_columns = std::max(1, columns);
    updateGeometry();
    update();
}

TColor ColorGrid::selectedColor() const
{
    return m_selected >= 0 ? m_colors.at(m_selected) : clNone;
}

void ColorGrid::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_colors.size())
        index = -1;
    if (index == m_selected)
        return;
    m_selected = index;
    update();
    Q_EMIT changed();
}

int ColorGrid::rowCount() const
{
    // This is ceiling division, so a partly filled last row still counts: 10 colours in 9 columns
    // give 2 rows.
    return (int(m_colors.size()) + m_columns - 1) / m_columns;
}

QRect ColorGrid::squareRect(int index) const
{
    const int row = index / m_columns;
    const int column = index % m_columns;
    return QRect(column * kCell + kInset, row * kCell + kInset, kSquare, kSquare);
}

int ColorGrid::indexAt(const QPoint &pos) const
{
    if (pos.x() < 0 || pos.y() < 0)
        return -1;
    const int column = pos.x() / kCell;
    // Integer division maps a point to its cell: with 9 columns, (50, 30) gives column 2 of row 1,
    // so index 11.
    const int index = pos.y() / kCell * m_columns + column;
    // The column test rejects points right of the last column, which would otherwise land on an
    // index in the next row.
    return column < m_columns && index < m_colors.size() ? index : -1;
}

QSize ColorGrid::sizeHint() const
{
    // An empty grid still reserves one row of height.
    return {m_columns * kCell, std::max(1, rowCount()) * kCell};
}

void ColorGrid::pick(int index)
{
    if (index < 0)
        return;
    // Picking the selected square again still counts: it gives a category without colour its colour.
    if (index == m_selected)
        Q_EMIT changed();
    else
        setSelectedIndex(index);
}

void ColorGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor frame = palette().color(QPalette::Mid);
    for (int i = 0; i < m_colors.size(); ++i) {
        const QRect square = squareRect(i);
        painter.fillRect(square, toQColor(m_colors.at(i), palette()));
        painter.setPen(frame);
        painter.drawRect(square.adjusted(0, 0, -1, -1));
    }
    if (m_selected < 0)
        return;
    const QRect square = squareRect(m_selected);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen ring(palette().color(QPalette::Highlight), 2);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(square).adjusted(-2, -2, 2, 2), 2, 2);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The focus frame covers the whole cell around the selected square, outside the ring.
        option.rect = square.adjusted(-kInset, -kInset, kInset, kInset);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ColorGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pick(indexAt(event->position().toPoint()));
}

void ColorGrid::keyPressEvent(QKeyEvent *event)
{
    if (m_colors.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected, moves start from square 0: Right then picks 1, and Space picks 0.
    const int current = m_selected < 0 ? 0 : m_selected;
    int next = -1;
    switch (event->key()) {
    case Qt::Key_Left:
        next = current - 1;
        break;
    case Qt::Key_Right:
        next = current + 1;
        break;
    case Qt::Key_Up:
        next = current - m_columns;
        break;
    case Qt::Key_Down:
        next = current + m_columns;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = int(m_colors.size()) - 1;
        break;
    case Qt::Key_Space:
        next = current;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Moves that leave the grid are dropped, such as Left at 0 or Down from the last row. Left and
    // Right step by index, so Right at the end of a row goes to the first square of the next row.
    if (next >= 0 && next < m_colors.size())
        pick(next);
}
