#include "DataGrid.h"

#include "DataGridDelegate.h"
#include "DataGridHeader.h"
#include "engine/DataSetModel.h"
#include "engine/FieldValue.h"
#include "formats.h"

#include <QHeaderView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool sameField(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The design widths were made for an 8-point font whose digits are 6 pixels wide.
constexpr double DesignDigitWidth = 6.0;

} // namespace

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    m_header = new DataGridHeader(*this);
    setHorizontalHeader(m_header);
    connect(m_header, &DataGridHeader::titleClicked, this, &DataGrid::titleClicked);
    connect(m_header, &DataGridHeader::titleDoubleClicked, this, &DataGrid::autoFitAt);
    setItemDelegate(new DataGridDelegate(*this));

    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(true);
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    setAlternateRowColor(QColor(0xCC, 0xFF, 0xCC));
}

DataGrid::~DataGrid()
{
    // The view must let go of the model before the model goes.
    setModel(nullptr);
}

void DataGrid::setDataSet(DataSet *dataSet)
{
    setModel(nullptr);
    m_model.reset();
    m_dataSet = dataSet;
    if (!dataSet)
        return;
    m_model = std::make_unique<DataSetModel>(*dataSet);
    setModel(m_model.get());
    m_model->bindSelectionModel(selectionModel());
    connectSelection();
    // A data set without fixed fields learns its columns only when it opens.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] {
        if (!m_columns.isEmpty() && m_header->count() != m_header->hiddenSectionCount() + int(m_columns.size()))
            applyColumns();
        fitContentColumns();
        showCurrentSelected();
    });
    // A row added or changed after the load may bring a wider figure.
    connect(m_model.get(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                widenContentColumns(topLeft.row(), bottomRight.row());
            });
    applyColumns();
}

void DataGrid::connectSelection()
{
    QItemSelectionModel *selection = selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this, &DataGrid::showCurrentSelected);
    connect(selection, &QItemSelectionModel::currentChanged, this, &DataGrid::showCurrentSelected);
}

void DataGrid::showCurrentSelected()
{
    // The commands act on the current row when nothing else is selected: it is never hidden.
    QItemSelectionModel *selection = selectionModel();
    if (m_selectingCurrent || !selection || selection->hasSelection() || !selection->currentIndex().isValid())
        return;
    const QScopedValueRollback<bool> busy(m_selectingCurrent, true);
    selection->select(selection->currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QColor DataGrid::alternateRowColor() const
{
    return palette().color(QPalette::AlternateBase);
}

void DataGrid::setAlternateRowColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::AlternateBase, color);
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Text, Qt::black);
    // Grey text (ended schedules) on the grid's own white, whatever the desktop theme.
    colors.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    // The selection stays as visible when another control has the focus.
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
    setPalette(colors);
}

// --- columns -----------------------------------------------------------------------------------------

void DataGrid::setColumns(const QVector<GridColumn> &columns)
{
    m_columns = columns;
    applyColumns();
}

int DataGrid::scaledWidth(int designWidth) const
{
    const double digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    return int(designWidth * std::max(1.0, digit / DesignDigitWidth) + 0.5);
}

void DataGrid::applyColumns()
{
    if (!m_model || m_columns.isEmpty())
        return;
    QHeaderView *header = horizontalHeader();
    const int count = m_model->columnCount();
    for (int logical = 0; logical < count; ++logical)
        header->setSectionHidden(logical, gridColumnAt(logical) == nullptr);
    int visual = 0;
    for (const GridColumn &column : std::as_const(m_columns)) {
        const int logical = m_model->columnOfField(column.field);
        if (logical < 0)
            continue;
        header->moveSection(header->visualIndex(logical), visual++);
        int width = scaledWidth(column.width);
        for (const QString &sample : column.samples)
            width = std::max(width, fontMetrics().horizontalAdvance(sample) + 2 * DataGridDelegate::TextMargin + 1);
        header->resizeSection(logical, width);
    }
    m_fittedLoad = -1;
    fitContentColumns();
}

