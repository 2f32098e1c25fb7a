// The network scan's logic on a scripted multi-drop line: the addresses asked and the requests to
// each, the node table, the main window's tree and the window's labels and list, the event texts,
// Cancel between addresses and inside a request, rescans, the limits of the number of nodes and
// BusyCount.

#include "ScanTestBase.h"

#include "foundation/KroShared.h"
#include "session/NetworkScanController.h"

namespace q740::test {
namespace {

// The window's labels, list and progress as the scan leaves them, and every position shown.
class RecordingView : public INetworkScanView
{
public:
    void ShowMaximumNodes(int Count) override { maximum = Count; }
    void ShowNodesFound(int Count) override { found = Count; }
    void ClearFoundList() override { lines.clear(); }
    void AddFoundLine(const QString &Line) override
    {
        lines << Line;
        if (onLine)
            onLine(Line);
    }
    void ShowNodeAddress(int Address) override { addresses << Address; }
    void SetProgressMaximum(int Maximum) override { progressMaximum = Maximum; }
    void SetProgress(int Position) override { progress << Position; }
    void CloseWindow() override { ++closed; }

    // Each count starts at -1 so a test can tell a value the scan never showed from a zero it did
    // show.
    int maximum = -1;
    int found = -1;
    // The list starts with a stale line so a test sees that ClearFoundList ran before the scan
    // added its own lines; a list holding only the found nodes proves it.
    QStringList lines{QStringLiteral("left over")};
    QList<int> addresses;
    int progressMaximum = -1;
    QList<int> progress;
    int closed = 0;
    // When set, this runs right after a found line is added, which is the moment a drive has just
    // been identified, so a test can press Cancel from inside the running scan loop.
    std::function<void(const QString &)> onLine;
};

class NetworkScan : public ScanTestBase
{
protected:
    // The view, event log and tree sink are wired before any test body runs, so every scan below
    // reports into these recorders; the number format is the one the expected software texts are
    // written in.
    NetworkScan()
    {
        SetNumberFormat(KroNumberFormat());
        scan.setView(&view);
        scan.setEventLog(&eventLog);
        scan.setTreeSink(&tree);
    }

    // Shows the window and runs the scan as its start timer does.
    NetworkScanController::ScanEnd showAndScan()
    {
        // FormShow comes first because it raises BusyCount and resets the cancel flag; FormClose
        // afterwards gives the busy count back, in the same order the window uses.
        scan.FormShow();
        const NetworkScanController::ScanEnd end = scan.ScanNetwork();
        scan.FormClose();
        return end;
    }

