// Recording in the trend recorder window: "Rec. On" refused and armed, the short and the long-term
// file, the question about a recording not saved yet, saving under a name (extension, replacing,
// failures, the long name limit), the long-term base name and the coupling of the automatic start
// and stop edits. The short recording lives in a temporary data folder (Q740_DATA_DIR).

#include "ReadOnlyFolder.h"
#include "TrendFixture.h"
#include "foundation/KroUiHelper.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderPlayback.h"
#include "monitor/trend/TrendRecordingCommands.h"
#include "monitor/ColourSwatch.h"
#include "session/DriveSession.h"
#include "support/LineClickSweep.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QtTest/QTest>

namespace q740::test {
namespace {

// Stands for a previous recording that was never saved; tests compare files byte for byte with it
// to tell whether that recording was kept, copied to the chosen name or recorded over.
const QByteArray kOldRecording = "[FILE INFO]\r\n\r\nthe previous recording\r\n";
// The fixed time the recorder's clock returns; long-term file names carry it as a
// year_month_day__hour_minute_second stamp, and the date-edit cases count their seconds from it.
const QDateTime kClock(QDate(2024, 5, 1), QTime(8, 0, 0));
// One sample of six values; tests write it repeatedly and then count data lines, so its values are
// never checked.
const TrendValues kSample{50_cy, 0_cy, 12.5_cy, -3.25_cy, 0_cy, 0_cy};

// Points the program's data folder at a folder for the life of a test.
class ScopedDataFolder
{
public:
    // The old value is read before it is overwritten, so the destructor can put it back once the
    // test ends.
    explicit ScopedDataFolder(const QString &folder) : m_previous(qgetenv("Q740_DATA_DIR"))
    {
        qputenv("Q740_DATA_DIR", folder.toLocal8Bit());
    }
    // Puts back the value read in the constructor; an unset variable comes back as an empty value,
    // not as unset.
    ~ScopedDataFolder() { qputenv("Q740_DATA_DIR", m_previous); }
    // Copying is forbidden: two copies would each restore the variable, and the second restore
    // could undo a later change.
    ScopedDataFolder(const ScopedDataFolder &) = delete;
    ScopedDataFolder &operator=(const ScopedDataFolder &) = delete;

private:
    // The variable's value before this object changed it.
    QByteArray m_previous;
};

// Fixture for the recording tests: one trend window per test, with its data folder, units and
// session, plus the prompt, waiter, settings and folder helpers of TrendTest.
class TrendRecordingTest : public TrendTest
{
protected:
    // Marks the drive online and installs a clock that reads m_clock.now through this, so a test
    // can move the time and the recorder sees it at its next call.
    TrendRecordingTest()
    {
        InitializeMonitoringUnits(m_units);
        m_session.linkState().DriveOnline = true;
        recorder().setClock([this] { return m_clock.now; });
        m_clock.now = kClock;
    }
    // Closes the recording file in the body, before members are destroyed and before the temporary
    // data folder holding the file is removed.
    ~TrendRecordingTest() override
    {
        recorder().CloseTrendFile();
        InitializeMonitoringUnits(m_units);
    }

    // The window's widgets, reached by the names the tests click and read.
    TrenderLayout &ui() { return m_window.controls(); }
    TrendFileWriter &recorder() { return m_window.recorder(); }
    TrendRecordingCommands &commands() { return m_window.recording(); }
    QString data(const QString &name) const { return m_data.filePath(name); }
    // The short recording always has this fixed name in the data folder that Q740_DATA_DIR points
    // at.
    QString shortRecording() const { return data(QStringLiteral("Q740OSC.TMP")); }

    // The window shown with a signal in slot 1, ready to record.
    void showWithSignal()
    {
        // The window must be shown first, so its controls are visible and enabled when the test
        // clicks them.
        m_window.show();
        // Index 0 of a signal box means "no signal" (RecOnIsRefusedWithoutSignals clears every box
        // that way), so a real signal needs at least two items.
        ASSERT_GT(ui().Signal[0]->count(), 1);
        ui().Signal[0]->setCurrentIndex(1);
    }
    // Turns on long-term recording without the file dialog: the base name goes straight into the
    // label that Rec. On reads, and item picks the interval by tag (item 1 gives the five-minute
    // interval checked below).
    void longTerm(const QString &baseName, int item = 0)
    {
        ui().chkLongTerm->setChecked(true);
        SelectComboTag(ui().cboLongTermFreq, item);
        ui().lblLongTermFile_Valu->setText(baseName);
    }
    // A recording of count samples into the short recording file, ended with "Rec. Off".
    void record(int count)
    {
        // Rec. On with no older samples asks nothing, so the click arms the recorder at once; the
        // assertion stops the test before samples go nowhere.
        ui().Recording1->click();
        ASSERT_TRUE(recorder().TrendRecording);
        for (int i = 0; i < count; ++i)
            recorder().WriteTrendSample(kSample, false);
        // Rec. Off closes the file, leaving count data lines and TrendFileHasSamples set, so a
        // later Rec. On or Save asks about it.
        ui().Recording_Off1->click();
    }
    // While armed, the signal boxes, the long-term controls, Rec. On and Save are locked and Rec.
    // Off is open; Playback stays enabled in both states.
    void expectArmed(bool armed)
    {
        EXPECT_EQ(recorder().TrendRecording, armed);
        EXPECT_EQ(ui().Recording1->isEnabled(), !armed);
        EXPECT_EQ(ui().Recording_Off1->isEnabled(), armed);
        EXPECT_EQ(ui().chkLongTerm->isEnabled(), !armed);
        EXPECT_EQ(ui().btnLongTermFile->isEnabled(), !armed);
        EXPECT_EQ(ui().Signal[0]->isEnabled(), !armed);
        EXPECT_EQ(ui().SaveRecord1->isEnabled(), !armed);
        EXPECT_TRUE(ui().PlayBack1->isEnabled());
    }

