#include "model/TableBuildSequence.h"

#include "model/ModelEvents.h"
#include "model/MonitorDefinitions.h"
#include "model/ParameterDefinitions.h"
#include "model/TableBuildLog.h"
#include "model/TableBuildState.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "model/VersionDefinitions.h"
#include "platform/IPrompt.h"
#include "platform/Services.h"

#include <QScopeGuard>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

BuildSelection currentSelection()
{
    const DriveState &drive = driveState();
    return {drive.SoftwareVersionIndex, drive.SelectedFlashNo, drive.DriveModelIndex,
            drive.DriveModelCode, drive.ControlModeColumn, drive.StandardSoftwareVariant};
}

void applySelection(const BuildSelection &selection)
{
    DriveState &drive = driveState();
    drive.SoftwareVersionIndex = selection.SoftwareVersionIndex;
    drive.SelectedFlashNo = selection.SelectedFlashNo;
    drive.DriveModelIndex = selection.DriveModelIndex;
    drive.DriveModelCode = selection.DriveModelCode;
    drive.ControlModeColumn = selection.ControlModeColumn;
    drive.StandardSoftwareVariant = selection.StandardSoftwareVariant;
}

// A row's content before a rebuild, moved out of its record; the record stays where windows
// hold it.
struct SavedRow
{
    PRM_REC *record = nullptr;
    PRM_REC content;
};

// Everything a rebuild changes, kept so that a failed rebuild can put it back into the same
// records.
struct Snapshot
{
    std::vector<SavedRow> parameters; // rows 1..ParameterCount
    std::vector<SavedRow> signalRows; // rows 1..MonitorCount
    std::array<int, kDependencyMapSize> dependencyMap{};
    std::array<MonitorGroupRecord, kMonitorGroupCount + 1> monitorGroups{};
    quint16 tableRowCounter = 0;
    quint16 monitorRegisterCounter = 0;
    int subGroupNumber = 0;
    QString groupKey;
    QString previousGroupKey;
    TableBuilderState builder;
};

// The rows' content is moved, not copied: a rebuild writes every text, list and range of every
// row before it reads them (every row is refilled or the rebuild fails), so the records need not
// keep them meanwhile; the numbers stay in the records as they were. Until the rebuild refills a
// record it holds an empty list and no range. The unit text of a scaled signal is the one text a
// rebuild leaves alone on the other rows, so it stays.
std::vector<SavedRow> takeRows(PrmTable &table)
{
    std::vector<SavedRow> rows;
    rows.reserve(size_t(std::max(table.count(), 0)));
    for (int row = 1; row <= table.count(); ++row) {
        PRM_REC *record = table.row(row);
        if (!record)
            continue;
        SavedRow &saved = rows.emplace_back(SavedRow{record, std::move(*record)});
        record->ValueSTR.Clear();
        record->Range_Step.Ranges.clear();
        record->AdvancedOscUnits.Text = saved.content.AdvancedOscUnits.Text;
    }
    return rows;
}

void putRowsBack(std::vector<SavedRow> &rows)
{
    // A rebuild never adds or removes rows (a row it cannot refill stops it): the records are
    // those the contents came from.
    for (SavedRow &saved : rows)
        *saved.record = std::move(saved.content);
}

Snapshot takeSnapshot()
{
    TableState &tables = Tables();
    Snapshot snapshot;
    snapshot.parameters = takeRows(tables.ParameterTable);
    snapshot.signalRows = takeRows(tables.MonitorTable);
    snapshot.dependencyMap = tables.DependencyMap;
    snapshot.monitorGroups = tables.MonitorGroups;
    snapshot.tableRowCounter = tables.TableRowCounter;
    snapshot.monitorRegisterCounter = tables.MonitorRegisterCounter;
    snapshot.subGroupNumber = tables.SubGroupNumber;
    snapshot.groupKey = tables.GroupKey;
    snapshot.previousGroupKey = tables.PreviousGroupKey;
    snapshot.builder = tableBuilderState();
    return snapshot;
}

void restoreSnapshot(Snapshot &snapshot)
{
    TableState &tables = Tables();
    putRowsBack(snapshot.parameters);
    putRowsBack(snapshot.signalRows);
    tables.DependencyMap = snapshot.dependencyMap;
    tables.MonitorGroups = snapshot.monitorGroups;
    tables.TableRowCounter = snapshot.tableRowCounter;
    tables.MonitorRegisterCounter = snapshot.monitorRegisterCounter;
    tables.SubGroupNumber = snapshot.subGroupNumber;
    tables.GroupKey = snapshot.groupKey;
    tables.PreviousGroupKey = snapshot.previousGroupKey;
    tableBuilderState() = snapshot.builder;
}

// A fault in the built-in tables while the program starts: error box, then the end.
void haltOnFault(const QString &text)
{
    q740::Services::prompt().show(text, q740::PromptIcon::Error, q740::PromptButton::Ok);
    qCCritical(lcTableBuild).noquote() << "program ended by a fault in the built-in tables:" << text;
    StateEvents().exitProgram(1);
}

