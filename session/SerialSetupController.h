#pragma once

// The logic of the "Communication Setup" window, without widgets: it keeps the link settings
// (COM\SETTINGS, section SETUP), turns the window's values into link settings and asks the
// drive session to open or close the link with them, and runs the connection test. It owns no
// link: the session does, also while the window is not shown.

#include "foundation/uReg.h"
#include "link/KroModbus.h"
#include "model/VarDriveState.h"
#include "platform/help/HelpTopics.h"
#include "session/LineScheduler.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace q740 {

class DriveSession;
class ISettingsStore;

// The values of the window's controls. Edit boxes are kept as the text typed: a text that is not
// a number, or a number out of bounds, is limited when it is used.
struct SerialSetupValues
{
    int Page = 0; // active page: 0 "Serial", 1 "Ethernet"

    // "Serial" page.
    int SerialType = 1;       // tag of the checked connection-type button
    int PortIndex = 0;        // COM1..COM16 as 0..15
    QString PortDevice{};     // the serial device chosen or typed; empty: COM(PortIndex + 1)
    int BaudIndex = 4;        // 1200, 2400, 4800, 9600, 19200, 38400
    int DataFormatIndex = 0;  // "8 Bits", "7 Bits" (kept only; RTU always uses 8 data bits)
    int ParityIndex = 0;      // "No Parity", "Odd Parity", "Even Parity"
    int StopBitsIndex = 0;    // "1 Stop Bit", "2 Stop Bits"
    QString TransmitDelay = QStringLiteral("1");  // × 25 ms
    QString ResponseDelay = QStringLiteral("10"); // × 10 ms
    QString Address = QStringLiteral("1");
    bool EchoBack = false;
    bool Rts = false;

    // "Ethernet" page.
    int EthernetType = 4;
    int ProtocolIndex = 0;    // "Modbus TCP", "Modbus over TCP"
    QString IpAddress{};
    QString TcpPort = QStringLiteral("502");
    QString TransmitDelayIp = QStringLiteral("1");  // × 25 ms
    QString ResponseDelayIp = QStringLiteral("20"); // × 10 ms

    bool operator==(const SerialSetupValues &other) const = default;
};

// A serial device the port list offers.
struct SerialPortEntry
{
    QString Path;        // stable /dev/serial/by-id name where one exists
    QString Description; // adapter name, may be empty
};

class SerialSetupController
{
public:
    // One value of COM\SETTINGS.
    enum IntegerSetting {
        kAddress,
        kMedium,
        kBaudRate,
        kDataBits,
        kType,
        kParity,
        kPort,
        kTransmissionDelay,
        kResponseDelay,
        kStopBits,
        kTcpInterface,
        kTcpMedium,
        kTcpPort,
        kTcpRequestDelay,
        kTcpResponseTimeout,
        kIntegerSettingCount
    };
    enum BooleanSetting { kEchoBack, kRts, kBooleanSettingCount };
    enum StringSetting { kTcpHost, kPortDevice, kStringSettingCount };

    static const std::array<TKeyValueSettings_Integer, kIntegerSettingCount> IntegerSettings;
    static const std::array<TKeyValueSettings_Boolean, kBooleanSettingCount> BooleanSettings;
    static const std::array<TKeyValueSettings_String, kStringSettingCount> StringSettings;
    static constexpr const char *kSettingsPath = "SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS";
    static constexpr const char *kSettingsSection = "SETUP";
    static constexpr const char *kHelpTopic = q740::HelpTopics::kEstablishCommunication;

    // Connection-type tags: above 10 a multi-drop network, the tag minus 10 names the interface.
    static constexpr int kDirectLinkTag = 1;    // Rs232L
    static constexpr int kRs422NetworkTag = 12; // Rs422L (hidden)
    static constexpr int kRs485NetworkTag = 13; // Rs485L
    static constexpr int kDirectIpTag = 4;      // optModbTcp
    static constexpr int kEthernetNetworkTag = 14; // optModbTcp_Mult
    static constexpr std::array<int, 3> kSerialTags = {kDirectLinkTag, kRs485NetworkTag, kRs422NetworkTag};
    static constexpr std::array<int, 2> kEthernetTags = {kDirectIpTag, kEthernetNetworkTag};

    // The delays are kept and typed as counts of these steps, not as milliseconds.
    static constexpr int kTransmissionDelayStepMs = 25;
    static constexpr int kResponseDelayStepMs = 10;

    static const QStringList &BaudRateItems();
    static const QStringList &ParityItems();
    static const QStringList &StopBitsItems();
    static const QStringList &DataFormatItems();
    static const QStringList &ProtocolItems();

    static constexpr const char *kAddressRange = "Address ranges from 1 - MAX_INVERTER_NETWORK";
    static constexpr int kTestReads = 10;
    static constexpr int kReopenPauseMs = 250;

    using TestRead = std::function<bool(quint8 address, const bool *cancel)>;
    using TestProgress = std::function<void(int percent, const QString &text)>;
    using Sleep = std::function<void(int ms)>;
    using PortLister = std::function<QList<SerialPortEntry>()>;
    using Help = std::function<void(const QString &topic)>;

