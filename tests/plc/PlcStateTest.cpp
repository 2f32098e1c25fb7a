/*
 * Checks PlcState in five areas: the values a new state starts with; that InitPlcVariables puts
 * changed values back to those starts; that each symbol table's backup and restore return it to
 * its saved contents without touching the other table; how CheckFileError reports a nonzero code
 * through a prompt; and that FreeRecentPlcFiles empties the recent file names. Each test builds
 * its own PlcState, so none depends on another's changes. test::ScriptedPrompt records the prompts
 * it is asked to show, and the tests then inspect that record.
 */
#include "plc/ladder/VarPlc.h"

#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

using namespace q740;

namespace {

TEST(PlcStateStart, DialogValuesAndSelectionsStartAtTheirDefaults)
{
    PlcState state;
    EXPECT_EQ(state.CellEditMode, 0);
    EXPECT_EQ(state.CoilDialogResult, 0);
    EXPECT_EQ(state.DialogCellType, 0);
    EXPECT_EQ(state.DialogElementNumber, 0);
    EXPECT_EQ(state.DialogContactType, 0);
    EXPECT_FALSE(state.ContactDialogAccepted);
    EXPECT_EQ(state.NewContactType, 0);
    // Each selected-element page starts at 1, not 0, for every page below
    // SelectedElementPage::Count.
    for (int page = 0; page < SelectedElementPage::Count; ++page)
        EXPECT_EQ(state.SelectedElement[page], 1) << "page " << page;
    EXPECT_FALSE(state.PendingPlcFileOpen);
    EXPECT_TRUE(state.PendingPlcFile.isEmpty());
    EXPECT_TRUE(state.CurrentPlcFile.isEmpty());
    EXPECT_TRUE(state.PlcProjectName.isEmpty());
    EXPECT_TRUE(state.PlcUserName.isEmpty());
    for (const QString &line : state.PlcInfoLines)
        EXPECT_TRUE(line.isEmpty());
    for (const QString &file : state.RecentPlcFiles)
        EXPECT_TRUE(file.isEmpty());
}

TEST(PlcStateStart, EveryKindHasFreeNumbersAndNoneIsUsed)
{
    PlcState state;
    for (int row = 0; row < PlcBlockRow::Count; ++row) {
        // Slot 0 of every kind's row starts marked used while numbers 1 to 15 start free, so each
        // row holds at least 16 entries indexed by element number.
        EXPECT_TRUE(state.FunctionBlockUsed[row][0]) << "row " << row;
        for (int n = 1; n <= 15; ++n)
            EXPECT_FALSE(state.FunctionBlockUsed[row][n]) << "row " << row << " number " << n;
    }
}

TEST(PlcStateStart, SymbolTablesAreEmpty)
{
    PlcState state;
    // Kinds count from 0 and entries from 1, up to kKindCount - 1 and kEntryCount. Both tables
    // start empty at every position.
    for (int kind = 0; kind < PlcSymbolTable::kKindCount; ++kind)
        for (int n = 1; n <= PlcSymbolTable::kEntryCount; ++n) {
            EXPECT_TRUE(state.InputSymbols.text(kind, n).isEmpty());
            EXPECT_TRUE(state.OutputSymbols.text(kind, n).isEmpty());
        }
}

TEST(PlcStateStart, ShownStatesMakeTheFirstLiveReadingRepaintInputsAndRelays)
{
    PlcState state;
    PlcElementStates contacts;
    // Inputs 1 to 7 and relays 1 and 2 start shown as on among the contacts, and relays 1 and 2
    // among the coils, while both live states start all off. The first live reading therefore
    // differs from what is shown for those elements, and that difference forces their repaint.
    for (int input = 1; input <= 7; ++input)
        contacts.Input[input] = true;
    contacts.Relay[1] = contacts.Relay[2] = true;
    PlcElementStates coils;
    coils.Relay[1] = coils.Relay[2] = true;

    EXPECT_EQ(state.ShownContactState, contacts);
    EXPECT_EQ(state.ShownCoilState, coils);
    EXPECT_EQ(state.LiveContactState, PlcElementStates());
    EXPECT_EQ(state.LiveCoilState, PlcElementStates());
    // Spot checks of one counter value and one timer value; the timer values are indexed in two
    // dimensions.
    EXPECT_EQ(state.LiveCounterValues[3], 0);
    EXPECT_EQ(state.LiveTimerValues[8][1], 0);
}

TEST(PlcStateStart, EveryCellIsEmptyAndTheLadderUnmodified)
{
    PlcState state;
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung)
        for (int column = 0; column < LadderModel::kColumnCount; ++column) {
            const PlcCell &cell = state.LadderCells.cell(rung, column);
            EXPECT_EQ(cell.CellType, PlcCode::Empty) << rung << "/" << column;
            EXPECT_EQ(cell.ElementNumber, 0);
        }
    EXPECT_FALSE(state.LadderCells.LadderModified());
}

TEST(PlcStateStart, InitialisingAgainRestoresTheStartValues)
{
    PlcState state;
    // Changes one value in each group that InitPlcVariables covers, including the file names and
    // the recent list, so a group it left alone would fail below.
    state.CellEditMode = 2;
    state.SelectedElement[4] = 7;
    state.FunctionBlockUsed[PlcBlockRow::Timer][0] = false;
    state.FunctionBlockUsed[PlcBlockRow::Counter][3] = true;
    state.ShownContactState.Input[2] = false;
    state.LiveCoilState.Auxiliary[15] = true;
    state.InputSymbols.setText(1, 1, QStringLiteral("Start"));
    state.PendingPlcFile = QStringLiteral("/home/tech/line.Q740PLC");
    state.PendingPlcFileOpen = true;
    state.RecentPlcFiles[0] = QStringLiteral("/home/tech/a.Q740PLC");

    // Reinitialises the same object in place rather than building a new one.
    state.InitPlcVariables();

    EXPECT_EQ(state.CellEditMode, 0);
    EXPECT_EQ(state.SelectedElement[4], 1);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][0]);
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Counter][3]);
    EXPECT_TRUE(state.ShownContactState.Input[2]);
    EXPECT_FALSE(state.LiveCoilState.Auxiliary[15]);
    EXPECT_TRUE(state.InputSymbols.text(1, 1).isEmpty());
    EXPECT_FALSE(state.PendingPlcFileOpen);
    EXPECT_TRUE(state.PendingPlcFile.isEmpty());
    EXPECT_TRUE(state.RecentPlcFiles[0].isEmpty());
}

