#pragma once

// Header only (the drive support library links the link alone, this needs the model): a drive item
// on a hand-built signal row of its own, so that the drive-item services read it from one register
// of a scripted drive.

#include "model/Currency.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"

#include <memory>

namespace q740::test {

// Appends a signal row at registerAddress (plain 16-bit value, divisor 1) to the MonitorTable and
// binds the item to it; the row.
inline int bindDriveItem(TDependencyIndex index, quint16 registerAddress)
{
    PrmTable &signalTable = Tables().MonitorTable;
    const int row = signalTable.count() + 1;
    auto record = std::make_unique<PRM_REC>();
    record->Index = row;
    record->PRMADDR = registerAddress;
    SetRangeValue(record->Range_Step, rkDivisor, 1_cy);
    SetRangeValue(record->Range_Step, rkMaximum, 65535_cy);
    signalTable.setRow(row, std::move(record));
    signalTable.setCount(row);
    Tables().DependencyMap[size_t(index)] = row;
    return row;
}

} // namespace q740::test
