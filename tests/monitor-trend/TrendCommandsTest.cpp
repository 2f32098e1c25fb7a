// The trend recorder's controllers without a window: the recording commands driven with the signal
// choice and long-term panel as values, the display and panel they send back, and the playback
// load's signals to the window.

#include "TrendFixture.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/trend/TrendChartController.h"
#include "monitor/trend/TrendRecordingCommands.h"
#include "monitor/trend/TrendFileLoad.h"

#include <QSignalSpy>

#include <optional>

namespace q740::test {
namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(14, 3, 7, 250));

class TrendCommandsTest : public TrendTest
{
protected:
    TrendCommandsTest()
    {
        // Points recordings at the test's temporary folder, so a plain Rec. On creates its file
        // where shortRecording() looks.
        m_commands.setRecordingFolder(m_dir.path());
        m_clock.now = kNow;
    }

    // The window's signal choice with slot 1 on a signal and the rest on "NOT USED".
    void chooseOneSignal()
    {
        TrendSignalChoice choice = m_host.choice();
        choice.index = {1, 0, 0, 0, 0, 0};
        m_writer.setSignals(choice);
    }

    // The file a plain, not long-term, Rec. On writes: the fixed temporary name inside the test
    // folder.
    QString shortRecording() const { return path(QLatin1String(TrendFileText::TempFileName)); }

    PollingState m_polling;
    // Members are built in declaration order, so m_commands is constructed after the polling state
    // it binds. The spies come after m_commands, so they attach to an object that already exists.
    TrendRecordingCommands m_commands{m_writer, m_polling, m_prompt};
    QSignalSpy m_displays{&m_commands, &TrendRecordingCommands::displayChanged};
    QSignalSpy m_panels{&m_commands, &TrendRecordingCommands::longTermChanged};
    QSignalSpy m_started{&m_commands, &TrendRecordingCommands::commandStarted};
};

// ---- Rec. On and Rec. Off --------------------------------------------------------------------

TEST_F(TrendCommandsTest, RecOnWithoutASignalIsRefusedAndChangesNothingShown)
{
    TrendSignalChoice choice = m_host.choice();
    // Slot 1 is 0 here, where chooseOneSignal puts 1, and RecordingClick is expected to refuse
    // this choice as having no signal.
    choice.index = {0, 0, -1, 0, 0, 0};
    m_writer.setSignals(choice);
    // The prompt double is told which message must appear. The refusal has to go through the
    // no-signals text.
    m_prompt.expect(QLatin1String(TrendRecordingText::NoSignals));
    m_commands.RecordingClick();
    EXPECT_EQ(m_started.count(), 1) << "automatic playback ends first";
    EXPECT_EQ(m_displays.count(), 0);
    EXPECT_FALSE(m_writer.TrendRecording);
    EXPECT_FALSE(QFile::exists(shortRecording()));
}

TEST_F(TrendCommandsTest, RecOnArmsTheShortRecordingWithTheHandedSignalsAndRecOffReleasesIt)
{
    chooseOneSignal();
    m_commands.RecordingClick();
    ASSERT_TRUE(m_writer.TrendRecording);
    // The armed display has its first flag set and the other two clear, and controlsReleased() is
    // false for it. The released display below is the exact reverse.
    const TrendRecordingDisplay armed{true, false, false};
    EXPECT_EQ(m_commands.display(), armed);
    EXPECT_FALSE(armed.controlsReleased());
    EXPECT_EQ(m_writer.m_strOscTempFile, shortRecording());
    // The header names the signals the window handed in.
    const QStringList lines = fileLines(shortRecording());
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Output Frequency")));

    // Counts what has been sent so far, so Rec. Off is checked to send exactly one more display.
    const int shown = int(m_displays.count());
    m_commands.Turn_record_off();
    EXPECT_EQ(m_displays.count(), shown + 1);
    const TrendRecordingDisplay released{false, true, true};
    EXPECT_EQ(m_commands.display(), released);
    EXPECT_TRUE(released.controlsReleased());
    EXPECT_FALSE(m_writer.TrendRecording);
    EXPECT_FALSE(m_writer.TrendFileOpen);
}

