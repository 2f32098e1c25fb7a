// The trend recorder's demonstration and network scan offscreen, on the built-in tables: refused
// online with only its message, the demonstration signals selected and plotted within their
// ranges from a scripted random source, a loaded file let go first, a second press that stops it
// and keeps the selection; the node lists refilled after a scan with and without the drive
// addressed now among the nodes found.

#include "foundation/KroUiHelper.h"
#include "link/KroModbusSettings.h"
#include "model/DemoRandom.h"
#include "model/SignalValues.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderPlayback.h"
#include "monitor/trend/TrenderReport.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "support/ScriptedPrintDialog.h"
#include "session/DriveSession.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"
#include "support/SteppingRandom.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

namespace q740::test {
namespace {

// The rows the built-in tables bind to deiDemoMode1..deiDemoMode3: output frequency, output
// voltage, output current; deiDemoMode4 is bound to none.
constexpr int kDemoRows[] = {33, 35, 34};

class TrendDemoTest : public ::testing::Test, protected FreshSharedState
{
protected:
    // The table build must succeed before anything else; on failure the assert ends the test and
    // prints the builder's last error.
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(units);
        // A model with a size class: its maximum frequency and voltage scale the simulated values.
        driveState().DriveModelCode = 4;
        // SetDemoRandomSource hands back the source it replaces, and the fixture keeps it so
        // TearDown can put it back after the test has used the stepping source.
        m_previousRandom = SetDemoRandomSource(&m_random);
        ASSERT_TRUE(m_dir.isValid());
    }
    // The window is destroyed first, while the stepping source is still installed, and only then
    // is the earlier random source restored.
    void TearDown() override
    {
        window.reset();
        SetDemoRandomSource(m_previousRandom);
    }
    // Builds the window over the fixture's session, prompt, waiter, settings, print dialog and
    // oscilloscope units, points it at the temporary folder, installs the fixture's hooks and
    // shows it. A test that needs online link state or saved multi-drop settings sets them before
    // calling this.
    void make()
    {
        window = std::make_unique<TTrender>(session, prompt, waiter, settings, printDialog, units.Oscil);
        m_dirPath = m_dir.path();
        window->setRecordingFolder(m_dirPath);
        window->setHooks(hooks);
        window->show();
    }
    // Gives the session saved link settings with MultiDrop set. The scan test calls this before
    // make() and then expects ScanNetwork1 to be enabled.
    void multiDrop()
    {
        session.setSavedSettings([] {
            TKroModbus_Settings settings;
            settings.MultiDrop = true;
            return std::optional<TKroModbus_Settings>(settings);
        });
    }
    // Marks exactly the given addresses as present. It first clears NODE_ID on every entry, then
    // sets it for each address, using the address itself as the table index. For example,
    // found({3, 7, 12}) leaves three flagged entries and no others.
    void found(const QList<int> &addresses)
    {
        for (STAT_REC &node : session.linkState().NodeTable)
            node.NODE_ID = false;
        for (int address : addresses)
            session.linkState().NodeTable[std::size_t(address)].NODE_ID = true;
    }
    TrenderLayout &ui() { return window->controls(); }
    TrendDemo &demo() { return window->reportCommands().demo(); }
    StripChartModel &chart() { return ui().OSC1->model(); }
    // Slot is 1-based and maps to Node[slot - 1]; the texts come back in the list's own order.
    QStringList nodeItems(int slot)
    {
        QStringList items;
        QComboBox *box = ui().Node[std::size_t(slot - 1)];
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // A snapshot of the six signal lists' current indexes, so a test can show that a refused start
    // left the selection as it was.
    std::array<int, 6> signalIndexes()
    {
        std::array<int, 6> indexes{};
        for (std::size_t i = 0; i < 6; ++i)
            indexes[i] = ui().Signal[i]->currentIndex();
        return indexes;
    }
    // True only when all five controls are enabled, which is the state of an idle window.
    bool modeAndPlaybackEnabled()
    {
        return ui().CursorModeOn1->isEnabled() && ui().ZoomModeOn1->isEnabled() && ui().HOMEStartPoint1->isEnabled()
               && ui().AutomaticPlayback1->isEnabled() && ui().PLAYBACKBAR->isEnabled();
    }
    // Checks a partly different set of controls from the function above and is true if any one of
    // them is enabled. A false result shows that a running demonstration disabled every one of
    // them.
    bool modeOrPlaybackEnabled()
    {
        return ui().CursorModeOn1->isEnabled() || ui().bibMeasMode->isEnabled() || ui().HOMEStartPoint1->isEnabled()
               || ui().FastForward1->isEnabled() || ui().PLAYBACKBAR->isEnabled();
    }

    MemorySettingsStore settings;
    ScriptedPrompt prompt;
    EventLoopWaiter waiter;
    ScriptedPrintDialog printDialog;
    MonitoringUnitsState units;
    // Members are built in declaration order, so the waiter and prompt this session takes already
    // exist when it is constructed.
    DriveSession session{waiter, prompt};
    MonitorHooks hooks;
    // Held by pointer so each test chooses when the window is built; TearDown resets it.
    std::unique_ptr<TTrender> window;
    QString m_dirPath;

private:
    // The scripted source the demonstration draws from while the fixture is installed.
    SteppingRandom m_random;
    IDemoRandom *m_previousRandom = nullptr;
    // Removed with the fixture; its path becomes the recording folder in make().
    QTemporaryDir m_dir;
};

// Slots 1 to 3 map to their table rows. Slots 4 and 5 give -1, meaning no row is bound.
TEST_F(TrendDemoTest, TheDemonstrationRowsOfTheBuiltInTables)
{
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(TrendDemo::DemoRow(slot), kDemoRows[slot - 1]) << slot;
    EXPECT_EQ(TrendDemo::DemoRow(4), -1);
    EXPECT_EQ(TrendDemo::DemoRow(5), -1);
}

// Starting online is refused with a single message that has no icon. The window goes back to page
// 0 although the test put page 2 up, and it leaves the timer, recorder, selection and mouse modes
// untouched.
TEST_F(TrendDemoTest, OnlineOnlyTheMessageAndTheFirstPage)
{
    session.linkState().DriveOnline = true;
    make();
    ui().MainPageControl->setCurrentIndex(2);
    const std::array<int, 6> before = signalIndexes();
    // The expected text is registered before the click; shown() then records what was actually
    // displayed.
    prompt.expect(QStringLiteral("Demo mode can only be used offline."));
    ui().DemoMode->click();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Demo mode can only be used offline."));
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::None);
    EXPECT_EQ(ui().MainPageControl->currentIndex(), 0);
    EXPECT_FALSE(ui().DemoTimer->isActive());
    EXPECT_FALSE(window->recorderRunning());
    EXPECT_FALSE(window->demoSelectionActive());
    EXPECT_EQ(signalIndexes(), before);
    EXPECT_TRUE(modeAndPlaybackEnabled());
}

// The test starts on page 1 with the first CB box ticked, so it can show that the start unticks
// every CB box and returns to page 0.
TEST_F(TrendDemoTest, OfflineItPlotsTheDemonstrationSignalsWithinTheirRanges)
{
    make();
    ui().MainPageControl->setCurrentIndex(1);
    ui().CB[0]->setChecked(true);
    ui().MenuItem2->trigger();
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(ui().MainPageControl->currentIndex(), 0);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(SelectedComboTag(ui().Signal[std::size_t(slot - 1)], -1), kDemoRows[slot - 1]) << slot;
    for (int slot = 4; slot <= 6; ++slot)
        EXPECT_EQ(ui().Signal[std::size_t(slot - 1)]->currentIndex(), 0) << slot;
    EXPECT_TRUE(window->demoSelectionActive());
    EXPECT_TRUE(ui().DemoTimer->isActive());
    // The demonstration samples every 100 ms, but the test drives each tick by calling
    // DemoTimerTimer directly instead of waiting for the timer.
    EXPECT_EQ(ui().DemoTimer->interval(), 100);
    EXPECT_FALSE(modeOrPlaybackEnabled());
    // No trend file samples are held while the demonstration runs.
    EXPECT_EQ(window->playback().loader().TrendFileSampleTotal, 0);
    for (QCheckBox *box : ui().CB)
        EXPECT_FALSE(box->isChecked());
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(ui().SCC[std::size_t(slot - 1)]->isChecked(), slot <= 3) << slot;
    EXPECT_EQ(chart().count(), 0);
    // The chart rules take slot 1's upper limit from row 33's maximum in the monitor table.
    EXPECT_EQ(window->chartRules().TrendSignalMax[0], GetSignalMaximum(Tables().MonitorTable, 33));
    // Timer2Timer is called directly so the status panel is refreshed without waiting for the
    // timer.
    window->Timer2Timer();
    EXPECT_EQ(ui().StatusPanel2->text(), QStringLiteral(" STATUS: DEMO RUNNING"));

    PrmTable &table = Tables().MonitorTable;
    std::array<Currency, 3> last{};
    // Six ticks, each adding exactly one sample. Each slot's value stays within its row's minimum
    // and maximum and differs from the previous tick's value, and the read-out label matches that
    // value.
    for (int tick = 1; tick <= 6; ++tick) {
        demo().DemoTimerTimer();
        EXPECT_TRUE(window->recorderRunning());
        ASSERT_EQ(chart().count(), tick);
        // Zero depth means every update the tick opened on the chart was closed again.
        EXPECT_EQ(chart().updateDepth(), 0) << "the update bracket is closed";
        for (int slot = 1; slot <= 3; ++slot) {
            const int row = kDemoRows[slot - 1];
            const std::optional<Currency> value = chart().valueAt(slot - 1, tick - 1);
            ASSERT_TRUE(value.has_value()) << slot;
            EXPECT_GE(*value, GetSignalMinimum(table, row)) << slot;
            EXPECT_LE(*value, GetSignalMaximum(table, row)) << slot;
            if (tick > 1)
                EXPECT_NE(*value, last[std::size_t(slot - 1)]) << "slot " << slot << " tick " << tick;
            last[std::size_t(slot - 1)] = *value;
            // The read-out: the value in the signal's decimals with its unit.
            const QString expected = QStringLiteral("%1: ").arg(slot)
                                     + FormatCurrency(0, GetSignalDecimals(table, row), false, *value) + QLatin1Char(' ')
                                     + GetSignalUnitText(table, row, false);
            EXPECT_EQ(ui().SC[std::size_t(slot - 1)]->text(), expected);
        }
        // Slot 4 has no row, so that sample holds no value for it.
        EXPECT_FALSE(chart().valueAt(3, tick - 1).has_value()) << "slot 4 has no demonstration signal";
    }
    // Slot 1 reads row 33, whose unit text ends the label.
    EXPECT_TRUE(ui().SC[0]->text().endsWith(QStringLiteral(" Hz"))) << ui().SC[0]->text().toStdString();
}

// A second press stops the timer and the recorder and re-enables the mouse modes. The one plotted
// sample and the demonstration selection are kept, and no message is shown. A third press restarts
// the timer on an emptied chart.
TEST_F(TrendDemoTest, ASecondPressStopsItAndKeepsTheSelection)
{
    make();
    ui().DemoMode->click();
    demo().DemoTimerTimer();
    ASSERT_TRUE(window->recorderRunning());
    ui().DemoMode->click();
    EXPECT_FALSE(ui().DemoTimer->isActive());
    EXPECT_FALSE(window->recorderRunning());
    EXPECT_TRUE(modeAndPlaybackEnabled());
    EXPECT_EQ(chart().count(), 1) << "the chart keeps what was plotted";
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(SelectedComboTag(ui().Signal[std::size_t(slot - 1)], -1), kDemoRows[slot - 1]) << slot;
    EXPECT_TRUE(window->demoSelectionActive());
    EXPECT_TRUE(prompt.shown().isEmpty());
    // A third press starts it afresh.
    ui().DemoMode->click();
    EXPECT_TRUE(ui().DemoTimer->isActive());
    EXPECT_EQ(chart().count(), 0);
}

// The demonstration is no client of the line scheduler, which keeps the loop flags, yet the window
// treats it as a run: "Trender On" does nothing, the chart's mouse modes stay off, the CSV export
// asks for the recorder to be stopped, "Auto" leaves the trigger channel for the next start.
TEST_F(TrendDemoTest, WhileItRunsTheWindowTreatsItAsARun)
{
    make();
    // The trigger channel is set before the start so the test can show that changing the combo
    // during the run leaves it at 2.
    units.Oscil.TriggerChannel = 2;
    ui().DemoMode->click();
    demo().DemoTimerTimer();
    // Neither the trend loop flag nor any scheduler loop is raised by the demonstration.
    EXPECT_FALSE(session.polling().TrendLoopRunning);
    EXPECT_FALSE(session.Scheduler().anyLoopRunning());
    ASSERT_TRUE(window->recorderRunning());

    ui().START1->click();
    EXPECT_TRUE(prompt.shown().isEmpty()) << "no offline message";
    EXPECT_TRUE(ui().DemoTimer->isActive());
    ui().Triggerchannel->setCurrentIndex(2);
    ui().Triggerchannel->setCurrentIndex(0);
    EXPECT_EQ(units.Oscil.TriggerChannel, 2);
    const StripChartMode mode = chart().mode();
    // A left click on the chart's centre must not change its mode while the demonstration runs.
    QTest::mouseClick(ui().OSC1, Qt::LeftButton, {}, ui().OSC1->rect().center());
    EXPECT_EQ(chart().mode(), mode);
    prompt.expect(QStringLiteral("Stop Trend Recorder first to save data."));
    // CSVClick returns false, and a pending count of zero shows that the expected message was
    // shown.
    EXPECT_FALSE(window->reportCommands().csv().CSVClick());
    EXPECT_EQ(prompt.pendingCount(), 0);
}

// Fakes a loaded file with an X range of 46000.25 to 46000.26 and scrolls the chart past it. The
// stop hook is replaced so it records the axis minimum and the loaded flag at the moment the
// recorder is stopped. Exactly one stop is expected: by then the axis is back at TrendFileXMin and
// the flag is already cleared.
TEST_F(TrendDemoTest, ALoadedFileIsRewoundAndLetGoFirst)
{
    make();
    // A file on display, scrolled away from its start.
    window->playback().state().TrendFileXMin = 46000.25;
    window->playback().state().TrendFileXMax = 46000.26;
    window->chartRules().TrendFileLoaded = true;
    chart().setXRange(46000.30, 46000.31);
    QList<double> stoppedAt;
    QList<bool> loadedWhenStopped;
    window->reportCommands().setStopRecorder([&] {
        stoppedAt << chart().xAxis().minimum;
        loadedWhenStopped << window->chartRules().TrendFileLoaded;
    });
    ui().DemoMode->click();
    EXPECT_EQ(stoppedAt, QList<double>{46000.25}) << "rewound before the recorder stops";
    EXPECT_EQ(loadedWhenStopped, QList<bool>{false});
    EXPECT_FALSE(window->chartRules().TrendFileLoaded);
    // Then it runs as offline.
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_TRUE(ui().DemoTimer->isActive());
    EXPECT_EQ(SelectedComboTag(ui().Signal[0], -1), kDemoRows[0]);
    EXPECT_GT(chart().xAxis().minimum, 46000.31) << "the axis starts now";
}

// Closing through CloseBClick stops the timer and the recorder.
TEST_F(TrendDemoTest, ClosingTheWindowEndsIt)
{
    make();
    ui().DemoMode->click();
    demo().DemoTimerTimer();
    window->CloseBClick();
    EXPECT_FALSE(ui().DemoTimer->isActive());
    EXPECT_FALSE(window->recorderRunning());
}

// Opening a file that is not in the temporary folder fails at once. Every prompt is answered with
// Ok, and the failed load still stops the demonstration, hands the selection back and re-enables
// cursor mode.
TEST_F(TrendDemoTest, OpeningATrendFileEndsIt)
{
    make();
    ui().DemoMode->click();
    demo().DemoTimerTimer();
    ASSERT_TRUE(window->recorderRunning());
    // A file that cannot be read: the load ends at once with its message.
    prompt.answerAllWith(PromptButton::Ok);
    window->playback().OpenTrendFile(QDir(m_dirPath).filePath(QStringLiteral("missing.Q7O")), false);
    EXPECT_FALSE(ui().DemoTimer->isActive());
    EXPECT_FALSE(window->recorderRunning());
    // The show ran again: the selection is the window's own again.
    EXPECT_FALSE(window->demoSelectionActive());
    EXPECT_TRUE(ui().CursorModeOn1->isEnabled());
}

// ---- Network scan ------------------------------------------------------------------------------

struct ScanCase
{
    // Used as the test name's suffix.
    const char *name;
    // Whether the scan hook reports nodes and sets NetworkScanned.
    bool scanned;
    // The drive address set before the scan.
    int currentAddress;
    // The texts every node list must hold after the scan.
    QStringList items;
    int selected;   // in every list after the scan
    int nodeIndex;  // kept for slot 1
};

class TrendDemoScan : public TrendDemoTest, public ::testing::WithParamInterface<ScanCase>
{
};

// With multi-drop saved, the node lists show "No Network" before any scan. The hook stands in for
// the scan itself: it records whether Timer1 was stopped and lists 1 and 6 were disabled at that
// moment, and in the scanned cases it reports nodes 3, 7 and 12.
TEST_P(TrendDemoScan, RefillsTheNodeLists)
{
    multiDrop();
    make();
    ASSERT_TRUE(ui().ScanNetwork1->isEnabled());
    EXPECT_EQ(nodeItems(1), QStringList{QStringLiteral("No Network")});
    // Every slot starts at 4, so a case that does not find the current address can show that the
    // value is kept.
    units.Oscil.NodeIndex.fill(4);
    session.linkState().CurrentDeviceAddress = quint16(GetParam().currentAddress);
    bool stoppedDuringScan = false;
    window->setHooks([&] {
        MonitorHooks h;
        h.ScanNetworkClick = [&] {
            stoppedDuringScan = !ui().Timer1->isActive() && !ui().Node[0]->isEnabled() && !ui().Node[5]->isEnabled();
            if (GetParam().scanned) {
                found({3, 7, 12});
                session.linkState().NetworkScanned = true;
            }
        };
        return h;
    }());
    ui().ScanNetwork1->trigger();
    EXPECT_TRUE(stoppedDuringScan);
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(nodeItems(slot), GetParam().items) << slot;
        EXPECT_EQ(ui().Node[std::size_t(slot - 1)]->currentIndex(), GetParam().selected) << slot;
        EXPECT_TRUE(ui().Node[std::size_t(slot - 1)]->isEnabled()) << slot;
    }
    EXPECT_EQ(units.Oscil.NodeIndex[0], GetParam().nodeIndex);
    EXPECT_TRUE(ui().Timer1->isActive());
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// Node names are the found addresses padded to three digits.
const QStringList kFound{QStringLiteral("Node 003"), QStringLiteral("Node 007"), QStringLiteral("Node 012")};

// Address 7 is second among 3, 7 and 12, so every list selects index 1 and slot 1's NodeIndex
// becomes 1. Address 5 is absent, so nothing is selected (-1) and NodeIndex stays 4. With no scan,
// the single "No Network" item stays selected at 0.
INSTANTIATE_TEST_SUITE_P(Cases, TrendDemoScan,
                         ::testing::Values(ScanCase{"current_address_found", true, 7, kFound, 1, 1},
                                           ScanCase{"current_address_not_found", true, 5, kFound, -1, 4},
                                           ScanCase{"not_scanned_keeps_the_lists", false, 7,
                                                    {QStringLiteral("No Network")}, 0, 4}),
                         [](const ::testing::TestParamInfo<ScanCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
