/*
 * Tests MainFormLifecycle's first show, start-up questions, heartbeat, closing and status-bar
 * services without real windows or a real drive. SetUp builds each test's lifecycle from an
 * in-memory settings store, a scripted prompt, a manual waiter, a DriveSession and a
 * RecordingPeers. The recorder logs each window call as "name" or "name:argument", so most tests
 * compare that list exactly. Tests call the handlers such as FormShow, Timer1Timer, Timer2Timer,
 * FormCloseQuery and FormClose directly. They set the shared model state (project, program
 * options, drive and link state) before a call and read it afterwards. Parameterized suites take
 * their test names from caseTestName and print their cases through PrintTo.
 */
#include "app/MainFormLifecycle.h"
#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuildState.h"
#include "model/VarDriveState.h"
#include "platform/MemorySettingsStore.h"
#include "support/FreshSharedState.h"
#include "support/IdleLoop.h"
#include "support/ManualWaiter.h"
#include "HeartbeatLine.h"
#include "RecordingPeers.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QSignalSpy>
#include <QFile>
#include <QTemporaryDir>
#include "session/LineScheduler.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace q740::test {
namespace {

// Root key of the settings the lifecycle reads and writes; every section the tests look at lies
// under it.
const QString kSetup = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP");

// Joins the root, one backslash and a Latin-1 section name, so section("PRG") is kSetup followed
// by "\PRG".
QString section(const char *name)
{
    return kSetup + QStringLiteral("\\") + QString::fromLatin1(name);
}

// Case tables print as their names in failures, and name their tests: letters and digits, the
// rest "_".
template <typename Case>
    requires requires(const Case &c) { c.name; }
// gtest finds this overload by argument-dependent lookup for any case struct with a name member,
// so a failing parameter prints as its name instead of a byte dump.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// Builds a parameterized test's name from its case name: "on, variant 0" becomes "on__variant_0",
// because the comma and the space each become one underscore.
template <typename Case>
std::string caseTestName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name(info.param.name);
    // The character is cast to unsigned char because std::isalnum has undefined behaviour for
    // negative values other than EOF.
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

// Fixture shared by every test here. Members are built in declaration order, so the store, prompt
// and waiter exist before the session that takes them, and peers exists before the line that
// writes into its call list.
class LifecycleTest : public ::testing::Test, protected FreshSharedState
{
protected:
    // The recorder gets the fixture's session before the lifecycle is built, because the lifecycle
    // receives the recorder at construction.
    void SetUp() override
    {
        peers.session = &session;
        lifecycle = std::make_unique<MainFormLifecycle>(peers, session, prompt, waiter, store);
    }
    // Destroys the lifecycle while the fakes it refers to are still alive.
    void TearDown() override { lifecycle.reset(); }

    // Reads a stored text value back from the in-memory store; the optional is empty when nothing
    // was written under that section and name.
    std::optional<QString> stored(const char *sectionName, const char *name) const
    {
        return store.readText(section(sectionName), QString::fromLatin1(name));
    }

    // In-memory settings: values written in a test are read back by the same lifecycle.
    MemorySettingsStore store;
    // Answers the lifecycle's message boxes from a script set up with expect(); shown() lists what
    // was asked.
    ScriptedPrompt prompt;
    // Records requested pauses in waits instead of sleeping.
    ManualWaiter waiter;
    // Needs the waiter and the prompt, which is why those two are declared above it.
    DriveSession session{waiter, prompt};
    // Bound to the session's own scheduler, so it stays valid for as long as the session does.
    LineScheduler &scheduler = session.Scheduler();
    RecordingPeers peers;
    // Fake drive line on the session; its reads are logged into peers.calls, so "Read:n" entries
    // interleave with the window calls.
    HeartbeatLine line{session, waiter, peers.calls};
    // Held by pointer so SetUp can build it after peers.session is set, and TearDown can destroy
    // it first.
    std::unique_ptr<MainFormLifecycle> lifecycle;

