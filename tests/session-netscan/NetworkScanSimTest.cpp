// The network scan against the drive simulator on a Modbus TCP line (drives as unit ids) and on an
// RTU line (drives as addresses on a pseudo-terminal), with drives at 1 and 3 and nothing at 2:
// the requests, the found list, the node table, the main window's tree combo and the event texts;
// Cancel pressed halfway through the scan; and a rescan that finds no drive.

#include "FoundNodes.h"
#include "../drive-items/DriveTables.h"
#include "foundation/KroShared.h"
#include "support/EventRecorder.h"
#include "session/NetScan.h"
#include "link/NetworkTreeComboSink.h"
#include "model/VarDriveState.h"
#include "platform/ribbon/TreeComboBox.h"
#include "support/SimLinkFixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {
namespace {

class NetworkScanSim : public SimLinkFixture, public ::testing::WithParamInterface<SimMedium>
{
protected:
    void SetUp() override
    {
        SetNumberFormat(KroNumberFormat());
        ASSERT_TRUE(LoadDriveTables());
        ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1,3")}));
        command(QStringLiteral("identity 1 1 15"));
        command(QStringLiteral("identity 3 36 1050"));
        // A multi-drop line: the TCP interface 14 reaches drives by unit id, the serial type 13 by
        // address.
        if (GetParam() == SimMedium::Tcp)
            put("ModbusTcp_Interface", QStringLiteral("14"));
        else
            put("TYPE", QStringLiteral("13"));
        session.setErrorPrompt([](const QString &message, bool) {
            ADD_FAILURE() << "the scan never shows the error dialog: " << message.toStdString();
            return meaAbort;
        });
        // Each address without a drive costs two attempts of the response time-out (100 ms) and
        // the wait after it (200 ms).
        ASSERT_TRUE(goOnlineAt(GetParam(), 10));
        ASSERT_TRUE(controller.IsMultiDrop());
        programOptions().MaxNodesToScan = 3;
        newRequests();
        // The scan's own events only, from here on.
        hooks.events.clear();
    }

    // The requests since the last call as "unit 3 0D00 reply".
    QStringList newRequestTexts()
    {
        QStringList texts;
        for (const SimRequest &r : newRequests())
            texts << QStringLiteral("unit %1 %2 %3")
                         .arg(r.unit)
                         .arg(QString::number(r.address, 16).rightJustified(4, QLatin1Char('0')).toUpper())
                         .arg(r.action);
        return texts;
    }
    // The combo's tree as "node text" lines, items indented.
    QStringList comboTree() const
    {
        QStringList lines;
        QStandardItemModel *model = combo.treeModel();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStandardItem *root = model->item(r);
            lines << root->text();
            for (int n = 0; n < root->rowCount(); ++n) {
                lines << QStringLiteral("  ") + root->child(n)->text();
                for (int i = 0; i < root->child(n)->rowCount(); ++i)
                    lines << QStringLiteral("    ") + root->child(n)->child(i)->text();
            }
        }
        return lines;
    }

    // What the scan window showed when it closed.
    struct Shown
    {
        QString maximum;
        QString found;
        QStringList lines;
    };
    // Runs the scan window; onLine runs on the window for every line added to its list.
    Shown runScan(const std::function<void(TNetwScan &)> &onLine = {})
    {
        Shown shown;
        TNetwScan window{session, &session.eventLog(), &sink};
        window.setStartDelay(0);
        QObject::connect(window.FoundList()->model(), &QAbstractItemModel::rowsInserted, &window, [&] {
            if (onLine)
                onLine(window);
        });
        window.exec();
        shown.maximum = window.MaximumLabel()->text();
        shown.found = window.FoundLabel()->text();
        for (int row = 0; row < window.FoundList()->count(); ++row)
            shown.lines << window.FoundList()->item(row)->text();
        return shown;
    }

    EventRecorder hooks{session.eventLog()};
    TreeComboBox combo{QStringLiteral("Network")};
    NetworkTreeComboSink sink{&combo};
};

const QStringList kBothDrivesTree = {
    QStringLiteral("Q740 Network"),
    QStringLiteral("  001 Q740: 1HP / 0.75kW 230V"),
    QStringLiteral("    001: Parameters"),
    QStringLiteral("    001: Monitor Panel"),
    QStringLiteral("    001: Trend Recorder"),
    QStringLiteral("    001: Diagnostics"),
    QStringLiteral("    001: Software: 1.50"),
    QStringLiteral("  003 Q740: 5HP / 3.7kW 400V"),
    QStringLiteral("    003: Parameters"),
    QStringLiteral("    003: Monitor Panel"),
    QStringLiteral("    003: Trend Recorder"),
    QStringLiteral("    003: Diagnostics"),
    QStringLiteral("    003: Software: 1.05"),
};

