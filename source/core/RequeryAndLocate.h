#pragma once

#include "ControlsGuard.h"
#include "engine/DataSet.h"

#include <QString>

// Reads a list again and puts its cursor on the row whose keyColumn holds key: 0 stands for the
// current row, a negative key leaves the cursor where the requery put it. The views hear of it once.
inline void requeryAndLocate(DataSet &dataSet, const QString &keyColumn, int key)
{
    ControlsGuard controls(dataSet);
    if (key == 0)
        key = dataSet.value(keyColumn).toInt();
    dataSet.requery();
    if (key > 0)
        dataSet.locate(keyColumn, key);
    controls.enable();
}
