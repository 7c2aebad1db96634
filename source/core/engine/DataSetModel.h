#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

class DataSet;
class QItemSelectionModel;

// Shows a data set's visible rows and visible fields in a view. Display texts come from each field's
// text handler or display format. bindSelectionModel() keeps the view's current row and the data
// set's cursor together in both directions.
class DataSetModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataSetModel)

public:
    enum Roles { FieldNameRole = Qt::UserRole + 1, RawValueRole };

    explicit DataSetModel(DataSet &dataSet, QObject *parent = nullptr);
    ~DataSetModel() override;

    DataSet &dataSet() const { return m_dataSet; }
    void bindSelectionModel(QItemSelectionModel *selection);
    // Re-reads which fields are visible (after the data set's fields changed).
    void refreshColumns();

    QString fieldNameAt(int column) const;
    int columnOfField(const QString &fieldName) const; // -1 when not shown

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void resetAll();
    void followCursor(int row);
    void followView(const QModelIndex &current);

    DataSet &m_dataSet;
    QVector<int> m_columns; // indexes of visible fields
    QPointer<QItemSelectionModel> m_selection;
    bool m_syncing = false;
    mutable int m_rowCount = -1; // the count views were told; -1 until first asked after a reset
    bool m_announced = false;    // a begin call waits for its end
};
