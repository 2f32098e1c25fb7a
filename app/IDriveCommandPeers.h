#pragma once

#include <QString>
#include <QtGlobal>

namespace q740 {

// What the main window's drive commands (DriveCommands) reach beyond the main window's own
// peers: the link's extra services, the network tree and the parameter page (the transfer they
// run is IParameterTransfer, the windows they open are IDriveWindows). The program implements it
// over the window registry; tests implement it with a recorder.
class IDriveCommandPeers
{
public:
    virtual ~IDriveCommandPeers() = default;

    // ---- The link -------------------------------------------------------------------------
    // Loads the saved link settings and opens the link without showing the link window; true
    // when the drive is online afterwards. The busy counter is back where it was.
    virtual bool GoOnlineWithoutWindow() = 0;
    // The OLN button's picture, caption and pressed state.
    virtual void setOnlineDisplay(bool online) = 0;
    // The software number the drive reported in the last scan, before standard-software mode
    // replaced it by 0; -1 when it did not answer.
    virtual int ReportedSoftwareNumber() const = 0;
    // Writes the initialisation code to the drive's reset command; true when written.
    virtual bool WriteResetParameter(quint8 code) = 0;

    // ---- The network tree of the network bar ------------------------------------------------
    struct NetworkItem
    {
        bool selected = false; // an item of the tree is picked
        QString text;          // the combo's text
        int address = 0;       // the node the item belongs to; 0 for the root and other items
    };
    virtual NetworkItem networkItem() const = 0;
    // Lets the user pick a node of the scanned network (the network tree window): its address,
    // -1 when none was picked.
    virtual int SelectNetworkNode() = 0;

    // ---- The parameter page -----------------------------------------------------------------
    virtual void ShowParameterScreen() = 0;
    // The grid's drive columns hidden (ReportType 0) or shown.
    virtual void ClearDriveSettingOverview() = 0;
    virtual void ShowDriveSettingOverview() = 0;
    // The grid for the group selected in the tree, with ReportType as its view; refill rebuilds
    // every row, otherwise only the rows flagged for a refresh are redrawn.
    virtual void UpdateParameterTable(bool refill) = 0;
    // Selects and expands the tree's root and runs the tree's click.
    virtual void SelectTreeRoot() = 0;
    // The parameter overview command (every group's program values on the parameter page).
    virtual void MemorySettings1Click() = 0;

    // ---- Project ----------------------------------------------------------------------------
    virtual void AddRecentDocument(const QString &fileName) = 0;
};

} // namespace q740