    // session: the link the window's buttons open and close, whose waiter the pause between
    // closing and opening waits with and whose prompt a wrong address is told through; store:
    // where the settings live.
    SerialSetupController(DriveSession &session, ISettingsStore &store);
    ~SerialSetupController();
    SerialSetupController(const SerialSetupController &) = delete;
    SerialSetupController &operator=(const SerialSetupController &) = delete;

    // ---- Seams -------------------------------------------------------------------------------
    // The help service "&Help" asks (nothing by default).
    void setHelp(Help help) { m_help = std::move(help); }
    // The read that Test repeats (by default the drive's software version, ReadDependencyValue
    // with no options, so a failure shows the error dialog).
    void setTestRead(TestRead read);
    // The pause between closing and opening again (by default a wait that keeps the message loop
    // running; Accept, Cancel and Test are refused while a reopen is under way).
    void setSleep(Sleep sleep);
    // The serial devices present.
    void setPortLister(PortLister lister);
    QList<SerialPortEntry> ListPorts() const;

    DriveSession &Session() { return m_session; }

    // ---- Values of the window's controls -----------------------------------------------------
    const SerialSetupValues &Values() const { return m_values; }
    void SetValues(const SerialSetupValues &values) { m_values = values; }

    // ---- Settings ----------------------------------------------------------------------------
    // Settings into the values and CurrentDeviceAddress; always true.
    bool Load_Baud();
    // Values and CurrentDeviceAddress into the settings; always true.
    bool Save_Baud();

    // ---- Link lifetime -----------------------------------------------------------------------
    // Opens the link from the values; the outcome is in LinkOpen() and DriveOnline.
    void open_communications();
    void Close_Communications();
    // Loads the saved settings and opens the link without showing the window, with BusyCount
    // raised only meanwhile; true when the drive is online.
    bool GoOnlineWithoutWindow();
    // The saved settings as link settings, with the saved address put into CurrentDeviceAddress
    // (and the values loaded from the settings).
    TKroModbus_Settings SavedLinkSettings();
    // The link settings open_communications uses: the active page's values, each limited to
    // its bounds, and scaled to milliseconds.
    TKroModbus_Settings LinkSettings() const;

    bool LinkOpen() const;
    bool WasOnlineAtShow() const { return m_wasOnlineAtShow; }
    bool IsConnected() const;
    static constexpr int kSerialPage = 0;
    static constexpr int kEthernetPage = 1;
    bool IsModbusTcp() const { return m_values.Page == kEthernetPage; }
    bool IsMultiDrop() const { return GetInterfaceIdentifier() > 10; }
    // The tag of the checked connection-type button of the active page.
    int GetInterfaceIdentifier() const { return IsModbusTcp() ? m_values.EthernetType : m_values.SerialType; }
    static void GetInterfaceDescription(int InterfaceIdentifier, QString &InterfaceText, QString &ConnectionTypeText);
    void GetInterfaceDescription(QString &InterfaceText, QString &ConnectionTypeText) const;
    bool InterfaceTextContains(const QString &Text) const;
    // The caption of a connection-type button; empty when the button is not offered.
    static QString InterfaceCaption(int InterfaceIdentifier, bool EthernetPage);
    void Display_Setup() {}

    // ---- Window events -----------------------------------------------------------------------
    // Shown (or called before going online without the window): raises BusyCount until
    // FormClose, loads the settings, shows CurrentDeviceAddress.
    void FormShow();
    void FormActivate();
    void FormClose();
    bool IsShown() const { return m_shown.has_value(); }

    // "&Accept - Open Comm.": true when the window closes.
    bool OkBtnClick();
    // "&Cancel - Close Comm.": true when the window closes (false only while a reopen runs).
    bool CancelClick();
    // "&Test": reopens the link with the values and reads the drive ten times.
    void TestComClick(const TestProgress &progress = {});
    // The test's "Ca&ncel".
    void CancelTest() { m_blnCancelTest = true; }
    bool TestCancelled() const { return m_blnCancelTest; }
    // "&Help".
    void HelpClick();

    // The address the values hold, when it is a drive address (1 to 254).
    std::optional<quint8> ValidAddress() const;
    // The link is being closed and opened again by Accept, Cancel or Test.
    bool IsReopening() const { return m_reopening; }

private:
    // Close, pause, open, and the "Communication ONLINE, ..." event: steps of Accept and Cancel.
    bool Reopen();
    void WarnAddress();
    int IntValue(IntegerSetting setting, const QString &text) const;
    static int Bounded(IntegerSetting setting, int value);

    DriveSession &m_session;
    TReg m_regist;
    SerialSetupValues m_values;

    Help m_help;
    TestRead m_testRead;
    Sleep m_sleep;
    PortLister m_portLister;

    // BusyCount held for as long as the window is shown.
    std::optional<LineScheduler::Hold> m_shown;
    bool m_wasOnlineAtShow = false;
    bool m_blnCancelTest = false;
    bool m_reopening = false;
};

} // namespace q740
