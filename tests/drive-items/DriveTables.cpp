#include "DriveTables.h"

#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace q740::test {

bool LoadDriveTables()
{
    ScriptedPrompt prompt; // a fault in the tables fails the test with its text
    if (!InitializeTableBuilder(prompt)) {
        ADD_FAILURE() << "table build: " << LastTableBuildError().toStdString();
        return false;
    }
    return true;
}

int SignalRow(TDependencyIndex index)
{
    return Tables().BoundRow(index);
}

} // namespace q740::test
