#pragma once

#include "engine/DataSet.h"

// Suspends a data set's bound controls for the length of a command. The command calls enable() at
// the end of its normal path: the views and detail lists then catch up, which may fail like any
// query and so never runs in a destructor. When an error leaves the scope first, the destructor
// only gives the suspension back (DataSet::restoreControls) and leaves the rest to the next refresh.
class ControlsGuard final
{
public:
    explicit ControlsGuard(DataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.disableControls(); }
    ~ControlsGuard()
    {
        if (m_suspended)
            m_dataSet.restoreControls();
    }
    void enable()
    {
        if (!m_suspended)
            return;
        m_suspended = false;
        m_dataSet.enableControls();
    }
    ControlsGuard(const ControlsGuard &) = delete;
    ControlsGuard &operator=(const ControlsGuard &) = delete;

private:
    DataSet &m_dataSet;
    bool m_suspended = true;
};