bool runBuild(quint8 mode)
{
    PrepareTableBuild();
    if (!DefineDefaultParameters(mode))
        return false;
    ClearListCounts(mode);
    if (!FillParameterLists(mode))
        return false;
    // The pump-pressure rows start at the defaults of their unit selection, now that every row and
    // list holds the new selection's values.
    ApplyUnitDefaults(mode != 0);
    if (!DefineMonitorSignals(mode) || !FillMonitorLists(mode))
        return false;
    return !tableBuilderState().failed();
}

void refreshMainWindow()
{
    if (!pollingState().MainFormReady)
        return;
    emit StateEvents().tablesRebuilt();
    projectState().FocusedParameterRow = 0;
}

} // namespace

bool BuildAllTables(quint8 Mode)
{
    TableBuildState &state = tableBuildState();
    if (state.Building) {
        qCWarning(lcTableBuild) << "BuildAllTables refused: a table build is already running";
        return false;
    }
    state.Building = true;
    const auto done = qScopeGuard([&state] { state.Building = false; });

    std::optional<Snapshot> snapshot;
    if (Mode != 0)
        snapshot = takeSnapshot();
    ClearTableBuildError();
    if (runBuild(Mode)) {
        state.LastBuilt = currentSelection();
        state.LastError.clear();
        refreshMainWindow();
        return true;
    }

    state.LastError = tableBuilderState().ErrorText;
    ClearTableBuildError();
    if (Mode == 0) {
        haltOnFault(state.LastError);
        return false;
    }
    restoreSnapshot(*snapshot);
    ClearTableBuildError();
    if (state.LastBuilt)
        applySelection(*state.LastBuilt);
    projectState().ProjectModified = true;
    qCWarning(lcTableBuild).noquote() << "rebuild failed, previous tables restored:" << state.LastError;
    q740::Services::prompt().show(
        QStringLiteral("The tables for the selected drive model and software version could not be built:\n")
            + state.LastError + QStringLiteral("\n\nThe previous selection and its parameter values are kept."),
        q740::PromptIcon::Error, q740::PromptButton::Ok);
    return false;
}

void NoteTablesRestored()
{
    tableBuildState().LastBuilt = currentSelection();
}

QString LastTableBuildError()
{
    return tableBuildState().LastError;
}

void ClearListCounts(quint8 Mode)
{
    if (Mode != 0)
        return;
    PrmTable &table = Tables().ParameterTable;
    for (int row = 1; row <= table.count(); ++row)
        if (PRM_REC *record = table.row(row))
            record->ValueSTR.Clear();
}

bool FillParameterLists(quint8 Mode)
{
    Q_UNUSED(Mode); // the items of a rebuild are released by the refill itself
    PrmTable &table = Tables().ParameterTable;
    for (int row = 1; row <= table.count(); ++row)
        if (PRM_REC *record = table.row(row);
            record && !DefineParameterListTexts(record->ValueSTR, record->PrmListId, record->EDIT_TYPE, row))
            return false;
    return true;
}

bool FillMonitorLists(quint8 Mode)
{
    Q_UNUSED(Mode);
    PrmTable &table = Tables().MonitorTable;
    for (int row = 1; row <= table.count(); ++row)
        if (PRM_REC *record = table.row(row);
            record && !DefineMonitorListTexts(record->ValueSTR, record->OscListId, record->EDIT_TYPE, row))
            return false;
    return true;
}

void ActiveToDriveColumn()
{
    PrmTable &table = Tables().ParameterTable;
    const size_t active = size_t(qBound(0, int(driveState().ControlModeColumn), 3));
    for (int row = 1; row <= table.count(); ++row)
        if (PRM_REC *record = table.row(row))
            record->Value_Index[kDriveValueColumn] = record->Value_Index[active];
}

void DriveToActiveColumn()
{
    PrmTable &table = Tables().ParameterTable;
    const size_t active = size_t(qBound(0, int(driveState().ControlModeColumn), 3));
    for (int row = 1; row <= table.count(); ++row)
        if (PRM_REC *record = table.row(row))
            record->Value_Index[active] = record->Value_Index[kDriveValueColumn];
}

bool InitializeTableBuilder()
{
    InitVarDriveGlobals();
    TableBuildState &state = tableBuildState();
    state.Builder = TableBuilderState();
    state.Building = false;
    state.LastBuilt.reset();
    state.LastError.clear();
    Tables().TableBuildEnabled = true;
    if (!BuildAllTables(0))
        return false;
    ClearTableBuildError();
    if (DefineFlashVersions() && DefineDriveModels())
        return true;
    state.LastError = state.Builder.ErrorText;
    ClearTableBuildError();
    haltOnFault(state.LastError);
    return false;
}