TEST_F(TrendCommandsTest, ACancelledSaveOfTheLastRecordingGivesTheControlsBack)
{
    chooseOneSignal();
    // A leftover short recording that is marked as holding samples makes Rec. On ask to save it
    // first. Answering Cancel must stop before the file is opened for writing, so its bytes stay
    // as written here.
    ASSERT_TRUE(writeFileBytes(shortRecording(), QByteArrayLiteral("old\r\n")));
    m_writer.TrendFileHasSamples = true;
    m_prompt.expect(QLatin1String(TrendRecordingText::SavePrevious), PromptButton::Cancel);
    m_commands.RecordingClick();
    EXPECT_FALSE(m_writer.TrendRecording);
    EXPECT_EQ(m_commands.display(), (TrendRecordingDisplay{false, true, true}));
    EXPECT_EQ(readFileBytes(shortRecording()), QByteArrayLiteral("old\r\n")) << "not written over";
}

TEST_F(TrendCommandsTest, LongTermRecOnTakesTheHandedPanel)
{
    chooseOneSignal();
    TrendLongTermSettings panel;
    panel.enabled = true;
    panel.itemIndex = 1;
    // The writer puts the clock's stamp before the extension. With the fixed time it turns
    // plant.Q7O into plant.2026_03_14__14_03_07.Q7O, and the milliseconds are dropped.
    panel.baseName = path(QStringLiteral("plant.Q7O"));
    m_commands.setLongTerm(panel);
    EXPECT_EQ(m_writer.longTerm(), panel) << "the writer gets the panel too";
    m_commands.RecordingClick();
    ASSERT_TRUE(m_writer.TrendRecording);
    EXPECT_EQ(m_writer.m_strOscTempFile, path(QStringLiteral("plant.2026_03_14__14_03_07.Q7O")));
    EXPECT_EQ(m_writer.m_datOscTempFileFrequency, 300000);
    // setLongTerm stores the panel without echoing it. Only a rule that alters the panel sends
    // longTermChanged.
    EXPECT_EQ(m_panels.count(), 0) << "the panel was the user's";
}

TEST_F(TrendCommandsTest, AChosenBaseNameIsSentBackAndReachesTheWriter)
{
    TrendLongTermSettings panel;
    panel.enabled = true;
    m_commands.setLongTerm(panel);
    // The prompt double returns this file as the user's pick. The expected base name shows that
    // everything from the first dot is replaced, so plant.a.b.txt becomes plant.Q7O.
    m_prompt.expectFile(path(QStringLiteral("plant.a.b.txt")));
    ASSERT_TRUE(m_commands.btnLongTermFileClick());
    // The rewritten base name goes back to the window once and also reaches the writer, so all
    // three stay equal.
    EXPECT_EQ(m_panels.count(), 1);
    EXPECT_EQ(m_commands.longTerm().baseName, path(QStringLiteral("plant.Q7O")));
    EXPECT_TRUE(m_commands.longTerm().enabled);
    EXPECT_EQ(m_writer.longTerm(), m_commands.longTerm());
}

// ---- The automatic start and stop ------------------------------------------------------------

enum class PanelAction { StartChanged, StopChanged, Disabled, AutomaticStart };

// Marks an empty time edit. at() turns it into a null QDateTime.
constexpr int kEmpty = -1;

// The panel's start and stop before the action, and the times expected after it, all as second
// offsets from kNow.
struct PanelCase
{
    const char *name;
    int start; // seconds after kNow, kEmpty for an empty edit
    int stop;
    PanelAction action;
    int expectedStart;
    int expectedStop;
};

class TrendPanelRulesTest : public TrendCommandsTest, public ::testing::WithParamInterface<PanelCase>
{
protected:
    // Offsets are seconds relative to kNow, so 60 means one minute after the fixed clock time.
    static QDateTime at(int seconds) { return seconds == kEmpty ? QDateTime() : kNow.addSecs(seconds); }
};

TEST_P(TrendPanelRulesTest, TheCommandsSendThePanelBackOnlyWhenTheirRulesChangeIt)
{
    const PanelCase &c = GetParam();
    TrendLongTermSettings panel;
    panel.start = at(c.start);
    panel.stop = at(c.stop);
    m_commands.setLongTerm(panel);
    switch (c.action) {
    case PanelAction::StartChanged:
        m_commands.cdeLongTermStatPropertiesEditValueChanged();
        break;
    case PanelAction::StopChanged:
        m_commands.cdeLongTermStopPropertiesEditValueChanged();
        break;
    case PanelAction::Disabled:
        m_commands.optLongTermStatStop_DisaClick();
        break;
    case PanelAction::AutomaticStart:
        m_commands.optLongTermStatStop_StatClick();
        break;
    }
    EXPECT_EQ(m_commands.longTerm().start, at(c.expectedStart));
    EXPECT_EQ(m_commands.longTerm().stop, at(c.expectedStop));
    // A change is judged by comparing offsets. A case that keeps both times must therefore emit
    // nothing, as in StartBeforeTheStop, where 60 and 600 stay as they are.
    const bool changed = c.expectedStart != c.start || c.expectedStop != c.stop;
    EXPECT_EQ(m_panels.count(), changed ? 1 : 0);
    EXPECT_EQ(m_writer.longTerm(), m_commands.longTerm());
}

