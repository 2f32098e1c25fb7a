#pragma once

// A link opened on a scripted multi-drop line (ScriptedNetwork) with the register and drive-item
// services on top, the drive tables loaded, the shared state reset around every test and recorders
// for the main window's event texts and network tree.

#include "FoundNodes.h"
#include "ScriptedNetwork.h"

#include "../drive-items/DriveTables.h"
#include "session/DriveItemServices.h"
#include "session/DriveSession.h"
#include "link/INetworkTreeSink.h"
#include "link/KroModbus.h"
#include "link/LinkRegisterServices.h"
#include "session/EventLog.h"
#include "support/EventRecorder.h"
#include "model/VarDriveState.h"
#include "platform/MemorySettingsStore.h"
#include "support/FreshSharedState.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedLine.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {

// The tree as lines: "root Q740 Network", "node 3 003 Q740: ..." with its items as "  item ...",
// and "clear", "expand", "select N" for the other calls.
class RecordingTree : public INetworkTreeSink
{
public:
    void clearTree() override { calls << QStringLiteral("clear"); }
    void addRoot(const QString &text) override { calls << QStringLiteral("root ") + text; }
    void addNode(int address, const QString &text, const QStringList &items) override
    {
        calls << QStringLiteral("node %1 %2").arg(address).arg(text);
        for (const QString &item : items)
            calls << QStringLiteral("  item ") + item;
    }
    void expandRoot() override { calls << QStringLiteral("expand"); }
    bool selectNode(int address) override
    {
        calls << QStringLiteral("select %1").arg(address);
        return true;
    }
    QStringList calls;
};

class ScanTestBase : public ::testing::Test, protected FreshSharedState
{
protected:
    ScanTestBase()
    {
        EXPECT_TRUE(openScriptedLine(link, fake));
        registers.setErrorPrompt([](const QString &message, bool) {
            ADD_FAILURE() << "the scan never shows the error dialog: " << message.toStdString();
            return meaAbort;
        });
    }
    void SetUp() override { ASSERT_TRUE(LoadDriveTables()); }

    // Drives at addresses 1 (a 230 V drive, software 15) and 3 (a 400 V drive, software 1050).
    void twoDrives()
    {
        network.drives[1] = {1, 15, false};
        network.drives[3] = {36, 1050, false};
        programOptions().MaxNodesToScan = 3;
    }

    // A node the scan found at address, with its software revision and model text.
    void setNode(int address, int revision, const QString &model)
    {
        STAT_REC &node = linkState().NodeTable[size_t(address)];
        node.NODE_ID = true;
        node.SREV = revision;
        node.STR1 = model;
    }


    MemorySettingsStore settings;
    ScriptedPrompt prompt;
    ManualWaiter waiter;
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>(waiter);
    ScriptedNetwork network{fake};
    DriveSession session{waiter, prompt};
    TKroModbus &link = session.Link();
    LinkRegisterServices &registers = session.Registers();
    DriveItemServices &items = session.DriveItems();

    LinkState &linkState() { return session.linkState(); }
    const PollingState &pollingState() const { return session.polling(); }
    QList<int> foundAddresses() { return test::foundAddresses(session.linkState()); }
    EventLog eventLog;
    EventRecorder hooks{eventLog};
    RecordingTree tree;
};

} // namespace q740::test