    LinkState &linkState() { return session.linkState(); }
    const PollingState &pollingState() const { return session.polling(); }
};

// ---- First show ----------------------------------------------------------------------------

TEST_F(LifecycleTest, FormShowRunsItsStepsInOrder)
{
    // The stored search text must come back as setParameterSearchText:accel during the show.
    store.writeText(section("FHIS"), QStringLiteral("SF"), QStringLiteral("accel"));
    // Set so the test can check that the show clears the modified flag.
    projectState().ProjectModified = true;

    lifecycle->FormShow();

    // Exact order of the show's window calls; selectHomeTab and showStatusPanels each appear
    // twice, and hideSplash comes last.
    const QStringList expected{
        QStringLiteral("selectHomeTab"),
        QStringLiteral("applySkin"),
        QStringLiteral("showStatusPanels"),
        QStringLiteral("setCaption:ZEMO Q740 Link Software"),
        QStringLiteral("selectHomeTab"),
        QStringLiteral("setWebLinks"),
        QStringLiteral("setNetworkText:Q740 Network"),
        QStringLiteral("Load_Baud"),
        QStringLiteral("ShowWelcomeScreen"),
        QStringLiteral("initializeAutoUpdate"),
        QStringLiteral("setSplashUpdateLabelVisible:0"),
        QStringLiteral("setUpdateNoticeText:UPDATE AVAILABLE"),
        QStringLiteral("CheckForUpdateAuto:1"),
        QStringLiteral("setUpdateNoticeVisible:0"),
        QStringLiteral("setNetworkBarVisible:0"),
        QStringLiteral("setParameterSearchText:accel"),
        QStringLiteral("BuildAllTables:1"),
        QStringLiteral("showStatusPanels"),
        QStringLiteral("hideSplash"),
    };
    EXPECT_EQ(peers.calls, expected);
    // The show records the program folder as the install path.
    EXPECT_EQ(stored("PROGRAM", "INSTALLPATH"), programOptions().ProgramFolder);
    // The version string is written on every show and checked verbatim.
    EXPECT_EQ(stored("PROGRAM", "VERSION"), QStringLiteral("1.8.0.2"));
    EXPECT_FALSE(projectState().ProjectModified);
    // The welcome screen option is on by default: no start-up questions.
    EXPECT_FALSE(lifecycle->Timer1().isActive());
    // Set so that a later show does not arm the start-up questions again (see the "questions armed
    // before" case).
    EXPECT_TRUE(mainFormState().MainFormShown);
    EXPECT_TRUE(lifecycle->heartbeatEnabled());
    // The show switches the heartbeat on with a 2500 interval.
    EXPECT_EQ(lifecycle->heartbeatInterval(), 2500);
    // No update is reported here, so the blinking notice stays off.
    EXPECT_FALSE(lifecycle->UpdateTimer().isActive());
    // The default options lead to no message box during the show.
    EXPECT_EQ(prompt.shown().size(), 0);
}

// One software-option case: l1a is the PRG/L1A value written before the show, variant is the
// drive's standard software variant, and mode, index and flashNo are the expected results.
struct SoftwareOptionCase
{
    const char *name;
    const char *l1a; // nullptr: not stored
    quint8 variant;
    bool mode;
    int index;
    quint16 flashNo;
};

class SoftwareOptionTest : public LifecycleTest, public ::testing::WithParamInterface<SoftwareOptionCase>
{
};

TEST_P(SoftwareOptionTest, SoftwareVersionFollowsTheStandardSoftwareOption)
{
    const SoftwareOptionCase &c = GetParam();
    // A null l1a leaves the key unwritten, covering the "not stored" case.
    if (c.l1a)
        store.writeText(section("PRG"), QStringLiteral("L1A"), QString::fromLatin1(c.l1a));
    driveState().StandardSoftwareVariant = c.variant;
    lifecycle->FormShow();
    // The mode follows the stored option, not the variant.
    EXPECT_EQ(programOptions().StandardSoftwareMode, c.mode);
    EXPECT_EQ(driveState().SoftwareVersionIndex, c.index);
    EXPECT_EQ(driveState().SelectedFlashNo, c.flashNo);
}

// With the option absent or "0", index 13 and flash 125 are chosen whatever the variant. With "1",
// the variant picks index and flash 0 or 1, and variant 2 is treated like 1.
INSTANTIATE_TEST_SUITE_P(Cases, SoftwareOptionTest,
                         ::testing::Values(SoftwareOptionCase{"not stored", nullptr, 0, false, 13, 125},
                                           SoftwareOptionCase{"off", "0", 1, false, 13, 125},
                                           SoftwareOptionCase{"on, variant 0", "1", 0, true, 0, 0},
                                           SoftwareOptionCase{"on, variant 1", "1", 1, true, 1, 1},
                                           SoftwareOptionCase{"on, variant 2 counts as 1", "1", 2, true, 1, 1}),
                         caseTestName<SoftwareOptionCase>);

// optionAtStart is the option the start-up build used, storedOption is the option the show reads,
// and rebuilds says whether the show must build again.
struct StartBuildCase
{
    const char *name;
    bool optionAtStart;       // the standard-software option the start built the tables for
    const char *storedOption; // the option the show reads
    bool rebuilds;
};

class StartBuildTest : public LifecycleTest, public ::testing::WithParamInterface<StartBuildCase>
{
};

// The show rebuilds only when the start's one build was for another software version.
TEST_P(StartBuildTest, FirstShowBuildsTheTablesOnlyWhenTheStartBuiltAnotherSelection)
{
    const StartBuildCase &c = GetParam();
    // The start runs its single table build for the selection made under optionAtStart; the test
    // stops if that build fails.
    ASSERT_TRUE(InitializeTableBuilder(prompt, [&c] {
        programOptions().StandardSoftwareMode = c.optionAtStart;
        ChooseStartSoftwareVersion();
    }));
    // Writes the option the show will find, which may differ from the one the tables were built
    // for.
    store.writeText(section("PRG"), QStringLiteral("L1A"), QString::fromLatin1(c.storedOption));
    mainFormState().MainFormReady = true;
    // The spies count the model signals the views listen to, for tables and caption.
    QSignalSpy rebuilt(&StateEvents(), &ModelEvents::tablesRebuilt);
    QSignalSpy caption(&StateEvents(), &ModelEvents::captionChanged);

    lifecycle->FormShow();

    // A rebuild shows up as the recorder's BuildAllTables:1 call.
    EXPECT_EQ(peers.calls.contains(QStringLiteral("BuildAllTables:1")), c.rebuilds);
    // The show's own rebuild goes through its peers; taken from the start, the views still hear
    // of the tables once, with the caption every build sets.
    EXPECT_EQ(rebuilt.count(), c.rebuilds ? 0 : 1);
    EXPECT_EQ(caption.count(), c.rebuilds ? 0 : 1);
    // Only the start's build is counted, because a rebuild is only recorded by the peers.
    EXPECT_EQ(tableBuildState().Builds, 1);
    // StandardSoftwareOption reads the stored value: "1" means on, anything else off.
    EXPECT_EQ(MainFormLifecycle::StandardSoftwareOption(store), c.storedOption[0] == '1');
    // After the show, in both branches, there are no start tables left to adopt.
    EXPECT_FALSE(AdoptStartTables());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartBuildTest,
                         ::testing::Values(StartBuildCase{"built for the option off", false, "0", false},
                                           StartBuildCase{"built for the option on", true, "1", false},
                                           StartBuildCase{"option switched on since", false, "1", true},
                                           StartBuildCase{"option switched off since", true, "0", true}),
                         caseTestName<StartBuildCase>);

// What the command line named: the project file, a file that is not there, a folder, nothing.
enum class CommandLineFileKind { Project, Missing, Folder, None };

// file is what the command line names, welcomeAtStartup and alreadyShown are the starting state,
// opens says the file is opened, and questionsArmed says Timer1 is started.
struct FirstShowCase
{
    const char *name;
    CommandLineFileKind file;
    bool welcomeAtStartup;
    bool alreadyShown;
    bool opens;
    bool questionsArmed;
};

class FirstShowTest : public LifecycleTest, public ::testing::WithParamInterface<FirstShowCase>
{
};

TEST_P(FirstShowTest, FirstShowOpensTheCommandLineFileOrArmsTheQuestions)
{
    // A real temporary folder holding an empty project file, so "Project" names a file that
    // exists, "Missing" a name never created and "Folder" the folder itself.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The project name has a space, so the whole path must be passed through as one argument.
    const QString project = dir.filePath(QStringLiteral("My Pump.Q740Proj"));
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const FirstShowCase &c = GetParam();
    switch (c.file) {
    case CommandLineFileKind::Project: projectState().CommandLineFile = project; break;
    case CommandLineFileKind::Missing: projectState().CommandLineFile = dir.filePath(QStringLiteral("gone.Q740Proj")); break;
    case CommandLineFileKind::Folder: projectState().CommandLineFile = dir.path(); break;
    case CommandLineFileKind::None: break;
    }
    programOptions().WelcomeScreenAtStartup = c.welcomeAtStartup;
    mainFormState().MainFormShown = c.alreadyShown;

    lifecycle->FormShow();

    // Looks for the open call with the exact path; indexOf gives -1 when the file was not opened.
    const qsizetype open = peers.calls.indexOf(QStringLiteral("OpenProjectFile:") + project);
    EXPECT_EQ(open >= 0, c.opens);
    if (c.opens) {
        // The splash is out of the way before opening can report anything.
        EXPECT_EQ(peers.calls.indexOf(QStringLiteral("hideSplash")), open - 1);
        // The status panels are refreshed right after opening.
        EXPECT_EQ(peers.calls.at(open + 1), QStringLiteral("showStatusPanels"));
        // Opening consumes the pending command-line file.
        EXPECT_FALSE(projectState().CommandLineFilePending);
    }
    // The questions are armed only when nothing was opened, the welcome option is off and the form
    // had not been shown before. A folder counts as nothing to open.
    EXPECT_EQ(lifecycle->Timer1().isActive(), c.questionsArmed);
    if (c.questionsArmed) {
        // The questions are delayed by a 500 interval after the show.
        EXPECT_EQ(lifecycle->Timer1().interval(), 500);
    }
    EXPECT_TRUE(lifecycle->heartbeatEnabled());
    // In every case the show ends with hideSplash.
    EXPECT_EQ(peers.calls.last(), QStringLiteral("hideSplash"));
}

// Example: "folder, welcome option off" opens nothing, since a folder is not a project file, and
// therefore arms Timer1. "questions armed before" starts with MainFormShown set and arms nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstShowTest,
    ::testing::Values(
        FirstShowCase{"existing file, welcome option off", CommandLineFileKind::Project, false, false, true, false},
        FirstShowCase{"existing file, welcome option on", CommandLineFileKind::Project, true, false, true, false},
        FirstShowCase{"missing file, welcome option on", CommandLineFileKind::Missing, true, false, false, false},
        FirstShowCase{"folder, welcome option off", CommandLineFileKind::Folder, false, false, false, true},
        FirstShowCase{"no file, welcome option off", CommandLineFileKind::None, false, false, false, true},
        FirstShowCase{"no file, welcome option off, questions armed before", CommandLineFileKind::None, false, true,
                      false, false}),
    caseTestName<FirstShowCase>);

