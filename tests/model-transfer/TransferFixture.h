#pragma once

// The parameter transfer on a scripted drive: hand-built parameter rows, a session whose link is
// opened on a FakeDrive (RTU, answered request by request, nothing sleeps), the drive items the
// transfer asks the session for (the motor's state, the scan's software version and model)
// answered off the drive's request log, and the data-transfer window's controller with a view that
// records what it shows.

#include "model/ModelFixture.h"

#include "link/KroModbus.h"
#include "model/StatusWinController.h"
#include "model/TransferState.h"
#include "model/VersionDefinitions.h"
#include "session/DriveSession.h"
#include "session/Transmit.h"
#include "support/EventRecorder.h"
#include "support/ScriptedLine.h"
#include "support/drive/DriveItemRow.h"
#include "support/drive/FakeDrive.h"

#include <QStringList>

#include <optional>

namespace q740::test {

// The registers of the drive items, away from the parameter rows' registers.
inline constexpr quint16 kOperationStateRegister = 0x2100;
inline constexpr quint16 kSoftwareVersionRegister = 0x2101;
inline constexpr quint16 kDriveModelRegister = 0x2102;

// What the drive scan finds: Ok when the drive answered with a software version and a model the
// program lists, -1 for an item the drive did not answer.
struct ScannedDrive
{
    bool Ok = false;
    int SoftwareNumber = -1;
    int ModelCode = -1;
    quint8 ControlMode = 0;
};

// "show", "hide", "percent:N" and "info:TEXT" in order.
class RecordingStatusView : public IStatusWinView
{
public:
    void ShowInfo(const QString &text) override { log << QStringLiteral("info:") + text; }
    void ShowPercent(int percent) override
    {
        percents << percent;
        log << QStringLiteral("percent:%1").arg(percent);
    }
    void SetShown(bool shown) override { log << (shown ? QStringLiteral("show") : QStringLiteral("hide")); }

    QStringList log;
    QList<int> percents;
};

class TransferTest : public ModelTest
{
protected:
    TransferTest()
    {
        transferState().reset();
        addDriveItems();
        session.setTransportFactory([this](LinkMedium) { return fake; });
        session.setSavedSettings([this]() -> std::optional<TKroModbus_Settings> {
            ++goOnlineCalls;
            return goOnlineResult ? std::optional(scriptedLineSettings()) : std::nullopt;
        });
        sessionPrompt.answerAllWith(PromptButton::Ok);
        EXPECT_TRUE(session.open(scriptedLineSettings()));
        events.clear();
        session.setErrorPrompt([](const QString &message, bool) {
            ADD_FAILURE() << "unexpected error dialog: " << message.toStdString();
            return meaAbort;
        });
        // The scan records no control mode of its own; the drive's, as a test describes it, is
        // put in the link state as the scan ends.
        QObject::connect(&session.Scan(), &DriveScan::scanButtonsEnabledChanged, &m_context, [this](bool enabled) {
            if (!enabled)
                ++scans;
            else
                linkState().ScannedControlMode = scan.ControlMode;
        });
        setScan({true, 124, 1, 0});
        linkState().DriveOnline = true;
        linkState().CurrentDeviceAddress = 1;
        driveState().SelectedFlashNo = 124;
        programOptions().ConfirmDriveParameterChange = false;
        status.setView(&view);
        view.log.clear();
        view.percents.clear();
    }
    ~TransferTest() override
    {
        EXPECT_EQ(transferState().TransfersRunning, 0) << "a transfer left its running mark";
        transferState().reset();
    }

    // Plain numeric rows at the given registers, value = register & 0xFF in every column.
    void addNumberRows(std::initializer_list<int> registers)
    {
        for (int reg : registers) {
            RowSpec shape;
            shape.maximum = 1000_cy;
            shape.value = Currency::fromWhole(reg & 0xFF);
            PRM_REC &record = addRow(params(), shape);
            record.PRMADDR = quint16(reg);
        }
    }

