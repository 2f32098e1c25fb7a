// The trend recorder's acquisition loop on a DriveSession against the drive simulator: "Trender On"
// makes it a client of the line scheduler and each dispatch here runs exactly one step (the maxima
// at the start, then one round per pass, or a keypad cycle), so the requests of every round can be
// told apart. A recording stand-in takes the window's part; the chart rules, the recording file and
// the ring are the recorder's own. The motor moves only when the simulator's clock is stepped.

#include "FakeTrendHost.h"
#include "TrendFixture.h"

#include "model/DriveItems.h"
#include "model/SignalValues.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/DayTime.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/keypad/IKeypadWindow.h"
#include "monitor/keypad/OperatorPanelController.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/trend/TrendAcquisitionLoop.h"
#include "monitor/trend/TrendChartController.h"
#include "monitor/trend/TrendDemo.h"
#include "monitor/trendfile/TrendCsvRing.h"
#include "monitor/trendfile/TrendFileReader.h"
#include "monitor/trendfile/TrendFileWriter.h"
#include "support/SchedulerSimFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>

namespace q740::test {
namespace {

// The window as the loop sees it, recording what the loop did.
class RecordingView : public ITrendAcquisitionView
{
public:
    // Keeps the writer by reference so TurnRecordOff can end a recording as the window does; the
    // writer has to outlive the view, which the fixture's member order gives.
    explicit RecordingView(TrendFileWriter &writer) : m_writer(writer) {}

    void ShowTrenderPage() override {}
    void EndAutomaticPlayback() override {}
    // locked follows the run controls: true while the loop holds them for a run, false once it
    // lets them go.
    void SetRunControls(bool running) override { locked = running; }
    void SetRecordingButtons(bool recordingOn) override { recordingButtons = recordingOn; }
    // Counts each turn-off and ends the recording on the writer itself, so a test can check both
    // that the loop asked exactly once and that the file was closed.
    void TurnRecordOff() override
    {
        ++turnedOff;
        m_writer.TrendRecording = false;
        m_writer.CloseTrendFile();
    }
    void SetKeypadMenuEnabled(bool enabled) override { keypadMenu = enabled; }
    void SetTriggerChannel(int item) override { triggerItem = item; }
    void SetTriggerArmed(bool armed) override { triggerLamp = armed; }
    void SetupTrendChannels() override { ++channelSetups; }
    // Slots are 1 to 6 and land at indexes 0 to 5.
    void SetSlotStale(int slot, bool stale) override { stales[size_t(slot - 1)] = stale; }
    void SetTimeWindow(double, double) override {}

    // The last values the loop passed through the view; the tests read them after a step.
    bool locked = false;
    bool recordingButtons = false;
    int turnedOff = 0;
    bool keypadMenu = false;
    // -1 means the loop never set a trigger channel, so a test can tell that from an explicit 0.
    int triggerItem = -1;
    bool triggerLamp = false;
    int channelSetups = 0;
    std::array<bool, 6> stales{};

private:
    TrendFileWriter &m_writer;
};

// Members are built in declaration order: the writer, reader and chart before the chart rules, and
// everything the loop takes by reference before the loop, which is therefore destroyed first.
class TrendAcquisitionSim : public SchedulerSimFixture
{
protected:
    // multiDrop and timeoutMs go straight to openScheduled; a short timeout such as 30 ms makes a
    // silent unit fail within one step.
    void open(const QStringList &units = {QStringLiteral("1")}, bool multiDrop = false, int timeoutMs = 300)
    {
        openScheduled(units, multiDrop, timeoutMs);
        // openScheduled reports its failure as a fatal gtest failure; going on would wire signals
        // to a session that never opened.
        if (HasFatalFailure())
            return;
        // Collects every event-log line so tests can look for the start and stop texts.
        QObject::connect(&session.eventLog(), &EventLog::eventLogged, &session,
                         [this](const QString &text) { events << text; });
        // As the window does: a unit the chart puts in a unit field reaches the writer.
        QObject::connect(&chartRules, &TrendChartController::unitChanged, &chartRules,
                         [this](int slot, const QString &unit) {
                             host.units[size_t(slot - 1)] = unit;
                             host.send(writer);
                         });
        // Hands the host's fields to the writer once before any unit has changed, so a header
        // written later already has them.
        host.send(writer);
        // Throws away the requests made while opening, so start() returns only the maxima pass.
        newRequests();
    }

    void TearDown() override
    {
        // The loop is stopped before the writer's file is closed and before the base fixture tears
        // the session down.
        loop.stopLoop();
        writer.CloseTrendFile();
        SchedulerSimFixture::TearDown();
    }

