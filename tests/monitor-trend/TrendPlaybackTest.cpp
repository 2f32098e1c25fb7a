// Playing back trend recordings in the recorder window: loading (times across midnight, files
// without milliseconds, 60000 lines, another drive model, the project offered for saving, unknown
// versions and models, a flash file that cannot be loaded, Abort, empty and malformed files), the
// caption, the log and the CSV ring; then the playback buttons, the slide bar, automatic playback
// and the source of the file.

#include "TrendFixture.h"
#include "foundation/KroUiHelper.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "model/VarDriveState.h"
#include "monitor/ColourSwatch.h"
#include "monitor/DayTime.h"
#include "monitor/MonitorHooks.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TLoadTrendWindow.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrendPlayback.h"
#include "monitor/trend/TrenderPlayback.h"
#include "platform/AppFolders.h"
#include "session/DriveSession.h"

#include <QEventLoop>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace q740::test {
namespace {

// Day times count in days: a difference multiplied by this gives milliseconds.
constexpr double kMsPerDay = 86400000.0;
// The modification time given to copied fixtures and generated recordings. Times in a file are
// read against this date, so the midnight test's first sample falls on the 14th.
const QDateTime kWritten(QDate(2026, 3, 15), QTime(0, 10));

// Holds a recorder window whose recording folder is the test's temporary folder. Its load window,
// source chooser, table rebuild and save offer all report to counters and flags that the tests set
// and check.
class TrendPlaybackTest : public TrendTest
{
protected:
    TrendPlaybackTest()
    {
        // The window already holds a reference to m_units.Oscil, and its values are set up here,
        // before any load reads them.
        InitializeMonitoringUnits(m_units);
        m_window.setRecordingFolder(m_dir.path());
        // Loads report progress to the fixture's own load window, so tests can read its bar and
        // visibility and click its Cancel.
        m_playback.setLoadWindowFinder([this] { return &m_loadWindow; });
        // Each Playback click asks this chooser. Tests set m_source to 1 (play the last
        // recording), 2 (open a file from disk) or 0 (the chooser cancelled).
        m_playback.setSourceChooser([this] { return m_source; });
        // Runs whenever a load switches model or version. It counts the rebuild, rebuilds the
        // tables, defines the trend signals again and returns true so the load goes on.
        m_playback.loader().setTableRebuild([this] {
            ++m_rebuilds;
            rebuildHandBuiltTables();
            defineTrendSignals();
            return true;
        });
        MonitorHooks hooks;
        // Counts each offer to save the project. Returning m_goOn = false stands for Cancel, which
        // stops the load before anything changes.
        hooks.OfferSaveBeforeReplace = [this] {
            ++m_offers;
            return m_goOn;
        };
        m_window.setHooks(hooks);
        // Fills the signal boxes before any load, so the tests can compare the boxes' selections
        // afterwards.
        m_playback.RefillTrendSignalBoxes();
        // Starts equal to the selected software version. The model-switch test expects it to
        // follow the loaded file's version index.
        m_units.Oscil.LastSignalVersionIndex = quint16(driveState().SoftwareVersionIndex);
        // Collects every event-log text, so the caption test can look for the load's log line.
        QObject::connect(&m_session.eventLog(), &EventLog::eventLogged, &m_session,
                         [this](const QString &text) { m_logged << text; });
    }
    ~TrendPlaybackTest() override { InitializeMonitoringUnits(m_units); }

    TrenderLayout &ui() { return m_window.controls(); }

    // Opens a file as the window does and runs the event loop until its load has ended.
    bool openTrendFile(const QString &file, bool interactive)
    {
        // Stays false if the load ends without reporting success.
        bool loaded = false;
        QEventLoop loop;
        // Connected before the call, because a load refused at once reports inside OpenTrendFile
        // itself. A connection made afterwards would miss that report.
        const QMetaObject::Connection done = QObject::connect(&m_playback, &TrenderPlayback::trendFileOpened, &loop,
                                                              [&](bool ok) {
                                                                  loaded = ok;
                                                                  loop.quit();
                                                              });
        m_playback.OpenTrendFile(file, interactive);
        // The loop runs only while a load is still under way. Starting it after the report has
        // already come would wait forever.
        if (m_playback.loading())
            loop.exec();
        // Disconnected so that later loads do not touch this function's loop and locals once they
        // are gone.
        QObject::disconnect(done);
        return loaded;
    }

