// The "Selection" window scanning the drive simulator over Modbus TCP on the loopback: drives of
// both voltage classes with known and unknown software versions and model codes, Accept of what a
// scan found, the scan other commands use with the hand-over of its result, Scan while offline,
// and the scan results shown while the window is open.

#include "DialogFixture.h"
#include "support/FreshSharedState.h"
#include "support/ModelEventRecorder.h"
#include "app/dialogs/TCtrlMeth.h"
#include "session/SerialSetupController.h"
#include "session/DriveSession.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "platform/IWaiter.h"
#include "support/SimFixture.h"

#include <QComboBox>
#include <QPushButton>

#include <memory>

namespace q740::test {
namespace {

// Every link setting that put() writes goes under this key in the in-memory store that the link
// controller is built on.
const QString kLinkKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");

// The scan results window: records what the scan gave it and the state of the selection window
// while it is shown.
class ScanResultsRecorder : public IScanResultsView
{
public:
    // Kept as-is so a test can compare the reported software number with what the simulator was
    // told.
    void ShowSoftwareVersion(int SoftwareVersion) override { software = SoftwareVersion; }
    void ShowModelCode(int ModelCode) override { model = ModelCode; }
    // Counts each showing and then runs onShow, if one is set, while the scan is still in
    // progress, so a test can look at the selection window during the showing.
    void ShowModal() override
    {
        ++shown;
        if (onShow)
            onShow();
    }

    // -1 until the scan reports a value, so "nothing reported" differs from every real code.
    int software = -1;
    int model = -1;
    int shown = 0;
    std::function<void()> onShow;
};

class SelectionSim : public SimFixture, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        // The built-in tables must exist before any window is built; on failure the build error
        // says why.
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        // Without this, builds would not report their rebuild, and the recorder's counts would
        // stay at 0.
        mainFormState().MainFormReady = true;
        // The simulator starts first because the port setting below comes from tcpPort().
        ASSERT_TRUE(startSim());
        // Zero delays keep the many loopback exchanges of a test fast.
        put("MEDIUM", "1");
        put("TRANSMISSION_DELAY", "0");
        put("ModbusTcp_RequestDelay", "0");
        put("ModbusTcp_ResponseTimeout", "30");
        put("ModbusTcp_Host", "127.0.0.1");
        put("ModbusTcp_Port", QString::number(tcpPort()));
        // The link's waits do nothing, so retries and pauses cost no time.
        link.setSleep([](int) {});
        // Every link error is kept for the tests to check and answered with meaAbort, so a failure
        // ends at once instead of being retried.
        session.setErrorPrompt([this](const QString &message, bool) {
            linkErrors << message;
            return meaAbort;
        });
        // Hands scan results on the session's drive items to scanResults, with scanResultsFollower
        // as the object the connection is tied to.
        followScanResults(session.DriveItems(), scanResults, &scanResultsFollower);
        // Built on the session's scan, so the window's Scan button talks over the same link as the
        // fixture.
        window = std::make_unique<TCtrlMeth>(&session.Scan(), nullptr, prompt);
        // Stands in for the link settings window: it counts the call and goes online without any
        // window, so a scan started while offline can go on in the same click.
        window->controller().setLinkSettingsCommand([this] {
            ++linkSettings;
            link.GoOnlineWithoutWindow();
        });
        // Going online needs every setting above; if it fails, the texts the prompt showed tell
        // why.
        ASSERT_TRUE(link.GoOnlineWithoutWindow()) << prompt.shownTexts().join(" / ").toStdString();
        // Drops the requests made while going online, so each test sees only its own.
        requestTexts();
    }

    void TearDown() override
    {
        // The window goes first, while the link it scans over is still open.
        window.reset();
        link.Close_Communications();
        SimFixture::TearDown();
    }

