#pragma once

#include <QHeaderView>

class DataGrid;

// The title row of a DataGrid: titles and alignment from the grid's columns, a direction marker on
// every sorted field, clicks with their modifier keys, and double-clicks for the column auto-fit.
class DataGridHeader final : public QHeaderView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataGridHeader)

public:
    explicit DataGridHeader(DataGrid &grid);

    // Width a title needs: its caption, and its sort marker with some room when it has one.
    int titleWidth(int logicalColumn) const;

Q_SIGNALS:
    void titleClicked(int logicalColumn, Qt::KeyboardModifiers modifiers);
    void titleDoubleClicked(int x);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    DataGrid &m_grid;
    Qt::KeyboardModifiers m_releaseModifiers;
    // The release that ends a double-click is no second sort click.
    bool m_endingDoubleClick = false;
};
