/*
 * Turns NodeTable into tree items and keeps track of the user's pick. BeginSelection starts a
 * pick, ItemPressed sets or drops SelectedNode, and SelectNodeClick or CloseClick ends it. The
 * controller only reads the link state.
 */
#include "session/NetworkTreeController.h"

#include "link/NetworkNodes.h"
#include "model/VarDriveState.h"
#include "platform/IPrompt.h"

namespace q740 {

IPrompt &NetworkTreeController::Prompt() const
{
    return m_prompt;
}

void NetworkTreeController::BeginSelection()
{
    SelectedNode = -1;
    NodeSelectMode = true;
}

QString NetworkTreeController::Caption() const
{
    return QString::fromLatin1(NodeSelectMode ? kSelectCaption : kViewCaption);
}

QList<NetworkTreeNode> NetworkTreeController::Nodes() const
{
    QList<NetworkTreeNode> nodes;
    const LinkState &link = m_link;
    // Walking the full address range and keeping only entries with NODE_ID set gives the list in
    // address order.
    for (int address = kFirstNodeAddress; address <= kLastNodeAddress; ++address) {
        const STAT_REC &node = link.NodeTable[size_t(address)];
        if (node.NODE_ID)
            nodes.append({address, NodeItemText(address, node.STR1), NodeSoftwareItemText(address, node.SREV)});
    }
    return nodes;
}

void NetworkTreeController::ItemPressed(const QString &ItemText)
{
    SelectedNode = -1;
    // In viewing mode SelectedNode stays -1 whatever is pressed.
    if (NodeSelectMode && !ItemText.isEmpty())
        SelectedNode = NodeOfItemText(ItemText);
}

bool NetworkTreeController::SelectNodeClick()
{
    // Any value not above 0 counts as no pick, so both -1 and 0 bring up the prompt.
    if (SelectedNode <= 0) {
        Prompt().inform(QString::fromLatin1(kSelectFirst));
        return false;
    }
    return true;
}

void NetworkTreeController::CloseClick()
{
    // In viewing mode SelectedNode is left as it was.
    if (NodeSelectMode)
        SelectedNode = -1;
}

} // namespace q740
