#pragma once

#include <QString>

namespace q740 {

// What the main window's rules start in other parts of the program: the parameter tables, the
// project files, the drive commands and the PLC editor's recent files. The program implements it
// over the window registry; tests implement it with a recorder.
class IMainFormActions
{
public:
    virtual ~IMainFormActions() = default;

    // ---- Tables ---------------------------------------------------------------------------
    // Rebuilds the tables for the selection (mode 1: a rebuild); false when they could not be
    // built (the previous tables then stay and the user was told).
    virtual bool BuildAllTables(int mode) = 0;
    virtual void FreeParameterTables() = 0;

    // ---- Project files --------------------------------------------------------------------
    virtual bool OpenProjectFile(const QString &fileName) = 0;
    // The save-as command; true only when the project was saved.
    virtual bool SaveProjectAs() = 0;
    virtual void SaveRecentDocuments() = 0;
    virtual void FreeRecentPlcFiles() = 0;
    // The PLC editor's own save question when the editor has been made and its ladder is
    // modified; true to go on (saved, not wanted, or nothing to ask), false to keep the program
    // running (Abort, or a save that did not write). A PLC editor never made is not made to ask.
    virtual bool OfferToSavePlcWork() = 0;

    // ---- Drive commands -------------------------------------------------------------------
    virtual void OLNClick() = 0;
    virtual void QuickClick() = 0;
    virtual void SaveBackupFile() = 0;
    // A parameter transfer with the drive is in progress.
    virtual bool TransferRunning() const = 0;
};

} // namespace q740