    // Runs the event loop until a load under way has ended.
    void finishLoad()
    {
        // Nothing is loading: waiting would block, so it returns at once.
        if (!m_playback.loading())
            return;
        QEventLoop loop;
        const QMetaObject::Connection done =
            QObject::connect(&m_playback, &TrenderPlayback::trendFileOpened, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(done);
    }
    StripChartModel &chart() { return ui().OSC1->model(); }

    // The fixture copied into the temporary folder, last written at Written.
    QString copy(const char *fixture, const QDateTime &written = kWritten)
    {
        // QFile::copy does not overwrite an existing file, so the target is removed first.
        const QString target = path(QLatin1String(fixture));
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(trendDataFile(QLatin1String(fixture)), target));
        // Loads read the dates of a file's times from its modification time, so every copy gets a
        // known one.
        setWritten(target, written);
        return target;
    }
    static void setWritten(const QString &file, const QDateTime &written)
    {
        QFile f(file);
        // QFile::setFileTime works only on an open file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // A recording of Count samples of model 1 and software FlashNo (version 1 unless given),
    // Stepms apart from 10:00, with its frequency in FrequencyUnit.
    QString recording(const QString &name, int count, int stepMs, int flashNo = 100,
                      const QString &frequencyUnit = QStringLiteral("Hz"))
    {
        // The file gets a header dated 3/15/26 with six signals, of which slots 1 and 3 are used.
        // Its scaling is 0 to 599 for the frequency in frequencyUnit and 0 to 100 A for the
        // current.
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        QStringList lines = TrendHeaderLines(QStringLiteral("3/15/26"),
                                             {QStringLiteral("Output Frequency"), QStringLiteral("NOT USED"),
                                              QStringLiteral("Output Current"), QStringLiteral("NOT USED"),
                                              QStringLiteral("NOT USED"), QStringLiteral("NOT USED")},
                                             QStringLiteral("Q740-2001"), quint16(flashNo),
                                             {QStringLiteral("OtpFrq"), QStringLiteral("NotUsd"), QStringLiteral("OtpCur"),
                                              QStringLiteral("NotUsd"), QStringLiteral("NotUsd"), QStringLiteral("NotUsd")});
        lines += TrendScalingLines({0_cy, 0_cy, 0_cy, 0_cy, 0_cy, 0_cy}, {599_cy, 1_cy, 100_cy, 1_cy, 1_cy, 1_cy},
                                   {frequencyUnit, {}, QStringLiteral("A"), {}, {}, {}});
        // Header lines end in CR LF and are stored as Latin-1, like the data lines below.
        QByteArray bytes = lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        const QTime start(10, 0);
        for (int i = 0; i < count; ++i) {
            // The frequency counts up 0, 1, 2 … and starts again after 599, inside its scale. The
            // current is always 5.
            const TrendValues values{Currency::fromWhole(i % 600), 0_cy, 5_cy, 0_cy, 0_cy, 0_cy};
            // Sample i is i × stepMs after 10:00, so 21 samples 100 ms apart run from 10:00:00.0
            // to 10:00:02.0.
            bytes += TrendDataLine(values, start.addMSecs(i * stepMs)).toLatin1() + "\r\n";
        }
        out.write(bytes);
        out.close();
        setWritten(file, kWritten);
        return file;
    }
    // A chart that shows something before a load.
    void plotOneSample()
    {
        // A single sample shown before a load. A count that stays at 1 proves a refused or aborted
        // load left the chart as it was.
        chart().addSample(46000.5);
        m_window.Plot_Array(0, 0_cy, 599_cy, 42_cy, 1, 1);
    }
    // Gives -1 for an index the chart has no time for.
    TDateTime sampleTime(int index) { return chart().timeAt(index).value_or(-1.0); }
    // Every way a load ends, success or failure, must give back the controls, the normal pointer
    // and a hidden load window.
    void expectControlsEnabled()
    {
        EXPECT_TRUE(ui().PlayBack1->isEnabled());
        EXPECT_TRUE(ui().Print1->isEnabled());
        EXPECT_TRUE(ui().RealVal->isEnabled());
        EXPECT_TRUE(ui().CursorModeOn1->isEnabled());
        EXPECT_TRUE(ui().CopytoClipboard1->isEnabled());
        EXPECT_FALSE(QApplication::overrideCursor()) << "the pointer is back";
        EXPECT_FALSE(m_loadWindow.isVisible());
    }
    // The drive model code, software version index and flash number, compared before and after a
    // load to prove it changed nothing.
    struct Selection
    {
        int model, version, flash;
        bool operator==(const Selection &) const = default;
    };
    static Selection selection()
    {
        const DriveState &d = driveState();
        return {d.DriveModelCode, d.SoftwareVersionIndex, d.SelectedFlashNo};
    }

    MonitoringUnitsState m_units;
    DriveSession m_session{m_waiter, m_prompt};
    TTrender m_window{m_session, m_prompt, m_waiter, m_settings, m_printDialog, m_units.Oscil};
    TrenderPlayback &m_playback = m_window.playback();
    TLoadTrendWindow m_loadWindow;
    int m_source = 0;
    int m_rebuilds = 0;
    int m_offers = 0;
    bool m_goOn = true;
    QStringList m_logged;
};

// ---- Loading ---------------------------------------------------------------------------------

TEST_F(TrendPlaybackTest, ARecordingAcrossMidnightPutsTheSecondSampleOnTheNextDay)
{
    // The true argument marks the open as interactive.
    ASSERT_TRUE(openTrendFile(copy("trend-play-midnight.Q7O"), true));
    ASSERT_EQ(chart().count(), 2);
    // The file was last written on the 15th: its first sample is from the 14th.
    EXPECT_EQ(DateTimeFromDayTime(sampleTime(0)), QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59, 900)));
    EXPECT_EQ(DateTimeFromDayTime(sampleTime(1)), QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0, 100)));
    // Both samples are on either side of midnight: 23:59:59.900 on the 14th and 00:00:00.100 on
    // the 15th are 200 ms apart, not almost a day backwards.
    EXPECT_EQ(std::llround((sampleTime(1) - sampleTime(0)) * kMsPerDay), 200);
    // The file's end time is its last sample's time, and the window and the X axis start at the
    // first sample.
    EXPECT_DOUBLE_EQ(m_playback.loader().TrendFileEndTime, sampleTime(1));
    EXPECT_DOUBLE_EQ(m_window.playback().state().TrendFileXMin, sampleTime(0));
    EXPECT_DOUBLE_EQ(chart().xAxis().minimum, sampleTime(0));
    EXPECT_TRUE(m_window.chartRules().TrendFileLoaded);
    expectControlsEnabled();
}

TEST_F(TrendPlaybackTest, AFileWithoutMillisecondsIsSpaced86Point4Ms)
{
    // The false argument opens the file without interaction.
    ASSERT_TRUE(openTrendFile(copy("trend-play-without-ms.Q7O"), false));
    ASSERT_EQ(chart().count(), 3);
    EXPECT_EQ(DateTimeFromDayTime(sampleTime(0)), QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    // Each gap between consecutive samples is 86.4 ms, within 1 µs.
    for (int i = 1; i < 3; ++i)
        EXPECT_NEAR((sampleTime(i) - sampleTime(i - 1)) * kMsPerDay, 86.4, 1e-3) << i;
    // The CSV ring keeps the times as plotted.
    EXPECT_EQ(m_window.csvRing().record(3).Time, DateTimeFromDayTime(sampleTime(2)));
}

TEST_F(TrendPlaybackTest, SixtyThousandLinesPlotTheFirstFiftyThousand)
{
    // Sixty thousand samples 10 ms apart are written, more than the chart takes.
    const QString file = recording(QStringLiteral("long.Q7O"), 60000, 10);
    ASSERT_TRUE(openTrendFile(file, true));
    // Only kTrendMaxSamples are plotted. The chart, the loader's total, the bar's maximum and the
    // CSV ring all agree on that count.
    EXPECT_EQ(chart().count(), kTrendMaxSamples);
    EXPECT_EQ(m_playback.loader().TrendFileSampleTotal, kTrendMaxSamples);
    EXPECT_EQ(ui().PLAYBACKBAR->maximum(), kTrendMaxSamples);
    // The slide bar runs from 1 to the sample count and starts at 1.
    EXPECT_EQ(ui().PLAYBACKBAR->minimum(), 1);
    EXPECT_EQ(ui().PLAYBACKBAR->value(), 1);
    // The load window's bar ends at 100 even though lines were left unread.
    EXPECT_EQ(m_loadWindow.LoadBar->value(), 100);
    EXPECT_EQ(m_window.csvRing().TrendCsvCount, kTrendMaxSamples);
    EXPECT_EQ(chart().nextIndex(), 0) << "the chart's index starts again after 49999";
    // The last sample plotted is line 50000: 10:00 + 49999 × 10 ms.
    EXPECT_EQ(DateTimeFromDayTime(m_playback.loader().TrendFileEndTime),
              QDateTime(QDate(2026, 3, 15), QTime(10, 0).addMSecs(49999 * 10)));
}

TEST_F(TrendPlaybackTest, CaptionLogRingAndSignalsOfTheFile)
{
    // The caption's date follows the default locale, so the British form is fixed for the check.
    const ScopedDefaultLocale british(britishLocale());
    const QString file = copy("trend-play-midnight.Q7O");
    ASSERT_TRUE(openTrendFile(file, true));
    // The file's date in the program's date form.
    EXPECT_EQ(m_window.windowTitle(),
              QStringLiteral("Trend Recorder ZEMO Q740 Link Software : trend-play-midnight.Q7O : 15/03/2026"));
    // On failure, the message shows every logged line joined by '|'.
    EXPECT_TRUE(m_logged.contains(QStringLiteral("Trend Recorder: Load playback file, ") + file)) << m_logged.join(u'|').toStdString();
    const TrendCsvRing &ring = m_window.csvRing();
    ASSERT_EQ(ring.TrendCsvCount, 2);
    // The ring keeps the file's values in their units, fractions included, for example 12.5 and
    // -3.25.
    EXPECT_EQ(ring.record(1).Values, (TrendValues{50_cy, 0_cy, 12.5_cy, -3.25_cy, 0_cy, 0_cy}));
    EXPECT_EQ(ring.record(2).Values, (TrendValues{51_cy, 0_cy, 13_cy, -3_cy, 0_cy, 0_cy}));
    EXPECT_EQ(ring.record(2).Time, QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0, 100)));
    // The file names frequency in slot 1 and current in slot 3, and the loaded boxes select those
    // rows.
    EXPECT_EQ(SelectedComboTag(ui().Signal[0], 0), TrendRow::Frequency);
    EXPECT_EQ(SelectedComboTag(ui().Signal[2], 0), TrendRow::Current);
    // The boxes offer no "Motor Torque": that box keeps its selection.
    EXPECT_EQ(SelectedComboTag(ui().Signal[3], 0), TrendRow::NotUsed);
    EXPECT_TRUE(ui().SCC[0]->isChecked());
    EXPECT_EQ(ui().POSREADOUT->model().value(), 2);
    // A file of the selected model and version needs no rebuild and no save offer.
    EXPECT_EQ(m_rebuilds, 0) << "same model and version";
    EXPECT_EQ(m_offers, 0);
}

