#pragma once

#include "engine/DataSet.h"

#include <QColor>
#include <QFont>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>

class DataSetModel;
class DataGridHeader;
class QPainter;

// One column of a grid: the field it shows, its title and its design width.
struct GridColumn
{
    QString field;
    QString title;
    int width = 64;               // design pixels, scaled to the grid's font
    Qt::Alignment alignment = {}; // empty: the field's own (numbers right, text left)
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    bool checkMark = false; // the field's text 0xD6 (a symbol-font check mark) shows as a check mark
    QStringList samples;    // texts the column is at least wide enough for
    bool fitContent = false; // widened, when the list loads, to its widest text (figures never lose digits)
};

// How one cell is drawn; a grid's styler may change any of it.
struct CellStyle
{
    QFont font;
    QColor background;
    QColor text;
};

// The category colour square drawn at the right end of a cell.
struct Swatch
{
    QColor outline;
    QColor fill;
};

// A grid over one data set: rows from the data set's visible rows, the current row kept in step
// with the data set's cursor, every second row in the alternate row colour, and a sort list that
// the data set applies to its loaded rows. The titles sort (Shift or Ctrl adds a field) and a
// double-click on a title fits a column to the visible rows.
class DataGrid final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataGrid)

public:
    using CellStyler = std::function<void(int row, const QString &field, bool highlighted, CellStyle &style)>;
    using SwatchProvider = std::function<std::optional<Swatch>(int row)>;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }
    DataSetModel *dataSetModel() const { return m_model.get(); }

    QColor alternateRowColor() const;
    void setAlternateRowColor(const QColor &color);

    // The columns shown, in this order; the data set's other fields stay hidden. Empty: every
    // visible field with its own title.
    void setColumns(const QVector<GridColumn> &columns);
    const QVector<GridColumn> &columns() const { return m_columns; }
    // The design width in pixels of this grid's font (the designs were made for a smaller one).
    int scaledWidth(int designWidth) const;

    // Field, title and alignment of a model column (a logical header section).
    QString fieldAt(int logicalColumn) const;
    QString titleAt(int logicalColumn) const;
    Qt::Alignment titleAlignmentAt(int logicalColumn) const;
    Qt::Alignment alignmentAt(int logicalColumn) const;
    int columnOfField(const QString &field) const; // logical column; -1 when not shown
    // The text a cell shows, on one line (check marks already turned into their glyph).
    QString cellText(const QModelIndex &index) const;
    // Narrows the columns until the shown ones fit into the given width (the grid's viewport when
    // width is negative, with room kept for a vertical scroll bar): the text columns first, then
    // the figures down to their widest figure and the check marks, each no narrower than its
    // title. Columns with sample texts (dates) keep their width.
    void fitColumnsToWidth(int width = -1);
    // Widens the columns that fit their content to the widest text of all rows of the list; once
    // per load of the data set.
    void fitContentColumns();
    // The same, shown or not: for the width the columns take.
    void fitContentColumnsNow();
    // A grid whose texts are costly to read (figures of another concern) fits its columns only
    // while it is shown: a load out of view is measured when the grid comes into view.
    void setFitOnlyWhenShown(bool onlyShown) { m_fitOnlyWhenShown = onlyShown; }

    // Row styles: asked for every cell before it is drawn.
    void setCellStyler(CellStyler styler) { m_styler = std::move(styler); }
    CellStyle cellStyle(const QModelIndex &index, bool highlighted, bool alternate) const;
    // Drawn over a cell's background and under its text (a bar in a figure's cell), for every cell.
    using CellUnderlay = std::function<void(QPainter &painter, const QRect &cell, int row, const QString &field)>;
    void setCellUnderlay(CellUnderlay underlay) { m_underlay = std::move(underlay); }
    void paintUnderlay(QPainter &painter, const QRect &cell, const QModelIndex &index) const;
    // The colour square of "name" cells; no provider or no swatch: nothing is drawn.
    void setSwatchProvider(SwatchProvider provider) { m_swatches = std::move(provider); }
    std::optional<Swatch> swatchAt(int row) const;
    // Side of the square drawn in a cell rectangle (may be 0 or less: then nothing is drawn), and
    // the corner radius of a square of that side.
    static int swatchSize(const QRect &cell);
    static int swatchRadius(int size);

    // The sort fields in priority order; applied to the data set at once.
    QVector<DataSet::SortKey> sortList() const;
    void setSortList(const QVector<DataSet::SortKey> &keys);
    // A click on a title: alone it sorts by that field (reversed when it is sorted already); with
    // Shift or Ctrl it adds the field, or reverses it where it is in the list.
    void titleClicked(int logicalColumn, Qt::KeyboardModifiers modifiers);
    // The sort marker of a title: 0 none, 1 ascending, 2 descending.
    int sortMarkerAt(int logicalColumn) const;
    static constexpr int SortMarkerWidth = 8;

    // Column auto-fit. A title double-click at x (grid header coordinates) chooses the column whose
    // right border is nearest, then measures the rows in view.
    void autoFitAt(int x);
    void autoFitColumn(int visualColumn);
    int AutoFitColumn() const { return m_autoFitColumn; }
    int AutoFitTextWidth() const { return m_autoFitTextWidth; }
    int AutoFitSwatchWidth() const { return m_autoFitSwatchWidth; }
    // Whether auto-fit measures the titles too (true by default).
    void setAutoFitMeasuresTitles(bool measure) { m_autoFitTitles = measure; }

    // The selected rows, in row order, of a grid that allows a multiple selection; empty in the
    // others, where the current row is the selection.
    QVector<int> selectedRowNumbers() const;
    // One line of a scroll: the current row moves by one.
    void scrollLine(bool down);

    // Column order, widths and visibility, as an opaque blob for the settings file.
    QByteArray columnLayout() const;
    void restoreColumnLayout(const QByteArray &layout);

    // The design row height of the grids.
    static constexpr int RowHeight = 17;

Q_SIGNALS:
    // A double-click on a data row (not on the titles, not below the last row).
    void rowDoubleClicked();
    // The Delete key was released over the grid.
    void deleteKeyReleased();

protected:
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void applyColumns();
    void connectSelection();
    // Pixels the widest text of a column needs, over the rows given (lastRow -1: to the end); 0
    // without rows.
    int contentWidth(int logical, int firstRow = 0, int lastRow = -1) const;
    // Widens the columns that fit their content to the widest text of the rows given.
    void widenContentColumns(int firstRow, int lastRow);
    void showCurrentSelected();
    // The set-up column of the field the model shows at this column; nullptr for a field without
    // one (kept hidden).
    const GridColumn *gridColumnAt(int logicalColumn) const;

    DataSet *m_dataSet = nullptr;
    std::unique_ptr<DataSetModel> m_model;
    DataGridHeader *m_header = nullptr; // owned by the view
    QVector<GridColumn> m_columns;
    CellStyler m_styler;
    SwatchProvider m_swatches;
    CellUnderlay m_underlay;
    int m_autoFitColumn = -1;
    int m_autoFitTextWidth = -1;
    int m_autoFitSwatchWidth = 0;
    bool m_autoFitTitles = true;
    bool m_selectingCurrent = false;
    int m_fittedLoad = -1; // the data set's load whose figures the columns were fitted to
    bool m_fitOnlyWhenShown = false;
};