// Where the stop is missing or not after the start, the cases expect it one minute past the start.
// StartPastTheStop (120, 30) becomes (120, 180), and StopBeforeTheStart (0, -60) becomes (0, 60).
// Emptying either edit empties both.
const PanelCase kPanelCases[] = {
    {"StartEmptiedEmptiesTheStop", kEmpty, 600, PanelAction::StartChanged, kEmpty, kEmpty},
    {"StartWithAnEmptyStop", 0, kEmpty, PanelAction::StartChanged, 0, 60},
    {"StartPastTheStop", 120, 30, PanelAction::StartChanged, 120, 180},
    {"StartBeforeTheStop", 60, 600, PanelAction::StartChanged, 60, 600},
    {"StopEmptiedEmptiesTheStart", 0, kEmpty, PanelAction::StopChanged, kEmpty, kEmpty},
    {"StopBeforeTheStart", 0, -60, PanelAction::StopChanged, 0, 60},
    {"StopWithoutAStart", kEmpty, 300, PanelAction::StopChanged, kEmpty, 300},
    {"DisabledEmptiesBoth", 0, 600, PanelAction::Disabled, kEmpty, kEmpty},
    {"AutomaticStartWithBothEmptyStartsNow", kEmpty, kEmpty, PanelAction::AutomaticStart, 0, 60},
    {"AutomaticStartKeepsSetTimes", 300, 900, PanelAction::AutomaticStart, 300, 900},
};

// Each instance is named after its case's name field. gtest needs these names to be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(Panel, TrendPanelRulesTest, ::testing::ValuesIn(kPanelCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- File settings sent to the window -------------------------------------------------------

TEST_F(TrendCommandsTest, ATakenFileSendsItsUnitsWithTheBoxesOffThenTheScalingTheUserTakes)
{
    // CheckTrendFile alone must not emit anything. The first ApplyTrendFileSettings emits twice,
    // and a repeat emits nothing.
    QSignalSpy taken(&m_reader, &TrendFileReader::slotSettingsTaken);
    std::optional<std::array<bool, kTrendSignalCount>> shownDuringQuestion;
    // All boxes start on, so the snapshot taken during the question shows whether they were
    // cleared first.
    m_host.specialScaling.fill(true);
    // Runs while the special-scaling question is on screen and records the host's boxes at that
    // moment.
    m_prompt.whileShown = [&](const PromptRequest &) { shownDuringQuestion = m_host.specialScaling; };
    m_prompt.expect(QLatin1String(TrendFileText::SpecialScalingQuestion), PromptButton::Yes);
    int count = 0;
    ASSERT_TRUE(m_reader.CheckTrendFile(trendDataFile(QStringLiteral("trend-reader-special-scaling.Q7O")), 0, count));
    EXPECT_EQ(taken.count(), 0) << "nothing reaches the window before the file is taken";
    m_reader.ApplyTrendFileSettings();
    ASSERT_EQ(taken.count(), 2);
    EXPECT_EQ(shownDuringQuestion, (std::array<bool, kTrendSignalCount>{})) << "the boxes are off meanwhile";
    // After Yes, the boxes hold what this data file carries: slots 1 and 4 on.
    EXPECT_EQ(m_host.specialScaling, (std::array<bool, kTrendSignalCount>{true, false, false, true, false, false}));
    m_reader.ApplyTrendFileSettings();
    EXPECT_EQ(taken.count(), 2) << "once";
}

// ---- Playback load ---------------------------------------------------------------------------

// Asks nothing: no project to save.
class NoSaveOffer : public ITrendLoadHost
{
public:
    // Returning true lets the load replace the chart without asking anything.
    bool offerSaveBeforeReplace() override { return true; }
};

class TrendLoadSignalsTest : public TrendTest
{
protected:
    TrendLoadSignalsTest()
    {
        TrendChartSettings settings;
        settings.signalIndex = {1, 0, 0, 0, 0, 0};
        settings.signalRow = {TrendRow::Frequency, TrendRow::NotUsed, TrendRow::NotUsed, TrendRow::NotUsed,
                              TrendRow::NotUsed, TrendRow::NotUsed};
        settings.realValues = true;
        m_chartRules.setSettings(settings);
        // Rebuilds the chart channels from these settings before any load plots into them.
        m_chartRules.UpdateChannelBase();
    }

