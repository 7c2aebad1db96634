#pragma once

#include "ReportSource.h"

class DataSet;

// A data set's visible rows, in their current order and with the current filter, under the name
// the layouts use for it. The rows are read by number: the data set's cursor stays where it is.
class DataSetReportSource final : public ReportSource
{
public:
    DataSetReportSource(const DataSet &dataSet, const QString &name) : m_dataSet(dataSet), m_name(name) {}

    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override;
    int count() const override;
    QString text(const QString &dataSetName, const QString &fieldName, const QString &numberFormat) const override;

private:
    const DataSet &m_dataSet;
    QString m_name;
    int m_row = 0;
};
