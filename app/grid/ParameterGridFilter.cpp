/*
 * Narrows the grid model's rows to one view at a time: each show call stores the view kind with
 * its group key or search text through apply, and invalidateRowsFilter makes the proxy test every
 * source row again with filterAcceptsRow. A row whose display flag cell reads zero or less, or is
 * not a number, is hidden in every view.
 */
#include "app/grid/ParameterGridFilter.h"

#include "app/dialogs/ParameterSearch.h"
#include "app/grid/ParameterGridModel.h"

namespace q740 {

using Grid = ParameterGridModel;

ParameterGridFilter::ParameterGridFilter(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Rows keep the table order; a changed row is tested again when its cells change.
    setDynamicSortFilter(true);
}

void ParameterGridFilter::showAll()
{
    apply(Kind::All, {}, {});
}

void ParameterGridFilter::showGroup(const QString &groupKey)
{
    // Upper-cased so it compares equal to the model's GroupKeyRole, which is built upper-case too.
    apply(Kind::Group, groupKey.toUpper(), {});
}

void ParameterGridFilter::showModified()
{
    apply(Kind::Modified, {}, {});
}

void ParameterGridFilter::showSearch(const QString &text)
{
    apply(Kind::Search, {}, text);
}

void ParameterGridFilter::apply(Kind kind, const QString &groupKey, const QString &searchText)
{
    m_kind = kind;
    m_groupKey = groupKey;
    m_searchText = searchText;
    invalidateRowsFilter();
}

int ParameterGridFilter::tableRowOf(int row) const
{
    const QModelIndex proxy = index(row, 0);
    // The proxy forwards the role to the source row, so this is the entry's table row; a row past
    // the end gives an invalid index and -1.
    return proxy.isValid() ? proxy.data(Grid::TableRowRole).toInt() : -1;
}

bool ParameterGridFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    auto cell = [&](int column) { return source->index(sourceRow, column, sourceParent).data().toString(); };
    if (cell(Grid::PRMDISPLAYFLAG).toInt() <= 0)
        return false;
    switch (m_kind) {
    case Kind::All:
        return true;
    case Kind::Group:
        // No column holds the group key, so it is read through its role on column 0.
        return source->index(sourceRow, 0, sourceParent).data(Grid::GroupKeyRole).toString() == m_groupKey;
    case Kind::Modified:
        return cell(Grid::MODIFIED_FLAG_PRM_DEF) == QLatin1String("1");
    case Kind::Search:
        return m_searchText.isEmpty() || ParameterSearch::matches(cell(Grid::PRMSEARCH), m_searchText);
    }
    return true;
}

} // namespace q740
