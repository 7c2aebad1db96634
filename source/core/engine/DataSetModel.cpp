/*
 * Presents a DataSet's visible rows and visible fields as a flat Qt table model. Columns map to
 * indexes in the data set's fields, and the row count is read lazily and then kept in step by the
 * paired insert and remove signals, with a full reset on rowsReset. An optional selection model is
 * synchronised with the data set's cursor in both directions, and m_syncing stops either direction
 * from echoing back.
 */
#include "DataSetModel.h"

#include "DataSet.h"

#include <QItemSelectionModel>
#include <utility>

DataSetModel::DataSetModel(DataSet &dataSet, QObject *parent) : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    refreshColumns();
    connect(&m_dataSet, &DataSet::rowsReset, this, &DataSetModel::resetAll);
    connect(&m_dataSet, &DataSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && !m_columns.isEmpty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    // Rows come and go between the data set's two notifications, so that views and proxies see the
    // row count change only inside begin/end. While nobody has read the count yet there is nothing
    // to announce (and asking for it mid-change could load a table that is just being appended to).
    connect(&m_dataSet, &DataSet::rowAboutToBeInserted, this, [this](int row) {
        // An insert may land at index m_rowCount (an append): with 5 rows counted, row 5 is
        // announced and row 6 is not.
        m_announced = m_rowCount >= 0 && row >= 0 && row <= m_rowCount;
        if (m_announced)
            beginInsertRows({}, row, row);
    });
    connect(&m_dataSet, &DataSet::rowInserted, this, [this](int) {
        // Clearing the flag here means a rowInserted with no announced begin leaves the count and
        // the view untouched.
        if (!std::exchange(m_announced, false))
            return;
        ++m_rowCount;
        endInsertRows();
    });
    connect(&m_dataSet, &DataSet::rowAboutToBeRemoved, this, [this](int row) {
        // Unlike insertion, a removed row must already exist, so the bound is strict.
        m_announced = m_rowCount >= 0 && row >= 0 && row < m_rowCount;
        if (m_announced)
            beginRemoveRows({}, row, row);
    });
    connect(&m_dataSet, &DataSet::rowRemoved, this, [this](int) {
        if (!std::exchange(m_announced, false))
            return;
        --m_rowCount;
        endRemoveRows();
    });
    connect(&m_dataSet, &DataSet::currentRowChanged, this, &DataSetModel::followCursor);
}

DataSetModel::~DataSetModel() = default;

void DataSetModel::refreshColumns()
{
    beginResetModel();
    // A negative count marks it unread, so the next rowCount() asks the data set again.
    m_rowCount = -1;
    m_columns.clear();
    const auto &fields = m_dataSet.fields();
    for (int i = 0; i < fields.size(); ++i) {
        // m_columns holds field indexes, so hidden fields leave gaps: with field 1 hidden, column
        // 1 shows field 2.
        if (fields[i].visible)
            m_columns << i;
    }
    endResetModel();
}

void DataSetModel::resetAll()
{
    // A requery may bring the fields only now (a data set without persistent fields derives them).
    refreshColumns();
}

QString DataSetModel::fieldNameAt(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    return m_dataSet.fields().at(m_columns[column]).name;
}

int DataSetModel::columnOfField(const QString &fieldName) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        // The match ignores case, like the data set's own lookups by name.
        if (m_dataSet.fields().at(m_columns[c]).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The count a view has seen changes only inside begin/end calls and resets; while the data
    // set's controls are disabled its rows may change unseen until the reset that follows.
    if (m_rowCount < 0)
        m_rowCount = m_dataSet.isOpen() ? m_dataSet.recordCount() : 0;
    return m_rowCount;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // Both the cached count and the live count are checked, because rows can vanish while controls
    // are disabled, before the reset reaches the model.
    if (!index.isValid() || index.row() >= rowCount() || index.row() >= m_dataSet.recordCount() ||
        index.column() >= m_columns.size())
        return {};
    const Field &field = m_dataSet.fields().at(m_columns[index.column()]);
    switch (role) {
    case Qt::DisplayRole:
        return m_dataSet.displayText(index.row(), field.name);
    case Qt::EditRole:
    case RawValueRole:
        return m_dataSet.valueAt(index.row(), field.name);
    case FieldNameRole:
        return field.name;
    case Qt::TextAlignmentRole:
        // Numeric types are right-aligned. Every other type, text and dates included, is
        // left-aligned.
        switch (field.type) {
        case FieldType::Money:
        case FieldType::Float:
        case FieldType::Integer:
        case FieldType::AutoInc:
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers come from the fields. Row headers and out-of-range sections use the
    // base class's default.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Field &field = m_dataSet.fields().at(m_columns[section]);
    if (role == Qt::DisplayRole)
        return field.title();
    if (role == FieldNameRole)
        return field.name;
    return {};
}

void DataSetModel::bindSelectionModel(QItemSelectionModel *selection)
{
    // Only this model's connections to the old selection model are dropped.
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    if (!selection)
        return;
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) { followView(current); });
    // The new selection model is placed on the data set's current row at once.
    followCursor(m_dataSet.recNo());
}

void DataSetModel::followCursor(int row)
{
    if (!m_selection || m_syncing)
        return;
    m_syncing = true;
    if (row >= 0 && row < rowCount() && !m_columns.isEmpty()) {
        // The view's current column is kept but clamped to the last column. An invalid index gives
        // column -1, which becomes 0.
        const int column = std::max(0, m_selection->currentIndex().column());
        // The selection is left alone when the row already matches, so moving between columns of
        // one row does not reselect it.
        if (m_selection->currentIndex().row() != row)
            m_selection->setCurrentIndex(index(row, std::min(column, int(m_columns.size()) - 1)),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // A cursor with no current row (-1) or past the end clears the view's current index.
        m_selection->clearCurrentIndex();
    }
    m_syncing = false;
}

void DataSetModel::followView(const QModelIndex &current)
{
    if (m_syncing || !current.isValid() || current.row() == m_dataSet.recNo())
        return;
    m_syncing = true;
    // Any currentRowChanged that this move causes reaches followCursor while m_syncing is set, so
    // it is dropped.
    m_dataSet.moveTo(current.row());
    m_syncing = false;
}
