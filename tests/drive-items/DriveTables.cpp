#include "DriveTables.h"

#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"

#include <gtest/gtest.h>

namespace q740::test {

bool LoadDriveTables()
{
    if (!InitializeTableBuilder()) {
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
