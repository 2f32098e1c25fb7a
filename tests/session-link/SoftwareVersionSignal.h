#pragma once

// The link window's Test reads the drive's software version through its dependency index, so the
// link tests give the monitor table the one row it needs: register 0x0D01, read as it is.

#include "model/VarDrive.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"

#include <memory>

namespace q740::test {

inline void AddSoftwareVersionSignal()
{
    PrmTable &signalTable = Tables().MonitorTable;
    const int row = signalTable.count() + 1;
    auto record = std::make_unique<PRM_REC>();
    record->Index = row;
    record->PRMADDR = 0x0D01;
    record->Title = QStringLiteral("Software Version");
    record->EDIT_TYPE = SignalEditType::Advanced;
    record->AdvancedOscOperations.Value1.Value = 1_cy;
    record->AdvancedOscOperations.Value2.Value = 1_cy;
    record->FLASHNO_INDEX = FlashSetRange(0, 255);
    SetRangeValue(record->Range_Step, rkDivisor, 1_cy);
    SetRangeValue(record->Range_Step, rkMaximum, 65535_cy);
    signalTable.setRow(row, std::move(record));
    signalTable.setCount(row);
    Tables().DependencyMap[deiSoftwareVersion] = row;
}

} // namespace q740::test