TEST_P(NetworkScanSim, FindsTheDrivesAtOneAndThree)
{
    // The main window's command: the window made, shown a second, scanning, and freed.
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<TNetwScan *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        QObject::connect(window, &QDialog::finished, [&shown, window] {
            shown.maximum = window->MaximumLabel()->text();
            shown.found = window->FoundLabel()->text();
            for (int row = 0; row < window->FoundList()->count(); ++row)
                shown.lines << window->FoundList()->item(row)->text();
        });
    });
    ShowScanDialog(session, &sink, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    EXPECT_EQ(newRequestTexts(), (QStringList{QStringLiteral("unit 1 0D00 reply"), QStringLiteral("unit 1 0D01 reply"),
                                          QStringLiteral("unit 2 0D00 other-unit"), QStringLiteral("unit 2 0D00 other-unit"),
                                          QStringLiteral("unit 3 0D00 reply"), QStringLiteral("unit 3 0D01 reply")}));
    EXPECT_EQ(shown.maximum, QStringLiteral("3"));
    EXPECT_EQ(shown.found, QStringLiteral("2"));
    EXPECT_EQ(shown.lines, (QStringList{QStringLiteral("Node 001: Software: 1.50"), QStringLiteral("Node 003: Software: 1.05")}));

    const LinkState &state = linkState();
    EXPECT_TRUE(state.NetworkScanned);
    EXPECT_EQ(foundAddresses(session.linkState()), (QList<int>{1, 3}));
    EXPECT_EQ(state.NodeTable[1].SREV, 150);
    EXPECT_EQ(state.NodeTable[1].STR1, QStringLiteral("1HP / 0.75kW 230V"));
    EXPECT_EQ(state.NodeTable[3].SREV, 105);
    EXPECT_EQ(state.NodeTable[3].STR1, QStringLiteral("5HP / 3.7kW 400V"));
    EXPECT_EQ(comboTree(), kBothDrivesTree);
    EXPECT_EQ(hooks.events, (QStringList{QStringLiteral("Network scan activated"), QStringLiteral("Network scan succesful")}));
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_P(NetworkScanSim, CancelHalfwayKeepsTheFirstDrive)
{
    // Cancel is pressed while the scan waits for the address without a drive: the message loop
    // the wait runs delivers it, the request ends and no further address is asked.
    const Shown shown = runScan([](TNetwScan &window) {
        QTimer::singleShot(40, window.CancelButton(), &QPushButton::click);
    });
    const QStringList requests = newRequestTexts();
    EXPECT_EQ(requests.mid(0, 3), (QStringList{QStringLiteral("unit 1 0D00 reply"), QStringLiteral("unit 1 0D01 reply"),
                                               QStringLiteral("unit 2 0D00 other-unit")}));
    EXPECT_TRUE(requests.filter(QStringLiteral("unit 3 ")).isEmpty()) << requests.join(", ").toStdString();
    EXPECT_EQ(shown.lines, QStringList{QStringLiteral("Node 001: Software: 1.50")});
    EXPECT_EQ(shown.found, QStringLiteral("1"));
    EXPECT_EQ(foundAddresses(session.linkState()), QList<int>{1});
    EXPECT_TRUE(linkState().NetworkScanned);
    EXPECT_EQ(comboTree(), kBothDrivesTree.mid(0, 7));
    EXPECT_EQ(hooks.events, QStringList{QStringLiteral("Network scan activated")});
    EXPECT_EQ(pollingState().BusyCount.load(), 0);

    // The link is still good for the next request.
    quint16 version = 0;
    EXPECT_TRUE(session.DriveItems().ReadNodeSoftwareVersion(3, version));
    EXPECT_EQ(version, 1050);
}

TEST_P(NetworkScanSim, RescanThatFindsNoDrive)
{
    runScan();
    ASSERT_EQ(foundAddresses(session.linkState()), (QList<int>{1, 3}));
    newRequests();
    hooks.events.clear();

    command(QStringLiteral("silent unit 1"));
    command(QStringLiteral("silent unit 3"));
    const Shown shown = runScan();
    EXPECT_EQ(newRequestTexts(), (QStringList{QStringLiteral("unit 1 0D00 silent"), QStringLiteral("unit 1 0D00 silent"),
                                          QStringLiteral("unit 2 0D00 other-unit"), QStringLiteral("unit 2 0D00 other-unit"),
                                          QStringLiteral("unit 3 0D00 silent"), QStringLiteral("unit 3 0D00 silent")}));
    EXPECT_EQ(shown.found, QStringLiteral("0"));
    EXPECT_TRUE(shown.lines.isEmpty());
    EXPECT_TRUE(foundAddresses(session.linkState()).isEmpty());
    EXPECT_FALSE(linkState().NetworkScanned);
    EXPECT_EQ(comboTree(), QStringList{QStringLiteral("Q740 Network")});
    EXPECT_EQ(hooks.events, (QStringList{QStringLiteral("Network scan activated"), QStringLiteral("Network scan succesful")}));
}

INSTANTIATE_TEST_SUITE_P(Media, NetworkScanSim, ::testing::Values(SimMedium::Tcp, SimMedium::Rtu),
                         [](const auto &info) { return std::string(simMediumName(info.param)); });

} // namespace
} // namespace q740::test
