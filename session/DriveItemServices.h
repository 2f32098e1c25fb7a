#pragma once

// The drive-item services: named quantities of the current drive (is the motor running, which
// software version, which model) and the parameter-reset command, asked for through the
// dependency-value routines of the drive model, so they know no register addresses. The session
// owns one on its register services; the scan-results window follows its signals.

#include <QObject>

struct LinkState;

namespace q740 {

class IPrompt;
class LinkRegisterServices;

// What the "Scan Results" window shows of a drive scan.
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

class DriveItemServices : public QObject
{
    Q_OBJECT

public:
    // link: the session's link state (the drive addressed is its CurrentDeviceAddress); prompt:
    // where "stop the drive first" goes.
    DriveItemServices(LinkRegisterServices &registers, LinkState &link, IPrompt &prompt, QObject *parent = nullptr)
        : QObject(parent), m_registers(registers), m_link(link), m_prompt(prompt)
    {
    }

    LinkState &link() const { return m_link; }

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
    // Software version and model code of CurrentDeviceAddress, told by softwareVersionRead and
    // modelCodeRead, then scanResultsReady when the option asks for the scan-results window; both
    // -1 when either read failed.
    void ShowDriveInfo(int &SoftwareVersion, int &ModelCode);
    // The software number of Address into Version (unchanged when the read failed); the heartbeat.
    // Cancel (may be null) ends the read early, as a failed one.
    bool ReadNodeSoftwareVersion(quint8 Address, quint16 &Version, const bool *Cancel = nullptr);
    // Writes Code to the parameter-reset command of CurrentDeviceAddress (errors ignored without a
    // dialog); true when the write succeeded.
    bool WriteResetParameter(quint8 Code);

signals:
    void softwareVersionRead(int SoftwareVersion);
    void modelCodeRead(int ModelCode);
    // Both were read and the option "Show information dialog window after automatic Q740 scan" is
    // on: the scan-results window shows itself.
    void scanResultsReady();

private:
    LinkRegisterServices &m_registers;
    LinkState &m_link;
    IPrompt &m_prompt;
};

// The view shows what the services read, for as long as context lives.
void followScanResults(DriveItemServices &items, IScanResultsView &view, const QObject *context);

} // namespace q740
