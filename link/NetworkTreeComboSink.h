#pragma once

// The network tree of the main window's network bar, a TreeComboBox, as the network scan fills it.
// Each node item and the items under it carry the node's address under kAddressRole, so the main
// window can find the node of any picked item without reading its text.

#include "link/INetworkTreeSink.h"

#include <QIcon>
#include <QPersistentModelIndex>
#include <QPointer>

class QStandardItem;

namespace q740 {

class TreeComboBox;

class NetworkTreeComboSink : public INetworkTreeSink
{
public:
    // The address (int) of a node item and of the items under it; 0 on the root.
    static constexpr int kAddressRole = Qt::UserRole;

    // combo: not owned; the sink does nothing once the combo is gone.
    explicit NetworkTreeComboSink(TreeComboBox *combo);

    // Pictures of the root and of the node items (none by default).
    void setRootIcon(const QIcon &icon) { m_rootIcon = icon; }
    void setNodeIcon(const QIcon &icon) { m_nodeIcon = icon; }

    void clearTree() override;
    void addRoot(const QString &text) override;
    // Without a root (none added since the tree was last cleared) the node goes to the top level.
    void addNode(int address, const QString &text, const QStringList &items) override;
    void expandRoot() override;
    bool selectNode(int address) override;

private:
    QStandardItem *root() const;

    QPointer<TreeComboBox> m_combo;
    QPersistentModelIndex m_root;
    QIcon m_rootIcon;
    QIcon m_nodeIcon;
};

} // namespace q740