void DataGrid::fitColumnsToWidth(int width)
{
    if (!m_model)
        return;
    if (width < 0) {
        width = viewport()->width();
        if (!verticalScrollBar()->isVisible())
            width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    }
    QHeaderView *header = horizontalHeader();
    int total = 0;
    for (int logical = 0; logical < header->count(); ++logical)
        total += header->isSectionHidden(logical) ? 0 : header->sectionSize(logical);

    // First every column gives the room its texts do not need, then the text columns give more,
    // down to their titles: a figure never loses digits and dates stay whole. Within a round each
    // column gives in proportion to what it can give.
    for (const bool beyondContent : {false, true}) {
        struct Elastic
        {
            int logical;
            int floor;
        };
        QVector<Elastic> elastic;
        int room = 0;
        for (int logical = 0; logical < header->count(); ++logical) {
            const GridColumn *column = gridColumnAt(logical);
            if (!column || header->isSectionHidden(logical))
                continue;
            const bool text = column->samples.isEmpty() && !column->fitContent && !column->checkMark;
            if ((!text && !column->fitContent && !column->checkMark) || (beyondContent && !text))
                continue;
            int floor = m_header->titleWidth(logical) + 8;
            if (!beyondContent && !column->checkMark)
                floor = std::max(floor, contentWidth(logical));
            const int size = header->sectionSize(logical);
            if (size > floor) {
                elastic.append({logical, floor});
                room += size - floor;
            }
        }
        const int excess = total - width;
        if (excess <= 0)
            return;
        if (room <= 0)
            continue;
        const double part = std::min(1.0, double(excess) / room);
        for (const Elastic &column : std::as_const(elastic)) {
            const int size = header->sectionSize(column.logical);
            const int share = std::min(size - column.floor, int(std::ceil((size - column.floor) * part)));
            header->resizeSection(column.logical, size - share);
            total -= share;
        }
    }
}

int DataGrid::contentWidth(int logical, int firstRow, int lastRow) const
{
    if (!m_model || !m_dataSet || !m_dataSet->isOpen())
        return 0;
    // Of figures only those about as long as the longest can be the widest; texts are measured in
    // the upright and the italic font (rows may be drawn in either).
    const GridColumn *column = gridColumnAt(logical);
    const bool figures = column && column->fitContent;
    QFont italic = font();
    italic.setItalic(true);
    const QFontMetricsF upright(font()), slanted(italic);
    qreal widest = 0;
    int longest = 0;
    lastRow = lastRow < 0 ? m_model->rowCount() - 1 : std::min(lastRow, m_model->rowCount() - 1);
    firstRow = std::max(0, firstRow);

    // Where the text grows with the figure's digits, a figure that shows two digits fewer than
    // the largest of its sign is two characters shorter: a month's list holds a few large figures
    // among many small ones, and the small ones are not even formatted.
    const Field *field = figures ? m_dataSet->field(fieldAt(logical)) : nullptr;
    const bool byDigits = field && !field->getText &&
                          (field->type == FieldType::Money || field->type == FieldType::Float) &&
                          Formats::lengthFollowsDigits(field->displayFormat);
    // An empty cell (no figure) shows nothing.
    const auto figureAt = [&](int row) -> std::optional<double> {
        const QVariant value = m_dataSet->valueAt(row, field->name);
        if (FieldValue::isNull(value))
            return std::nullopt;
        return value.toDouble();
    };
    QVector<std::optional<double>> values;
    int mostDigits[2] = {0, 0}; // of the positive and of the negative figures, at least
    if (byDigits) {
        values.reserve(lastRow - firstRow + 1);
        for (int row = firstRow; row <= lastRow; ++row) {
            values.append(figureAt(row));
            if (const std::optional<double> &value = values.constLast()) {
                int &most = mostDigits[*value < 0 ? 1 : 0];
                most = std::max(most, Formats::integerDigitsAtLeast(*value));
            }
        }
    }
    // The same figure gives the same text: measured once (the many zeros of a list of sums).
    QSet<double> measured;
    for (int row = firstRow; row <= lastRow; ++row) {
        if (byDigits) {
            const std::optional<double> &value = values.at(row - firstRow);
            if (!value)
                continue;
            // A figure under 1 may take the format's zero section: measured whatever the others.
            if (std::fabs(*value) >= 1 && Formats::integerDigitsAtMost(*value) + 2 <= mostDigits[*value < 0 ? 1 : 0])
                continue;
            if (measured.contains(*value))
                continue;
            measured.insert(*value);
        }
        const QString text = cellText(m_model->index(row, logical));
        if (figures && text.size() + 1 < longest)
            continue;
        longest = std::max(longest, int(text.size()));
        widest = std::max({widest, upright.horizontalAdvance(text), slanted.horizontalAdvance(text)});
    }
    if (widest <= 0)
        return 0;
    // The text's margins and the grid line, and room for the colour square where there is one.
    const bool swatches = m_swatches && sameField(fieldAt(logical), QStringLiteral("name"));
    return int(std::ceil(widest)) + 2 * DataGridDelegate::TextMargin + 1 + (swatches ? RowHeight : 0);
}

