/*
 * Checks the program-wide state that tables and options share. It covers the option table and its
 * start values, folder paths without trailing separators, and ResetSharedState returning each
 * field it is given to its start value. It also covers separator set-up from the system locale,
 * nesting of line holds, and the fixed contents and positions of constant tables and enumeration
 * members. Most tests run under the ModelTest fixture and reach the state through its accessors.
 */
#include "ModelFixture.h"

#include "platform/AppFolders.h"

namespace q740::test {
namespace {

TEST_F(ModelTest, OptionsStartAsTheirTableSays)
{
    const ProgramOptions &options = programOptions();
    const char *const expectedNames[] = {"L1A", "L2",  "L3",  "L4",  "L5",  "L7",  "L8",  "L12",
                                         "L13", "L15", "L16", "L17", "L18", "L19", "L20", "L21",
                                         "L22", "L23", "L24", "L26", "L27", "L28"};
    // Each entry pairs a registry name with a pointer to an option member and that member's start
    // value; the loop reads each member through its pointer.
    const auto &table = ProgramOptionTable();
    ASSERT_EQ(table.size(), std::size(expectedNames));
    int trueByDefault = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].RegistryName, expectedNames[i]);
        EXPECT_EQ(options.*table[i].Member, table[i].Start) << table[i].RegistryName;
        trueByDefault += table[i].Start ? 1 : 0;
    }
    EXPECT_EQ(trueByDefault, 6); // L2, L4, L20, L21, L26 and L28
    EXPECT_TRUE(options.ConfirmDriveParameterChange);
    EXPECT_TRUE(options.WelcomeScreenAtStartup);
    EXPECT_TRUE(options.ConfirmProgramParameterChange);
    EXPECT_TRUE(options.ConfirmKeypadClose);
    EXPECT_TRUE(options.OfferBackupAfterOnline);
    EXPECT_TRUE(options.ShowKeypadWarning);
    EXPECT_FALSE(options.FactoryMode);
    EXPECT_FALSE(options.Motor50HzDefaults);
    // The scan count is not in the table and has a registry name constant of its own.
    EXPECT_EQ(options.MaxNodesToScan, 16);
    EXPECT_STREQ(kMaxNodesToScanName, "NSC");
}

TEST_F(ModelTest, FoldersHaveNoTrailingSeparator)
{
    const ProgramOptions &options = programOptions();
    EXPECT_FALSE(options.ProgramFolder.isEmpty());
    EXPECT_FALSE(options.ProgramFolder.endsWith(QLatin1Char('/')));
    EXPECT_FALSE(options.TempFolder.isEmpty());
    EXPECT_FALSE(options.TempFolder.endsWith(QLatin1Char('/')));
    // TempFolder is AppFolders::tempFolder() with its trailing separator dropped.
    EXPECT_EQ(options.TempFolder + QLatin1Char('/'), AppFolders::tempFolder());
    EXPECT_EQ(GetTempFolder(), options.TempFolder);
}

TEST_F(ModelTest, ResetRestoresEveryStartValue)
{
    addRow(params(), RowSpec{});
    // A row pointer taken before the other changes, to check afterwards that the rows did not
    // move.
    PRM_REC *kept = params().row(1);
    addRow(signalTable(), RowSpec{});
    // Binds the dependency to row 1; after the reset, BoundRow must report −1 for unbound.
    Tables().DependencyMap[deiMotorFla] = 1;
    Tables().MonitorGroups[3] = {5, 9};
    SetMaximum(Tables().MaximaTable, Max_Freq, 60_cy);
    Tables().GroupKey = QStringLiteral("A1");
    Tables().FlashVersionTable[0] = std::make_unique<FLASH_REC>();
    Tables().FlashVersionCount = 1;
    driveState().DriveModelCode = 40;
    driveState().ControlModeColumn = 3;
    mainFormState().MainFormReady = true;
    projectState().ProjectModified = true;
    projectState().ProjectInfoLines[3].LINE = QStringLiteral("pump station");
    projectState().ReportColumns[2][5] = QStringLiteral("x");
    programOptions().FactoryMode = true;
    programOptions().MaxNodesToScan = 254;
    EXPECT_EQ(params().row(1), kept); // rows keep their address while the table stands

    // One call clears the tables and restores each field. The drive model code comes back as 1,
    // the group key as "--" and the scan count as 16, rather than as zero or empty.
    ResetSharedState();
    EXPECT_EQ(params().count(), 0);
    EXPECT_EQ(params().row(1), nullptr);
    EXPECT_EQ(signalTable().count(), 0);
    EXPECT_EQ(Tables().BoundRow(deiMotorFla), -1);
    EXPECT_EQ(Tables().MonitorGroups[3].LastRow, 0);
    EXPECT_EQ(Tables().MaximaTable.Slot, 0);
    EXPECT_EQ(GetMaximum(Tables().MaximaTable, Max_Freq), 0_cy);
    EXPECT_EQ(Tables().GroupKey, QStringLiteral("--"));
    EXPECT_EQ(Tables().FlashVersionTable[0], nullptr);
    EXPECT_EQ(Tables().FlashVersionCount, 0);
    EXPECT_EQ(driveState().DriveModelCode, 1);
    EXPECT_EQ(driveState().ControlModeColumn, 0);
    EXPECT_FALSE(mainFormState().MainFormReady);
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_TRUE(projectState().ProjectInfoLines[3].LINE.isEmpty());
    EXPECT_TRUE(projectState().ReportColumns[2][5].isEmpty());
    EXPECT_FALSE(programOptions().FactoryMode);
    EXPECT_EQ(programOptions().MaxNodesToScan, 16);
}