// The project is marked modified so that the model switch must offer to save it first.
TEST_F(TrendPlaybackTest, AFileOfAnotherModelSwitchesModelAndVersionRebuildsRefillsAndPlots)
{
    projectState().ProjectModified = true;
    ASSERT_TRUE(openTrendFile(copy("trend-play-other-model.Q7O"), true));
    EXPECT_EQ(m_offers, 1) << "the project was offered for saving first";
    EXPECT_EQ(m_rebuilds, 1);
    const DriveState &d = driveState();
    // The switch takes the file's model code 2, flash number 101 and version index 3. The
    // selection indices and the units' LastSignalVersionIndex move with them, and ProjectModified
    // is cleared by the switch.
    EXPECT_EQ(d.DriveModelCode, 2);
    EXPECT_EQ(d.DriveModelIndex, 1);
    EXPECT_EQ(d.SelectionModelIndex, 1);
    EXPECT_EQ(d.SelectedFlashNo, 101);
    EXPECT_EQ(d.SoftwareVersionIndex, 3);
    EXPECT_EQ(d.SelectionVersionIndex, 3);
    EXPECT_EQ(m_units.Oscil.LastSignalVersionIndex, 3);
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_EQ(chart().count(), 4);
    EXPECT_EQ(SelectedComboTag(ui().Signal[0], 0), TrendRow::Frequency);

    // The next show keeps the loaded file's signal choices.
    m_window.show();
    EXPECT_EQ(SelectedComboTag(ui().Signal[0], 0), TrendRow::Frequency);
    EXPECT_EQ(SelectedComboTag(ui().Signal[2], 0), TrendRow::Current);
    // Closes the shown window, so it does not stay open into the next test.
    m_window.CloseBClick();
}

TEST_F(TrendPlaybackTest, CancelAtTheSaveOfferLoadsNothing)
{
    projectState().ProjectModified = true;
    plotOneSample();
    // Cancel at the save offer: the load stops before the switch.
    m_goOn = false;
    const Selection before = selection();
    // The open returns false, and no rebuild or selection change follows.
    EXPECT_FALSE(openTrendFile(copy("trend-play-other-model.Q7O"), true));
    EXPECT_EQ(m_offers, 1);
    EXPECT_EQ(m_rebuilds, 0);
    EXPECT_EQ(selection(), before);
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(chart().count(), 1) << "the chart as it was";
    // The caption keeps the bare program caption, with no file name added.
    EXPECT_EQ(m_window.windowTitle(), QLatin1String(TrenderText::Caption));
    expectControlsEnabled();
}

TEST_F(TrendPlaybackTest, AnUnknownVersionIsRefusedWithItsMessage)
{
    plotOneSample();
    const Selection before = selection();
    // The unknown version is refused with this message, and the selection, tables and chart stay
    // as they were.
    m_prompt.expect(QStringLiteral("Software Version not supported by program."));
    EXPECT_FALSE(openTrendFile(copy("trend-play-unknown-version.Q7O"), true));
    EXPECT_EQ(selection(), before);
    EXPECT_EQ(m_rebuilds, 0);
    EXPECT_EQ(chart().count(), 1);
    expectControlsEnabled();
}

TEST_F(TrendPlaybackTest, AnUnknownModelIsRefusedWithItsMessage)
{
    // The loader's selection step is driven directly with model code 77 and flash number 101,
    // without reading a file.
    driveFileParser().FileDriveModelCode = 77;
    driveFileParser().FileFlashNumber = 101;
    // Takes the parser's model code and flash number into the loader before the check.
    m_playback.loader().takeFileSelection();
    const Selection before = selection();
    m_prompt.expect(QStringLiteral("Q740 type not supported by program."));
    // An unknown model is refused with the type message when interactive.
    EXPECT_FALSE(m_playback.loader().SelectFileModelAndVersion(true));
    EXPECT_EQ(selection(), before);
    EXPECT_EQ(m_rebuilds, 0);
    // Not interactive: refused without a word.
    EXPECT_FALSE(m_playback.loader().SelectFileModelAndVersion(false));
}

TEST_F(TrendPlaybackTest, AFlashFileThatCannotBeLoadedGivesThePreviousSelectionBack)
{
    // Version 6 lies beyond the built-in ones; its 0130.Q73 is missing from the program folder.
    auto version = std::make_unique<FLASH_REC>();
    // Version row 6, flash number 130, is added beyond the built-in rows, and the count becomes 7
    // so that the loader accepts it.
    version->Num = 6;
    version->FlashNum = 130;
    Tables().FlashVersionTable[6] = std::move(version);
    Tables().FlashVersionCount = 7;
    // The program folder is pointed at the temporary folder, where no flash file lies, so
    // activating version 6 fails.
    AppFolders::setProgramFolder(m_dir.path());
    projectState().ProjectModified = true;
    PRM_REC &limit = *Tables().ParameterTable.row(HandRow::UpperLimit);
    // An edited parameter value that the failed switch must give back.
    limit.Value_Index[0] = 55_cy;
    plotOneSample();
    const Selection before = selection();

    // The two messages come in this order: the reader's failure first, then the activation's.
    m_prompt.expect(QStringLiteral("Unable to open file")); // the flash file reader's own
    m_prompt.expect(QStringLiteral("Unable to activate selected flash file."));
    EXPECT_FALSE(openTrendFile(copy("trend-play-flash-version.Q7O"), true));
    // The program folder is set back right after the load, before the checks.
    AppFolders::setProgramFolder({});
    EXPECT_EQ(selection(), before);
    EXPECT_EQ(m_units.Oscil.LastSignalVersionIndex, quint16(before.version));
    EXPECT_TRUE(projectState().ProjectModified);
    // A failed switch puts back the tables as they were, edited values included, and the modified
    // flag of the project.
    EXPECT_EQ(Tables().ParameterTable.row(HandRow::UpperLimit)->Value_Index[0], 55_cy) << "the edited value is back";
    EXPECT_EQ(chart().count(), 1);
    EXPECT_FALSE(m_window.chartRules().TrendFileLoaded);
    expectControlsEnabled();
}

