#pragma once

// What the parameter transfer needs of the program, served by the drive session: the drive's
// running state through its drive-item services, the drive scan, going online with the saved
// settings without showing the link window, the (request-free) write enable and commit steps of
// the drive items, and the event log.

#include "model/Transmit.h"

namespace q740 {

class DriveSession;

class TransferLinkHooks : public ITransmitHooks
{
public:
    explicit TransferLinkHooks(DriveSession &session) : m_session(session) {}

    bool ReadDriveRunning(bool &Running) override;
    bool EnableParameterWrite() override;
    bool CommitToNonVolatileMemory(quint8 Address) override;
    bool GoOnlineWithoutWindow() override;
    // scandriveprocedure MODE 1, and what it recorded in the link state.
    ScannedDrive ScanDrive() override;
    void LogEvent(const QString &text) override;

private:
    DriveSession &m_session;
};

} // namespace q740
