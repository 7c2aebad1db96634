#pragma once

#include "engine/DataSet.h"

#include <QColor>
#include <QTableView>
#include <memory>

class DataSetModel;

// A grid over one data set: rows from the data set's visible rows, the current row kept in step
// with the data set's cursor, every second row in the alternate row colour, and a sort list that
// the data set applies to its loaded rows.
class DataGrid final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataGrid)

public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }
    DataSetModel *dataSetModel() const { return m_model.get(); }

    QColor alternateRowColor() const;
    void setAlternateRowColor(const QColor &color);

    // The sort fields in priority order; applied to the data set at once.
    QVector<DataSet::SortKey> sortList() const;
    void setSortList(const QVector<DataSet::SortKey> &keys);

    // Column order, widths and visibility, as an opaque blob for the settings file.
    QByteArray columnLayout() const;
    void restoreColumnLayout(const QByteArray &layout);

    // The design row height of the grids.
    static constexpr int RowHeight = 17;

private:
    DataSet *m_dataSet = nullptr;
    std::unique_ptr<DataSetModel> m_model;
};
