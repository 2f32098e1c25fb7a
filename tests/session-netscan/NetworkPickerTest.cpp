// The network tree's logic (the node picker) and the scan results' logic without a screen: the
// nodes of NodeTable, picking in both modes, "&Select node" without a pick, "&Close" and the stored
// "Hide Dialog" choice.

#include "ScanTestBase.h"

#include "foundation/KroShared.h"
#include "session/NetworkTreeController.h"
#include "session/ScanResultsController.h"

namespace q740 {

// Lets gtest print a node in a failed EXPECT_EQ as its address and both texts.
inline void PrintTo(const NetworkTreeNode &node, std::ostream *os)
{
    *os << node.Address << " \"" << node.Text.toStdString() << "\" / \"" << node.SoftwareText.toStdString() << '"';
}

namespace test {
namespace {

class NodePicker : public ScanTestBase
{
protected:
    void SetUp() override
    {
        // After the tables are built: the build starts from fresh shared state.
        ScanTestBase::SetUp();
        SetNumberFormat(KroNumberFormat());
        // setNode(address, version, series): version 150 appears as "Software: 1.50" in the
        // picker.
        setNode(5, 150, QStringLiteral("1HP / 0.75kW 230V"));
        setNode(12, 105, QStringLiteral("5HP / 3.7kW 400V"));
        setNode(254, 1000, QStringLiteral("UNKNOWN"));
    }

    // The picker reads the session's link state directly, so clearing NodeTable below empties
    // Nodes() without rebuilding the picker.
    NetworkTreeController picker{session.linkState(), prompt};
};

TEST_F(NodePicker, NodesOfTheNodeTableInAddressOrder)
{
    // Addresses are padded to three digits ("005"), nodes come in address order, and version 1000
    // shows as "10.00".
    EXPECT_EQ(picker.Nodes(),
              (QList<NetworkTreeNode>{
                  {5, QStringLiteral("005 Q740: 1HP / 0.75kW 230V"), QStringLiteral("005: Software: 1.50")},
                  {12, QStringLiteral("012 Q740: 5HP / 3.7kW 400V"), QStringLiteral("012: Software: 1.05")},
                  {254, QStringLiteral("254 Q740: UNKNOWN"), QStringLiteral("254: Software: 10.00")}}));
    linkState().NodeTable = {};
    EXPECT_TRUE(picker.Nodes().isEmpty());
}

TEST_F(NodePicker, CaptionAndButtonFollowTheMode)
{
    EXPECT_EQ(picker.Caption(), QStringLiteral("Network Tree"));
    EXPECT_FALSE(picker.SelectButtonVisible());
    // BeginSelection drops a stale pick (7 becomes -1) and switches both the caption and the
    // Select button to selection mode.
    picker.SelectedNode = 7;
    picker.BeginSelection();
    EXPECT_EQ(picker.SelectedNode, -1);
    EXPECT_EQ(picker.Caption(), QStringLiteral("Select Network Node"));
    EXPECT_TRUE(picker.SelectButtonVisible());
}

TEST_F(NodePicker, PressPicksANodeOnlyInSelectionMode)
{
    // A node's software line and its node line both pick its address. The root "Q740 Network" and
    // an empty text pick nothing. In viewing mode no press picks, and each press still clears the
    // pick to -1.
    const struct
    {
        const char *text;
        int selecting;
    } presses[] = {
        {"012: Software: 1.05", 12},
        {"005 Q740: 1HP / 0.75kW 230V", 5},
        {"Q740 Network", -1},
        {"", -1},
    };
    for (const auto &press : presses) {
        picker.BeginSelection();
        picker.SelectedNode = 99; // an earlier press is dropped by every press
        picker.ItemPressed(QString::fromLatin1(press.text));
        EXPECT_EQ(picker.SelectedNode, press.selecting) << press.text;

        picker.NodeSelectMode = false;
        picker.SelectedNode = 99;
        picker.ItemPressed(QString::fromLatin1(press.text));
        EXPECT_EQ(picker.SelectedNode, -1) << "viewing: " << press.text;
    }
}

TEST_F(NodePicker, SelectNeedsAPick)
{
    picker.BeginSelection();
    picker.ItemPressed(QStringLiteral("Q740 Network"));
    // Selecting without a pick shows one information prompt with only OK and returns false. After
    // a real pick it returns true and shows no further prompt.
    prompt.expect(QStringLiteral("Please select Network node first!"));
    EXPECT_FALSE(picker.SelectNodeClick());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown().first().icon, PromptIcon::Information);
    EXPECT_EQ(prompt.shown().first().buttons, PromptButtons(PromptButton::Ok));

    picker.ItemPressed(QStringLiteral("012: Software: 1.05"));
    EXPECT_TRUE(picker.SelectNodeClick());
    EXPECT_EQ(picker.SelectedNode, 12);
    EXPECT_EQ(prompt.shown().size(), 1);
}

TEST_F(NodePicker, CloseSelectsNoNode)
{
    picker.BeginSelection();
    picker.ItemPressed(QStringLiteral("005 Q740: 1HP / 0.75kW 230V"));
    ASSERT_EQ(picker.SelectedNode, 5);
    // Closing discards even a valid pick, so the caller sees -1.
    picker.CloseClick();
    EXPECT_EQ(picker.SelectedNode, -1);
}

class ScanResults : public ScanTestBase
{
protected:
    ScanResults() { SetNumberFormat(KroNumberFormat()); }

    // Reads the stored "Hide Dialog" choice, the L12 value under the program setup key.
    std::optional<QString> storedL12() const
    {
        return settings.readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L12"));
    }

    ScanResultsController results{settings};
};

// Each case sets the version and model, then reads both texts back. For example, 125 shows "1.25",
// 15 shows "1.50" like 150, 1050 shows "1.050", and model 0 shows "UNKNOWN".
TEST_F(ScanResults, VersionAndSeriesTexts)
{
    const struct
    {
        int version;
        int model;
        const char *versionText;
        const char *series;
    } cases[] = {
        {125, 1, "1.25", "1HP / 0.75kW 230V"},
        {15, 36, "1.50", "5HP / 3.7kW 400V"},
        {1050, 0, "1.050", "UNKNOWN"},
    };
    for (const auto &c : cases) {
        results.ShowSoftwareVersion(c.version);
        results.ShowModelCode(c.model);
        EXPECT_EQ(results.SoftwareVersionText(), QString::fromLatin1(c.versionText));
        EXPECT_EQ(results.SeriesText(), QString::fromLatin1(c.series));
    }
}

TEST_F(ScanResults, CloseStoresAndAppliesTheChoice)
{
    // Closing with the box checked stores "0" and turns the results dialog off. Unchecked, it
    // stores "1" and turns the dialog back on.
    programOptions().ShowScanResultDialog = true;
    results.CloseClick(true);
    EXPECT_EQ(storedL12(), QStringLiteral("0"));
    EXPECT_FALSE(programOptions().ShowScanResultDialog);

    results.CloseClick(false);
    EXPECT_EQ(storedL12(), QStringLiteral("1"));
    EXPECT_TRUE(programOptions().ShowScanResultDialog);
}

} // namespace
} // namespace test
} // namespace q740