// ---- A recording of another software version while online ----------------------------------------

struct VersionSwitchCase
{
    const char *name;
    bool online;
    // Version index 1 is software 1.00 with flash number 100, the recording's default. Index 3 is
    // 1.01 with flash number 101.
    int programVersion; // the version index selected before (1: software 1.00, 3: software 1.01)
    int fileFlashNo;    // the new recording's software
    // Whether the question about leaving the drive's version is expected.
    bool asked;
    // The button the prompt answers the question with.
    PromptButton answer;
    bool loaded;        // the new recording is on display afterwards
};

class TrendVersionSwitchTest : public TrendPlaybackTest, public ::testing::WithParamInterface<VersionSwitchCase>
{
protected:
    // Gives versions 1 and 3 the display texts that the question names. It selects the case's
    // version and rebuilds, and refills the signal boxes for it, before any recording is shown.
    TrendVersionSwitchTest()
    {
        Tables().FlashVersionTable[1]->FlashVersionDisplay = QStringLiteral("1.00");
        Tables().FlashVersionTable[3]->FlashVersionDisplay = QStringLiteral("1.01");
        selectAndRebuild(1, GetParam().programVersion);
        defineTrendSignals();
        m_playback.RefillTrendSignalBoxes();
        m_units.Oscil.LastSignalVersionIndex = quint16(GetParam().programVersion);
    }
};

// The drive online runs software 1.01 (the last scan found it); the recording on display is of
// the program's version, with its frequency in Hz; the new one has it in rpm.
TEST_P(TrendVersionSwitchTest, OnlineTheProgramLeavesTheDrivesVersionOnlyWhenTheUserSaysSo)
{
    const VersionSwitchCase &c = GetParam();
    // A first recording of the selected flash number is on display before the case's file is
    // opened. Its caption and end time are kept for the Cancel case.
    ASSERT_TRUE(openTrendFile(recording(QStringLiteral("shown.Q7O"), 5, 100, driveState().SelectedFlashNo), true));
    const QString shownCaption = m_window.windowTitle();
    const TDateTime shownEnd = m_playback.loader().TrendFileEndTime;
    LinkState &link = m_session.linkState();
    link.DriveOnline = c.online;
    // The drive online was found with flash number 101 of model 1, the version 1.01.
    link.ScannedSoftwareNumber = 101;
    link.ScannedModelCode = 1;
    projectState().ProjectModified = true;
    const Selection before = selection();
    // Only a file whose software differs from the drive's online one raises the question.
    if (c.asked)
        m_prompt.expect(QStringLiteral("This trend file was recorded with drive software 1.00, but the drive online "
                                       "has software 1.01."),
                        c.answer);

    // The new recording is seven samples with its frequency in rpm, so a kept display still reads
    // Hz.
    const QString file = recording(QStringLiteral("other.Q7O"), 7, 100, c.fileFlashNo, QStringLiteral("rpm"));
    EXPECT_EQ(openTrendFile(file, true), c.loaded);

    if (c.asked) {
        // The question offers OK and Cancel, with Cancel as the default.
        const PromptRequest &question = m_prompt.shown().last();
        EXPECT_EQ(question.buttons, PromptButton::Ok | PromptButton::Cancel);
        EXPECT_EQ(question.defaultButton, PromptButton::Cancel);
        EXPECT_TRUE(question.text.contains(QStringLiteral("switches the program to software 1.00")));
    }
    if (c.loaded) {
        EXPECT_EQ(driveState().SelectedFlashNo, c.fileFlashNo);
        // Tables are rebuilt only when the file's flash number differs from the one selected
        // before.
        EXPECT_EQ(m_rebuilds, c.fileFlashNo == before.flash ? 0 : 1);
        EXPECT_EQ(chart().count(), 7);
        // The new file's unit replaces slot 1's unit, both in the slot's text and on its label.
        EXPECT_EQ(m_window.GetSlotUnitText(1), QStringLiteral("rpm"));
        EXPECT_EQ(ui().SIGUNIT[0]->text(), QStringLiteral("rpm"));
    } else {
        // The selection, the tables and the project as they were, and the recording on display
        // still described by its own units.
        EXPECT_EQ(selection(), before);
        EXPECT_EQ(m_rebuilds, 0);
        EXPECT_EQ(m_offers, 0) << "no save offer for a switch that does not happen";
        EXPECT_TRUE(projectState().ProjectModified);
        EXPECT_TRUE(m_window.chartRules().TrendFileLoaded);
        EXPECT_EQ(chart().count(), 5);
        EXPECT_EQ(m_window.csvRing().TrendCsvCount, 5);
        EXPECT_EQ(m_playback.loader().TrendFileSampleTotal, 5);
        EXPECT_EQ(ui().PLAYBACKBAR->maximum(), 5);
        EXPECT_DOUBLE_EQ(m_playback.loader().TrendFileEndTime, shownEnd);
        EXPECT_EQ(m_window.windowTitle(), shownCaption);
        EXPECT_EQ(m_window.GetSlotUnitText(1), QStringLiteral("Hz"));
        EXPECT_EQ(ui().SIGUNIT[0]->text(), QStringLiteral("Hz"));
        EXPECT_EQ(SelectedComboTag(ui().Signal[0], 0), TrendRow::Frequency);
    }
    expectControlsEnabled();
}

// Offline the switch needs no question. A file of the drive's own software needs none either, even
// when the program shows another version. Only Cancel keeps the old recording.
const VersionSwitchCase kVersionSwitches[] = {
    {"OfflineSwitchesWithoutAQuestion", false, 3, 100, false, PromptButton::None, true},
    {"OnlineOkSwitches", true, 3, 100, true, PromptButton::Ok, true},
    {"OnlineCancelChangesNothing", true, 3, 100, true, PromptButton::Cancel, false},
    {"OnlineSameVersionAsksNothing", true, 3, 101, false, PromptButton::None, true},
    {"OnlineBackToTheDrivesVersionAsksNothing", true, 1, 101, false, PromptButton::None, true},
};

// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(Versions, TrendVersionSwitchTest, ::testing::ValuesIn(kVersionSwitches),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendPlaybackTest, OnlineTheQuestionNamesTheModelsWhereTheyDiffer)
{
    LinkState &link = m_session.linkState();
    link.DriveOnline = true;
    // The drive online has flash number 100 of model 1, while the other-model fixture has 101 of
    // model Q740-2002.
    link.ScannedSoftwareNumber = 100;
    link.ScannedModelCode = 1;
    plotOneSample();
    const Selection before = selection();
    // The two software versions are named here by their flash numbers 101 and 100, each followed
    // by its model.
    m_prompt.expect(QStringLiteral("recorded with drive software 101 (Q740-2002), but the drive online has "
                                   "software 100 (Q740-2001)."),
                    PromptButton::Cancel);
    // The question comes even though this open is not interactive. Cancel leaves everything as it
    // was.
    EXPECT_FALSE(openTrendFile(copy("trend-play-other-model.Q7O"), false));
    EXPECT_EQ(selection(), before);
    EXPECT_EQ(m_rebuilds, 0);
    EXPECT_EQ(chart().count(), 1);
}

TEST_F(TrendPlaybackTest, ALongLoadRunsInStepsOnTheEventLoop)
{
    plotOneSample();
    // Three thousand lines, enough that both the read and the plot take more than one step.
    const QString file = recording(QStringLiteral("steps.Q7O"), 3000, 10);
    int shown = 0;
    bool liveDuringRead = false;
    bool liveDuringPlot = false;
    // The load window's bar moves while the samples are plotted.
    QObject::connect(m_loadWindow.LoadBar, &QProgressBar::valueChanged, &m_loadWindow, [&](int value) {
        // A check is queued until one finds the load still under way during the plot.
        if (value > 0 && value < 100 && !liveDuringPlot) {
            // Queued now, it runs before the plot's next step.
            QTimer::singleShot(0, &m_window, [&] { liveDuringPlot = m_playback.loading(); });
        }
    });
    // OpenTrendFile returns before the load has ended.
    m_playback.OpenTrendFile(file, true);
    ASSERT_TRUE(m_playback.loading()) << "the call returns while the file is still to be read";
    // Runs on the first event-loop turn, during the read. It records whether the load is live and
    // how many samples the chart shows.
    QTimer::singleShot(0, &m_window, [&] {
        liveDuringRead = m_playback.loading();
        shown = chart().count();
    });
    // A second file asked for meanwhile is not taken.
    m_playback.OpenTrendFile(copy("trend-play-midnight.Q7O"), true);
    finishLoad();
    EXPECT_TRUE(liveDuringRead);
    EXPECT_TRUE(liveDuringPlot);
    // The chart keeps the one earlier sample while the new file is read.
    EXPECT_EQ(shown, 1) << "the recording on display stays while the file is read";
    EXPECT_EQ(chart().count(), 3000);
    EXPECT_TRUE(m_window.chartRules().TrendFileLoaded);
    EXPECT_FALSE(m_playback.loading());
    expectControlsEnabled();
}

TEST_F(TrendPlaybackTest, ClosingTheWindowEndsALoadUnderWay)
{
    const Selection before = selection();
    // The other model's file would switch the selection if it were allowed to finish.
    m_playback.OpenTrendFile(copy("trend-play-other-model.Q7O"), true);
    ASSERT_TRUE(m_playback.loading());
    // Closing the window during a load stops it. finishLoad then waits for its end report.
    m_window.FormClose();
    finishLoad();
    EXPECT_FALSE(m_window.chartRules().TrendFileLoaded);
    // The selection is unchanged, so the switch never took place.
    EXPECT_EQ(selection(), before);
}

TEST_F(TrendPlaybackTest, AbortDuringTheReadEndsItWithoutAWord)
{
    plotOneSample();
    // Cancel is clicked on the first event-loop turn, while the file is still being read.
    QTimer::singleShot(0, &m_loadWindow, [this] { m_loadWindow.Cancel->click(); });
    EXPECT_FALSE(openTrendFile(copy("trend-play-other-model.Q7O"), true));
    // No rebuild: the read stopped before the model switch.
    EXPECT_EQ(m_rebuilds, 0);
    EXPECT_EQ(chart().count(), 1);
    expectControlsEnabled();
}

TEST_F(TrendPlaybackTest, AbortDuringThePlotClearsTheChartAndGivesTheSelectionBack)
{
    const Selection before = selection();
    // The bar moves only while the samples are plotted.
    QObject::connect(m_loadWindow.LoadBar, &QProgressBar::valueChanged, &m_loadWindow, [this](int value) {
        if (value > 0 && m_loadWindow.isVisible())
            m_loadWindow.Cancel->click();
    });
    EXPECT_FALSE(openTrendFile(copy("trend-play-other-model.Q7O"), true));
    // The rebuild took place, so the abort must undo it.
    EXPECT_EQ(m_rebuilds, 1);
    // An abort during the plot clears the chart instead of keeping the earlier sample.
    EXPECT_EQ(chart().count(), 0) << "the chart is cleared";
    EXPECT_FALSE(m_window.chartRules().TrendFileLoaded);
    // The selection from before the switch is back.
    EXPECT_EQ(selection(), before);
    EXPECT_EQ(m_window.windowTitle(), QLatin1String(TrenderText::Caption));
    expectControlsEnabled();
}

struct BadFileCase
{
    // The gtest name suffix, the fixture file and the message its load must show.
    const char *name;
    const char *fixture;
    const char *message;
};

class TrendPlaybackBadFileTest : public TrendPlaybackTest, public ::testing::WithParamInterface<BadFileCase>
{
};

TEST_P(TrendPlaybackBadFileTest, SaysSoAndLeavesChartSelectionAndProjectAsTheyWere)
{
    const BadFileCase &c = GetParam();
    plotOneSample();
    projectState().ProjectModified = true;
    const Selection before = selection();
    m_prompt.expect(QLatin1String(c.message));
    EXPECT_FALSE(openTrendFile(copy(c.fixture), true));
    EXPECT_EQ(selection(), before);
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(m_rebuilds, 0);
    EXPECT_EQ(m_offers, 0);
    EXPECT_EQ(chart().count(), 1);
    EXPECT_FALSE(m_window.chartRules().TrendFileLoaded);
    EXPECT_EQ(m_window.windowTitle(), QLatin1String(TrenderText::Caption));
    expectControlsEnabled();
}

// An empty data section, a letter in a time and an hour past the day's end are each refused, the
// bad times with the number of their line.
const BadFileCase kBadFiles[] = {
    {"NoDataLines", "trend-play-no-data.Q7O", "File contains no data."},
    {"LetterInATime", "trend-play-time-letters.Q7O", "Error Trend Recorder data , line : 40!"},
    {"HourBeyondTheDay", "trend-play-time-invalid.Q7O", "Error Trend Recorder data , line : 39!"},
};

// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(Files, TrendPlaybackBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendPlaybackTest, AnArmedRecordingIsClosedAndPlaybackOnlyKeepsTheRecordingControlsOff)
{
    // An open recording file, armed as recording, that the load must close.
    ASSERT_TRUE(m_window.recorder().WriteTrendHeader(path(QStringLiteral("armed.Q7O"))));
    m_window.recorder().TrendRecording = true;
    // In a playback-only session, the recording controls stay off after the load.
    m_session.setTrendPlaybackOnly(true);
    ASSERT_TRUE(openTrendFile(copy("trend-play-midnight.Q7O"), true));
    // Loading a file ends the recording and closes its file.
    EXPECT_FALSE(m_window.recorder().TrendRecording);
    EXPECT_FALSE(m_window.recorder().TrendFileOpen);
    EXPECT_TRUE(ui().Recording1->isEnabled()) << "step 3 enables it";
    EXPECT_FALSE(ui().Recording_Off1->isEnabled());
    EXPECT_FALSE(ui().Trigger1->isEnabled());
    EXPECT_FALSE(ui().SampleBox->isEnabled());
    EXPECT_FALSE(ui().CustRate->isEnabled());
    EXPECT_FALSE(ui().SaveRecord1->isEnabled());
    EXPECT_FALSE(ui().CLEAR1->isEnabled());
    EXPECT_TRUE(ui().PLAYBACKBAR->isEnabled());
    expectControlsEnabled();
}

// ---- Moving through the data -------------------------------------------------------------------

class TrendPlaybackMoveTest : public TrendPlaybackTest
{
protected:
    // Sets a one-second window, then loads 21 samples 100 ms apart, from 10:00:00.0 to 10:00:02.0.
    // The first sample's time and the last sample's time are kept for the checks.
    TrendPlaybackMoveTest()
    {
        // One second wide; 21 samples 100 ms apart (10:00:00.0 to 10:00:02.0).
        m_units.Oscil.TrendTimeSpan = 1.0 / 86400.0;
        EXPECT_TRUE(openTrendFile(recording(QStringLiteral("moves.Q7O"), 21, 100), false));
        m_start = m_window.playback().state().TrendFileXMin;
        m_end = m_playback.loader().TrendFileEndTime;
    }
    // Milliseconds from the first sample.
    double msFromStart(TDateTime t) const { return (t - m_start) * kMsPerDay; }

    TDateTime m_start = 0.0;
    TDateTime m_end = 0.0;
};

TEST_F(TrendPlaybackMoveTest, ReverseAtTheStartAndForwardAtTheEndDoNothing)
{
    // The last sample is 2000 ms after the first.
    EXPECT_NEAR(msFromStart(m_end), 2000.0, 1e-3);
    // At the start, neither reverse step moves the window.
    m_playback.FASTREVERSE();
    m_playback.REVNORMAL();
    EXPECT_DOUBLE_EQ(chart().xAxis().minimum, m_start);
    // The fast step moves a whole window, here 1000 ms, so the window now ends exactly on the last
    // sample.
    m_playback.FASTFORWARD();
    EXPECT_NEAR(msFromStart(chart().xAxis().minimum), 1000.0, 1e-3);
    // A window ending on the last sample may still move, so the normal 100 ms step goes to 1100.
    m_playback.FWDNORMAL();
    EXPECT_NEAR(msFromStart(chart().xAxis().minimum), 1100.0, 1e-3) << "the window now ends after the last sample";
    // With the window now ending at 2100 ms, past the last sample, neither forward step moves it.
    m_playback.FASTFORWARD();
    m_playback.FWDNORMAL();
    EXPECT_NEAR(msFromStart(chart().xAxis().minimum), 1100.0, 1e-3);
    m_playback.REVNORMAL();
    EXPECT_NEAR(msFromStart(chart().xAxis().minimum), 1000.0, 1e-3);
}

TEST_F(TrendPlaybackMoveTest, TheBarAtPOfNStartsTheWindowAtItsShareOfTheTime)
{
    // Position p of 21 starts the window at p/21 of the 2000 ms. For example, 7 gives 666.7 ms, 21
    // gives 2000 ms and 1 gives 95.2 ms rather than the file's start.
    for (int p : {7, 21, 1}) {
        ui().PLAYBACKBAR->setValue(p);
        EXPECT_NEAR(msFromStart(chart().xAxis().minimum), 2000.0 * p / 21, 1e-3) << p;
        // Moving the bar keeps the window's width at 1000 ms.
        EXPECT_NEAR((chart().xAxis().maximum - chart().xAxis().minimum) * kMsPerDay, 1000.0, 1e-3);
        // The position readout follows the bar.
        EXPECT_EQ(ui().POSREADOUT->model().value(), p);
    }
}

TEST_F(TrendPlaybackMoveTest, AutomaticPlaybackTicksAtItsSpeedAndStopsAtTheEnd)
{
    // Speed 20 gives the 25 ms interval.
    ui().Speedbar->setValue(20);
    m_playback.AUTOMATIC();
    EXPECT_TRUE(m_window.playback().state().AutoPlaybackOn);
    EXPECT_EQ(ui().Timer1->interval(), 25);
    // While the playback runs only the speed bar and the stop controls can be used. The step
    // buttons, the slide bar and the signal boxes are off.
    EXPECT_TRUE(ui().Speedbar->isEnabled());
    EXPECT_FALSE(ui().FastForward1->isEnabled());
    EXPECT_FALSE(ui().PLAYBACKBAR->isEnabled());
    EXPECT_FALSE(ui().SCC[0]->isEnabled());
    EXPECT_TRUE(ui().HOMEStartPoint1->isEnabled()) << "it stops the playback";
    int ticks = 0;
    // The loop is capped at 100 ticks, so a playback that never stops fails the check instead of
    // hanging.
    while (m_window.playback().state().AutoPlaybackOn && ticks < 100) {
        m_playback.Timer1Timer();
        ++ticks;
    }
    // 0.1 s per tick: the window's end passes the last sample (2.0 s) at tick 11, the next tick stops.
    EXPECT_EQ(ticks, 12);
    EXPECT_NEAR(msFromStart(chart().xAxis().minimum), 1100.0, 1e-3);
    EXPECT_FALSE(m_window.playback().state().AutoPlaybackOn);
    // When the playback stops by itself, every step button and the slide bar work again, and the
    // speed bar is off.
    for (QToolButton *button : {ui().FastReverse1, ui().Reverse1, ui().AutomaticPlayback1, ui().Forward1,
                                ui().FastForward1, ui().HOMEStartPoint1})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(ui().PLAYBACKBAR->isEnabled());
    EXPECT_FALSE(ui().Speedbar->isEnabled());
    // The next tick after the stop puts the timer back on the clock interval.
    m_playback.Timer1Timer();
    EXPECT_EQ(ui().Timer1->interval(), kRecorderClockInterval);
}

TEST_F(TrendPlaybackMoveTest, TheSpeedBarSetsTheTickInterval)
{
    // The intervals match the ones the rules test expects for speeds 1, 10 and 20.
    for (auto [speed, interval] : {std::pair{1, 500}, std::pair{10, 275}, std::pair{20, 25}}) {
        ui().Speedbar->setValue(speed);
        m_playback.AUTOMATIC();
        EXPECT_EQ(ui().Timer1->interval(), interval) << speed;
        m_playback.Timer1Timer();
        EXPECT_EQ(ui().Timer1->interval(), interval) << "each tick keeps it";
        // A second AUTOMATIC call stops the playback started by the first.
        m_playback.AUTOMATIC();
        EXPECT_FALSE(m_window.playback().state().AutoPlaybackOn);
    }
}

