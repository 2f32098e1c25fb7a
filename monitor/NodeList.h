#pragma once

// The network-node lists of the keypad, monitor, diagnosis and trend windows: "Node 007" for every
// drive the last network scan found, in address order, and the address read back from an item.

#include <QString>
#include <QStringList>

#include <optional>

struct LinkState;

namespace q740 {

// The item of a list without any node.
inline constexpr const char *kNoNetwork = "No Network";

// Which item a filled list selects.
enum class NodeSelection {
    CurrentAddress, // the item of CurrentDeviceAddress (none when it was not found)
    Position,       // the item at index (a remembered position), the first when index is outside
    None,           // no item
};

struct NodeList
{
    QStringList Items;
    int Selected = -1; // index into Items, -1 for none

    friend bool operator==(const NodeList &, const NodeList &) = default;
};

// "Node " and the address in three digits.
QString NodeItemText(int address);

// The found entries 1 to 254 of the link's NodeTable; a table without any gives the one item
// "No Network". index is used by NodeSelection::Position only.
NodeList FillNodeList(const LinkState &link, NodeSelection selection, int index = 0);

// The address in characters 6 to 8 of an item: none for "No Network", an empty text, or
// anything that is not an address 1 to 254.
std::optional<quint8> NodeAddressOf(const QString &item);

// The address of the selected item of a list (none without a selection).
std::optional<quint8> SelectedNodeAddress(const NodeList &list);

} // namespace q740