    // Declaration order matters: the folder exists before ScopedDataFolder points Q740_DATA_DIR at
    // it, and both come before the window, which reads the data folder.
    QTemporaryDir m_data;
    ScopedDataFolder m_dataFolder{m_data.path()};
    MonitoringUnitsState m_units;
    // The session is built before the window, which keeps references to it and to the prompt and
    // waiter.
    DriveSession m_session{m_waiter, m_prompt};
    // The window takes the oscilloscope state inside m_units, so m_units must be declared above
    // it.
    TTrender m_window{m_session, m_prompt, m_waiter, m_settings, m_printDialog, m_units.Oscil};
};

// ---- The window's texts ---------------------------------------------------------------------

TEST_F(TrendRecordingTest, TheWindowSaysHowToRecord)
{
    // Checks the help text on the recording page word for word.
    EXPECT_EQ(ui().Label4->text(),
              QStringLiteral("To record signals click Rec. On button then click on main Trender On button."));
    EXPECT_EQ(ui().lblLongTermNote->text(),
              QStringLiteral("Note: The trend file interval is automatically adjusted when the selected interval "
                             "exceeds the time it takes to fill the internal buffer based on selected baud rate, "
                             "communication delays and the number of signals selected."));
    // A new window starts with automatic start and stop disabled and both date edits blank.
    EXPECT_TRUE(ui().optLongTermStatStop_Disa->isChecked());
    EXPECT_EQ(ui().cdeLongTermStat->text().trimmed(), QString());
    EXPECT_EQ(ui().cdeLongTermStop->text().trimmed(), QString());
}

TEST_F(TrendRecordingTest, TheCalendarOfAnEmptyEditOpensOnTheCurrentMonth)
{
    m_window.show();
    // Page 1 holds the long-term panel; the edit must be visible before a click on it can open its
    // calendar.
    ui().MainPageControl->setCurrentIndex(1);
    QDateTimeEdit *start = ui().cdeLongTermStat;
    ASSERT_TRUE(start->isVisible());
    // A click five pixels inside the right edge hits the drop-down arrow that opens the calendar
    // popup.
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(start->width() - 5, start->height() / 2));
    QCalendarWidget *calendar = start->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    // An empty edit opens its calendar on today's month, not on the edit's minimum date.
    EXPECT_EQ(calendar->yearShown(), QDate::currentDate().year());
    EXPECT_EQ(calendar->monthShown(), QDate::currentDate().month());
    // Hiding the popup without picking a day must leave the edit empty.
    calendar->window()->hide();
    EXPECT_EQ(start->text().trimmed(), QString()) << "still empty";
}

// ---- Rec. On refused ------------------------------------------------------------------------

TEST_F(TrendRecordingTest, RecOnIsRefusedInPlaybackOnlyUse)
{
    showWithSignal();
    // In playback-only mode the command shows an information message and neither arms the recorder
    // nor creates a file.
    m_session.setTrendPlaybackOnly(true);
    m_prompt.expect(QStringLiteral("Option not active, playback mode only!"));
    // Calls the command directly rather than clicking, so the refusal is checked even when the
    // button would be disabled.
    commands().RecordingClick();
    EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Information);
    EXPECT_FALSE(recorder().TrendRecording);
    EXPECT_FALSE(QFile::exists(shortRecording()));
}

TEST_F(TrendRecordingTest, RecOnIsRefusedWithoutSignals)
{
    m_window.show();
    // Every slot set to index 0, "no signal": Rec. On must refuse and leave the signal boxes
    // unlocked.
    for (QComboBox *box : ui().Signal)
        box->setCurrentIndex(0);
    m_prompt.expect(QStringLiteral("No trend signals selected, please use dropdown boxes below to select signals."));
    ui().Recording1->click();
    EXPECT_FALSE(recorder().TrendRecording);
    EXPECT_TRUE(ui().Signal[0]->isEnabled());
    EXPECT_FALSE(QFile::exists(shortRecording()));
}

TEST_F(TrendRecordingTest, RecOnEndsAutomaticPlaybackFirst)
{
    showWithSignal();
    // An automatic playback running when Rec. On is clicked is ended before the recording is
    // armed.
    m_window.playback().state().AutoPlaybackOn = true;
    ui().Recording1->click();
    EXPECT_FALSE(m_window.playback().state().AutoPlaybackOn);
    EXPECT_TRUE(recorder().TrendRecording);
}

// ---- Recording on and off -------------------------------------------------------------------

TEST_F(TrendRecordingTest, RecOnStartsTheShortRecordingAndRecOffClosesIt)
{
    showWithSignal();
    ui().Recording1->click();
    expectArmed(true);
    // Copying to the clipboard is locked while recording and opens again after Rec. Off.
    EXPECT_FALSE(ui().CopytoClipboard1->isEnabled());
    EXPECT_EQ(recorder().m_strOscTempFile, shortRecording());
    // An interval of 0 marks the short recording; long-term recording stores its interval in
    // milliseconds here.
    EXPECT_EQ(recorder().m_datOscTempFileFrequency, 0);
    EXPECT_TRUE(recorder().TrendFileOpen);
    EXPECT_TRUE(recorder().TrendRecordingFileExists);
    EXPECT_FALSE(recorder().TrendFileHasSamples);
    const QStringList header = fileLines(shortRecording());
    ASSERT_EQ(header.size(), 25);
    EXPECT_EQ(header.first(), QStringLiteral("[FILE INFO]"));
    EXPECT_EQ(header[5], QStringLiteral("Signal 1 : ") + ui().Signal[0]->currentText());

    recorder().WriteTrendSample(kSample, false);
    ui().Recording_Off1->click();
    expectArmed(false);
    EXPECT_TRUE(ui().CopytoClipboard1->isEnabled());
    EXPECT_FALSE(recorder().TrendFileOpen);
    EXPECT_TRUE(recorder().TrendFileHasSamples);
    // One sample written gives one data line after the header.
    EXPECT_EQ(dataLineCount(shortRecording()), 1);
    // Closed: the file can be removed and made anew.
    EXPECT_TRUE(QFile::remove(shortRecording()));
}

