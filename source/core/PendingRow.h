#pragma once

#include "engine/DataSet.h"

// A row being appended or edited for the length of a scope. A row still pending when the scope
// ends (the write reported failure, or the database refused a value) is cancelled: a half-written
// row left pending would otherwise be stored by whatever posts the data set next.
class PendingRow final
{
public:
    explicit PendingRow(DataSet &dataSet) : m_dataSet(dataSet) {}
    ~PendingRow()
    {
        const DataSet::State state = m_dataSet.state();
        if (state == DataSet::State::Insert || state == DataSet::State::Edit)
            m_dataSet.cancel();
    }
    PendingRow(const PendingRow &) = delete;
    PendingRow &operator=(const PendingRow &) = delete;

private:
    DataSet &m_dataSet;
};
