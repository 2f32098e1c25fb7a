// The link window's logic without a screen: every COM\SETTINGS value with its bounds and default,
// the link settings built from the values (scaling, limits at use, media), the connection types,
// opening and closing with the online and offline display, Accept, Cancel and Test, and the busy
// count while the window is shown and while going online without it.

#include "LinkWindowTestBase.h"
#include "../link/LinkTestPrinters.h"

namespace q740::test {
namespace {

using Controller = LinkWindowTestBase;
using S = SerialSetupController;

// ---- Settings --------------------------------------------------------------------------------

// Every value as an empty store gives it: loaded, then saved.
TEST_F(Controller, EmptyStoreGivesTheDefaultsAndSavesThem)
{
    // Load_Baud reads every COM\SETTINGS value from the empty store and falls back to each
    // default; it also sets the session's current device address from the loaded address.
    controller.Load_Baud();
    // The expected struct sets only IpAddress, so every other loaded default equals the member
    // default of SerialSetupValues itself.
    EXPECT_EQ(controller.Values(), SerialSetupValues{.IpAddress = QStringLiteral("192.168.1.100")});
    EXPECT_EQ(linkState().CurrentDeviceAddress, 1);

    // Save_Baud writes all nineteen names below; stored() answers "<missing>" for a name never
    // written, so a skipped write fails with its name.
    controller.Save_Baud();
    // PORTDEVICE is written even though it is empty: an empty string here differs from the
    // "<missing>" that stored() gives for an absent name.
    const std::pair<const char *, const char *> expected[] = {
        {"ADDRESS", "1"},
        {"MEDIUM", "0"},
        {"BAUDRATE", "4"},
        {"DATABITS", "8"},
        {"TYPE", "1"},
        {"PARITY", "0"},
        {"PORT", "0"},
        {"TRANSMISSION_DELAY", "1"},
        {"RESPONSE_DELAY", "10"},
        {"STOPBITS", "0"},
        {"ModbusTcp_Interface", "4"},
        {"ModbusTcp_Medium", "0"},
        {"ModbusTcp_Port", "502"},
        {"ModbusTcp_RequestDelay", "1"},
        {"ModbusTcp_ResponseTimeout", "20"},
        {"ECHOBACK", "0"},
        {"RTS", "0"},
        {"ModbusTcp_Host", "192.168.1.100"},
        {"PORTDEVICE", ""},
    };
    // Each row streams its name, so a failing value shows which setting it was.
    for (const auto &[name, text] : expected)
        EXPECT_EQ(stored(name), QString::fromLatin1(text)) << name;
}

// One setting as found in the store and what Save_Baud writes back after Load_Baud reads it.
struct StoredCase
{
    // Starts as the case label, such as "Address255"; storedCases() swaps it for the settings name
    // the case reads and writes.
    const char *name;
    const char *stored;
    const char *savedBack; // after Load_Baud and Save_Baud
};

// Parameterised form of the fixture; gtest builds a fresh fixture for each case, so each case
// starts with an empty store and a new controller.
class SettingRoundTrip : public LinkWindowTestBase, public ::testing::WithParamInterface<StoredCase>
{
};

// One stored value is put, loaded, saved and read back; the other eighteen values take their
// defaults on the way through.
TEST_P(SettingRoundTrip, LoadThenSave)
{
    const StoredCase &c = GetParam();
    put(c.name, QString::fromLatin1(c.stored));
    controller.Load_Baud();
    controller.Save_Baud();
    EXPECT_EQ(stored(c.name), QString::fromLatin1(c.savedBack));
}

const StoredCase kStored[] = {
    // Values inside their bounds come back as they were.
    {"Address37", "37", "37"},
    {"Medium1", "1", "1"},
    {"Baud0", "0", "0"},
    {"Baud5", "5", "5"},
    {"DataBits7", "7", "7"},
    {"DataBits8", "8", "8"},
    {"Type13", "13", "13"},
    {"Type12HiddenButton", "12", "12"},
    {"Parity2", "2", "2"},
    {"Port15", "15", "15"},
    {"TransmissionDelay0", "0", "0"},
    {"TransmissionDelay100", "100", "100"},
    {"ResponseDelay2000", "2000", "2000"},
    {"StopBits1", "1", "1"},
    {"TcpInterface14", "14", "14"},
    {"TcpMedium1", "1", "1"},
    {"TcpPort65535", "65535", "65535"},
    {"TcpRequestDelay200", "200", "200"},
    {"TcpResponse4000", "4000", "4000"},
    {"EchoOn", "1", "1"},
    {"RtsOn", "1", "1"},
    {"Host", "127.0.0.1", "127.0.0.1"},
    {"PortDevice", "/dev/pts/9", "/dev/pts/9"},
    // Out of bounds: limited. Not a number: the default. No button with that tag: the default.
    {"Address0", "0", "1"},
    {"Address255", "255", "254"},
    {"AddressText", "x1", "1"},
    {"Baud9", "9", "5"},
    {"BaudNegative", "-1", "0"},
    {"DataBits3", "3", "7"},
    {"Type5NoButton", "5", "1"},
    {"Port16", "16", "15"},
    {"TransmissionDelay101", "101", "100"},
    {"ResponseDelay0", "0", "1"},
    {"ResponseDelayText", "fast", "10"},
    {"StopBits2", "2", "1"},
    {"TcpInterface9NoButton", "9", "4"},
    {"TcpPort70000", "70000", "65535"},
    {"TcpRequestDelay201", "201", "200"},
    {"TcpResponse1", "1", "2"},
    {"HostPartial", "10.1", "10.1.0.0"},
    {"HostEmpty", "", "192.168.1.100"},
};

// The case's name selects the value: the first matching prefix.
const char *valueName(const char *caseName)
{
    // "PortDevice" must stay above "Port": with the order swapped, the PortDevice case would match
    // "Port" first and write its path into PORT.
    static const std::pair<const char *, const char *> prefixes[] = {
        {"Address", "ADDRESS"},
        {"Medium", "MEDIUM"},
        {"Baud", "BAUDRATE"},
        {"DataBits", "DATABITS"},
        {"Type", "TYPE"},
        {"Parity", "PARITY"},
        {"PortDevice", "PORTDEVICE"},
        {"Port", "PORT"},
        {"TransmissionDelay", "TRANSMISSION_DELAY"},
        {"ResponseDelay", "RESPONSE_DELAY"},
        {"StopBits", "STOPBITS"},
        {"TcpInterface", "ModbusTcp_Interface"},
        {"TcpMedium", "ModbusTcp_Medium"},
        {"TcpPort", "ModbusTcp_Port"},
        {"TcpRequestDelay", "ModbusTcp_RequestDelay"},
        {"TcpResponse", "ModbusTcp_ResponseTimeout"},
        {"Echo", "ECHOBACK"},
        {"Rts", "RTS"},
        {"Host", "ModbusTcp_Host"},
    };
    // A linear scan that returns at the first prefix the label starts with, so the order of the
    // table decides ties.
    for (const auto &[prefix, name] : prefixes) {
        if (std::string_view(caseName).starts_with(prefix))
            return name;
    }
    // A label that matches no prefix yields "?", and its case would then put and read that name.
    return "?";
}

// Each case is copied from kStored with its label replaced by the settings name; kStored itself
// keeps the labels for the test names.
std::vector<StoredCase> storedCases()
{
    std::vector<StoredCase> cases;
    for (StoredCase c : kStored) {
        c.name = valueName(c.name);
        cases.push_back(c);
    }
    return cases;
}

// Names come from kStored by index, because param.name now holds the settings name, which repeats
// across cases (four Address cases would all be "ADDRESS") while gtest needs a distinct name per
// case.
INSTANTIATE_TEST_SUITE_P(Values, SettingRoundTrip, ::testing::ValuesIn(storedCases()),
                         [](const auto &info) { return std::string(kStored[info.index].name); });

// A typed value is handled three ways on save: text that is not a number leaves the stored value,
// a number past its bounds is limited, and an empty text is not written.
TEST_F(Controller, EditTextThatIsNotANumberIsNotSaved)
{
    put("TRANSMISSION_DELAY", QStringLiteral("7"));
    put("ModbusTcp_Port", QStringLiteral("1502"));
    controller.Load_Baud();
    SerialSetupValues v = controller.Values();
    // "7a" is not a number, so TRANSMISSION_DELAY keeps the 7 loaded from the store.
    v.TransmitDelay = QStringLiteral("7a");
    // 99999 is a number above the port bound, so 65535 is saved.
    v.TcpPort = QStringLiteral("99999");
    // The timeout was never put, so "<missing>" shows that Save_Baud skipped the write instead of
    // writing the default 20 that an empty store gets.
    v.ResponseDelayIp = QString();
    controller.SetValues(v);
    controller.Save_Baud();
    EXPECT_EQ(stored("TRANSMISSION_DELAY"), QStringLiteral("7"));
    EXPECT_EQ(stored("ModbusTcp_Port"), QStringLiteral("65535"));
    EXPECT_EQ(stored("ModbusTcp_ResponseTimeout"), QStringLiteral("<missing>"));
}

// The loaded PORT is a zero-based number that LinkSettings turns into a port name one higher; a
// device path, when set, is looked up in the listed devices to set PORT on save.
TEST_F(Controller, PortNumberMapsToTheListedDevicesAndBack)
{
    ports = {{QStringLiteral("/dev/serial/by-id/usb-A"), QStringLiteral("Adapter A")},
             {QStringLiteral("/dev/ttyS0"), QString()},
             {QStringLiteral("/dev/ttyS1"), QString()}};
    put("PORT", QStringLiteral("1"));
    controller.Load_Baud();
    // Listing the devices is left for when a device path has to be placed.
    EXPECT_EQ(portListings, 0) << "loading lists nothing";
    EXPECT_TRUE(controller.Values().PortDevice.isEmpty());
    const TKroModbus_Settings numbered = controller.LinkSettings();
    // PORT 1 gives SerialPort 2 and so "COM2", the second listed device, as PORT 0 gives "COM1" in
    // the defaults test.
    EXPECT_EQ(numbered.GetSerialPortName(), QStringLiteral("COM2")) << "the open finds the second device";
    controller.Save_Baud();
    EXPECT_EQ(portListings, 0) << "a port without a device keeps its number";
    EXPECT_EQ(stored("PORT"), QStringLiteral("1"));

    // A device picked from the list sets PORT to its place; a typed one keeps PORT.
    SerialSetupValues v = controller.Values();
    // /dev/ttyS1 is the third entry of the list, so its zero-based place 2 is saved as PORT.
    v.PortDevice = QStringLiteral("/dev/ttyS1");
    controller.SetValues(v);
    controller.Save_Baud();
    EXPECT_EQ(stored("PORT"), QStringLiteral("2"));
    EXPECT_EQ(stored("PORTDEVICE"), QStringLiteral("/dev/ttyS1"));

    v = controller.Values();
    // A path not in the list leaves PORT at the 2 saved before while PORTDEVICE takes the new
    // path.
    v.PortDevice = QStringLiteral("/dev/pts/4");
    controller.SetValues(v);
    controller.Save_Baud();
    EXPECT_EQ(stored("PORT"), QStringLiteral("2"));
    EXPECT_EQ(stored("PORTDEVICE"), QStringLiteral("/dev/pts/4"));

    // A remembered device wins over the number, also when it is not plugged in.
    controller.Load_Baud();
    // Reloading gives back the stored path even though no listed device has it.
    EXPECT_EQ(controller.Values().PortDevice, QStringLiteral("/dev/pts/4"));
}

// Saving writes every value in one batch of the store (one write of the settings file), and lists
// the serial devices only when the serial page is the one in use; loading likewise.
TEST_F(Controller, SaveIsOneBatchAndListsTheDevicesOnlyForTheSerialPage)
{
    // Two devices, so /dev/ttyS1 sits at place 1 in this list.
    ports = {{QStringLiteral("/dev/ttyS0"), QString()}, {QStringLiteral("/dev/ttyS1"), QString()}};
    struct Case
    {
        int page;
        int listings;
        const char *port; // PORT as saved for the device /dev/ttyS1 with PORT 0 loaded
    };
    // MEDIUM stores the page number; only the serial page places the device, so PORT becomes 1
    // there and stays 0 on the Ethernet page.
    for (const Case c : {Case{S::kSerialPage, 1, "1"}, Case{S::kEthernetPage, 0, "0"}}) {
        put("MEDIUM", QString::number(c.page));
        put("PORT", QStringLiteral("0"));
        put("PORTDEVICE", QStringLiteral("/dev/ttyS1"));
        controller.Load_Baud();
        // The counters are cleared after the puts and the load, which write and list on their own,
        // so only the save is measured.
        portListings = 0;
        store.writeDepths.clear();
        store.batches = 0;

        controller.Save_Baud();
        EXPECT_EQ(portListings, c.listings) << c.page;
        EXPECT_EQ(stored("PORT"), QString::fromLatin1(c.port)) << c.page;
        EXPECT_EQ(store.batches, 1) << c.page;
        EXPECT_EQ(store.depth, 0) << c.page;
        // Nineteen writes, one per name in the defaults table, all at depth 1: inside one batch
        // that was not nested, with depth back at 0 after endBatch.
        EXPECT_EQ(store.writeDepths.size(), 19) << c.page;
        EXPECT_EQ(store.writeDepths.count(1), store.writeDepths.size()) << "every write inside the batch";
    }
}

// ---- Link settings ---------------------------------------------------------------------------

TEST_F(Controller, DefaultSerialLinkSettings)
{
    // With an empty store the defaults give the scaled delays: TRANSMISSION_DELAY 1 is 25 ms
    // between commands, RESPONSE_DELAY 10 is 100 ms, and the transient error delay is twice the
    // response, 200 ms.
    controller.Load_Baud();
    const TKroModbus_Settings s = controller.LinkSettings();
    EXPECT_EQ(s.Medium, kmmModbusRtu);
    EXPECT_EQ(s.SerialPort, 1);
    EXPECT_EQ(s.GetSerialPortName(), QStringLiteral("COM1"));
    // BAUDRATE index 4 gives 19200.
    EXPECT_EQ(s.SerialBaud, 19200u);
    EXPECT_EQ(s.SerialParity, mspNone);
    EXPECT_EQ(s.SerialStopBits, msbOne);
    EXPECT_FALSE(s.SerialEcho);
    EXPECT_EQ(s.SerialInterface, msiRs232);
    EXPECT_EQ(s.Delay.BetweenCommands, 25u);
    EXPECT_EQ(s.Timeout.Response, 100u);
    EXPECT_EQ(s.Delay.TransientError, 200u);
    EXPECT_EQ(s.MaxAttempts, 5);
    EXPECT_EQ(s.Timeout.Connect, 5000u);
    EXPECT_TRUE(s.Options.isEmpty());
    EXPECT_FALSE(s.Debugging);
    q740::LinkParams params;
    QString reason;
    // ASSERT stops the test if the parameters cannot be built, so dataBits is only read from
    // filled parameters.
    ASSERT_TRUE(s.GetLinkParams(params, reason));
    EXPECT_EQ(params.dataBits, 8);
}

// One edit of a default SerialSetupValues and the medium and millisecond values the link settings
// then hold.
struct ScalingCase
{
    const char *name;
    std::function<void(SerialSetupValues &)> edit;
    TKroModbus_Medium medium;
    quint32 betweenCommands;
    quint32 response;
    quint32 transient;
};

class Scaling : public LinkWindowTestBase, public ::testing::WithParamInterface<ScalingCase>
{
};

// No Load_Baud here: the values come from the struct defaults plus the edit, straight into
// LinkSettings.
TEST_P(Scaling, DelaysInMilliseconds)
{
    const ScalingCase &c = GetParam();
    SerialSetupValues v;
    c.edit(v);
    controller.SetValues(v);
    const TKroModbus_Settings s = controller.LinkSettings();
    EXPECT_EQ(s.Medium, c.medium);
    EXPECT_EQ(s.Delay.BetweenCommands, c.betweenCommands);
    EXPECT_EQ(s.Timeout.Response, c.response);
    EXPECT_EQ(s.Delay.TransientError, c.transient);
}

// Rules traced by the rows: between commands is the transmit delay times 25 (100 gives 2500), the
// response is the response delay times 10 (2000 gives 20000), the transient delay is twice the
// response; typed values past bounds are limited first (9999 acts as 100 and 2000), text that is
// not a number takes the default, and the TCP page uses its own fields (response 0 is limited to
// 2, giving 20 and 40).
const ScalingCase kScaling[] = {
    {"SerialDefaults", [](SerialSetupValues &) {}, kmmModbusRtu, 25, 100, 200},
    {"SerialLongest", [](SerialSetupValues &v) { v.TransmitDelay = "100"; v.ResponseDelay = "2000"; },
     kmmModbusRtu, 2500, 20000, 40000},
    {"SerialZeroDelay", [](SerialSetupValues &v) { v.TransmitDelay = "0"; v.ResponseDelay = "1"; },
     kmmModbusRtu, 0, 10, 20},
    {"SerialTypedPastBounds", [](SerialSetupValues &v) { v.TransmitDelay = "9999"; v.ResponseDelay = "9999"; },
     kmmModbusRtu, 2500, 20000, 40000},
    {"SerialNotANumber", [](SerialSetupValues &v) { v.TransmitDelay = "x"; v.ResponseDelay = ""; },
     kmmModbusRtu, 25, 100, 200},
    {"TcpDefaults", [](SerialSetupValues &v) { v.Page = 1; }, kmmModbusTcp, 25, 200, 400},
    {"TcpLongest", [](SerialSetupValues &v) { v.Page = 1; v.TransmitDelayIp = "200"; v.ResponseDelayIp = "4000"; },
     kmmModbusTcp, 5000, 40000, 80000},
    {"TcpBelowBounds", [](SerialSetupValues &v) { v.Page = 1; v.ResponseDelayIp = "0"; }, kmmModbusTcp, 25, 20, 40},
    {"RtuOverTcp", [](SerialSetupValues &v) { v.Page = 1; v.ProtocolIndex = 1; }, kmmTcpIp, 25, 200, 400},
};

// These names are plain labels and distinct, so param.name serves directly.
INSTANTIATE_TEST_SUITE_P(Values, Scaling, ::testing::ValuesIn(kScaling),
                         [](const auto &info) { return std::string(info.param.name); });

// List indexes become link values: baud index 0 is 1200, parity index 2 is even, stop bits index 1
// is two, port index 3 is port 4; with echo and RTS on, the interface is RS485 where the defaults
// give RS232.
TEST_F(Controller, SerialListsAndTcpEndpointFromValues)
{
    SerialSetupValues v;
    v.BaudIndex = 0;
    v.ParityIndex = 2;
    v.StopBitsIndex = 1;
    v.EchoBack = true;
    v.Rts = true;
    v.PortIndex = 3;
    v.IpAddress = QStringLiteral("127.0.0.1");
    v.TcpPort = QStringLiteral("1502");
    controller.SetValues(v);
    TKroModbus_Settings s = controller.LinkSettings();
    EXPECT_EQ(s.SerialBaud, 1200u);
    EXPECT_EQ(s.SerialParity, mspEven);
    EXPECT_EQ(s.SerialStopBits, msbTwo);
    EXPECT_TRUE(s.SerialEcho);
    EXPECT_EQ(s.SerialInterface, msiRs485);
    EXPECT_EQ(s.SerialPort, 4);

    v.ParityIndex = 1;
    // Index 99 is past the end of the baud list and is limited to its last entry, 38400.
    v.BaudIndex = 99; // a list index that cannot be: limited
    v.Page = 1;
    controller.SetValues(v);
    s = controller.LinkSettings();
    EXPECT_EQ(s.Medium, kmmModbusTcp);
    EXPECT_EQ(s.TcpHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.TcpPort, 1502);
    // Back on page 0 the serial fields set earlier in v still apply, so switching pages drops
    // neither side's values.
    v.Page = 0;
    controller.SetValues(v);
    s = controller.LinkSettings();
    EXPECT_EQ(s.SerialParity, mspOdd);
    EXPECT_EQ(s.SerialBaud, 38400u);
}

// ---- Connection types ------------------------------------------------------------------------

TEST(ConnectionTypes, CaptionsAndDescriptions)
{
    // Static lookups, so a plain TEST without the session fixture is enough.
    struct Case
    {
        int id;
        bool ethernet;
        const char *caption;
        const char *interfaceText;
        const char *connection;
    };
    // Id 3 shares id 1's caption; ids 5 and 0 give nothing; id 15 on Ethernet gives no caption or
    // interface but still the "Network" connection text.
    const Case cases[] = {
        {1, false, "Direct Link (RS485 Single Q740)", "RS485", ""},
        {13, false, "Multi-Drop (RS485 Network)", "RS485", "Network"},
        {12, false, "Multi-Drop (RS422 Network)", "RS422", "Network"},
        {4, true, "Direct IP (Ethernet Single Q740)", "Ethernet", ""},
        {14, true, "Multi-Drop (Ethernet Network)", "Ethernet", "Network"},
        {3, false, "Direct Link (RS485 Single Q740)", "RS485", ""},
        {2, true, "Direct IP (RS422 Single Q740)", "RS422", ""},
        {5, false, "", "", ""},
        {15, true, "", "", "Network"},
        {0, false, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(S::InterfaceCaption(c.id, c.ethernet), QString::fromLatin1(c.caption));
        QString interfaceText, connection;
        S::GetInterfaceDescription(c.id, interfaceText, connection);
        EXPECT_EQ(interfaceText, QString::fromLatin1(c.interfaceText));
        EXPECT_EQ(connection, QString::fromLatin1(c.connection));
    }
}

// Multi-drop is judged from the type of the active page only: serial types 13 and 12 and Ethernet
// type 14 are multi-drop, while the other page's type is ignored.
TEST_F(Controller, MultiDropAndTcpFollowTheActivePage)
{
    struct Case
    {
        int page;
        int serialType;
        int ethernetType;
        bool multiDrop;
        bool containsRs485;
    };
    const Case cases[] = {
        {0, 1, 14, false, true},  {0, 13, 4, true, true},   {0, 12, 4, true, false},
        {1, 13, 4, false, false}, {1, 1, 14, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << "/" << c.serialType << "/" << c.ethernetType);
        controller.SetValues(SerialSetupValues{.Page = c.page, .SerialType = c.serialType, .EthernetType = c.ethernetType});
        EXPECT_EQ(controller.IsModbusTcp(), c.page == 1);
        EXPECT_EQ(controller.IsMultiDrop(), c.multiDrop);
        EXPECT_EQ(controller.LinkSettings().MultiDrop, c.multiDrop) << "the link is opened knowing it";
        // The lower-case "rs485" matches the "RS485" interface text, so the check ignores case;
        // the RS422 type and every Ethernet page give false.
        EXPECT_EQ(controller.InterfaceTextContains(QStringLiteral("rs485")), c.containsRs485);
    }
}

// ---- Link lifetime ---------------------------------------------------------------------------

TEST_F(Controller, OpeningShowsOnlineEverywhere)
{
    // One listed device, but no PortDevice is loaded, so the open uses the port number.
    ports = {{QStringLiteral("/dev/ttyUSB0"), QString()}};
    controller.Load_Baud();
    controller.open_communications();
    EXPECT_TRUE(controller.LinkOpen());
    EXPECT_TRUE(linkState().DriveOnline);
    EXPECT_TRUE(controller.IsConnected());
    EXPECT_EQ(media, QList<LinkMedium>{LinkMedium::Serial});
    // No device of its own: the port goes by its number, which the serial transport maps to the
    // first device present.
    EXPECT_EQ(fake->params().portName, QStringLiteral("COM1"));
    EXPECT_EQ(fake->params().baudRate, 19200);
    // The event comes first, then the linkOpened signal makes the hooks set the button and then
    // refresh the status bar.
    EXPECT_EQ(log.lines, QStringList({"event:Communication ONLINE", "button:&ONLINE", "status"}));
    EXPECT_EQ(hooks.button.state, OnlineButtonState::ForOnline(true));
    EXPECT_EQ(hooks.button.state.Hint, QStringLiteral("Click here to go Offline!"));
    EXPECT_EQ(hooks.button.state.ImageIndex, 50);

    // Set by hand so the close can be seen to clear it.
    linkState().NetworkScanned = true;
    log.lines.clear();
    controller.Close_Communications();
    EXPECT_FALSE(controller.LinkOpen());
    EXPECT_FALSE(linkState().DriveOnline);
    EXPECT_FALSE(linkState().NetworkScanned);
    EXPECT_FALSE(fake->isOpen());
    EXPECT_EQ(log.lines, QStringList({"event:Communication OFFLINE", "button:&OFFLINE", "status"}));
    EXPECT_EQ(hooks.button.state, OnlineButtonState::ForOnline(false));
    EXPECT_EQ(hooks.button.state.Hint, QStringLiteral("Click here to go Online!"));
    EXPECT_EQ(hooks.button.state.ImageIndex, 49);
}

// A failed open leaves the offline display in place before the warning appears, for both the
// serial and the TCP page.
TEST_F(Controller, FailedOpenShowsOfflineBeforeTheWarning)
{
    struct Case
    {
        int page;
        const char *warning;
    };
    for (const Case &c : {Case{0, DriveSession::kSerialOpenFailed}, Case{1, DriveSession::kTcpOpenFailed}}) {
        SCOPED_TRACE(c.page);
        log.lines.clear();
        // Marked online first, so the failed open is seen to take the online state away.
        linkState().DriveOnline = true;
        // The host is given so that the TCP page has an endpoint to try.
        controller.SetValues(SerialSetupValues{.Page = c.page, .IpAddress = QStringLiteral("127.0.0.1")});
        fake->failOpen(QStringLiteral("Permission denied: add the user to the dialout group."));
        // Queues the expected warning; the base destructor fails the test if a queued prompt never
        // came.
        prompt.expect(QString::fromLatin1(c.warning));
        controller.open_communications();
        EXPECT_FALSE(controller.LinkOpen());
        EXPECT_FALSE(linkState().DriveOnline);
        // The prompt text is the session's warning, a blank line, then the reason the transport
        // gave for failing.
        EXPECT_EQ(log.lines, QStringList({"event:Communication OFFLINE", "button:&OFFLINE", "status",
                                          QStringLiteral("prompt:") + QString::fromLatin1(c.warning)
                                              + "\n\nPermission denied: add the user to the dialout group."}));
        EXPECT_EQ(prompt.shown().last().icon, PromptIcon::Warning);
    }
}

// ---- Window events ---------------------------------------------------------------------------

TEST_F(Controller, BusyCountIsHeldWhileShownOnly)
{
    // FormShow raises the polling busy count and FormClose lowers it, at most one step each: a
    // second show does not add and a second close does not go below zero.
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    controller.FormShow();
    EXPECT_EQ(pollingState().BusyCount.load(), 1);
    controller.FormShow(); // shown again without a close in between: still one
    EXPECT_EQ(pollingState().BusyCount.load(), 1);
    controller.FormClose();
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    controller.FormClose();
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
}

// MEDIUM 1 selects TCP; the values are loaded from the store, not from the window.
TEST_F(Controller, GoingOnlineWithoutTheWindowLoadsOpensAndLowersTheCount)
{
    put("MEDIUM", QStringLiteral("1"));
    put("ModbusTcp_Host", QStringLiteral("127.0.0.1"));
    put("ModbusTcp_Port", QStringLiteral("1502"));
    put("ADDRESS", QStringLiteral("9"));
    EXPECT_TRUE(controller.GoOnlineWithoutWindow());
    // The transport factory records the busy count at open time: it is 1 while opening and 0
    // afterwards.
    EXPECT_EQ(busyAtOpen, QList<int>{1}) << "the heartbeat stays away while the link opens";
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    EXPECT_EQ(media, QList<LinkMedium>{LinkMedium::Tcp});
    EXPECT_EQ(fake->params().host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(fake->params().tcpPort, 1502);
    EXPECT_EQ(linkState().CurrentDeviceAddress, 9);
    EXPECT_TRUE(linkState().DriveOnline);

    // Failing to go online lowers the count as well.
    fake->failOpen(QStringLiteral("refused"));
    prompt.expect(QString::fromLatin1(DriveSession::kTcpOpenFailed));
    EXPECT_FALSE(controller.GoOnlineWithoutWindow());
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
}

// FormShow loads the stored values and notes whether the drive was online at that moment.
TEST_F(Controller, ShowRemembersTheOnlineStateAndAddress)
{
    put("ADDRESS", QStringLiteral("17"));
    linkState().DriveOnline = true;
    controller.FormShow();
    EXPECT_TRUE(controller.WasOnlineAtShow());
    EXPECT_EQ(controller.Values().Address, QStringLiteral("17"));
    // Balances the busy count raised by FormShow.
    controller.FormClose();
}

// Accept applies the typed address, saves, then closes and reopens the link with one recorded 250
// ms pause between.
TEST_F(Controller, AcceptOpensWithTheTypedAddressAndSaves)
{
    controller.FormShow();
    SerialSetupValues v = controller.Values();
    v.Address = QStringLiteral("7");
    v.BaudIndex = 3;
    controller.SetValues(v);
    log.lines.clear();

    // The close logs OFFLINE even though the link was not open, then the open logs ONLINE and a
    // second event names the type: type 1 gives "RS485" with an empty connection text, hence the
    // trailing space.
    EXPECT_TRUE(controller.OkBtnClick());
    EXPECT_EQ(linkState().CurrentDeviceAddress, 7);
    EXPECT_EQ(sleeps, QList<int>{250});
    EXPECT_TRUE(controller.LinkOpen());
    // Baud index 3 gives 9600.
    EXPECT_EQ(fake->params().baudRate, 9600);
    EXPECT_EQ(log.lines, QStringList({"event:Communication OFFLINE", "button:&OFFLINE", "status",
                                      "event:Communication ONLINE", "button:&ONLINE", "status",
                                      "event:Communication ONLINE, RS485 "}));
    EXPECT_EQ(stored("ADDRESS"), QStringLiteral("7"));
    EXPECT_EQ(stored("BAUDRATE"), QStringLiteral("3"));
    controller.FormClose();
}

// The pause between closing and opening is a wait that keeps the message loop running; a click
// on Accept, Cancel or Test that comes in meanwhile is refused and changes nothing.
TEST_F(Controller, AcceptPausesWithTheMessageLoopRunningAndRefusesClicksMeanwhile)
{
    // A second controller keeps its own pause, so the wait goes through the ManualWaiter and its
    // onWait hook runs inside the pause.
    SerialSetupController window{session, store};
    wire(window, false);
    window.FormShow();
    SerialSetupValues v = window.Values();
    v.Address = QStringLiteral("7");
    window.SetValues(v);
    int nested = 0;
    waiter.onWait = [&](quint32 ms) {
        // Only the reopen pause runs the nested clicks; other waits pass through untouched.
        if (ms != S::kReopenPauseMs)
            return;
        ++nested;
        EXPECT_TRUE(window.IsReopening());
        EXPECT_FALSE(window.LinkOpen());
        // Accept and Cancel return false while reopening; the Test click is also refused, which
        // the single opened medium confirms below.
        EXPECT_FALSE(window.OkBtnClick());
        EXPECT_FALSE(window.CancelClick());
        window.TestComClick();
    };

    EXPECT_TRUE(window.OkBtnClick());
    EXPECT_EQ(nested, 1);
    EXPECT_TRUE(waiter.waits.contains(quint32(S::kReopenPauseMs)));
    EXPECT_FALSE(window.IsReopening());
    EXPECT_TRUE(window.LinkOpen());
    EXPECT_EQ(media.size(), 1) << "the refused clicks opened nothing";
    EXPECT_EQ(linkState().CurrentDeviceAddress, 7);
    EXPECT_EQ(stored("ADDRESS"), QStringLiteral("7"));
    // Cleared before FormClose because the hook refers to window and nested, which it must not
    // touch after this test.
    waiter.onWait = {};
    window.FormClose();
}

// Type 14 on page 1 gives interface "Ethernet" and connection "Network", which the event joins
// with a space.
TEST_F(Controller, AcceptOnAnEthernetNetworkNamesIt)
{
    controller.SetValues(SerialSetupValues{.Page = 1, .EthernetType = 14, .IpAddress = QStringLiteral("127.0.0.1")});
    EXPECT_TRUE(controller.OkBtnClick());
    EXPECT_EQ(hooks.events.last(), QStringLiteral("Communication ONLINE, Ethernet Network"));
    EXPECT_TRUE(controller.IsMultiDrop());
}

// Accept returns false when the open fails, and not even the settings key was created, so the save
// never ran.
TEST_F(Controller, AcceptThatCannotOpenKeepsTheWindowAndSavesNothing)
{
    fake->failOpen(QStringLiteral("gone"));
    prompt.expect(QString::fromLatin1(DriveSession::kSerialOpenFailed));
    EXPECT_FALSE(controller.OkBtnClick());
    EXPECT_FALSE(store.keyExists(kKey)) << "nothing is saved";
}

TEST_F(Controller, AcceptWithAnAddressOutOfRangeWarnsRestoresAndSaves)
{
    // Each typed address outside 1 to 254, empty or not a number, is handled the same way; the
    // store keeps values across iterations.
    for (const char *typed : {"0", "255", "", "x"}) {
        SCOPED_TRACE(typed);
        linkState().CurrentDeviceAddress = 12;
        SerialSetupValues v;
        v.Address = QString::fromLatin1(typed);
        v.ParityIndex = 2;
        controller.SetValues(v);
        prompt.expect(QString::fromLatin1(S::kAddressRange));
        const int beeps = prompt.beeps();
        // Accept still succeeds: the warning beeps once, the address falls back to the current
        // device address 12, the rest is saved with it, and the link is not reopened.
        EXPECT_TRUE(controller.OkBtnClick());
        EXPECT_EQ(prompt.beeps(), beeps + 1);
        EXPECT_EQ(controller.Values().Address, QStringLiteral("12"));
        EXPECT_EQ(linkState().CurrentDeviceAddress, 12);
        EXPECT_EQ(stored("PARITY"), QStringLiteral("2")) << "the other settings are saved";
        EXPECT_EQ(stored("ADDRESS"), QStringLiteral("12"));
        EXPECT_TRUE(media.isEmpty()) << "the link is not reopened";
    }
}

TEST_F(Controller, CancelAfterATestOnAWindowShownOfflineClosesTheLink)
{
    // The value the fake drive answers at the register that the test reads.
    drive.registers[0x0D01] = 150;
    controller.FormShow();
    // The window was shown offline, yet Test opens the link and leaves it open.
    controller.TestComClick();
    ASSERT_TRUE(controller.LinkOpen()) << "the link stays open after a test";
    // Cancel on a window shown offline closes what Test opened, without opening anything else.
    controller.CancelClick();
    EXPECT_FALSE(controller.LinkOpen());
    EXPECT_FALSE(linkState().DriveOnline);
    EXPECT_EQ(media.size(), 1);
    controller.FormClose();
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
}

TEST_F(Controller, CancelOnAWindowShownOnlineReopensWithTheSavedSettings)
{
    // Saved BAUDRATE 2 is 4800 and ADDRESS 5; the link is opened with them before the window is
    // shown, so the window is shown online.
    put("BAUDRATE", QStringLiteral("2"));
    put("ADDRESS", QStringLiteral("5"));
    controller.Load_Baud();
    controller.open_communications();
    controller.FormShow();
    SerialSetupValues v = controller.Values();
    v.BaudIndex = 0;
    v.Address = QStringLiteral("99");
    controller.SetValues(v);

    // Cancel reloads the saved values and reopens with them; the edited baud 1200 and address 99
    // are dropped.
    controller.CancelClick();
    EXPECT_TRUE(controller.LinkOpen());
    EXPECT_EQ(fake->params().baudRate, 4800) << "the edits are dropped";
    EXPECT_EQ(controller.Values().Address, QStringLiteral("5"));
    EXPECT_EQ(linkState().CurrentDeviceAddress, 5);
    EXPECT_EQ(hooks.events.last(), QStringLiteral("Communication ONLINE, RS485 "));
    EXPECT_EQ(stored("BAUDRATE"), QStringLiteral("2")) << "Cancel saves nothing";
    // MEDIUM is one of the nineteen names Save_Baud always writes, so its absence shows Cancel
    // never saved.
    EXPECT_EQ(stored("MEDIUM"), QStringLiteral("<missing>"));
    controller.FormClose();
}

// ---- Test ------------------------------------------------------------------------------------

TEST_F(Controller, TestReadsTheSoftwareVersionTenTimes)
{
    drive.registers[0x0D01] = 150;
    SerialSetupValues v;
    v.Address = QStringLiteral("1");
    controller.SetValues(v);
    QList<int> percents;
    QStringList texts;
    // Progress comes once before the reads and once after each of the ten reads, as 0 to 100 in
    // steps of ten with texts "N %".
    controller.TestComClick([&](int percent, const QString &text) {
        percents << percent;
        texts << text;
    });
    EXPECT_EQ(percents, QList<int>({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(texts.first(), QStringLiteral("0 %"));
    EXPECT_EQ(texts.last(), QStringLiteral("100 %"));
    // Ten identical requests to the test register at unit 1, after one 250 ms pause for opening.
    EXPECT_EQ(drive.requestLog(), QStringList(10, QStringLiteral("f3 0D01 x1")));
    EXPECT_EQ(sleeps, QList<int>{250});
    EXPECT_TRUE(controller.LinkOpen());
}

TEST_F(Controller, TestUsesTheTypedAddress)
{
    // A second fake drive on the same transport answers as unit 9, so the requests it logs show
    // which unit the test addressed.
    FakeDrive other(fake, 9);
    other.registers[0x0D01] = 150;
    controller.SetValues(SerialSetupValues{.Address = QStringLiteral("9")});
    int last = -1;
    controller.TestComClick([&](int percent, const QString &) { last = percent; });
    EXPECT_EQ(last, 100);
    ASSERT_EQ(other.requests.size(), 10);
    EXPECT_EQ(other.requests.first().unit, 9);
    // The typed address is used only for the test reads; the session's device address keeps its
    // earlier value.
    EXPECT_EQ(linkState().CurrentDeviceAddress, 1) << "the test does not change the device address";
}

TEST_F(Controller, TestStopsAtTheFirstFailedRead)
{
    drive.registers[0x0D01] = 150;
    // The hook runs as each request arrives; from the fourth one on, the register is refused, so
    // only three reads succeed.
    drive.onRequest = [&](const DriveRequest &) {
        if (drive.requests.size() == 4)
            drive.refused = {0x0D01};
    };
    // The one error dialog answer; the fixture fails the test if a dialog comes with no answer
    // queued.
    answers = {meaAbort};
    int last = -1;
    controller.TestComClick([&](int percent, const QString &) { last = percent; });
    // Three successful reads give 30; the fourth fails, its dialog is answered Abort, and no fifth
    // request is sent.
    EXPECT_EQ(last, 30);
    EXPECT_EQ(log.lines.last(), QStringLiteral("dialog:Illegal data address."));
    EXPECT_EQ(drive.requests.size(), 4);
}

TEST_F(Controller, TestCancelEndsTheReadsWithoutADialog)
{
    drive.registers[0x0D01] = 150;
    // CancelTest is called while the third request is served; its reply still counts, and no
    // further request is sent.
    drive.onRequest = [&](const DriveRequest &) {
        if (drive.requests.size() == 3)
            controller.CancelTest();
    };
    int last = -1;
    controller.TestComClick([&](int percent, const QString &) { last = percent; });
    EXPECT_EQ(last, 30) << "the read whose reply was there counts";
    EXPECT_EQ(drive.requests.size(), 3);
    EXPECT_TRUE(controller.TestCancelled());

    // The next test starts afresh.
    drive.onRequest = nullptr;
    controller.TestComClick([&](int percent, const QString &) { last = percent; });
    EXPECT_EQ(last, 100);
}

TEST_F(Controller, TestRefusesAddressesOutsideOneTo254)
{
    // The refused address 0 is replaced in the values by the current device address 3, after the
    // range warning.
    linkState().CurrentDeviceAddress = 3;
    controller.SetValues(SerialSetupValues{.Address = QStringLiteral("0")});
    prompt.expect(QString::fromLatin1(S::kAddressRange));
    controller.TestComClick();
    EXPECT_TRUE(media.isEmpty()) << "nothing is opened";
    EXPECT_TRUE(drive.requests.isEmpty());
    EXPECT_EQ(controller.Values().Address, QStringLiteral("3"));
}

TEST_F(Controller, TestReadCanBeReplaced)
{
    QList<int> addresses;
    // The replacement receives the typed address and a pointer to the cancel flag; returning false
    // stops the reads.
    controller.setTestRead([&](quint8 address, const bool *cancel) {
        EXPECT_NE(cancel, nullptr);
        addresses << address;
        return addresses.size() < 5;
    });
    controller.SetValues(SerialSetupValues{.Address = QStringLiteral("254")});
    int last = -1;
    controller.TestComClick([&](int percent, const QString &) { last = percent; });
    // Address 254 is accepted as the upper bound; the fifth call returns false, so four reads
    // count and progress ends at 40.
    EXPECT_EQ(addresses, QList<int>(5, 254));
    EXPECT_EQ(last, 40);
}

TEST_F(Controller, HelpShowsItsTopic)
{
    // The topic reaches the help hook wired by the fixture, which logs it.
    controller.HelpClick();
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("help:Establish_Communication")});
}

// ---- Register services through the window's link ---------------------------------------------

TEST_F(Controller, ErrorsArePostedAndTheIgnoreOptionIsHonoured)
{
    // Registers read through the session use the link this controller opened.
    controller.open_communications();
    drive.refused = {0x2520};
    quint16 value = 0;

    // With Abort answered, the read fails and the main window's event log receives the error text.
    answers = {meaAbort};
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x2520, value));
    EXPECT_EQ(hooks.events.last(), QStringLiteral("Communication Error: Illegal data address."));

    // Part of the shared state that FreshSharedState resets for every test; with it set, no dialog
    // is shown (none is queued) and the failure is only flagged through ignored.
    programOptions().IgnoreParameterCommErrors = true;
    bool ignored = false;
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x2520, value, ignored, {}, nullptr));
    EXPECT_TRUE(ignored) << "no dialog with the option set";

    // The PLC status comes from this register of the fake drive.
    drive.registers[0xA600] = 1;
    quint16 state = 0;
    session.Plc().PLC_STATUS(1, state);
    EXPECT_EQ(state, 1);
}

} // namespace
} // namespace q740::test