TEST_F(TrendRecordingTest, AFileThatCannotBeWrittenLeavesTheRecordingOff)
{
    showWithSignal();
    // A folder where the recording file should be.
    ASSERT_TRUE(QDir(m_data.path()).mkdir(QStringLiteral("Q740OSC.TMP")));
    m_prompt.expect(QStringLiteral("TREND RECORDER DATA FILE ERROR!"));
    ui().Recording1->click();
    expectArmed(false);
    EXPECT_FALSE(recorder().TrendFileOpen);
}

TEST_F(TrendRecordingTest, LongTermRecOnStartsAFileNamedFromTheBaseAndTheTime)
{
    showWithSignal();
    // Item 1 of the interval box is five minutes, stored as 5 * 60 * 1000 = 300000 milliseconds.
    longTerm(path(QStringLiteral("plant.Q7O")), 1);
    ui().Recording1->click();
    expectArmed(true);
    // The file name is the base name without its extension, a dot, the clock's stamp and .Q7O, in
    // the base's folder.
    const QString first = path(QStringLiteral("plant.2024_05_01__08_00_00.Q7O"));
    EXPECT_EQ(recorder().m_strOscTempFile, first);
    EXPECT_EQ(recorder().m_datOscTempFileFrequency, 5 * 60 * 1000);
    EXPECT_EQ(fileLines(first).size(), 25);
    // Long-term recording writes only the stamped file, never the short recording.
    EXPECT_FALSE(QFile::exists(shortRecording()));
}

TEST_F(TrendRecordingTest, LongTermRecOnAsksNothingAboutTheShortRecording)
{
    // An existing short recording counts as not saved once the window is shown, as the assertion
    // after showWithSignal checks.
    ASSERT_TRUE(writeFileBytes(shortRecording(), kOldRecording));
    showWithSignal();
    ASSERT_TRUE(recorder().TrendFileHasSamples);
    longTerm(path(QStringLiteral("plant.Q7O")));
    ui().Recording1->click();
    EXPECT_TRUE(recorder().TrendRecording);
    // Long-term Rec. On neither asks about the short recording nor touches its bytes.
    EXPECT_EQ(readFileBytes(shortRecording()), kOldRecording);
}

// ---- The recording not saved yet --------------------------------------------------------------

struct PreviousCase
{
    // Name of the generated test case.
    const char *name;
    PromptButton answer;
    bool chooseFile;   // after Yes: a name chosen in the save dialog (else it is cancelled)
    bool saved;        // the old recording is in the chosen file
    bool recording;    // a new recording was armed
};

// Runs the same scenario once for each row of kPreviousCases.
class TrendPreviousRecordingTest : public TrendRecordingTest, public ::testing::WithParamInterface<PreviousCase>
{
};

