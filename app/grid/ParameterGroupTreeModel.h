#pragma once

// The group tree of the parameter page: a root "Q740 Parameters" (state index 0), under it one
// node per parameter group that has a row on display, in table order, captioned with the group's
// name and numbered 1, 2, 3 ..., and last the node "Modified" (state index 29999). Every group
// node carries its group key, so the grid filters on the group itself rather than on a number
// that could belong to another group.

#include <QAbstractItemModel>
#include <QString>

#include <vector>

namespace q740 {

class ParameterGroupTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int kRootStateIndex = 0;
    static constexpr int kModifiedStateIndex = 29999;
    // What a missing or unusable selection counts as.
    static constexpr int kNoStateIndex = -1;

    enum Role {
        StateIndexRole = Qt::UserRole + 1, // int
        GroupKeyRole,                      // QString; empty on the root and "Modified"
    };

    explicit ParameterGroupTreeModel(QObject *parent = nullptr);

    // Rebuilds the nodes from the parameter table for the active control mode and software
    // version (a model reset).
    void rebuild();

    // The root's index ("Q740 Parameters"); invalid before the first rebuild.
    QModelIndex rootIndex() const;
    // The node with that state index; invalid when there is none.
    QModelIndex indexOfState(int stateIndex) const;
    static int stateIndexOf(const QModelIndex &index);
    // The group key of a state index; empty for the root, "Modified" and unknown numbers.
    QString groupKeyOfState(int stateIndex) const;
    // The group nodes' captions in order (without root and "Modified").
    QStringList groupCaptions() const;
    int groupCount() const { return int(m_children.size()) - (m_children.empty() ? 0 : 1); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Node
    {
        QString caption;
        int stateIndex = 0;
        QString groupKey;
    };

    // Internal ids: 0 the root, n the n-th child (1-based).
    const Node *nodeOf(const QModelIndex &index) const;

    bool m_built = false;
    Node m_root;
    std::vector<Node> m_children; // the groups, then "Modified"
};

} // namespace q740
