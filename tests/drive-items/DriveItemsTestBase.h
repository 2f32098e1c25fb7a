#pragma once

// A link on a scripted drive (ServicesTestBase) with the drive tables loaded, prompts answered
// from a script and the shared state reset around every test.

#include "DriveTables.h"
#include "ServicesTestBase.h"
#include "model/DriveItems.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "platform/MemorySettingsStore.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"

namespace q740::test {

class DriveItemsTestBase : public ServicesTestBase, protected FreshSharedState
{
protected:
    void SetUp() override { ASSERT_TRUE(LoadDriveTables()); }

    PrmTable &signalTable() { return Tables().MonitorTable; }
    PrmTable &params() { return Tables().ParameterTable; }
    Currency driveValue(int row) { return GetSignalValue(signalTable(), row, false); }
    Currency parameterValue(TDependencyIndex index)
    {
        return GetParameterValue(params(), Tables().BoundRow(index), kDriveValueColumn);
    }
    Currency maximum(TDependencyIndex index, int slot)
    {
        return Tables().MaximaTable.Values[size_t(index - Max_AIn1)][size_t(slot - 1)];
    }

};

} // namespace q740::test
