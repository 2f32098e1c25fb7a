#pragma once

#include <QtGlobal>

namespace q740 {

// The drive windows the main window's commands open. The program's window registry implements it
// (each window is made on first use); tests implement it with a recorder.
class IDriveWindows
{
public:
    virtual ~IDriveWindows() = default;

    // The factory-reset window, modally: the confirmed initialisation code, 0 when cancelled.
    virtual quint8 ShowInitMode() = 0;
    virtual void ShowMonitor() = 0;
    virtual void ShowTrendRecorder() = 0;
    virtual void ShowDiagnostics() = 0;
    // Closes the keypad window (its close handlers run even when it is not shown).
    virtual void CloseKeypad() = 0;
    // The keypad warning, modally; true when it was accepted.
    virtual bool ShowKeypadWarning() = 0;
    virtual void ShowKeypad() = 0;
    virtual void ShowKeypadDemo() = 0;
    virtual void ShowPlcEditor() = 0;
    virtual void ShowDriveSetupExamples() = 0;
    virtual void ShowQuickSetup() = 0;
};

} // namespace q740
