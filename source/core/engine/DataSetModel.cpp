#include "DataSetModel.h"

#include "DataSet.h"

#include <QItemSelectionModel>

DataSetModel::DataSetModel(DataSet &dataSet, QObject *parent) : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    refreshColumns();
    connect(&m_dataSet, &DataSet::rowsReset, this, &DataSetModel::resetAll);
    connect(&m_dataSet, &DataSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && !m_columns.isEmpty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    // The data set has changed already when it tells us; the view only reads after the end call.
    connect(&m_dataSet, &DataSet::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        endInsertRows();
    });
    connect(&m_dataSet, &DataSet::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        endRemoveRows();
    });
    connect(&m_dataSet, &DataSet::currentRowChanged, this, &DataSetModel::followCursor);
}

DataSetModel::~DataSetModel() = default;

void DataSetModel::refreshColumns()
{
    beginResetModel();
    m_columns.clear();
    const auto &fields = m_dataSet.fields();
    for (int i = 0; i < fields.size(); ++i) {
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
        if (m_dataSet.fields().at(m_columns[c]).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataSet.isOpen())
        return 0;
    return m_dataSet.recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size())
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
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    if (!selection)
        return;
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) { followView(current); });
    followCursor(m_dataSet.recNo());
}

void DataSetModel::followCursor(int row)
{
    if (!m_selection || m_syncing)
        return;
    m_syncing = true;
    if (row >= 0 && row < rowCount() && !m_columns.isEmpty()) {
        const int column = std::max(0, m_selection->currentIndex().column());
        if (m_selection->currentIndex().row() != row)
            m_selection->setCurrentIndex(index(row, std::min(column, int(m_columns.size()) - 1)),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        m_selection->clearCurrentIndex();
    }
    m_syncing = false;
}

void DataSetModel::followView(const QModelIndex &current)
{
    if (m_syncing || !current.isValid() || current.row() == m_dataSet.recNo())
        return;
    m_syncing = true;
    m_dataSet.moveTo(current.row());
    m_syncing = false;
}
