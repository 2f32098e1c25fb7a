#pragma once

// The rules of the parameter page without its widgets: the group tree, the overview grid and its
// filter, the kind of view on show (ReportType), the focused row (FocusedParameterRow), the search
// text, the drive columns after a comparison, and the commands and events of the page. The
// widgets (ParameterOverview) forward their events here and follow the signals; the page follows
// the model's events (followModel) and the transfer commands call the refresh routines.
//
// Refresh routines for the rest of the program:
//   - after a table rebuild (tablesRebuilt): Update_Parameter_Table(0, 1, 0, true),
//     Clear_drive_setting_overview(), Initialize_parameter_tree(), in that order. While the page
//     is off screen (hooks().pageOnScreen) the grid's rows are rebuilt later, when the page is
//     shown or anything reads or changes the grid through this class (ensureFresh): nobody sees
//     the rows of a hidden page, and refilling them costs the start-up a visible delay. The tree,
//     the drive columns and ReportType follow at once;
//   - after a comparison (drive values in column 7): Update_Parameter_Table(selected, 1, 2, true)
//     and Show_drive_setting_overview();
//   - after a read, a load or an edit: Update_Parameter_Table(selectedStateIndex(), 1, ReportType,
//     false), which redraws the rows whose Refresh_Prm is set, or parameterRowsChanged(rows) with
//     the rows a transfer touched.

#include "app/grid/ParameterGridFilter.h"
#include "app/grid/ParameterGridModel.h"
#include "app/grid/ParameterGroupTreeModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace q740 {

class IPrompt;
class ModelEvents;

// Values of ReportType: the kind of view the grid (and the parameter report) follows.
inline constexpr quint8 kReportProgram = 0;
inline constexpr quint8 kReportComparison = 2;
inline constexpr quint8 kReportModified = 5;
inline constexpr quint8 kReportSearch = 9;

class ParameterOverviewController : public QObject
{
    Q_OBJECT

public:
    static const QString kSelectParameterText;  // "Please select parameter from overview."
    static const QString kFactoryAccessText;    // "The selected parameter requires factory access."
    static const QString kReadOnlyText;         // "The selected parameter is read-only and cannot be modified."

    // What the page asks of the windows around it; an empty hook does nothing (the search dialog
    // hook then counts as closed without a search).
    struct Hooks
    {
        // Shows the parameter page of the main window.
        std::function<void()> showParameterScreen;
        // Fills the parameter edit dialog for a ParameterTable row, shows its first page and runs
        // it modally.
        std::function<void(int row)> editParameter;
        // Shows the search dialog modally; the text to search for, nothing when it was closed
        // without a search.
        std::function<std::optional<QString>()> runSearchDialog;
        // Whether the page's grid is on screen now; empty: always, so the grid follows every
        // rebuild at once.
        std::function<bool()> pageOnScreen;
    };

