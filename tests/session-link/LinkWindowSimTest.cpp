// The link window's controller and its register services on the real transports against the
// drive simulator, over RTU on a pseudo-terminal, Modbus TCP and RTU frames over TCP: going online
// from the saved settings, the connection test, a block with one refused register, Retry and Abort,
// the ignore option, and PLC ladder blocks with their byte order.

#include "SoftwareVersionSignal.h"
#include "model/VarDriveState.h"
#include "support/SimLinkFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace q740::test {
namespace {

// Every test runs once per medium listed in the instantiation at the end: RTU, TCP and RTU over
// TCP.
class LinkWindowSim : public SimLinkFixture, public ::testing::WithParamInterface<SimMedium>
{
protected:
    // The order matters: the signal is added, the simulator is started, and then the link goes
    // online on this medium. A failed start ends SetUp.
    void SetUp() override
    {
        AddSoftwareVersionSignal();
        ASSERT_TRUE(startSim());
        ASSERT_TRUE(goOnlineAt(GetParam()));
    }

    // The base TearDown runs first. Afterwards no poll may still count as busy.
    void TearDown() override
    {
        SimLinkFixture::TearDown();
        EXPECT_EQ(pollingState().BusyCount.load(), 0);
    }
};

// runLinkTest for address "2" sends ten function-3 reads of register 0x0D01 to unit 2. The
// simulator answers each one, and no dialog appears.
TEST_P(LinkWindowSim, TestReadsTheTypedDriveTenTimes)
{
    EXPECT_TRUE(controller.IsConnected());
    // Both TCP media count as Modbus TCP, including RTU frames carried over TCP.
    EXPECT_EQ(controller.IsModbusTcp(), GetParam() != SimMedium::Rtu);
    newRequests();
    const QList<SimRequest> requests = runLinkTest(QStringLiteral("2"));
    ASSERT_EQ(requests.size(), 10);
    for (const SimRequest &r : requests) {
        EXPECT_EQ(r.unit, 2);
        EXPECT_EQ(r.function, 3);
        EXPECT_EQ(r.address, 0x0D01);
        EXPECT_EQ(r.action, QStringLiteral("reply"));
    }
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_P(LinkWindowSim, BlockWithOneRefusedRegisterKeepsItsWord)
{
    // Thirteen words, 0x1000 to 0x100C, are stored from 0x3000, and 0x3005 is set to answer
    // exception 2.
    QStringList words;
    for (int i = 0; i < 13; ++i)
        words << QString::number(0x1000 + i);
    command(QStringLiteral("set 1 0x3000 ") + words.join(QLatin1Char(' ')));
    command(QStringLiteral("exception 2 0x3005"));
    newRequests();

    // 0xBEEF marks any word the read does not overwrite.
    std::array<quint16, 13> values;
    values.fill(0xBEEF);
    RegisterServiceResult result;
    // The 13-register block is refused, and the registers are then read one at a time. That gives
    // 1 + 13 = 14 requests, with the read of 0x3005 at index 6. Only that word keeps 0xBEEF.
    EXPECT_TRUE(session.Registers().ReadHoldingRegisters(1, 0x3000, values, result, kmoAllowIgnoreError, nullptr));
    EXPECT_TRUE(result.ErrorWasIgnored);
    EXPECT_EQ(result.FailedRegisters, QList<quint16>{0x3005});
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(values[i], i == 5 ? 0xBEEF : 0x1000 + i) << i;
    const QList<SimRequest> requests = newRequests();
    ASSERT_EQ(requests.size(), 14);
    EXPECT_EQ(requests.first().count, 13);
    EXPECT_EQ(requests.first().action, QStringLiteral("exception:2"));
    EXPECT_EQ(requests.at(6).address, 0x3005);
    EXPECT_EQ(requests.at(6).action, QStringLiteral("exception:2"));
    EXPECT_TRUE(dialogs.isEmpty());

    // The same block written: every register but the refused one reaches the drive.
    const std::array<quint16, 13> written = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_TRUE(session.Registers().WriteMultipleRegisters(1, 0x3000, written, result, kmoAllowIgnoreError, nullptr));
    EXPECT_EQ(result.FailedRegisters, QList<quint16>{0x3005});
    // 0x3004 and 0x3006 hold the written 5 and 7. 0x3005 keeps its old 0x1005.
    EXPECT_EQ(simRegisters(1, 0x3004, 3), (QList<quint16>{5, 0x1005, 7}));
}

TEST_P(LinkWindowSim, RetryThenAbortAndTheIgnoreOption)
{
    command(QStringLiteral("exception 2 0x3005"));
    newRequests();
    // The scripted answers are Retry and then Abort: two requests and two dialogs, and the value
    // is left untouched.
    answers = {meaRetry, meaAbort};
    quint16 value = 0x4444;
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x3005, value));
    EXPECT_EQ(value, 0x4444);
    EXPECT_EQ(dialogs, QStringList({"Illegal data address.", "Illegal data address."}));
    EXPECT_EQ(newRequests().size(), 2);

