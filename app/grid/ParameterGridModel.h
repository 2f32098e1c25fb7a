#pragma once

// The overview grid's rows: one row per parameter that the user sees in the active control mode
// and software version, with its program, drive and default value texts, list-item texts and the
// hidden helper cells the filters and colours read. The texts are built once per fill and kept;
// a refresh rebuilds only the rows whose values changed and reports exactly those rows.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <vector>

class PrmTable;

namespace q740 {

class ParameterGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Columns in grid order; the names are the column names the report and tests use.
    enum Column {
        ParameterNumber,
        PrmAddressInfo,
        Title,
        WORKVALUE,
        DriveSetting,
        Description,
        Description2,
        DEFAULTSETTING,
        PRMNUM,
        PRMSEARCH,
        MODIFIED_FLAG_PRM_DEF,
        MODIFIED_FLAG_DRV_DEF,
        MODIFIED_FLAG_PRM_DRV,
        PRMDISPLAYFLAG,
        TreeGroupIndex,
        TreeSubGroupIndex,
        ColumnCount
    };

    enum Role {
        // The ParameterTable row (int) of a grid row, on every column.
        TableRowRole = Qt::UserRole + 1,
        // The group key (Menu + Menu_Sub, upper case) of a grid row, on every column.
        GroupKeyRole,
    };

    // Cell colours: a program value that differs from the default, a drive value that differs
    // from the program value, and the text of read-only parameters.
    static const QColor kModifiedBackground;
    static const QColor kModifiedText;
    static const QColor kDriveDifferentBackground;
    static const QColor kDriveDifferentText;
    static const QColor kReadOnlyText;

    explicit ParameterGridModel(QObject *parent = nullptr);

    // The column's name ("WORKVALUE"), its caption ("Program Setting", empty for helper columns),
    // and whether it is a helper column that the grid never shows.
    static QString columnName(int column);
    static QString columnCaption(int column);
    static bool isHelperColumn(int column);
    // The two columns shown only after a comparison.
    static bool isDriveColumn(int column);

    // A row of the parameter table that the overview shows: it exists in the selected software
    // version, the user may see it, it is visible in the active control mode, and it is not the
    // continuation of a wider value (that value is shown on its first row).
    static bool isOverviewRow(const PrmTable &table, int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rebuilds every row from the parameter table (a model reset); clears Refresh_Prm of the rows
    // shown.
    void refill();
    // Rebuilds the rows whose Refresh_Prm is set (a continuation row's flag counts for the row of
    // its value) and clears the flags; dataChanged goes out for those rows only. When the set of
    // rows to show is no longer the one on display (another control mode, factory access
    // switched), the grid is refilled instead, so it never shows rows that do not belong there.
    // Returns the number of rows rebuilt (all of them after a refill).
    int refreshFlagged();
    // Rebuilds the given table rows (those a transfer or an editor touched), whatever their flags;
    // rows not on display are passed over. dataChanged goes out for each run of adjacent rows.
    void refreshTableRows(const QList<int> &tableRows);

    // The grid row of a table row (-1 when not shown) and the table row of a grid row (-1 when
    // out of range).
    int gridRowOf(int tableRow) const;
    int tableRowOf(int gridRow) const;
    QString groupKeyOf(int gridRow) const;
    // The cell text, as the filters and the report read it.
    QString text(int gridRow, Column column) const;

private:
    struct Entry
    {
        int tableRow = 0;
        QString groupKey;
        bool readOnly = false;
        std::array<QString, ColumnCount> cells;
        QString rangeHint; // "Range: ..." under the tooltip of the value cells; empty for none
    };

    static Entry buildEntry(const PrmTable &table, int row);
    std::vector<int> overviewRows() const;
    void emitRowsChanged(std::vector<int> gridRows);
    QVariant background(const Entry &entry, int column) const;
    QVariant foreground(const Entry &entry, int column) const;

    std::vector<Entry> m_entries;
};

} // namespace q740
