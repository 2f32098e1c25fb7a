/*
 * Fills a TreeComboBox's model with a root, then one item per node holding its command items, each
 * tagged with an address under kAddressRole. The root is remembered by a persistent index so later
 * nodes, expansion and selection find it; clearTree comes before a fresh fill.
 */
#include "link/NetworkTreeComboSink.h"

#include "platform/ribbon/TreeComboBox.h"

#include <QStandardItemModel>
#include <QTreeView>

namespace q740 {

namespace {

// Every item is read-only and carries the address, so a command item under a node answers with its
// node's address too.
QStandardItem *newItem(const QString &text, int address, const QIcon &icon)
{
    auto *item = new QStandardItem(icon, text);
    item->setEditable(false);
    item->setData(address, NetworkTreeComboSink::kAddressRole);
    return item;
}

} // namespace

NetworkTreeComboSink::NetworkTreeComboSink(TreeComboBox *combo) : m_combo(combo) {}

QStandardItem *NetworkTreeComboSink::root() const
{
    // The persistent index turns invalid once the model's rows are removed, so a cleared tree
    // yields no root.
    if (!m_combo || !m_root.isValid())
        return nullptr;
    return m_combo->treeModel()->itemFromIndex(m_root);
}

void NetworkTreeComboSink::clearTree()
{
    m_root = QPersistentModelIndex();
    if (m_combo)
        m_combo->clearTree();
}

void NetworkTreeComboSink::addRoot(const QString &text)
{
    if (!m_combo)
        return;
    QStandardItem *item = newItem(text, 0, m_rootIcon);
    m_combo->treeModel()->appendRow(item);
    m_root = item->index();
}

void NetworkTreeComboSink::addNode(int address, const QString &text, const QStringList &items)
{
    if (!m_combo)
        return;
    QStandardItem *node = newItem(text, address, m_nodeIcon);
    for (const QString &itemText : items)
        node->appendRow(newItem(itemText, address, QIcon()));
    if (QStandardItem *parent = root())
        parent->appendRow(node);
    else
        m_combo->treeModel()->appendRow(node);
}

void NetworkTreeComboSink::expandRoot()
{
    if (QStandardItem *parent = root())
        m_combo->treeView()->expand(parent->index());
}

bool NetworkTreeComboSink::selectNode(int address)
{
    QStandardItem *parent = root();
    if (!parent)
        return false;
    // Address 0 is the root's own tag; only the root's direct children are searched after it.
    if (address == 0) {
        m_combo->setCurrentItem(parent->index());
        return true;
    }
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem *node = parent->child(row);
        if (node->data(kAddressRole).toInt() == address) {
            m_combo->setCurrentItem(node->index());
            return true;
        }
    }
    return false;
}

} // namespace q740
