/*
 * Stands in for the main window, drive-command, drive-window and parameter-transfer peers when
 * DriveCommands is tested. Each overridden call appends its name, plus any argument, to the
 * inherited calls log, and the public fields decide what each query or action returns. ScanDrive
 * writes the drive described in `drive` into the session's link state. BuildAllTables hands the
 * request to the real table builder. CommandsTest builds the tables for a selection in SetUp and
 * then constructs the lifecycle and commands over the recorder. TearDown destroys them in reverse
 * order before checking that the busy counter is back to zero.
 */
#pragma once

// The drive commands' peers as a recorder over the built-in tables: calls are logged by name (with
// their argument where they have one) in the main window peers' log, queries answer what the test
// set, the drive scan records the drive the test describes in the link state, and table rebuilds
// are the program's own.

#include "../app/RecordingPeers.h"
#include "app/DriveCommandTexts.h"
#include "app/DriveCommands.h"
#include "app/IDriveCommandPeers.h"
#include "app/IDriveWindows.h"
#include "app/IParameterTransfer.h"
#include "app/MainFormLifecycle.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "platform/MemorySettingsStore.h"
#include "support/FreshSharedState.h"
#include "support/ManualWaiter.h"
#include "support/ModelEventRecorder.h"
#include "support/ScriptedPrompt.h"

#include "session/LineScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable texts in the test messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {

// The connected drive as the scan sees it.
struct ScannedDrive
{
    // False makes ScanDrive fail with -1 in both scanned fields, and makes ReportedSoftwareNumber
    // return -1.
    bool answers = true;
    // Returned unchanged by ReportedSoftwareNumber; ScanDrive's copy is zeroed in standard
    // software mode.
    int softwareNumber = 125;
    // 1 matches the model code CommandsTest selects in SetUp.
    int modelCode = 1;
};

