/*
 * Runs the parameter page's rules behind its widgets: a group tree model, a grid model and a
 * filter proxy over that grid, plus the selected tree state, the search text and the drive-column
 * flag. ReportType lives in the shared project state and is read and written through reportType().
 * Model events, commands and widget events all lead to Update_Parameter_Table, which refreshes the
 * grid's rows and then applyFilter picks the rows shown. A rebuild while the page is off screen
 * marks the grid stale and only records the requested filter; ensureFresh later refills the grid
 * and applies that filter. Results reach the widgets only through signals.
 */
#include "app/grid/ParameterOverviewController.h"

#include "model/ModelEvents.h"
#include "model/VarDrive.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "platform/IPrompt.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>

Q_LOGGING_CATEGORY(lcGrid, "q740.app.grid")

namespace q740 {

namespace {

using Tree = ParameterGroupTreeModel;

// Returns a reference, so every assignment through it writes the shared ReportType field directly.
quint8 &reportType()
{
    return projectState().ReportType;
}

} // namespace

const QString ParameterOverviewController::kSelectParameterText =
    QStringLiteral("Please select parameter from overview.");
const QString ParameterOverviewController::kFactoryAccessText =
    QStringLiteral("The selected parameter requires factory access.");
const QString ParameterOverviewController::kReadOnlyText =
    QStringLiteral("The selected parameter is read-only and cannot be modified.");

ParameterOverviewController::ParameterOverviewController(IPrompt &prompt, QObject *parent)
    : QObject(parent), m_prompt(prompt)
{
    // Set here so filterModel() has rows from the grid as soon as the object exists.
    m_filter.setSourceModel(&m_grid);
}

void ParameterOverviewController::plainMessage(const QString &text)
{
    // No icon, and a single Ok button that is also the default.
    m_prompt.show(text, PromptIcon::None, PromptButton::Ok, {}, PromptButton::Ok);
}

void ParameterOverviewController::followModel(ModelEvents &events)
{
    connect(&events, &ModelEvents::tablesRebuilt, this, &ParameterOverviewController::onTablesRebuilt);
    connect(&events, &ModelEvents::valuesChanged, this, &ParameterOverviewController::onValuesChanged);
}

void ParameterOverviewController::onTablesRebuilt()
{
    // Only a present hook that answers false counts as off screen; an empty hook means the grid
    // follows the rebuild at once.
    const bool offScreen = m_hooks.pageOnScreen && !m_hooks.pageOnScreen();
    if (offScreen)
        m_gridStale = true;
    // While this is set, every Update_Parameter_Table reached from the three calls below only
    // records its Group and FilterType. That includes the one reached through the tree's change
    // event. The last recorded pair is what ensureFresh applies later. The flag returns to its old
    // value on scope exit.
    const QScopedValueRollback<bool> defer(m_deferGrid, offScreen);
    Update_Parameter_Table(0, 1, kReportProgram, true);
    Clear_drive_setting_overview();
    Initialize_parameter_tree();
}

ParameterGridModel *ParameterOverviewController::gridModel()
{
    ensureFresh();
    return &m_grid;
}

ParameterGridFilter *ParameterOverviewController::filterModel()
{
    ensureFresh();
    return &m_filter;
}

void ParameterOverviewController::ensureFresh()
{
    // Also returns during a deferred rebuild refresh, so the grid is not refilled before the tree
    // has been rebuilt.
    if (!m_gridStale || m_deferGrid)
        return;
    // Cleared first: the reset reaches the views, whose slots call back into this class.
    m_gridStale = false;
    m_grid.refill();
    applyFilter(m_staleGroup, m_staleFilter);
    emit parameterTableUpdated();
}

void ParameterOverviewController::onValuesChanged(const QList<int> &rows)
{
    // An empty list stands for every row, so the whole grid is refilled.
    if (rows.isEmpty())
        Update_Parameter_Table(0, 1, kReportProgram, true);
    else
        parameterRowsChanged(rows);
}

// ---- Refresh routines --------------------------------------------------------------------------

void ParameterOverviewController::Initialize_parameter_tree()
{
    m_tree.rebuild();
    // The rebuild dropped the selection; selecting the root shows every group's rows.
    m_selectedState = Tree::kNoStateIndex;
    selectTreeNode(Tree::kRootStateIndex);
}

void ParameterOverviewController::Update_Parameter_Table(int Group, int Enable, quint8 FilterType, bool Refill)
{
    if (Enable <= 0)
        return;
    // Deferred: only remember what was asked; ensureFresh filters with these values after its
    // refill.
    if (m_deferGrid) {
        m_staleGroup = Group;
        m_staleFilter = FilterType;
        return;
    }
    // When the grid was stale, ensureFresh refills it here, so a second full refill is skipped.
    const bool refilled = m_gridStale;
    ensureFresh();
    if (Refill && !refilled)
        m_grid.refill();
    else if (!Refill)
        m_grid.refreshFlagged();
    applyFilter(Group, FilterType);
    emit parameterTableUpdated();
}

void ParameterOverviewController::applyFilter(int Group, quint8 FilterType)
{
    // A search or modified FilterType wins over Group. For example, Group 3 with FilterType 9
    // still shows the search.
    if (FilterType == kReportSearch || FilterType == kReportModified) {
        Set_Filter_Overview(FilterType);
    } else if (Group == Tree::kModifiedStateIndex) {
        // The "Modified" node stands for the modified rows whichever way it was reached.
        m_filter.showModified();
    } else if (Group > 0) {
        const QString key = m_tree.groupKeyOfState(Group);
        // A state index with no node behind it falls back to every group instead of an empty grid.
        if (key.isEmpty()) {
            qCDebug(lcGrid) << "no tree node" << Group << "- showing every group";
            m_filter.showAll();
        } else {
            m_filter.showGroup(key);
        }
    } else {
        // Group 0 or below, e.g. the root's 0, shows every row.
        m_filter.showAll();
    }
}

void ParameterOverviewController::Set_Filter_Overview(quint8 FilterType)
{
    // The filter must work on current rows, so a stale grid catches up first.
    ensureFresh();
    if (FilterType == kReportModified)
        m_filter.showModified();
    else if (FilterType == kReportSearch)
        m_filter.showSearch(m_searchText);
    else
        m_filter.showAll();
}

void ParameterOverviewController::Clear_drive_setting_overview()
{
    reportType() = kReportProgram;
    m_driveColumnsShown = false;
    // The widgets hide the drive columns and the report panel on these signals.
    emit driveColumnsShownChanged(false);
    emit reportPanelHidden();
}

void ParameterOverviewController::Show_drive_setting_overview()
{
    m_driveColumnsShown = true;
    emit driveColumnsShownChanged(true);
}

void ParameterOverviewController::parameterRowsChanged(const QList<int> &rows)
{
    ensureFresh();
    m_grid.refreshTableRows(rows);
}

// ---- Commands ----------------------------------------------------------------------------------

void ParameterOverviewController::MemorySettings1Click()
{
    reportType() = kReportProgram;
    Clear_drive_setting_overview();
    // Steps run in this order: the flagged rows are redrawn under the old selection, then the root
    // is selected. ParameterGroupTreeClick then applies the root's report type even when the root
    // was already selected and no change event ran.
    Update_Parameter_Table(m_selectedState, 1, kReportProgram, false);
    selectTreeNode(Tree::kRootStateIndex);
    ParameterGroupTreeClick();
    if (m_hooks.showParameterScreen)
        m_hooks.showParameterScreen();
}

void ParameterOverviewController::ModifiedParametersClick()
{
    // A change of the selection runs the tree's change event; the same node selected again runs
    // it here.
    if (treeReady() && !selectTreeNode(Tree::kModifiedStateIndex))
        ParameterGroupTreeChange();
    reportType() = kReportModified;
    Update_Parameter_Table(Tree::kModifiedStateIndex, 1, kReportModified, false);
    if (m_hooks.showParameterScreen)
        m_hooks.showParameterScreen();
}

void ParameterOverviewController::searchClick()
{
    // An empty hook yields nullopt and counts as a dialog closed without a search.
    const std::optional<QString> asked = m_hooks.runSearchDialog ? m_hooks.runSearchDialog() : std::nullopt;
    if (!asked)
        return;
    const QString text = *asked;
    // The box is told first, so it shows the text without reporting it back; the next call stores
    // it and filters.
    emit searchTextRequested(text);
    SearchEditPropertiesChange(text);
    Set_Filter_Overview(kReportSearch);
    reportType() = kReportSearch;
    if (m_hooks.showParameterScreen)
        m_hooks.showParameterScreen();
}

void ParameterOverviewController::Edit_ParameterClick()
{
    const int row = projectState().FocusedParameterRow;
    // 0 or below means no focused row; ParameterFocusedRecordChanged stores -1 for none.
    if (row <= 0) {
        plainMessage(kSelectParameterText);
        return;
    }
    editRow(row);
}

void ParameterOverviewController::editRow(int row)
{
    // Three checks run in order: the row exists, it is accessible, and it is not monitor-only. The
    // first failure shows its message and stops.
    const PrmTable &table = Tables().ParameterTable;
    // A row number left over from before a table rebuild may no longer be a parameter.
    if (!IsValidParameterRow(table, row)) {
        plainMessage(kSelectParameterText);
        return;
    }
    if (!IsParameterAccessible(table, row)) {
        plainMessage(kFactoryAccessText);
        return;
    }
    if (table.row(row)->MONITOR_ONLY) {
        m_prompt.inform(kReadOnlyText);
        return;
    }
    if (m_hooks.editParameter)
        m_hooks.editParameter(row);
    // Runs after the hook returns, or at once when the hook is empty, to redraw the rows the edit
    // flagged.
    Update_Parameter_Table(m_selectedState, 1, reportType(), false);
}

// ---- Events ------------------------------------------------------------------------------------

bool ParameterOverviewController::selectTreeNode(int stateIndex)
{
    const bool changed = stateIndex != m_selectedState;
    m_selectedState = stateIndex;
    // Emitted even without a change, so the view still shows the node. The view's answer,
    // treeNodeSelected, then finds the same state and does nothing, so the change event runs once.
    emit treeNodeSelectionRequested(stateIndex);
    if (changed)
        ParameterGroupTreeChange();
    return changed;
}

void ParameterOverviewController::treeNodeSelected(int stateIndex)
{
    // Ignores the view echoing a selection this class made itself.
    if (stateIndex == m_selectedState)
        return;
    m_selectedState = stateIndex;
    ParameterGroupTreeChange();
}

bool ParameterOverviewController::treeReady() const
{
    return m_tree.rowCount() > 0;
}

void ParameterOverviewController::ParameterGroupTreeChange()
{
    // Before the main form is ready, or with no node selected, nothing changes.
    if (!mainFormState().MainFormReady || m_selectedState == Tree::kNoStateIndex)
        return;
    setEditEnabled(true);
    if (m_selectedState == Tree::kModifiedStateIndex) {
        reportType() = kReportModified;
        Update_Parameter_Table(Tree::kModifiedStateIndex, 1, kReportModified, false);
    } else {
        reportType() = groupReportType();
        Update_Parameter_Table(m_selectedState, 1, reportType(), false);
    }
}

quint8 ParameterOverviewController::groupReportType() const
{
    // While the drive columns are shown the grid still shows a comparison, and so does the report.
    return m_driveColumnsShown ? kReportComparison : kReportProgram;
}

void ParameterOverviewController::ParameterGroupTreeClick()
{
    if (mainFormState().MainFormReady) {
        if (m_selectedState == Tree::kNoStateIndex)
            return;
        // Before the main form is ready, the present ReportType is kept and the refresh below
        // still runs.
        reportType() = m_selectedState == Tree::kModifiedStateIndex ? kReportModified : groupReportType();
    }
    Update_Parameter_Table(m_selectedState, 1, reportType(), false);
}

void ParameterOverviewController::ParameterFocusedRecordChanged(int gridRow)
{
    ensureFresh();
    const int row = m_filter.tableRowOf(gridRow);
    // tableRowOf maps a filter row to its ParameterTable row. For example, gridRow -1 has no table
    // row, so -1 is stored.
    projectState().FocusedParameterRow = row > 0 ? row : -1;
}

void ParameterOverviewController::ParameterCellDblClick(int gridRow)
{
    ensureFresh();
    const int row = m_filter.tableRowOf(gridRow);
    // A double-click on a grid row with no table row behind it does nothing.
    if (row <= 0)
        return;
    projectState().FocusedParameterRow = row;
    editRow(row);
}

void ParameterOverviewController::SearchEditPropertiesChange(const QString &text)
{
    m_searchText = text;
    // Every text change, including a cleared one, keeps the grid on the search filter.
    reportType() = kReportSearch;
    Set_Filter_Overview(kReportSearch);
}

void ParameterOverviewController::SearchEditClick()
{
    reportType() = kReportSearch;
    Set_Filter_Overview(kReportSearch);
}

void ParameterOverviewController::SearchEditExit()
{
    // Leaving the box redraws the flagged rows under the current ReportType, normally still the
    // search.
    Update_Parameter_Table(m_selectedState, 1, reportType(), false);
}

void ParameterOverviewController::btnSearchDeleteClick()
{
    emit searchTextRequested(QString());
    SearchEditPropertiesChange(QString());
}

void ParameterOverviewController::setEditEnabled(bool enabled)
{
    // Listeners only hear about real changes.
    if (m_editEnabled == enabled)
        return;
    m_editEnabled = enabled;
    emit editEnabledChanged(enabled);
}

QList<int> ParameterOverviewController::shownRows()
{
    ensureFresh();
    QList<int> rows;
    // Rows come in the filter's display order, each mapped back to its table row.
    for (int i = 0; i < m_filter.rowCount(); ++i)
        rows << m_filter.tableRowOf(i);
    return rows;
}

} // namespace q740
