#pragma once

#include "colors.h"

#include <QVector>
#include <QWidget>

// A grid of colour squares, one of which may be selected (the colour group of the category dialog).
// The user picks a square with the mouse or moves the selection with the arrow keys; changed() is
// emitted for every pick and for every selection made in code that changes the selection.
class ColorGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit ColorGrid(QWidget *parent = nullptr);

    // Replaces the colours; the selection is cleared (without changed()).
    void setColors(const QVector<TColor> &colors);
    const QVector<TColor> &colors() const { return m_colors; }
    int columnCount() const { return m_columns; }
    void setColumnCount(int columns);

    bool hasSelection() const { return m_selected >= 0; }
    int selectedIndex() const { return m_selected; } // -1: none
    TColor selectedColor() const;                    // clNone when nothing is selected
    // Selects the square at index (-1 or an index outside the grid: none).
    void setSelectedIndex(int index);
    // Index of the first square of that colour, or -1.
    int indexOf(TColor color) const { return m_colors.indexOf(color); }

    // The square drawn for index, in widget coordinates.
    QRect squareRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int rowCount() const;
    int indexAt(const QPoint &pos) const;
    void pick(int index);

    QVector<TColor> m_colors;
    int m_columns = 9;
    int m_selected = -1;
};
