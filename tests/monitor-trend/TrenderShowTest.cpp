// The trend recorder window shown and closed: the saved settings applied and written back, the
// node lists of a single drive and of a multi-drop line, playback-only use, the signal lists
// across software versions, activation that runs once per showing, HOME after a live run and the
// status panels.

#include "TrendFixture.h"
#include "link/KroModbusSettings.h"
#include "model/VarDriveState.h"
#include "foundation/KroUiHelper.h"
#include "foundation/instruments/ColorConversion.h"
#include "monitor/ColourSwatch.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderPlayback.h"
#include "session/DriveSession.h"
#include "support/IdleLoop.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace q740::test {
namespace {

// Root of the window's saved settings; store() and stored() append a section name (OSC, SIGNAL3,
// SCALE, COLORS, Osc) to it, and the first test shows the window reading values written here at
// show and writing them back at close.
const QString kKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS\\");

// Builds one trend window on the fixture's waiter, prompt, settings and print dialog. m_units and
// m_session are declared before m_window because the window takes references to both, and members
// are built in declaration order, so reordering them would hand the window objects not yet
// constructed.
class TrenderShowTest : public TrendTest
{
protected:
    // Prepares each test: the monitoring units start reset, recordings go to the fixture's
    // temporary folder, and every event-log line is kept in m_logged so a test can check for
    // messages such as "Trend Recorder: ACTIVATED".
    TrenderShowTest()
    {
        // Also called in the destructor, putting m_units back to its initial state after tests
        // that change it, such as the one that sets LastSignalVersionIndex to 9999.
        InitializeMonitoringUnits(m_units);
        m_window.setRecordingFolder(m_dir.path());
        // m_session is the connection's context object, so the lambda is disconnected once the
        // session is destroyed.
        QObject::connect(&m_session.eventLog(), &EventLog::eventLogged, &m_session,
                         [this](const QString &text) { m_logged << text; });
    }
    ~TrenderShowTest() override { InitializeMonitoringUnits(m_units); }

    TrenderLayout &ui() { return m_window.controls(); }
    // Writes one text value under root plus section, passing the key through the same normalizeKey
    // as stored(), so the two always address the same entry.
    void store(const QString &section, const QString &name, const QString &text)
    {
        m_settings.writeText(ISettingsStore::normalizeKey(kKey + section), name, text);
    }
    // Returns nullopt when the value is absent, which is how WhatIsChangedIsWrittenAtClose checks
    // that no COLORSIG value was written.
    std::optional<QString> stored(const QString &section, const QString &name) const
    {
        return m_settings.readText(ISettingsStore::normalizeKey(kKey + section), name);
    }
    // Makes the session report saved Modbus settings with MultiDrop set. Without this call an
    // online drive gets only "No Network" in the node lists (ASingleDriveHasNoNetwork). With it,
    // the lists depend on the scanned node table.
    void multiDrop()
    {
        m_session.setSavedSettings([] {
            TKroModbus_Settings settings;
            settings.MultiDrop = true;
            return std::optional<TKroModbus_Settings>(settings);
        });
    }
    // show() runs the activation and CloseBClick() the closing path that writes the settings back.
    void showAndClose()
    {
        m_window.show();
        m_window.CloseBClick();
    }