TEST_P(TrendPreviousRecordingTest, RecOnOffersToSaveTheRecordingNotSavedYet)
{
    const PreviousCase &c = GetParam();
    ASSERT_TRUE(writeFileBytes(shortRecording(), kOldRecording));
    showWithSignal();
    const QString target = path(QStringLiteral("kept.Q7O"));
    // The prompt is scripted in order: the question is answered with c.answer, and after Yes the
    // save dialog returns target, or an empty name, which counts as cancelled.
    m_prompt.expect(QStringLiteral("Save previous recording?"), c.answer);
    if (c.answer == PromptButton::Yes)
        m_prompt.expectFile(c.chooseFile ? target : QString());
    ui().Recording1->click();

    // The question asked about the old recording offers Yes, No and Cancel with an information
    // icon.
    const PromptRequest &question = m_prompt.shown().first();
    EXPECT_EQ(question.text, QStringLiteral("Save previous recording?"));
    EXPECT_EQ(question.icon, PromptIcon::Information);
    EXPECT_EQ(question.buttons, PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    // When nothing is saved, target is expected to hold no bytes at all.
    EXPECT_EQ(readFileBytes(target), c.saved ? kOldRecording : QByteArray());
    expectArmed(c.recording);
    // An armed recording starts a fresh 25-line header and clears TrendFileHasSamples; otherwise
    // the old file and the flag stay as they were.
    if (c.recording) {
        EXPECT_EQ(fileLines(shortRecording()).size(), 25) << "a new recording";
        EXPECT_FALSE(recorder().TrendFileHasSamples);
    } else {
        EXPECT_EQ(readFileBytes(shortRecording()), kOldRecording) << "the old recording is kept";
        EXPECT_TRUE(recorder().TrendFileHasSamples) << "and still counts as not saved";
    }
}

// Yes with a name saves and then records; a cancelled dialog or Cancel keeps the old recording and
// stays off; No records over it without saving.
const PreviousCase kPreviousCases[] = {
    {"YesSavesItThenRecords", PromptButton::Yes, true, true, true},
    {"YesWithTheDialogCancelledKeepsIt", PromptButton::Yes, false, false, false},
    {"NoRecordsOverIt", PromptButton::No, false, false, true},
    {"CancelKeepsIt", PromptButton::Cancel, false, false, false},
};

// Each generated test takes its name from the row's name field.
INSTANTIATE_TEST_SUITE_P(Answers, TrendPreviousRecordingTest, ::testing::ValuesIn(kPreviousCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendRecordingTest, YesWithTheReplaceDeclinedKeepsTheRecording)
{
    ASSERT_TRUE(writeFileBytes(shortRecording(), kOldRecording));
    const QString target = path(QStringLiteral("kept.Q7O"));
    ASSERT_TRUE(writeFileBytes(target, "other"));
    showWithSignal();
    // Yes, then an existing target chosen, then replacing declined: nothing is written and nothing
    // is armed.
    m_prompt.expect(QStringLiteral("Save previous recording?"), PromptButton::Yes)
        .expectFile(target)
        .expect(QStringLiteral(" already exists!"), PromptButton::No);
    ui().Recording1->click();
    expectArmed(false);
    // The existing target keeps its own bytes, and the old recording still counts as not saved.
    EXPECT_EQ(readFileBytes(target), QByteArray("other"));
    EXPECT_EQ(readFileBytes(shortRecording()), kOldRecording);
    EXPECT_TRUE(recorder().TrendFileHasSamples);
}

TEST_F(TrendRecordingTest, ARecordingAlreadySavedIsRecordedOverWithoutAQuestion)
{
    showWithSignal();
    record(2);
    // Saving under a name clears TrendFileHasSamples, so the next Rec. On asks no question and
    // records over the short file.
    m_prompt.expect(QStringLiteral("Save recording?"), PromptButton::Yes).expectFile(path(QStringLiteral("a.Q7O")));
    ui().SaveRecord1->click();
    ASSERT_FALSE(recorder().TrendFileHasSamples);
    ui().Recording1->click();
    EXPECT_TRUE(recorder().TrendRecording);
    // The saved copy keeps its two data lines while the restarted short recording has none.
    EXPECT_EQ(dataLineCount(path(QStringLiteral("a.Q7O"))), 2);
    EXPECT_EQ(dataLineCount(shortRecording()), 0);
}

// ---- Saving ---------------------------------------------------------------------------------

TEST_F(TrendRecordingTest, NothingToSaveWithoutSamples)
{
    showWithSignal();
    // Save with no samples shows a message instead of a dialog; a Rec. On and Rec. Off with
    // nothing written still leaves nothing to save.
    m_prompt.expect(QStringLiteral("No recording to save!"));
    ui().SaveRecord1->click();
    ui().Recording1->click();
    ui().Recording_Off1->click();
    m_prompt.expect(QStringLiteral("No recording to save!"));
    ui().SaveRecord1->click();
    EXPECT_EQ(m_prompt.fileDialogs().size(), 0);
}

TEST_F(TrendRecordingTest, SaveAnsweredNoWritesNothing)
{
    showWithSignal();
    record(1);
    m_prompt.expect(QStringLiteral("Save recording?"), PromptButton::No);
    ui().SaveRecord1->click();
    // The Save question offers only Yes and No, unlike the three-button question at Rec. On.
    EXPECT_EQ(m_prompt.shown().last().buttons, PromptButton::Yes | PromptButton::No);
    EXPECT_EQ(m_prompt.fileDialogs().size(), 0);
    EXPECT_TRUE(recorder().TrendFileHasSamples);
}

TEST_F(TrendRecordingTest, SaveWithAnotherExtensionWarnsAndWritesTheTrendExtension)
{
    // The project's file name becomes the name proposed in the save dialog.
    projectState().ProjectFileName = path(QStringLiteral("pump.Q740Proj"));
    showWithSignal();
    record(3);
    m_prompt.expect(QStringLiteral("Save recording?"), PromptButton::Yes)
        .expectFile(path(QStringLiteral("run1.txt")))
        .expect(QStringLiteral("The Extension specified does not match the trend recorder's file extension, the "
                               "program will automatically update the specified extension to the correct "
                               "extension."));
    ui().SaveRecord1->click();

    const FileDialogRequest &dialog = m_prompt.fileDialogs().first();
    EXPECT_EQ(dialog.title, QStringLiteral("Save File"));
    // The filter keeps the form description|pattern| as one string.
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 Trend Recorder Files (*.Q7O)|*.Q7O|"));
    EXPECT_EQ(dialog.fileName, path(QStringLiteral("pump.Q740Proj")));
    EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Warning);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("run1.txt"))));
    const QString saved = path(QStringLiteral("run1.Q7O"));
    EXPECT_EQ(readFileBytes(saved), readFileBytes(shortRecording()));
    // A successful save clears TrendFileHasSamples, but the short recording file stays in place.
    EXPECT_FALSE(recorder().TrendFileHasSamples);
    // The recording stays for playing back the last recording, readable whole.
    int samples = 0;
    // The short recording is still read back whole, with all three samples.
    ASSERT_TRUE(m_reader.ReadTrendFile(shortRecording(), 0, samples));
    EXPECT_EQ(samples, 3);
}

// One chosen name, the one file expected on disk, and whether the extension warning appears.
struct ExtensionCase
{
    const char *name;
    const char *chosen;
    const char *written;
    bool warned;
};

class TrendSaveExtensionTest : public TrendRecordingTest, public ::testing::WithParamInterface<ExtensionCase>
{
};