// With notification on and an update available, the show makes both the splash label and the
// notice visible and starts the 750 blink timer.
TEST_F(LifecycleTest, UpdateNoticeBlinksUntilClicked)
{
    peers.notificationEnabled = true;
    peers.updateAvailable = true;
    lifecycle->FormShow();
    EXPECT_TRUE(peers.calls.contains(QStringLiteral("setSplashUpdateLabelVisible:1")));
    EXPECT_TRUE(peers.calls.contains(QStringLiteral("setUpdateNoticeVisible:1")));
    ASSERT_TRUE(lifecycle->UpdateTimer().isActive());
    EXPECT_EQ(lifecycle->UpdateTimer().interval(), 750);

    // Each tick swaps the notice text, starting from "CLICK HERE TO UPDATE" because the show set
    // "UPDATE AVAILABLE".
    const QStringList expected{QStringLiteral("CLICK HERE TO UPDATE"), QStringLiteral("UPDATE AVAILABLE"),
                               QStringLiteral("CLICK HERE TO UPDATE")};
    for (const QString &text : expected) {
        lifecycle->UpdateTimerTimer();
        EXPECT_EQ(peers.noticeText, text);
    }

    peers.calls.clear();
    // Clicking stops the blinking, puts the plain text back, hides the backstage and opens the
    // update dialog, in that order.
    lifecycle->CheckforUpdatesClick();
    EXPECT_FALSE(lifecycle->UpdateTimer().isActive());
    EXPECT_EQ(peers.noticeText, QStringLiteral("UPDATE AVAILABLE"));
    EXPECT_EQ(peers.calls, (QStringList{QStringLiteral("setUpdateNoticeText:UPDATE AVAILABLE"),
                                        QStringLiteral("hideBackstage"), QStringLiteral("ShowUpdateDialog")}));
}

// With notification on but no update at show time, the notice stays hidden and the blink timer off
// until the updater reports one.
TEST_F(LifecycleTest, UpdateFoundAfterTheFirstShowShowsTheNotice)
{
    peers.notificationEnabled = true;
    lifecycle->FormShow();
    EXPECT_TRUE(peers.calls.contains(QStringLiteral("setUpdateNoticeVisible:0")));
    EXPECT_FALSE(lifecycle->UpdateTimer().isActive());
    // The show must have given the recorder an updateFound callback; the test stops without one,
    // because calling an empty function would throw.
    ASSERT_TRUE(peers.updateFound);

    peers.calls.clear();
    // Calls the callback as the update check would when it finds an update.
    peers.updateFound();
    EXPECT_EQ(peers.calls, (QStringList{QStringLiteral("setUpdateNoticeText:UPDATE AVAILABLE"),
                                        QStringLiteral("setUpdateNoticeVisible:1")}));
    ASSERT_TRUE(lifecycle->UpdateTimer().isActive());
    lifecycle->UpdateTimerTimer();
    EXPECT_EQ(peers.noticeText, QStringLiteral("CLICK HERE TO UPDATE"));
}

// ---- Start-up questions --------------------------------------------------------------------

struct QuestionCase
{
    const char *name;
    bool askQuestions = true;   // L5
    bool autoScan = false;      // L3
    bool offerBackup = true;    // L26
    bool multiDrop = false;
    bool networkScanned = false;
    bool onlineInSetup = false;
    // Answers to the connected window, taken one per call: from the case names, 2 means connected,
    // 1 not connected and 0 window closed.
    QList<int> connectedAnswers;
    bool scanOk = false;
    bool selectionCancelled = false;
    bool backupWanted = false;
    // The questions expected on the prompt, in order, each with the button that answers it.
    QList<std::pair<const char *, PromptButton>> prompts;
    // Expected window calls with the status-bar refreshes left out.
    QStringList calls;
};

// Fixture for the start-up question cases: one QuestionCase per test.
class StartupQuestionTest : public LifecycleTest, public ::testing::WithParamInterface<QuestionCase>
{
};

TEST_P(StartupQuestionTest, StartupQuestions)
{
    const QuestionCase &c = GetParam();
    programOptions().AskStartupQuestions = c.askQuestions;
    programOptions().AutoScanAfterOnline = c.autoScan;
    programOptions().OfferBackupAfterOnline = c.offerBackup;
    linkState().NetworkScanned = c.networkScanned;
    peers.setMultiDrop(c.multiDrop);
    peers.connectedAnswers = c.connectedAnswers;
    peers.scanOk = c.scanOk;
    peers.selectionCancelled = c.selectionCancelled;
    peers.backupWanted = c.backupWanted;
    // Stands in for the user bringing the link online, or not, inside the link settings window.
    peers.onShowSerialSetup = [this, &c] { linkState().DriveOnline = c.onlineInSetup; };
    {
        // A prompt local to this block carries the case's script; the subject is built on it, so
        // the fixture's own lifecycle and prompt are not involved.
        ScriptedPrompt questions;
        for (const auto &[text, answer] : c.prompts)
            questions.expect(QString::fromLatin1(text), answer);
        MainFormLifecycle subject(peers, session, questions, waiter, store);
        // The timer is started first so the test can check that the handler stops it.
        subject.Timer1().start();
        subject.Timer1Timer();
        EXPECT_FALSE(subject.Timer1().isActive());
        EXPECT_EQ(peers.callsWithoutStatus(), c.calls);
        // Each path refreshes the status bar at least once, including "questions off".
        EXPECT_GE(peers.statusUpdates, 1);
        EXPECT_TRUE(peers.connectedAnswers.isEmpty()) << "the connected question was asked too few times";
    }
    // Checked after the subject is gone: no path leaves the busy counter held.
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
}

