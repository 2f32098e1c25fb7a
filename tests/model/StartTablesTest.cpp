// The one table build of the program start: built straight for the selection the first show
// picks, it leaves every table as a first build followed by a rebuild for that selection does.

#include "BuilderFixture.h"
#include "support/TableImage.h"

#include "model/TableBuildState.h"

#include <gtest/gtest.h>

namespace q740::test {
namespace {

struct StartCase
{
    const char *name;
    bool standardSoftware;
    quint8 variant;
    int modelCode;
    int expectedVersion;
};

class StartTablesTest : public BuilderTest, public ::testing::WithParamInterface<StartCase>
{
protected:
    // The start's choice: the option, the model the start-up state holds, then the version.
    void choose() const
    {
        const StartCase &c = GetParam();
        programOptions().StandardSoftwareMode = c.standardSoftware;
        driveState().StandardSoftwareVariant = c.variant;
        driveState().DriveModelCode = c.modelCode;
        driveState().DriveModelIndex = FindModelIndex(c.modelCode, 1) - 1;
        ChooseStartSoftwareVersion();
    }
};

TEST_P(StartTablesTest, OneBuildAtStartGivesTheTablesOfAFirstBuildAndARebuild)
{
    ASSERT_TRUE(InitializeTableBuilder(m_prompt, [this] { choose(); }));
    EXPECT_EQ(driveState().SoftwareVersionIndex, GetParam().expectedVersion);
    EXPECT_EQ(tableBuildState().Builds, 1);
    const BuildSelection selection = CurrentBuildSelection();
    const TableImage once = TableImage::capture();

    // Today's road: the first build for the start-up state, then the rebuild for the selection.
    ResetSharedState();
    ASSERT_TRUE(InitializeTableBuilder(m_prompt));
    ASSERT_EQ(driveState().SoftwareVersionIndex, 0);
    choose();
    ASSERT_TRUE(BuildAllTables(1, m_prompt));
    EXPECT_EQ(tableBuildState().Builds, 2);
    EXPECT_EQ(CurrentBuildSelection(), selection);
    const TableImage twice = TableImage::capture();

    EXPECT_GT(once.parameterRows(), 800);
    const QStringList differences = once.differences(twice);
    EXPECT_TRUE(differences.isEmpty()) << differences.size() << " differences:\n"
                                       << differences.join(QLatin1Char('\n')).toStdString();
}

TEST_P(StartTablesTest, TheShowTakesTheStartTablesOnlyForTheirSelectionAndOnlyOnce)
{
    ASSERT_TRUE(InitializeTableBuilder(m_prompt, [this] { choose(); }));
    driveState().SoftwareVersionIndex = GetParam().expectedVersion == 13 ? 0 : 13;
    EXPECT_FALSE(AdoptStartTables()); // another selection: the show must rebuild
    choose();
    EXPECT_TRUE(AdoptStartTables());
    EXPECT_FALSE(AdoptStartTables()); // a second show rebuilds as before
    EXPECT_EQ(tableBuildState().Builds, 1);

    // A rebuild in between (a file, a selection) leaves nothing for the show to take.
    ResetSharedState();
    ASSERT_TRUE(InitializeTableBuilder(m_prompt, [this] { choose(); }));
    ASSERT_TRUE(BuildAllTables(1, m_prompt));
    EXPECT_FALSE(AdoptStartTables());
}

INSTANTIATE_TEST_SUITE_P(
    Selections, StartTablesTest,
    ::testing::Values(StartCase{"StandardSoftwareOff", false, 0, 1, 13},
                      StartCase{"StandardSoftwareOn", true, 0, 1, 0},
                      StartCase{"StandardSoftwareVariant", true, 1, 1, 1},
                      StartCase{"SavedModelOf400V", false, 0, 47, 13},
                      StartCase{"SavedModelWithStandardSoftware", true, 0, 33, 0}),
    [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
