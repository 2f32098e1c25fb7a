/*
 * Forwards each transfer hook to the drive session: running state to its drive items, going online
 * to its window-less path, the scan to its scan procedure, events to its log. The write enable and
 * commit steps call the free functions of the same name.
 */
#include "session/TransferLinkHooks.h"

#include "model/DriveItems.h"
#include "model/VarDriveState.h"
#include "session/DriveSession.h"

namespace q740 {

bool TransferLinkHooks::ReadDriveRunning(bool &Running)
{
    return m_session.DriveItems().ReadDriveRunning(Running);
}

bool TransferLinkHooks::EnableParameterWrite()
{
    return ::EnableParameterWrite();
}

bool TransferLinkHooks::CommitToNonVolatileMemory(quint8 Address)
{
    return ::CommitToNonVolatileMemory(Address);
}

bool TransferLinkHooks::GoOnlineWithoutWindow()
{
    return m_session.GoOnlineWithoutWindow();
}

ITransmitHooks::ScannedDrive TransferLinkHooks::ScanDrive()
{
    ScannedDrive scan;
    scan.Ok = m_session.Scan().scandriveprocedure(1);
    // The scan results are read from the link state after the call, not returned by the scan
    // itself.
    const LinkState &link = m_session.linkState();
    scan.SoftwareNumber = link.ScannedSoftwareNumber;
    scan.ModelCode = link.ScannedModelCode;
    scan.ControlMode = link.ScannedControlMode;
    return scan;
}

void TransferLinkHooks::LogEvent(const QString &text)
{
    m_session.LogEvent(text);
}

} // namespace q740
