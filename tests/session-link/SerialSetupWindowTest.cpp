// The "Communication Setup" window and the link error dialog offscreen: captions, hidden controls,
// edit lengths and key filters, edits limited when left, the settings shown when the window is
// shown, its buttons (Accept, Cancel and Escape, Test with its progress and disabled controls,
// Help) and the error dialog's answers.

#include "LinkWindowTestBase.h"

#include "link/ErrForm.h"
#include "session/SerialSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace q740::test {
namespace {

// Fixture that gives each test a fresh TSerialSetup over the base's session and store, with the
// window's controller passed to the base's wire() before any test body touches the window.
class Window : public LinkWindowTestBase
{
protected:
    Window() { wire(window.Controller()); }
    // Hiding on teardown keeps a window a test left shown from staying visible. The show/hide
    // tests below show that hiding also returns the polling busy count to zero.
    ~Window() override { window.hide(); }

    // Looks up a control by object name after forcing the controls to be built, since the window
    // creates them only at first show and would otherwise have no children. A missing name is a
    // non-fatal failure that returns nullptr, so callers that dereference the result assert first.
    template<typename T>
    T *child(const char *name)
    {
        window.ensureBuilt();
        T *widget = window.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(name); }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }

    // Built from the base's session and store, which already exist because base members are
    // constructed before this one.
    TSerialSetup window{session, nullptr, store};
};

