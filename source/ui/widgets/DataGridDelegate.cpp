/*
 * Paints each grid cell in the style the grid gives it: background, the grid's underlay, then the
 * text, and for "name" fields a rounded colour square at the right end. Text that fits is drawn
 * from a layout cache; wider text is elided. Squares are rendered once per colour, size and pixel
 * ratio into a bounded pixmap cache. The size hint measures the cell text in its styled font, with
 * the fixed design row height.
 */
#include "DataGridDelegate.h"

#include "DataGrid.h"

#include <QPainter>
#include <QStaticText>

DataGridDelegate::DataGridDelegate(DataGrid &grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

void DataGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool highlighted = option.state.testFlag(QStyle::State_Selected);
    const bool alternate = option.features.testFlag(QStyleOptionViewItem::Alternate);
    const CellStyle style = m_grid.cellStyle(index, highlighted, alternate);

    // Saving and restoring keeps this cell's font, pen and hints from reaching the next cell the
    // view paints.
    painter->save();
    painter->fillRect(option.rect, style.background);
    m_grid.paintUnderlay(*painter, option.rect, index);
    painter->setFont(style.font);
    painter->setPen(style.text);
    const QRect textRect = option.rect.adjusted(TextMargin, 0, -TextMargin, 0);
    const Qt::Alignment alignment = m_grid.alignmentAt(index.column());
    QString text = m_grid.cellText(index);
    // A cell narrower than its two margins gives room 0, so any non-empty text takes the elided
    // path.
    const int room = std::max(0, textRect.width());
    // Most cells fit: their text is drawn as laid out before. A text wider than its cell ends in an
    // ellipsis, so that it never loses characters unseen.
    const QStaticText *laidOut = text.contains(QLatin1Char('\n')) ? nullptr : &m_texts.get(style.font, text);
    if (laidOut && laidOut->size().width() <= room) {
        const QSizeF size = laidOut->size();
        // Example: room 60, text 40 wide: right alignment starts it 20 pixels in, centred 10.
        qreal left = textRect.left();
        if (alignment & Qt::AlignRight)
            left = textRect.left() + room - size.width();
        else if (alignment & Qt::AlignHCenter)
            left = textRect.left() + (room - size.width()) / 2;
        painter->drawStaticText(QPointF(left, textRect.top() + (textRect.height() - size.height()) / 2), *laidOut);
    } else {
        // These metrics are the style's font, since setFont ran above.
        const QFontMetrics metrics = painter->fontMetrics();
        painter->drawText(textRect, int(alignment | Qt::AlignVCenter),
                          metrics.elidedText(text, Qt::ElideRight, room));
    }

    // Drawn after the text, so the square covers the right end of a long name.
    if (m_grid.fieldAt(index.column()).compare(QLatin1String("name"), Qt::CaseInsensitive) == 0) {
        const int size = DataGrid::swatchSize(option.rect);
        // The provider is not asked when the cell is too small for a square.
        const std::optional<Swatch> swatch = size > 0 ? m_grid.swatchAt(index.row()) : std::nullopt;
        if (swatch) {
            // A square of the given side at the right end, one pixel in from the cell's borders.
            const int right = option.rect.left() + option.rect.width() - 1;
            const int top = option.rect.top() + 1;
            const int height = option.rect.height() - 2;
            painter->drawPixmap(right - size, top, swatchImage(*swatch, size, height, painter->device()->devicePixelRatioF()));
        }
    }
    painter->restore();
}

const QPixmap &DataGridDelegate::swatchImage(const Swatch &swatch, int size, int height, qreal pixelRatio) const
{
    // A list shows a few colours over and over: each square is drawn once, antialiased, and copied.
    const SwatchKey key{swatch.outline.rgba(), swatch.fill.rgba(), size, height, pixelRatio};
    const auto found = m_swatches.constFind(key);
    if (found != m_swatches.cend())
        return *found;
    // When full, the whole cache is emptied. paint uses the returned reference before another
    // insert can happen.
    if (m_swatches.size() >= MaxSwatches)
        m_swatches.clear();
    // Physical pixels: 13 by 15 at ratio 1.5 gives 20 by 23.
    QPixmap image(QSize(size, height) * pixelRatio);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const qreal radius = DataGrid::swatchRadius(size) / 2.0;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(swatch.outline, 1));
    painter.setBrush(swatch.fill);
    // The half-pixel offset puts the one-pixel outline on pixel centres, so it stays sharp.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, height - 1), radius, radius);
    painter.end();
    return *m_swatches.insert(key, image);
}

// Measured in the unselected style: text 50 wide gives 54. The height is always RowHeight,
// whatever the font.
QSize DataGridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool alternate = option.features.testFlag(QStyleOptionViewItem::Alternate);
    const CellStyle style = m_grid.cellStyle(index, false, alternate);
    const QFontMetrics metrics(style.font);
    return QSize(metrics.horizontalAdvance(m_grid.cellText(index)) + 2 * TextMargin, DataGrid::RowHeight);
}
