#include "model/TableDefinitionData.h"
#include "model/tables/BuiltInTableData.h"

#include <gtest/gtest.h>

namespace q740 {
namespace {

// The program starts the read of the table files on a worker thread; the first build takes what
// it read, which is what a read on the spot gives.
TEST(TableDefinitionPreload, TheFirstUseTakesTheReadStartedEarlier)
{
    SetTableDefinitionData(nullptr);
    PreloadTableDefinitionData();
    PreloadTableDefinitionData(); // a second start does nothing
    QString error;
    const std::shared_ptr<const TableData> data = TableDefinitionData(&error);
    ASSERT_NE(data, nullptr) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());

    const TableLoadResult direct = BuiltInTableData::load();
    ASSERT_TRUE(direct.ok());
    ASSERT_EQ(data->parameters.size(), direct.data.parameters.size());
    EXPECT_EQ(data->parameters.front().id, direct.data.parameters.front().id);
    EXPECT_EQ(data->parameters.back().id, direct.data.parameters.back().id);
    EXPECT_EQ(data->monitorSignals.size(), direct.data.monitorSignals.size());
    EXPECT_EQ(data->softwareVersions.size(), direct.data.softwareVersions.size());
    EXPECT_EQ(TableDefinitionData().get(), data.get()) << "read once";
}

// Definitions put in place (as tests and the table check do) win over a read under way.
TEST(TableDefinitionPreload, DefinitionsPutInPlaceWinOverAReadUnderWay)
{
    auto own = std::make_shared<TableData>();
    PreloadTableDefinitionData();
    SetTableDefinitionData(own);
    EXPECT_EQ(TableDefinitionData().get(), own.get());
    SetTableDefinitionData(nullptr);
}

} // namespace
} // namespace q740
