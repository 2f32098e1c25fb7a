#pragma once

#include "app/IDriveCommandPeers.h"

namespace q740 {

class MainForm;
class WindowRegistry;

// The drive commands' peers in the running program: the drive session, the network bar's tree,
// and the parameter page.
class DriveCommandPeers : public IDriveCommandPeers
{
public:
    DriveCommandPeers(MainForm &form, WindowRegistry &windows);

    bool GoOnlineWithoutWindow() override;
    void setOnlineDisplay(bool online) override;
    int ReportedSoftwareNumber() const override;
    bool WriteResetParameter(quint8 code) override;

    NetworkItem networkItem() const override;
    int SelectNetworkNode() override;

    void ShowParameterScreen() override;
    void ClearDriveSettingOverview() override;
    void ShowDriveSettingOverview() override;
    void UpdateParameterTable(bool refill) override;
    void SelectTreeRoot() override;
    void MemorySettings1Click() override;

    void AddRecentDocument(const QString &fileName) override;

private:
    MainForm &m_form;
    WindowRegistry &m_windows;
};

} // namespace q740
