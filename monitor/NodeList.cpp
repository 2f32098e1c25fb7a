/*
 * Builds the node lists of the monitoring windows from the link's node table and reads node
 * addresses back out of the item texts. FillNodeList produces the items and the selection.
 * NodeAddressOf relies on the fixed "Node 007" layout that NodeItemText writes, and
 * SelectedNodeAddress combines the two.
 */
#include "monitor/NodeList.h"

#include "model/VarDriveState.h"

namespace q740 {

QString NodeItemText(int address)
{
    // e.g. address 7 gives "Node 007".
    return QStringLiteral("Node ") + QString::number(address).rightJustified(3, QLatin1Char('0'));
}

NodeList FillNodeList(const LinkState &link, NodeSelection selection, int index)
{
    NodeList list;
    int current = -1;
    // Entry 0 of NodeTable is never read; a node counts as found when its NODE_ID is non-zero.
    for (int address = 1; address <= kMaxNodes; ++address) {
        if (!link.NodeTable[std::size_t(address)].NODE_ID)
            continue;
        // Taken before the append, so current is the new item's index; it stays -1 when the
        // current address was not found.
        if (address == link.CurrentDeviceAddress)
            current = int(list.Items.size());
        list.Items << NodeItemText(address);
    }
    if (list.Items.isEmpty()) {
        list.Items << QString::fromLatin1(kNoNetwork);
        // The placeholder item is selected unless no selection was asked for.
        list.Selected = selection == NodeSelection::None ? -1 : 0;
        return list;
    }
    switch (selection) {
    case NodeSelection::CurrentAddress:
        list.Selected = current;
        break;
    case NodeSelection::Position:
        list.Selected = index >= 0 && index < list.Items.size() ? index : 0;
        break;
    case NodeSelection::None:
        list.Selected = -1;
        break;
    }
    return list;
}

std::optional<quint8> NodeAddressOf(const QString &item)
{
    bool ok = false;
    // Reads the three characters after "Node "; for "No Network" these are letters, so the
    // conversion fails.
    const int address = item.mid(5, 3).toInt(&ok);
    if (!ok || address < 1 || address > kMaxNodes)
        return std::nullopt;
    return quint8(address);
}

std::optional<quint8> SelectedNodeAddress(const NodeList &list)
{
    if (list.Selected < 0 || list.Selected >= list.Items.size())
        return std::nullopt;
    return NodeAddressOf(list.Items.at(list.Selected));
}

} // namespace q740
