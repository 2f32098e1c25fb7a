#pragma once

// A copy of everything that loading a file into the program may change: the drive selection,
// every row of the parameter and monitor-signal tables (values, ranges, list items), the
// dependency bindings and the project state. A load that fails half-way restores it, so the user
// keeps the values and the selection they had. Rows are written back into the same records, so
// row pointers held by windows stay valid.

#include "model/VarDrive.h"
#include "model/VarDriveState.h"

#include <optional>
#include <vector>

class ProgramSnapshot
{
public:
    // The current state of Tables(), driveState() and projectState().
    static ProgramSnapshot capture();
    // Puts the captured state back.
    void restore() const;
    // After a load or read that failed half-way: puts the captured state back, makes it the table
    // build's last good selection (a later failed build returns to it) and lets the main window's
    // views follow.
    void restoreWithViews() const;

private:
    static std::vector<std::optional<PRM_REC>> copyRows(const PrmTable &Table);
    static void restoreRows(PrmTable &Table, const std::vector<std::optional<PRM_REC>> &Rows);

    DriveState m_drive;
    ProjectState m_project;
    std::vector<std::optional<PRM_REC>> m_parameters; // index 0 unused
    std::vector<std::optional<PRM_REC>> m_signals;
    int m_parameterCount = 0;
    int m_monitorCount = 0;
    std::array<int, kDependencyMapSize> m_dependencyMap{};
    std::array<MonitorGroupRecord, kMonitorGroupCount + 1> m_monitorGroups{};
};
