#pragma once

// The build of all tables for the current drive selection (software-version index, model code and
// active control mode), the first build at program start, and the bulk column copies of the group
// parameter editor.
//
// Start-up: InitializeTableBuilder() runs once, before any window exists. It reads the system's
// number format, resets the shared state (software version 0, model code 1), defines the
// software-version and drive-model lists, lets the start choose its selection and builds every
// table with mode 0, once: the program starts with the tables of the selection its first show
// picks, as a rebuild for that selection would leave them. A fault in the built-in tables found
// there is shown as an error box (through the prompt it is handed) and ends the program
// (StateEvents().exitProgram).
//
// Later: whoever changes the selection (or wants every program value back at the defaults of the
// selection) sets it in driveState() and calls BuildAllTables(1). The rows are refilled in place,
// so windows may keep row numbers and records. A rebuild that fails puts back the tables, values
// and selection of the last successful build, marks the project modified (those values may not be
// saved yet), says so through the prompt it is handed and returns false; nothing half-built
// remains.

#include "model/TableBuildState.h"

#include <QString>

#include <functional>

namespace q740 {
class IPrompt;
}

// The last built-in software version: the one the first show picks without the standard-software
// option.
constexpr int kLastBuiltInVersionIndex = 13;
constexpr quint16 kLastBuiltInFlashNo = 125;

// Mode 0: the first build, which allocates every row (once per run); 1: a rebuild in place. Both
// leave every program value (the four control-mode columns, the drive-value column 7 and the
// default snapshot) at the defaults of the selection. In
// order: PrepareTableBuild, the parameter rows, their list items, the pump-pressure defaults of the
// unit selection, the monitor signals and their list items; then, once the main window is ready
// (MainFormReady), StateEvents() emits tablesRebuilt and FocusedParameterRow
// becomes 0. Not re-entrant: a call while a build runs is refused (false) and changes nothing.
// A fault is said through Prompt.
bool BuildAllTables(quint8 Mode, q740::IPrompt &Prompt);
// The tables in place are again those of the selection now in driveState(): whoever put back a
// snapshot taken before a successful rebuild (a file load that failed after its rebuild) says so,
// so that a later rebuild that fails restores this selection and not the abandoned one.
void NoteTablesRestored();
// The fault that stopped the last build that failed; empty after a successful one.
QString LastTableBuildError();

// Mode 0: every parameter row's list is emptied; any other mode: nothing.
void ClearListCounts(quint8 Mode);
// The list items of every parameter row (every signal row) for the selection.
bool FillParameterLists(quint8 Mode);
bool FillMonitorLists(quint8 Mode);

// Copies the active control-mode column of every parameter row into the drive-value column 7,
// or back: the stored values as they are, without range check, modified flag or refresh mark.
void ActiveToDriveColumn();
void DriveToActiveColumn();

// The first build at program start (see above). ChooseSelection, when given, runs after the shared
// state is reset and the version and model lists are defined, before the build: it sets the
// selection in driveState() that the build is for. False when it failed (the program ends before
// this returns unless the hooks keep it running, as tests do). A fault is shown through Prompt.
bool InitializeTableBuilder(q740::IPrompt &Prompt, const std::function<void()> &ChooseSelection = {});

// The software version the main window's first show picks for the standard-software option
// (programOptions().StandardSoftwareMode): with it, the standard software of the selected variant
// (index and FLASH NO. 1 for a nonzero StandardSoftwareVariant, else 0); without it, the last
// built-in version. The model selection stays as it is.
void ChooseStartSoftwareVersion();

// The selection now in driveState(), as a build records it.
BuildSelection CurrentBuildSelection();

// The first show's way past a second build: true, once, when the tables still stand as the one
// build at start left them (no rebuild since) and that build was for the selection now in
// driveState(). The views then take them as a rebuild would have left them: the caption every
// build sets, and, once the main window is ready, tablesRebuilt and FocusedParameterRow 0.
// False otherwise, with nothing done: the caller rebuilds.
bool AdoptStartTables();
