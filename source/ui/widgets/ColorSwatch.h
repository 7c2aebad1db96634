#pragma once

#include "colors.h"

#include <QRect>
#include <QWidget>

class QPainter;
class QPalette;

// Where the swatch of a category entry goes: a square at the right end of the entry, one pixel
// inside its top, right and bottom edges; corner is the width (and height) of the corner ellipse.
struct SwatchGeometry
{
    QRect rect;
    int corner = 1;
};

// The swatch of an entry drawn in entry: size = the smaller of (width - 2) and (height - 2), corner =
// size / 3 held between 1 and 4. An entry 120 x 13 at (0, 0) gives the square x 108..118, y 1..11
// (size 11) with corner 3.
SwatchGeometry EntrySwatch(const QRect &entry);

// True when a category with these colours has a swatch at all: its outline is not clWindowText or
// its fill is not clWindow.
bool HasSwatchColours(TColor fill, TColor outline);

// Draws a rounded rectangle covering exactly the pixels of rect: filled with fill, outlined with
// outline (system colours taken from palette), corner ellipse corner x corner.
void DrawSwatch(QPainter &painter, const QRect &rect, int corner, TColor fill, TColor outline, const QPalette &palette);

// The swatch preview of the category dialog: a rounded rectangle in the category's fill and
// outline colours.
class ColorSwatch final : public QWidget
{
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget *parent = nullptr);

    TColor fill() const { return m_fill; }
    void setFill(TColor color);
    TColor outline() const { return m_outline; }
    void setOutline(TColor color);

    QSize sizeHint() const override { return {33, 21}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_fill = clWindow;
    TColor m_outline = clWindowText;
};