TEST_F(Window, CaptionsAndHiddenControls)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Communication Setup"));

    struct TypeCase
    {
        const char *name;
        const char *caption;
        bool hidden;
        bool checked;
    };
    // Only the RS422 option is hidden. On each tab the first option is the one checked by default:
    // Rs232L on Serial and optModbTcp on Ethernet.
    const TypeCase types[] = {
        {"Rs232L", "Direct Link (RS485 Single Q740)", false, true},
        {"Rs485L", "Multi-Drop (RS485 Network)", false, false},
        {"Rs422L", "Multi-Drop (RS422 Network)", true, false},
        {"optModbTcp", "Direct IP (Ethernet Single Q740)", false, true},
        {"optModbTcp_Mult", "Multi-Drop (Ethernet Network)", false, false},
    };
    for (const TypeCase &t : types) {
        SCOPED_TRACE(t.name);
        QRadioButton *radio = child<QRadioButton>(t.name);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->text(), QString::fromLatin1(t.caption));
        EXPECT_EQ(radio->isHidden(), t.hidden);
        EXPECT_EQ(radio->isChecked(), t.checked);
    }

    auto *pages = child<QTabWidget>("CommunicationPage");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Serial"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Ethernet"));

    const std::pair<const char *, QStringList> lists[] = {
        {"BaudR", {"1200", "2400", "4800", "9600", "19200", "38400"}},
        {"Parity", {"No Parity", "Odd Parity", "Even Parity"}},
        {"StopBits", {"1 Stop Bit", "2 Stop Bits"}},
        {"DataFormat", {"8 Bits", "7 Bits"}},
        {"cboModbTcp_Medm", {"Modbus TCP", "Modbus over TCP"}},
    };
    for (const auto &[name, items] : lists) {
        auto *box = child<QComboBox>(name);
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        EXPECT_EQ(texts, items) << name;
    }
    // ComPort is editable so a device missing from the listed ports can still be typed, as
    // ControlsReachTheController does with /dev/pts/7.
    EXPECT_TRUE(child<QComboBox>("DataFormat")->isHidden());
    EXPECT_TRUE(child<QLabel>("Perc")->isHidden());
    EXPECT_TRUE(child<QComboBox>("ComPort")->isEditable());

    // These lengths bound what can be typed before leaving an edit limits it. For example, Address
    // takes up to three digits, so 999 fits and is then cut to 254.
    const std::pair<const char *, int> lengths[] = {{"Address", 3},         {"Transmit_Delay", 4},
                                                    {"Response", 4},        {"Transmit_Delay_Ip", 4},
                                                    {"Response_Delay_Ip", 4}, {"FixedPort502", 5},
                                                    {"IpAddr", 20}};
    for (const auto &[name, length] : lengths)
        EXPECT_EQ(edit(name)->maxLength(), length) << name;

    // Group titles are gathered from the whole window, so only their text is checked, leading and
    // trailing spaces included (two after "Timing"), not where the groups sit.
    QStringList groups;
    for (QGroupBox *group : window.findChildren<QGroupBox *>())
        groups << group->title();
    for (const char *title : {" Connection Type ", " Communication Settings ", " Connection Timing  ",
                              " Address Selection "})
        EXPECT_TRUE(groups.contains(QString::fromLatin1(title))) << title;

    // Labels are matched by text alone, so a label that moves stays unnoticed as long as its text
    // exists somewhere in the window.
    QStringList labels;
    for (QLabel *l : window.findChildren<QLabel *>())
        labels << l->text();
    for (const char *text : {"Port", "Baud Rate (09-02)", "Stop Bits (09-03)", "Parity (09-04)", "Data Bits (A167)",
                             "Transmission Delay", "Response Delay", "Modbus Address (09-00)", "Protocol",
                             "IP Address", "0%", "100%"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
    EXPECT_TRUE(labels.contains(QStringLiteral(
        "Q740 communication settings have to match Ethernet gateway communication port settings. Ethernet "
        "communication option uses the \"Communication Settings\" and \"Address Selection\" located under the "
        "Serial tab.")));

    EXPECT_EQ(child<QCheckBox>("EchoB")->text(), QStringLiteral("Echo Back Suppression"));
    EXPECT_EQ(child<QCheckBox>("Usb")->text(), QStringLiteral("RTS Control"));
    // The captions include their ampersands, so the accelerator letter of each button is part of
    // the check.
    const std::pair<const char *, const char *> buttons[] = {{"TestCom", "&Test"},
                                                             {"bibCnclTest", "Ca&ncel"},
                                                             {"HelpBtn", "&Help"},
                                                             {"OkBtn", "&Accept - Open Comm."},
                                                             {"CancelBtn", "&Cancel - Close Comm."}};
    for (const auto &[name, text] : buttons)
        EXPECT_EQ(button(name)->text(), QString::fromLatin1(text)) << name;
    // A 0..100 range makes the bar's value a percentage, which the Test run below drives to 100
    // and a cancelled run leaves at 20.
    auto *bar = child<QProgressBar>("PBar1");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
}

// The window is made at start-up but its controls only when it is first shown; the settings the
// main window loads and saves before then pass through unchanged.
TEST_F(Window, ControlsAreBuiltAtFirstShowAndSettingsPassThroughBefore)
{
    // Before the first show the window has no child widgets at all, not just hidden ones.
    EXPECT_FALSE(window.isBuilt());
    EXPECT_TRUE(window.findChildren<QWidget *>().isEmpty());

    const std::pair<const char *, const char *> settings[] = {
        {"BAUDRATE", "4"},         {"MEDIUM", "1"}, {"ModbusTcp_Interface", "14"}, {"ModbusTcp_Host", "127.0.0.1"},
        {"ModbusTcp_Port", "5020"}, {"ADDRESS", "7"}, {"PORTDEVICE", "/dev/pts/3"}};
    for (const auto &[name, text] : settings)
        put(name, QString::fromLatin1(text));
    // While the controls do not exist, loading and saving work on the held values alone. The loop
    // after Save_Baud checks that every stored text returns unchanged, including "/dev/pts/3",
    // which no control has held yet.
    EXPECT_TRUE(window.Load_Baud());
    // MEDIUM "1" together with ModbusTcp_Interface "14" makes the window report Modbus TCP and
    // multi-drop, the same reading the next test makes after a show.
    EXPECT_TRUE(window.IsModbusTcp());
    EXPECT_TRUE(window.IsMultiDrop());
    EXPECT_TRUE(window.Save_Baud());
    EXPECT_FALSE(window.isBuilt());
    for (const auto &[name, text] : settings)
        EXPECT_EQ(stored(name), QString::fromLatin1(text)) << name;
    EXPECT_EQ(window.ControlValues().IpAddress, QStringLiteral("127.0.0.1"));
    // No device listing happens while the window is unbuilt.
    EXPECT_EQ(portListings, 0);

    // The first show builds the controls and fills them from the held values. BAUDRATE "4" selects
    // index 4, which is "19200" in the BaudR list above.
    window.show();
    EXPECT_TRUE(window.isBuilt());
    EXPECT_EQ(child<QComboBox>("BaudR")->currentIndex(), 4);
    EXPECT_EQ(edit("IpAddr")->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(edit("FixedPort502")->text(), QStringLiteral("5020"));
    EXPECT_TRUE(child<QRadioButton>("optModbTcp_Mult")->isChecked());
    window.hide();
}

TEST_F(Window, ShowLoadsTheSettingsAndHoldsTheBusyCount)
{
    // Fake device list for the port combo. portListings counts how many times the window asks for
    // it.
    ports = {{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("USB serial")}};
    put("BAUDRATE", QStringLiteral("2"));
    put("MEDIUM", QStringLiteral("1"));
    put("ModbusTcp_Interface", QStringLiteral("14"));
    put("ModbusTcp_Medium", QStringLiteral("1"));
    put("ECHOBACK", QStringLiteral("1"));
    put("ModbusTcp_Host", QStringLiteral("127.0.0.1"));
    put("ADDRESS", QStringLiteral("42"));
    put("PORTDEVICE", QStringLiteral("/dev/pts/3"));

    // Showing raises the busy count to 1 and holds it until hide, which the end of this test
    // checks.
    window.show();
    EXPECT_EQ(pollingState().BusyCount.load(), 1);
    // BAUDRATE "2" is an index into the BaudR items, so it selects "4800".
    EXPECT_EQ(child<QComboBox>("BaudR")->currentIndex(), 2);
    // An Ethernet medium opens the window on tab 1.
    EXPECT_EQ(child<QTabWidget>("CommunicationPage")->currentIndex(), 1);
    EXPECT_TRUE(child<QRadioButton>("optModbTcp_Mult")->isChecked());
    EXPECT_EQ(child<QComboBox>("cboModbTcp_Medm")->currentIndex(), 1);
    EXPECT_TRUE(child<QCheckBox>("EchoB")->isChecked());
    EXPECT_EQ(edit("IpAddr")->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(edit("Address")->text(), QStringLiteral("42"));
    auto *port = child<QComboBox>("ComPort");
    // The stored device is shown as the port text even though it is not one of the listed ports.
    EXPECT_EQ(port->currentText(), QStringLiteral("/dev/pts/3"));
    EXPECT_EQ(portListings, 0) << "the devices are not listed for the Ethernet page";
    EXPECT_TRUE(window.IsModbusTcp());
    EXPECT_TRUE(window.IsMultiDrop());
    EXPECT_EQ(window.Controller().LinkSettings().Medium, kmmTcpIp);

    // Changing to the Serial tab lists the devices once. The listed ttyUSB0 is offered, but the
    // stored device stays current. Leaving the tab and coming back does not list them again while
    // the window stays shown.
    child<QTabWidget>("CommunicationPage")->setCurrentIndex(0);
    EXPECT_GE(port->findText(QStringLiteral("/dev/ttyUSB0")), 0) << "the devices present are offered";
    EXPECT_EQ(port->currentText(), QStringLiteral("/dev/pts/3"));
    EXPECT_EQ(portListings, 1);
    child<QTabWidget>("CommunicationPage")->setCurrentIndex(1);
    child<QTabWidget>("CommunicationPage")->setCurrentIndex(0);
    EXPECT_EQ(portListings, 1) << "once per showing";

    window.hide();
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
}

TEST_F(Window, SerialPageShowsTheDeviceOfThePortNumberWhenNoneIsNamed)
{
    // With no PORTDEVICE stored, PORT "1" counts from zero into the listed devices: of ttyS0 and
    // ttyS1 it picks ttyS1. Here the listing happens at show.
    ports = {{QStringLiteral("/dev/ttyS0"), QString()}, {QStringLiteral("/dev/ttyS1"), QString()}};
    put("PORT", QStringLiteral("1"));
    window.show();
    EXPECT_EQ(child<QComboBox>("ComPort")->currentText(), QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(portListings, 1);
    window.hide();
}

// The controller reads the controls without a show, because child() builds them on demand.
TEST_F(Window, ControlsReachTheController)
{
    child<QTabWidget>("CommunicationPage")->setCurrentIndex(1);
    EXPECT_TRUE(window.IsModbusTcp());
    child<QRadioButton>("optModbTcp_Mult")->setChecked(true);
    EXPECT_TRUE(window.IsMultiDrop());
    child<QTabWidget>("CommunicationPage")->setCurrentIndex(0);
    // Parity index 2 is "Even Parity", giving mspEven. Checking "RTS Control" turns
    // SerialInterface into msiRs485. The Serial tab with the default Rs232L option is not
    // multi-drop.
    child<QComboBox>("Parity")->setCurrentIndex(2);
    child<QCheckBox>("Usb")->setChecked(true);
    child<QComboBox>("ComPort")->setEditText(QStringLiteral("/dev/pts/7"));
    const TKroModbus_Settings s = window.Controller().LinkSettings();
    EXPECT_EQ(s.SerialParity, mspEven);
    EXPECT_EQ(s.SerialInterface, msiRs485);
    EXPECT_EQ(s.SerialDevice, QStringLiteral("/dev/pts/7"));
    EXPECT_FALSE(window.IsMultiDrop());
}

// The delays are typed as counts of steps: the unit beside each box names the step, and the time
// the link waits is the count times that step.
TEST_F(Window, EachDelayUnitGivesTheTimeTheLinkWaits)
{
    // Each case names the tab to show, the delay edit, the unit text expected beside it, and
    // whether it feeds the response timeout or the delay between commands.
    const struct
    {
        int page;
        const char *edit;
        const char *unit;
        bool response;
    } cases[] = {
        {0, "Transmit_Delay", "x 25 ms", false},
        {0, "Response", "x 10 ms", true},
        {1, "Transmit_Delay_Ip", "x 25 ms", false},
        {1, "Response_Delay_Ip", "x 10 ms", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        child<QTabWidget>("CommunicationPage")->setCurrentIndex(c.page);
        QLineEdit *e = edit(c.edit);
        // The unit is found as the grid cell just right of the edit, so moving the label to
        // another cell fails the test.
        auto *grid = qobject_cast<QGridLayout *>(e->parentWidget()->layout());
        ASSERT_NE(grid, nullptr);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(e), &row, &column, &rowSpan, &columnSpan);
        auto *unit = qobject_cast<QLabel *>(grid->itemAtPosition(row, column + 1)->widget());
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->text(), QString::fromLatin1(c.unit));
        // The step is the second space-separated word of the unit: "x 25 ms" gives 25.
        const int stepMs = unit->text().section(QLatin1Char(' '), 1, 1).toInt();

        // Typing 7 gives 7 × 25 = 175 ms for a transmit delay and 7 × 10 = 70 ms for a response
        // delay.
        e->setText(QStringLiteral("7"));
        // Emitting editingFinished stands in for leaving the edit, which is when the window takes
        // the typed value.
        emit e->editingFinished();
        const TKroModbus_Settings s = window.Controller().LinkSettings();
        EXPECT_EQ(c.response ? s.Timeout.Response : s.Delay.BetweenCommands, quint32(7 * stepMs));
    }
}

TEST_F(Window, LeavingAnEditLimitsIt)
{
    struct Case
    {
        const char *edit;
        const char *typed;
        const char *left;
    };
    // Leaving an edit clamps it to its range: Address 1..254 (empty becomes 1), Transmit_Delay at
    // most 100, Response 1..2000, the Ethernet transmit delay at most 200, and the Ethernet
    // response delay at least 2. The port is at most 65535 and drops leading zeros. An address
    // gains zero octets, each octet is capped at 255, and an empty address becomes 192.168.1.100.
    const Case cases[] = {
        {"Address", "999", "254"},           {"Address", "0", "1"},           {"Address", "", "1"},
        {"Transmit_Delay", "500", "100"},    {"Response", "0", "1"},          {"Response", "2500", "2000"},
        {"Transmit_Delay_Ip", "999", "200"}, {"Response_Delay_Ip", "1", "2"}, {"FixedPort502", "99999", "65535"},
        {"FixedPort502", "0502", "502"},     {"IpAddr", "10.1", "10.1.0.0"},  {"IpAddr", "300.1.2.3", "255.1.2.3"},
        {"IpAddr", "", "192.168.1.100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.typed);
        QLineEdit *e = edit(c.edit);
        e->setText(QString::fromLatin1(c.typed));
        emit e->editingFinished();
        EXPECT_EQ(e->text(), QString::fromLatin1(c.left));
    }
    // The last IpAddr case leaves the default in the edit, and the controller's values carry it,
    // so the limited text reaches the controller as well.
    EXPECT_EQ(window.Controller().Values().IpAddress, QStringLiteral("192.168.1.100"));
}

TEST_F(Window, NumberEditsTakeDigitsOnly)
{
    QLineEdit *address = edit("Address");
    address->clear();
    // keyClicks sends real key events, so the edit's filter applies. Letters and '-' are dropped,
    // leaving "12".
    QTest::keyClicks(address, QStringLiteral("1a-2"));
    EXPECT_EQ(address->text(), QStringLiteral("12"));
    QLineEdit *ip = edit("IpAddr");
    ip->clear();
    // The address edit keeps digits and dots only: the comma and the 'x' vanish, so "127.0,0.x1"
    // becomes "127.00.1".
    QTest::keyClicks(ip, QStringLiteral("127.0,0.x1"));
    EXPECT_EQ(ip->text(), QStringLiteral("127.00.1"));
}

// Accept opens the link at the typed address 5, saves that address, closes with Accepted, releases
// the busy count, and sets the main button's caption to "&ONLINE".
TEST_F(Window, AcceptOpensSavesAndCloses)
{
    window.show();
    edit("Address")->setText(QStringLiteral("5"));
    button("OkBtn")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.LinkOpen());
    EXPECT_TRUE(linkState().DriveOnline);
    EXPECT_EQ(linkState().CurrentDeviceAddress, 5);
    EXPECT_EQ(stored("ADDRESS"), QStringLiteral("5"));
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    EXPECT_EQ(hooks.button.state.Caption, QStringLiteral("&ONLINE"));
}

TEST_F(Window, AcceptThatCannotOpenStaysShown)
{
    window.show();
    // When opening fails, the expected serial-open message is prompted, and the window stays shown
    // with its busy count still held.
    fake->failOpen(QStringLiteral("no such device"));
    prompt.expect(QString::fromLatin1(DriveSession::kSerialOpenFailed));
    button("OkBtn")->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(pollingState().BusyCount.load(), 1);
}

TEST_F(Window, EscapeCancelsAndCloseBoxOnlyCloses)
{
    // A scripted value at 0x0D01 lets the Test reads succeed, which leaves the link open.
    drive.registers[0x0D01] = 150;
    window.show();
    // The link was closed when the window was shown, and that is what makes Escape close the link
    // the Test opened.
    ASSERT_FALSE(window.Controller().WasOnlineAtShow());
    button("TestCom")->click();
    ASSERT_TRUE(window.LinkOpen());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.LinkOpen()) << "Escape is Cancel, which closes a link the window did not find open";
    EXPECT_EQ(pollingState().BusyCount.load(), 0);

    window.show();
    button("TestCom")->click();
    ASSERT_TRUE(window.LinkOpen());
    // The close box hides the window and releases the busy count, but unlike Escape it leaves the
    // link open.
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.LinkOpen()) << "the close box keeps the link as the test left it";
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
}

TEST_F(Window, TestShowsProgressAndDisablesTheControls)
{
    drive.registers[0x0D01] = 150;
    window.show();
    struct Seen
    {
        bool ok, cancel, help, test, page, cancelTest;
    };
    QList<Seen> seen;
    // Replaces the read the Test makes. Each call records which controls are enabled at that
    // moment, then reads register 0x0D01 through the session with the caller's cancel flag.
    window.Controller().setTestRead([&](quint8 address, const bool *cancel) {
        seen.append({button("OkBtn")->isEnabled(), button("CancelBtn")->isEnabled(), button("HelpBtn")->isEnabled(),
                     button("TestCom")->isEnabled(), child<QTabWidget>("CommunicationPage")->isEnabled(),
                     button("bibCnclTest")->isEnabled()});
        quint16 version = 0;
        return session.Registers().ReadHoldingRegister(address, 0x0D01, version, TKroModbus_Options(), cancel);
    });

    button("TestCom")->click();
    // A serial Test makes ten reads. Each one moves the bar by 10, so finishing gives 100 and "100
    // %".
    ASSERT_EQ(seen.size(), 10);
    const Seen &serial = seen.first();
    // While a serial Test runs, every control is disabled except its own Cancel.
    EXPECT_FALSE(serial.ok || serial.cancel || serial.help || serial.test || serial.page);
    EXPECT_TRUE(serial.cancelTest) << "a serial test can be cancelled";
    EXPECT_EQ(child<QProgressBar>("PBar1")->value(), 100);
    EXPECT_EQ(child<QLabel>("Perc")->text(), QStringLiteral("100 %"));
    // When the run ends, every button and the tab widget are enabled again.
    for (const char *name : {"OkBtn", "CancelBtn", "HelpBtn", "TestCom", "bibCnclTest"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QTabWidget>("CommunicationPage")->isEnabled());

    seen.clear();
    child<QTabWidget>("CommunicationPage")->setCurrentIndex(1);
    edit("IpAddr")->setText(QStringLiteral("127.0.0.1"));
    child<QComboBox>("cboModbTcp_Medm")->setCurrentIndex(1); // RTU frames, which the scripted drive reads
    button("TestCom")->click();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_FALSE(seen.first().cancelTest) << "an Ethernet test cannot be cancelled";
    // Cancel is enabled again once an Ethernet run ends.
    EXPECT_TRUE(button("bibCnclTest")->isEnabled());
}

TEST_F(Window, TestCancelButtonStopsTheReads)
{
    drive.registers[0x0D01] = 150;
    window.show();
    // Clicking Cancel from inside the drive's request hook, when the second request arrives, stops
    // the run after two reads. The bar then stands at 2 × 10 = 20.
    drive.onRequest = [&](const DriveRequest &) {
        if (drive.requests.size() == 2)
            button("bibCnclTest")->click();
    };
    button("TestCom")->click();
    EXPECT_EQ(drive.requests.size(), 2);
    EXPECT_EQ(child<QProgressBar>("PBar1")->value(), 20);
}

TEST_F(Window, HelpAsksForItsTopic)
{
    // The help request is recorded in the log as "help:" followed by its topic.
    button("HelpBtn")->click();
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("help:Establish_Communication")});
}