void DataGrid::fitContentColumns()
{
    if (!m_model || !m_dataSet || !m_dataSet->isOpen())
        return;
    if (m_fitOnlyWhenShown && !isVisible())
        return;
    fitContentColumnsNow();
}

void DataGrid::fitContentColumnsNow()
{
    if (!m_model || !m_dataSet || !m_dataSet->isOpen())
        return;
    // Filtering and sorting show no figure the loaded rows did not have: only a load is measured.
    if (m_fittedLoad == m_dataSet->requeryCount())
        return;
    m_fittedLoad = m_dataSet->requeryCount();
    const QScopedValueRollback<bool> evenHidden(m_fitOnlyWhenShown, false);
    widenContentColumns(0, -1);
}

void DataGrid::widenContentColumns(int firstRow, int lastRow)
{
    if (!m_model || firstRow < 0)
        return;
    if (m_fitOnlyWhenShown && !isVisible()) {
        // Out of view the whole list is measured again once it is shown.
        m_fittedLoad = -1;
        return;
    }
    QHeaderView *header = horizontalHeader();
    for (const GridColumn &column : std::as_const(m_columns)) {
        if (!column.fitContent)
            continue;
        const int logical = m_model->columnOfField(column.field);
        if (logical < 0 || header->isSectionHidden(logical))
            continue;
        const int needed = contentWidth(logical, firstRow, lastRow);
        if (header->sectionSize(logical) < needed)
            header->resizeSection(logical, needed);
    }
}

const GridColumn *DataGrid::gridColumnAt(int logicalColumn) const
{
    const QString field = fieldAt(logicalColumn);
    if (field.isEmpty())
        return nullptr;
    for (const GridColumn &column : m_columns) {
        if (sameField(column.field, field))
            return &column;
    }
    return nullptr;
}

QString DataGrid::fieldAt(int logicalColumn) const
{
    return m_model ? m_model->fieldNameAt(logicalColumn) : QString();
}

QString DataGrid::titleAt(int logicalColumn) const
{
    if (const GridColumn *column = gridColumnAt(logicalColumn))
        return column->title;
    return m_model ? m_model->headerData(logicalColumn, Qt::Horizontal).toString() : QString();
}

