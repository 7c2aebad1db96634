/*
 * Draws a DataGrid's column titles itself: the style's section background, the title in the grid's
 * alignment, and a small triangle as the sort marker instead of the style's indicator. Section
 * sizes come from the title width plus room for the marker. Clicks become titleClicked with the
 * modifiers held at release. A double-click emits its x position and suppresses the click that its
 * own release would otherwise produce.
 */
#include "DataGridHeader.h"

#include "DataGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

DataGridHeader::DataGridHeader(DataGrid &grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFixedHeight(DataGrid::RowHeight);
    // Auto-fit makes an empty column 10 pixels wide.
    setMinimumSectionSize(10);
    // The base class emits sectionClicked while handling the release, so the flag and modifiers
    // set in mouseReleaseEvent are current here.
    connect(this, &QHeaderView::sectionClicked, this, [this](int logicalIndex) {
        if (!m_endingDoubleClick)
            Q_EMIT titleClicked(logicalIndex, m_releaseModifiers);
    });
}

int DataGridHeader::titleWidth(int logicalColumn) const
{
    // Example: a sorted title 40 wide needs 40 + 8 + 6 = 54.
    int width = fontMetrics().horizontalAdvance(m_grid.titleAt(logicalColumn));
    if (m_grid.sortMarkerAt(logicalColumn) != 0)
        width += DataGrid::SortMarkerWidth + 6;
    return width;
}

void DataGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader section;
    initStyleOption(&section);
    initStyleOptionForIndex(&section, logicalIndex);
    section.rect = rect;
    // Cleared so the style draws only the section's frame and background; title and marker are
    // painted below.
    section.text.clear();
    section.sortIndicator = QStyleOptionHeader::None;
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &section, painter, this);

    const int marker = m_grid.sortMarkerAt(logicalIndex);
    const int markerRoom = marker != 0 ? DataGrid::SortMarkerWidth + 4 : 0;
    // Keeps 3 pixels each side, and with a marker 12 more at the right, so the text never runs
    // under the triangle.
    const QRect textRect = rect.adjusted(3, 0, -3 - markerRoom, 0);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(textRect, int(m_grid.titleAlignmentAt(logicalIndex) | Qt::AlignVCenter),
                      m_grid.titleAt(logicalIndex));
    if (marker != 0) {
        // A small filled triangle: point up for ascending, down for descending.
        const qreal w = DataGrid::SortMarkerWidth;
        // The triangle ends 3 pixels from the right border and is w/2 = 4 pixels tall around the
        // vertical centre.
        const qreal x = rect.right() - 3 - w;
        const qreal y = rect.center().y() + 0.5;
        const QPolygonF triangle =
            marker == 1 ? QPolygonF({QPointF(x, y + w / 4), QPointF(x + w, y + w / 4), QPointF(x + w / 2, y - w / 4)})
                        : QPolygonF({QPointF(x, y - w / 4), QPointF(x + w, y - w / 4), QPointF(x + w / 2, y + w / 4)});
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::ButtonText));
        painter->drawPolygon(triangle);
    }
    painter->restore();
}

QSize DataGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    return QSize(titleWidth(logicalIndex) + 6, DataGrid::RowHeight);
}

void DataGridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // Stored before the base call, which emits sectionClicked.
    m_releaseModifiers = event->modifiers();
    QHeaderView::mouseReleaseEvent(event);
    // Cleared only after the base call, so the release ending a double-click gives no title click,
    // but the next click does.
    m_endingDoubleClick = false;
}

void DataGridHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Not the base class: its double-click on a border would fit the column in its own way.
    m_endingDoubleClick = true;
    if (event->button() == Qt::LeftButton)
        Q_EMIT titleDoubleClicked(event->position().toPoint().x());
}
