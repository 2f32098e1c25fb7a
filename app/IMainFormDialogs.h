#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace q740 {

// The dialogs the main window's rules and commands ask: the update dialog, the model and
// software-version selection, the network scan, the start-up questions, the program properties,
// the parameter search and the help. The program implements it over the window registry; tests
// implement it with a recorder.
class IMainFormDialogs
{
public:
    virtual ~IMainFormDialogs() = default;

    // ---- The update dialog ----------------------------------------------------------------
    // Prepares the update check; true when the user wants it at start-up.
    virtual bool initializeAutoUpdate() = 0;
    // The start-up check: the first-start notice (modal), then a check that runs on while the
    // start goes on. True when an update is already known; onUpdateAvailable is called when the
    // running check finds one.
    virtual bool CheckForUpdateAuto(bool force, std::function<void()> onUpdateAvailable) = 0;
    virtual void ShowUpdateDialog() = 0;

    // ---- Model and software-version selection ---------------------------------------------
    // Shows the selection window modally; true when it was cancelled.
    virtual bool ShowSelection() = 0;
    // Scans the connected drive (model, version); true when it answered.
    virtual bool ScanDrive() = 0;
    virtual void Transfer_ScanData_to_Table() = 0;
    // The selection window's Scan and Accept, without showing it.
    virtual void ScanAndAcceptSelection() = 0;

    // ---- Network scan, questions, help ----------------------------------------------------
    virtual void ShowScanDialog() = 0;
    // The "Connected?" window with the two texts; 0 closed, 1 No, 2 Yes.
    virtual int ShowConnectedWindow(const QString &comment, const QString &comment2) = 0;
    // The backup question of the kind; true when a backup is wanted.
    virtual bool AskBackup(int kind) = 0;
    virtual void ShowProgramProperties() = 0;
    virtual QString ParameterSearchText() const = 0;
    virtual void setParameterSearchText(const QString &text) = 0;
    virtual void HelpTopic(const QString &topic) = 0;
};

} // namespace q740