    static int rowOf(TDependencyIndex index) { return Tables().BoundRow(index); }
    // The output frequency (0.01 Hz) has no identity of its own: its row is found by its register.
    static int frequencyRow()
    {
        // The scan starts at row 1 because row 0 means no signal; -1 comes back if no monitor row
        // has register 0x0C11.
        const PrmTable &table = Tables().MonitorTable;
        for (int row = 1; row < Tables().MonitorCount; ++row) {
            if (const PRM_REC *r = table.row(row); r && r->PRMADDR == 0x0C11)
                return row;
        }
        return -1;
    }
    // Slot n shows the signal of row (0: none).
    void select(int slot, int row)
    {
        // Reads the whole settings, changes one slot and writes them back, so the other slots keep
        // their choice; signalIndex is 1 for a chosen signal and 0 for none.
        TrendChartSettings s = chartRules.settings();
        s.signalIndex[size_t(slot - 1)] = row > 0 ? 1 : 0;
        s.signalRow[size_t(slot - 1)] = row;
        chartRules.setSettings(s);
    }
    // The output frequency's register word for a value (0.01 Hz).
    void setFrequency(const char *value, int unit = 1)
    {
        // The text is parsed as a Currency and its raw value divided by 100 to give the 0.01 Hz
        // word: "12.34" has raw 123400 (four decimals), so the simulator gets 1234.
        const Currency hz = TextToCurrency(QString::fromLatin1(value), true);
        command(QStringLiteral("set %1 0x0C11 %2").arg(unit).arg(hz.raw() / 100));
    }

    // "Trender On" and its first pass (the maxima); the requests of that pass.
    QList<SimRequest> start()
    {
        // StartBClick only starts the run; the following step dispatches the first pass, which
        // reads the maxima.
        loop.StartBClick(settings);
        step();
        return newRequests();
    }
    // The slot's value at the chart's newest sample.
    std::optional<Currency> chartValue(int slot, int back = 0) const
    {
        // Slot n is chart channel n-1, its actual-value channel (the percent channels lie six
        // above); nextIndex()-1 is the newest sample and back counts older ones.
        return chart.valueAt(slot - 1, chart.nextIndex() - 1 - back);
    }
    // Slot n's values of the ring's rows, oldest first.
    QList<Currency> ringValues(int slot) const
    {
        QList<Currency> values;
        // Rows are read from m_intXlsDataStart on, so index 0 is the oldest row still in the ring.
        for (int i = 0; i < ring.TrendCsvCount; ++i)
            values << ring.record(ring.m_intXlsDataStart + i).Values[size_t(slot - 1)];
        return values;
    }
    bool recordInto(const QString &file)
    {
        // The flag is set before the header is written, as for a recording switched on; the result
        // is whether the header was written.
        writer.TrendRecording = true;
        return writer.WriteTrendHeader(file);
    }

