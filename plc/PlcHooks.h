#pragma once

// What the PLC windows call on the windows the program keeps outside plc/: help, the main
// window's network scan, link settings and status bar, its question windows, the model selection,
// the backup question, the PLC project information dialog and the cell data view. The window
// registry fills the entries when it makes the PLC editor; each entry finds its window when it is
// called, since some of them are made after the editor. An empty entry does nothing and answers
// the "nothing happened" value named beside it.

#include "platform/OptionalCall.h"

#include <QString>

#include <functional>

struct PlcHooks
{
    // Shows the help topic.
    std::function<void(const QString &topic)> GetHelp;
    // The main window's network scan command (it also refills the network bar's tree).
    std::function<void()> ScanNetworkClick;
    // The main window's link settings command; the user may go online there.
    std::function<void()> SerialSetup1Click;
    // Refreshes the main window's status bar from the link and the selection.
    std::function<void()> UpdateStatusPanels;
    // The main window's question whether the drive is connected: 0 closed, 1 No, 2 Yes. Empty: 0.
    std::function<int()> ShowConnectedMessage;
    // Shows the model and software-version selection modally; true when it was cancelled.
    // Empty: true.
    std::function<bool()> ShowSelection;
    // Makes the drive's scanned model and version the program's selection (offering to save the
    // project before a rebuild); false when it was not applied. Empty: false.
    std::function<bool()> Transfer_ScanData_to_Table;
    // The backup question of that kind; true when a backup is wanted. Empty: false.
    std::function<bool(int kind)> AskBackup;
    // Shows the PLC project information dialog modally (viewOnly: Close in place of Accept and
    // Cancel); true when it stored the texts (Accept or Close). Empty: false.
    std::function<bool(bool viewOnly)> ShowPlcProjectInformation;
    // Shows the cell data view, not modally.
    std::function<void()> ShowCellView;

    // ---- Calls that respect an empty entry ----------------------------------------------------
    void getHelp(const QString &topic) const { q740::CallIfSet(GetHelp, topic); }
    void scanNetwork() const { q740::CallIfSet(ScanNetworkClick); }
    void linkSettings() const { q740::CallIfSet(SerialSetup1Click); }
    void updateStatusPanels() const { q740::CallIfSet(UpdateStatusPanels); }
    int showConnectedMessage() const { return q740::CallOr(ShowConnectedMessage, 0); }
    bool showSelection() const { return q740::CallOr(ShowSelection, true); }
    bool transferScanDataToTable() const { return q740::CallOr(Transfer_ScanData_to_Table, false); }
    bool askBackup(int kind) const { return q740::CallOr(AskBackup, false, kind); }
    bool showPlcProjectInformation(bool viewOnly) const
    {
        return q740::CallOr(ShowPlcProjectInformation, false, viewOnly);
    }
    void showCellView() const { q740::CallIfSet(ShowCellView); }
};