// The questions and the calls the cases expect.
constexpr auto Yes = PromptButton::Yes;
// Short names for the question texts and calls the case table repeats.
constexpr auto No = PromptButton::No;
const char *const quick = "Open the Q740 Quick setup?";
const char *const scan = "Network has not been scanned!";
const QString cw = QStringLiteral("ShowConnectedWindow");
const QString setup = QStringLiteral("ShowSerialSetup");
const QString barOff = QStringLiteral("setNetworkBarVisible:0");
const QString barOn = QStringLiteral("setNetworkBarVisible:1");

// Example: "connected, second No, selection accepted" answers 2 and then 1. The first answer leads
// to the serial setup and turns the bar off on a single drive. The second connected window,
// answered 1, leads to ShowSelection; accepting it brings the quick setup question, and Yes gives
// QuickClick. The multi-drop cases turn the bar on and ask about the scan before the quick setup.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupQuestionTest,
    ::testing::Values(
        QuestionCase{"questions off: only the status bar", false, false, true, false, false, false, {}, false, false, false, {}, {}},
        QuestionCase{"not connected", true, false, true, false, false, false, {1}, false, false, false, {{quick, No}}, {cw}},
        QuestionCase{"window closed", true, false, true, false, false, false, {0}, false, false, false, {{quick, Yes}},
         {cw, QStringLiteral("QuickClick")}},
        QuestionCase{"connected, second No, selection cancelled ends everything", true, false, true, false, false, false, {2, 1},
         false, true, false, {}, {cw, setup, barOff, cw, QStringLiteral("ShowSelection")}},
        QuestionCase{"connected, second No, selection accepted", true, false, true, false, false, false, {2, 1}, false, false,
         false, {{quick, Yes}}, {cw, setup, barOff, cw, QStringLiteral("ShowSelection"), QStringLiteral("QuickClick")}},
        QuestionCase{"connected twice, scan succeeds, backup wanted", true, false, true, false, false, false, {2, 2}, true, false,
         true, {{quick, No}},
         {cw, setup, barOff, cw, QStringLiteral("ScanDrive"), QStringLiteral("Transfer_ScanData_to_Table"),
          QStringLiteral("AskBackup:0"), QStringLiteral("SaveBackupFile")}},
        QuestionCase{"connected twice, scan succeeds, backup declined", true, false, true, false, false, false, {2, 2}, true, false,
         false, {{quick, No}},
         {cw, setup, barOff, cw, QStringLiteral("ScanDrive"), QStringLiteral("Transfer_ScanData_to_Table"),
          QStringLiteral("AskBackup:0")}},
        QuestionCase{"connected twice, scan succeeds, no backup offered", true, false, false, false, false, false, {2, 2}, true,
         false, true, {{quick, No}},
         {cw, setup, barOff, cw, QStringLiteral("ScanDrive"), QStringLiteral("Transfer_ScanData_to_Table")}},
        QuestionCase{"second question closed: scan, which fails, then the selection", true, false, true, false, false, false,
         {2, 0}, false, true, false, {},
         {cw, setup, barOff, cw, QStringLiteral("ScanDrive"), QStringLiteral("ShowSelection")}},
        QuestionCase{"automatic scan after online: no second question", true, true, true, false, false, true, {2}, false, false,
         false, {{quick, No}}, {cw, setup, barOff, QStringLiteral("ScanAndAcceptSelection")}},
        QuestionCase{"network not scanned: scan question Yes, no quick setup", true, false, true, true, false, false, {2}, false,
         false, false, {{scan, Yes}}, {cw, setup, barOn, QStringLiteral("ShowScanDialog")}},
        QuestionCase{"network not scanned: scan question No", true, false, true, true, false, false, {2}, false, false, false,
         {{scan, No}}, {cw, setup, barOn}},
        QuestionCase{"network scanned: straight to the quick setup", true, false, true, true, true, false, {2}, false, false, false,
         {{quick, Yes}}, {cw, setup, barOn, QStringLiteral("QuickClick")}}),
    caseTestName<QuestionCase>);

// The start-up scan's waits let the user reach the window: while it runs, the line is held, so
// the window cannot close under it (freeing the tables it fills), the heartbeat stays off the line
// and no drive command starts beside it.
TEST_F(LifecycleTest, StartupScanHoldsTheLine)
{
    // Both connected answers are 2 and the scan succeeds, so the path reaches ScanDrive.
    programOptions().AskStartupQuestions = true;
    peers.connectedAnswers = {2, 2};
    peers.scanOk = true;
    linkState().DriveOnline = true;
    std::optional<bool> closed;
    int busyInScan = -1;
    // Runs inside the scan: it records the busy count and tries to close the window at that
    // moment.
    peers.onScan = [&] {
        busyInScan = pollingState().BusyCount.load();
        closed = lifecycle->FormCloseQuery();
    };
    // The close attempt during the scan must show the transfer-running message, answered with Ok.
    prompt.expect(QString::fromLatin1(MainFormLifecycle::kTransferRunning), PromptButton::Ok);
    prompt.expect(QStringLiteral("Open the Q740 Quick setup?"), PromptButton::No);
    lifecycle->Timer1().start();
    lifecycle->Timer1Timer();

    // The scan held the busy counter, which is what keeps the heartbeat and other commands off the
    // line.
    EXPECT_GT(busyInScan, 0);
    ASSERT_TRUE(closed.has_value());
    EXPECT_FALSE(*closed);
    // The refused close left the parameter tables in place.
    EXPECT_FALSE(peers.calls.contains(QStringLiteral("FreeParameterTables")));
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
}

// After one full pass, the handler does nothing further.
TEST_F(LifecycleTest, StartupQuestionsRunOnceOnly)
{
    programOptions().AskStartupQuestions = true;
    // Answer 1 (not connected) leads straight to the quick setup question.
    peers.connectedAnswers = {1};
    prompt.expect(QStringLiteral("Open the Q740 Quick setup?"), PromptButton::No);
    lifecycle->Timer1().start();
    lifecycle->Timer1Timer();
    peers.calls.clear();
    // A timer event still queued after the timer was switched off does nothing.
    lifecycle->Timer1Timer();
    EXPECT_TRUE(peers.calls.isEmpty());
}