TEST_F(TrendPlaybackMoveTest, NoVisibleSignalDuringAutomaticPlaybackWarnsOnceAndStops)
{
    m_playback.AUTOMATIC();
    // Hiding every signal during the playback leaves nothing to play.
    for (QCheckBox *box : ui().SCC)
        box->setChecked(false);
    m_prompt.expect(QStringLiteral("NO PLAYBACK SIGNALS SELECTED!"));
    // That tick shows the warning, stops the playback and gives back the slide bar and the signal
    // boxes.
    m_playback.Timer1Timer();
    EXPECT_FALSE(m_window.playback().state().AutoPlaybackOn);
    EXPECT_EQ(ui().Timer1->interval(), kRecorderClockInterval);
    EXPECT_TRUE(ui().PLAYBACKBAR->isEnabled());
    EXPECT_TRUE(ui().SCC[0]->isEnabled());
    EXPECT_FALSE(ui().Speedbar->isEnabled());
    // A further tick adds no second warning. The zero pending count shows the one expected prompt
    // was used.
    m_playback.Timer1Timer();
    EXPECT_EQ(m_prompt.pendingCount(), 0);
}

TEST_F(TrendPlaybackMoveTest, TheClockTickShowsTimeDateAndTheModesHint)
{
    const ScopedDefaultLocale british(britishLocale());
    // A fixed clock makes the time and date texts known.
    m_playback.setClock([] { return DayTimeFromDateTime(QDateTime(QDate(2026, 3, 14), QTime(14, 3, 7))); });
    m_playback.Timer1Timer();
    EXPECT_EQ(ui().Timedisplay->text(), QStringLiteral("14:03:07"));
    EXPECT_EQ(ui().Datedisplay->text(), QStringLiteral("14/03/2026"));
    EXPECT_EQ(chart().currentHint(), QLatin1String(TrendPlaybackText::HintPlot));
    // Each tick shows the hint of the chart's current mode.
    chart().setMode(StripChartMode::ZoomBox);
    // The am/pm choice is the X axis's: the clock keeps the program's 24-hour time.
    ui().AMPM->setChecked(true);
    m_playback.Timer1Timer();
    EXPECT_EQ(ui().Timedisplay->text(), QStringLiteral("14:03:07"));
    EXPECT_EQ(chart().currentHint(), QLatin1String(TrendPlaybackText::HintZoom));
}

TEST_F(TrendPlaybackTest, TheFirstShowPutsTheTimeAxisInTwentyFourHourTime)
{
    m_window.show();
    EXPECT_FALSE(ui().AMPM->isChecked());
    // A first show leaves the am/pm box unchecked, so the X axis formats times in 24-hour form
    // with milliseconds.
    EXPECT_EQ(chart().xAxis().format, QStringLiteral("hh:nn:ss.zzz"));
    const TDateTime afternoon = DayTimeFromDateTime(QDateTime(QDate(2026, 3, 14), QTime(15, 56, 27)));
    EXPECT_EQ(FormatDayTime(chart().xAxis().format, afternoon), QStringLiteral("15:56:27.000"));
    // Closes the shown window, so it does not stay open into the next test.
    m_window.CloseBClick();
}

TEST_F(TrendPlaybackMoveTest, TheTriggerAndRecordingIndicatorsBlink)
{
    // Trigger channels count from 1, so channel 2 is the swatch at index 1.
    m_units.Oscil.TriggerChannel = 2;
    m_playback.TriggerArmed = true;
    m_window.recorder().TrendRecording = true;
    // The first tick leaves both LEDs dark and takes away the outline of only the trigger signal's
    // swatch.
    m_playback.Timer1Timer();
    EXPECT_FALSE(ui().TRGLED->isLit());
    EXPECT_FALSE(ui().SIGCOLOR[1]->outlined()) << "the trigger signal's swatch blinks";
    EXPECT_TRUE(ui().SIGCOLOR[0]->outlined());
    EXPECT_FALSE(ui().RECORDLED->isLit());
    // The second tick reverses every phase.
    m_playback.Timer1Timer();
    EXPECT_TRUE(ui().TRGLED->isLit());
    EXPECT_TRUE(ui().SIGCOLOR[1]->outlined());
    EXPECT_TRUE(ui().RECORDLED->isLit());
    m_playback.TriggerArmed = false;
    m_window.recorder().TrendRecording = false;
    // Once the trigger is disarmed and the recording is off, the LEDs go dark and every swatch has
    // its outline.
    m_playback.Timer1Timer();
    EXPECT_FALSE(ui().TRGLED->isLit());
    EXPECT_FALSE(ui().RECORDLED->isLit());
    for (ColourSwatch *swatch : ui().SIGCOLOR)
        EXPECT_TRUE(swatch->outlined());
}

// ---- Every way automatic playback ends ----------------------------------------------------------

class AutoPlaybackEndTest;

struct AutoPlaybackEndCase
{
    const char *name;
    // The shown cases show the window and load the recording again before the playback starts.
    bool shown; // the playback runs in the window on the screen
    // Ends the automatic playback that runs.
    void (*end)(AutoPlaybackEndTest &);
};

// The fixture that each case's end function runs against.
class AutoPlaybackEndTest : public TrendPlaybackMoveTest, public ::testing::WithParamInterface<AutoPlaybackEndCase>
{
public:
    void tick() { m_playback.Timer1Timer(); }
    void tickToTheEnd()
    {
        // Capped at 100 ticks, so a playback that never stops cannot hang the test.
        for (int ticks = 0; m_window.playback().state().AutoPlaybackOn && ticks < 100; ++ticks)
            tick();
    }
    void hideEverySignal()
    {
        for (QCheckBox *box : ui().SCC)
            box->setChecked(false);
    }
    // The expected no-signals warning, which the next tick must use.
    void expectNoSignalWarning() { m_prompt.expect(QLatin1String(TrendPlaybackText::NoSignals)); }
    // Thirty seconds: longer than the window's span of the saved settings a showing applies.
    bool loadAgain() { return openTrendFile(recording(QStringLiteral("again.Q7O"), 300, 100), false); }
    // Ends a playback that is still running by closing the window.
    void closeWindow()
    {
        EXPECT_TRUE(ui().Timer1->isActive());
        m_window.CloseBClick();
        // The playback ended with the window: nothing ticks on behind it.
        EXPECT_FALSE(m_window.playback().state().AutoPlaybackOn);
        EXPECT_FALSE(ui().Timer1->isActive());
    }
    // Shows the window in a playback-only session.
    void showOffline()
    {
        m_session.setTrendPlaybackOnly(true);
        m_window.show();
    }
    TTrender &window() { return m_window; }
};

