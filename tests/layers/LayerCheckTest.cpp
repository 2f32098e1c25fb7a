// The layer check on a small tree: includes planted up the order, across to a sibling folder of the
// same layer, from a QtCore library into a widgets library and back between two subfolders of one
// folder (in one library or in two) are each reported with file and line; the same tree without
// them passes.

#include "LayerCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace q740::layers {
namespace {

const std::filesystem::path kFixture = Q740_LAYER_FIXTURE_DIR;

std::vector<std::string> faultTexts(const LayerCheckResult &result)
{
    std::vector<std::string> texts;
    for (const LayerFault &fault : result.faults)
        texts.push_back(fault.text());
    return texts;
}

TEST(LayerCheck, ReportsEveryPlantedIncludeWithFileAndLine)
{
    const LayerCheckResult result = checkLayers(kFixture, kFixture / "planted.txt");
    ASSERT_EQ(result.manifestError, "");
    EXPECT_EQ(faultTexts(result),
        (std::vector<std::string>{
            "link/Engine.cpp:3: \"model/Table.h\" goes up from link/ to model/ (link/ may use only the folders below it)",
            "model/Table.cpp:5: \"model/TableView.h\" is in the widgets library q740_model_ui; q740_model links QtCore only",
            "model/Relative.cpp:3: \"TableView.h\" is in the widgets library q740_model_ui; q740_model links QtCore only",
            "monitor/Chart.cpp:2: \"plc/Ladder.h\" goes up from monitor/ to plc/ (monitor/ may use only the folders below it)",
        }));
}

TEST(LayerCheck, PassesATreeWhoseIncludesPointDown)
{
    const LayerCheckResult result = checkLayers(kFixture, kFixture / "clean.txt");
    ASSERT_EQ(result.manifestError, "");
    EXPECT_EQ(faultTexts(result), std::vector<std::string>{});
    EXPECT_EQ(result.filesChecked, 7);
}

TEST(LayerCheck, SubfoldersOfAFolderMayUseEachOtherOneWay)
{
    const LayerCheckResult result = checkLayers(kFixture, kFixture / "subfolders.txt");
    ASSERT_EQ(result.manifestError, "");
    EXPECT_EQ(faultTexts(result), std::vector<std::string>{});
    EXPECT_EQ(result.filesChecked, 9);
}

// Each include that closes a cycle between two folders of one top folder is reported: between two
// subfolders of one library (cycle.txt), and between model/ and model/tables/, which lie in three
// libraries that depend on each other one way only (crosslibrary.txt).
TEST(LayerCheck, ReportsEachIncludeThatClosesACycleBetweenFolders)
{
    const struct
    {
        const char *manifest;
        std::vector<std::string> faults;
    } cases[] = {
        {"cycle.txt",
         {"monitor/trend/Loop.cpp:3: \"monitor/trendfile/Reader.h\" closes a cycle between subfolders: "
          "monitor/trend/ -> monitor/trendfile/ -> monitor/trend/",
          "monitor/trendfile/Reader.h:3: \"monitor/trend/Loop.h\" closes a cycle between subfolders: "
          "monitor/trendfile/ -> monitor/trend/ -> monitor/trendfile/"}},
        {"crosslibrary.txt",
         {"model/Build.cpp:3: \"model/tables/Cells.h\" closes a cycle between subfolders: "
          "model/ -> model/tables/ -> model/",
          "model/tables/Cells.h:3: \"model/Table.h\" closes a cycle between subfolders: "
          "model/tables/ -> model/ -> model/tables/"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.manifest);
        const LayerCheckResult result = checkLayers(kFixture, kFixture / c.manifest);
        ASSERT_EQ(result.manifestError, "");
        EXPECT_EQ(faultTexts(result), c.faults);
    }
}

TEST(LayerCheck, RefusesAManifestThatCannotBeRead)
{
    EXPECT_NE(checkLayers(kFixture, kFixture / "missing.txt").manifestError, "");
}

}  // namespace
}  // namespace q740::layers
