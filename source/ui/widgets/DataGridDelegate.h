#pragma once

#include "LaidOutTexts.h"

#include <QStyledItemDelegate>

class DataGrid;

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
    DataGrid &m_grid;
    mutable LaidOutTexts m_texts;
};
