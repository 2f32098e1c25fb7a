/*
 * Runs the network scan. FormShow and FormClose bracket the window's lifetime with a scheduler
 * hold, CancelClick sets the link state's NetworkScanCancel flag, and ScanNetwork walks the
 * addresses, calling IdentifyNode for each one and AddFoundNode for each that answered.
 * IdentifyNode passes its results to AddFoundNode through ScannedSoftwareVersion and the link
 * state's ScannedModelText, so the two must run back to back for the same address. The view, event
 * log and tree sink are optional, and each is checked for null before use.
 */
#include "session/NetworkScanController.h"

#include "session/DriveItemServices.h"
#include "session/DriveSession.h"
#include "link/INetworkTreeSink.h"
#include "link/NetworkNodes.h"
#include "model/DriveItems.h"
#include "model/VersionDefinitions.h"
#include "platform/IWaiter.h"
#include "session/EventLog.h"

#include <algorithm>

namespace q740 {

// The register and drive-item services are bound as references from the session, so the session
// must outlive this controller.
NetworkScanController::NetworkScanController(DriveSession &session)
    : m_session(session), m_registers(session.Registers()), m_items(session.DriveItems())
{
}

NetworkScanController::~NetworkScanController() = default;

IWaiter &NetworkScanController::Waiter() const
{
    return m_session.waiter();
}

void NetworkScanController::LogEvent(const QString &text)
{
    if (m_eventLog)
        m_eventLog->LogEvent(text);
}

int NetworkScanController::IdentifyNode(quint8 Address, const bool *Cancel)
{
    // 0 would reach every drive on the line, and 255 is no drive address.
    if (Address < kFirstNodeAddress || Address > kLastNodeAddress)
        return -1;
    // A negative model code means the drive did not answer or the request was cancelled; the
    // software read is then skipped.
    const int model = m_items.ReadModelCode(Address, Cancel);
    if (model < 0)
        return -1;
    Currency version;
    // The software number is read through the monitor and parameter tables; with
    // kmoAutoIgnoreError a silent or failing drive only makes this return false.
    if (!ReadDependencyValue(m_registers, Address, Tables().MonitorTable, Tables().ParameterTable, deiSoftwareVersion,
                             version, kmoAutoIgnoreError, Cancel))
        return -1;
    // The reading is truncated and clamped into 16 bits: 150.7 becomes 150, a negative reading
    // becomes 0 and 70000 becomes 65535.
    ScannedSoftwareVersion = quint16(std::clamp<qint64>(version.truncated(), 0, 0xFFFF));
    // The model text goes into the shared link state, not into this object, and AddFoundNode
    // copies it from there.
    m_session.linkState().ScannedModelText = GetModelRating(model);
    return Address;
}

void NetworkScanController::FormShow()
{
    // The hold lasts until FormClose resets it; a second FormShow without a FormClose destroys the
    // earlier hold before making the new one.
    m_shown.emplace(m_session.Scheduler());
    m_maxNodes = ClampNodesToScan(programOptions().MaxNodesToScan);
    m_found = 0;
    // Cleared so that a Cancel from an earlier showing does not end this scan at its first wait.
    m_session.linkState().NetworkScanCancel = false;
    if (m_view) {
        m_view->ShowMaximumNodes(m_maxNodes);
        m_view->ShowNodesFound(0);
        m_view->ClearFoundList();
    }
}

void NetworkScanController::FormClose()
{
    m_shown.reset();
}

void NetworkScanController::CancelClick()
{
    m_session.linkState().NetworkScanCancel = true;
}

void NetworkScanController::AddFoundNode(int address)
{
    LinkState &link = m_session.linkState();
    m_session.setNetworkScanned(true);
    // The address comes from the scan loop, which stays inside the node range, and it indexes
    // NodeTable directly.
    STAT_REC &node = link.NodeTable[size_t(address)];
    node.NODE_ID = true;
    // Built from the number that the IdentifyNode call just before left in ScannedSoftwareVersion.
    node.SREV = NodeSoftwareRevision(ScannedSoftwareVersion);
    node.STR1 = link.ScannedModelText;
    if (m_tree)
        m_tree->addNode(address, NodeItemText(address, node.STR1), NodeCommandItemTexts(address, node.SREV));
    ++m_found;
    if (m_view) {
        m_view->ShowNodesFound(m_found);
        m_view->AddFoundLine(QStringLiteral("Node ") + NodeLabel(address) + QStringLiteral(": Software: ")
                             + NodeSoftwareText(node.SREV));
    }
}

NetworkScanController::ScanEnd NetworkScanController::ScanNetwork()
{
    // Held until the loop has returned: a Cancel hides the window (which lowers the window's
    // count) while a request may still be on the line.
    const LineScheduler::Hold running(m_session.Scheduler());
    LinkState &link = m_session.linkState();
    const bool *cancel = &link.NetworkScanCancel;
    // Read again here rather than kept from FormShow, so the scan uses the option as it stands
    // when the start timer fires.
    m_maxNodes = ClampNodesToScan(programOptions().MaxNodesToScan);
    m_found = 0;
    if (m_view)
        m_view->SetProgressMaximum(m_maxNodes);
    LogEvent(QString::fromLatin1(kActivatedEvent));

    // The whole node range is reset, not only the addresses up to m_maxNodes, so nodes above the
    // scan limit left by an earlier scan are dropped too.
    for (int address = kFirstNodeAddress; address <= kLastNodeAddress; ++address)
        link.NodeTable[size_t(address)] = STAT_REC();
    if (m_view)
        m_view->ShowNodeAddress(0);
    if (m_tree) {
        m_tree->clearTree();
        m_tree->addRoot(QString::fromLatin1(kNetworkRootText));
        m_tree->expandRoot();
    }

    // Ends a cancelled scan: progress back to 0 and NetworkScanned true only if a drive answered
    // before the cancel. It does not close the window, unlike a completed scan.
    const auto cancelled = [&] {
        if (m_view)
            m_view->SetProgress(0);
        m_session.setNetworkScanned(m_found > 0);
        return ScanEnd::Cancelled;
    };
    // The scan stops at the limit, not at the end of the table: with a limit of 16, addresses 1 to
    // 16 are asked.
    for (int address = kFirstNodeAddress; address <= m_maxNodes; ++address) {
        // Cancel is handled here, between addresses, and inside the requests through the flag.
        Waiter().wait(0, cancel);
        if (*cancel)
            return cancelled();
        if (m_view) {
            m_view->ShowNodeAddress(address);
            m_view->SetProgress(address);
        }
        // IdentifyNode returns -1 for every failure, so only a returned address counts as found.
        if (IdentifyNode(quint8(address), cancel) == address)
            AddFoundNode(address);
    }
    // A cancel inside the last request left that address unasked: the scan did not complete.
    if (*cancel)
        return cancelled();

    if (m_view)
        m_view->SetProgress(0);
    if (m_tree)
        m_tree->expandRoot();
    m_session.setNetworkScanned(m_found > 0);
    LogEvent(QString::fromLatin1(kSucceededEvent));
    // Only a completed scan closes the window from here.
    if (m_view)
        m_view->CloseWindow();
    return ScanEnd::Completed;
}

} // namespace q740