TEST_P(AutoPlaybackEndTest, LeavesTheStepAndAutoButtonsEnabled)
{
    // A show applies the saved settings, including their window span, so the recording is loaded
    // again afterwards.
    if (GetParam().shown) {
        m_window.show();
        ASSERT_TRUE(loadAgain());
    }
    // Starts the playback through the button, as a user would.
    ui().AutomaticPlayback1->click();
    ASSERT_TRUE(m_window.playback().state().AutoPlaybackOn);
    // One tick, so the playback is running when the case ends it.
    tick();
    EXPECT_FALSE(ui().Forward1->isEnabled()) << "the step buttons wait while it runs";

    // Each case ends the playback in its own way.
    GetParam().end(*this);

    // Whatever the way, the playback is off, no expected prompt is left, and every step control
    // works again.
    EXPECT_FALSE(m_window.playback().state().AutoPlaybackOn);
    EXPECT_EQ(m_prompt.pendingCount(), 0);
    for (QToolButton *button : {ui().FastReverse1, ui().Reverse1, ui().AutomaticPlayback1, ui().Forward1,
                                ui().FastForward1, ui().HOMEStartPoint1})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(ui().PLAYBACKBAR->isEnabled());
    // The On/Off boxes of the recording's two signals.
    EXPECT_TRUE(ui().SCC[0]->isEnabled());
    EXPECT_TRUE(ui().SCC[2]->isEnabled());
    // The buttons work again: the rewind goes to the start, a step moves on from there, and
    // "Auto" starts another playback.
    ui().HOMEStartPoint1->click();
    EXPECT_DOUBLE_EQ(chart().xAxis().minimum, m_window.playback().state().TrendFileXMin);
    ui().Forward1->click();
    EXPECT_NEAR((chart().xAxis().minimum - m_window.playback().state().TrendFileXMin) * kMsPerDay, 100.0, 1e-3);
    // While the playback runs, the rewind button also stops it.
    ui().AutomaticPlayback1->click();
    EXPECT_TRUE(m_window.playback().state().AutoPlaybackOn);
    ui().HOMEStartPoint1->click();
    EXPECT_FALSE(m_window.playback().state().AutoPlaybackOn);
    // Only the shown cases leave the window open.
    if (m_window.isVisible())
        m_window.CloseBClick();
}

// The end of the data, no visible signal, the rewind button, another file and both kinds of close
// each end the playback.
const AutoPlaybackEndCase kAutoPlaybackEnds[] = {
    {"EndOfTheData", false, [](AutoPlaybackEndTest &t) { t.tickToTheEnd(); }},
    {"NoVisibleSignal", false,
     [](AutoPlaybackEndTest &t) {
         t.hideEverySignal();
         t.expectNoSignalWarning();
         t.tick();
         // The second tick must not warn again.
         t.tick(); // one warning only
         // The boxes are checked again so that the later checks find the two signals' boxes
         // usable.
         for (QCheckBox *box : t.window().controls().SCC)
             box->setChecked(true);
     }},
    {"NoVisibleSignalThenAnotherFile", false,
     [](AutoPlaybackEndTest &t) {
         t.hideEverySignal();
         t.expectNoSignalWarning();
         t.tick();
         EXPECT_TRUE(t.loadAgain());
     }},
    {"RewindButton", false, [](AutoPlaybackEndTest &t) { t.window().controls().HOMEStartPoint1->click(); }},
    {"AnotherFile", false, [](AutoPlaybackEndTest &t) { EXPECT_TRUE(t.loadAgain()); }},
    {"CloseThenShowOfflineAndLoad", true,
     [](AutoPlaybackEndTest &t) {
         t.closeWindow();
         t.showOffline();
         // After the close, a playback-only show followed by a load must work as usual.
         EXPECT_TRUE(t.loadAgain());
     }},
    {"TitleBarCloseThenShowOfflineAndLoad", true,
     [](AutoPlaybackEndTest &t) {
         // Closing by the title bar must also stop the playback.
         t.window().close();
         EXPECT_FALSE(t.window().playback().state().AutoPlaybackOn);
         t.showOffline();
         EXPECT_TRUE(t.loadAgain());
     }},
};

// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(Ends, AutoPlaybackEndTest, ::testing::ValuesIn(kAutoPlaybackEnds),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- The file's source -------------------------------------------------------------------------

TEST_F(TrendPlaybackTest, PlaybackLastRecordingLoadsTheRecordingFile)
{
    // The writer, separate from the window's recorder, writes three samples to the recording file.
    TrendFileWriter writer(m_prompt);
    writer.setSignals(m_window.recorder().signalChoice());
    const QString file = path(QLatin1String(TrenderText::RecordingTempFile));
    ASSERT_TRUE(writer.WriteTrendHeader(file));
    for (int i = 0; i < 3; ++i)
        writer.WriteTrendSample({Currency::fromWhole(i), 0_cy, 0_cy, 0_cy, 0_cy, 0_cy}, false);
    ASSERT_TRUE(writer.CloseTrendFile());
    // A save copies the recording elsewhere; the recording file stays for playback.
    ASSERT_TRUE(QFile::copy(file, path(QStringLiteral("saved.Q7O"))));
    // Source 1 plays back the recording file without a dialog.
    m_source = 1;
    m_playback.PlaybackClick();
    finishLoad();
    EXPECT_TRUE(m_window.chartRules().TrendFileLoaded);
    EXPECT_EQ(chart().count(), 3);
    // The caption names the recording file.
    EXPECT_TRUE(m_window.windowTitle().contains(QStringLiteral(" : Q740OSC.TMP : ")));
}

TEST_F(TrendPlaybackTest, PlaybackLastRecordingWithoutOneSaysSo)
{
    m_source = 1;
    // Source 1 with no recording file shows this message and loads nothing.
    m_prompt.expect(QStringLiteral("Data file does not exist."));
    m_playback.PlaybackClick();
    finishLoad();
    EXPECT_FALSE(m_window.chartRules().TrendFileLoaded);
}

TEST_F(TrendPlaybackTest, OpenFromDiskAsksForTheFileAndCancelDoesNothing)
{
    // Source 2 opens a file dialog. The prompt answers it with the copied fixture.
    m_source = 2;
    m_prompt.expectFile(copy("trend-play-midnight.Q7O"));
    m_playback.PlaybackClick();
    finishLoad();
    EXPECT_EQ(chart().count(), 2);
    ASSERT_EQ(m_prompt.fileDialogs().size(), 1);
    const FileDialogRequest &request = m_prompt.fileDialogs().first();
    // The dialog's title, its filter (with '|' separators) and its starting name.
    EXPECT_EQ(request.title, QStringLiteral("Open Q740 Trend Recorder Files"));
    EXPECT_EQ(request.filter, QStringLiteral("Q740 Trend Recorder Files (*.Q7O)|*.Q7O|"));
    EXPECT_EQ(request.fileName, QStringLiteral("*.Q7O"));

    // An empty answer is a cancelled dialog, which loads nothing.
    m_prompt.expectFile(QString());
    m_playback.PlaybackClick();
    finishLoad();
    EXPECT_EQ(chart().count(), 2) << "cancelled: nothing loaded";

    // When the chooser itself is cancelled, no dialog opens.
    m_source = 0;
    m_playback.PlaybackClick();
    finishLoad();
    EXPECT_EQ(m_prompt.fileDialogs().size(), 2) << "the chooser cancelled: no dialog";
}

} // namespace
} // namespace q740::test
