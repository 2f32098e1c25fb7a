/*
 * Builds the start-up drive tables for a test and finds and checks monitor rows by signal
 * identity, so that a table fault or a wrong decoded value fails the test with readable text.
 */
#include "DriveTables.h"

#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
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

void ExpectSignalValues(std::initializer_list<SignalValue> expected)
{
    PrmTable &signalTable = Tables().MonitorTable;
    for (const SignalValue &e : expected) {
        const int row = SignalRow(e.index);
        // ASSERT_GT returns from this helper only; the entries after an unbound signal are not
        // checked.
        ASSERT_GT(row, 0) << int(e.index);
        EXPECT_EQ(GetSignalValue(signalTable, row, false), e.value) << signalTable.row(row)->Title.toStdString();
    }
}

} // namespace q740::test