    FakeTrendHost host;
    TrendFileWriter writer{prompt};
    TrendFileReader reader{prompt};
    StripChartModel chart{kTrendChannelCount};
    TrendChartController chartRules{chart, writer, reader, prompt};
    TrendCsvRing ring;
    OscilUnitState oscil;
    RecordingView view{writer};
    TrendAcquisitionSettings settings;
    TrendAcquisitionLoop loop{session, view, chartRules, writer, ring, oscil, prompt};
    QStringList events;
    QTemporaryDir folder;
};

TEST_F(TrendAcquisitionSim, OnlySignal4OnOneDriveReadsGroup6OncePerRound)
{
    open();
    select(4, rowOf(deiOutputCurrent));
    const QList<SimRequest> maxima = start();
    QStringList addresses;
    for (const SimRequest &r : maxima)
        addresses << hex(r.address);
    // The four maxima reads happen once at start; after that only slot 4 has a signal, so each
    // round reads group 6 at 0x0C10 on unit 1 and nothing else.
    EXPECT_EQ(addresses, QStringList({"0102", "1102", "1103", "0207"})) << "the maxima are read once at start";
    EXPECT_TRUE(loop.Running());
    EXPECT_TRUE(view.locked);
    EXPECT_TRUE(view.keypadMenu);
    // Each passRequests() call gives the requests of one round as "u<unit> <address>"; three
    // rounds leave three ring rows.
    for (int round = 1; round <= 3; ++round)
        EXPECT_EQ(passRequests(), QStringList{QStringLiteral("u1 0C10")}) << "round " << round;
    EXPECT_EQ(ring.TrendCsvCount, 3);
    // Unselected slots get neither a chart point nor a current sample.
    for (int slot : {1, 2, 3, 5, 6}) {
        EXPECT_FALSE(chartValue(slot).has_value()) << "slot " << slot << " stays empty";
        EXPECT_EQ(chartRules.CurrentSample[size_t(slot - 1)], Currency()) << slot;
    }
    EXPECT_TRUE(chartValue(4).has_value());
    // Slot 4's group is bit 6: 1 << 6 = 64.
    EXPECT_EQ(loop.TrendSlots()[3].GroupMask, quint16(1u << 6));
    EXPECT_TRUE(events.contains(QLatin1String(TrendAcquisitionText::StartNotRecording)));
    EXPECT_TRUE(overlaps.isEmpty());
}

TEST_F(TrendAcquisitionSim, TwoNodesAreEachReadOncePerRoundWithTheirUnitId)
{
    // Multi-drop with units 1 and 2; marking the network scanned lets the node boxes pick a unit.
    open({QStringLiteral("1"), QStringLiteral("2")}, true);
    session.setNetworkScanned(true);
    select(4, rowOf(deiOutputCurrent));
    select(5, rowOf(deiOutputCurrent));
    // Slots 1 to 4 read unit 1, slot 5 reads unit 2 and slot 6 has an empty node box, so a round
    // makes one read per unit, in unit order.
    settings.nodeText = {QStringLiteral("Node 001"), QStringLiteral("Node 001"), QStringLiteral("Node 001"),
                         QStringLiteral("Node 001"), QStringLiteral("Node 002"), QString()};
    start();
    for (int round = 1; round <= 2; ++round)
        EXPECT_EQ(passRequests(), QStringList({"u1 0C10", "u2 0C10"})) << "round " << round;
    EXPECT_EQ(loop.TrendSlots()[5].Node, 0) << "a node box without a node reads nothing";
}

TEST_F(TrendAcquisitionSim, TwoSlotsOnOneNodeAndGroupShareOneRead)
{
    open();
    select(4, rowOf(deiOutputCurrent));
    // The output frequency comes from the same group read as the output current, so slot 6 is
    // served by slot 4's read: its OwnerSlot is 4 and a round still makes one request.
    select(6, frequencyRow());
    start();
    EXPECT_EQ(loop.TrendSlots()[5].OwnerSlot, 4);
    for (int round = 1; round <= 2; ++round)
        EXPECT_EQ(passRequests(), QStringList{QStringLiteral("u1 0C10")}) << "round " << round;
}

TEST_F(TrendAcquisitionSim, AFailedMaximaReadWarnsAndStartsNoLoop)
{
    // Node 5 does not answer.
    open({QStringLiteral("2")}, true, 30);
    // Only unit 2 exists and the timeout is 30 ms, so the maxima read for Node 005 fails quickly.
    session.setNetworkScanned(true);
    select(1, rowOf(deiOutputCurrent));
    select(2, rowOf(deiOutputCurrent));
    settings.nodeText = {QStringLiteral("Node 002"), QStringLiteral("Node 005"), {}, {}, {}, {}};
    // The prompt expects exactly this message; pendingCount 0 afterwards shows it was shown.
    prompt.expect(QString::fromLatin1(TrendAcquisitionText::CommunicationFailed));
    start();
    EXPECT_EQ(prompt.pendingCount(), 0);
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(view.locked);
    // A failed start asks the recording to stop, leaves the controls unlocked and starts no
    // rounds.
    EXPECT_TRUE(writer.TrendStopRequested);
    EXPECT_TRUE(passRequests().isEmpty());
}

TEST_F(TrendAcquisitionSim, TheLinkClosingTellsOnceAndEndsTheRun)
{
    open();
    select(1, rowOf(deiOutputCurrent));
    start();
    passRequests();
    prompt.expect(QString::fromLatin1(TrendAcquisitionText::CommunicationLost));
    // After the link closes, three more dispatches must show the loss message once, not once per
    // dispatch, and end the run with the stop event.
    session.close();
    for (int n = 0; n < 3; ++n)
        step();
    EXPECT_EQ(prompt.pendingCount(), 0);
    EXPECT_EQ(prompt.shownTexts().count(QString::fromLatin1(TrendAcquisitionText::CommunicationLost)), 1);
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(view.locked);
    EXPECT_TRUE(events.contains(QLatin1String(TrendAcquisitionText::Stop)));
}

TEST_F(TrendAcquisitionSim, StopDuringAReadCancelsItQuietlyRepeatsThePreviousSampleAndEndsTheRecording)
{
    open();
    select(1, frequencyRow());
    // Q740OSC.TMP in the temporary folder takes the recording; its data lines are counted
    // afterwards.
    ASSERT_TRUE(recordInto(folder.filePath(QStringLiteral("Q740OSC.TMP"))));
    setFrequency("12.34");
    start();
    passRequests();
    ASSERT_EQ(chartValue(1), std::optional<Currency>(TextToCurrency(QStringLiteral("12.34"), true)));
    setFrequency("20");
    // onRequest runs when the simulator receives the next round's request, so Stop lands while
    // that read is in flight; the frequency set to 20 must never be stored.
    onRequest = [this] { loop.StopBClick(); };
    step();
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(loop.InPass());
    // The interrupted round plots the previous point again, stores no ring row, shows no message
    // and turns the recording off once, leaving one data line in the file.
    EXPECT_EQ(chartValue(1), chartValue(1, 1)) << "the interrupted round repeats the sample before";
    EXPECT_EQ(ring.TrendCsvCount, 1) << "the interrupted round is not stored";
    EXPECT_EQ(view.turnedOff, 1);
    EXPECT_FALSE(writer.TrendRecording);
    EXPECT_EQ(dataLineCount(folder.filePath(QStringLiteral("Q740OSC.TMP"))), 1);
    // Drops anything left from the interrupted step before checking that no further round runs.
    newRequests();
    EXPECT_TRUE(passRequests().isEmpty());
}

TEST_F(TrendAcquisitionSim, OffThenOnDuringAReadStartsNoSecondLoop)
{
    open();
    select(1, rowOf(deiOutputCurrent));
    start();
    // Stop then Start inside the same read: the restart must not start a second loop while the old
    // one is ending, so both the loop and the scheduler's trend loop are off after the step.
    onRequest = [this] {
        loop.StopBClick();
        loop.StartBClick(settings);
    };
    step();
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(session.Scheduler().loopRunning(LineScheduler::LoopKind::Trend));
    newRequests();
    EXPECT_TRUE(passRequests().isEmpty());
    // Once the old loop has ended, "Trender On" starts again.
    EXPECT_FALSE(start().isEmpty());
    EXPECT_TRUE(loop.Running());
}

TEST_F(TrendAcquisitionSim, ASilentDriveGreysTheLabelAndAddsNoRingRow)
{
    // The 30 ms timeout makes the read against the silenced unit time out within one step.
    open({QStringLiteral("1")}, false, 30);
    select(2, frequencyRow());
    setFrequency("5");
    start();
    passRequests();
    ASSERT_EQ(ring.TrendCsvCount, 1);
    // While unit 1 is silent slot 2 (index 1) is marked stale, no ring row is added and the chart
    // repeats its last point; the run goes on because the link itself is still open.
    command(QStringLiteral("silent unit 1"));
    step();
    EXPECT_TRUE(view.stales[1]);
    EXPECT_EQ(ring.TrendCsvCount, 1);
    EXPECT_EQ(chartValue(2), chartValue(2, 1)) << "the failed read repeats the point before";
    EXPECT_TRUE(loop.Running()) << "a silent drive on an open link does not end the run";
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
    command(QStringLiteral("silent off"));
    // Once the unit answers again the stale mark clears and the round adds the second ring row.
    step();
    EXPECT_FALSE(view.stales[1]);
    EXPECT_EQ(ring.TrendCsvCount, 2);
}

TEST_F(TrendAcquisitionSim, TheRecordingsStopFlagEndsTheLoop)
{
    open();
    select(1, rowOf(deiOutputCurrent));
    start();
    passRequests();
    // As the recording file sets it when it is full or cannot be written.
    writer.TrendStopRequested = true;
    // The next dispatch sees the flag, runs no round, ends the run and disables the keypad menu.
    EXPECT_TRUE(passRequests().isEmpty());
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(view.keypadMenu);
    EXPECT_TRUE(events.contains(QLatin1String(TrendAcquisitionText::Stop)));
}

TEST_F(TrendAcquisitionSim, ClosingTheWindowEndsTheRunAndLeavesTheRecordingToTheWindow)
{
    open();
    select(1, frequencyRow());
    ASSERT_TRUE(recordInto(folder.filePath(QStringLiteral("Q740OSC.TMP"))));
    start();
    passRequests();
    // stopLoop unlocks the controls and disables the keypad menu but leaves the recording on:
    // turnedOff stays 0 and TrendRecording stays true.
    loop.stopLoop();
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(view.locked);
    EXPECT_FALSE(view.keypadMenu);
    EXPECT_EQ(view.turnedOff, 0) << "the window offers to save the recording first";
    EXPECT_TRUE(writer.TrendRecording);
    EXPECT_TRUE(passRequests().isEmpty());
}

TEST_F(TrendAcquisitionSim, TheChartStartsAgainAtFiftyThousandSamples)
{
    open();
    select(1, frequencyRow());
    ASSERT_TRUE(recordInto(folder.filePath(QStringLiteral("Q740OSC.TMP"))));
    // With divisor 3 the round counter is 1 after the first round, which is what the wrap below is
    // measured against.
    oscil.SampleDivisor = 3;
    start();
    step();
    // The chart as after 49,999 rounds.
    const TDateTime at = chart.timeAt(0).value_or(0.0);
    // Pads the chart to kTrendChartSamples with samples at the first sample's time (0.0 if there
    // is none), so the next round finds the chart full.
    while (chart.nextIndex() < kTrendChartSamples)
        chart.addSample(at);
    ASSERT_EQ(loop.SampleRoundCounter(), 1);
    // The full chart is cleared and this round becomes its only sample, at index 0; the round
    // counter restarts and this round brings it to 1 again.
    step();
    EXPECT_EQ(chart.count(), 1) << "the chart starts again with the round";
    EXPECT_EQ(loop.TrendSampleIndex(), 0);
    EXPECT_EQ(loop.SampleRoundCounter(), 1) << "the round counts from 0 again";
    EXPECT_TRUE(chartValue(1).has_value());
}

// The recorder window as the demonstration sees it: offline as the session is, its timer a flag.
class DemoView : public ITrendDemoView
{
public:
    // DriveOnline reads the session's link state, so closing communications makes the
    // demonstration see the drive offline; the demo timer is only the timer flag.
    explicit DemoView(DriveSession &session) : m_session(session) {}

