#pragma once

// Which rows of the overview grid are shown: all of them, the rows of one group (by group key),
// the modified rows (program value text differs from the default text; read-only rows never), or
// the rows whose search text contains a text in any mix of upper and lower case, "#" standing for
// any run of characters. The filter reads the grid model's cells, so it always agrees with what
// the grid shows.

#include <QSortFilterProxyModel>
#include <QString>

namespace q740 {

class ParameterGridFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum class Kind { All, Group, Modified, Search };

    explicit ParameterGridFilter(QObject *parent = nullptr);

    void showAll();
    void showGroup(const QString &groupKey);
    void showModified();
    // An empty text shows every row.
    void showSearch(const QString &text);

    Kind kind() const { return m_kind; }
    QString groupKey() const { return m_groupKey; }
    QString searchText() const { return m_searchText; }

    // The ParameterTable row of a row of this model; -1 when out of range.
    int tableRowOf(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void apply(Kind kind, const QString &groupKey, const QString &searchText);

    Kind m_kind = Kind::All;
    QString m_groupKey;
    QString m_searchText;
};

} // namespace q740
