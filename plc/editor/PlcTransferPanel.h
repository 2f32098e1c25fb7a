#pragma once

// The PLC editor's drive commands that move the PLC program (read, write, online and offline) and
// the busy panel they show: the window's clicks go to PlcTransferCommands, whose view this part
// is; the panel's bar follows the transfer's blocks and its Abort stops the transfer.

#include "plc/editor/PlcFormContext.h"
#include "plc/PlcTransferCommands.h"

#include <QObject>

class PlcBusyPanel;
class PlcFileCommands;
class QProgressBar;
class QPushButton;
class TNwT;

class PlcTransferPanel : public QObject, private IPlcTransferView
{
    Q_OBJECT

public:
    // files: the save question and the project information a read and a backup ask;
    // networkTree: the node selection on a multi-drop line (null: none).
    PlcTransferPanel(const PlcFormContext &context, PlcBusyPanel &busy, PlcFileCommands &files, TNwT *networkTree,
                     QObject *parent = nullptr);

    // Each asks for the line and waits its turn (a second command clicked meanwhile is ignored).
    void ReadPLCClick();
    void WritePLCClick();
    void OLNClick();
    void AbortButtonLoadClick();

    PlcTransferCommands &commands() const { return *m_commands; }
    PlcBusyPanel *busyPanel() const { return &m_busy; }
    QProgressBar *transmissionBar() const;
    QPushButton *abortButton() const;

private:
    void showBusy(const QString &text) override;
    void hideBusy() override;
    bool AskSavePlcLogic() override;
    int SelectNetworkNode() override;
    void ladderReplaced() override;
    void SnapshotIoStatus() override;
    bool editProjectInformation() override;

    LadderGrid &m_grid;
    LadderPainter &m_painter;
    PlcBusyPanel &m_busy;
    PlcFileCommands &m_files;
    TNwT *m_networkTree;
    PlcTransferCommands *m_commands;
};
