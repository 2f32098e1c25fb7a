// The diagnosis window offscreen, without a link: its controls, the event log kept in a temporary
// data folder across show and close (a kept log that cannot be read moved aside, or left whole
// where it cannot be), and the event log's print with an empty log and without a printer.

#include "platform/IWaiter.h"
#include "foundation/instruments/Led.h"
#include "model/TableBuildSequence.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/diagnosis/StatusEventLog.h"
#include "monitor/diagnosis/TStatFault.h"
#include "platform/AppFolders.h"
#include "session/DriveSession.h"
#include "support/FakeTransport.h"
#include "support/FreshSharedState.h"
#include "support/LineClickSweep.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedLine.h"
#include "support/ScriptedPrintDialog.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace q740::test {
namespace {

// Tables and monitoring units are built in SetUp, and the user data folder points at a fresh
// temporary folder, so the event log the window reads on show and writes on close lands there;
// TearDown puts the old folder back.
class StatFaultWindow : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(units);
        ASSERT_TRUE(dir.isValid());
        previous = AppFolders::userDataFolder();
        // Everything the event log reads and writes, Q740LOG.TXT and its aside names, now goes
        // under dir.
        AppFolders::setUserDataFolder(dir.path());
    }
    void TearDown() override
    {
        AppFolders::setUserDataFolder(previous);
    }
    template <typename T> T *child(const char *name) { return window.findChild<T *>(QString::fromLatin1(name)); }
    // The event log's lines as the window now holds them.
    QStringList memo() { return window.EventLogLines(); }

    QTemporaryDir dir;
    QString previous;
    ScriptedPrompt prompt;
    ScriptedPrintDialog printDialog;
    EventLoopWaiter loopWaiter;
    DriveSession session{loopWaiter, prompt};
    MonitoringUnitsState units;
    // Declared last, so the window goes before the session, waiter, prompt and units it was built
    // on.
    TStatFault window{session, prompt, loopWaiter, printDialog, units.Status};
};

// The caption says offline as soon as a request finds the link's medium gone.
TEST_F(StatFaultWindow, CaptionSaysOfflineWhenTheLinkIsLost)
{
    ManualWaiter waiter;
    auto fake = std::make_shared<FakeTransport>(waiter);
    // Every open gets this same fake, whatever the medium, so dropping it below drops the
    // session's link.
    session.setTransportFactory([fake](LinkMedium) { return fake; });
    ASSERT_TRUE(session.open(scriptedLineSettings()));
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Q740 Status : ONLINE"));
    // With 0, the very next request finds the medium gone: the read below fails and the session
    // goes offline.
    fake->dropAfter(0);
    quint16 word = 0;
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x0D00, word, kmoAutoIgnoreError, nullptr));
    EXPECT_FALSE(session.linkState().DriveOnline);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Q740 Status : OFFLINE"));
    // Going offline alone shows no message; only a running loop tells the user.
    EXPECT_TRUE(prompt.shown().isEmpty()) << "no loop ran: nothing to tell";
    window.close();
}

TEST_F(StatFaultWindow, HasTheControlsOfItsLayout)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Status and Fault Diagnoses"));
    for (const StatusLedRule &rule : StatusLedRules())
        EXPECT_NE(child<Led>(rule.Name), nullptr) << rule.Name;
    for (const StatusLabelRule &rule : StatusLabelRules())
        EXPECT_NE(child<QLabel>(rule.Name), nullptr) << rule.Name;
    EXPECT_EQ(child<Led>("S3")->toolTip(), QStringLiteral("Active when lit"));
    EXPECT_EQ(child<Led>("ERRLED")->toolTip(), QStringLiteral("Active fault"));
    QTabWidget *pages = child<QTabWidget>("MonitorSelection");
    ASSERT_NE(pages, nullptr);
    // Of the four pages, 0 and 3 are visible; without a link the event history buttons are
    // disabled and only the start button is enabled.
    EXPECT_EQ(pages->count(), 4);
    EXPECT_TRUE(pages->isTabVisible(0));
    EXPECT_FALSE(pages->isTabVisible(1));
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_TRUE(pages->isTabVisible(3));
    EXPECT_TRUE(child<QPushButton>("PDF")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnEvntHist_Read")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnEvntHist_Stop")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("StartB1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("StopB1")->isEnabled());
    EXPECT_EQ(window.timer1().interval(), 500);
    EXPECT_EQ(window.demoTimer().interval(), 500);
    child<QPushButton>("BitBtn5")->click();
    EXPECT_EQ(pages->currentIndex(), 3);
}