// ---- Error dialog ----------------------------------------------------------------------------

TEST(ErrFormTest, AnswersByButton)
{
    TErrForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Error Detected"));
    EXPECT_EQ(form.RetryButton()->text(), QStringLiteral("&Retry"));
    EXPECT_EQ(form.RetryButton()->toolTip(), QStringLiteral("Send command again"));
    EXPECT_EQ(form.AbortButton()->text(), QStringLiteral("&Abort"));
    EXPECT_EQ(form.AbortButton()->toolTip(), QStringLiteral("Abort transmission"));
    EXPECT_EQ(form.IgnoreButton()->text(), QStringLiteral("&Ignore"));
    EXPECT_EQ(form.IgnoreButton()->toolTip(), QStringLiteral("Ignore error and continue"));
    QStringList labels;
    for (QLabel *l : form.findChildren<QLabel *>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Communication Error")));

    // Escape, the close box and a click on a disabled Ignore all answer Abort. The disabled click
    // does nothing, so that case calls reject() itself to end the dialog.
    struct Case
    {
        const char *name;
        bool allowIgnore;
        std::function<void(TErrForm &)> press;
        TKroModbus_ErrorEventAction expected;
    };
    const Case cases[] = {
        {"Retry", false, [](TErrForm &f) { f.RetryButton()->click(); }, meaRetry},
        {"Abort", false, [](TErrForm &f) { f.AbortButton()->click(); }, meaAbort},
        {"Escape", false, [](TErrForm &f) { QTest::keyClick(&f, Qt::Key_Escape); }, meaAbort},
        {"CloseBox", false, [](TErrForm &f) { f.close(); }, meaAbort},
        {"IgnoreDisabled", false, [](TErrForm &f) { f.IgnoreButton()->click(); f.reject(); }, meaAbort},
        {"Ignore", true, [](TErrForm &f) { f.IgnoreButton()->click(); }, meaIgnore},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool enabled = false;
        // Ask() blocks in the dialog's own loop, so the checks and the press are queued to run
        // inside it. They capture the shown message and whether Ignore was enabled before
        // pressing.
        QTimer::singleShot(0, &form, [&] {
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.ErrMes2()->text(), QStringLiteral("Q740 busy."));
            enabled = form.IgnoreButton()->isEnabled();
            c.press(form);
        });
        EXPECT_EQ(form.Ask(QStringLiteral("Q740 busy."), c.allowIgnore), c.expected);
        EXPECT_EQ(enabled, c.allowIgnore);
        // Every answer hides the form, so the same form can be asked again for the next case.
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(Window, RegisterErrorsAskTheErrorDialog)
{
    TErrForm form;
    // The session's error prompt is routed to the real error form.
    session.setErrorPrompt(
        [&form](const QString &message, bool allowIgnore) { return form.Ask(message, allowIgnore); });
    window.open_communications();
    // The drive refuses 0x0D00, so each request for it comes back with an "Illegal data address."
    // error.
    drive.refused = {0x0D00};
    QStringList messages;
    int shown = 0;
    // Re-queues itself until the form is visible, because the timer can fire before Ask() shows
    // it. It answers Retry the first time, then Abort, and stops re-queuing after the second
    // answer.
    std::function<void()> answer = [&] {
        if (!form.isVisible()) {
            QTimer::singleShot(0, &form, answer);
            return;
        }
        messages << form.ErrMes2()->text();
        (++shown == 1 ? form.RetryButton() : form.AbortButton())->click();
        if (shown == 1)
            QTimer::singleShot(0, &form, answer);
    };
    QTimer::singleShot(0, &form, answer);
    quint16 value = 0;
    // After Retry and then Abort the read fails, with two prompts shown and two requests sent.
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x0D00, value));
    EXPECT_EQ(messages, QStringList({"Illegal data address.", "Illegal data address."}));
    EXPECT_EQ(drive.requests.size(), 2) << "Retry sent the request again";
}

} // namespace
} // namespace q740::test
