/*
 * Implements the transfer hooks by forwarding each one. The calls go to the serial-link controller
 * and its drive-item and scan services, to the global write-enable and commit functions, and to
 * the optional main-window hooks.
 */
#include "model/TransferLinkHooks.h"

#include "link/MainWindowHooks.h"
#include "link/SerialSetupController.h"
#include "model/DriveItems.h"
#include "model/VarDriveState.h"

namespace q740 {

bool TransferLinkHooks::ReadDriveRunning(bool &Running)
{
    return m_link.DriveItems().ReadDriveRunning(Running);
}

bool TransferLinkHooks::EnableParameterWrite()
{
    // The leading :: calls the global function, not this override of the same name.
    return ::EnableParameterWrite();
}

bool TransferLinkHooks::CommitToNonVolatileMemory(quint8 Address)
{
    return ::CommitToNonVolatileMemory(Address);
}

bool TransferLinkHooks::GoOnlineWithoutWindow()
{
    return m_link.GoOnlineWithoutWindow();
}

ITransmitHooks::TDriveScan TransferLinkHooks::ScanDrive()
{
    TDriveScan scan;
    // The link state is read even when the scan fails, so the fields then hold whatever it last
    // recorded.
    scan.Ok = m_link.Scan().scandriveprocedure(1);
    const TLinkState &link = LinkState();
    scan.SoftwareNumber = link.ScannedSoftwareNumber;
    scan.ModelCode = link.ScannedModelCode;
    scan.ControlMode = link.ScannedControlMode;
    return scan;
}

void TransferLinkHooks::LogEvent(const QString &text)
{
    // With no main-window hooks the text is dropped.
    if (m_hooks)
        m_hooks->LogEvent(text);
}

} // namespace q740
