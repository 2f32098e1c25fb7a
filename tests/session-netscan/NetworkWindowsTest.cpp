// The "Scan Network...", "Network Tree" and "Scan Results" windows offscreen on a scripted
// multi-drop line: the scan window's labels, list and progress, Cancel and Escape, the main
// window's tree combo as the scan fills it, picking a node with the mouse and the keyboard in both
// modes of the network tree, and the "Hide Dialog" choice of the scan results.

#include "ScanTestBase.h"

#include "foundation/KroShared.h"
#include "session/NetScan.h"
#include "session/NetwTree.h"
#include "link/NetworkTreeComboSink.h"
#include "session/WinView.h"
#include "platform/ribbon/TreeComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLCDNumber>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace q740::test {
namespace {

// Runs f once the modal window about to be shown is up.
void whenShown(std::function<void()> f)
{
    // The zero-delay timer queues f on the application; it only runs once the blocking call that
    // follows starts its event loop, so it must be queued before that call.
    QTimer::singleShot(0, qApp, std::move(f));
}

class ScanWindow : public ScanTestBase
{
protected:
    ScanWindow()
    {
        SetNumberFormat(KroNumberFormat());
        // A zero start delay makes the scan begin on the first event-loop turn after the window is
        // up instead of after the normal start timer.
        window.setStartDelay(0);
    }

    // Reads the found list row by row, in the order the scan added the lines.
    QStringList listLines() const
    {
        QStringList lines;
        for (int row = 0; row < window.FoundList()->count(); ++row)
            lines << window.FoundList()->item(row)->text();
        return lines;
    }

    // Declaration order is construction order here: the combo must exist before the sink that
    // takes its address, and the sink before the window that takes the sink's.
    TreeComboBox combo{QStringLiteral("Network")};
    NetworkTreeComboSink sink{&combo};
    TNetwScan window{session, &eventLog, &sink};
};

TEST_F(ScanWindow, ScansWhileShownAndClosesWhenDone)
{
    twoDrives();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Scan Network..."));
    EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(window.CancelButton()->toolTip(), QStringLiteral("Cancel operation"));
    // Without a close button the window can be left only by the scan ending, Cancel or Escape.
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);

    int busyAtShow = -1;
    int requestsAtShow = -1;
    // Runs on the first event-loop turn of exec: the window is shown and already counts as busy,
    // but no request has been sent yet.
    whenShown([&] {
        busyAtShow = pollingState().BusyCount.load();
        requestsAtShow = int(network.requests.size());
    });
    // A completed scan closes the window itself with Accepted.
    EXPECT_EQ(window.exec(), QDialog::Accepted);

