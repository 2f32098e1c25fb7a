#pragma once

// The logic of the "Network Tree" window, without widgets: the nodes of NodeTable as tree items,
// the window's caption and buttons in its two modes, and the node the user picks. In node-selection
// mode the window answers the drive commands of other windows with the node picked; only an
// explicit pick followed by "&Select node" selects one: "&Close", Escape and the close box select
// none. Shown for viewing, it only shows the network.

#include <QList>
#include <QString>

struct LinkState;

namespace q740 {

class IPrompt;

// A found node as the tree shows it.
struct NetworkTreeNode
{
    int Address = 0;
    QString Text;         // "005 Q740: 1HP / 0.75kW 230V"
    QString SoftwareText; // the one item under it, "005: Software: 1.50"

    bool operator==(const NetworkTreeNode &other) const = default;
};

class NetworkTreeController
{
public:
    static constexpr const char *kSelectCaption = "Select Network Node";
    static constexpr const char *kViewCaption = "Network Tree";
    static constexpr const char *kSelectFirst = "Please select Network node first!";

    // link: the session's link state, whose NodeTable the tree shows. prompt: where "Please select
    // Network node first!" goes.
    NetworkTreeController(const LinkState &link, IPrompt &prompt) : m_link(link), m_prompt(prompt) {}

    // In node-selection mode the window offers "&Select node" and returns a node.
    bool NodeSelectMode = false;
    // The node picked, -1 when none.
    int SelectedNode = -1;

    // Before the window is shown for picking: no node yet, node-selection mode.
    void BeginSelection();
    QString Caption() const;
    bool SelectButtonVisible() const { return NodeSelectMode; }

    // Every address of NodeTable whose drive answered, in address order.
    QList<NetworkTreeNode> Nodes() const;

    // The user pressed on the item with this text (or on no item: an empty text). Any press drops
    // the earlier pick; in node-selection mode a node item or its software line picks that node.
    void ItemPressed(const QString &ItemText);
    // "&Select node": true when the window closes with the node picked; without a pick the user is
    // told to pick one first and the window stays.
    bool SelectNodeClick();
    // "&Close", Escape or the close box: in node-selection mode no node is selected.
    void CloseClick();

private:
    const LinkState &m_link;
    IPrompt &Prompt() const;

    IPrompt &m_prompt;
};

} // namespace q740