    // A 48-bit parameter over registers 0x0300..0x0302 (rows 1..3) and a plain one at 0x0303 (row
    // 4); the scratch column holds 41..44.
    void addWideAndPlainRows()
    {
        addNumberRows({0x0300});
        RowSpec part;
        part.continuation = true;
        part.maximum = 65535_cy;
        for (int i = 0; i < 2; ++i) {
            PRM_REC &record = addRow(params(), part);
            record.PRMADDR = quint16(0x0301 + i);
        }
        addNumberRows({0x0303});
        for (int row = 1; row <= 4; ++row)
            params().row(row)->Value_Index[kScratchColumn] = Currency::fromWhole(40 + row);
    }

    // The drive's motor state as the transfer reads it.
    void setMotorRunning(bool running) { drive.registers[kOperationStateRegister] = running ? 1 : 0; }
    // The drive refuses the motor state's register; the error dialog is answered Abort.
    void refuseRunningRead()
    {
        drive.refused.insert(kOperationStateRegister);
        session.setErrorPrompt([](const QString &, bool) { return meaAbort; });
    }
    int runningReads() const
    {
        return int(std::count_if(drive.offLogRequests.cbegin(), drive.offLogRequests.cend(),
                                 [](const DriveRequest &r) { return r.address == kOperationStateRegister; }));
    }
    // What the next scans find.
    void setScan(const ScannedDrive &found)
    {
        scan = found;
        const auto item = [this](quint16 reg, int value) {
            drive.silent.remove(reg);
            if (value < 0)
                drive.silent.insert(reg);
            else
                drive.registers[reg] = quint16(value);
        };
        item(kSoftwareVersionRegister, found.SoftwareNumber);
        item(kDriveModelRegister, found.ModelCode);
    }

    // The drive's requests as "f16 0100 x13".
    QStringList requests() const { return drive.requestLog(); }
    // The requests since the last call.
    QStringList newRequests()
    {
        const QStringList all = drive.requestLog();
        const QStringList fresh = all.mid(m_seen);
        m_seen = int(all.size());
        return fresh;
    }
    QStringList shown() const { return m_prompt.shownTexts(); }

    // The session's own messages (a scan that finds a version or model the program does not
    // list) go to a prompt of their own, apart from the transfer's.
    ScriptedPrompt sessionPrompt;
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>(m_waiter);
    FakeDrive drive{fake, 1};
    DriveSession session{m_waiter, sessionPrompt};
    EventRecorder eventRecorder{session.eventLog()};
    // The session's event log since the link was opened.
    QStringList &events = eventRecorder.events;
    RecordingStatusView view;
    StatusWinController status{m_prompt};
    Transmit transmit{session, status, m_prompt, m_waiter};
    // Going online with the saved settings: whether it opens, and how often it was asked.
    bool goOnlineResult = true;
    int goOnlineCalls = 0;
    int scans = 0;
    ScannedDrive scan;

    LinkState &linkState() { return session.linkState(); }

private:
    // The drive items on signal rows of their own, answered off the request log, and the
    // software versions and models the scans of the tests find.
    void addDriveItems()
    {
        for (const auto &[index, reg] : {std::pair{deiOperationState, kOperationStateRegister},
                                         std::pair{deiSoftwareVersion, kSoftwareVersionRegister},
                                         std::pair{deiDriveModel, kDriveModelRegister}}) {
            bindDriveItem(index, reg);
            drive.offLog.insert(reg);
        }
        TableState &tables = Tables();
        int versions = 0;
        for (int number : {123, 124, 125, 131, 1241}) {
            auto version = std::make_unique<FLASH_REC>();
            version->Num = quint8(versions);
            version->FlashNum = number;
            tables.FlashVersionTable[size_t(versions++)] = std::move(version);
        }
        tables.FlashVersionCount = versions;
        // Code 0 stands for a model the drive names by a code the program has no range for.
        int models = 0;
        for (int code : {0, 1, 3, 5, 36, 40}) {
            auto model = std::make_unique<INVERTER_REC>();
            model->InvNum.Minimum = code;
            model->InvNum.Maximum = code;
            tables.DriveModelTable[size_t(++models)] = std::move(model);
        }
        tables.DriveModelCount = models;
    }

    QObject m_context;
    int m_seen = 0;
};

inline QString reqText(int function, int address, int count)
{
    return QStringLiteral("f%1 %2 x%3")
        .arg(function)
        .arg(QString::number(address, 16).rightJustified(4, QLatin1Char('0')).toUpper())
        .arg(count);
}

} // namespace q740::test
