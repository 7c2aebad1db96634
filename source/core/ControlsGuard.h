#pragma once

#include "engine/DataSet.h"

// Suspends a data set's bound controls for a scope and resumes them at its end, also when an
// error leaves the scope.
class ControlsGuard final
{
public:
    explicit ControlsGuard(DataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.disableControls(); }
    ~ControlsGuard() { m_dataSet.enableControls(); }
    ControlsGuard(const ControlsGuard &) = delete;
    ControlsGuard &operator=(const ControlsGuard &) = delete;

private:
    DataSet &m_dataSet;
};
