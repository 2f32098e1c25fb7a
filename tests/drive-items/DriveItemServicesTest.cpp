// The drive-item services and the drive scan on a scripted drive: the register and unit id each
// service asks, running state, version and model lookups, the scan-results window, and the scan in
// both modes with its messages.

#include "DriveItemsTestBase.h"

#include "session/DriveItemServices.h"
#include "session/DriveScan.h"

#include <QObject>

#include <memory>

namespace q740::test {
namespace {

// Records each results-window call as text, so tests can compare the exact sequence shown.
class RecordingResults : public IScanResultsView
{
public:
    void ShowSoftwareVersion(int SoftwareVersion) override { shown << QStringLiteral("version %1").arg(SoftwareVersion); }
    void ShowModelCode(int ModelCode) override { shown << QStringLiteral("model %1").arg(ModelCode); }
    void ShowModal() override { shown << QStringLiteral("modal"); }
    QStringList shown;
};

// Records button changes and list moves in order. The scan tests expect disable first and enable
// last.
class RecordingLists : public ISelectionLists
{
public:
    void SetScanButtonsEnabled(bool Enabled) override { shown << (Enabled ? QStringLiteral("enable") : QStringLiteral("disable")); }
    void SetVersionItem(int Index) override { shown << QStringLiteral("version item %1").arg(Index); }
    void SetModelItem(int Index) override { shown << QStringLiteral("model item %1").arg(Index); }
    QStringList shown;
};

class DriveItemsServices : public DriveItemsTestBase
{
protected:
    void SetUp() override
    {
        DriveItemsTestBase::SetUp();
        // Both views are attached through follower objects. The lists follower is held by pointer
        // so a test can destroy it and run the scan with no selection window.
        followScanResults(items, results, &resultsFollower);
        followSelectionLists(scanner, lists, listsFollower.get());
        // Defaults: model code 1, software version 125, and status word 0x0004, which reads as not
        // running.
        drive.registers[0x0D00] = 1;
        drive.registers[0x0D01] = 125;
        drive.registers[0x2520] = 0x0004;
    }

    // The session's link state, as the services see it.
    LinkState linkRecord;
    // items needs linkRecord, and scanner needs items. Members are built in declaration order, so
    // this order must stay.
    DriveItemServices items{services, linkRecord, prompt};
    DriveScan scanner{items, prompt};