    bool DriveOnline() const override { return m_session.linkState().DriveOnline; }
    bool PlaybackLoaded() const override { return false; }
    void UnloadPlayback() override {}
    void StopRecorder() override { timer = false; }
    bool SelectSignal(int, int) override { return true; }
    void SelectSignalItem(int, int) override {}
    void SetDemoSelectionActive() override {}
    bool DemoTimerActive() const override { return timer; }
    void StartDemoTimer() override { timer = true; }
    void StopDemoTimer() override { timer = false; }
    TrendSlotSetup PrepareDemoChannel(int) override { return {}; }
    void ClearSpecialScaling() override {}
    void SetDemoControlsEnabled(bool) override {}
    void ShowFirstPage() override {}

    bool timer = false;

private:
    DriveSession &m_session;
};

TEST_F(TrendAcquisitionSim, TheDemonstrationAfterALiveRunFollowsItsNewestSample)
{
    open();
    select(1, frequencyRow());
    start();
    passRequests();
    loop.StopBClick();
    ASSERT_FALSE(loop.Running());
    // Takes the session offline, which DemoView then reports through DriveOnline.
    controller.Close_Communications();

    DemoView demoView(session);
    TrendDemo demo(demoView, chartRules, prompt, oscil);
    TDateTime now = NowDayTime();
    // The chart's clock reads now, which the loop below moves forward by hand.
    chart.setClock([&now] { return now; });
    demo.DemoModeClick();
    ASSERT_TRUE(demoView.timer);
    // The right end of the x axis when the demonstration began.
    const TDateTime spanEnd = chart.xAxis().maximum;
    // Ticks until the samples are half a time span past the axis the demonstration began with.
    const TDateTime tick = TrendDemo::kIntervalMs / (24.0 * 3600.0 * 1000.0);
    // tick is one demo interval in days (milliseconds over 86,400,000); ticking until half a span
    // past spanEnd makes the demonstration's samples run past the first axis.
    while (now < spanEnd + oscil.TrendTimeSpan / 2) {
        now += tick;
        demo.DemoTimerTimer();
    }
    const std::optional<TDateTime> newest = chart.timeAt(chart.nextIndex() - 1);
    ASSERT_TRUE(newest.has_value());
    ASSERT_GT(*newest, spanEnd);
    EXPECT_GE(chart.xAxis().maximum, *newest) << "the axis moves on with the newest sample";
    // After scrolling the axis is still one TrendTimeSpan wide, to within one tick, and its
    // maximum is at or past the newest sample.
    EXPECT_NEAR(chart.xAxis().maximum - chart.xAxis().minimum, oscil.TrendTimeSpan, tick)
        << "one time span wide";
}

// One long-term window case: which automatic flags are on, the start and stop offsets in seconds
// from a frozen now, and whether the first round stores a ring row.
struct WindowCase
{
    const char *name;
    bool automaticStart;
    bool automaticStartStop;
    int startSeconds; // from now; 0: the edit is empty
    // Likewise 0 for an empty stop edit.
    int stopSeconds;
    bool sampled;
};

class TrendAcquisitionWindowSim : public TrendAcquisitionSim, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(TrendAcquisitionWindowSim, TheLongTermWindowDecidesWhetherARoundIsTaken)
{
    const WindowCase &c = GetParam();
    const QDateTime now = QDateTime::currentDateTime();
    // The loop's clock is frozen at now before the run, so the window is compared against the same
    // instant the start and stop times are built from.
    loop.setClock([now] { return now; });
    open();
    select(1, frequencyRow());
    settings.longTerm = true;
    settings.automaticStart = c.automaticStart;
    settings.automaticStartStop = c.automaticStartStop;
    // An offset of 0 leaves the QDateTime unset, as an empty edit does.
    if (c.startSeconds != 0)
        settings.longTermStart = now.addSecs(c.startSeconds);
    if (c.stopSeconds != 0)
        settings.longTermStop = now.addSecs(c.stopSeconds);
    start();
    // The one round after the maxima, which the window either lets through or skips.
    step();
    EXPECT_EQ(ring.TrendCsvCount, c.sampled ? 1 : 0);
    // TriggerFileStarted must match sampled: a round the window skips leaves it false.
    EXPECT_EQ(writer.TriggerFileStarted, c.sampled) << "an unsampled round clears it";
}

// Without either automatic flag the times are ignored; automatic start alone waits until the start
// time; start and stop together sample only between them, and a start later than the stop is not
// taken as a limit (start +120 s, stop +60 s still samples).
INSTANTIATE_TEST_SUITE_P(
    Cases, TrendAcquisitionWindowSim,
    ::testing::Values(WindowCase{"Disabled", false, false, 60, 120, true},
                      WindowCase{"StartLater", true, false, 60, 0, false},
                      WindowCase{"StartedBefore", true, false, -60, 0, true},
                      WindowCase{"InsideStartAndStop", false, true, -60, 60, true},
                      WindowCase{"AfterStop", false, true, -120, -60, false},
                      WindowCase{"StartAfterStopIsUnbounded", false, true, 120, 60, true}),
    [](const ::testing::TestParamInfo<WindowCase> &info) { return std::string(info.param.name); });

// ---- Trigger --------------------------------------------------------------------------------------

struct TriggerCase
{
    const char *name;
    bool onFall;
    bool singleShot;
    std::vector<const char *> values; // the trigger signal in rounds 1, 2, ...
    // The values expected in the ring, oldest first.
    std::vector<const char *> sampled;
};

class TrendAcquisitionTriggerSim : public TrendAcquisitionSim, public ::testing::WithParamInterface<TriggerCase>
{
};

TEST_P(TrendAcquisitionTriggerSim, SamplesTheRoundsTheTriggerLets)
{
    const TriggerCase &c = GetParam();
    open();
    select(1, frequencyRow());
    // The trigger watches slot 1, the output frequency, at level 10.
    settings.triggerChannel = 1;
    settings.triggerLevel = QStringLiteral("10");
    settings.singleShot = c.singleShot;
    oscil.TriggerOnFall = c.onFall;
    start();
    // Starting with a trigger channel arms it and lights its lamp.
    EXPECT_TRUE(loop.TriggerArmed());
    EXPECT_TRUE(view.triggerLamp);
    for (const char *value : c.values) {
        setFrequency(value);
        step();
    }
    QList<Currency> expected;
    for (const char *value : c.sampled)
        expected << TextToCurrency(QString::fromLatin1(value), true);
    EXPECT_EQ(ringValues(1), expected);
    EXPECT_EQ(loop.TriggerArmed(), !c.singleShot);
}

// Rising, reaching the level counts: 8 and 9.99 wait, 10, 12 and 10 are stored; gate mode drops 9
// again, single shot keeps it and ends disarmed. Falling mirrors it: 12 and 10.01 wait, 10, 8 and
// 10 are stored, and 11 only in single shot.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrendAcquisitionTriggerSim,
    ::testing::Values(TriggerCase{"RiseGate", false, false, {"8", "9.99", "10", "12", "10", "9"}, {"10", "12", "10"}},
                      TriggerCase{"RiseSingleShot", false, true, {"8", "9.99", "10", "12", "10", "9"},
                                  {"10", "12", "10", "9"}},
                      TriggerCase{"FallGate", true, false, {"12", "10.01", "10", "8", "10", "11"}, {"10", "8", "10"}},
                      TriggerCase{"FallSingleShot", true, true, {"12", "10.01", "10", "8", "10", "11"},
                                  {"10", "8", "10", "11"}}),
    [](const ::testing::TestParamInfo<TriggerCase> &info) { return std::string(info.param.name); });

TEST_F(TrendAcquisitionSim, AutoWhileRunningDisarmsTheTrigger)
{
    open();
    select(1, frequencyRow());
    settings.triggerChannel = 1;
    settings.triggerLevel = QStringLiteral("10");
    start();
    setFrequency("5");
    step();
    EXPECT_EQ(ring.TrendCsvCount, 0);
    // Channel 0 is the automatic choice: taken while running it disarms the trigger and puts out
    // the lamp.
    loop.TriggerchannelChange(0);
    EXPECT_FALSE(loop.TriggerArmed());
    EXPECT_FALSE(view.triggerLamp);
    step();
    step();
    // With the trigger gone the next two rounds store 5 each.
    EXPECT_EQ(ringValues(1), QList<Currency>({5_cy, 5_cy})) << "the recording runs free";
}

TEST_F(TrendAcquisitionSim, ATriggerOnASignalNotSelectedIsDroppedWithItsMessage)
{
    open();
    select(1, frequencyRow());
    // Slot 2 has no signal, so a trigger on it is dropped with the message; item and channel both
    // go to 0 and the run goes on untriggered, storing its first round.
    settings.triggerChannel = 2;
    prompt.expect(QString::fromLatin1(TrendAcquisitionText::TriggerNotActivated));
    start();
    EXPECT_EQ(prompt.pendingCount(), 0);
    EXPECT_EQ(view.triggerItem, 0);
    EXPECT_EQ(oscil.TriggerChannel, 0);
    EXPECT_FALSE(loop.TriggerArmed());
    EXPECT_TRUE(loop.Running()) << "the run goes on without a trigger";
    step();
    EXPECT_EQ(ring.TrendCsvCount, 1);
}

// ---- Divisor and recording --------------------------------------------------------------------------

TEST_F(TrendAcquisitionSim, DivisorFiveRecordsEveryFifthRoundAndTheChartAndRingEveryRound)
{
    open();
    select(1, frequencyRow());
    // Divisor 5, with round n setting the frequency to n so the stored values name their rounds.
    oscil.SampleDivisor = 5;
    const QString file = folder.filePath(QStringLiteral("Q740OSC.TMP"));
    ASSERT_TRUE(recordInto(file));
    start();
    const int chartBefore = chart.count();
    for (int round = 1; round <= 15; ++round) {
        setFrequency(QByteArray::number(round).constData());
        step();
    }
    // The chart and the ring take all 15 rounds.
    EXPECT_EQ(chart.count() - chartBefore, 15);
    EXPECT_EQ(ring.TrendCsvCount, 15);
    loop.StopBClick();
    TextFileReader text;
    ASSERT_TRUE(text.open(file));
    const TrendSamples samples = classifyDataLines(reader, text);
    QList<Currency> recorded;
    for (const TrendValues &v : samples.values)
        recorded << v[0];
    // Only rounds 5, 10 and 15 reach the file.
    EXPECT_EQ(recorded, QList<Currency>({5_cy, 10_cy, 15_cy}));
}

TEST_F(TrendAcquisitionSim, AFailingLinkLosesNoCompletedRoundRecorded)
{
    open();
    select(1, frequencyRow());
    const QString file = folder.filePath(QStringLiteral("Q740OSC.TMP"));
    ASSERT_TRUE(recordInto(file));
    start();
    for (const char *value : {"1", "2", "3"}) {
        setFrequency(value);
        step();
    }
    prompt.expect(QString::fromLatin1(TrendAcquisitionText::CommunicationLost));
    // The simulator is killed when the fourth round's request arrives; that round and the next
    // dispatch end the run and the recording, and the three completed rounds stay in the file.
    onRequest = [this] { killSim(); };
    step();
    step();
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(writer.TrendRecording);
    EXPECT_EQ(dataLineCount(file), 3);
}

// ---- End to end ------------------------------------------------------------------------------------

// The keypad window as its controller sees it: showing it activates the keypad, closing it ends it.
class KeypadWindow : public IKeypadWindow
{
public:
    // Holds the controller by reference; shown counts how often the window was opened.
    explicit KeypadWindow(OperatorPanelController &keypad) : m_keypad(keypad) {}
    void showModeless() override
    {
        ++shown;
        m_keypad.Activate();
    }
    void bringToFront() override {}
    void closeWindow() override { m_keypad.Deactivate(); }
    int shown = 0;

private:
    OperatorPanelController &m_keypad;
};

// The keypad opened from the recorder's menu beside the loop, against a motor ramping to 45 Hz.
class TrendAcquisitionKeypadSim : public TrendAcquisitionSim
{
protected:
    // The window is attached before any test can open the keypad.
    TrendAcquisitionKeypadSim() { keypad.setWindow(&keypadWindow); }