    EXPECT_EQ(busyAtShow, 1);
    EXPECT_EQ(requestsAtShow, 0) << "the scan starts after the window is up";
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    EXPECT_EQ(window.MaximumLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(window.FoundLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(listLines(), (QStringList{QStringLiteral("Node 001: Software: 1.50"), QStringLiteral("Node 003: Software: 1.05")}));
    // The node display keeps the last address asked, 3, with room for three digits, while the
    // progress bar is reset to 0.
    EXPECT_EQ(window.NodeDisplay()->intValue(), 3);
    EXPECT_EQ(window.NodeDisplay()->digitCount(), 3);
    EXPECT_EQ(window.ProgressBar()->maximum(), 3);
    EXPECT_EQ(window.ProgressBar()->value(), 0);
    EXPECT_EQ(hooks.events, (QStringList{QStringLiteral("Network scan activated"), QStringLiteral("Network scan succesful")}));
    EXPECT_EQ(foundAddresses(), (QList<int>{1, 3}));
}

TEST_F(ScanWindow, FillsTheMainWindowsTreeCombo)
{
    twoDrives();
    // A stale row in the combo's model shows that the scan clears the tree before adding its root.
    combo.treeModel()->appendRow(new QStandardItem(QStringLiteral("left from before")));
    window.exec();

    QStandardItemModel *model = combo.treeModel();
    ASSERT_EQ(model->rowCount(), 1);
    QStandardItem *root = model->item(0);
    EXPECT_EQ(root->text(), QStringLiteral("Q740 Network"));
    // The root carries address 0 in the address role; each node and each of its items carries the
    // node's address, so picking any row resolves to its drive.
    EXPECT_EQ(root->data(NetworkTreeComboSink::kAddressRole).toInt(), 0);
    EXPECT_TRUE(combo.treeView()->isExpanded(root->index()));
    ASSERT_EQ(root->rowCount(), 2);
    const struct
    {
        int address;
        const char *text;
        const char *software;
    } nodes[] = {{1, "001 Q740: 1HP / 0.75kW 230V", "001: Software: 1.50"},
                 {3, "003 Q740: 5HP / 3.7kW 400V", "003: Software: 1.05"}};
    for (int row = 0; row < 2; ++row) {
        QStandardItem *node = root->child(row);
        // The address is zero-padded to three digits, so 1 becomes "001" and 3 becomes "003".
        const QString label = QStringLiteral("%1").arg(nodes[row].address, 3, 10, QLatin1Char(u'0'));
        EXPECT_EQ(node->text(), QString::fromLatin1(nodes[row].text));
        EXPECT_EQ(node->data(NetworkTreeComboSink::kAddressRole).toInt(), nodes[row].address);
        QStringList items;
        for (int i = 0; i < node->rowCount(); ++i) {
            items << node->child(i)->text();
            EXPECT_EQ(node->child(i)->data(NetworkTreeComboSink::kAddressRole).toInt(), nodes[row].address);
        }
        EXPECT_EQ(items, (QStringList{label + QStringLiteral(": Parameters"), label + QStringLiteral(": Monitor Panel"),
                                      label + QStringLiteral(": Trend Recorder"), label + QStringLiteral(": Diagnostics"),
                                      QString::fromLatin1(nodes[row].software)}));
    }

    // selectNode returns false for an address with no row in the tree, such as the silent 2, and
    // address 0 selects the root.
    EXPECT_TRUE(sink.selectNode(3));
    EXPECT_EQ(combo.currentItem().data().toString(), QStringLiteral("003 Q740: 5HP / 3.7kW 400V"));
    EXPECT_EQ(combo.text(), QStringLiteral("003 Q740: 5HP / 3.7kW 400V"));
    EXPECT_FALSE(sink.selectNode(2));
    EXPECT_TRUE(sink.selectNode(0));
    EXPECT_EQ(combo.text(), QStringLiteral("Q740 Network"));

    // A rescan that finds nothing leaves the root alone.
    network.drives.clear();
    // A second window feeding the same sink with no drives on the line: the root is rebuilt and
    // left empty, and the network counts as unscanned.
    TNetwScan again{session, &eventLog, &sink};
    again.setStartDelay(0);
    EXPECT_EQ(again.exec(), QDialog::Accepted);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->item(0)->rowCount(), 0);
    EXPECT_FALSE(linkState().NetworkScanned);
}

TEST_F(ScanWindow, CancelStopsTheScanAndKeepsTheNodesFound)
{
    twoDrives();
    programOptions().MaxNodesToScan = 10;
    // Cancel is clicked as soon as the first line reaches the list, so exec returns Rejected after
    // unit 1 only.
    QObject::connect(window.FoundList()->model(), &QAbstractItemModel::rowsInserted, &window,
                     [this] { window.CancelButton()->click(); });
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    EXPECT_EQ(listLines(), QStringList{QStringLiteral("Node 001: Software: 1.50")});
    EXPECT_EQ(network.unitsAsked(), QList<int>{1});
    EXPECT_EQ(foundAddresses(), QList<int>{1});
    EXPECT_EQ(window.ProgressBar()->value(), 0);
    EXPECT_EQ(hooks.events, QStringList{QStringLiteral("Network scan activated")});
    // The tree keeps the node entered before Cancel, under the one root.
    EXPECT_EQ(combo.treeModel()->item(0)->rowCount(), 1);
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
}

TEST_F(ScanWindow, EscapeBeforeTheStartAsksNothing)
{
    twoDrives();
    // Marks node 7 as found, so the test can see that Escape before the start leaves the old table
    // untouched.
    linkState().NodeTable[7].NODE_ID = true; // an earlier scan's node
    // The real start delay keeps the start timer pending when Escape arrives on the first
    // event-loop turn.
    window.setStartDelay(NetworkScanController::kStartDelayMs);
    // The start timer is found by its object name, so the test can see it is pending at show and
    // stopped after Escape.
    auto *start = window.findChild<QTimer *>(QStringLiteral("StartTimer"));
    ASSERT_NE(start, nullptr);
    bool startPending = false;
    whenShown([&] {
        startPending = start->isActive();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    EXPECT_TRUE(network.requests.isEmpty());
    EXPECT_TRUE(hooks.events.isEmpty());
    EXPECT_EQ(foundAddresses(), QList<int>{7}) << "the table is only cleared by a scan that starts";
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    // The start is dropped with the window: nothing happens afterwards.
    EXPECT_TRUE(startPending);
    EXPECT_FALSE(start->isActive());
}

class TreeWindow : public ScanTestBase
{
protected:
    void SetUp() override
    {
        ScanTestBase::SetUp();
        SetNumberFormat(KroNumberFormat());
        // Drives 5 and 12 are entered straight into the node table; these windows read the table
        // and send nothing on the line.
        setNode(5, 150, QStringLiteral("1HP / 0.75kW 230V"));
        setNode(12, 105, QStringLiteral("5HP / 3.7kW 400V"));
    }

    // Searches the whole tree for exactly this text; expects one match and returns null when there
    // is none.
    QTreeWidgetItem *item(const QString &text) const
    {
        const QList<QTreeWidgetItem *> found = window.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    // Clicks the centre of the item's rectangle, so the item must be visible; that is why tests
    // expand the tree before pressing a child item.
    void press(QTreeWidgetItem *target)
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(window.Tree()->viewport(), Qt::LeftButton, {}, window.Tree()->visualItemRect(target).center());
    }
    // Clicks just above the bottom of the viewport, below the few rows of a root and two drives,
    // where no item lies.
    void pressBesideTheItems()
    {
        QWidget *viewport = window.Tree()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() / 2, viewport->height() - 3));
    }

    TNwT window{session.linkState(), nullptr, prompt};
};

TEST_F(TreeWindow, ShowsTheNodeTable)
{
    // ensureBuilt makes the controls without showing the window, so the buttons' texts and tips
    // can be read first.
    window.ensureBuilt();
    EXPECT_EQ(window.SelectButton()->text(), QStringLiteral("&Select node"));
    EXPECT_EQ(window.SelectButton()->toolTip(), QStringLiteral("Select drive on network"));
    EXPECT_EQ(window.CloseButton()->text(), QStringLiteral("&Close"));
    EXPECT_EQ(window.CloseButton()->toolTip(), QStringLiteral("Close network tree"));

    whenShown([this] {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Select Network Node"));
        EXPECT_TRUE(window.SelectButton()->isVisible());
        QTreeWidget *tree = window.Tree();
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        QTreeWidgetItem *root = tree->topLevelItem(0);
        EXPECT_EQ(root->text(0), QStringLiteral("Q740 Network"));
        EXPECT_TRUE(root->isExpanded());
        ASSERT_EQ(root->childCount(), 2);
        EXPECT_EQ(root->child(0)->text(0), QStringLiteral("005 Q740: 1HP / 0.75kW 230V"));
        EXPECT_EQ(root->child(1)->text(0), QStringLiteral("012 Q740: 5HP / 3.7kW 400V"));
        // Under a node this window shows only the software line, unlike the combo's five items per
        // node.
        ASSERT_EQ(root->child(1)->childCount(), 1);
        EXPECT_EQ(root->child(1)->child(0)->text(0), QStringLiteral("012: Software: 1.05"));
        EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        window.CloseButton()->click();
    });
    // SelectNetworkNode opens the window as a picker; Close without a pick returns -1.
    EXPECT_EQ(window.SelectNetworkNode(), -1);

    // The next show shows the table as it is then.
    linkState().NodeTable[12] = STAT_REC();
    whenShown([this] {
        EXPECT_EQ(window.Tree()->topLevelItem(0)->childCount(), 1);
        window.CloseButton()->click();
    });
    window.SelectNetworkNode();
}

TEST_F(TreeWindow, ControlsAreBuiltAtFirstShowWithWhatWasSetBefore)
{
    // No child widgets exist before the first show, so Tree() is null; the picture set below is
    // kept until the controls are built.
    EXPECT_TRUE(window.findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(window.objectName(), QStringLiteral("NwT"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Network Tree"));
    EXPECT_TRUE(window.isModal());
    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    window.setRootIcon(QIcon(picture));
    ASSERT_EQ(window.Tree(), nullptr);

    // Opened for viewing first: no pick offered, the root with its picture and both drives.
    whenShown([&] {
        ASSERT_TRUE(window.isBuilt());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Network Tree"));
        EXPECT_TRUE(window.SelectButton()->isHidden());
        EXPECT_TRUE(window.CloseButton()->isVisible());
        QTreeWidgetItem *root = window.Tree()->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text(0), QStringLiteral("Q740 Network"));
        EXPECT_FALSE(root->icon(0).isNull());
        EXPECT_EQ(root->childCount(), 2);
        window.CloseButton()->click();
    });
    // ShowNetworkTree opens for viewing only: the Select button is hidden and the title stays
    // "Network Tree".
    window.ShowNetworkTree();
    // The picker reuses the controls built for the first show.
    QTreeWidget *built = window.Tree();
    // The second show, as a picker, reuses the same tree widget and switches the title and the
    // Select button.
    whenShown([&] {
        EXPECT_EQ(window.Tree(), built);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Select Network Node"));
        EXPECT_TRUE(window.SelectButton()->isVisible());
        window.Tree()->expandAll();
        press(item(QStringLiteral("005 Q740: 1HP / 0.75kW 230V")));
        window.SelectButton()->click();
    });
    EXPECT_EQ(window.SelectNetworkNode(), 5);
}

TEST_F(TreeWindow, PickedNodeIsSelected)
{
    const struct
    {
        const char *pressed;
        int node;
    } cases[] = {{"012: Software: 1.05", 12}, {"005 Q740: 1HP / 0.75kW 230V", 5}};
    for (const auto &c : cases) {
        whenShown([&] {
            window.Tree()->expandAll();
            press(item(QString::fromLatin1(c.pressed)));
            window.SelectButton()->click();
        });
        EXPECT_EQ(window.SelectNetworkNode(), c.node) << c.pressed;
    }
    // The program's picker goes through the program's window.
    whenShown([this] {
        // No expandAll here: the root is expanded at show, so the node rows are visible to the
        // press.
        press(item(QStringLiteral("005 Q740: 1HP / 0.75kW 230V")));
        window.SelectButton()->click();
    });
    EXPECT_EQ(window.SelectNetworkNode(), 5);
}

TEST_F(TreeWindow, SelectWithoutANodeAsksForOne)
{
    // Three ways to reach Select with no node: the root pressed, a node pressed then blank space
    // pressed, and nothing pressed.
    const std::function<void()> withoutNode[] = {
        [this] { press(item(QStringLiteral("Q740 Network"))); },
        [this] {
            press(item(QStringLiteral("005 Q740: 1HP / 0.75kW 230V")));
            pressBesideTheItems();
        },
        [] {},
    };
    for (const auto &before : withoutNode) {
        bool stillShown = false;
        whenShown([&] {
            before();
            // The message is expected before the click; the window stays open after it, and Close
            // then ends the pick with -1.
            prompt.expect(QStringLiteral("Please select Network node first!"));
            window.SelectButton()->click();
            stillShown = window.isVisible();
            window.CloseButton()->click();
        });
        EXPECT_EQ(window.SelectNetworkNode(), -1);
        EXPECT_TRUE(stillShown);
        // No expected message is left over, so the prompt was shown once for each case.
        EXPECT_EQ(prompt.pendingCount(), 0);
    }
}

TEST_F(TreeWindow, CloseAndEscapeSelectNoNode)
{
    // The Close button, Escape and a plain close all return -1, even after node 12 was pressed and
    // held as SelectedNode.
    const std::function<void()> closings[] = {
        [this] { window.CloseButton()->click(); },
        [this] { QTest::keyClick(&window, Qt::Key_Escape); },
        [this] { window.close(); },
    };
    for (const auto &close : closings) {
        whenShown([&] {
            press(item(QStringLiteral("012 Q740: 5HP / 3.7kW 400V")));
            ASSERT_EQ(window.Controller().SelectedNode, 12);
            close();
        });
        EXPECT_EQ(window.SelectNetworkNode(), -1);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(TreeWindow, KeyboardPicksAsTheMouseDoes)
{
    whenShown([this] {
        QTreeWidget *tree = window.Tree();
        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(0));
        // From the root, Down moves to node 005 and a second Down to node 012, the same pick a
        // press on 012 would make.
        QTest::keyClick(tree, Qt::Key_Down);
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("012 Q740: 5HP / 3.7kW 400V"));
        window.SelectButton()->click();
    });
    EXPECT_EQ(window.SelectNetworkNode(), 12);
}

TEST_F(TreeWindow, ViewingPicksNothing)
{
    // A node left selected earlier is dropped when a node is pressed in viewing mode, and viewing
    // leaves NodeSelectMode off.
    window.Controller().SelectedNode = 12;
    whenShown([this] {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Network Tree"));
        EXPECT_FALSE(window.SelectButton()->isVisible());
        press(item(QStringLiteral("005 Q740: 1HP / 0.75kW 230V")));
        EXPECT_EQ(window.Controller().SelectedNode, -1);
        window.CloseButton()->click();
    });
    window.ShowNetworkTree();
    EXPECT_FALSE(window.Controller().NodeSelectMode);
}

class ResultsWindow : public ScanTestBase
{
protected:
    void SetUp() override
    {
        ScanTestBase::SetUp();
        SetNumberFormat(KroNumberFormat());
        // Drive 1 answers with model 36 and software 125; it is the current device, and the
        // results window is wanted.
        network.drives[1] = {36, 125, false};
        linkState().CurrentDeviceAddress = 1;
        programOptions().ShowScanResultDialog = true;
        followScanResults(items, window, &window);
    }
    std::optional<QString> storedL12() const
    {
        // The "Hide Dialog" choice is kept as L12 under this key: "0" hides the window next time,
        // "1" shows it, and no value means it was never written.
        return settings.readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L12"));
    }

    TWinV window{nullptr, settings};
};

TEST_F(ResultsWindow, HideDialogKeepsTheNextScanQuiet)
{
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.HideDialogBox()->text(), QStringLiteral("Hide Dialog"));
    EXPECT_EQ(window.HideDialogBox()->toolTip(), QStringLiteral("Check to hide dialog next time."));
    EXPECT_EQ(window.CloseButton()->toolTip(), QStringLiteral("Close window"));

    bool shown = false;
    whenShown([&] {
        shown = QApplication::activeModalWidget() == &window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Automatic Scanning Results:"));
        EXPECT_EQ(window.SoftwareVersionLabel()->text(), QStringLiteral("1.25"));
        EXPECT_EQ(window.SeriesLabel()->text(), QStringLiteral("5HP / 3.7kW 400V"));
        EXPECT_FALSE(window.HideDialogBox()->isChecked());
        // Checking the box and closing writes "0" and turns ShowScanResultDialog off in the
        // program's options.
        window.HideDialogBox()->setChecked(true);
        window.CloseButton()->click();
    });
    int version = 0;
    int model = 0;
    items.ShowDriveInfo(version, model);
    EXPECT_TRUE(shown);
    EXPECT_EQ(version, 125);
    EXPECT_EQ(model, 36);
    EXPECT_EQ(storedL12(), QStringLiteral("0"));
    EXPECT_FALSE(programOptions().ShowScanResultDialog);

    // The next drive scan shows no window but still reads and reports the drive.
    bool shownAgain = false;
    whenShown([&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shownAgain = true;
            modal->close();
        }
    });
    // With the window turned off, the second scan still reads the new software number and updates
    // the labels, shown as "1.050".
    network.drives[1].software = 1050;
    items.ShowDriveInfo(version, model);
    // No modal loop runs this time, so the queued check is run here to prove no window opened.
    QApplication::processEvents();
    EXPECT_FALSE(shownAgain);
    EXPECT_EQ(version, 1050);
    EXPECT_EQ(window.SoftwareVersionLabel()->text(), QStringLiteral("1.050"));
}

TEST_F(ResultsWindow, EveryCloseKeepsTheChoiceAndTheBoxStartsUnchecked)
{
    whenShown([this] {
        window.HideDialogBox()->setChecked(true);
        // Escape keeps the checked box just as the Close button does.
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    int version = 0;
    int model = 0;
    items.ShowDriveInfo(version, model);
    EXPECT_EQ(storedL12(), QStringLiteral("0"));

    // Wanted again: the window opens with the box unchecked and closing keeps it shown next time.
    programOptions().ShowScanResultDialog = true;
    bool checkedAtShow = true;
    whenShown([&] {
        // The box is unchecked at every show whatever was stored, and a plain close with it
        // unchecked writes "1".
        checkedAtShow = window.HideDialogBox()->isChecked();
        window.close();
    });
    items.ShowDriveInfo(version, model);
    EXPECT_FALSE(checkedAtShow);
    EXPECT_EQ(storedL12(), QStringLiteral("1"));
    EXPECT_TRUE(programOptions().ShowScanResultDialog);
}

TEST_F(ResultsWindow, SilentDriveShowsNoWindow)
{
    // Address 9 has no drive: both numbers come back as -1, no window opens and L12 is never
    // written.
    linkState().CurrentDeviceAddress = 9;
    bool shown = false;
    whenShown([&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    int version = 0;
    int model = 0;
    items.ShowDriveInfo(version, model);
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(version, -1);
    EXPECT_EQ(model, -1);
    EXPECT_FALSE(storedL12().has_value());
}

} // namespace
} // namespace q740::test