// One object serves every peer role, so SetUp passes `peers` to DriveCommands four times.
class CommandRecorder : public RecordingPeers, public IDriveCommandPeers, public IDriveWindows,
                        public IParameterTransfer
{
public:
    // tablePrompt: where a table build that fails says so.
    explicit CommandRecorder(IPrompt &tablePrompt) : m_tablePrompt(tablePrompt) {}

    ScannedDrive drive;
    // False by default, so GoOnlineWithoutWindow fails and leaves DriveOnline false unless a test
    // sets it.
    bool goOnlineOk = false;
    // The transfers and the reset write succeed unless a test clears these.
    bool transmitOk = true;
    bool receiveOk = true;
    bool resetOk = true;
    bool warningAccepted = true;
    // Returned by ShowInitMode whatever was shown.
    quint8 initCode = 0;
    // Returned as-is by SelectNetworkNode.
    int pickedNode = -1;
    NetworkItem item;
    // Busy count seen inside the transfers and the keypad window.
    QList<int> busyInTransfers;
    // Stays -1 until ShowKeypad runs, so a test can tell that the keypad never opened; each call
    // overwrites it.
    int busyInKeypad = -1;
    // Runs inside ReceiveAllParameters after the busy count is recorded and before receiveOk is
    // returned, so a test can act in the middle of a read.
    std::function<void()> onReceive;
    std::function<void()> onScanDialog;

    // ---- Main window peers with behaviour ----
    bool ScanDrive() override
    {
        calls << QStringLiteral("ScanDrive");
        LinkState &link = linkState();
        // A silent drive gets -1 for both the software number and the model, and the control mode
        // is reset to 0 in either case.
        link.ScannedSoftwareNumber = drive.answers ? drive.softwareNumber : -1;
        link.ScannedModelCode = drive.answers ? drive.modelCode : -1;
        link.ScannedControlMode = 0;
        if (!drive.answers)
            return false;
        // Applied only after a successful scan: with software 125 in standard mode,
        // ScannedSoftwareNumber becomes 0 while ReportedSoftwareNumber still answers 125.
        if (programOptions().StandardSoftwareMode)
            link.ScannedSoftwareNumber = 0;
        return true;
    }
    bool BuildAllTables(int mode) override
    {
        calls << QStringLiteral("BuildAllTables:%1").arg(mode);
        // The real build runs with the table prompt, so a failing rebuild reports through that
        // prompt; the mode is narrowed to quint8.
        return ::BuildAllTables(quint8(mode), m_tablePrompt);
    }
    void ShowScanDialog() override
    {
        calls << QStringLiteral("ShowScanDialog");
        if (onScanDialog)
            onScanDialog();
    }

    // ---- Drive command peers ----
    bool GoOnlineWithoutWindow() override
    {
        calls << QStringLiteral("GoOnlineWithoutWindow");
        // The link state follows the scripted result, so later commands see the drive online only
        // when goOnlineOk was set.
        linkState().DriveOnline = goOnlineOk;
        return goOnlineOk;
    }
    void setOnlineDisplay(bool online) override
    {
        calls << QStringLiteral("setOnlineDisplay:") + flag(online);
    }
    int ReportedSoftwareNumber() const override { return drive.answers ? drive.softwareNumber : -1; }
    bool WriteResetParameter(quint8 code) override
    {
        calls << QStringLiteral("WriteResetParameter:%1").arg(code);
        return resetOk;
    }
    NetworkItem networkItem() const override { return item; }
    int SelectNetworkNode() override
    {
        calls << QStringLiteral("SelectNetworkNode");
        return pickedNode;
    }

    // ---- Parameter transfer ----
    bool TransmitAllParameters(quint8 column, TransmitMode mode) override
    {
        calls << QStringLiteral("Transmit:%1,%2").arg(column).arg(int(mode));
        // Records the busy counter at each transfer, so a test can check that the command holds it
        // raised during the transfer.
        busyInTransfers << pollingState().BusyCount.load();
        return transmitOk;
    }
    bool ReceiveAllParameters(quint8 column) override
    {
        calls << QStringLiteral("Receive:%1").arg(column);
        busyInTransfers << pollingState().BusyCount.load();
        if (onReceive)
            onReceive();
        return receiveOk;
    }
    void ApplyDriveColumn() override { calls << QStringLiteral("ApplyDriveColumn"); }

    // ---- Drive command peers ----
    void ShowParameterScreen() override { calls << QStringLiteral("ShowParameterScreen"); }
    void ClearDriveSettingOverview() override { calls << QStringLiteral("ClearDriveSettingOverview"); }
    void ShowDriveSettingOverview() override { calls << QStringLiteral("ShowDriveSettingOverview"); }
    void UpdateParameterTable(bool refill) override
    {
        // The log carries the current ReportType, so report type 2 with refill gives
        // "UpdateParameterTable:2,1".
        calls << QStringLiteral("UpdateParameterTable:%1,%2").arg(projectState().ReportType).arg(refill ? 1 : 0);
    }
    void SelectTreeRoot() override { calls << QStringLiteral("SelectTreeRoot"); }
    void MemorySettings1Click() override { calls << QStringLiteral("MemorySettings1Click"); }
    void AddRecentDocument(const QString &fileName) override { calls << QStringLiteral("AddRecentDocument:") + fileName; }

    // ---- Drive windows ----
    quint8 ShowInitMode() override
    {
        calls << QStringLiteral("ShowInitMode");
        return initCode;
    }
    void ShowMonitor() override { calls << QStringLiteral("ShowMonitor"); }
    void ShowTrendRecorder() override { calls << QStringLiteral("ShowTrendRecorder"); }
    void ShowDiagnostics() override { calls << QStringLiteral("ShowDiagnostics"); }
    void CloseKeypad() override { calls << QStringLiteral("CloseKeypad"); }
    bool ShowKeypadWarning() override
    {
        calls << QStringLiteral("ShowKeypadWarning");
        return warningAccepted;
    }
    void ShowKeypad() override
    {
        calls << QStringLiteral("ShowKeypad");
        busyInKeypad = pollingState().BusyCount.load();
    }
    void ShowKeypadDemo() override { calls << QStringLiteral("ShowKeypadDemo"); }
    void ShowPlcEditor() override { calls << QStringLiteral("ShowPlcEditor"); }
    void ShowDriveSetupExamples() override { calls << QStringLiteral("ShowDriveSetupExamples"); }
    void ShowQuickSetup() override { calls << QStringLiteral("ShowQuickSetup"); }

private:
    // Held by reference, so the prompt must outlive the recorder; in CommandsTest, `prompt` is
    // declared before `peers`.
    IPrompt &m_tablePrompt;
};

