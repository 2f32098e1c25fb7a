/*
 * The controller behind the communication setup window keeps the link settings in m_values, loads
 * and saves them under one section of a settings store, turns them into Modbus link settings and
 * asks the drive session to open, close or reopen the link. Load_Baud fills m_values from the
 * store, and the window's button handlers (OkBtnClick, CancelClick, TestComClick) act on those
 * values. While a reopen runs, m_reopening makes these handlers refuse a second click. FormShow
 * has to run before CancelClick, because it records whether the drive was online when the window
 * appeared. It also keeps an object built on the session's scheduler alive until FormClose. The
 * constructor installs the test read, sleep and port lister, and setters can replace them.
 */
#include "session/SerialSetupController.h"

#include "foundation/KroShared.h"
#include "link/LinkLog.h"
#include "model/DriveItems.h"
#include "platform/IPrompt.h"
#include "platform/transport/SerialTransport.h"
#include "session/DriveSession.h"

#include <QScopedValueRollback>

namespace q740 {

namespace {

// Four dot-separated numbers 0..255 (missing parts 0); an empty text gives defaultText.
QString normalizedIp(const QString &text, const QString &defaultText)
{
    // The text is trimmed first, so text that is only spaces counts as empty and gives the
    // default.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return defaultText;
    const QStringList parts = trimmed.split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 4; ++i)
        numbers << QString::number(i < parts.size() ? TextToIntClamp(parts.at(i), 0, 0, 255, true) : 0);
    return numbers.join(QLatin1Char('.'));
}

constexpr int kSerialPage = 0;
constexpr int kEthernetPage = 1;

} // namespace

// Each entry is default, minimum, maximum and key, and the array is indexed by IntegerSetting, so
// its order must match that enum. BAUDRATE's default 4 selects "19200" in BaudRateItems, and
// PORT's range 0..15 stands for COM1..COM16.
const std::array<TKeyValueSettings_Integer, SerialSetupController::kIntegerSettingCount>
    SerialSetupController::IntegerSettings = {{
        {1, 1, 254, "ADDRESS"},
        {0, 0, 1, "MEDIUM"},
        {4, 0, 5, "BAUDRATE"},
        {8, 7, 8, "DATABITS"},
        {1, 1, 13, "TYPE"},
        {0, 0, 2, "PARITY"},
        {0, 0, 15, "PORT"},
        {1, 0, 100, "TRANSMISSION_DELAY"},
        {10, 1, 2000, "RESPONSE_DELAY"},
        {0, 0, 1, "STOPBITS"},
        {4, 4, 14, "ModbusTcp_Interface"},
        {0, 0, 1, "ModbusTcp_Medium"},
        {502, 0, 65535, "ModbusTcp_Port"},
        {1, 0, 200, "ModbusTcp_RequestDelay"},
        {20, 2, 4000, "ModbusTcp_ResponseTimeout"},
    }};

// Each entry is a default and a key, indexed by kEchoBack and kRts.
const std::array<TKeyValueSettings_Boolean, SerialSetupController::kBooleanSettingCount>
    SerialSetupController::BooleanSettings = {{
        {false, "ECHOBACK"},
        {false, "RTS"},
    }};

// The gateway's address in a typical plant network; tests always point it at loopback.
const std::array<TKeyValueSettings_String, SerialSetupController::kStringSettingCount>
    SerialSetupController::StringSettings = {{
        {"192.168.1.100", "ModbusTcp_Host"},
        {"", "PORTDEVICE"},
    }};