TEST_P(TrendSaveExtensionTest, TheExtensionIsComparedAsWritten)
{
    const ExtensionCase &c = GetParam();
    showWithSignal();
    record(1);
    m_prompt.expectFile(path(QLatin1String(c.chosen)));
    if (c.warned)
        m_prompt.expect(QStringLiteral("The Extension specified does not match"));
    EXPECT_EQ(commands().SaveScopeFile1(), TrendSaveOutcome::Saved);
    EXPECT_EQ(recordings(), QStringList{QLatin1String(c.written)});
}

// The extension is compared case-sensitively, so .q7o warns; no extension gets .Q7O without a
// warning; only the last extension is replaced, so run.data.csv becomes run.data.Q7O.
const ExtensionCase kExtensionCases[] = {
    {"Exact", "run.Q7O", "run.Q7O", false},
    {"None", "run", "run.Q7O", false},
    {"LowerCase", "run.q7o", "run.Q7O", true},
    {"Other", "run.data.csv", "run.data.Q7O", true},
};

INSTANTIATE_TEST_SUITE_P(Names, TrendSaveExtensionTest, ::testing::ValuesIn(kExtensionCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendRecordingTest, TheSaveDialogProposesTheProjectsName)
{
    // With no project name the default Q740PROJECT.Q7O is proposed; a slash in the name becomes an
    // underscore, and no extension is added to a project name.
    const std::pair<const char *, const char *> cases[] = {{"", "Q740PROJECT.Q7O"}, {"Pump/station 4", "Pump_station 4"}};
    for (const auto &[project, proposed] : cases) {
        projectState().ProjectFileName.clear();
        projectState().CurrentProjectName = QLatin1String(project);
        EXPECT_EQ(TrendRecordingCommands::proposedFileName(), QLatin1String(proposed));
    }
}

TEST_F(TrendRecordingTest, ReplacingDeclinedWritesNothing)
{
    showWithSignal();
    record(2);
    const QString target = path(QStringLiteral("run.Q7O"));
    ASSERT_TRUE(writeFileBytes(target, "older"));
    // The replace question is the full target path followed by " already exists!", a carriage
    // return and the question.
    m_prompt.expectFile(target).expect(target + QStringLiteral(" already exists!\rDo you want to replace it?"),
                                       PromptButton::No);
    EXPECT_EQ(commands().SaveScopeFile1(), TrendSaveOutcome::NotSaved);
    EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Warning);
    EXPECT_EQ(m_prompt.shown().last().buttons, PromptButton::Yes | PromptButton::No);
    // Declining the replacement leaves the older file and the short recording untouched, still
    // counted as not saved.
    EXPECT_EQ(readFileBytes(target), QByteArray("older"));
    EXPECT_TRUE(recorder().TrendFileHasSamples);
    EXPECT_TRUE(recorder().TrendRecordingFileExists);
}

TEST_F(TrendRecordingTest, ReplacingAcceptedPutsTheRecordingInPlace)
{
    showWithSignal();
    record(2);
    const QString target = path(QStringLiteral("run.Q7O"));
    ASSERT_TRUE(writeFileBytes(target, "older"));
    m_prompt.expectFile(target).expect(QStringLiteral(" already exists!"), PromptButton::Yes);
    EXPECT_EQ(commands().SaveScopeFile1(), TrendSaveOutcome::Saved);
    EXPECT_EQ(readFileBytes(target), readFileBytes(shortRecording()));
    // After a replacement the folder holds only the target, so no temporary file from the replace
    // remains.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("run.Q7O")}) << "no temporary left";
}

TEST_F(TrendRecordingTest, ACancelledSaveDialogCountsAsDealtWith)
{
    showWithSignal();
    record(1);
    m_prompt.expectFile(QString());
    // A cancelled dialog returns Cancelled and clears TrendFileHasSamples, so the recording is no
    // longer offered, though its file remains.
    EXPECT_EQ(commands().SaveScopeFile1(), TrendSaveOutcome::Cancelled);
    EXPECT_FALSE(recorder().TrendFileHasSamples);
    EXPECT_TRUE(QFile::exists(shortRecording()));
}

struct UnwritableCase
{
    const char *name;
    bool targetExists;
    const char *message;
};

class TrendUnwritableTargetTest : public TrendRecordingTest, public ::testing::WithParamInterface<UnwritableCase>
{
};

TEST_P(TrendUnwritableTargetTest, ATargetInAReadOnlyFolderIsRefusedAndNothingIsLost)
{
    const UnwritableCase &c = GetParam();
    // Makes a folder holding run.Q7O and then makes it read-only; where that cannot be done the
    // test is skipped.
    ReadOnlyFolder folder(QStringLiteral("run.Q7O"), "the old target");
    if (!folder.available())
        GTEST_SKIP() << "no folder can be made read-only here";
    showWithSignal();
    record(2);
    // One row replaces the existing run.Q7O after confirming; the other writes a new name in the
    // same folder.
    const QString target = folder.filePath(QLatin1String(c.targetExists ? "run.Q7O" : "new.Q7O"));
    m_prompt.expectFile(target);
    if (c.targetExists)
        m_prompt.expect(QStringLiteral(" already exists!"), PromptButton::Yes);
    m_prompt.expect(QLatin1String(c.message));
    EXPECT_EQ(commands().SaveScopeFile1(), TrendSaveOutcome::NotSaved);
    EXPECT_EQ(m_prompt.shown().last().text, QLatin1String(c.message));
    // Neither a failed replacement nor a failed new file may harm the existing file, leave a new
    // one, or lose the recording.
    EXPECT_EQ(readFileBytes(folder.filePath(QStringLiteral("run.Q7O"))), QByteArray("the old target"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("new.Q7O"))));
    EXPECT_TRUE(recorder().TrendFileHasSamples) << "still not saved";
    EXPECT_EQ(dataLineCount(shortRecording()), 2);
}

