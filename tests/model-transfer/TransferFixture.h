#pragma once

// The parameter transfer on a scripted drive: hand-built parameter rows, a link opened on a
// FakeDrive (RTU, answered request by request, nothing sleeps), hooks that record what the
// transfer asks of the program around it, and the data-transfer window's controller with a view
// that records what it shows.

#include "model/ModelFixture.h"

#include "link/KroModbus.h"
#include "link/LinkRegisterServices.h"
#include "model/StatusWinController.h"
#include "model/TransferState.h"
#include "model/Transmit.h"
#include "support/ScriptedLine.h"
#include "support/drive/FakeDrive.h"

#include <QStringList>

namespace q740::test {

class RecordingTransmitHooks : public ITransmitHooks
{
public:
    explicit RecordingTransmitHooks(LinkState &link) : m_link(link) {}

    bool ReadDriveRunning(bool &Running) override
    {
        ++runningReads;
        if (!runningReadOk)
            return false;
        Running = running;
        return true;
    }
    bool EnableParameterWrite() override { return enableOk; }
    bool CommitToNonVolatileMemory(quint8 Address) override
    {
        commits << Address;
        return commitOk;
    }
    bool GoOnlineWithoutWindow() override
    {
        ++goOnlineCalls;
        m_link.DriveOnline = goOnlineResult;
        return goOnlineResult;
    }
    ScannedDrive ScanDrive() override
    {
        ++scans;
        return scan;
    }
    void LogEvent(const QString &text) override { events << text; }

    bool running = false;
    bool runningReadOk = true;
    bool enableOk = true;
    bool commitOk = true;
    bool goOnlineResult = true;
    ScannedDrive scan{true, 124, 1, 0};
    int runningReads = 0;
    int goOnlineCalls = 0;
    int scans = 0;
    QList<quint8> commits;
    QStringList events;

private:
    LinkState &m_link;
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
        EXPECT_TRUE(openScriptedLine(link, fake));
        services.setEventSink([this](const QString &text) { hooks.events << text; });
        services.setErrorPrompt([](const QString &message, bool) {
            ADD_FAILURE() << "unexpected error dialog: " << message.toStdString();
            return meaAbort;
        });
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

    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>(&m_waiter);
    FakeDrive drive{fake, 1};
    TKroModbus link{&m_waiter};
    LinkRegisterServices services{link};
    // The session's link state, as the transfer sees it.
    LinkState linkRecord;
    RecordingTransmitHooks hooks{linkRecord};
    RecordingStatusView view;
    StatusWinController status{&m_prompt};
    Transmit transmit{services, linkRecord, hooks, status, &m_prompt, &m_waiter};

    LinkState &linkState() { return linkRecord; }

private:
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