    // A recording of slot 1 with the values given, one sample a second.
    QString recordSlot1(const QList<Currency> &values)
    {
        m_host.rows = {TrendRow::Frequency, TrendRow::NotUsed, TrendRow::NotUsed, TrendRow::NotUsed,
                       TrendRow::NotUsed, TrendRow::NotUsed};
        send();
        m_writer.TrendMaxScale[0] = 599_cy;
        const QString file = path(QStringLiteral("load.Q7O"));
        EXPECT_TRUE(m_writer.WriteTrendHeader(file));
        for (const Currency &value : values) {
            // The fake clock advances 1000 ms before each sample. Samples are therefore one second
            // apart, and the first is one second after the header.
            m_clock.advanceMs(1000);
            m_writer.WriteTrendSample({value, 0_cy, 0_cy, 0_cy, 0_cy, 0_cy}, false);
        }
        EXPECT_TRUE(m_writer.CloseTrendFile());
        return file;
    }

    // Follows the window's order: check the file to learn its sample total, hand the total to the
    // load, check the times, then plot. It returns false at the first step that fails.
    bool load(const QString &file)
    {
        int total = 0;
        if (!m_reader.CheckTrendFile(file, 0, total))
            return false;
        m_load.TrendFileSampleTotal = total;
        return m_load.checkTimes(file, total) && m_load.LoadTrendFile(file);
    }

    StripChartModel m_chart{kTrendChannelCount};
    TrendChartController m_chartRules{m_chart, m_writer, m_reader, m_prompt};
    TrendCsvRing m_csv;
    NoSaveOffer m_saveOffer;
    // Declared before m_load, so the units exist when m_load is given their Oscil part.
    MonitoringUnitsState m_units = startUnits();
    TrendFileLoad m_load{m_reader, m_chartRules, m_csv, m_saveOffer, m_prompt, m_units.Oscil};
    QSignalSpy m_progress{&m_load, &TrendFileLoad::progressChanged};
    QSignalSpy m_exceeded{&m_load, &TrendFileLoad::scaleExceeded};
};

TEST_F(TrendLoadSignalsTest, APlotSendsItsProgressAndKeepsItsFirstView)
{
    const QString file = recordSlot1({10_cy, 20_cy, 30_cy, 40_cy});
    EXPECT_FALSE(m_load.firstView().has_value());
    ASSERT_TRUE(load(file));
    // Four samples give four progress signals. The first reports 1 of 4, which is 25, and the last
    // reports 100.
    ASSERT_EQ(m_progress.count(), 4);
    EXPECT_EQ(m_progress.first().at(0).toInt(), 25);
    EXPECT_EQ(m_progress.last().at(0).toInt(), 100);
    const std::optional<TrendFileView> view = m_load.firstView();
    ASSERT_TRUE(view.has_value());
    // The view starts at the first sample and is one time span wide.
    ASSERT_TRUE(m_chart.timeAt(0).has_value());
    ASSERT_GT(m_units.Oscil.TrendTimeSpan, 0.0);
    EXPECT_NEAR(view->minimum, *m_chart.timeAt(0), 1e-9);
    EXPECT_NEAR(view->maximum - view->minimum, m_units.Oscil.TrendTimeSpan, 1e-9);
    EXPECT_EQ(m_exceeded.count(), 0) << "every value lies on the axis";
}

TEST_F(TrendLoadSignalsTest, AValueAboveTheAxisAsksForAutomaticScalingWhileItIsOff)
{
    const QString file = recordSlot1({10_cy, 5000_cy});
    // A fixed 0 to 100 axis leaves 5000 above it. With automatic scaling off, the load asks once
    // for it to be switched on.
    m_chart.setYRange(0.0, 100.0);
    ASSERT_TRUE(load(file));
    EXPECT_EQ(m_exceeded.count(), 1);

    // With automatic scaling on the window has nothing to switch on.
    TrendChartSettings settings = m_chartRules.settings();
    settings.autoScaling = true;
    m_chartRules.setSettings(settings);
    m_exceeded.clear();
    // The spy is cleared and the axis set back to 0 to 100, so the second load meets the same axis
    // and only the automatic-scaling setting differs.
    m_chart.setYRange(0.0, 100.0);
    ASSERT_TRUE(load(file));
    EXPECT_EQ(m_exceeded.count(), 0);
}

} // namespace
} // namespace q740::test
