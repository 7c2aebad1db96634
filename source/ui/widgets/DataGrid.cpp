#include "DataGrid.h"

#include "engine/DataSetModel.h"

#include <QHeaderView>

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(true);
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
    setPalette(colors);
}

QVector<DataSet::SortKey> DataGrid::sortList() const
{
    return m_dataSet ? m_dataSet->sort() : QVector<DataSet::SortKey>();
}

void DataGrid::setSortList(const QVector<DataSet::SortKey> &keys)
{
    if (m_dataSet)
        m_dataSet->setSort(keys);
}

QByteArray DataGrid::columnLayout() const
{
    return horizontalHeader()->saveState();
}

void DataGrid::restoreColumnLayout(const QByteArray &layout)
{
    if (!layout.isEmpty())
        horizontalHeader()->restoreState(layout);
}
