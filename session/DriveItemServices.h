#pragma once

// The drive-item services: named quantities of the current drive (is the motor running, which
// software version, which model) and the parameter-reset command, asked for through the
// dependency-value routines of the drive model, so they know no register addresses. The link
// window's controller owns one on its register services; the scan-results window, when there is
// one, is given the drive's version and model.

#include <QtGlobal>

namespace q740 {

class LinkRegisterServices;

// What ShowDriveInfo needs of the "Scan Results" window.
class IScanResultsView
{
public:
    virtual ~IScanResultsView() = default;
    // The software version read (the drive's number, e.g. 125).
    virtual void ShowSoftwareVersion(int SoftwareVersion) = 0;
    // The model code read (the model's code, 0 when no model of the program covers it).
    virtual void ShowModelCode(int ModelCode) = 0;
    // Shows the window modally.
    virtual void ShowModal() = 0;
};

class DriveItemServices
{
public:
    explicit DriveItemServices(LinkRegisterServices &registers) : m_registers(registers) {}

    // Not owned; null: ShowDriveInfo shows nothing.
    void setScanResultsView(IScanResultsView *view) { m_scanResults = view; }

    static constexpr const char *kStopDriveFirst = "Stop the Q740 first.";

    // The operation state of CurrentDeviceAddress, with the error dialog on failure; Running is
    // true when it is exactly 1 (and unchanged when the read failed). True when the read succeeded.
    bool ReadDriveRunning(bool &Running);
    // True when the drive answered and is not running; a running drive is told "Stop the Q740
    // first." and gives false, as does a failed read.
    bool CheckDriveStopped();
    // The software number of CurrentDeviceAddress (errors ignored without a dialog); -1 when the
    // read failed.
    int ReadSoftwareVersion();
    // The model code of Address: the code of the program's model whose range holds the code read,
    // 0 when no model holds it, -1 when the read failed (errors ignored without a dialog).
    int ReadModelCode(quint8 Address, const bool *Cancel);
    // Software version and model code of CurrentDeviceAddress into the scan-results window, shown
    // when the option asks for it; both -1 when either read failed.
    void ShowDriveInfo(int &SoftwareVersion, int &ModelCode);
    // The software number of Address into Version (unchanged when the read failed); the heartbeat.
    // Cancel (may be null) ends the read early, as a failed one.
    bool ReadNodeSoftwareVersion(quint8 Address, quint16 &Version, const bool *Cancel = nullptr);
    // Writes Code to the parameter-reset command of CurrentDeviceAddress (errors ignored without a
    // dialog); true when the write succeeded.
    bool WriteResetParameter(quint8 Code);

private:
    LinkRegisterServices &m_registers;
    IScanResultsView *m_scanResults = nullptr;
};

} // namespace q740
