#pragma once

#include "LaidOutTexts.h"

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

class DataGrid;
struct Swatch;

// Draws the cells of a DataGrid: the style its styler gives (font, background, text colour), the
// text two pixels in from the borders, and the category swatch over the right end of "name" cells.
class DataGridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataGridDelegate)

public:
    explicit DataGridDelegate(DataGrid &grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Room left and right of a cell's text.
    static constexpr int TextMargin = 2;

private:
    // The colour square as drawn, from the cache.
    const QPixmap &swatchImage(const Swatch &swatch, int size, int height, qreal pixelRatio) const;

    struct SwatchKey
    {
        QRgb outline;
        QRgb fill;
        int size;
        int height;
        qreal pixelRatio;
        bool operator==(const SwatchKey &other) const
        {
            return outline == other.outline && fill == other.fill && size == other.size && height == other.height &&
                   pixelRatio == other.pixelRatio;
        }
    };
    friend size_t qHash(const SwatchKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.outline, key.fill, key.size, key.height, key.pixelRatio);
    }
    static constexpr int MaxSwatches = 512;

    DataGrid &m_grid;
    mutable LaidOutTexts m_texts;
    mutable QHash<SwatchKey, QPixmap> m_swatches;
};