// Each kind of failure has its own message: a failed replacement and a failed new file.
const UnwritableCase kUnwritableCases[] = {
    {"Replaced", true, "File error!"},
    {"New", false, "Error saving Trend Recorder file!"},
};

INSTANTIATE_TEST_SUITE_P(Targets, TrendUnwritableTargetTest, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendRecordingTest, AMissingRecordingIsNotSaved)
{
    showWithSignal();
    record(1);
    // With the recording file gone, saving reports an error and writes nothing, and the recording
    // still counts as not saved.
    ASSERT_TRUE(QFile::remove(shortRecording()));
    m_prompt.expectFile(path(QStringLiteral("run.Q7O"))).expect(QStringLiteral("Error saving Trend Recorder file!"));
    EXPECT_EQ(commands().SaveScopeFile1(), TrendSaveOutcome::NotSaved);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("run.Q7O"))));
    EXPECT_TRUE(recorder().TrendFileHasSamples);
}

TEST_F(TrendRecordingTest, ANameOverTheLimitIsRefused)
{
    showWithSignal();
    record(1);
    const QString folder = path(QString());
    // The limit is 1024 characters: the folder, 1020 - folder.size() letters and the four
    // characters of .Q7O make exactly 1024.
    const QString atLimit = folder + QString(1020 - folder.size(), QLatin1Char('a')) + QStringLiteral(".Q7O");
    ASSERT_EQ(atLimit.size(), 1024);
    // One letter more gives 1025 characters, refused before any file is written.
    const QString overLimit = folder + QString(1021 - folder.size(), QLatin1Char('a')) + QStringLiteral(".Q7O");
    m_prompt.expectFile(overLimit).expect(QStringLiteral("Error saving Trend Recorder file!"));
    EXPECT_EQ(commands().SaveScopeFile1(), TrendSaveOutcome::NotSaved);
    EXPECT_TRUE(recorder().TrendFileHasSamples);
    EXPECT_TRUE(recordings().isEmpty());
    // A name at the limit gets past it (to the system, which refuses a file name that long).
    m_prompt.expectFile(atLimit).expect(QStringLiteral("Error saving Trend Recorder file!"));
    EXPECT_EQ(commands().SaveScopeFile1(), TrendSaveOutcome::NotSaved);
    EXPECT_TRUE(recorder().TrendFileHasSamples);
}

// After a long-term recording, Save copies the last stamped long-term file; the older short
// recording is left as it was.
TEST_F(TrendRecordingTest, ALongTermSaveCopiesTheLastLongTermFile)
{
    ASSERT_TRUE(writeFileBytes(shortRecording(), kOldRecording));
    showWithSignal();
    longTerm(path(QStringLiteral("plant.Q7O")));
    ui().Recording1->click();
    recorder().WriteTrendSample(kSample, false);
    recorder().WriteTrendSample(kSample, false);
    ui().Recording_Off1->click();
    m_prompt.expect(QStringLiteral("Save recording?"), PromptButton::Yes).expectFile(path(QStringLiteral("copy.Q7O")));
    ui().SaveRecord1->click();
    const QString last = path(QStringLiteral("plant.2024_05_01__08_00_00.Q7O"));
    // The two samples went to the stamped file, and the copy matches it byte for byte.
    EXPECT_EQ(dataLineCount(last), 2);
    EXPECT_EQ(readFileBytes(path(QStringLiteral("copy.Q7O"))), readFileBytes(last));
    EXPECT_EQ(readFileBytes(shortRecording()), kOldRecording) << "the short recording is not the one saved";
}

// ---- Long-term base name --------------------------------------------------------------------