    MonitoringUnitsState m_units;
    DriveSession m_session{m_waiter, m_prompt};
    // Gets m_units.Oscil, so tests read TrendWindowReady and TrendTimeSpan from m_units after the
    // window acts.
    TTrender m_window{m_session, m_prompt, m_waiter, m_settings, m_printDialog, m_units.Oscil};
    QStringList m_logged;
};

// Stored values are set before the first show. Each one is applied by its own rule at show, and
// the changed ones are written again at close.
TEST_F(TrenderShowTest, TheShowAppliesTheSavedSettingsByTheirRules)
{
    // Inputs include a knob of 0, a width code of 7 for slot 3, a scale minimum of -5000, a
    // non-numeric colour for slot 2 and a grid code of 5; the expectations below give what each
    // one turns into.
    store(QStringLiteral("OSC"), QStringLiteral("TIMEBASE_KNB"), QStringLiteral("0"));
    store(QStringLiteral("OSC"), QStringLiteral("TIMEBASE"), QStringLiteral("12"));
    store(QStringLiteral("SIGNAL3"), QStringLiteral("CHANNELLW3"), QStringLiteral("7"));
    store(QStringLiteral("SIGNAL5"), QStringLiteral("CHANNELLW5"), QStringLiteral("3"));
    store(QStringLiteral("SCALE"), QStringLiteral("OSCALE2MIN"), QStringLiteral("-5000"));
    store(QStringLiteral("COLORS"), QStringLiteral("COLORSIG2"), QStringLiteral("blue"));
    store(QStringLiteral("COLORS"), QStringLiteral("COLORSIG1"), QStringLiteral("65280"));
    store(QStringLiteral("OSC"), QStringLiteral("Grid"), QStringLiteral("5"));
    store(QStringLiteral("OSC"), QStringLiteral("REALVAL"), QStringLiteral("1"));
    store(QStringLiteral("Osc"), QStringLiteral("LongTermFrequency"), QStringLiteral("4"));
    m_window.show();

    EXPECT_TRUE(m_units.Oscil.TrendWindowReady);
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Trend Recorder ZEMO Q740 Link Software"));
    EXPECT_TRUE(m_logged.contains(QStringLiteral("Trend Recorder: ACTIVATED")));
    // A stored knob of 0 is shown as 50, and 50 is written to the store at once, before any close
    // (the stored() check that follows).
    EXPECT_EQ(ui().PKNOB->value(), 50);
    EXPECT_EQ(ui().TimeBase->currentText(), QStringLiteral("20 s"));
    // With time base 12 ("20 s") and knob 50 the label reads 10.00 s, and the minimum time reads
    // 0.20 s.
    EXPECT_EQ(ui().Timebase_label->text(), QStringLiteral("10.00 s"));
    EXPECT_EQ(ui().MinTime_Label->text(), QStringLiteral("0.20 s"));
    // 10 s expressed in days: 10 / 86400 = 0.000115740..., held rounded to eight decimals.
    EXPECT_DOUBLE_EQ(m_units.Oscil.TrendTimeSpan, 0.00011574);
    EXPECT_EQ(stored(QStringLiteral("OSC"), QStringLiteral("TIMEBASE_KNB")), QStringLiteral("50"));
    EXPECT_EQ(ui().W[2]->currentText(), QStringLiteral("2X"));
    EXPECT_EQ(ui().W[4]->currentText(), QStringLiteral("4X"));
    const StripChartModel &chart = ui().OSC1->model();
    // Slot 3's "2X" gives width 4 on both channels 2 and 8, and slot 5's "4X" (from code 3) gives
    // width 8 on channel 4.
    EXPECT_EQ(chart.channel(2).lineWidth, 4);
    EXPECT_EQ(chart.channel(8).lineWidth, 4);
    EXPECT_EQ(chart.channel(4).lineWidth, 8);
    // The stored minimum of -5000 for slot 2 is shown and kept as -2,000.00.
    EXPECT_EQ(ui().MINL[1]->text(), QStringLiteral("-2,000.00"));
    EXPECT_EQ(m_window.chartRules().TrendCustomMin[1], -2000_cy);
    // Slot 2 keeps 16711680 because "blue" is not a number, while slot 1 takes the stored 65280.
    EXPECT_EQ(colorToValue(ui().SIGCOLOR[1]->colour()), 16711680u);
    EXPECT_EQ(colorToValue(ui().SIGCOLOR[0]->colour()), 65280u);
    EXPECT_FALSE(chart.gridShown());
    EXPECT_TRUE(ui().RealVal->isChecked());
    EXPECT_EQ(chart.yAxis().title, QStringLiteral("Actual Values"));
    EXPECT_EQ(m_window.chartRules().channelBase(), 0);
    EXPECT_EQ(SelectedComboTag(ui().cboLongTermFreq, -1), 4);
    // The X axis starts about now and spans the time base.
    EXPECT_NEAR(chart.xAxis().maximum - chart.xAxis().minimum, 0.00011574, 1e-9);
    // Only proves the axis end lies within one day of now; the span check above it fixes the
    // width.
    EXPECT_GT(chart.xAxis().maximum, NowDayTime() - 1.0);

    // Closing writes back the -2000.00 minimum, width code 1 for slot 3 and time base 1. It leaves
    // the unreadable "blue" untouched and stops both timers.
    m_window.CloseBClick();
    EXPECT_EQ(stored(QStringLiteral("SCALE"), QStringLiteral("OSCALE2MIN")), QStringLiteral("-2000.00"));
    EXPECT_EQ(stored(QStringLiteral("SIGNAL3"), QStringLiteral("CHANNELLW3")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("COLORS"), QStringLiteral("COLORSIG2")), QStringLiteral("blue"));
    EXPECT_EQ(stored(QStringLiteral("OSC"), QStringLiteral("TIMEBASE")), QStringLiteral("1"));
    EXPECT_FALSE(ui().Timer1->isActive());
    EXPECT_FALSE(ui().Elapsedtime->isActive());
}

// Values changed through the controls after show are written at close under the same names the
// first test reads.
TEST_F(TrenderShowTest, WhatIsChangedIsWrittenAtClose)
{
    m_window.show();
    ui().TimeBase->setCurrentIndex(19);
    ui().PKNOB->setValue(1);
    // Time base 19 with knob 1 reads 0.24 hr, matching the span below: 0.009999936 days × 24 =
    // 0.2399985 hr, about 864 s.
    EXPECT_EQ(ui().Timebase_label->text(), QStringLiteral("0.24 hr"));
    EXPECT_DOUBLE_EQ(m_units.Oscil.TrendTimeSpan, 0.009999936);
    ui().GridSelect->setCurrentIndex(1);
    EXPECT_TRUE(ui().OSC1->model().gridShown());
    EXPECT_EQ(ui().OSC1->model().gridStyle(), GridLineStyle::Dash);
    ui().MAXL[3]->setText(QStringLiteral("1,234.50"));
    ui().SIGUNIT[0]->setText(QStringLiteral("bar"));
    // An empty choice is stored literally as "-1".
    ui().cboLongTermFreq->setCurrentIndex(-1);
    m_window.CloseBClick();
    EXPECT_EQ(stored(QStringLiteral("OSC"), QStringLiteral("TIMEBASE")), QStringLiteral("19"));
    EXPECT_EQ(stored(QStringLiteral("OSC"), QStringLiteral("TIMEBASE_KNB")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("OSC"), QStringLiteral("Grid")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("SCALE"), QStringLiteral("OSCALE4MAX")), QStringLiteral("1234.50"));
    EXPECT_EQ(stored(QStringLiteral("SCALE"), QStringLiteral("OSCALE_UNIT1")), QStringLiteral("bar"));
    EXPECT_EQ(stored(QStringLiteral("Osc"), QStringLiteral("LongTermFrequency")), QStringLiteral("-1"));
    // No colour was changed, so no COLORSIG value is written for any of the six slots.
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_FALSE(stored(QStringLiteral("COLORS"), QStringLiteral("COLORSIG%1").arg(slot)));
}

// Closing a window that was never shown still runs the close (TrendStopRequested is set) but
// leaves the store holding only the one value written before.
TEST_F(TrenderShowTest, AWindowNeverShownWritesNoSettings)
{
    store(QStringLiteral("OSC"), QStringLiteral("TIMEBASE"), QStringLiteral("7"));
    m_window.close();
    EXPECT_TRUE(m_window.recorder().TrendStopRequested) << "the close ran";
    EXPECT_EQ(m_settings.valueCount(), 1);
    EXPECT_EQ(stored(QStringLiteral("OSC"), QStringLiteral("TIMEBASE")), QStringLiteral("7"));
}

// Without multiDrop(), an online drive gets one disabled "No Network" item in every node list, and
// the scan and tree controls are disabled.
TEST_F(TrenderShowTest, ASingleDriveHasNoNetwork)
{
    m_session.linkState().DriveOnline = true;
    m_window.show();
    for (QComboBox *node : ui().Node) {
        ASSERT_EQ(node->count(), 1);
        EXPECT_EQ(node->currentText(), QStringLiteral("No Network"));
        EXPECT_FALSE(node->isEnabled());
    }
    EXPECT_FALSE(ui().ScanNetwork1->isEnabled());
    EXPECT_FALSE(ui().NetworkTree1->isEnabled());
}

// Node ids 3, 7 and 120 are listed as three-digit names in id order, with the current address 7
// selected in every list.
TEST_F(TrenderShowTest, AScannedLineListsItsNodesWithTheCurrentOneSelected)
{
    multiDrop();
    LinkState &link = m_session.linkState();
    link.DriveOnline = true;
    link.NetworkScanned = true;
    link.NodeTable[3].NODE_ID = true;
    link.NodeTable[7].NODE_ID = true;
    link.NodeTable[120].NODE_ID = true;
    link.CurrentDeviceAddress = 7;
    m_window.show();
    for (QComboBox *node : ui().Node) {
        ASSERT_EQ(node->count(), 3);
        EXPECT_EQ(node->itemText(0), QStringLiteral("Node 003"));
        EXPECT_EQ(node->itemText(2), QStringLiteral("Node 120"));
        EXPECT_EQ(node->currentText(), QStringLiteral("Node 007"));
        EXPECT_TRUE(node->isEnabled());
    }
    EXPECT_TRUE(ui().ScanNetwork1->isEnabled());
    // A drive not on the list: the item the earlier fill selected.
    m_window.CloseBClick();
    // On the second show the table is 3, 7 and 9 and the current address is 8, which is not
    // listed; the first list still shows Node 007.
    link.NodeTable[120].NODE_ID = false;
    link.NodeTable[9].NODE_ID = true;
    link.CurrentDeviceAddress = 8;
    m_window.show();
    EXPECT_EQ(ui().Node[0]->currentText(), QStringLiteral("Node 007"));
}

// One unscanned multi-drop case: whether the drive is online, whether the prompt is expected, the
// answer given, whether the hooked scan finds node 5, and whether the lists then show it.
struct UnscannedCase
{
    bool online;
    bool asked;
    PromptButton answer;
    bool scanFinds;
    bool nodesListed;
};

class TrenderUnscannedTest : public TrenderShowTest, public ::testing::WithParamInterface<UnscannedCase>
{
};

TEST_P(TrenderUnscannedTest, AnUnscannedLineAsksOnlineAndFallsBackToNoNetwork)
{
    const UnscannedCase &c = GetParam();
    multiDrop();
    m_session.linkState().DriveOnline = c.online;
    int scans = 0;
    MonitorHooks hooks;
    // Takes the place of the real network scan. When scanFinds is set, it marks node 5 present and
    // current and the line scanned, so the lists can be filled after the answer.
    hooks.ScanNetworkClick = [&] {
        ++scans;
        if (c.scanFinds) {
            m_session.linkState().NodeTable[5].NODE_ID = true;
            m_session.linkState().CurrentDeviceAddress = 5;
            m_session.linkState().NetworkScanned = true;
        }
    };
    m_window.setHooks(hooks);
    if (c.asked)
        m_prompt.expect(QStringLiteral("Network has not been scanned!, would you like to scan it now?"), c.answer);
    m_window.show();
    // The scan runs only when the answer is Yes. An offline drive is never asked, and its answer
    // stays None.
    EXPECT_EQ(scans, c.answer == PromptButton::Yes ? 1 : 0);
    for (QComboBox *node : ui().Node)
        EXPECT_EQ(node->currentText(), c.nodesListed ? QStringLiteral("Node 005") : QStringLiteral("No Network"));
}

// Offline: no question. Online with No: no scan. Yes with node 5 found: Node 005 listed. Yes with
// nothing found: the lists fall back to No Network.
INSTANTIATE_TEST_SUITE_P(Cases, TrenderUnscannedTest,
                         ::testing::Values(UnscannedCase{false, false, PromptButton::None, false, false},
                                           UnscannedCase{true, true, PromptButton::No, false, false},
                                           UnscannedCase{true, true, PromptButton::Yes, true, true},
                                           UnscannedCase{true, true, PromptButton::Yes, false, false}));

TEST_F(TrenderShowTest, PlaybackButtonsAreEnabledOnline)
{
    m_session.linkState().DriveOnline = true;
    m_window.show();
    // The playback buttons work (their own conditions keep them from acting without a file).
    for (QToolButton *button : {ui().AutomaticPlayback1, ui().FastForward1, ui().Reverse1, ui().HOMEStartPoint1})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

// A playback-only session disables recording, saving, triggering and the signal choices, but
// leaves the playback bar, speed bar and printing enabled.
TEST_F(TrenderShowTest, OfflineTheWindowOnlyPlaysBack)
{
    m_session.setTrendPlaybackOnly(true);
    m_window.show();
    EXPECT_FALSE(ui().SaveRecord1->isEnabled());
    EXPECT_FALSE(ui().CopytoClipboard1->isEnabled());
    EXPECT_TRUE(ui().PLAYBACKBAR->isEnabled());
    EXPECT_TRUE(ui().Speedbar->isEnabled());
    EXPECT_FALSE(ui().Trigger1->isEnabled());
    EXPECT_FALSE(ui().SampleBox->isEnabled());
    EXPECT_FALSE(ui().CustRate->isEnabled());
    EXPECT_FALSE(ui().Recording1->isEnabled());
    EXPECT_FALSE(ui().chkLongTerm->isEnabled());
    EXPECT_TRUE(ui().Print1->isEnabled());
    for (QComboBox *box : ui().Signal)
        EXPECT_FALSE(box->isEnabled());
    // Enable_control does not re-enable the trigger or the signal boxes while the session is
    // playback-only.
    m_window.Enable_control();
    EXPECT_FALSE(ui().Trigger1->isEnabled());
    EXPECT_FALSE(ui().Signal[0]->isEnabled());
}

TEST_F(TrenderShowTest, OnlineTheRecordingControlsAreReady)
{
    m_session.linkState().DriveOnline = true;
    m_window.show();
    EXPECT_TRUE(ui().SaveRecord1->isEnabled());
    EXPECT_TRUE(ui().Trigger1->isEnabled());
    EXPECT_TRUE(ui().Recording1->isEnabled());
    EXPECT_FALSE(ui().Recording_Off1->isEnabled());
    EXPECT_TRUE(ui().chkLongTerm->isEnabled());
    EXPECT_TRUE(ui().CLEAR1->isEnabled());
    EXPECT_FALSE(ui().DigitalOperator1->isEnabled());
    // Online, the show starts Timer1; Disable_control then turns off the playback, signal and
    // scaling controls.
    EXPECT_TRUE(ui().Timer1->isActive());
    m_window.Disable_control();
    EXPECT_FALSE(ui().PlayBack1->isEnabled());
    EXPECT_FALSE(ui().Signal[2]->isEnabled());
    EXPECT_FALSE(ui().Scaling->isEnabled());
}

TEST_F(TrenderShowTest, ANewSoftwareVersionEmptiesTheSignalChoices)
{
    m_window.show();
    ASSERT_GT(ui().Signal[0]->count(), 2);
    ui().Signal[0]->setCurrentIndex(2);
    ui().Signal[5]->setCurrentIndex(1);
    m_window.CloseBClick();
    m_window.show();
    EXPECT_EQ(ui().Signal[0]->currentIndex(), 2) << "the same version keeps the choices";
    EXPECT_EQ(ui().Signal[5]->currentIndex(), 1);
    m_window.CloseBClick();
    // Raising the drive's version and setting LastSignalVersionIndex to 9999 makes the next show
    // treat the signals as changed, so every signal box returns to index 0.
    driveState().SoftwareVersionIndex += 1;
    m_units.Oscil.LastSignalVersionIndex = 9999;
    m_window.show();
    for (QComboBox *box : ui().Signal)
        EXPECT_EQ(box->currentIndex(), 0);
}

TEST_F(TrenderShowTest, AVersionWithoutSignalsLeavesNothingToChoose)
{
    // Hiding every row for M1 leaves no signal to offer. The show then prompts, empties and
    // disables all six boxes, and disables print and clear.
    for (int row = 1; row <= signalTable().count(); ++row)
        signalTable().row(row)->Visible_M1.fill(false);
    m_prompt.expect(QStringLiteral("No signals are available."));
    m_window.show();
    EXPECT_FALSE(ui().Print1->isEnabled());
    EXPECT_FALSE(ui().CLEAR1->isEnabled());
    for (QComboBox *box : ui().Signal) {
        EXPECT_EQ(box->count(), 0);
        EXPECT_FALSE(box->isEnabled());
    }
}

// A WindowActivate sent after the first show leaves an armed recording armed; the flag is cleared
// again after the check.
TEST_F(TrenderShowTest, ActivationAfterADialogKeepsAnArmedRecording)
{
    m_window.show();
    m_window.recorder().TrendRecording = true;
    // The window gets the focus back from one of its own message boxes.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&m_window, &activate);
    EXPECT_TRUE(m_window.recorder().TrendRecording);
    m_window.recorder().TrendRecording = false;
}

TEST_F(TrenderShowTest, ARecordingLeftFromBeforeCountsAsUnsaved)
{
    // A one-byte Q740OSC.TMP left before the show is enough for the recorder to report an existing
    // file with samples.
    ASSERT_TRUE(writeFileBytes(path(QStringLiteral("Q740OSC.TMP")), "x"));
    m_window.show();
    EXPECT_TRUE(m_window.recorder().TrendRecordingFileExists);
    EXPECT_TRUE(m_window.recorder().TrendFileHasSamples);
}

// A pending file name is passed to the file opener once during the show and then cleared.
TEST_F(TrenderShowTest, AFileToLoadIsOpenedAtActivation)
{
    QStringList opened;
    m_window.setFileOpener([&](const QString &file) { opened << file; });
    m_window.m_strFileToLoad = QStringLiteral("/data/run.Q7O");
    m_window.show();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/data/run.Q7O")});
    EXPECT_TRUE(m_window.m_strFileToLoad.isEmpty());
}

// Sets up automatic playback as running, with the playback buttons and bar disabled and the speed
// bar at 20. HOME turns it off, restores the buttons and bar, disables the speed bar and leaves
// Timer1 at 25 ms.
TEST_F(TrenderShowTest, HomeAfterALiveRunEndsAutomaticPlayback)
{
    m_window.show();
    m_window.playback().state().AutoPlaybackOn = true;
    m_window.EnablePlaybackButtons(false);
    ui().Speedbar->setEnabled(true);
    ui().PLAYBACKBAR->setEnabled(false);
    ui().Speedbar->setValue(20);
    m_window.HOME();
    EXPECT_FALSE(m_window.playback().state().AutoPlaybackOn);
    EXPECT_TRUE(ui().FastForward1->isEnabled());
    EXPECT_TRUE(ui().PLAYBACKBAR->isEnabled());
    EXPECT_FALSE(ui().Speedbar->isEnabled());
    EXPECT_EQ(ui().Timer1->interval(), 25);
}

// With a file loaded, HOME sets the X axis back to the file's stored minimum and maximum.
TEST_F(TrenderShowTest, HomeRewindsALoadedFile)
{
    m_window.show();
    m_window.chartRules().TrendFileLoaded = true;
    m_window.playback().state().TrendFileXMin = 46000.5;
    m_window.playback().state().TrendFileXMax = 46000.6;
    m_window.HOME();
    EXPECT_DOUBLE_EQ(ui().OSC1->model().xAxis().minimum, 46000.5);
    EXPECT_DOUBLE_EQ(ui().OSC1->model().xAxis().maximum, 46000.6);
}

// Inputs to Timer2Timer (online, a trend loop running, demo timer running) and the two panel texts
// expected from them.
struct StatusCase
{
    bool online;
    bool loopRunning;
    bool demo;
    const char *panel1;
    const char *panel2;
};

class TrenderStatusTest : public TrenderShowTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(TrenderStatusTest, TheStatusPanels)
{
    const StatusCase &c = GetParam();
    m_session.linkState().DriveOnline = c.online;
    // Held in an optional so a trend IdleLoop exists only in the cases that set loopRunning, and
    // is destroyed when the test ends.
    std::optional<IdleLoop> run;
    if (c.loopRunning)
        run.emplace(m_session.Scheduler(), LineScheduler::LoopKind::Trend);
    if (c.demo)
        ui().DemoTimer->start();
    m_window.Timer2Timer();
    EXPECT_EQ(ui().StatusPanel1->text(), QLatin1String(c.panel1));
    EXPECT_EQ(ui().StatusPanel2->text(), QLatin1String(c.panel2));
    // Stopped again so no demo timer is left running after the case.
    ui().DemoTimer->stop();
}

// Offline demo shows DEMO RUNNING. Online with a loop shows ACTIVE. Online with no loop gets the
// start hint. Offline with a loop shows plain OFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrenderStatusTest,
    ::testing::Values(StatusCase{false, false, true, "OFFLINE", " STATUS: DEMO RUNNING"},
                      StatusCase{true, true, false, "ONLINE", " STATUS: ACTIVE"},
                      StatusCase{true, false, false, "ONLINE",
                                 " STATUS: OFF (Click start button to activate trend-recorder real-time)"},
                      StatusCase{false, true, false, "OFFLINE", " STATUS: OFF"}));

} // namespace
} // namespace q740::test