    // prompt: the page's messages.
    explicit ParameterOverviewController(IPrompt &prompt, QObject *parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    const Hooks &hooks() const { return m_hooks; }

    // The grid models catch up with a rebuild first (ensureFresh), so whoever asks for them gets
    // the rows of the tables as they are; a view attached to them follows their signals.
    ParameterGroupTreeModel *treeModel() { return &m_tree; }
    ParameterGridModel *gridModel();
    ParameterGridFilter *filterModel();

    // Rebuilds the grid's rows after a rebuild that happened while the page was off screen, and
    // puts back the rows the page's filter chose; nothing when the grid is up to date. The page
    // calls it when it is shown; every routine of this class that reads or changes the grid calls
    // it first.
    void ensureFresh();

    // Follows the shared tables from now on: a rebuild starts the page again from every group,
    // changed values redraw their rows (every row when no rows are named).
    void followModel(ModelEvents &events);

    // ---- Refresh routines ----

    // Rebuilds the group tree, then selects and expands its root.
    void Initialize_parameter_tree();
    // Group: a state index of the tree (0 all groups, 29999 the modified rows). Nothing happens
    // unless Enable is above 0. Refill rebuilds every row, otherwise only the rows flagged
    // Refresh_Prm. FilterType is a ReportType: 9 the search, 5 the modified rows, anything else
    // the rows of Group.
    void Update_Parameter_Table(int Group, int Enable, quint8 FilterType, bool Refill);
    // The modified (5) or search (9) filter in place of the present one; any other type shows
    // every row.
    void Set_Filter_Overview(quint8 FilterType);
    // ReportType := 0; the drive columns and the report panel are hidden.
    void Clear_drive_setting_overview();
    // The drive columns are shown.
    void Show_drive_setting_overview();
    // Redraws the given ParameterTable rows (and only those): for transfers that know what they
    // touched.
    void parameterRowsChanged(const QList<int> &rows);

    // ---- Commands ----

    // The program values of every group.
    void MemorySettings1Click();
    // The rows whose program value differs from the default, over every group.
    void ModifiedParametersClick();
    // The search dialog, then its text in the search box.
    void searchClick();
    // Opens the edit dialog for the focused row, or says why not.
    void Edit_ParameterClick();

    // ---- Events of the widgets ----

    // The tree's selection became the node with that state index (kNoStateIndex: none).
    void treeNodeSelected(int stateIndex);
    void ParameterGroupTreeChange();
    void ParameterGroupTreeClick();
    // gridRow is a row of filterModel(); -1 for none.
    void ParameterFocusedRecordChanged(int gridRow);
    void ParameterCellClick(int gridRow) { ParameterFocusedRecordChanged(gridRow); }
    void ParameterCellDblClick(int gridRow);
    // The search box's text changed (typed, pasted, or set by the page itself).
    void SearchEditPropertiesChange(const QString &text);
    void SearchEditClick();
    void SearchEditExit();
    void btnSearchDeleteClick();

    // ---- State ----

    int selectedStateIndex() const { return m_selectedState; }
    bool driveColumnsShown() const { return m_driveColumnsShown; }
    bool editEnabled() const { return m_editEnabled; }
    QString searchText() const { return m_searchText; }
    // The ParameterTable rows the grid shows now, in order.
    QList<int> shownRows();

signals:
    // The tree's view is to select (and show) this node; it answers with treeNodeSelected.
    void treeNodeSelectionRequested(int stateIndex);
    void driveColumnsShownChanged(bool shown);
    void reportPanelHidden();
    void editEnabledChanged(bool enabled);
    // The search box is to show this text (without reporting it back as a change).
    void searchTextRequested(const QString &text);
    // The grid was filled or refreshed (Update_Parameter_Table, or the catch-up after a rebuild
    // off screen): its master row is to be expanded.
    void parameterTableUpdated();

private:
    // Selects a node as the user would (its change event runs when the selection changes); true
    // when it changed.
    bool selectTreeNode(int stateIndex);
    void editRow(int row);
    void onTablesRebuilt();
    // The filter part of Update_Parameter_Table.
    void applyFilter(int Group, quint8 FilterType);
    void onValuesChanged(const QList<int> &rows);
    void setEditEnabled(bool enabled);
    bool treeReady() const;
    // The view a group node shows: the comparison while the drive columns are shown, else the
    // program values.
    quint8 groupReportType() const;

    void plainMessage(const QString &text);

    IPrompt &m_prompt;
    Hooks m_hooks;
    ParameterGroupTreeModel m_tree;
    ParameterGridModel m_grid;
    ParameterGridFilter m_filter;
    int m_selectedState = ParameterGroupTreeModel::kNoStateIndex;
    bool m_driveColumnsShown = false;
    bool m_editEnabled = false;
    QString m_searchText;
    // The grid's rows are those of tables since rebuilt (the page was off screen then).
    bool m_gridStale = false;
    // Set while a rebuild's own refresh runs for a page off screen: Update_Parameter_Table only
    // notes the filter it asks for, which ensureFresh applies.
    bool m_deferGrid = false;
    int m_staleGroup = 0;
    quint8 m_staleFilter = kReportProgram;
};

} // namespace q740