TEST_F(TrendRecordingTest, TheBaseNameLosesAllItsExtensions)
{
    showWithSignal();
    // The dialog returns a name with three extensions; the label shows it with all of them
    // replaced by a single .Q7O.
    m_prompt.expectFile(path(QStringLiteral("plant.a.b.Q7O")));
    ui().btnLongTermFile->click();
    const FileDialogRequest &dialog = m_prompt.fileDialogs().first();
    EXPECT_EQ(dialog.title, QStringLiteral("Select Base File Name"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 Trend Recorder Files (*.Q7O)|*.Q7O|"));
    // With no project, the base-name dialog proposes Q740PROJECT.Q7O.
    EXPECT_EQ(dialog.fileName, QStringLiteral("Q740PROJECT.Q7O"));
    EXPECT_EQ(ui().lblLongTermFile_Valu->text(), path(QStringLiteral("plant.Q7O")));

    // Feeding the label back as the base name gives exactly one stamped file in the folder.
    longTerm(ui().lblLongTermFile_Valu->text());
    ui().Recording1->click();
    EXPECT_EQ(recordings(), QStringList{QStringLiteral("plant.2024_05_01__08_00_00.Q7O")});
}

TEST_F(TrendRecordingTest, BaseNamesWithoutExtensions)
{
    // Dots in a folder name are kept, a trailing dot counts as an empty extension, and each case
    // ends in .Q7O.
    const std::pair<const char *, const char *> cases[] = {{"/data/plant.a.b.Q7O", "/data/plant.Q7O"},
                                                           {"/data/plant", "/data/plant.Q7O"},
                                                           {"/data.old/plant.txt", "/data.old/plant.Q7O"},
                                                           {"/data/plant.", "/data/plant.Q7O"}};
    for (const auto &[chosen, shown] : cases)
        EXPECT_EQ(TrendRecordingCommands::LongTermBaseFileName(QLatin1String(chosen)), QLatin1String(shown)) << chosen;
}

TEST_F(TrendRecordingTest, ACancelledBaseNameDialogKeepsTheOldName)
{
    ui().lblLongTermFile_Valu->setText(QStringLiteral("/data/plant.Q7O"));
    m_prompt.expectFile(QString());
    // A cancelled dialog returns false and keeps the name already shown.
    EXPECT_FALSE(commands().btnLongTermFileClick());
    EXPECT_EQ(ui().lblLongTermFile_Valu->text(), QStringLiteral("/data/plant.Q7O"));
}

struct BaseNameCase
{
    const char *name;
    const char *baseName; // "@" stands for the test's folder
    const char *chosen;   // in the dialog Rec. On opens ("" cancels it)
    bool recording;
};

class TrendLongTermBaseTest : public TrendRecordingTest, public ::testing::WithParamInterface<BaseNameCase>
{
};

TEST_P(TrendLongTermBaseTest, RecOnWithoutAUsableBaseNameAsksForOne)
{
    const BaseNameCase &c = GetParam();
    showWithSignal();
    const QString folder = m_dir.path();
    // "@" in a row is replaced by the fixture's folder before use.
    longTerm(QString::fromLatin1(c.baseName).replace(QLatin1Char('@'), folder));
    m_prompt.expectFile(QString::fromLatin1(c.chosen).replace(QLatin1Char('@'), folder));
    ui().Recording1->click();
    EXPECT_EQ(m_prompt.fileDialogs().first().title, QStringLiteral("Select Base File Name"));
    expectArmed(c.recording);
    // Recording starts only when a usable base is chosen in the dialog Rec. On opens, giving one
    // file stamped with the clock.
    EXPECT_EQ(recordings(), c.recording ? QStringList{QStringLiteral("plant.2024_05_01__08_00_00.Q7O")} : QStringList());
    // An empty base must never lead to a file named only by the stamp in the current folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral(".2024_05_01__08_00_00.Q7O"))));
}

// An empty, relative or missing-folder base opens the dialog; cancelling it leaves the recording
// off, and choosing a name arms it.
const BaseNameCase kBaseNameCases[] = {
    {"EmptyAndCancelled", "", "", false},
    {"EmptyAndChosen", "", "@/plant.a.Q7O", true},
    {"RelativeAndCancelled", "plant.Q7O", "", false},
    {"MissingFolderAndCancelled", "@/gone/plant.Q7O", "", false},
    {"MissingFolderAndChosen", "@/gone/plant.Q7O", "@/plant.Q7O", true},
};

INSTANTIATE_TEST_SUITE_P(Names, TrendLongTermBaseTest, ::testing::ValuesIn(kBaseNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendRecordingTest, AChosenBaseInAFolderThatCannotBeWrittenIsRefused)
{
    showWithSignal();
    // With an empty base, Rec. On opens the dialog; a name in a folder that does not exist is
    // refused with a "cannot be written" message.
    longTerm(QString());
    m_prompt.expectFile(path(QStringLiteral("gone/plant.Q7O"))).expect(QStringLiteral("cannot be written"));
    ui().Recording1->click();
    expectArmed(false);
    // The refused name still stays in the label, though nothing is armed.
    EXPECT_EQ(ui().lblLongTermFile_Valu->text(), path(QStringLiteral("gone/plant.Q7O")));
}

// ---- Automatic start and stop ---------------------------------------------------------------

enum class DateAction { SetStart, SetStop, ClickDisabled, ClickAutomaticStart, ClickAutomaticStartAndStop };

// Seconds after the test's clock; kEmpty is an empty edit.
constexpr int kEmpty = -100000;

struct DateCase
{
    const char *name;
    // Start before the action, in seconds after kClock or kEmpty.
    int start;
    int stop;
    DateAction action;
    int value; // for SetStart and SetStop
    int expectedStart;
    int expectedStop;
};

class TrendLongTermDatesTest : public TrendRecordingTest, public ::testing::WithParamInterface<DateCase>
{
protected:
    // kEmpty maps to a null date and time; any other value counts seconds from kClock.
    static QDateTime at(int seconds) { return seconds == kEmpty ? QDateTime() : kClock.addSecs(seconds); }
    static int secondsOf(const QDateTimeEdit *edit)
    {
        // An edit at or below its minimum date and time counts as empty, so the minimum serves as
        // the edit's empty value.
        return edit->dateTime() <= edit->minimumDateTime() ? kEmpty : int(kClock.secsTo(edit->dateTime()));
    }
    static void setEdit(QDateTimeEdit *edit, int seconds)
    {
        // Empties an edit by moving it to its minimum, the value secondsOf reads back as kEmpty.
        edit->setDateTime(seconds == kEmpty ? edit->minimumDateTime() : at(seconds));
    }
};

TEST_P(TrendLongTermDatesTest, TheStartAndStopEditsFollowEachOther)
{
    const DateCase &c = GetParam();
    QDateTimeEdit *start = ui().cdeLongTermStat;
    QDateTimeEdit *stop = ui().cdeLongTermStop;
    {
        // Signals are blocked while the starting values are set, so only the action under test
        // runs the coupling between the two edits.
        const QSignalBlocker quietStart(start);
        const QSignalBlocker quietStop(stop);
        setEdit(start, c.start);
        setEdit(stop, c.stop);
    }
    switch (c.action) {
    case DateAction::SetStart:
        setEdit(start, c.value);
        break;
    case DateAction::SetStop:
        setEdit(stop, c.value);
        break;
    case DateAction::ClickDisabled:
        ui().optLongTermStatStop_Disa->click();
        break;
    case DateAction::ClickAutomaticStart:
        ui().optLongTermStatStop_Stat->click();
        break;
    case DateAction::ClickAutomaticStartAndStop:
        ui().optLongTermStatStop_StatStop->click();
        break;
    }
    EXPECT_EQ(secondsOf(start), c.expectedStart);
    EXPECT_EQ(secondsOf(stop), c.expectedStop);
    // An empty value must also show blank text, not the minimum date.
    EXPECT_EQ(start->text().trimmed().isEmpty(), c.expectedStart == kEmpty);
}

// Each row gives the start, the stop, the action, its value and the expected result; for instance
// StartMovedPastTheStop has start 0 and stop 30, sets start to 120, and the stop follows to 120 +
// 60 = 180.
const DateCase kDateCases[] = {
    {"StartEmptiedEmptiesTheStop", 0, 600, DateAction::SetStart, kEmpty, kEmpty, kEmpty},
    {"StartSetWithAnEmptyStop", kEmpty, kEmpty, DateAction::SetStart, 0, 0, 60},
    {"StartMovedPastTheStop", 0, 30, DateAction::SetStart, 120, 120, 180},
    {"StartMovedBeforeTheStop", 0, 600, DateAction::SetStart, 60, 60, 600},
    {"StopEmptiedEmptiesTheStart", 0, 600, DateAction::SetStop, kEmpty, kEmpty, kEmpty},
    {"StopBeforeTheStart", 0, 600, DateAction::SetStop, -60, 0, 60},
    {"StopAfterTheStart", 0, 600, DateAction::SetStop, 300, 0, 300},
    {"StopWithoutAStart", kEmpty, kEmpty, DateAction::SetStop, 300, kEmpty, 300},
    {"AutomaticStartWithBothEmptyStartsNow", kEmpty, kEmpty, DateAction::ClickAutomaticStart, 0, 0, 60},
    {"AutomaticStartAndStopWithBothEmpty", kEmpty, kEmpty, DateAction::ClickAutomaticStartAndStop, 0, 0, 60},
    {"AutomaticStartKeepsSetTimes", 300, 900, DateAction::ClickAutomaticStart, 0, 300, 900},
    {"AutomaticStartKeepsAStopOnly", kEmpty, 900, DateAction::ClickAutomaticStart, 0, kEmpty, 900},
    {"DisabledEmptiesBoth", 300, 900, DateAction::ClickDisabled, 0, kEmpty, kEmpty},
};

// ---- Every click under the line's rule ---------------------------------------------------------

// Pressed while a step of another client of the line (the keypad, a loop) waits for the drive, every
// button, menu item, option and colour swatch of the window waits for that step's end when it asks,
// opens a dialog or sends: one that asked inside the wait would hold the line until answered.
TEST_F(TrendRecordingTest, EveryClickDuringAStepOnTheLineAsksOnlyAfterIt)
{
    // Three samples make Rec. On and Save ask, so a question asked too early would show during the
    // step.
    showWithSignal();
    // A recording with samples: "Rec. On" and "Save" ask about it.
    record(3);
    ASSERT_TRUE(ui().SaveRecord1->isEnabled());
    // Every question is answered Cancel, every file and print dialog cancelled, so no press can
    // block the test or change files.
    m_prompt.answerAllWith(PromptButton::Cancel);
    m_prompt.cancelAllFileDialogs();
    m_printDialog.cancelAnyOther();
    // Both close the window (through its line clicks).
    const QStringList skip{QStringLiteral("Close"), QStringLiteral("Exit1")};
    // The presses run while a scheduler step waits for the drive; the helper returns the names of
    // the controls pressed.
    const QStringList pressed = pressInsideStepWait(m_session.Scheduler(), m_window, [&] {
        QStringList names = pressEveryOtherControl(m_window, skip) + pressEveryControl(m_window, skip);
        // The colour swatches are pressed, not clicked: also those of pages not shown.
        for (ColourSwatch *swatch : ui().SIGCOLOR)
            emit swatch->pressed();
        emit ui().CSRCLR->pressed();
        return names;
    });
    // These controls must be among those pressed, or the check below proves nothing about them.
    for (const char *control : {"Recording1", "SaveRecord1", "btnLongTermFile", "optLongTermStatStop_Stat",
                                "optLongTermStatStop_Disa", "PlayBack1", "CSV", "CreateMail", "BitBtn1",
                                "Comments1", "HelpButton"})
        EXPECT_TRUE(pressed.contains(QLatin1String(control))) << control << " was not pressed";
    // Each ran after the step: "Save" asked about the recording, and "Rec. On" (with the long-term
    // check box pressed too) and the long-term file button for the long-term file.
    const QStringList asked = m_prompt.shownTexts();
    // The Save question must appear, showing that Save ran after the step and reached its prompt.
    EXPECT_TRUE(asked.contains(QLatin1String(TrendRecordingText::SaveQuestion))) << asked.join(u'|').toStdString();
    QStringList fileDialogs;
    for (const FileDialogRequest &request : m_prompt.fileDialogs())
        fileDialogs << request.title;
    // At least two base-name dialogs, one from Rec. On with the long-term box checked and one from
    // the long-term file button.
    EXPECT_GE(fileDialogs.count(QLatin1String(TrendRecordingText::BaseNameTitle)), 2) << fileDialogs.join(u'|').toStdString();
    EXPECT_FALSE(m_window.isHidden());
}

// Generates one test per row of kDateCases, named by the row's name field.
INSTANTIATE_TEST_SUITE_P(Edits, TrendLongTermDatesTest, ::testing::ValuesIn(kDateCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
