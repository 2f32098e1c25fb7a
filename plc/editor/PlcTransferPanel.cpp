/*
 * Connects the editor's transfer clicks to PlcTransferCommands and answers that object's view
 * callbacks. The constructor builds the commands with this panel as their view and ties the
 * transfer's bar signals and the Abort button to the busy panel. Each click handler passes
 * straight to the commands. The private overrides the commands call back hand their work to the
 * busy panel, the file commands, the network tree, the grid and the painter.
 */
#include "plc/editor/PlcTransferPanel.h"

#include "plc/editor/PlcBusyPanel.h"
#include "plc/editor/PlcFileCommands.h"
#include "plc/editor/PlcFormContext.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "session/NetwTree.h"

#include <QProgressBar>
#include <QPushButton>

PlcTransferPanel::PlcTransferPanel(const PlcFormContext &context, PlcBusyPanel &busy, PlcFileCommands &files,
                                   TNwT *networkTree, QObject *parent)
    : QObject(parent), m_grid(context.grid), m_painter(context.painter), m_busy(busy), m_files(files),
      m_networkTree(networkTree)
{
    // Built with this panel as their view (the *this argument), so the private overrides below are
    // what the commands call back.
    m_commands = new PlcTransferCommands(context.session, context.state, context.prompt, context.hooks, *this, this);
    PlcTransfer &transfer = m_commands->transfer();
    // The bar and Abort are there while the blocks move.
    connect(&transfer, &PlcTransfer::barShown, &m_busy, &PlcBusyPanel::showBar);
    connect(&transfer, &PlcTransfer::barMoved, m_busy.bar(), &QProgressBar::setValue);
    connect(&transfer, &PlcTransfer::barHidden, &m_busy, &PlcBusyPanel::hideBar);
    connect(m_busy.abortButton(), &QPushButton::clicked, this, &PlcTransferPanel::AbortButtonLoadClick);
}

void PlcTransferPanel::ReadPLCClick()
{
    m_commands->ReadPLCClick();
}

void PlcTransferPanel::WritePLCClick()
{
    m_commands->WritePLCClick();
}

void PlcTransferPanel::OLNClick()
{
    m_commands->OLNClick();
}

void PlcTransferPanel::AbortButtonLoadClick()
{
    m_commands->AbortButtonLoadClick();
}

QProgressBar *PlcTransferPanel::transmissionBar() const
{
    return m_busy.bar();
}

QPushButton *PlcTransferPanel::abortButton() const
{
    return m_busy.abortButton();
}

void PlcTransferPanel::showBusy(const QString &text)
{
    m_busy.showBusy(text);
}

void PlcTransferPanel::hideBusy()
{
    m_busy.hideBusy();
}

bool PlcTransferPanel::AskSavePlcLogic()
{
    return m_files.AskSavePlcLogic();
}

int PlcTransferPanel::SelectNetworkNode()
{
    // With no network tree there is no node to choose, and -1 is returned.
    return m_networkTree ? m_networkTree->SelectNetworkNode() : -1;
}

void PlcTransferPanel::ladderReplaced()
{
    // Whenever the commands report a new ladder, the grid's current cell goes back to (1, 1).
    m_grid.setCurrentCell(1, 1);
}

void PlcTransferPanel::SnapshotIoStatus()
{
    m_painter.SnapshotIoStatus();
}

bool PlcTransferPanel::editProjectInformation()
{
    return m_files.editProjectInformation();
}