// ---- Symbol backups ------------------------------------------------------------------------------

struct BackupCase
{
    const char *name;
    bool input;  // InputSymbols, else OutputSymbols
};

class SymbolBackupTest : public ::testing::TestWithParam<BackupCase>
{
};

TEST_P(SymbolBackupTest, RestoreGivesBackTheTableAsItWasBeforeTheEdits)
{
    PlcState state;
    // The parameter picks the table, and that same reference is edited, backed up and restored, so
    // one test body serves both tables.
    PlcSymbolTable &table = GetParam().input ? state.InputSymbols : state.OutputSymbols;
    table.setText(0, 1, QStringLiteral("Edge"));
    // A non-ASCII text and a 25-character text, the longest a symbol keeps, must both come back
    // unchanged.
    table.setText(3, 15, QStringLiteral("Förderband läuft"));
    table.setText(7, 8, QString(25, QLatin1Char('x')));
    // This copy, taken before the backup, is what the restore must reproduce.
    const PlcSymbolTable before = table;

    if (GetParam().input)
        state.BackupInputSymbols();
    else
        state.BackupOutputSymbols();
    table.setText(0, 1, QStringLiteral("changed"));
    table.setText(3, 15, QString());
    table.setText(5, 2, QStringLiteral("new in the dialog"));
    // Clears every entry of kind 7 at once, which removes the 25-character entry.
    table.clearKind(7);
    // Makes sure the edits really changed the table, because otherwise a restore that does nothing
    // would pass.
    ASSERT_NE(table, before);
    if (GetParam().input)
        state.RestoreInputSymbols();
    else
        state.RestoreOutputSymbols();

    EXPECT_EQ(table, before);
    // Besides the table equality, compares each entry's UTF-8 bytes so that a mismatch names the
    // kind and entry.
    for (int kind = 0; kind < PlcSymbolTable::kKindCount; ++kind)
        for (int n = 1; n <= PlcSymbolTable::kEntryCount; ++n)
            EXPECT_EQ(table.text(kind, n).toUtf8(), before.text(kind, n).toUtf8()) << kind << "/" << n;
}

TEST_P(SymbolBackupTest, TheOtherTableIsNotTouched)
{
    PlcState state;
    // Only the table matching the parameter is backed up. The other table is edited after the
    // backup and must keep that edit through the restore.
    PlcSymbolTable &other = GetParam().input ? state.OutputSymbols : state.InputSymbols;
    if (GetParam().input)
        state.BackupInputSymbols();
    else
        state.BackupOutputSymbols();
    other.setText(2, 2, QStringLiteral("kept"));
    if (GetParam().input)
        state.RestoreInputSymbols();
    else
        state.RestoreOutputSymbols();
    EXPECT_EQ(other.text(2, 2), QStringLiteral("kept"));
}

// Names the two instances Inputs and Outputs after each case's name.
INSTANTIATE_TEST_SUITE_P(Tables, SymbolBackupTest,
                         ::testing::Values(BackupCase{"Inputs", true}, BackupCase{"Outputs", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- File errors and recent files ----------------------------------------------------------------

TEST(CheckFileError, NoErrorShowsNothing)
{
    test::ScriptedPrompt prompt;
    // Code 0 means no error: false is returned and no prompt appears.
    EXPECT_FALSE(CheckFileError(0, prompt));
    EXPECT_TRUE(prompt.shown().isEmpty());
}

class CheckFileErrorFailure : public ::testing::TestWithParam<int>
{
};

TEST_P(CheckFileErrorFailure, ShowsOneWarningAndAsksToStop)
{
    test::ScriptedPrompt prompt;
    // The expected warning text is registered with the prompt before the call.
    prompt.expect(QStringLiteral("FILE ERROR!"));
    // A nonzero code returns true, telling the caller to stop, and shows exactly one warning with
    // only an Ok button.
    EXPECT_TRUE(CheckFileError(GetParam(), prompt));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown().first().text, QStringLiteral("FILE ERROR!"));
    EXPECT_EQ(prompt.shown().first().icon, PromptIcon::Warning);
    EXPECT_EQ(prompt.shown().first().buttons, PromptButtons(PromptButton::Ok));
}

// Small, large and negative codes all give the same message, so the text does not depend on the
// code's value.
INSTANTIATE_TEST_SUITE_P(Codes, CheckFileErrorFailure, ::testing::Values(1, 5, 103, -1));

TEST(RecentPlcFiles, FreeingEmptiesTheFourNames)
{
    PlcState state;
    // Fills every recent-file slot with a distinct name, so any slot that FreeRecentPlcFiles
    // leaves filled shows up.
    for (int i = 0; i < kRecentPlcFileCount; ++i)
        state.RecentPlcFiles[i] = QStringLiteral("/data/plc%1.Q740PLC").arg(i);
    state.FreeRecentPlcFiles();
    for (const QString &file : state.RecentPlcFiles)
        EXPECT_TRUE(file.isEmpty());
}

} // namespace
