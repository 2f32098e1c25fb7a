/*
 * Builds the parameter and monitor tables for the selected drive model and software version, both
 * at start and on later rebuilds. BuildAllTables runs the build steps in a fixed order and uses
 * the Building flag to refuse a second build while one runs. A rebuild (Mode not 0) first takes a
 * by-value snapshot of all records, counters and builder state; on failure it puts them back
 * together with the last built selection. At start (Mode 0) a failure shows an error and ends the
 * program. InitializeTableBuilder resets the build state, defines the version and model lists,
 * lets the caller choose a selection and runs the start build, which AdoptStartTables can later
 * accept without building again.
 */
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

#include <QScopeGuard>

#include <optional>
#include <vector>

namespace {

// Writes a saved selection back into the drive state field by field, so that after a failed
// rebuild the drive state matches the restored tables.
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

// Everything a rebuild changes, kept by value so that a failed rebuild can put it back into the
// same records.
struct Snapshot
{
    // An entry is empty where the table had no record at that row, and putRowsBack then leaves
    // that row as it is.
    std::vector<std::optional<PRM_REC>> parameters; // rows 1..ParameterCount
    std::vector<std::optional<PRM_REC>> signalRows; // rows 1..MonitorCount
    std::array<int, kDependencyMapSize> dependencyMap{};
    std::array<MonitorGroupRecord, kMonitorGroupCount + 1> monitorGroups{};
    quint16 tableRowCounter = 0;
    quint16 monitorRegisterCounter = 0;
    int subGroupNumber = 0;
    QString groupKey;
    QString previousGroupKey;
    TableBuilderState builder;
};

// Row r goes to index r-1, so a table of 3 rows gives a vector of 3, with any row lacking a record
// left empty.
std::vector<std::optional<PRM_REC>> copyRows(const PrmTable &table)
{
    std::vector<std::optional<PRM_REC>> rows(size_t(table.count()));
    for (int row = 1; row <= table.count(); ++row)
        if (const PRM_REC *record = table.row(row))
            rows[size_t(row - 1)] = *record;
    return rows;
}

// Writes only where the table still has a record at row i+1 and a copy was taken; rows are never
// added or removed here.
void putRowsBack(PrmTable &table, const std::vector<std::optional<PRM_REC>> &rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (PRM_REC *record = table.row(int(i) + 1); record && rows[i])
            *record = *rows[i];
}

Snapshot takeSnapshot()
{
    const TableState &tables = Tables();
    Snapshot snapshot;
    snapshot.parameters = copyRows(tables.ParameterTable);
    snapshot.signalRows = copyRows(tables.MonitorTable);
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

// Puts every part taken by takeSnapshot back into the live tables and builder state.
void restoreSnapshot(const Snapshot &snapshot)
{
    TableState &tables = Tables();
    // A rebuild never adds or removes rows (a row it cannot refill stops it), so the counts hold.
    putRowsBack(tables.ParameterTable, snapshot.parameters);
    putRowsBack(tables.MonitorTable, snapshot.signalRows);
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
void haltOnFault(const QString &text, q740::IPrompt &prompt)
{
    // The box comes before the log line and the exit request, so the user sees the text before the
    // program ends.
    prompt.show(text, q740::PromptIcon::Error, q740::PromptButton::Ok);
    qCCritical(lcTableBuild).noquote() << "program ended by a fault in the built-in tables:" << text;
    StateEvents().exitProgram(1);
}

// Stops at the first step that returns false; a step may also only mark the builder state as
// failed, which the last line catches.
bool runBuild(quint8 mode)
{
    PrepareTableBuild();
    if (!DefineDefaultParameters(mode))
        return false;
    // Empties the lists only for Mode 0; on a rebuild this returns at once and the refill releases
    // the old items.
    ClearListCounts(mode);
    if (!FillParameterLists(mode))
        return false;
    // The pump-pressure rows start at the defaults of their unit selection, now that every row and
    // list holds the new selection's values; the drive-value column too, as every row's.
    ApplyUnitDefaults(true);
    if (!DefineMonitorSignals(mode) || !FillMonitorLists(mode))
        return false;
    return !tableBuilderState().failed();
}

// Emits only once the main window is ready, so a build during start emits nothing; the focused
// parameter row goes back to 0 because the rows now hold new content.
void refreshMainWindow()
{
    if (!mainFormState().MainFormReady)
        return;
    emit StateEvents().tablesRebuilt();
    projectState().FocusedParameterRow = 0;
}

} // namespace

// The six drive-state fields that decide which tables are built; LastBuilt and StartBuild hold
// this and AdoptStartTables compares against it.
BuildSelection CurrentBuildSelection()
{
    const DriveState &drive = driveState();
    return {drive.SoftwareVersionIndex, drive.SelectedFlashNo, drive.DriveModelIndex,
            drive.DriveModelCode, drive.ControlModeColumn, drive.StandardSoftwareVariant};
}

bool BuildAllTables(quint8 Mode, q740::IPrompt &Prompt)
{
    TableBuildState &state = tableBuildState();
    if (state.Building) {
        qCWarning(lcTableBuild) << "BuildAllTables refused: a table build is already running";
        return false;
    }
    state.Building = true;
    // Clears Building on every return path, including the one after haltOnFault.
    const auto done = qScopeGuard([&state] { state.Building = false; });

    // Counts every build that starts, whether it succeeds or fails.
    ++state.Builds;
    // From here the tables are no longer those of the start, whatever the outcome.
    state.StartBuild.reset();

    std::optional<Snapshot> snapshot;
    // Only a rebuild is snapshotted: a failed start build ends the program, so there is nothing to
    // go back to.
    if (Mode != 0)
        snapshot = takeSnapshot();
    ClearTableBuildError();
    if (runBuild(Mode)) {
        state.LastBuilt = CurrentBuildSelection();
        state.LastError.clear();
        refreshMainWindow();
        return true;
    }

    // The error text is saved before ClearTableBuildError wipes it from the builder state.
    state.LastError = tableBuilderState().ErrorText;
    ClearTableBuildError();
    if (Mode == 0) {
        haltOnFault(state.LastError, Prompt);
        return false;
    }
    // The snapshot is always present here, because Mode is not 0.
    restoreSnapshot(*snapshot);
    ClearTableBuildError();
    // If no build has succeeded and no restore was noted, the drive state keeps the selection that
    // failed.
    if (state.LastBuilt)
        applySelection(*state.LastBuilt);
    projectState().ProjectModified = true;
    qCWarning(lcTableBuild).noquote() << "rebuild failed, previous tables restored:" << state.LastError;
    Prompt.show(
        QStringLiteral("The tables for the selected drive model and software version could not be built:\n")
            + state.LastError + QStringLiteral("\n\nThe previous selection and its parameter values are kept."),
        q740::PromptIcon::Error, q740::PromptButton::Ok);
    return false;
}

// Makes the current selection the one a later failed rebuild returns to.
void NoteTablesRestored()
{
    tableBuildState().LastBuilt = CurrentBuildSelection();
}

QString LastTableBuildError()
{
    return tableBuildState().LastError;
}

// Empties each parameter row's list only for Mode 0.
void ClearListCounts(quint8 Mode)
{
    if (Mode != 0)
        return;
    PrmTable &table = Tables().ParameterTable;
    for (int row = 1; row <= table.count(); ++row)
        if (PRM_REC *record = table.row(row))
            record->ValueSTR.Clear();
}

// Refills each parameter row's list from its PrmListId and EDIT_TYPE; the first row that fails
// returns false and leaves the later rows unfilled.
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

// Same as FillParameterLists, but for monitor rows keyed by OscListId.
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

// ControlModeColumn is bounded to 0..3, so a value of 5 copies column 3 into the drive-value
// column of every row.
void ActiveToDriveColumn()
{
    PrmTable &table = Tables().ParameterTable;
    const size_t active = size_t(qBound(0, int(driveState().ControlModeColumn), 3));
    for (int row = 1; row <= table.count(); ++row)
        if (PRM_REC *record = table.row(row))
            record->Value_Index[kDriveValueColumn] = record->Value_Index[active];
}

// The inverse of ActiveToDriveColumn: the drive-value column is copied into the bounded active
// column.
void DriveToActiveColumn()
{
    PrmTable &table = Tables().ParameterTable;
    const size_t active = size_t(qBound(0, int(driveState().ControlModeColumn), 3));
    for (int row = 1; row <= table.count(); ++row)
        if (PRM_REC *record = table.row(row))
            record->Value_Index[active] = record->Value_Index[kDriveValueColumn];
}

bool InitializeTableBuilder(q740::IPrompt &Prompt, const std::function<void()> &ChooseSelection)
{
    InitVarDriveGlobals();
    TableBuildState &state = tableBuildState();
    // Starts from a fresh builder state and no recorded builds, so a repeated initialization
    // behaves like the first.
    state.Builder = TableBuilderState();
    state.Building = false;
    state.LastBuilt.reset();
    state.LastError.clear();
    state.Builds = 0;
    state.StartBuild.reset();
    Tables().TableBuildEnabled = true;
    // The lists first: the build then finds the selected model's values as every rebuild does,
    // and the start may choose among the versions and models.
    if (!DefineFlashVersions() || !DefineDriveModels()) {
        state.LastError = state.Builder.ErrorText;
        ClearTableBuildError();
        haltOnFault(state.LastError, Prompt);
        return false;
    }
    // With no ChooseSelection, the selection already in the drive state is built.
    if (ChooseSelection)
        ChooseSelection();
    if (!BuildAllTables(0, Prompt))
        return false;
    ClearTableBuildError();
    // Remembers the selection of the start tables; any later BuildAllTables resets it.
    state.StartBuild = CurrentBuildSelection();
    return true;
}

// In standard software mode a nonzero variant gives index and flash number 1, and zero gives 0;
// otherwise the last built-in version is chosen.
void ChooseStartSoftwareVersion()
{
    DriveState &drive = driveState();
    if (programOptions().StandardSoftwareMode) {
        const int variant = drive.StandardSoftwareVariant != 0 ? 1 : 0;
        drive.SoftwareVersionIndex = variant;
        drive.SelectedFlashNo = quint16(variant);
    } else {
        drive.SoftwareVersionIndex = kLastBuiltInVersionIndex;
        drive.SelectedFlashNo = kLastBuiltInFlashNo;
    }
}

bool AdoptStartTables()
{
    TableBuildState &state = tableBuildState();
    // The start tables are accepted only if they exist, were built for the current selection and
    // no build runs; StartBuild is then reset, so a second call returns false.
    if (!state.StartBuild || *state.StartBuild != CurrentBuildSelection() || state.Building)
        return false;
    state.StartBuild.reset();
    emit StateEvents().captionChanged(QString::fromLatin1(kTableBuildCaption));
    refreshMainWindow();
    return true;
}