Qt::Alignment DataGrid::titleAlignmentAt(int logicalColumn) const
{
    const GridColumn *column = gridColumnAt(logicalColumn);
    return column ? (column->titleAlignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
}

Qt::Alignment DataGrid::alignmentAt(int logicalColumn) const
{
    const GridColumn *column = gridColumnAt(logicalColumn);
    if (column && column->alignment != Qt::Alignment())
        return column->alignment & Qt::AlignHorizontal_Mask;
    if (!m_model)
        return Qt::AlignLeft;
    const QVariant own = m_model->data(m_model->index(0, logicalColumn), Qt::TextAlignmentRole);
    return own.isValid() ? (Qt::Alignment(own.toInt()) & Qt::AlignHorizontal_Mask) : Qt::Alignment(Qt::AlignLeft);
}

int DataGrid::columnOfField(const QString &field) const
{
    if (!m_model)
        return -1;
    const int logical = m_model->columnOfField(field);
    return logical >= 0 && !horizontalHeader()->isSectionHidden(logical) ? logical : -1;
}

QString DataGrid::cellText(const QModelIndex &index) const
{
    QString text = index.data(Qt::DisplayRole).toString();
    const GridColumn *column = gridColumnAt(index.column());
    if (column && column->checkMark)
        text.replace(QChar(0xD6), QChar(0x2713));
    // A row is one line high: a note's line breaks show as blanks.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return text;
}

// --- cell styles and swatches --------------------------------------------------------------------------

CellStyle DataGrid::cellStyle(const QModelIndex &index, bool highlighted, bool alternate) const
{
    CellStyle style;
    style.font = font();
    const QPalette &colors = palette();
    if (highlighted) {
        style.background = colors.color(QPalette::Active, QPalette::Highlight);
        style.text = colors.color(QPalette::Active, QPalette::HighlightedText);
    } else {
        style.background = colors.color(alternate ? QPalette::AlternateBase : QPalette::Base);
        style.text = colors.color(QPalette::Text);
    }
    if (m_styler && index.isValid())
        m_styler(index.row(), fieldAt(index.column()), highlighted, style);
    return style;
}

void DataGrid::paintUnderlay(QPainter &painter, const QRect &cell, const QModelIndex &index) const
{
    if (m_underlay && index.isValid())
        m_underlay(painter, cell, index.row(), fieldAt(index.column()));
}

std::optional<Swatch> DataGrid::swatchAt(int row) const
{
    if (!m_swatches || row < 0)
        return std::nullopt;
    return m_swatches(row);
}

int DataGrid::swatchSize(const QRect &cell)
{
    return std::min(cell.width() - 2, cell.height() - 2);
}

int DataGrid::swatchRadius(int size)
{
    const int radius = size / 3;
    return radius > 4 ? 4 : (radius == 0 ? 1 : radius);
}

// --- sorting -------------------------------------------------------------------------------------------

QVector<DataSet::SortKey> DataGrid::sortList() const
{
    return m_dataSet ? m_dataSet->sort() : QVector<DataSet::SortKey>();
}

void DataGrid::setSortList(const QVector<DataSet::SortKey> &keys)
{
    if (m_dataSet)
        m_dataSet->setSort(keys);
    m_header->viewport()->update();
}

void DataGrid::titleClicked(int logicalColumn, Qt::KeyboardModifiers modifiers)
{
    const QString field = fieldAt(logicalColumn);
    if (field.isEmpty() || !m_dataSet)
        return;
    QVector<DataSet::SortKey> keys = sortList();
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [&](const DataSet::SortKey &key) { return sameField(key.field, field); });
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        if (found != keys.end())
            found->descending = !found->descending;
        else
            keys.append({field, false});
    } else {
        const bool descending = found != keys.end() && !found->descending;
        keys = {{field, descending}};
    }
    setSortList(keys);
}

int DataGrid::sortMarkerAt(int logicalColumn) const
{
    const QString field = fieldAt(logicalColumn);
    if (field.isEmpty())
        return 0;
    for (const DataSet::SortKey &key : sortList()) {
        if (sameField(key.field, field))
            return key.descending ? 2 : 1;
    }
    return 0;
}

// --- auto-fit ------------------------------------------------------------------------------------------

void DataGrid::autoFitAt(int x)
{
    const QHeaderView *header = horizontalHeader();
    int visual = header->visualIndexAt(x);
    const int right = header->visualIndexAt(x + 7);
    // A double-click counts as made on the border at the right edge of the column it fits,
    // whichever side of that border the pointer is on.
    if (right == visual && visual > 0) {
        --visual;
        while (visual > 0 && header->isSectionHidden(header->logicalIndex(visual)))
            --visual;
    }
    autoFitColumn(visual);
}

