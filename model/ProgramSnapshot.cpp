/*
 * Saves and restores the program's table state by value. capture copies the drive and project
 * state, the rows of both tables, the counts, the dependency map and the monitor groups. restore
 * writes them back, overwriting existing row records in place, and restoreWithViews adds the
 * notices that follow a restore.
 */
#include "model/ProgramSnapshot.h"

#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"

#include <memory>

ProgramSnapshot ProgramSnapshot::capture()
{
    TableState &tables = Tables();
    ProgramSnapshot snapshot;
    snapshot.m_drive = driveState();
    snapshot.m_project = projectState();
    snapshot.m_parameterCount = tables.ParameterCount;
    snapshot.m_monitorCount = tables.MonitorCount;
    snapshot.m_parameters = copyRows(tables.ParameterTable);
    snapshot.m_signals = copyRows(tables.MonitorTable);
    snapshot.m_dependencyMap = tables.DependencyMap;
    snapshot.m_monitorGroups = tables.MonitorGroups;
    return snapshot;
}

void ProgramSnapshot::restore() const
{
    TableState &tables = Tables();
    driveState() = m_drive;
    projectState() = m_project;
    restoreRows(tables.ParameterTable, m_parameters);
    restoreRows(tables.MonitorTable, m_signals);
    tables.ParameterCount = m_parameterCount;
    tables.MonitorCount = m_monitorCount;
    tables.DependencyMap = m_dependencyMap;
    tables.MonitorGroups = m_monitorGroups;
}

void ProgramSnapshot::restoreWithViews() const
{
    restore();
    NoteTablesRestored();
    // The views are told only once the main window is ready.
    if (mainFormState().MainFormReady)
        emit StateEvents().tablesRebuilt();
}

std::vector<std::optional<PRM_REC>> ProgramSnapshot::copyRows(const PrmTable &Table)
{
    // Index 0 stays empty so that row numbers, which start at 1, index the vector directly; rows
    // without a record stay empty.
    std::vector<std::optional<PRM_REC>> rows(size_t(Table.capacity()) + 1);
    for (int row = 1; row <= Table.capacity(); ++row) {
        if (const PRM_REC *record = Table.row(row))
            rows[size_t(row)] = *record;
    }
    return rows;
}

void ProgramSnapshot::restoreRows(PrmTable &Table, const std::vector<std::optional<PRM_REC>> &Rows)
{
    // Stops at the shorter of the saved vector and the current capacity, so rows beyond the saved
    // capacity are left as they are.
    for (int row = 1; row < int(Rows.size()) && row <= Table.capacity(); ++row) {
        const std::optional<PRM_REC> &saved = Rows[size_t(row)];
        PRM_REC *record = Table.row(row);
        if (!saved) {
            // A row that did not exist before keeps its record (others may point at it) but is
            // beyond the restored count.
            continue;
        }
        if (record)
            *record = *saved;
        else
            Table.setRow(row, std::make_unique<PRM_REC>(*saved));
    }
}