    void put(const char *name, const QString &text) { store.writeText(kLinkKey, QString::fromLatin1(name), text); }
    void identity(int model, int software)
    {
        // Sets what unit 1 of the simulator reports as model code and software number; any reply
        // not starting with OK fails the test.
        ASSERT_TRUE(simCommand(QStringLiteral("identity 1 %1 %2").arg(model).arg(software)).startsWith(QLatin1String("OK")));
    }
    // The requests logged since the last call, as "unit function register".
    QStringList requestTexts()
    {
        // Only the entries after m_seen are new. For example, unit 1, function 3, register 0x0D01
        // reads "1 f3 0d01": the address is in hex, padded to four digits.
        const QList<SimRequest> all = simRequests();
        QStringList texts;
        for (const SimRequest &r : all.mid(m_seen))
            texts << QStringLiteral("%1 f%2 %3").arg(r.unit).arg(r.function).arg(r.address, 4, 16, QLatin1Char('0'));
        m_seen = int(all.size());
        return texts;
    }
    // The controls, built first if the window has not been shown yet.
    QComboBox *models()
    {
        // The controls exist only after the first showing, so each accessor builds them first.
        window->ensureBuilt();
        return window->findChild<QComboBox *>(QStringLiteral("DriveType"));
    }
    QComboBox *versions()
    {
        window->ensureBuilt();
        return window->findChild<QComboBox *>(QStringLiteral("FLASHNO"));
    }
    QPushButton *button(const char *name)
    {
        window->ensureBuilt();
        return window->findChild<QPushButton *>(QLatin1String(name));
    }

    MemorySettingsStore store;
    ScriptedPrompt prompt;
    EventLoopWaiter waiter;
    DriveSession session{waiter, prompt};
    SerialSetupController link{session, store};

    LinkState &linkState() { return session.linkState(); }
    ModelEventRecorder recorder; // counts the rebuilds
    ScanResultsRecorder scanResults;
    QObject scanResultsFollower;
    std::unique_ptr<TCtrlMeth> window;
    QStringList linkErrors;
    int linkSettings = 0;

private:
    int m_seen = 0;
};

// A scan sends exactly these two reads to unit 1, with function 3 (read holding registers), in
// this order.
const QStringList kScanRequests{QStringLiteral("1 f3 0d01"), QStringLiteral("1 f3 0d00")};

struct ScanCase
{
    const char *name;
    int model;       // code the drive reports
    int software;    // FLASH NO. the drive reports
    const char *message; // what the scan tells; null when it found the drive
    // The positions the model and version lists hold after the scan, 0 where nothing moved them.
    int modelItem;   // the lists after the scan
    int versionItem;
};

class SelectionScan : public SelectionSim, public ::testing::WithParamInterface<ScanCase>
{
};

