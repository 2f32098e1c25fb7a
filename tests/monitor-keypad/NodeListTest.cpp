// The node lists of the monitoring windows: the found drives in address order, the selection by
// the caller's rule, and the address read back from an item.

#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/NodeList.h"
#include "support/FreshSharedState.h"

#include <gtest/gtest.h>

#include <ostream>

namespace q740::test {
namespace {

// Each test gets its own LinkState, and the lists are filled from it alone.
class NodeLists : public ::testing::Test, protected FreshSharedState
{
protected:
    // The session's link state the lists are filled from.
    LinkState link;
    LinkState &linkState() { return link; }

    // Marks each address as a found node by setting NODE_ID in its NodeTable entry; the address is
    // used directly as the table index, so 254 sets entry 254.
    void found(std::initializer_list<int> addresses)
    {
        for (int address : addresses)
            linkState().NodeTable[std::size_t(address)].NODE_ID = true;
    }
};

TEST_F(NodeLists, FoundNodesInAddressOrder)
{
    // The addresses go in out of order so the test shows the items come out ascending, each with a
    // three-digit number; the None rule leaves Selected at -1.
    found({254, 7, 1, 12});
    const NodeList list = FillNodeList(linkState(), NodeSelection::None);
    EXPECT_EQ(list.Items, (QStringList{QStringLiteral("Node 001"), QStringLiteral("Node 007"),
                                       QStringLiteral("Node 012"), QStringLiteral("Node 254")}));
    EXPECT_EQ(list.Selected, -1);
}

// One selection rule checked against nodes 3, 7 and 20: current becomes CurrentDeviceAddress,
// index is the position passed to FillNodeList, and expected is the Selected index.
struct SelectionCase
{
    const char *name;
    NodeSelection rule;
    int current;
    int index;
    int expected;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const SelectionCase &c, std::ostream *os)
{
    *os << c.name;
}

class NodeSelections : public NodeLists, public ::testing::WithParamInterface<SelectionCase>
{
};

TEST_P(NodeSelections, Selected)
{
    const SelectionCase &c = GetParam();
    // The found nodes sit at positions 0, 1 and 2, so address 7 is position 1 and address 8 is in
    // no position.
    found({3, 7, 20});
    linkState().CurrentDeviceAddress = quint16(c.current);
    EXPECT_EQ(FillNodeList(linkState(), c.rule, c.index).Selected, c.expected);
}

// Worked cases: current address 7 selects position 1, and address 8 gives -1. A position of 2 is
// kept, while 5 (past three items) and -1 both fall back to 0. None gives -1 whatever the
// position.
const SelectionCase kSelections[] = {
    {"CurrentAddress", NodeSelection::CurrentAddress, 7, 0, 1},
    {"CurrentAddressNotFound", NodeSelection::CurrentAddress, 8, 0, -1},
    {"RememberedPosition", NodeSelection::Position, 7, 2, 2},
    {"PositionBeyondTheListTakesTheFirst", NodeSelection::Position, 7, 5, 0},
    {"NegativePositionTakesTheFirst", NodeSelection::Position, 7, -1, 0},
    {"None", NodeSelection::None, 7, 1, -1},
};

// Each test is named after its case's name field, so every name must be unique and usable as a
// gtest identifier.
INSTANTIATE_TEST_SUITE_P(Rule, NodeSelections, ::testing::ValuesIn(kSelections),
                         [](const ::testing::TestParamInfo<SelectionCase> &info) {
                             return std::string(info.param.name);
                         });

// With no found node the list is the single "No Network" item, and it is selected even though no
// address can be read back from it.
TEST_F(NodeLists, WithoutFoundNodesOnlyNoNetwork)
{
    const NodeList list = FillNodeList(linkState(), NodeSelection::CurrentAddress);
    EXPECT_EQ(list.Items, QStringList{QStringLiteral("No Network")});
    EXPECT_EQ(list.Selected, 0);
    EXPECT_FALSE(SelectedNodeAddress(list).has_value());
}

struct AddressCase
{
    const char *name;
    const char *item;
    // Only addresses 1 to 254 read back; "Node 000", "Node 255", text that is not a number and
    // non-node items give -1.
    int expected; // -1: none
};

void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << c.name;
}

class NodeAddresses : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(NodeAddresses, ReadBack)
{
    const AddressCase &c = GetParam();
    const std::optional<quint8> address = NodeAddressOf(QString::fromLatin1(c.item));
    // An empty optional is mapped to -1 so it can be compared with the case's expected value.
    EXPECT_EQ(address ? int(*address) : -1, c.expected);
}

const AddressCase kAddresses[] = {
    {"Node007", "Node 007", 7},
    {"Node254", "Node 254", 254},
    {"Node001", "Node 001", 1},
    {"NoNetwork", "No Network", -1},
    {"Empty", "", -1},
    {"Node000", "Node 000", -1},
    {"Node255", "Node 255", -1},
    {"Garbage", "Node abc", -1},
};

INSTANTIATE_TEST_SUITE_P(Item, NodeAddresses, ::testing::ValuesIn(kAddresses),
                         [](const ::testing::TestParamInfo<AddressCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(NodeItemText, ThreeDigits)
{
    EXPECT_EQ(NodeItemText(7), QStringLiteral("Node 007"));
    EXPECT_EQ(NodeItemText(123), QStringLiteral("Node 123"));
}

TEST(MonitoringUnits, StartValuesOfTheKeypad)
{
    MonitoringUnitsState units;
    units.Panel.LastFilledControlMode = 1;
    units.Panel.NodeIndex = 4;
    units.Panel.MonitorSlot = 3;
    InitializeMonitoringUnits(units);
    // The value 9 is set so that no control mode matches it, which makes the first show fill the
    // panel.
    EXPECT_EQ(units.Panel.LastFilledControlMode, 9) << "matches no control mode: the first show fills";
    EXPECT_EQ(units.Panel.NodeIndex, 0);
    EXPECT_EQ(units.Panel.MonitorSlot, 0);
}

} // namespace
} // namespace q740::test