TEST_F(ModelTest, InitialisationReadsTheSystemSeparators)
{
    // Made-up separators, so the test can see that initialisation replaces them.
    SetNumberFormat({QLatin1Char('x'), QLatin1Char('y')});
    driveState().DriveModelCode = 40;
    InitVarDriveGlobals();
    const QLocale system = QLocale::system();
    const QChar decimal = system.decimalPoint().at(0);
    // A locale with no group separator counts as having ','.
    const QChar group = system.groupSeparator().isEmpty() ? QLatin1Char(',') : system.groupSeparator().at(0);
    // Two equal system separators could not be told apart, so '.' and ',' are expected instead.
    if (decimal != group) {
        EXPECT_EQ(LocaleDecimalSeparator(), decimal);
        EXPECT_EQ(LocaleThousandSeparator(), group);
    } else {
        EXPECT_EQ(LocaleDecimalSeparator(), QLatin1Char('.'));
        EXPECT_EQ(LocaleThousandSeparator(), QLatin1Char(','));
    }
    // Initialisation also sets the drive model code back to 1.
    EXPECT_EQ(driveState().DriveModelCode, 1);
}

// A hold raises the count for its lifetime and nests; without a holder it holds nothing.
TEST_F(ModelTest, LineHoldScopesNest)
{
    struct CountingHolder : ILineHolder
    {
        int held = 0;
        void holdLine() override { ++held; }
        void releaseLine() override { --held; }
    } holder;
    {
        // The scope holds the line when constructed and releases it when destroyed.
        const LineHoldScope outer(&holder);
        EXPECT_EQ(holder.held, 1);
        {
            const LineHoldScope inner(&holder);
            EXPECT_EQ(holder.held, 2);
            // A scope without a holder changes no count.
            const LineHoldScope none(nullptr);
        }
        EXPECT_EQ(holder.held, 1);
    }
    EXPECT_EQ(holder.held, 0);
}

TEST(ConstantTablesTest, DocumentsAndSearchPresets)
{
    EXPECT_EQ(DocumentTable[0].Title, QStringLiteral("Brochure (PDF)"));
    EXPECT_EQ(DocumentTable[0].FileName, QStringLiteral("Q740BR.PDF"));
    EXPECT_EQ(DocumentTable[1].Title, QStringLiteral("Instruction Manual (PDF)"));
    EXPECT_EQ(DocumentTable[1].FileName, QStringLiteral("Q740IM.PDF"));
    // 26 presets are expected, with "Hz" at index 11.
    ASSERT_EQ(SearchPresets.size(), 26u);
    EXPECT_EQ(SearchPresets.front(), QStringLiteral("%"));
    EXPECT_EQ(SearchPresets[11], QStringLiteral("Hz"));
    EXPECT_EQ(SearchPresets.back(), QStringLiteral("V/f"));
    // Apart from "%", the words are in alphabetical order.
    for (size_t i = 2; i < SearchPresets.size(); ++i)
        EXPECT_LT(SearchPresets[i - 1].compare(SearchPresets[i], Qt::CaseInsensitive), 0) << i;
}

// Fixed numeric positions of enumeration members; moving a member changes these values.
TEST(EnumerationTest, MembersSitWhereOtherSubsystemsExpectThem)
{
    EXPECT_EQ(int(deiOperationState), 52);
    EXPECT_EQ(int(deiSoftwareVersion), 65);
    EXPECT_EQ(int(deiDriveModel), 39);
    EXPECT_EQ(int(deiCtValue), 81);
    EXPECT_EQ(int(deiMotorFla), 113);
    EXPECT_EQ(int(deiTemperatureUnits), 138);
    EXPECT_EQ(int(deiPumpUnitSelection), 143);
    EXPECT_EQ(int(Scaling_Hz), 162);
    EXPECT_EQ(int(oliFaultLog), 16);
    EXPECT_EQ(int(pliControlMode), 14);
    EXPECT_EQ(int(pliPumpUnitSel), 193);
    EXPECT_EQ(int(aooShiftThenMask), 3);
    EXPECT_EQ(int(tifMinutesAndSeconds), 5);
}

} // namespace
} // namespace q740::test