TEST_F(StatFaultWindow, TheFirstShowCreatesTheLogAndTheCloseSavesTheMemo)
{
    window.show();
    // With no log in the folder, the first show makes a two-line log (header, then "File Date:
    // ...") and writes Q740LOG.TXT.
    EXPECT_EQ(memo().size(), 2);
    EXPECT_EQ(memo().first(), QStringLiteral("Q740 Event Log"));
    EXPECT_TRUE(memo().at(1).startsWith(QStringLiteral("File Date: ")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Q740LOG.TXT"))));
    EXPECT_EQ(child<QLabel>("StatusPanel1")->text(), QStringLiteral("OFFLINE"));
    window.setEventLogLines(memo() << QStringLiteral("Fault #1 noted"));
    window.close();
    QStringList saved;
    ASSERT_TRUE(StatusEventLog::ReadLines(dir.filePath(QStringLiteral("Q740LOG.TXT")), saved));
    EXPECT_EQ(saved.last(), QStringLiteral("Fault #1 noted"));
    // Showing again reads the saved file back, so the memo equals what close wrote.
    window.show();
    EXPECT_EQ(memo(), saved) << "the next show reads it back";
    window.close();
}

TEST_F(StatFaultWindow, AKeptLogThatCannotBeReadIsKeptAsideWhenTheWindowCloses)
{
    // Header plus kMaxLines lines of "x" gives kMaxLines + 1 lines, each ending in CR LF, one more
    // than kMaxLines; the window treats this log as unreadable.
    const QByteArray refused = QByteArray("Q740 Event Log\r\n") + QByteArray("x\r\n").repeated(StatusEventLog::kMaxLines);
    {
        QFile file(dir.filePath(QStringLiteral("Q740LOG.TXT")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(refused);
    }
    window.show();
    EXPECT_EQ(memo().size(), 2) << "a new log";
    window.setEventLogLines(memo() << QStringLiteral("Fault #1 noted"));
    window.close();
    // On close the refused bytes are found unchanged under the aside name, and the new log is
    // saved under Q740LOG.TXT.
    QFile aside(dir.filePath(QStringLiteral("Q740LOG-unreadable.TXT")));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), refused);
    QStringList saved;
    ASSERT_TRUE(StatusEventLog::ReadLines(dir.filePath(QStringLiteral("Q740LOG.TXT")), saved));
    EXPECT_EQ(saved.last(), QStringLiteral("Fault #1 noted"));
}

// Where every aside name is taken, the kept log stays where it is: the window shows a new log but
// does not save it over the kept one when it closes.
TEST_F(StatFaultWindow, AKeptLogThatCannotBeReadNorMovedAsideIsLeftWholeWhenTheWindowCloses)
{
    // True only when the file opens and every byte is written.
    const auto put = [this](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QByteArray refused = QByteArray("Q740 Event Log\r\n") + QByteArray("x\r\n").repeated(StatusEventLog::kMaxLines);
    ASSERT_TRUE(put(QStringLiteral("Q740LOG.TXT"), refused));
    // Occupies the unnumbered aside name and the numbered ones from 2 to kMaxAsideNames, so no
    // aside name is left free.
    ASSERT_TRUE(put(QStringLiteral("Q740LOG-unreadable.TXT"), "taken"));
    for (int number = 2; number <= StatusEventLog::kMaxAsideNames; ++number)
        ASSERT_TRUE(put(QStringLiteral("Q740LOG-unreadable-%1.TXT").arg(number), "taken"));

    window.show();
    ASSERT_EQ(memo().size(), 2) << "a new log in the window";
    EXPECT_EQ(memo().first(), QStringLiteral("Q740 Event Log"));
    window.setEventLogLines(memo() << QStringLiteral("Fault #1 noted"));
    window.close();

    QFile kept(dir.filePath(QStringLiteral("Q740LOG.TXT")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray after = kept.readAll();
    // Same size and same bytes: the close wrote nothing over the kept log.
    EXPECT_EQ(after.size(), refused.size());
    EXPECT_TRUE(after == refused) << "the kept log, byte for byte";
}

TEST_F(StatFaultWindow, PrintingTheLogChecksThePrinterAndTheLines)
{
    // First case, predicates false and true: only the no-default-printer message, and the print
    // dialog is never opened.
    window.setPrinterChecks([] { return false; }, [] { return true; });
    prompt.expect(QStringLiteral("NO DEFAULT PRINTER INSTALLED! UNABLE TO GENERATE A PREVIEW."));
    window.SpeedButton3Click();
    EXPECT_EQ(printDialog.shown(), 0);

    // Both predicates false: the print dialog opens and is cancelled, then the
    // printer-not-available message follows; shown() counts across the cases, hence 1.
    window.setPrinterChecks([] { return false; }, [] { return false; });
    printDialog.expectCancel();
    prompt.expect(QStringLiteral("The printer you are trying to use is currently not available."));
    window.SpeedButton3Click();
    EXPECT_EQ(printDialog.shown(), 1);

    window.setPrinterChecks([] { return true; }, [] { return true; });
    // With both checks passing and an empty log, the accepted dialog is followed by the
    // no-information message.
    window.setEventLogLines({});
    printDialog.expectAccept();
    prompt.expect(QStringLiteral("No Event Information Present!"));
    window.SpeedButton3Click();
    EXPECT_EQ(printDialog.shown(), 2);
    // Every expected prompt was shown.
    EXPECT_EQ(prompt.pendingCount(), 0);
}

TEST_F(StatFaultWindow, ClearAndSaveToEventLog)
{
    window.setEventLogLines({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Clearing replaces the lines with a fresh log, not an empty list.
    window.SpeedButton5Click();
    EXPECT_EQ(memo(), StatusEventLog::NewLog());
    window.lnkSaveToEvntLogClick();
    // Saving only carries over history entries that begin with "fault #", and there are none, so
    // the memo stays a fresh log.
    EXPECT_EQ(memo(), StatusEventLog::NewLog()) << "no history entry begins with \"fault #\"";
}

TEST_F(StatFaultWindow, HelpOpensItsTopicAndTheNodeListSwallowsBackspace)
{
    QStringList topics;
    MonitorHooks hooks;
    hooks.GetHelp = [&](const QString &topic) { topics << topic; };
    window.setHooks(hooks);
    child<QPushButton>("HelpButton")->click();
    EXPECT_EQ(topics, QStringList{QStringLiteral("Diagnostics_Panel")});

    QComboBox *node = child<QComboBox>("Node1");
    ASSERT_NE(node, nullptr);
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // Backspace on the node list is consumed (true); any other key passes on (false).
    EXPECT_TRUE(window.eventFilter(node, &backspace));
    EXPECT_FALSE(window.eventFilter(node, &other));
}

// ---- Every click under the line's rule ---------------------------------------------------------

// Every button and menu item of the diagnosis window (the event log's, the report's exports and
// mail among them) pressed while a step of another client of the line waits for the drive: a click
// that asks or opens a dialog does so after that step, not inside its wait.
TEST_F(StatFaultWindow, EveryClickDuringAStepOnTheLineAsksOnlyAfterIt)
{
    window.show();
    // Every prompt, file dialog and other print dialog is answered with cancel, so no click waits
    // on the user during the sweep.
    prompt.answerAllWith(PromptButton::Cancel);
    prompt.cancelAllFileDialogs();
    printDialog.cancelAnyOther();
    // Both close the window.
    const QStringList skip{QStringLiteral("CloseButton"), QStringLiteral("E&xit")};
    // Presses each control, apart from the skipped ones, while a step of another client on the
    // line waits for the drive, and returns the names it pressed.
    const QStringList pressed = sweepInsideStepWait(session.Scheduler(), window, skip);
    for (const char *control : {"StartB1", "Preview", "Print", "Print preview", "SpeedButton1", "SpeedButton4",
                                "CreateMail", "HelpButton"})
        EXPECT_TRUE(pressed.contains(QLatin1String(control))) << control << " was not pressed";
    // The exports and the event log each asked for a file, so at least two file dialogs show, all
    // after the step.
    EXPECT_GE(prompt.fileDialogs().size(), 2) << "the exports and the event log asked for their files after the step";
    window.close();
}

} // namespace
} // namespace q740::test