// Checks the comment texts given to the connected window and that its answer is returned
// unchanged.
TEST_F(LifecycleTest, ConnectedQuestionText)
{
    peers.connectedAnswers = {2};
    EXPECT_EQ(lifecycle->ShowConnectedMessage(), 2);
    EXPECT_EQ(peers.lastConnectedComment,
              QStringLiteral("Is your Q740 connected to this computer?\n\nMake sure the following has been done:\n\n"
                             "* Serial cable connected to the Q740\n* Main power supply connected and turned ON\n"
                             "* Communication parameters setup correctly (09-00 ~ 09-04)?"));
    // The second comment is a single dash.
    EXPECT_EQ(peers.lastConnectedComment2, QStringLiteral("-"));
}

// ---- Heartbeat -----------------------------------------------------------------------------

struct HoldingActivityCase
{
    // One way of occupying the line. The function pointer accepts the table's captureless lambdas.
    const char *name;
    // Puts the activity on the session's line scheduler, as its window would; it stays there
    // until the session ends.
    void (*start)(LineScheduler &);
};

// Fixture for the heartbeat-held cases: one activity per test.
class HeartbeatHeldTest : public LifecycleTest, public ::testing::WithParamInterface<HoldingActivityCase>
{
};

TEST_P(HeartbeatHeldTest, HeartbeatSendsNothingWhileAnotherActivityHoldsTheLine)
{
    linkState().DriveOnline = true;
    // Occupies the line before the tick; the drive is marked online, so being offline is not why
    // nothing is sent.
    GetParam().start(scheduler);
    lifecycle->Timer2Timer();
    // On failure the message prints every recorded call, comma-separated.
    EXPECT_TRUE(peers.calls.isEmpty()) << peers.calls.join(u',').toStdString();
}

// Six holders: three idle-loop kinds, the keypad, the PLC editor flag and a plain line hold
// standing for a drive command.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeartbeatHeldTest,
    ::testing::Values(
        HoldingActivityCase{"monitor", [](LineScheduler &s) { startIdleLoop(s, LineScheduler::LoopKind::Monitor); }},
        HoldingActivityCase{"trend recorder", [](LineScheduler &s) { startIdleLoop(s, LineScheduler::LoopKind::Trend); }},
        HoldingActivityCase{"keypad", [](LineScheduler &s) { s.startKeypad([] {}); }},
        HoldingActivityCase{"diagnosis", [](LineScheduler &s) { startIdleLoop(s, LineScheduler::LoopKind::Status); }},
        HoldingActivityCase{"PLC editor", [](LineScheduler &s) { s.setPlcFormActive(true); }},
        HoldingActivityCase{"drive command", [](LineScheduler &s) { s.holdLine(); }}),
    caseTestName<HoldingActivityCase>);

// A request on the wire: the heartbeat's would only get "link busy".
TEST_F(LifecycleTest, HeartbeatSendsNothingWhileARequestIsOnTheWire)
{
    linkState().DriveOnline = true;
    // The hook fires while a real register read is in progress. It clears itself first, so the
    // heartbeat tick inside it runs only once.
    line.onRead = [this] {
        line.onRead = nullptr;
        lifecycle->Timer2Timer();
    };
    quint16 word = 0;
    // A read from node 1 puts a request on the wire; it must still succeed with the heartbeat tick
    // nested inside it.
    ASSERT_TRUE(session.Registers().ReadHoldingRegister(1, 0x0100, word));
    // Nothing was recorded: no heartbeat read and no lamp call.
    EXPECT_TRUE(peers.calls.isEmpty()) << peers.calls.join(u',').toStdString();
}

TEST_F(LifecycleTest, HeartbeatOfflineSendsNothing)
{
    // Offline, the tick neither reads nor touches the lamp.
    linkState().DriveOnline = false;
    lifecycle->Timer2Timer();
    EXPECT_TRUE(peers.calls.isEmpty()) << peers.calls.join(u',').toStdString();
}

// The status bar follows the session: going online and offline, a scan's outcome and the node
// addressed each refresh it once, with what the session holds then; a node set again to itself is
// no change. The network bar of a multi-drop line comes with the link and goes with it.
TEST_F(LifecycleTest, StatusAndNetworkBarsFollowTheSession)
{
    // Multi-drop, so the network bar is shown with the link and hidden with it.
    peers.setMultiDrop(true);
    struct Change
    {
        const char *name;
        std::function<void()> apply;
        int refreshes;
    };
    // Each entry holds a change and the number of refreshes it must cause. Going offline counts
    // two, because the session clears the scan flag and then the link.
    const Change changes[] = {
        {"online", [this] { linkState().DriveOnline = true; emit session.linkOpened(); }, 1},
        {"network scanned", [this] { session.setNetworkScanned(true); }, 1},
        {"same scan outcome", [this] { session.setNetworkScanned(true); }, 0},
        {"node 7", [this] { session.setCurrentNode(7); }, 1},
        {"node 7 again", [this] { session.setCurrentNode(7); }, 0},
        {"offline", [this] { session.close(); }, 2}, // the scan flag is cleared, then the link
    };
    // Counts the refreshes of each change separately.
    for (const Change &change : changes) {
        const int before = peers.statusUpdates;
        change.apply();
        EXPECT_EQ(peers.statusUpdates - before, change.refreshes) << change.name;
    }
    // The last refresh reported the link as down.
    EXPECT_FALSE(peers.lastStatus.online);
    // Closing keeps the last addressed node.
    EXPECT_EQ(linkState().CurrentDeviceAddress, 7);
    EXPECT_FALSE(linkState().NetworkScanned);
    // The network bar is switched once on and once off over the whole sequence.
    EXPECT_EQ(peers.callsWithoutStatus(),
              (QStringList{QStringLiteral("setNetworkBarVisible:1"), QStringLiteral("setNetworkBarVisible:0")}));
}

// deviceAddress is the single drive's address, foundNodes are the nodes marked found in the node
// table, and reads are the expected "Read:n" calls.
struct PresentDriveCase
{
    const char *name;
    bool multiDrop;
    int deviceAddress;
    QList<int> foundNodes;
    QStringList reads;
};

class HeartbeatReadTest : public LifecycleTest, public ::testing::WithParamInterface<PresentDriveCase>
{
};