void DataGrid::autoFitColumn(int visualColumn)
{
    m_autoFitColumn = visualColumn;
    if (visualColumn < 0 || !m_model)
        return;
    m_autoFitTextWidth = -1;
    m_autoFitSwatchWidth = 0;
    QHeaderView *header = horizontalHeader();
    const int logical = header->logicalIndex(visualColumn);
    if (logical < 0 || header->isSectionHidden(logical))
        return;

    // The rows in view, as they are drawn.
    const int rows = m_model->rowCount();
    const int firstRow = rowAt(0);
    int lastRow = rowAt(viewport()->height() - 1);
    if (lastRow < 0)
        lastRow = rows - 1;
    const bool swatches = sameField(fieldAt(logical), QStringLiteral("name"));
    for (int row = std::max(0, firstRow); firstRow >= 0 && row <= lastRow; ++row) {
        const QModelIndex index = m_model->index(row, logical);
        const bool highlighted = selectionModel() && selectionModel()->isRowSelected(row, {});
        const CellStyle style = cellStyle(index, highlighted, row % 2 == 1);
        m_autoFitTextWidth = std::max(m_autoFitTextWidth, QFontMetrics(style.font).horizontalAdvance(cellText(index)));
        // The swatch is measured at the size it has once the column is wide enough for it.
        if (swatches && swatchAt(row)) {
            const QRect cell(0, 0, std::numeric_limits<short>::max(), rowHeight(row) - (showGrid() ? 1 : 0));
            m_autoFitSwatchWidth = std::max(m_autoFitSwatchWidth, swatchSize(cell));
        }
    }
    if (m_autoFitTitles && !fieldAt(logical).isEmpty())
        m_autoFitTextWidth = std::max(m_autoFitTextWidth, m_header->titleWidth(logical));
    header->resizeSection(logical, std::max(10, m_autoFitTextWidth + m_autoFitSwatchWidth + 4));
}

// --- rows ----------------------------------------------------------------------------------------------

QVector<int> DataGrid::selectedRowNumbers() const
{
    QVector<int> rows;
    if (selectionMode() != QAbstractItemView::ExtendedSelection && selectionMode() != QAbstractItemView::MultiSelection)
        return rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataGrid::scrollLine(bool down)
{
    if (!m_dataSet || !m_dataSet->isOpen())
        return;
    if (down)
        m_dataSet->next();
    else
        m_dataSet->prior();
}

void DataGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    fitContentColumns();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        Q_EMIT rowDoubleClicked();
}

// The menu key (or Shift+F10) asks for the grid's menu at the current row, where the person's eyes
// are, in the viewport's coordinates as a click there would.
bool DataGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard &&
        contextMenuPolicy() == Qt::CustomContextMenu) {
        const QRect row = visualRect(currentIndex());
        const QPoint at = row.isValid() ? QPoint(viewport()->width() / 4, row.center().y()) : viewport()->rect().center();
        Q_EMIT customContextMenuRequested(at);
        return true;
    }
    return QTableView::event(event);
}

// Enter opens the current row as a double click does; Tab leaves the grid (the arrows move in it).
void DataGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier &&
        currentIndex().isValid()) {
        event->accept();
        Q_EMIT rowDoubleClicked();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::keyReleaseEvent(QKeyEvent *event)
{
    QTableView::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat())
        Q_EMIT deleteKeyReleased();
}

// --- layout --------------------------------------------------------------------------------------------

QByteArray DataGrid::columnLayout() const
{
    return horizontalHeader()->saveState();
}

void DataGrid::restoreColumnLayout(const QByteArray &layout)
{
    if (!layout.isEmpty())
        horizontalHeader()->restoreState(layout);
    // Whatever the stored layout says, the columns that are not the grid's stay hidden.
    if (m_model && !m_columns.isEmpty()) {
        for (int logical = 0; logical < m_model->columnCount(); ++logical) {
            if (!gridColumnAt(logical))
                horizontalHeader()->setSectionHidden(logical, true);
        }
    }
}