    LinkState &linkState() { return linkRecord; }
    RecordingResults results;
    RecordingLists lists;
    QObject resultsFollower;
    std::unique_ptr<QObject> listsFollower = std::make_unique<QObject>();
};

TEST_F(DriveItemsServices, EachServiceAsksItsRegisterAtItsAddress)
{
    drive.registers[0x0D00] = 40;
    drive.registers[0x0D01] = 111;
    linkState().CurrentDeviceAddress = 1;
    bool running = true;
    quint16 version = 0;

    // The five calls give the log below in call order. WriteResetParameter sends its argument 3 to
    // 0x0D08 with function 16.
    EXPECT_TRUE(items.ReadDriveRunning(running));
    EXPECT_EQ(items.ReadSoftwareVersion(), 111);
    EXPECT_EQ(items.ReadModelCode(1, nullptr), 40);
    EXPECT_TRUE(items.ReadNodeSoftwareVersion(1, version));
    EXPECT_TRUE(items.WriteResetParameter(3));
    EXPECT_EQ(drive.requestLog(), (QStringList{QStringLiteral("f3 2520 x1"), QStringLiteral("f3 0D01 x1"),
                                               QStringLiteral("f3 0D00 x1"), QStringLiteral("f3 0D01 x1"),
                                               QStringLiteral("f16 0D08 x1")}));
    EXPECT_EQ(drive.requests.last().values, QList<quint16>{3});
    // The status word from SetUp is 0x0004, so running becomes false.
    EXPECT_FALSE(running);
    EXPECT_EQ(version, 111);

    // The address given, or the current device address, goes out as the unit id.
    drive.requests.clear();
    // Units 7, 9 and 12 get no valid answer from the scripted drive, yet each request still goes
    // out with its own unit id.
    EXPECT_EQ(items.ReadModelCode(7, nullptr), -1);
    EXPECT_FALSE(items.ReadNodeSoftwareVersion(9, version));
    linkState().CurrentDeviceAddress = 12;
    EXPECT_EQ(items.ReadSoftwareVersion(), -1);
    EXPECT_FALSE(items.WriteResetParameter(1));
    QList<int> units;
    for (const DriveRequest &r : drive.requests)
        units << r.unit;
    // The set checks that each unit appears. The first and last checks pin down the first read and
    // the final reset write.
    EXPECT_EQ(QSet<int>(units.begin(), units.end()), (QSet<int>{7, 9, 12}));
    EXPECT_EQ(drive.requests.first().unit, 7);
    EXPECT_EQ(drive.requests.last().unit, 12);
    EXPECT_EQ(drive.requests.last().function, 16);
    EXPECT_TRUE(dialogs.isEmpty()) << "these services fail without the error dialog";
}

TEST_F(DriveItemsServices, RunningMeansOperationStateOne)
{
    // Only bit 0 decides: 0x0005 and 0x0185 have it set, while 0x0004 and 0xFFFE do not.
    const struct
    {
        quint16 status;
        bool running;
    } cases[] = {{0x0004, false}, {0x0005, true}, {0x0185, true}, {0xFFFE, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        drive.registers[0x2520] = c.status;
        bool running = !c.running;
        EXPECT_TRUE(items.ReadDriveRunning(running));
        EXPECT_EQ(running, c.running);
        if (c.running)
            prompt.expect(QString::fromLatin1(DriveItemServices::kStopDriveFirst));
        EXPECT_EQ(items.CheckDriveStopped(), !c.running);
    }
}

TEST_F(DriveItemsServices, RunningStateFailureShowsTheErrorDialog)
{
    drive.refused = {0x2520};
    // Without the ignore option this read brings up the error dialog, and Abort ends it after one
    // dialog.
    answers = {meaAbort};
    bool running = true;
    EXPECT_FALSE(items.ReadDriveRunning(running));
    EXPECT_TRUE(running) << "unchanged";
    EXPECT_EQ(dialogs.size(), 1);

    // A second Abort is queued because CheckDriveStopped reads the status again and is refused
    // again.
    answers = {meaAbort};
    EXPECT_FALSE(items.CheckDriveStopped()) << "no warning for a drive that did not answer";
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(DriveItemsServices, ModelCodeIsTheModelsCodeOrZeroOrMinusOne)
{
    const struct
    {
        int code;
        int result;
    } cases[] = {{1, 1}, {18, 18}, {33, 33}, {55, 55}, {0, 0}, {20, 0}, {56, 0}, {0xFFFF, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        drive.registers[0x0D00] = quint16(c.code);
        EXPECT_EQ(items.ReadModelCode(1, nullptr), c.result);
    }
    // silent means the drive gives no answer, unlike refused. Both make these reads fail, and
    // neither brings up a dialog.
    drive.silent = {0x0D00};
    EXPECT_EQ(items.ReadModelCode(1, nullptr), -1);
    drive.silent.clear();
    drive.refused = {0x0D01};
    EXPECT_EQ(items.ReadSoftwareVersion(), -1);
    quint16 version = 99;
    EXPECT_FALSE(items.ReadNodeSoftwareVersion(1, version));
    EXPECT_EQ(version, 99) << "a failed read does not put 0 in its place";
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(DriveItemsServices, ResetWriteFailsQuietly)
{
    drive.refused = {0x0D08};
    EXPECT_FALSE(items.WriteResetParameter(1));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(DriveItemsServices, DriveInfoFillsTheResultsWindow)
{
    drive.registers[0x0D00] = 36;
    int version = 0, model = 0;
    // With ShowScanResultDialog off, the window is filled but not shown as modal.
    programOptions().ShowScanResultDialog = false;
    items.ShowDriveInfo(version, model);
    EXPECT_EQ(version, 125);
    EXPECT_EQ(model, 36);
    EXPECT_EQ(results.shown, (QStringList{QStringLiteral("version 125"), QStringLiteral("model 36")}));

    results.shown.clear();
    programOptions().ShowScanResultDialog = true;
    items.ShowDriveInfo(version, model);
    EXPECT_EQ(results.shown.last(), QStringLiteral("modal"));

    results.shown.clear();
    // A silent model read sets both outputs to -1, after the version has already been shown.
    drive.silent = {0x0D00};
    items.ShowDriveInfo(version, model);
    EXPECT_EQ(version, -1);
    EXPECT_EQ(model, -1);
    EXPECT_EQ(results.shown, QStringList{QStringLiteral("version 125")}) << "not shown after a failed read";
}

// ---- The drive scan ----------------------------------------------------------------------------

TEST_F(DriveItemsServices, ScanFindsVersionAndModel)
{
    const struct
    {
        const char *name;
        quint16 software;
        quint16 model;
        int versionIndex;
        int modelIndex;
    } cases[] = {
        {"230 V drive, software 1.25", 125, 1, 13, 0},
        {"460 V drive, software 1.00", 100, 33, 1, 18},
        {"largest 460 V drive", 111, 55, 6, 40},
        {"first of two entries with one FLASH NO.", 1001, 18, 2, 17},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        drive.registers[0x0D01] = c.software;
        drive.registers[0x0D00] = c.model;
        // -5 is a marker that MODE 0 must leave untouched.
        driveState().SelectionModelIndex = -5;
        lists.shown.clear();
        // MODE 0 moves the list items and leaves the stored selection alone. MODE 1 stores the
        // indices in driveState and moves no list. For software 1001 the first matching entry,
        // index 2, is the one chosen.
        EXPECT_TRUE(scanner.scandriveprocedure(0));
        EXPECT_EQ(lists.shown, (QStringList{QStringLiteral("disable"), QStringLiteral("version item %1").arg(c.versionIndex),
                                            QStringLiteral("model item %1").arg(c.modelIndex), QStringLiteral("enable")}));
        EXPECT_EQ(driveState().SelectionModelIndex, -5) << "MODE 0 moves the lists only";
        EXPECT_EQ(linkState().ScannedSoftwareNumber, c.software);
        EXPECT_EQ(linkState().ScannedModelCode, c.model);

        lists.shown.clear();
        EXPECT_TRUE(scanner.scandriveprocedure(1));
        EXPECT_EQ(lists.shown, (QStringList{QStringLiteral("disable"), QStringLiteral("enable")}))
            << "MODE 1 moves no list";
        EXPECT_EQ(driveState().SelectionVersionIndex, c.versionIndex);
        EXPECT_EQ(driveState().SelectionModelIndex, c.modelIndex);
        EXPECT_EQ(linkState().ScannedControlMode, 0);
    }
}

TEST_F(DriveItemsServices, ScanRefusesWhatTheProgramDoesNotKnow)
{
    const struct
    {
        const char *name;
        quint16 software;
        quint16 model;
        const char *message;
    } cases[] = {
        {"software 9.99", 999, 1, DriveScan::kVersionNotSupported},
        {"model code between the ranges", 125, 20, DriveScan::kModelNotSupported},
        {"model code above the ranges", 125, 56, DriveScan::kModelNotSupported},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        drive.registers[0x0D01] = c.software;
        drive.registers[0x0D00] = c.model;
        lists.shown.clear();
        // Each refusal must show its message exactly once, and pendingCount of 0 confirms the
        // expected prompt was used up.
        prompt.expect(QString::fromLatin1(c.message));
        EXPECT_FALSE(scanner.scandriveprocedure(1));
        EXPECT_EQ(lists.shown.last(), QStringLiteral("enable")) << "the buttons come back";
        EXPECT_EQ(prompt.pendingCount(), 0);
    }
}

TEST_F(DriveItemsServices, StandardSoftwareModeAcceptsAnyVersion)
{
    // In standard software mode the version is not checked. The scan records 0 as the software
    // number and selects version item 0, in MODE 1 as well.
    programOptions().StandardSoftwareMode = true;
    drive.registers[0x0D01] = 999;
    drive.registers[0x0D00] = 36;
    driveState().SelectionVersionIndex = 7;
    EXPECT_TRUE(scanner.scandriveprocedure(1));
    EXPECT_EQ(linkState().ScannedSoftwareNumber, 0);
    EXPECT_EQ(driveState().SelectionVersionIndex, 0);
    EXPECT_EQ(driveState().SelectionModelIndex, 21);
    EXPECT_TRUE(lists.shown.contains(QStringLiteral("version item 0"))) << "in both modes";
}

TEST_F(DriveItemsServices, SilentDriveEndsTheScanWithoutAMessage)
{
    // Earlier scan results are preset so the test can see a silent drive reset them to -1 while
    // the model selection stays at 4.
    linkState().ScannedModelCode = 36;
    linkState().ScannedSoftwareNumber = 100;
    driveState().SelectionModelIndex = 4;
    drive.silent = {0x0D01};
    EXPECT_FALSE(scanner.scandriveprocedure(1));
    EXPECT_EQ(linkState().ScannedSoftwareNumber, -1);
    EXPECT_EQ(linkState().ScannedModelCode, -1);
    EXPECT_EQ(driveState().SelectionModelIndex, 4);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(lists.shown, (QStringList{QStringLiteral("disable"), QStringLiteral("enable")}));
}

TEST_F(DriveItemsServices, ScanRunsWithoutTheSelectionWindow)
{
    // Destroying the follower detaches the selection window. Both modes still succeed, and MODE 1
    // still stores model index 21.
    listsFollower.reset();
    drive.registers[0x0D00] = 36;
    EXPECT_TRUE(scanner.scandriveprocedure(0));
    EXPECT_TRUE(scanner.scandriveprocedure(1));
    EXPECT_EQ(driveState().SelectionModelIndex, 21);
}

} // namespace
} // namespace q740::test