TEST_P(SelectionScan, ScanMovesTheListsAndAcceptBuildsTheTablesForTheDrive)
{
    const ScanCase &c = GetParam();
    identity(c.model, c.software);
    window->show();
    // Only the unsupported cases show a message, and it must be the one given.
    if (c.message)
        prompt.expect(QString::fromLatin1(c.message));
    button("ScanDrive")->click();

    EXPECT_EQ(requestTexts(), kScanRequests);
    EXPECT_EQ(linkState().ScannedSoftwareNumber, c.software);
    EXPECT_EQ(models()->currentIndex(), c.modelItem);
    EXPECT_EQ(versions()->currentIndex(), c.versionItem);
    EXPECT_EQ(driveState().SelectionModelIndex, 0) << "the window's scan only moves the lists";
    EXPECT_EQ(driveState().SelectionVersionIndex, c.versionItem);
    EXPECT_EQ(recorder.rebuilds, 0) << "nothing is applied before Accept";
    for (const char *name : {"ScanDrive", "CtrlOK", "Cancel", "Help"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(versions()->isEnabled());
    EXPECT_TRUE(models()->isEnabled());
    EXPECT_TRUE(linkErrors.isEmpty());

    // For an unsupported drive, Cancel leaves the start selection: model item 0, version item 0
    // and model code 1.
    if (c.message) {
        button("Cancel")->click();
        EXPECT_EQ(driveState().DriveModelIndex, 0);
        EXPECT_EQ(driveState().SoftwareVersionIndex, 0);
        EXPECT_EQ(driveState().DriveModelCode, 1);
        EXPECT_EQ(recorder.rebuilds, 0);
        return;
    }
    // The scan changed the version list, so Accept asks the software question; Yes leads to
    // exactly one rebuild.
    prompt.expect(ModelSelection::kSoftwareChangedQuestion, PromptButton::Yes);
    button("CtrlOK")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->SelectionCancelled());
    EXPECT_EQ(recorder.rebuilds, 1);
    EXPECT_EQ(driveState().DriveModelIndex, c.modelItem);
    EXPECT_EQ(driveState().DriveModelCode, c.model);
    EXPECT_EQ(driveState().SoftwareVersionIndex, c.versionItem);
    EXPECT_EQ(driveState().SelectedFlashNo, c.software);
    EXPECT_TRUE(requestTexts().isEmpty()) << "Accept asks the drive nothing";
}

// For example, code 4 is model item 3 and FLASH NO. 125 is version item 13; code 33 with software
// 1001 gives model item 18 and version item 2.
INSTANTIATE_TEST_SUITE_P(
    Drives, SelectionScan,
    ::testing::Values(ScanCase{"Model230VVersion125", 4, 125, nullptr, 3, 13},
                      ScanCase{"Model460VVersion100", 36, 100, nullptr, 21, 1},
                      ScanCase{"Model460VSecondVersion100", 33, 1001, nullptr, 18, 2},
                      ScanCase{"Model230VUnknownVersion", 4, 999, DriveScan::kVersionNotSupported, 0, 0},
                      ScanCase{"Model460VUnknownVersion", 36, 998, DriveScan::kVersionNotSupported, 0, 0},
                      // Between the 230 V and the 460 V codes: the version list has moved already.
                      ScanCase{"UnknownModelCode", 20, 125, DriveScan::kModelNotSupported, 0, 13}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SelectionSim, SilentDriveIsNotToldByTheScan)
{
    // No drive answers at unit 9: the scan ends silently, ScannedSoftwareNumber stays -1, and the
    // lists and the Accept button stay as they were.
    linkState().CurrentDeviceAddress = 9;
    window->show();
    button("ScanDrive")->click();
    EXPECT_EQ(linkState().ScannedSoftwareNumber, -1);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_TRUE(linkErrors.isEmpty());
    EXPECT_EQ(models()->currentIndex(), 0);
    EXPECT_EQ(versions()->currentIndex(), 0);
    EXPECT_TRUE(button("CtrlOK")->isEnabled());
}

TEST_F(SelectionSim, CommandsScanAndApplyTheDriveInOneStep)
{
    // The scan the transfer and online commands run, with the window hidden.
    identity(36, 100);
    // The scan the commands run: it records model item 21 and version item 1 in the drive state,
    // and the window stays hidden.
    ASSERT_TRUE(window->scandriveprocedure(1));
    EXPECT_EQ(requestTexts(), kScanRequests);
    EXPECT_EQ(driveState().SelectionModelIndex, 21);
    EXPECT_EQ(driveState().SelectionVersionIndex, 1);
    EXPECT_EQ(models()->currentIndex(), 0) << "MODE 1 leaves the model list alone";
    EXPECT_EQ(recorder.rebuilds, 0);
    // The recorded 21/1 differs from the applied 0/0, so the transfer below rebuilds.
    EXPECT_TRUE(window->controller().RecordedSelectionDiffers());

    EXPECT_TRUE(window->Transfer_ScanData_to_Table());
    EXPECT_EQ(recorder.rebuilds, 1);
    EXPECT_EQ(driveState().DriveModelCode, 36);
    EXPECT_EQ(driveState().SoftwareVersionIndex, 1);
    EXPECT_EQ(driveState().SelectedFlashNo, 100);

    // Showing the window now shows the drive's selection, and Accept has nothing to change.
    window->show();
    EXPECT_EQ(models()->currentIndex(), 21);
    EXPECT_EQ(versions()->currentIndex(), 1);
    button("CtrlOK")->click();
    // The lists already hold the applied selection, so Accept asks nothing and rebuilds nothing.
    EXPECT_EQ(recorder.rebuilds, 1);

    // A second scan of the same drive rebuilds nothing.
    ASSERT_TRUE(window->scandriveprocedure(1));
    EXPECT_FALSE(window->controller().RecordedSelectionDiffers());
    EXPECT_TRUE(window->Transfer_ScanData_to_Table());
    EXPECT_EQ(recorder.rebuilds, 1);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(SelectionSim, AutomaticScanAfterGoingOnlineAcceptsWithoutTheWindow)
{
    // The lists last showed the start selection; a file has brought another one since.
    window->show();
    // Showing and closing records model 0 and version 0 as the window's previous selection before
    // the file's selection replaces the applied one.
    window->close();
    driveState().DriveModelIndex = 3;
    driveState().DriveModelCode = 4;
    driveState().SoftwareVersionIndex = 13;
    ASSERT_TRUE(BuildAllTables(1, prompt));
    // Only rebuilds made by the scans below count.
    recorder.rebuilds = 0;

    // The drive is the file's: nothing to ask, nothing to rebuild.
    identity(4, 125);
    // The drive matches the applied selection, not the window's previous one, so there is nothing
    // to ask.
    EXPECT_TRUE(window->ScanAndAcceptSelection());
    EXPECT_EQ(requestTexts(), kScanRequests);
    EXPECT_EQ(recorder.rebuilds, 0);
    EXPECT_TRUE(prompt.shown().isEmpty());

    // Another drive: the question, then the tables for it.
    identity(36, 100);
    prompt.expect(ModelSelection::kSoftwareChangedQuestion, PromptButton::Yes);
    EXPECT_TRUE(window->ScanAndAcceptSelection());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(recorder.rebuilds, 1);
    EXPECT_EQ(driveState().DriveModelCode, 36);
    EXPECT_EQ(driveState().SoftwareVersionIndex, 1);

    // Refused: nothing changes.
    identity(4, 125);
    prompt.expect(ModelSelection::kSoftwareChangedQuestion, PromptButton::No);
    // A refused question makes the call return false, and the tables stay built for model code 36.
    EXPECT_FALSE(window->ScanAndAcceptSelection());
    EXPECT_EQ(recorder.rebuilds, 1);
    EXPECT_EQ(driveState().DriveModelCode, 36);
}

TEST_F(SelectionSim, ScanWhileOfflineSetsUpTheLinkFirst)
{
    identity(4, 125);
    link.Close_Communications();
    ASSERT_FALSE(linkState().DriveOnline);
    // Discards the requests made while closing the link.
    requestTexts();
    window->show();

    // No stops the scan before it sends anything: the link settings command is not run.
    prompt.expect(ModelSelection::kNotConnectedQuestion, PromptButton::No);
    button("ScanDrive")->click();
    EXPECT_EQ(linkSettings, 0);
    EXPECT_TRUE(requestTexts().isEmpty());

    // Yes runs the link settings command, which goes online here, and the same click then scans.
    prompt.expect(ModelSelection::kNotConnectedQuestion, PromptButton::Yes);
    button("ScanDrive")->click();
    EXPECT_EQ(linkSettings, 1);
    EXPECT_TRUE(linkState().DriveOnline);
    EXPECT_EQ(requestTexts(), kScanRequests);
    EXPECT_EQ(models()->currentIndex(), 3);
    EXPECT_EQ(versions()->currentIndex(), 13);
}

TEST_F(SelectionSim, ScanResultsAreShownWhileTheWindowIsLocked)
{
    identity(36, 125);
    // Makes the scan show its results window; onShow records the selection window's state at that
    // moment.
    programOptions().ShowScanResultDialog = true;
    QStringList disabled;
    bool openWhileShown = false;
    scanResults.onShow = [&] {
        openWhileShown = window->isVisible() && window->controller().OwnWindowOpen();
        for (const char *name : {"ScanDrive", "CtrlOK", "Cancel", "Help"})
            if (!button(name)->isEnabled())
                disabled << QLatin1String(name);
        if (!models()->isEnabled() && !versions()->isEnabled())
            disabled << QStringLiteral("lists");
    };
    window->show();
    button("ScanDrive")->click();
    EXPECT_EQ(scanResults.shown, 1);
    EXPECT_EQ(scanResults.software, 125);
    EXPECT_EQ(scanResults.model, 36);
    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(disabled, (QStringList{QStringLiteral("ScanDrive"), QStringLiteral("CtrlOK"), QStringLiteral("Cancel"),
                                     QStringLiteral("Help"), QStringLiteral("lists")}));
    // The controls are enabled again once the results window is done.
    EXPECT_TRUE(button("CtrlOK")->isEnabled());
    // Model code 36 maps to list item 21.
    EXPECT_EQ(models()->currentIndex(), 21);
}

} // namespace
} // namespace q740::test