    PanelUnitState panelUnit;
    OperatorPanelController keypad{session, prompt, panelUnit};
    KeypadWindow keypadWindow{keypad};
    // A second loop, given the keypad; only this one is started in these tests, while the base
    // fixture's loop stays idle.
    TrendAcquisitionLoop keypadLoop{session, view, chartRules, writer, ring, oscil, prompt, &keypad};

    // The keypad loop is stopped and the keypad deactivated before the base teardown stops the
    // other loop and closes the writer.
    void TearDown() override
    {
        keypadLoop.stopLoop();
        keypad.Deactivate();
        TrendAcquisitionSim::TearDown();
    }
};

TEST_F(TrendAcquisitionKeypadSim, ARecordingOfTheRampingMotorReadsBackWithItsUnits)
{
    open();
    select(1, frequencyRow());
    const std::array<TDependencyIndex, 5> others = {deiOutputCurrent, deiOutputVoltage, deiDcBusVoltage, deiOutputPower,
                                                    deiMotorSpeed};
    for (int slot = 2; slot <= 6; ++slot)
        select(slot, rowOf(others[size_t(slot - 2)]));
    // The same register writes the screenshot program makes to run from the line at 45 Hz.
    command(QStringLiteral("set 1 0x0002 2"));
    command(QStringLiteral("set 1 0x0005 3"));
    command(QStringLiteral("set 1 0x2502 4500"));
    command(QStringLiteral("set 1 0x2501 1"));
    const QString file = folder.filePath(QStringLiteral("Q740OSC.TMP"));
    ASSERT_TRUE(recordInto(file));
    QStringList activities;
    // Logs each scheduler activity as L for a loop round and K for a keypad cycle, to check they
    // alternate.
    QObject::connect(&session.Scheduler(), &LineScheduler::activityChanged, &session, [&](LineScheduler::Activity a) {
        if (a == LineScheduler::Activity::Loop)
            activities << QStringLiteral("L");
        else if (a == LineScheduler::Activity::Keypad)
            activities << QStringLiteral("K");
    });
    keypadLoop.StartBClick(settings);
    step(); // the maxima
    // "&Keypad" while the loop runs: the keypad opens after the next round.
    keypadLoop.DigitalOperator1Click();
    // Nothing opens yet; the window opens during the next round's step.
    EXPECT_EQ(keypadWindow.shown, 0);
    // Stepping the simulator's clock by 500 lets the motor move before the round.
    command(QStringLiteral("clock step 500"));
    step();
    EXPECT_EQ(keypadWindow.shown, 1);
    step(); // the keypad's first cycle
    constexpr int kRounds = 8;
    // Each pass steps the clock, then dispatches one loop round and one keypad cycle.
    for (int round = 0; round < kRounds; ++round) {
        command(QStringLiteral("clock step 500"));
        step();
        step();
    }
    // The maxima and the first round run back to back (the keypad opens after that round).
    EXPECT_EQ(activities.join(QString()), QStringLiteral("LK").repeated(kRounds + 1)) << "one keypad cycle a round";
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u',').toStdString();
    // The first round plus eight more give nine ring rows and nine LK pairs.
    EXPECT_EQ(ring.TrendCsvCount, kRounds + 1) << "one ring row a round";
    const QList<Currency> frequencies = ringValues(1);
    EXPECT_GT(frequencies.last(), frequencies.first()) << "the motor ramps";
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_NE(chartRules.labels().value[size_t(slot - 1)], QStringLiteral("%1: ").arg(slot)) << slot;
    keypadLoop.StopBClick();
    keypad.Deactivate();

    TextFileReader text;
    ASSERT_TRUE(text.open(file));
    const TrendSamples samples = classifyDataLines(reader, text);
    // Every ring row has a data line in the file, in the same order and with the same frequency.
    ASSERT_EQ(samples.values.size(), kRounds + 1);
    for (int i = 0; i <= kRounds; ++i)
        EXPECT_EQ(samples.values[i][0], frequencies[i]) << "round " << i + 1;
    const QStringList lines = fileLines(file);
    ASSERT_TRUE(lines.contains(QLatin1String(TrendFileText::Units)));
    QString unitLine;
    // The last line starting with U1= is the one holding the units.
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("U1=")))
            unitLine = line;
    }
    for (const char *unit : {"U1=Hz;", "U2=A;", "U3=V;"})
        EXPECT_TRUE(unitLine.contains(QLatin1String(unit))) << unitLine.toStdString();
}

} // namespace
} // namespace q740::test