    // With the option set, the read still fails but reports the error as ignored, and no dialog is
    // shown.
    programOptions().IgnoreParameterCommErrors = true;
    bool ignored = false;
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x3005, value, ignored, {}, nullptr));
    EXPECT_TRUE(ignored);
    EXPECT_EQ(dialogs.size(), 2) << "no dialog with the option set";
}

TEST_P(LinkWindowSim, BusyDriveIsNamedAfterTwoAttempts)
{
    // Exception 6 is tried twice, then reported in one dialog.
    command(QStringLiteral("exception 6 0x3007"));
    newRequests();
    quint16 value = 0;
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x3007, value));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Q740 busy.")});
    EXPECT_EQ(newRequests().size(), 2);
}

TEST_P(LinkWindowSim, PlcLadderBlocksKeepTheirByteOrder)
{
    // The 20 bytes are packed two per register, first byte high: 0xA0, 0xA1 gives 0xA0A1.
    LadderData out;
    for (int i = 0; i < 20; ++i)
        out[i] = quint8(0xA0 + i);
    ASSERT_TRUE(session.Plc().WritePlcLadder(1, 0x6000, out, nullptr));
    EXPECT_EQ(simRegisters(1, 0x6000, 10), (QList<quint16>{0xA0A1, 0xA2A3, 0xA4A5, 0xA6A7, 0xA8A9, 0xAAAB, 0xACAD,
                                                           0xAEAF, 0xB0B1, 0xB2B3}));

    // The reverse direction: register 0x0102 gives bytes 1 and 2, so byte i holds i + 1.
    command(QStringLiteral("set 1 0x6100 0x0102 0x0304 0x0506 0x0708 0x090A 0x0B0C 0x0D0E 0x0F10 0x1112 0x1314"));
    LadderData in;
    in.fill(0xFF);
    ASSERT_TRUE(session.Plc().ReceivePlcLadder(1, 0x6100, in, nullptr));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(in[i], i + 1) << i;

    std::array<quint16, 4> block{};
    ASSERT_TRUE(session.Plc().ReceivePlcBlock(1, 0x6000, block, nullptr));
    EXPECT_EQ(block, (std::array<quint16, 4>{0xA0A1, 0xA2A3, 0xA4A5, 0xA6A7}));

    // The status word comes back with its bytes swapped: 0x1234 reads as 0x3412.
    command(QStringLiteral("set 1 0xA402 0x1234"));
    quint16 status = 0;
    ASSERT_TRUE(session.Plc().PLC_T_STATUS(1, status));
    EXPECT_EQ(status, 0x3412);
    quint16 T = 0, T1 = 0, MODE = 0;
    command(QStringLiteral("set 1 0x0F04 120 30"));
    command(QStringLiteral("set 1 0xA20A 0x2100"));
    // Timer 3 must read T = 120 and T1 = 30 from the two words set at 0x0F04. MODE must be 0x21,
    // the high byte of 0x2100 at 0xA20A.
    ASSERT_TRUE(session.Plc().PLC_TIMER_REGISTER(1, 3, T, T1, MODE));
    EXPECT_EQ(T, 120);
    EXPECT_EQ(T1, 30);
    EXPECT_EQ(MODE, 0x21);
}

TEST_P(LinkWindowSim, AcceptAndCancelReopenOnTheSimulator)
{
    // The window is shown while online. OK with address 3 must reconnect at unit 3, where 0x0D01
    // reads as 125.
    controller.FormShow();
    EXPECT_TRUE(controller.WasOnlineAtShow());
    SerialSetupValues v = controller.Values();
    v.Address = QStringLiteral("3");
    controller.SetValues(v);
    EXPECT_TRUE(controller.OkBtnClick());
    controller.FormClose();
    EXPECT_TRUE(linkState().DriveOnline);
    EXPECT_EQ(linkState().CurrentDeviceAddress, 3);
    quint16 version = 0;
    EXPECT_TRUE(session.Registers().ReadHoldingRegister(3, 0x0D01, version));
    EXPECT_EQ(version, 125);

    controller.FormShow();
    // Cancel on a window that was shown online must leave the link open, so the next read
    // succeeds.
    controller.CancelClick();
    controller.FormClose();
    EXPECT_TRUE(controller.IsConnected()) << "Cancel on a window shown online reopens the link";
    EXPECT_TRUE(session.Registers().ReadHoldingRegister(3, 0x0D01, version));
}

// Each instance is named after its medium through simMediumName.
INSTANTIATE_TEST_SUITE_P(Media, LinkWindowSim, ::testing::Values(SimMedium::Rtu, SimMedium::Tcp, SimMedium::RtuOverTcp),
                         [](const auto &info) { return std::string(simMediumName(info.param)); });

} // namespace
} // namespace q740::test
