/*
 * Sets the PLC state's start values and turns file results into warnings. The constructor runs
 * InitPlcVariables once; it resets the dialog values, block usage, free counts, symbol tables and
 * their backups, live and shown element states, project information, recent and pending file
 * names, and leaves LadderCells as it is. CheckFileError lets the file reader and writer stop on
 * any nonzero result after one warning.
 */
#include "plc/ladder/VarPlc.h"

#include "platform/IPrompt.h"

PlcState::PlcState()
{
    InitPlcVariables();
}

void PlcState::InitPlcVariables()
{
    CellEditMode = 0;
    CoilDialogResult = 0;
    // Every page of the element selection starts on element number 1.
    SelectedElement.fill(1);

    for (auto &row : FunctionBlockUsed) {
        row.fill(false);
        // No block is marked used yet, so every kind still has a free number and entry 0 starts
        // true.
        row[0] = true;
    }
    FreeElementCount.fill(0);

    RecentPlcFiles.fill(QString());

    InputSymbols.clear();
    OutputSymbols.clear();
    InputSymbolsBackup.clear();
    OutputSymbolsBackup.clear();

    DialogCellType = 0;
    DialogElementNumber = 0;
    DialogContactType = 0;
    ContactDialogAccepted = false;
    NewContactType = 0;

    PlcInfoLines.fill(QString());
    PlcProjectName.clear();
    PlcUserName.clear();
    PlcUserInfoCancelled = false;
    PlcUserInfoViewOnly = false;
    CurrentPlcFile.clear();

    // Inputs 1 to 7 and relays 1 and 2 count as shown on, so the first live reading repaints
    // every contact even when all inputs are off.
    LiveContactState = {};
    LiveCoilState = {};
    ShownContactState = {};
    ShownCoilState = {};
    for (int input = 1; input <= 7; ++input)
        ShownContactState.Input[input] = true;
    ShownContactState.Relay[1] = ShownContactState.Relay[2] = true;
    ShownCoilState.Relay[1] = ShownCoilState.Relay[2] = true;
    LiveTimerValues = {};
    LiveCounterValues.fill(0);
    LiveComparatorValues.fill(0);
    LiveAddSubtractValues.fill(0);
    LiveMultDivValues.fill(0);

    PendingPlcFileOpen = false;
    PendingPlcFile.clear();
}

bool CheckFileError(int code, q740::IPrompt &prompt)
{
    // Only 0 counts as success; any other value, negative included, gives the warning and true.
    if (code == 0)
        return false;
    prompt.warn(QStringLiteral("FILE ERROR!"));
    return true;
}