    // Built from the base's session, so the controller reads and writes the same link state, node
    // table and options the tests inspect.
    NetworkScanController scan{session};
    RecordingView view;
};

TEST_F(NetworkScan, FindsTheDrivesThatAnswer)
{
    twoDrives();
    EXPECT_EQ(showAndScan(), NetworkScanController::ScanEnd::Completed);

    // Each address is asked its model; only a drive that answered is asked its software. The
    // silent address costs two attempts.
    EXPECT_EQ(network.requests, (QStringList{QStringLiteral("unit 1 0D00"), QStringLiteral("unit 1 0D01"),
                                             QStringLiteral("unit 2 0D00"), QStringLiteral("unit 2 0D00"),
                                             QStringLiteral("unit 3 0D00"), QStringLiteral("unit 3 0D01")}));

    const LinkState &state = linkState();
    EXPECT_TRUE(state.NetworkScanned);
    EXPECT_EQ(foundAddresses(), (QList<int>{1, 3}));
    EXPECT_EQ(state.NodeTable[1].SREV, 150);
    EXPECT_EQ(state.NodeTable[1].STR1, QStringLiteral("1HP / 0.75kW 230V"));
    EXPECT_EQ(state.NodeTable[3].SREV, 105);
    EXPECT_EQ(state.NodeTable[3].STR1, QStringLiteral("5HP / 3.7kW 400V"));

    EXPECT_EQ(tree.calls,
              (QStringList{QStringLiteral("clear"), QStringLiteral("root Q740 Network"), QStringLiteral("expand"),
                           QStringLiteral("node 1 001 Q740: 1HP / 0.75kW 230V"), QStringLiteral("  item 001: Parameters"),
                           QStringLiteral("  item 001: Monitor Panel"), QStringLiteral("  item 001: Trend Recorder"),
                           QStringLiteral("  item 001: Diagnostics"), QStringLiteral("  item 001: Software: 1.50"),
                           QStringLiteral("node 3 003 Q740: 5HP / 3.7kW 400V"), QStringLiteral("  item 003: Parameters"),
                           QStringLiteral("  item 003: Monitor Panel"), QStringLiteral("  item 003: Trend Recorder"),
                           QStringLiteral("  item 003: Diagnostics"), QStringLiteral("  item 003: Software: 1.05"),
                           QStringLiteral("expand")}));

    // With the default limit here, three addresses are scanned, so the maximum label and the
    // progress bar both end at 3.
    EXPECT_EQ(view.maximum, 3);
    EXPECT_EQ(view.found, 2);
    EXPECT_EQ(view.lines, (QStringList{QStringLiteral("Node 001: Software: 1.50"), QStringLiteral("Node 003: Software: 1.05")}));
    // The address display first shows 0 before any address is asked, then each of 1, 2 and 3 as it
    // is reached.
    EXPECT_EQ(view.addresses, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(view.progressMaximum, 3);
    // Progress advances once per address, 1 to 3, and is put back to 0 when the scan ends.
    EXPECT_EQ(view.progress, (QList<int>{1, 2, 3, 0}));
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(hooks.events, (QStringList{QStringLiteral("Network scan activated"), QStringLiteral("Network scan succesful")}));
    // The silent address 2 raises no error dialog; the scan treats a missing answer as an empty
    // address.
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(NetworkScan, IdentifyNodeTellsVersionAndModelRating)
{
    // Each entry gives a model code, a software number and whether the software read is refused.
    network.drives[7] = {36, 1050, false};
    network.drives[8] = {25, 125, false}; // a code no model of the program covers
    network.drives[9] = {1, 125, true};   // refuses its software number

    // IdentifyNode returns the address it was given on success and -1 on failure; on success it
    // leaves the raw software number in ScannedSoftwareVersion and the model text in the link
    // state.
    EXPECT_EQ(scan.IdentifyNode(7, nullptr), 7);
    EXPECT_EQ(scan.ScannedSoftwareVersion, 1050);
    EXPECT_EQ(linkState().ScannedModelText, QStringLiteral("5HP / 3.7kW 400V"));

    EXPECT_EQ(scan.IdentifyNode(8, nullptr), 8);
    EXPECT_EQ(scan.ScannedSoftwareVersion, 125);
    EXPECT_EQ(linkState().ScannedModelText, QStringLiteral("UNKNOWN"));

    network.requests.clear();
    // A drive that answers its model but refuses its software is still asked both, and the whole
    // identification fails.
    EXPECT_EQ(scan.IdentifyNode(9, nullptr), -1);
    EXPECT_EQ(network.requests, (QStringList{QStringLiteral("unit 9 0D00"), QStringLiteral("unit 9 0D01")}));
    EXPECT_EQ(linkState().ScannedModelText, QStringLiteral("UNKNOWN")) << "a failed identification changes nothing";

    // The broadcast address and 255 are no drives: they are not asked.
    network.requests.clear();
    EXPECT_EQ(scan.IdentifyNode(0, nullptr), -1);
    EXPECT_EQ(scan.IdentifyNode(255, nullptr), -1);
    EXPECT_TRUE(network.requests.isEmpty());
}

TEST_F(NetworkScan, UnknownModelIsListedAsUnknown)
{
    network.drives[1] = {25, 100, false};
    // A limit of 1 asks only address 1, so the test sees that one drive's unknown model reach both
    // the node table and the tree.
    programOptions().MaxNodesToScan = 1;
    showAndScan();
    EXPECT_EQ(linkState().NodeTable[1].STR1, QStringLiteral("UNKNOWN"));
    EXPECT_TRUE(tree.calls.contains(QStringLiteral("node 1 001 Q740: UNKNOWN")));
}

TEST_F(NetworkScan, CancelBetweenAddressesKeepsTheNodesFound)
{
    twoDrives();
    programOptions().MaxNodesToScan = 5;
    // Cancel is pressed as node 1's line is added, so the loop stops before address 2 is asked.
    view.onLine = [this](const QString &) { scan.CancelClick(); };

    EXPECT_EQ(showAndScan(), NetworkScanController::ScanEnd::Cancelled);
    EXPECT_EQ(network.unitsAsked(), QList<int>{1});
    EXPECT_EQ(foundAddresses(), QList<int>{1});
    EXPECT_TRUE(linkState().NetworkScanned);
    EXPECT_EQ(view.lines, QStringList{QStringLiteral("Node 001: Software: 1.50")});
    EXPECT_EQ(view.progress.last(), 0);
    EXPECT_EQ(view.closed, 0) << "Cancel closes the window itself";
    EXPECT_EQ(hooks.events, QStringList{QStringLiteral("Network scan activated")});
    EXPECT_EQ(tree.calls.filter(QStringLiteral("node ")), QStringList{QStringLiteral("node 1 001 Q740: 1HP / 0.75kW 230V")});
}

TEST_F(NetworkScan, CancelInsideARequestEndsItAndTheScan)
{
    twoDrives();
    // Cancel arrives while the silent address 2 is waited for: its second attempt is not sent.
    network.onRequest = [this](int unit, int) {
        if (unit == 2)
            scan.CancelClick();
    };
    EXPECT_EQ(showAndScan(), NetworkScanController::ScanEnd::Cancelled);
    EXPECT_EQ(network.requests.filter(QStringLiteral("unit 2 ")).size(), 1);
    EXPECT_EQ(network.unitsAsked(), (QList<int>{1, 2}));
    EXPECT_EQ(foundAddresses(), QList<int>{1});
    EXPECT_EQ(view.closed, 0);
}

TEST_F(NetworkScan, CancelInsideTheLastRequestIsNoCompletedScan)
{
    twoDrives();
    network.onRequest = [this](int unit, int address) {
        if (unit == 3 && address == 0x0D01)
            scan.CancelClick();
    };
    // With the software read failing and Cancel pressed during it, node 3 is not entered and the
    // scan still reports Cancelled rather than Completed.
    network.drives[3].refusesSoftware = true; // the last read fails while the user cancels
    EXPECT_EQ(showAndScan(), NetworkScanController::ScanEnd::Cancelled);
    EXPECT_EQ(foundAddresses(), QList<int>{1});
    EXPECT_EQ(hooks.events, QStringList{QStringLiteral("Network scan activated")});
    EXPECT_EQ(view.closed, 0);
}

TEST_F(NetworkScan, RescanThatFindsNothingLeavesTheNetworkUnscanned)
{
    twoDrives();
    showAndScan();
    ASSERT_TRUE(linkState().NetworkScanned);

    network.drives.clear();
    tree.calls.clear();
    hooks.events.clear();
    // A fresh view restores the stale list line and the -1 counts, so the second scan's own clear,
    // counts and close are checked anew.
    view = RecordingView();
    EXPECT_EQ(showAndScan(), NetworkScanController::ScanEnd::Completed);
    EXPECT_FALSE(linkState().NetworkScanned);
    EXPECT_TRUE(foundAddresses().isEmpty());
    // The rescan clears the node table before asking, so the nodes found at 1 and 3 by the first
    // scan are gone when no drive answers.
    EXPECT_EQ(linkState().NodeTable[1].SREV, 0);
    EXPECT_TRUE(linkState().NodeTable[3].STR1.isEmpty());
    EXPECT_EQ(tree.calls, (QStringList{QStringLiteral("clear"), QStringLiteral("root Q740 Network"),
                                       QStringLiteral("expand"), QStringLiteral("expand")}));
    EXPECT_EQ(view.found, 0);
    EXPECT_TRUE(view.lines.isEmpty());
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(hooks.events, (QStringList{QStringLiteral("Network scan activated"), QStringLiteral("Network scan succesful")}));
}

TEST_F(NetworkScan, RescanCancelledBeforeAnyDriveLeavesTheNetworkUnscanned)
{
    twoDrives();
    showAndScan();
    ASSERT_TRUE(linkState().NetworkScanned);

    // Cancelled at its first wait: the table was already cleared, so no earlier node remains.
    waiter.onWait = [this](quint32) { scan.CancelClick(); };
    EXPECT_EQ(showAndScan(), NetworkScanController::ScanEnd::Cancelled);
    EXPECT_FALSE(linkState().NetworkScanned);
    EXPECT_TRUE(foundAddresses().isEmpty());
}

TEST_F(NetworkScan, ShowClearsTheCancelOfAnEarlierScan)
{
    twoDrives();
    // A cancel flag left set would stop the scan at once; FormShow resets it, so this scan runs to
    // the end and finds both drives.
    linkState().NetworkScanCancel = true;
    EXPECT_EQ(showAndScan(), NetworkScanController::ScanEnd::Completed);
    EXPECT_EQ(foundAddresses(), (QList<int>{1, 3}));
}

// name labels the instantiated test, stored is the MaxNodesToScan setting and used is the number
// of addresses the scan is expected to ask.
struct NodesCase
{
    const char *name;
    int stored;
    int used;
};

class NodesToScan : public NetworkScan, public ::testing::WithParamInterface<NodesCase>
{
};

TEST_P(NodesToScan, LimitedWhereverTheScanReadsIt)
{
    const NodesCase &c = GetParam();
    // No drives are set up here, so every address stays silent and the count of units asked equals
    // the limit in force.
    programOptions().MaxNodesToScan = c.stored;
    EXPECT_EQ(showAndScan(), NetworkScanController::ScanEnd::Completed);
    EXPECT_EQ(view.maximum, c.used);
    EXPECT_EQ(view.progressMaximum, c.used);
    EXPECT_EQ(scan.MaxNodes(), c.used);
    const QList<int> asked = network.unitsAsked();
    ASSERT_EQ(asked.size(), c.used);
    EXPECT_EQ(asked.first(), 1);
    EXPECT_EQ(asked.last(), c.used);
}

// Out-of-range settings are clamped to 1 to 254: -3 and 0 become 1, 999 becomes 254, while 16 and
// 254 are kept as set.
INSTANTIATE_TEST_SUITE_P(Limits, NodesToScan,
                         ::testing::Values(NodesCase{"Negative", -3, 1}, NodesCase{"Zero", 0, 1},
                                           NodesCase{"Default", 16, 16}, NodesCase{"All", 254, 254},
                                           NodesCase{"Beyond", 999, 254}),
                         [](const ::testing::TestParamInfo<NodesCase> &info) { return std::string(info.param.name); });

TEST_F(NetworkScan, BusyWhileShownAndWhileScanning)
{
    twoDrives();
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    scan.FormShow();
    EXPECT_EQ(pollingState().BusyCount.load(), 1);
    QList<int> during;
    // Records BusyCount at every request so the test can check it never drops to 0 while the loop
    // is still running.
    network.onRequest = [&](int, int) { during << pollingState().BusyCount.load(); };
    // Cancel hides the window while the scan is still inside a request: the scan stays busy until
    // its loop has returned.
    view.onLine = [this](const QString &) {
        scan.CancelClick();
        scan.FormClose();
    };
    scan.ScanNetwork();
    // Back at 0 although FormClose already ran inside the loop, so ScanNetwork holds its own share
    // of the busy count until it returns.
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    ASSERT_FALSE(during.isEmpty());
    for (int busy : during)
        EXPECT_GE(busy, 1);
}

TEST_F(NetworkScan, WorksWithoutWindowTreeOrEventSink)
{
    twoDrives();
    // A controller given no view, event log or tree sink still scans and fills the node table;
    // NodesFound reports the two drives.
    NetworkScanController bare{session};
    bare.FormShow();
    EXPECT_EQ(bare.ScanNetwork(), NetworkScanController::ScanEnd::Completed);
    bare.FormClose();
    EXPECT_EQ(foundAddresses(), (QList<int>{1, 3}));
    EXPECT_EQ(bare.NodesFound(), 2);
}

} // namespace
} // namespace q740::test
