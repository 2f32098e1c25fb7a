// The PLC editor's drive commands that move the PLC program (read, write, online and offline):
// the window only forwards the clicks and draws the busy panel; the commands themselves are
// PlcTransferCommands.

#include "plc/editor/PLCForm.h"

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
    connect(&transfer, &PlcTransfer::barShown, this, [this](int maximum) {
        m_transmissionBar->setRange(0, maximum);
        m_transmissionBar->setValue(0);
        m_transmissionBar->show();
        m_abortButtonLoad->show();
    });
    connect(&transfer, &PlcTransfer::barMoved, m_transmissionBar, &QProgressBar::setValue);
    connect(&transfer, &PlcTransfer::barHidden, this, [this] {
        m_transmissionBar->hide();
        m_abortButtonLoad->hide();
    });
    connect(m_abortButtonLoad, &QPushButton::clicked, this, &TPLCForm1::AbortButtonLoadClick);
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