// The built-in tables for software 1.25 and the smallest model, the commands on a recorder, a
// scripted prompt and an in-memory settings store.
class CommandsTest : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        // Gives the recorder the fixture's session.
        peers.session = &session;
        // A failed first build must not end the tests.
        m_buildEvents.onExit = [](int exitCode) { ADD_FAILURE() << "table build ended the program: " << exitCode; };
        // Table building must be enabled before the builder is initialised.
        Tables().TableBuildEnabled = true;
        // A failure ends SetUp and prints the builder's last error.
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        select(13, 1);
        // Going online then asks no backup question that the scripted prompt would have to answer.
        programOptions().OfferBackupAfterOnline = false;
        lifecycle = std::make_unique<MainFormLifecycle>(peers, session, prompt, waiter, store);
        // The commands take the lifecycle by reference, so it is created first.
        commands = std::make_unique<DriveCommands>(peers, peers, peers, peers, *lifecycle, session, prompt);
    }
    void TearDown() override
    {
        // Destroyed before the lifecycle because they refer to it.
        commands.reset();
        lifecycle.reset();
        EXPECT_EQ(pollingState().BusyCount.load(), 0) << "every command lowers the busy counter again";
    }

    // The selection of a software-version index and model code, tables rebuilt for it.
    void select(int versionIndex, int modelCode)
    {
        DriveState &drive = driveState();
        drive.SoftwareVersionIndex = versionIndex;
        // The flash number comes from the version table at that index, so the index must lie
        // inside the table.
        drive.SelectedFlashNo = quint16(Tables().FlashVersionTable[std::size_t(versionIndex)]->FlashNum);
        drive.DriveModelCode = modelCode;
        drive.DriveModelIndex = FindModelIndex(modelCode, 1) - 1;
        projectState().ProjectModified = false;
        // An ASSERT in a void helper returns only from select; the test still counts as failed.
        ASSERT_TRUE(BuildAllTables(1, prompt));
    }

    void online(bool multiDrop = false)
    {
        // Sets the flag directly, without GoOnlineWithoutWindow, so no online call is logged.
        linkState().DriveOnline = true;
        peers.setMultiDrop(multiDrop);
    }

    LinkState &linkState() { return session.linkState(); }
    const PollingState &pollingState() const { return session.polling(); }

    // The calls without the status refreshes.
    QStringList calls() const { return peers.callsWithoutStatus(); }
    static QString text(const char *t) { return QString::fromLatin1(t); }
    // Valid only after SetUp has created the commands.
    DriveWindowLaunchers &windows() { return commands->windows(); }

    MemorySettingsStore store;
    ScriptedPrompt prompt;
    ManualWaiter waiter;
    // Built from waiter and prompt, which are declared above it and so exist first.
    DriveSession session{waiter, prompt};
    // Bound to the session's scheduler; it is valid as long as the session.
    LineScheduler &scheduler = session.Scheduler();
    CommandRecorder peers{prompt};
    std::unique_ptr<MainFormLifecycle> lifecycle;
    std::unique_ptr<DriveCommands> commands;

private:
    // Its onExit handler, set in SetUp, turns a program exit during a table build into a test
    // failure.
    ModelEventRecorder m_buildEvents;
};

} // namespace q740::test
