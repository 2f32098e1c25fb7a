// The PLC editor's drive commands that move the PLC program (read, write, online and offline):
// the window only forwards the clicks and draws the busy panel; the commands themselves are
// PlcTransferCommands.

#include "plc/editor/PLCForm.h"

#include "plc/editor/PlcBusyPanel.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "session/NetwTree.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

void TPLCForm1::connectTransferCommands()
{
    m_transferCommands = new PlcTransferCommands(m_session, m_plc, prompt(), m_hooks, *this, this);
    PlcTransfer &transfer = m_transferCommands->transfer();
    // The bar and Abort are there while the blocks move.
    connect(&transfer, &PlcTransfer::barShown, m_busy, &PlcBusyPanel::showBar);
    connect(&transfer, &PlcTransfer::barMoved, m_busy->bar(), &QProgressBar::setValue);
    connect(&transfer, &PlcTransfer::barHidden, m_busy, &PlcBusyPanel::hideBar);
    connect(m_busy->abortButton(), &QPushButton::clicked, this, &TPLCForm1::AbortButtonLoadClick);
}

QProgressBar *TPLCForm1::transmissionBar() const
{
    return m_busy->bar();
}

QPushButton *TPLCForm1::abortButton() const
{
    return m_busy->abortButton();
}

void TPLCForm1::ReadPLCClick()
{
    m_transferCommands->ReadPLCClick();
}

void TPLCForm1::WritePLCClick()
{
    m_transferCommands->WritePLCClick();
}

void TPLCForm1::OLNClick()
{
    m_transferCommands->OLNClick();
}

void TPLCForm1::AbortButtonLoadClick()
{
    m_transferCommands->AbortButtonLoadClick();
}

int TPLCForm1::SelectNetworkNode()
{
    return m_windows.NetworkTree ? m_windows.NetworkTree->SelectNetworkNode() : -1;
}

void TPLCForm1::ladderReplaced()
{
    m_grid->setCurrentCell(1, 1);
}

void TPLCForm1::SnapshotIoStatus()
{
    m_painter->SnapshotIoStatus();
}