TEST_P(HeartbeatReadTest, HeartbeatReadsEveryPresentDrive)
{
    const PresentDriveCase &c = GetParam();
    linkState().DriveOnline = true;
    // Stored as 16 bits; the heartbeat uses only the low 8, so 0x103 reads node 3.
    linkState().CurrentDeviceAddress = quint16(c.deviceAddress);
    for (int node : c.foundNodes)
        linkState().NodeTable[std::size_t(node)].NODE_ID = true;
    peers.setMultiDrop(c.multiDrop);

    lifecycle->Timer2Timer();

    QStringList expected = c.reads;
    // The lamp follows the answers: dark when no drive was read.
    expected << (c.reads.isEmpty() ? QStringLiteral("heartbeatDark") : QStringLiteral("blinkHeartbeat"));
    EXPECT_EQ(peers.calls, expected);
    // The poll holds the busy counter, so it cannot overlap itself or a drive command.
    for (int busy : std::as_const(line.busyInReads))
        EXPECT_EQ(busy, 1);
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
}

// A single drive reads only its own address and ignores found nodes: {3} is marked, yet Read:7 is
// expected. A network reads the found nodes in ascending order: 200, 3, 9, 254 are read as 3, 9,
// 200, 254.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeartbeatReadTest,
    ::testing::Values(PresentDriveCase{"single drive", false, 7, {3}, {QStringLiteral("Read:7")}},
                      PresentDriveCase{"single drive, low 8 bits of the address", false, 0x103, {},
                                       {QStringLiteral("Read:3")}},
                      PresentDriveCase{"network: found nodes in ascending order", true, 1, {200, 3, 9, 254},
                                       {QStringLiteral("Read:3"), QStringLiteral("Read:9"), QStringLiteral("Read:200"),
                                        QStringLiteral("Read:254")}},
                      PresentDriveCase{"network without found nodes", true, 1, {}, {}}),
    caseTestName<PresentDriveCase>);

// reads are the results the fake line returns in turn; connected says whether the link survives a
// failed read.
struct LinkGoneCase
{
    const char *name;
    bool multiDrop;
    QList<bool> reads;
    bool connected;
    QStringList calls;
};

class HeartbeatOfflineTest : public LifecycleTest, public ::testing::WithParamInterface<LinkGoneCase>
{
};

TEST_P(HeartbeatOfflineTest, HeartbeatGoesOfflineOnlyWhenTheLinkIsGone)
{
    const LinkGoneCase &c = GetParam();
    linkState().DriveOnline = true;
    // Nodes 4 and 5 are marked found, for the network cases.
    linkState().NodeTable[4].NODE_ID = true;
    linkState().NodeTable[5].NODE_ID = true;
    peers.setMultiDrop(c.multiDrop);
    line.readResults = c.reads;
    // When the link is not kept, a failed read also takes the port away.
    line.goneOnFailedRead = !c.connected;
    lifecycle->Timer2Timer();
    EXPECT_EQ(peers.calls, c.calls);
    // The drive stays online if the link was kept or any read succeeded.
    EXPECT_EQ(linkState().DriveOnline, c.connected || c.reads.contains(true));
}

// Example: "network: a silent node while connected" fails node 4 with the link kept, so node 5 is
// still read; it answers, and the lamp blinks.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeartbeatOfflineTest,
    ::testing::Values(
        // The session goes offline itself as the read ends without its port; the views follow.
        LinkGoneCase{"read fails, port gone", false, {false}, false,
                     {QStringLiteral("Read:1"), QStringLiteral("setNetworkBarVisible:0"), QStringLiteral("showStatusPanels")}},
        LinkGoneCase{"read fails, link still there", false, {false}, true,
                     {QStringLiteral("Read:1"), QStringLiteral("heartbeatDark")}},
        LinkGoneCase{"read succeeds", false, {true}, false, {QStringLiteral("Read:1"), QStringLiteral("blinkHeartbeat")}},
        LinkGoneCase{"network: offline after the first node, the rest is not polled", true, {false}, false,
                     {QStringLiteral("Read:4"), QStringLiteral("setNetworkBarVisible:0"), QStringLiteral("showStatusPanels")}},
        LinkGoneCase{"network: a silent node while connected, the next is polled", true, {false, true}, true,
                     {QStringLiteral("Read:4"), QStringLiteral("Read:5"), QStringLiteral("blinkHeartbeat")}},
        LinkGoneCase{"network: no node answers", true, {false, false}, true,
                     {QStringLiteral("Read:4"), QStringLiteral("Read:5"), QStringLiteral("heartbeatDark")}}),
    caseTestName<LinkGoneCase>);

// ---- Closing -------------------------------------------------------------------------------

// The closing's questions (a part of each text) and the answers beside Yes and No, for the case
// tables.
namespace closing {
// Buttons the closing tables use besides Yes and No.
constexpr PromptButton Ok = PromptButton::Ok;
constexpr PromptButton Cancel = PromptButton::Cancel;
constexpr PromptButton Abort = PromptButton::Abort;
constexpr const char *end = "End Software?";
constexpr const char *save = "Save Q740 active parameter settings?";
constexpr const char *plc = "Save Q740 PLC Logic?";
// Part of the busy message's text, enough for the script to match it.
constexpr const char *busy = "data transfer";
} // namespace closing