// A list index is what BAUDRATE stores, so the order of this list must not change: stored 3 means
// "9600". LinkSettings bounds the index before at(), which relies on the list having at least
// MaxValue + 1 items.
const QStringList &SerialSetupController::BaudRateItems()
{
    static const QStringList items = {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
                                      QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400")};
    return items;
}

const QStringList &SerialSetupController::ParityItems()
{
    // The order matches PARITY's range 0..2: 0 is no parity, 1 odd, 2 even.
    static const QStringList items = {QStringLiteral("No Parity"), QStringLiteral("Odd Parity"),
                                      QStringLiteral("Even Parity")};
    return items;
}

const QStringList &SerialSetupController::StopBitsItems()
{
    static const QStringList items = {QStringLiteral("1 Stop Bit"), QStringLiteral("2 Stop Bits")};
    return items;
}

const QStringList &SerialSetupController::DataFormatItems()
{
    // Index 1 is 7 bits, which is the index Load_Baud and Save_Baud convert to and from the stored
    // DATABITS value 7.
    static const QStringList items = {QStringLiteral("8 Bits"), QStringLiteral("7 Bits")};
    return items;
}

const QStringList &SerialSetupController::ProtocolItems()
{
    // LinkSettings maps ProtocolIndex 0 to kmmModbusTcp and any other index to kmmTcpIp.
    static const QStringList items = {QStringLiteral("Modbus TCP"), QStringLiteral("Modbus over TCP")};
    return items;
}

SerialSetupController::SerialSetupController(DriveSession &session, ISettingsStore &store)
    : m_session(session), m_regist(store)
{
    // The path is set here so that Load_Baud and Save_Baud work even before FormShow sets it
    // again.
    m_regist.setPath(QString::fromLatin1(kSettingsPath));
    // The default test read asks the drive at the given address for its software version. The
    // value read is thrown away and only the success result counts. The cancel pointer is passed
    // on, so the read can see a cancel while it runs.
    m_testRead = [this](quint8 address, const bool *cancel) {
        Currency version;
        return ReadDependencyValue(m_session.Registers(), address, Tables().MonitorTable, Tables().ParameterTable,
                                   deiSoftwareVersion, version, TKroModbus_Options(), cancel);
    };
    // The window stays live meanwhile; a second click is refused while the first runs.
    m_sleep = [this](int ms) { m_session.waiter().wait(quint32(ms), nullptr); };
    // The default lister returns the serial devices present right now, as path and description, in
    // the transport's order. Save_Baud depends on that order for the port number.
    m_portLister = [] {
        QList<SerialPortEntry> entries;
        for (const SerialDevice &device : SerialTransport::availableDevices())
            entries.append({device.path, device.description});
        return entries;
    };
}

SerialSetupController::~SerialSetupController() = default;

// ---- Seams -----------------------------------------------------------------------------------

void SerialSetupController::setTestRead(TestRead read)
{
    // An empty function is allowed; TestComClick then stops before its first read.
    m_testRead = std::move(read);
}

void SerialSetupController::setSleep(Sleep sleep)
{
    // An empty function makes Reopen and TestComClick skip the pause between close and open.
    m_sleep = std::move(sleep);
}

void SerialSetupController::setPortLister(PortLister lister)
{
    m_portLister = std::move(lister);
}

QList<SerialPortEntry> SerialSetupController::ListPorts() const
{
    // With no lister set there are no ports, so Save_Baud keeps the stored port number.
    return m_portLister ? m_portLister() : QList<SerialPortEntry>();
}

// ---- Settings --------------------------------------------------------------------------------

int SerialSetupController::Bounded(IntegerSetting setting, int value)
{
    const TKeyValueSettings_Integer &s = IntegerSettings[setting];
    // Values are clamped to the setting's range; for example, baud index 9 gives 5 and -1 gives 0.
    return qBound(s.MinValue, value, s.MaxValue);
}

int SerialSetupController::IntValue(IntegerSetting setting, const QString &text) const
{
    const TKeyValueSettings_Integer &s = IntegerSettings[setting];
    // Text that is empty or not a number gives the setting's default, and numbers outside the
    // range are clamped. For example, RESPONSE_DELAY "abc" gives 10 and "0" gives 1.
    return TextToIntClamp(text, s.DefaultValue, s.MinValue, s.MaxValue, true);
}

bool SerialSetupController::Load_Baud()
{
    const QString section = QString::fromLatin1(kSettingsSection);
    // All reads come between Open and Close on the store.
    m_regist.Open();
    SerialSetupValues &v = m_values;
    // The stored address goes straight to the session's current node, not into m_values. Callers
    // then set the Address text from the link state.
    m_session.setCurrentNode(quint16(m_regist.ReadInteger(section, IntegerSettings[kAddress])));
    v.BaudIndex = m_regist.ReadInteger(section, IntegerSettings[kBaudRate]);
    v.ProtocolIndex = m_regist.ReadInteger(section, IntegerSettings[kTcpMedium]);
    // MEDIUM holds the page: 0 is serial, 1 is Ethernet.
    v.Page = m_regist.ReadInteger(section, IntegerSettings[kMedium]);
    v.PortIndex = m_regist.ReadInteger(section, IntegerSettings[kPort]);
    // Settings without a device of their own keep it empty here: listing the devices takes a
    // while, so the window names the device when it shows the serial page, and an open finds the
    // device of the port's number itself.
    v.PortDevice = m_regist.ReadString(section, StringSettings[kPortDevice]).trimmed();
    // DATABITS holds the data bits themselves (8 or 7), the hidden list shows them as an index.
    v.DataFormatIndex = m_regist.ReadInteger(section, IntegerSettings[kDataBits]) == 7 ? 1 : 0;
    v.EchoBack = m_regist.ReadBoolean(section, BooleanSettings[kEchoBack]);
    v.TcpPort = m_regist.ReadIntegerAsString(section, IntegerSettings[kTcpPort]);
    v.IpAddress = m_regist.ReadString(section, StringSettings[kTcpHost]);
    const int ethernetType = m_regist.ReadInteger(section, IntegerSettings[kTcpInterface]);
    // A stored type that is not one of kEthernetTags is ignored, and m_values keeps its earlier
    // EthernetType. Serial types below follow the same rule with kSerialTags.
    if (std::find(kEthernetTags.begin(), kEthernetTags.end(), ethernetType) != kEthernetTags.end())
        v.EthernetType = ethernetType;
    v.ParityIndex = m_regist.ReadInteger(section, IntegerSettings[kParity]);
    v.ResponseDelay = m_regist.ReadIntegerAsString(section, IntegerSettings[kResponseDelay]);
    v.ResponseDelayIp = m_regist.ReadIntegerAsString(section, IntegerSettings[kTcpResponseTimeout]);
    const int serialType = m_regist.ReadInteger(section, IntegerSettings[kType]);
    if (std::find(kSerialTags.begin(), kSerialTags.end(), serialType) != kSerialTags.end())
        v.SerialType = serialType;
    v.StopBitsIndex = m_regist.ReadInteger(section, IntegerSettings[kStopBits]);
    v.TransmitDelay = m_regist.ReadIntegerAsString(section, IntegerSettings[kTransmissionDelay]);
    v.TransmitDelayIp = m_regist.ReadIntegerAsString(section, IntegerSettings[kTcpRequestDelay]);
    v.Rts = m_regist.ReadBoolean(section, BooleanSettings[kRts]);
    m_regist.Close();
    return true;
}

bool SerialSetupController::Save_Baud()
{
    const QString section = QString::fromLatin1(kSettingsSection);
    // One write of the settings file for all the values (the registry component's Open to Close).
    m_regist.Open();
    const SerialSetupValues &v = m_values;
    // The address saved comes from the link state, not from the typed text, so an address that
    // ValidAddress rejected is never stored.
    m_regist.WriteInteger(section, IntegerSettings[kAddress], m_session.linkState().CurrentDeviceAddress);
    m_regist.WriteInteger(section, IntegerSettings[kMedium], v.Page);
    m_regist.WriteInteger(section, IntegerSettings[kBaudRate], v.BaudIndex);
    // The list index is turned back into the data bits themselves: index 1 writes 7, anything else
    // writes 8.
    m_regist.WriteInteger(section, IntegerSettings[kDataBits], v.DataFormatIndex == 1 ? 7 : 8);
    m_regist.WriteInteger(section, IntegerSettings[kParity], v.ParityIndex);

    // PORT keeps naming COM1..COM16: the device's place in the list when it is among the first
    // sixteen, else the number it had. The devices are listed only for a device on the serial
    // page in use: otherwise the port keeps its number.
    const QString device = v.PortDevice.trimmed();
    int portIndex = v.PortIndex;
    if (!IsModbusTcp() && !device.isEmpty()) {
        const QList<SerialPortEntry> ports = ListPorts();
        // Only the first sixteen listed devices (indices 0..15) are searched. When the device is
        // third in the list, PORT becomes 2 (COM3); when it is missing, the earlier number stays.
        for (int i = 0; i < ports.size() && i <= IntegerSettings[kPort].MaxValue; ++i) {
            if (ports.at(i).Path == device)
                portIndex = i;
        }
    }
    // m_values keeps the number bounded to 0..15.
    m_values.PortIndex = Bounded(kPort, portIndex);
    m_regist.WriteInteger(section, IntegerSettings[kPort], portIndex);
    m_regist.WriteString(section, StringSettings[kPortDevice], device);

    m_regist.WriteInteger(section, IntegerSettings[kStopBits], v.StopBitsIndex);
    m_regist.WriteInteger(section, IntegerSettings[kTcpMedium], v.ProtocolIndex);
    m_regist.WriteBoolean(section, BooleanSettings[kEchoBack], v.EchoBack);
    m_regist.WriteBoolean(section, BooleanSettings[kRts], v.Rts);
    m_regist.WriteInteger(section, IntegerSettings[kType], v.SerialType);
    m_regist.WriteInteger(section, IntegerSettings[kTcpInterface], v.EthernetType);
    // The delays and the TCP port are written as the trimmed text typed into the window.
    m_regist.WriteIntegerAsString(section, IntegerSettings[kTransmissionDelay], v.TransmitDelay.trimmed());
    m_regist.WriteIntegerAsString(section, IntegerSettings[kResponseDelay], v.ResponseDelay.trimmed());
    m_regist.WriteIntegerAsString(section, IntegerSettings[kTcpPort], v.TcpPort.trimmed());
    m_regist.WriteIntegerAsString(section, IntegerSettings[kTcpRequestDelay], v.TransmitDelayIp.trimmed());
    m_regist.WriteIntegerAsString(section, IntegerSettings[kTcpResponseTimeout], v.ResponseDelayIp.trimmed());
    m_regist.WriteString(section, StringSettings[kTcpHost],
                         normalizedIp(v.IpAddress, QString::fromUtf8(StringSettings[kTcpHost].DefaultValue)));
    m_regist.Close();
    return true;
}

// ---- Link lifetime ---------------------------------------------------------------------------

TKroModbus_Settings SerialSetupController::LinkSettings() const
{
    const SerialSetupValues &v = m_values;
    TKroModbus_Settings s;
    // Clear resets every field first, so fields the branch below does not set keep their cleared
    // values.
    s.Clear();
    s.Debugging = false;
    s.Options = TKroModbus_Options();
    quint32 delay = 0;
    quint32 response = 0;
    if (IsModbusTcp()) {
        delay = quint32(IntValue(kTcpRequestDelay, v.TransmitDelayIp));
        response = quint32(IntValue(kTcpResponseTimeout, v.ResponseDelayIp));
        s.TcpHost = normalizedIp(v.IpAddress, QString::fromUtf8(StringSettings[kTcpHost].DefaultValue));
        // The port text comes from the clamped number, so "70000" becomes "65535" and "" becomes
        // "502".
        s.SetTcpPortText(QString::number(IntValue(kTcpPort, v.TcpPort)));
        s.Medium = v.ProtocolIndex != 0 ? kmmTcpIp : kmmModbusTcp;
    } else {
        delay = quint32(IntValue(kTransmissionDelay, v.TransmitDelay));
        response = quint32(IntValue(kResponseDelay, v.ResponseDelay));
        s.Medium = kmmModbusRtu;
        // Each serial choice is passed as the text of its list item. The index is bounded first,
        // so at() stays in range even when a stored value is out of range.
        s.SetSerialBaudText(BaudRateItems().at(Bounded(kBaudRate, v.BaudIndex)));
        s.SerialEcho = v.EchoBack;
        s.SetSerialParityText(ParityItems().at(Bounded(kParity, v.ParityIndex)));
        // SerialPort counts from 1, so index 0 (COM1) gives 1.
        s.SerialPort = quint8(Bounded(kPort, v.PortIndex) + 1);
        s.SerialDevice = v.PortDevice.trimmed();
        s.SetSerialStopBitsText(StopBitsItems().at(Bounded(kStopBits, v.StopBitsIndex)));
        // The RTS check box chooses the RS485 interface; without it the link uses RS232.
        s.SerialInterface = v.Rts ? msiRs485 : msiRs232;
    }
    s.MultiDrop = IsMultiDrop();
    // The stored delays are counts of steps, and the step constants turn them into milliseconds.
    s.Delay.BetweenCommands = delay * SerialSetupController::kTransmissionDelayStepMs;
    s.Timeout.Response = response * SerialSetupController::kResponseDelayStepMs;
    // 32-bit milliseconds: twice the longest time-out (40 s) fits.
    s.Delay.TransientError = 2 * s.Timeout.Response;
    return s;
}

void SerialSetupController::open_communications()
{
    // The link opens with whatever m_values holds at this moment, so the values must be loaded or
    // pushed from the window first.
    m_session.open(LinkSettings());
}

void SerialSetupController::Close_Communications()
{
    m_session.close();
}

bool SerialSetupController::LinkOpen() const
{
    return m_session.IsOpen();
}

bool SerialSetupController::IsConnected() const
{
    return m_session.IsConnected();
}

TKroModbus_Settings SerialSetupController::SavedLinkSettings()
{
    // The settings are reloaded from the store, which replaces any unsaved values in m_values.
    m_regist.setPath(QString::fromLatin1(kSettingsPath));
    Load_Baud();
    m_values.Address = QString::number(m_session.linkState().CurrentDeviceAddress);
    return LinkSettings();
}

bool SerialSetupController::GoOnlineWithoutWindow()
{
    // The hold on the scheduler lasts only while the open runs and ends when this method returns.
    const LineScheduler::Hold busy(m_session.Scheduler());
    return m_session.open(SavedLinkSettings());
}

// ---- Connection types ------------------------------------------------------------------------

void SerialSetupController::GetInterfaceDescription(int InterfaceIdentifier, QString &InterfaceText,
                                                    QString &ConnectionTypeText)
{
    // Identifiers above 10 are the network form of the same interface. For example, 14 gives
    // "Ethernet" with "Network", while 3 gives "RS485" with an empty connection type, and unknown
    // numbers give empty text.
    const bool network = InterfaceIdentifier > 10;
    switch (network ? InterfaceIdentifier - 10 : InterfaceIdentifier) {
    case 1:
    case 3:
        InterfaceText = QStringLiteral("RS485");
        break;
    case 2:
        InterfaceText = QStringLiteral("RS422");
        break;
    case 4:
        InterfaceText = QStringLiteral("Ethernet");
        break;
    default:
        InterfaceText.clear();
        break;
    }
    ConnectionTypeText = network ? QStringLiteral("Network") : QString();
}

void SerialSetupController::GetInterfaceDescription(QString &InterfaceText, QString &ConnectionTypeText) const
{
    // Uses the identifier that the current values select.
    GetInterfaceDescription(GetInterfaceIdentifier(), InterfaceText, ConnectionTypeText);
}

bool SerialSetupController::InterfaceTextContains(const QString &Text) const
{
    QString interfaceText;
    QString connectionType;
    GetInterfaceDescription(interfaceText, connectionType);
    // Only the interface text is searched, ignoring case, so "rs485" matches identifiers 1, 3, 11
    // and 13.
    return interfaceText.contains(Text, Qt::CaseInsensitive);
}

QString SerialSetupController::InterfaceCaption(int InterfaceIdentifier, bool EthernetPage)
{
    QString interfaceText;
    QString connectionType;
    GetInterfaceDescription(InterfaceIdentifier, interfaceText, connectionType);
    // An unknown identifier gives an empty caption.
    if (interfaceText.isEmpty())
        return {};
    const bool network = InterfaceIdentifier > 10;
    // For example, 14 gives "Multi-Drop (Ethernet Network)", and 4 on the Ethernet page gives
    // "Direct IP (Ethernet Single Q740)".
    QString caption = network ? QStringLiteral("Multi-Drop")
                              : (EthernetPage ? QStringLiteral("Direct IP") : QStringLiteral("Direct Link"));
    caption += QStringLiteral(" (") + interfaceText;
    caption += network ? QStringLiteral(" ") + connectionType : QStringLiteral(" Single Q740");
    caption += QLatin1Char(')');
    return caption;
}

// ---- Window events ---------------------------------------------------------------------------

void SerialSetupController::FormShow()
{
    // The object is built only once, so a repeated show does not make a second one; FormClose
    // releases it.
    if (!m_shown)
        m_shown.emplace(m_session.Scheduler());
    m_regist.setPath(QString::fromLatin1(kSettingsPath));
    Load_Baud();
    m_values.Address = QString::number(m_session.linkState().CurrentDeviceAddress);
    // CancelClick uses this flag to decide whether to reopen the link or close it.
    m_wasOnlineAtShow = m_session.linkState().DriveOnline;
}

void SerialSetupController::FormActivate()
{
    // On activation only the address text is refreshed, and other edits stay as they are.
    m_values.Address = QString::number(m_session.linkState().CurrentDeviceAddress);
}

void SerialSetupController::FormClose()
{
    m_shown.reset();
}

std::optional<quint8> SerialSetupController::ValidAddress() const
{
    // Text that is not a number gives -1, which falls outside 1..254; "0" and "255" are refused
    // too.
    const int address = TextToIntDef(m_values.Address.trimmed(), -1, true);
    const TKeyValueSettings_Integer &bounds = IntegerSettings[kAddress];
    if (address < bounds.MinValue || address > bounds.MaxValue)
        return std::nullopt;
    return quint8(address);
}

void SerialSetupController::WarnAddress()
{
    IPrompt &prompt = m_session.prompt();
    prompt.beep();
    prompt.warn(QString::fromLatin1(kAddressRange));
    // The typed address is put back to the device address in use.
    m_values.Address = QString::number(m_session.linkState().CurrentDeviceAddress);
}

bool SerialSetupController::Reopen()
{
    // The rollback restores m_reopening on every return, including the early false return below.
    const QScopedValueRollback<bool> reopening(m_reopening, true);
    Close_Communications();
    if (m_sleep)
        m_sleep(kReopenPauseMs);
    open_communications();
    // When the link fails to open, the method returns false without writing to the log.
    if (!LinkOpen())
        return false;
    QString interfaceText;
    QString connectionType;
    GetInterfaceDescription(interfaceText, connectionType);
    m_session.LogEvent(QStringLiteral("Communication ONLINE, ") + interfaceText + QLatin1Char(' ') + connectionType);
    return true;
}

bool SerialSetupController::OkBtnClick()
{
    if (m_reopening) {
        qCDebug(lcLink) << "Accept refused: the link is being opened again";
        return false;
    }
    // A valid address becomes the current node before the link reopens. An invalid one only warns,
    // leaves the link as it was, and still saves the other settings.
    if (const std::optional<quint8> address = ValidAddress()) {
        m_session.setCurrentNode(*address);
        if (!Reopen())
            return false;
    } else {
        WarnAddress();
    }
    // A reopen that failed returned above, so the settings are not saved in that case.
    Save_Baud();
    return true;
}

bool SerialSetupController::CancelClick()
{
    if (m_reopening) {
        qCDebug(lcLink) << "Cancel refused: the link is being opened again";
        return false;
    }
    // Cancel throws away the window's edits by reloading the stored settings. It then puts the
    // link back to its state at FormShow: reopened if the drive was online, otherwise closed if it
    // is open.
    m_regist.setPath(QString::fromLatin1(kSettingsPath));
    Load_Baud();
    m_values.Address = QString::number(m_session.linkState().CurrentDeviceAddress);
    if (m_wasOnlineAtShow) {
        // The saved address is within 1..254 (the settings are limited when read).
        Reopen();
    } else if (LinkOpen()) {
        Close_Communications();
    }
    return true;
}

void SerialSetupController::TestComClick(const TestProgress &progress)
{
    if (m_reopening) {
        qCDebug(lcLink) << "Test refused: the link is being opened again";
        return;
    }
    // The flag is cleared for each test. Each read gets its address, so a change while the read
    // runs can stop that read.
    m_blnCancelTest = false;
    if (progress)
        progress(0, QStringLiteral("0 %"));
    // The test talks to the address typed; 0 (every drive) and numbers above 254 are refused.
    const std::optional<quint8> address = ValidAddress();
    if (!address) {
        WarnAddress();
        return;
    }
    {
        // The flag refuses other clicks only while the link is closed and reopened, and it is
        // cleared before the reads start.
        const QScopedValueRollback<bool> reopening(m_reopening, true);
        Close_Communications();
        if (m_sleep)
            m_sleep(kReopenPauseMs);
        open_communications();
    }
    // A link that failed to open leaves the progress at 0 %.
    if (!LinkOpen())
        return;
    // The first read that fails or is cancelled ends the loop, so 100 % appears only when every
    // read succeeds. With 4 reads, for example, the steps would be 25, 50, 75 and 100.
    for (int k = 1; k <= kTestReads; ++k) {
        if (!m_testRead || !m_testRead(*address, &m_blnCancelTest))
            break;
        const int percent = k * 100 / kTestReads;
        if (progress)
            progress(percent, FormatNumber(0, 0, false, percent) + QStringLiteral(" %"));
    }
}

void SerialSetupController::HelpClick()
{
    // With no help callback set, the click does nothing.
    if (m_help)
        m_help(QString::fromLatin1(kHelpTopic));
}

} // namespace q740
