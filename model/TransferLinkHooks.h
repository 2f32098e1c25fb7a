#pragma once

// What the parameter transfer needs of the program, served by the link window's controller: the
// drive's running state through its drive-item services, the drive scan, going online with the
// saved settings without showing the link window, the (request-free) write enable and commit
// steps of the drive items, and the main window's event-text sink.

#include "model/Transmit.h"

namespace q740 {

class IMainWindowHooks;
class SerialSetupController;

class TransferLinkHooks : public ITransmitHooks
{
public:
    // Neither is owned; hooks null: event texts go nowhere.
    explicit TransferLinkHooks(SerialSetupController &link, IMainWindowHooks *hooks = nullptr)
        : m_link(link), m_hooks(hooks)
    {
    }

    void setMainWindowHooks(IMainWindowHooks *hooks) { m_hooks = hooks; }

    bool ReadDriveRunning(bool &Running) override;
    bool EnableParameterWrite() override;
    bool CommitToNonVolatileMemory(quint8 Address) override;
    bool GoOnlineWithoutWindow() override;
    // scandriveprocedure MODE 1, and what it recorded in the link state.
    TDriveScan ScanDrive() override;
    void LogEvent(const QString &text) override;

private:
    SerialSetupController &m_link;
    IMainWindowHooks *m_hooks;
};

} // namespace q740
