#pragma once

// The PLC transfer against the drive simulator: a drive session on the simulator (RTU on its
// pseudo-terminal or Modbus TCP), the selection's tables (software 1.25, the smallest model) and
// their parameter ranges loaded into the simulator, the PLC's state, scripted hooks of the windows
// outside the editor and a view that records what the commands show. Each request's wait can be
// watched, so Abort is pressed "while" a block is on the wire.

#include "model-transfer/SimParameterFiles.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "plc/ladder/LadderModel.h"
#include "plc/PlcHooks.h"
#include "plc/PlcTransferCommands.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"
#include "support/FreshSharedState.h"
#include "support/ModelEventRecorder.h"
#include "support/ScriptedPrompt.h"
#include "support/SimFixture.h"
#include "support/WatchingWaiter.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace q740::test {

enum class PlcSimMedium { Rtu, Tcp };

inline const char *plcSimMediumName(PlcSimMedium medium)
{
    return medium == PlcSimMedium::Rtu ? "Rtu" : "Tcp";
}


// What the commands show and ask of the editor, recorded.
class RecordingPlcView : public IPlcTransferView
{
public:
    void showBusy(const QString &text) override
    {
        calls << QStringLiteral("busy:") + text;
        panelShown = true;
    }
    void hideBusy() override
    {
        calls << QStringLiteral("hide");
        panelShown = false;
    }
    bool AskSavePlcLogic() override
    {
        calls << QStringLiteral("ask-save");
        return saveAnswer;
    }
    int SelectNetworkNode() override
    {
        calls << QStringLiteral("select-node");
        return node;
    }
    void ladderReplaced() override { calls << QStringLiteral("cursor"); }
    void SnapshotIoStatus() override { calls << QStringLiteral("snapshot"); }
    bool editProjectInformation() override { return true; }

    QStringList calls;
    bool panelShown = false;
    bool saveAnswer = true;
    int node = -1;
};