// One table walks FormCloseQuery through refusals, the end question and the project save question.
TEST_F(LifecycleTest, ClosingQuestions)
{
    using namespace closing;
    // busy is how many drive commands hold the line, saveOk whether the project save writes,
    // closes the expected result and saved whether SaveProjectAs was called.
    struct Case
    {
        const char *name;
        bool transferRunning;
        int busy;
        bool modified;
        bool saveOk;
        QList<std::pair<const char *, PromptButton>> prompts;
        bool closes;
        bool saved;
    };
    // Example: "modified, save cancelled or failed" answers Ok and then Yes with saveOk false.
    // SaveProjectAs is called, but the window stays open and no pause is made.
    const Case cases[] = {
        {"transfer running: refused", true, 0, false, true, {{busy, Ok}}, false, false},
        {"drive command running: refused", false, 1, false, true, {{busy, Ok}}, false, false},
        {"end cancelled", false, 0, false, true, {{end, Cancel}}, false, false},
        {"end confirmed, nothing modified", false, 0, false, true, {{end, Ok}}, true, false},
        {"modified, end cancelled", false, 0, true, true, {{end, Cancel}}, false, false},
        {"modified, not saved", false, 0, true, true, {{end, Ok}, {save, No}}, true, false},
        {"modified, saved", false, 0, true, true, {{end, Ok}, {save, Yes}}, true, true},
        {"modified, save cancelled or failed: stays open", false, 0, true, false, {{end, Ok}, {save, Yes}}, false,
         true},
        {"modified, save question cancelled", false, 0, true, true, {{end, Ok}, {save, Cancel}}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        peers.calls.clear();
        peers.transferRunning = c.transferRunning;
        // A Hold on the scheduler stands for a drive command in progress; it is released after the
        // call, so it never carries over into the next case.
        std::optional<LineScheduler::Hold> command;
        if (c.busy > 0)
            command.emplace(scheduler);
        peers.saveOk = c.saveOk;
        projectState().ProjectModified = c.modified;
        // The waits are cleared so each case sees only its own pauses.
        waiter.waits.clear();
        ScriptedPrompt questions;
        for (const auto &[text, answer] : c.prompts)
            questions.expect(QString::fromLatin1(text), answer);
        // A new subject on the case's own prompt, so that unused expectations cannot spill into
        // the next case.
        MainFormLifecycle subject(peers, session, questions, waiter, store);

        EXPECT_EQ(subject.FormCloseQuery(), c.closes);
        command.reset();

        EXPECT_EQ(peers.calls.contains(QStringLiteral("SaveProjectAs")), c.saved);
        // Unless the close was refused, the first question offers only Ok and Cancel.
        if (!questions.shown().isEmpty() && !c.transferRunning && c.busy == 0) {
            const PromptRequest &first = questions.shown().first();
            EXPECT_EQ(first.buttons, PromptButton::Ok | PromptButton::Cancel);
        }
        if (questions.shown().size() > 1) {
            // The project question offers Yes, No and Cancel.
            EXPECT_EQ(questions.shown().at(1).buttons, PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
        }
        // Closing lets pending messages run around a 100 ms pause.
        if (c.closes) {
            // Exactly one pause of 100, with pending events processed twice around it.
            EXPECT_EQ(waiter.waits, QList<quint32>{100});
            EXPECT_EQ(peers.calls.count(QStringLiteral("processEvents")), 2);
        } else {
            EXPECT_TRUE(waiter.waits.isEmpty());
        }
    }
}

// The PLC editor's save question comes after "End Software?" and the project's question, and
// only when both let the program end; its Abort, or a save that did not write, keeps the program
// running. The recorder plays the editor: it asks the question on the same prompt.
TEST_F(LifecycleTest, ClosingAsksAboutUnsavedPlcWorkLast)
{
    using namespace closing;
    // ladderModified and plcSaveWrites shape the editor's answer; plcOffered says the editor was
    // asked, and plcSaved says its save wrote.
    struct Case
    {
        const char *name;
        bool transferRunning;
        bool projectModified;
        bool ladderModified;
        bool plcSaveWrites;
        QList<std::pair<const char *, PromptButton>> prompts;
        bool plcOffered;
        bool closes;
        bool plcSaved;
    };
    const Case cases[] = {
        {"ladder not modified: no PLC question", false, false, false, true, {{end, Ok}}, true, true, false},
        {"ladder modified, not saved", false, false, true, true, {{end, Ok}, {plc, No}}, true, true, false},
        {"ladder modified, saved", false, false, true, true, {{end, Ok}, {plc, Yes}}, true, true, true},
        {"ladder modified, aborted: stays open", false, false, true, true, {{end, Ok}, {plc, Abort}}, true, false,
         false},
        {"ladder save cancelled or failed: stays open", false, false, true, false, {{end, Ok}, {plc, Yes}}, true,
         false, false},
        {"both modified: project question first", false, true, true, true, {{end, Ok}, {save, No}, {plc, No}}, true,
         true, false},
        {"project saved, ladder aborted: stays open", false, true, true, true, {{end, Ok}, {save, Yes}, {plc, Abort}},
         true, false, false},
        {"end cancelled: no PLC question", false, true, true, true, {{end, Cancel}}, false, false, false},
        {"project question cancelled: no PLC question", false, true, true, true, {{end, Ok}, {save, Cancel}}, false,
         false, false},
        {"transfer running: no PLC question", true, false, true, true, {{busy, Ok}}, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        peers.calls.clear();
        peers.transferRunning = c.transferRunning;
        // The project save always writes here, so only the PLC answer decides the outcome.
        peers.saveOk = true;
        projectState().ProjectModified = c.projectModified;
        ScriptedPrompt questions;
        for (const auto &[text, answer] : c.prompts)
            questions.expect(QString::fromLatin1(text), answer);
        bool plcSaved = false;
        // Plays the editor: true lets the close go on. Yes returns whether the save wrote, No
        // returns true, and Abort or any other answer returns false.
        peers.offerToSavePlcWork = [&] {
            if (!c.ladderModified)
                return true;
            switch (questions.show(QString::fromLatin1(plc), PromptIcon::Question,
                                   PromptButton::Yes | PromptButton::No | PromptButton::Abort)) {
            case PromptButton::Yes: plcSaved = c.plcSaveWrites; return c.plcSaveWrites;
            case PromptButton::No: return true;
            default: return false;
            }
        };
        MainFormLifecycle subject(peers, session, questions, waiter, store);

        EXPECT_EQ(subject.FormCloseQuery(), c.closes);

        // Every scripted question was asked.
        EXPECT_EQ(questions.pendingCount(), 0);
        EXPECT_EQ(peers.calls.contains(QStringLiteral("OfferToSavePlcWork")), c.plcOffered);
        EXPECT_EQ(plcSaved, c.plcSaved);
        // The project is saved before the ladder is asked about.
        if (peers.calls.contains(QStringLiteral("SaveProjectAs"))) {
            // When the project was saved, that happened before the editor was offered its save.
            EXPECT_LT(peers.calls.indexOf(QStringLiteral("SaveProjectAs")),
                      peers.calls.indexOf(QStringLiteral("OfferToSavePlcWork")));
        }
        // The pause before the end comes only once every question let the program end.
        EXPECT_EQ(peers.calls.contains(QStringLiteral("processEvents")), c.closes);
    }
    // Cleared because the callback captured this loop's locals by reference.
    peers.offerToSavePlcWork = nullptr;
}

// The heartbeat's own hold on the line does not count as a running command when the user asks to
// close.
TEST_F(LifecycleTest, ClosingDuringAHeartbeatReadIsNotRefused)
{
    linkState().DriveOnline = true;
    std::optional<bool> closes;
    // Runs during the heartbeat read; only "End Software?" is scripted, so a busy message there
    // would not match the script.
    line.onRead = [this, &closes] {
        prompt.expect(QStringLiteral("End Software?"), PromptButton::Ok);
        closes = lifecycle->FormCloseQuery();
    };
    lifecycle->Timer2Timer();
    ASSERT_TRUE(closes.has_value());
    EXPECT_TRUE(*closes);
}

// First pass: the fixture's session starts open. Second pass: the first FormClose has already
// closed it.
TEST_F(LifecycleTest, FormCloseSavesSettingsClosesTheLinkAndFreesTables)
{
    for (bool linkOpen : {true, false}) {
        SCOPED_TRACE(linkOpen ? "link open" : "link closed");
        peers.calls.clear();
        ASSERT_EQ(session.IsOpen(), linkOpen);
        // The current search text must be written to FHIS/SF on close.
        peers.searchText = QStringLiteral("motor");
        // All three timers are started so the test can see that FormClose stops each of them.
        lifecycle->Timer1().start();
        lifecycle->setHeartbeatEnabled(true);
        lifecycle->UpdateTimer().start();

        lifecycle->FormClose();

        // Baud settings are saved first. The network bar is hidden only when a link was open, and
        // the recent PLC files and parameter tables are freed last.
        QStringList expected{QStringLiteral("Save_Baud")};
        if (linkOpen)
            expected << QStringLiteral("setNetworkBarVisible:0");
        expected << QStringLiteral("FreeRecentPlcFiles") << QStringLiteral("FreeParameterTables");
        EXPECT_EQ(peers.callsWithoutStatus(), expected);
        EXPECT_FALSE(session.IsOpen());
        EXPECT_EQ(stored("FHIS", "SF"), QStringLiteral("motor"));
        EXPECT_FALSE(lifecycle->Timer1().isActive());
        EXPECT_FALSE(lifecycle->heartbeatEnabled());
        EXPECT_FALSE(lifecycle->UpdateTimer().isActive());
    }
    peers.calls.clear();
    // FormDestroy only saves the recent documents list.
    lifecycle->FormDestroy();
    EXPECT_EQ(peers.calls, QStringList{QStringLiteral("SaveRecentDocuments")});
}

// ---- Status bar and services ---------------------------------------------------------------

TEST_F(LifecycleTest, StatusPanelStateFromTheSelection)
{
    // A flash entry at index 13 with display "1.25".
    auto version = std::make_unique<FLASH_REC>();
    version->Num = 13;
    version->FlashNum = 125;
    version->FlashVersionDisplay = QStringLiteral("1.25");
    Tables().FlashVersionTable[13] = std::move(version);
    // A model whose code pair is 33; its rating is the part of InvStr after ": ", so the status
    // bar shows "1HP / 0.75kW 460V".
    auto model = std::make_unique<INVERTER_REC>();
    model->Num = 1;
    model->InvNum = {33, 33};
    model->InvStr = QStringLiteral("Q740-4001: 1HP / 0.75kW 460V");
    Tables().DriveModelTable[1] = std::move(model);
    // The counts bound the lookups: 14 flash slots make index 14 out of range, and index 5 is in
    // range but has no entry.
    Tables().DriveModelCount = 1;
    Tables().FlashVersionCount = 14;

    struct Case
    {
        const char *name;
        bool online;
        bool multiDrop;
        int modelCode;
        int versionIndex;
        const char *rating;
        const char *display;
    };
    // A model code that matches no entry shows "UNKNOWN"; a version with no entry, or out of
    // range, shows an empty text.
    const Case cases[] = {
        {"known model and version", false, false, 33, 13, "1HP / 0.75kW 460V", "1.25"},
        {"online network", true, true, 33, 13, "1HP / 0.75kW 460V", "1.25"},
        {"model code no model holds", false, false, 99, 13, "UNKNOWN", "1.25"},
        {"version without an entry", false, false, 33, 5, "1HP / 0.75kW 460V", ""},
        {"version index out of range", false, false, 33, 14, "1HP / 0.75kW 460V", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        linkState().DriveOnline = c.online;
        peers.setMultiDrop(c.multiDrop);
        driveState().DriveModelCode = c.modelCode;
        driveState().SoftwareVersionIndex = c.versionIndex;
        // Each call refreshes lastStatus from the current link and drive state.
        lifecycle->UpdateStatusPanels();
        EXPECT_EQ(peers.lastStatus.online, c.online);
        EXPECT_EQ(peers.lastStatus.multiDrop, c.multiDrop);
        EXPECT_EQ(peers.lastStatus.modelRating, QString::fromLatin1(c.rating));
        EXPECT_EQ(peers.lastStatus.softwareVersion, QString::fromLatin1(c.display));
    }
}

// After the link settings window closes, the network bar follows the line type. An automatic scan
// then opens the scan dialog on a network, or scans and accepts the selection on a single drive.
TEST_F(LifecycleTest, LinkSettingsCommand)
{
    struct Case
    {
        const char *name;
        bool online;
        bool autoScan;
        bool multiDrop;
        QStringList calls;
    };
    const Case cases[] = {
        {"offline", false, true, false, {QStringLiteral("ShowSerialSetup"), QStringLiteral("setNetworkBarVisible:0")}},
        {"online without automatic scan", true, false, true,
         {QStringLiteral("ShowSerialSetup"), QStringLiteral("setNetworkBarVisible:1")}},
        {"online, automatic scan, network", true, true, true,
         {QStringLiteral("ShowSerialSetup"), QStringLiteral("setNetworkBarVisible:1"), QStringLiteral("ShowScanDialog")}},
        {"online, automatic scan, single drive", true, true, false,
         {QStringLiteral("ShowSerialSetup"), QStringLiteral("setNetworkBarVisible:0"),
          QStringLiteral("ScanAndAcceptSelection")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        peers.calls.clear();
        peers.setMultiDrop(c.multiDrop);
        programOptions().AutoScanAfterOnline = c.autoScan;
        // The link is brought online, or not, inside the settings window.
        peers.onShowSerialSetup = [this, &c] { linkState().DriveOnline = c.online; };
        lifecycle->SerialSetup1Click();
        EXPECT_EQ(peers.callsWithoutStatus(), c.calls);
        // Every case ends with a status-panel refresh.
        EXPECT_EQ(peers.calls.last(), QStringLiteral("showStatusPanels"));
        // The link settings window runs with the heartbeat held off.
        EXPECT_EQ(peers.busyInSerialSetup, 1);
        EXPECT_EQ(pollingState().BusyCount.load(), 0);
    }
}

// The help, scan and program-setup commands each reach their window. The program setup is followed
// by a status refresh.
TEST_F(LifecycleTest, ServicesReachTheirWindows)
{
    // A busy text produces no recorded window call.
    lifecycle->ShowBusyText(QStringLiteral("Reading"), 0);
    EXPECT_TRUE(peers.calls.isEmpty()) << "the busy texts are kept nowhere";
    lifecycle->GetHelp(QStringLiteral("Establish_Communication"));
    lifecycle->ScanNetworkClick();
    lifecycle->Programsetup1Click();
    EXPECT_EQ(peers.calls, (QStringList{QStringLiteral("HelpTopic:Establish_Communication"),
                                        QStringLiteral("ShowScanDialog"), QStringLiteral("ShowProgramProperties"),
                                        QStringLiteral("showStatusPanels")}));
}

} // namespace
} // namespace q740::test
