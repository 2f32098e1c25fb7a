#pragma once

// The main window's network tree (the tree combo of its network bar) as the network scan fills it:
// one root, the nodes found under it, each node with its items. The main window implements it
// (NetworkTreeComboSink does so for a TreeComboBox); the scan works without one.

#include <QString>
#include <QStringList>

namespace q740 {

class INetworkTreeSink
{
public:
    virtual ~INetworkTreeSink() = default;

    // Removes every item.
    virtual void clearTree() = 0;
    // Adds the root ("Q740 Network"); the nodes go under it.
    virtual void addRoot(const QString &text) = 0;
    // Adds the node at address (1 to 254) under the root, with items under it in the order given.
    virtual void addNode(int address, const QString &text, const QStringList &items) = 0;
    // Shows the nodes under the root.
    virtual void expandRoot() = 0;
    // Makes the node at address the picked item (0: the root); false when there is no such item.
    virtual bool selectNode(int address) = 0;
};

} // namespace q740