class PlcTransferFixture : public SimFixture, protected FreshSharedState
{
protected:
    PlcTransferFixture()
    {
        controller.setSleep([](int) {});
        session.setErrorPrompt([this](const QString &message, bool) {
            dialogs << message;
            return meaAbort;
        });
        hooks.ScanNetworkClick = [this] {
            calls << QStringLiteral("scan-network");
            if (onScanNetwork)
                onScanNetwork();
        };
        hooks.SerialSetup1Click = [this] {
            calls << QStringLiteral("link-settings");
            if (linkSettingsOpens)
                controller.GoOnlineWithoutWindow();
        };
        hooks.UpdateStatusPanels = [this] { calls << QStringLiteral("status"); };
        hooks.ShowConnectedMessage = [this] {
            calls << QStringLiteral("connected?");
            return connectedAnswer;
        };
        hooks.ShowSelection = [this] {
            calls << QStringLiteral("selection");
            return true;
        };
        hooks.Transfer_ScanData_to_Table = [this] {
            calls << QStringLiteral("adopt-scan");
            return true;
        };
        hooks.AskBackup = [this](int kind) {
            calls << QStringLiteral("backup?%1").arg(kind);
            return backupWanted;
        };
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_files.isValid());
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        ASSERT_TRUE(selectSoftware(125, 1));
    }

    void TearDown() override
    {
        controller.Close_Communications();
        SimFixture::TearDown();
        EXPECT_EQ(prompt.pendingCount(), 0);
        EXPECT_EQ(session.Scheduler().queuedCount(), 0) << "nothing is left waiting for the line";
    }

    // The tables of the software number and model, as the selection window builds them.
    bool selectSoftware(int softwareNumber, int modelCode)
    {
        DriveState &drive = driveState();
        const auto &versions = Tables().FlashVersionTable;
        for (std::size_t i = 0; i < versions.size(); ++i) {
            if (versions[i] && versions[i]->FlashNum == softwareNumber) {
                drive.SoftwareVersionIndex = int(i);
                drive.SelectedFlashNo = quint16(softwareNumber);
                drive.DriveModelCode = modelCode;
                drive.DriveModelIndex = FindModelIndex(modelCode, 1) - 1;
                return BuildAllTables(1, prompt);
            }
        }
        ADD_FAILURE() << "no software " << softwareNumber;
        return false;
    }

    // Starts the simulator with these units, loads the selection's parameter ranges and goes
    // online over medium; the request log starts after that.
    void startDrive(PlcSimMedium medium = PlcSimMedium::Tcp, const QString &units = QStringLiteral("1"))
    {
        ASSERT_TRUE(startSim({QStringLiteral("--units"), units}));
        const QString map = WriteSimParameterMap(m_files.filePath(QStringLiteral("params.txt")));
        ASSERT_FALSE(map.isEmpty());
        command(QStringLiteral("params load ") + map);
        saveLinkSettings(medium);
        ASSERT_TRUE(controller.GoOnlineWithoutWindow()) << prompt.shownTexts().join(" / ").toStdString();
        newRequests();
    }

    void saveLinkSettings(PlcSimMedium medium)
    {
        put("TRANSMISSION_DELAY", QStringLiteral("0"));
        put("RESPONSE_DELAY", QStringLiteral("200"));
        put("ModbusTcp_RequestDelay", QStringLiteral("0"));
        put("ModbusTcp_ResponseTimeout", QStringLiteral("200"));
        put("ModbusTcp_Host", QStringLiteral("127.0.0.1"));
        if (medium == PlcSimMedium::Rtu) {
            put("MEDIUM", QStringLiteral("0"));
            put("PORTDEVICE", ptyPath());
        } else {
            put("MEDIUM", QStringLiteral("1"));
            put("ModbusTcp_Port", QString::number(tcpPort()));
        }
    }

    // A multi-drop line over TCP.
    void useNetwork() { put("ModbusTcp_Interface", QStringLiteral("14")); }

    void put(const char *name, const QString &text)
    {
        store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP"), QString::fromLatin1(name), text);
    }

    LadderModel &ladder() { return state.LadderCells; }
    // A PLC file save offers the project information dialog first; answered No.
    void expectInformationOffer()
    {
        prompt.expect(QStringLiteral("Would you like to change or view the project information"), PromptButton::No);
    }
    LinkState &linkState() { return session.linkState(); }

    // "fc:address/count" of each request, as the log shows them.
    static QStringList shape(const QList<SimRequest> &requests)
    {
        QStringList list;
        for (const SimRequest &r : requests)
            list << QStringLiteral("%1:%2/%3").arg(r.function).arg(r.address, 4, 16, QLatin1Char('0')).arg(r.count);
        return list;
    }
    static QString read(int address, int count = 1)
    {
        return QStringLiteral("3:%1/%2").arg(address, 4, 16, QLatin1Char('0')).arg(count);
    }
    static QString write(int address, int count = 1)
    {
        return QStringLiteral("16:%1/%2").arg(address, 4, 16, QLatin1Char('0')).arg(count);
    }
    // The 61 blocks of the image in their order, read or written.
    static QStringList imageBlocks(bool writing)
    {
        const auto f = writing ? &PlcTransferFixture::write : &PlcTransferFixture::read;
        QStringList list;
        for (int b = 0; b < 20; ++b)
            list << f(0xA000 + 10 * b, 10);
        for (int n = 0; n < 8; ++n)
            list << f(0xA200 + 5 * n, 5);
        list << f(0xA2B8, 1);
        for (int n = 0; n < 8; ++n)
            list << f(0xA228 + 4 * n, 4);
        for (int n = 0; n < 8; ++n)
            list << f(0xA248 + 3 * n, 3);
        for (int i = 0; i < 8; ++i)
            list << f(0xA290 + 5 * i, 5);
        for (int n = 0; n < 8; ++n)
            list << f(0xA260 + 6 * n, 6);
        return list;
    }

    ModelEventRecorder m_buildEvents;
    QTemporaryDir m_files;
    MemorySettingsStore store;
    ScriptedPrompt prompt;
    WatchingWaiter waiter;
    DriveSession session{waiter, prompt};
    SerialSetupController controller{session, store};
    PlcState state;
    PlcHooks hooks;
    RecordingPlcView view;
    PlcTransferCommands commands{session, state, prompt, hooks, view};

    QStringList dialogs; // the link's error dialogs, answered Abort
    QStringList calls;   // the hooks called
    std::function<void()> onScanNetwork;
    bool linkSettingsOpens = true;
    int connectedAnswer = 0;
    bool backupWanted = false;
};

} // namespace q740::test
