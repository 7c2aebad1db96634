#pragma once

#include "engine/DataSet.h"

#include <utility>

// A row being appended or edited for the length of a scope. A row still pending when the scope
// ends (the write reported failure, or the database refused a value) is cancelled: a half-written
// row left pending would otherwise be stored by whatever posts the data set next.
class PendingRow final
{
public:
    enum class Mode { Append, Edit };

    explicit PendingRow(DataSet &dataSet) : m_dataSet(dataSet) {}
    ~PendingRow()
    {
        const DataSet::State state = m_dataSet.state();
        if (state == DataSet::State::Insert || state == DataSet::State::Edit)
            m_dataSet.cancel();
    }
    PendingRow(const PendingRow &) = delete;
    PendingRow &operator=(const PendingRow &) = delete;

    // Appends a row (or edits the current one), lets fill(DataSet &) set its values and posts it.
    // False, with the row cancelled, when fill returns false; a DbError leaves it cancelled too.
    template <typename Fill> static bool store(DataSet &dataSet, Mode mode, Fill &&fill)
    {
        const PendingRow pending(dataSet);
        if (mode == Mode::Append)
            dataSet.append();
        else
            dataSet.edit();
        if (!std::forward<Fill>(fill)(dataSet))
            return false;
        dataSet.post();
        return true;
    }

private:
    DataSet &m_dataSet;
};
