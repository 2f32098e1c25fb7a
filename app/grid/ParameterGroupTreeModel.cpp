/*
 * Builds a two-level tree from the parameter table: rebuild walks the rows isOverviewRow accepts,
 * adds a child whenever the upper-cased group key differs from the previous row's, and ends with
 * the "Modified" child. Each index carries an internal id, 0 for the root and i + 1 for child i,
 * which nodeOf maps back to a Node. Every query gives an empty or invalid answer until the first
 * rebuild sets m_built.
 */
#include "app/grid/ParameterGroupTreeModel.h"

#include "app/grid/ParameterGridModel.h"
#include "model/VarDrive.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"

namespace q740 {

ParameterGroupTreeModel::ParameterGroupTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

void ParameterGroupTreeModel::rebuild()
{
    beginResetModel();
    m_built = true;
    m_root = {QStringLiteral("Q740 Parameters"), kRootStateIndex, {}};
    m_children.clear();

    const PrmTable &table = Tables().ParameterTable;
    QString previousKey;
    int nodeNumber = 0;
    for (int row = 1; row <= table.count(); ++row) {
        if (!ParameterGridModel::isOverviewRow(table, row))
            continue;
        const PRM_REC &record = *table.row(row);
        const QString key = (QString(record.Menu) + record.Menu_Sub).toUpper();
        // Only a change from the previous row's key starts a node, so a group whose rows come back
        // after another group's gets a second node with its own number.
        if (key == previousKey)
            continue;
        previousKey = key;
        // The number counts group nodes only, so the first group is 1, the next 2, and so on.
        m_children.push_back({GroupName(key), ++nodeNumber, key});
    }
    m_children.push_back({QStringLiteral("Modified"), kModifiedStateIndex, {}});
    endResetModel();
}

QModelIndex ParameterGroupTreeModel::rootIndex() const
{
    return m_built ? createIndex(0, 0, quintptr(0)) : QModelIndex();
}

QModelIndex ParameterGroupTreeModel::indexOfState(int stateIndex) const
{
    if (!m_built)
        return {};
    if (stateIndex == m_root.stateIndex)
        return rootIndex();
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].stateIndex == stateIndex)
            return createIndex(int(i), 0, quintptr(i + 1));
    }
    return {};
}

int ParameterGroupTreeModel::stateIndexOf(const QModelIndex &index)
{
    const QVariant value = index.data(StateIndexRole);
    // An invalid index, or one from another model, carries no state index and counts as
    // kNoStateIndex.
    return value.isValid() ? value.toInt() : kNoStateIndex;
}

QString ParameterGroupTreeModel::groupKeyOfState(int stateIndex) const
{
    if (stateIndex == kRootStateIndex || stateIndex == kModifiedStateIndex)
        return {};
    for (const Node &node : m_children) {
        if (node.stateIndex == stateIndex)
            return node.groupKey;
    }
    return {};
}

QStringList ParameterGroupTreeModel::groupCaptions() const
{
    QStringList captions;
    for (const Node &node : m_children) {
        if (!node.groupKey.isEmpty())
            captions << node.caption;
    }
    return captions;
}

const ParameterGroupTreeModel::Node *ParameterGroupTreeModel::nodeOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const quintptr id = index.internalId();
    if (id == 0)
        return &m_root;
    // An id past the children, for example an index held from before a rebuild that shrank the
    // list, gives null.
    return id <= m_children.size() ? &m_children[size_t(id - 1)] : nullptr;
}

QModelIndex ParameterGroupTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!m_built || column != 0 || row < 0)
        return {};
    // The top level holds the root alone, at row 0.
    if (!parent.isValid())
        return row == 0 ? rootIndex() : QModelIndex();
    // Only the root has children, and a child's id is its row plus one, which nodeOf reverses.
    if (parent.internalId() != 0 || row >= int(m_children.size()))
        return {};
    return createIndex(row, 0, quintptr(row + 1));
}

QModelIndex ParameterGroupTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return rootIndex();
}

int ParameterGroupTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!m_built)
        return 0;
    if (!parent.isValid())
        return 1;
    // The root's child count includes the "Modified" node.
    return parent.internalId() == 0 ? int(m_children.size()) : 0;
}

int ParameterGroupTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ParameterGroupTreeModel::data(const QModelIndex &index, int role) const
{
    const Node *node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->caption;
    case StateIndexRole:
        return node->stateIndex;
    case GroupKeyRole:
        return node->groupKey;
    default:
        return {};
    }
}

Qt::ItemFlags ParameterGroupTreeModel::flags(const QModelIndex &index) const
{
    return nodeOf(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace q740
