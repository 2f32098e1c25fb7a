#pragma once

// The PLC ladder's shared state: the ladder, the symbol tables with the copies the cell dialogs
// restore, the function-block usage flags and free counts, the values the cell dialogs exchange
// with the editor, the live element states, the PLC project's information and file names, and the
// PLC project the main window hands to the editor. The window registry owns the one object and
// hands it to the PLC windows and the project commands; the members keep the names the rest of
// the program uses. Everything runs on the GUI thread.

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcSymbolTable.h"

#include <QString>

#include <array>

namespace q740 {
class IPrompt;
}

inline constexpr int kPlcInfoLineCount = 20;
inline constexpr int kRecentPlcFileCount = 4;

// On/off states of the PLC's elements, each array indexed by element number from 1. The coil
// tables leave Input unused.
struct PlcElementStates
{
    std::array<bool, 9> Input{};        // input terminals 1..8
    std::array<bool, 4> Relay{};        // relays 1..3
    std::array<bool, 16> Auxiliary{};   // M1..M15
    std::array<bool, 9> Timer{};        // 1..8
    std::array<bool, 9> Counter{};
    std::array<bool, 9> Comparator{};
    std::array<bool, 9> Operation{};
    std::array<bool, 5> AddSubtract{};  // 1..4
    std::array<bool, 5> MultDiv{};

    bool operator==(const PlcElementStates &other) const = default;
};

// FunctionBlockUsed[row][n]: block n (1..15) of the row's kind stands in the ladder; entry 0 is
// true while at least one number of that kind is free. Rows in PlcBlockRow.
using FunctionBlockUsage = std::array<std::array<bool, 16>, PlcBlockRow::Count>;

class PlcState
{
public:
    PlcState();
    PlcState(const PlcState &) = delete;
    PlcState &operator=(const PlcState &) = delete;

    // Gives every variable its start value (the ladder itself is left alone; it starts empty).
    void InitPlcVariables();

    // The cell dialogs edit the symbol tables in place; the editor copies them before a dialog
    // opens and copies them back when it was cancelled.
    void BackupInputSymbols() { InputSymbolsBackup = InputSymbols; }
    void RestoreInputSymbols() { InputSymbols = InputSymbolsBackup; }
    void BackupOutputSymbols() { OutputSymbolsBackup = OutputSymbols; }
    void RestoreOutputSymbols() { OutputSymbols = OutputSymbolsBackup; }

    // Empties the four recent PLC file names.
    void FreeRecentPlcFiles() { RecentPlcFiles.fill(QString()); }

    // The ladder and LadderModified.
    q740::LadderModel LadderCells;

    q740::PlcSymbolTable InputSymbols;   // contacts, kinds in InputSymbolKind
    q740::PlcSymbolTable OutputSymbols;  // coils and blocks, kinds in OutputSymbolKind
    q740::PlcSymbolTable InputSymbolsBackup;
    q740::PlcSymbolTable OutputSymbolsBackup;

    FunctionBlockUsage FunctionBlockUsed{};
    std::array<int, FreeElement::Count> FreeElementCount{};  // order of FreeElement

    // Values exchanged with the cell dialogs.
    int CellEditMode = 0;          // 1 a contact column is edited, 2 the coil column
    int DialogCellType = 0;        // kCoilDialogFromButton: opened from a function-block button
    int DialogElementNumber = 0;
    int DialogContactType = 0;
    bool ContactDialogAccepted = false;
    int CoilDialogResult = 0;      // 0 cancelled, else the page placed plus 1
    int NewContactType = 0;
    std::array<int, SelectedElementPage::Count> SelectedElement{};  // order of SelectedElementPage
    static constexpr int kCoilDialogFromButton = -9999;

    // Live states last read from the running PLC, and the states last painted.
    PlcElementStates LiveContactState;
    PlcElementStates LiveCoilState;
    PlcElementStates ShownContactState;
    PlcElementStates ShownCoilState;
    // Live block values last read, by block number from 1 (timers carry two values each).
    std::array<std::array<quint16, 2>, 9> LiveTimerValues{};
    std::array<quint16, 9> LiveCounterValues{};
    std::array<quint16, 9> LiveComparatorValues{};
    std::array<quint16, 5> LiveAddSubtractValues{};
    std::array<quint16, 5> LiveMultDivValues{};

    // The PLC project's information (name and user at most 60 characters, lines at most 80).
    QString PlcProjectName;
    QString PlcUserName;
    std::array<QString, kPlcInfoLineCount> PlcInfoLines;
    // The project information dialog's last showing was cancelled (nothing stored).
    bool PlcUserInfoCancelled = false;
    // The next showing of that dialog offers Close in place of Accept and Cancel.
    bool PlcUserInfoViewOnly = false;

    QString CurrentPlcFile;                                   // last opened or saved; empty at start
    std::array<QString, kRecentPlcFileCount> RecentPlcFiles;  // entry 0 the most recent

    // A PLC project the main window hands to the editor, which opens it when it is shown.
    QString PendingPlcFile;
    bool PendingPlcFileOpen = false;
};

// When code is not 0, shows the warning "FILE ERROR!" and returns true; false for 0. The PLC file
// reader and writer stop when it returns true.
bool CheckFileError(int code, q740::IPrompt &prompt);
