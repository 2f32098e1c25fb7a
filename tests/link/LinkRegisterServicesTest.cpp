// The register services: two attempts per request, the error dialog and its answers, the
// drive-worded error texts, the "ignore parameter communication errors" option, and the
// register-by-register fallback of blocks that keeps the caller's words for failed registers.

#include "ServicesTestBase.h"

#include "support/ScriptedPrompt.h"

#include <array>

namespace q740::test {
namespace {

using Registers = ServicesTestBase;

constexpr quint16 kFirst = 0x0100;
// A word still holding kUntouched after a call was never written by the service.
constexpr quint16 kUntouched = 0xBEEF;

std::array<quint16, 13> untouchedBlock()
{
    std::array<quint16, 13> values;
    values.fill(kUntouched);
    return values;
}

// Each of the 13 block registers holds 0x1000 plus its offset, so a read value shows which
// register it came from.
void presetBlock(FakeDrive &drive)
{
    for (int i = 0; i < 13; ++i)
        drive.registers[quint16(kFirst + i)] = quint16(0x1000 + i);
}

TEST_F(Registers, BlockReadWithOneRefusedRegisterIsReadRegisterByRegister)
{
    // Register 0x0105 is refused, so the block read fails and is redone as 13 single reads. Only
    // the refused slot is left alone and reported in FailedRegisters.
    presetBlock(drive);
    drive.refused = {quint16(kFirst + 5)};
    auto values = untouchedBlock();

    RegisterServiceResult result;
    EXPECT_TRUE(services.ReadHoldingRegisters(1, kFirst, values, result, kmoAllowIgnoreError, nullptr));

    EXPECT_TRUE(result.ErrorWasIgnored);
    EXPECT_EQ(result.ResponseError, kmeIllegalDataAddress_Fatal);
    EXPECT_EQ(result.FailedRegisters, QList<quint16>({quint16(kFirst + 5)}));
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(values[i], i == 5 ? kUntouched : quint16(0x1000 + i)) << "a refused register is never zeroed";
    }
    QStringList expected{QStringLiteral("f3 0100 x13")};
    for (int i = 0; i < 13; ++i)
        expected << QStringLiteral("f3 %1 x1").arg(QString::number(kFirst + i, 16).rightJustified(4, u'0').toUpper());
    EXPECT_EQ(drive.requestLog(), expected) << "a refused register is not asked twice";
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(events, QStringList{QStringLiteral("Communication Error: Illegal data address.")})
        << "the single reads ignore their errors without an event";
}

TEST_F(Registers, BlockWriteWithOneRefusedRegisterSkipsOnlyThatRegister)
{
    // The block write fails, then each of the four registers is written singly. The refused one is
    // never stored and is the only failed register.
    drive.refused = {quint16(kFirst + 2)};
    const std::array<quint16, 4> values = {11, 22, 33, 44};

    RegisterServiceResult result;
    EXPECT_TRUE(services.WriteMultipleRegisters(1, kFirst, values, result, kmoAllowIgnoreError, nullptr));

    EXPECT_EQ(result.FailedRegisters, QList<quint16>({quint16(kFirst + 2)}));
    EXPECT_EQ(drive.requestLog(), QStringList({"f16 0100 x4", "f16 0100 x1", "f16 0101 x1", "f16 0102 x1",
                                               "f16 0103 x1"}));
    EXPECT_EQ(drive.registers.value(kFirst), 11);
    EXPECT_EQ(drive.registers.value(kFirst + 1), 22);
    EXPECT_FALSE(drive.registers.contains(kFirst + 2));
    EXPECT_EQ(drive.registers.value(kFirst + 3), 44);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(Registers, BlockWithoutAllowIgnoreAsksRetryThenAbort)
{
    presetBlock(drive);
    drive.refused = {quint16(kFirst + 5)};
    // Without kmoAllowIgnoreError there is no fallback. The first dialog answers Retry, sending
    // the block again, and the second answers Abort. Each failure posts one event.
    answers = {meaRetry, meaAbort};
    auto values = untouchedBlock();

    RegisterServiceResult result;
    EXPECT_FALSE(services.ReadHoldingRegisters(1, kFirst, values, result, {}, nullptr));

    EXPECT_EQ(dialogs, QStringList({"Illegal data address.", "Illegal data address."}));
    EXPECT_EQ(drive.requestLog(), QStringList({"f3 0100 x13", "f3 0100 x13"})) << "Retry sends the block again";
    EXPECT_FALSE(result.ErrorWasIgnored);
    EXPECT_TRUE(result.FailedRegisters.isEmpty());
    EXPECT_EQ(values, untouchedBlock());
    EXPECT_EQ(events.size(), 2);
}

TEST_F(Registers, RetryAfterAFaultThatClearedSucceeds)
{
    drive.registers[0x0D01] = 150;
    // Exception 4, the Modbus device-failure code, is raised once. The Retry then reads the value
    // normally.
    drive.exceptionsOnce = {{0x0D01, 4}};
    answers = {meaRetry};
    quint16 value = 0;
    EXPECT_TRUE(services.ReadHoldingRegister(1, 0x0D01, value));
    EXPECT_EQ(value, 150);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Q740 failure.")});
}

TEST_F(Registers, IgnoreAllOptionNeverShowsTheDialog)
{
    // The ignore-all callback answers every error with Ignore, without a dialog.
    services.setIgnoreAllErrors([] { return true; });
    drive.refused = {0x0D01, quint16(kFirst + 1)};
    drive.silent = {0x0D02};

    quint16 value = 7;
    bool ignored = false;
    EXPECT_FALSE(services.ReadHoldingRegister(1, 0x0D01, value, ignored, {}, nullptr));
    EXPECT_TRUE(ignored);
    EXPECT_EQ(value, 7);

    ignored = false;
    EXPECT_FALSE(services.ReadHoldingRegister(1, 0x0D02, value, ignored, {}, nullptr));
    EXPECT_TRUE(ignored);

    // Without kmoAllowIgnoreError from the caller a block is not redone register by register.
    auto values = untouchedBlock();
    ignored = false;
    EXPECT_FALSE(services.ReadHoldingRegisters(1, kFirst, values, ignored, {}, nullptr));
    EXPECT_TRUE(ignored);
    EXPECT_EQ(values, untouchedBlock());
    // The refused register is asked once. The silent one is asked twice, since no reply counts as
    // transient. The block fails once through kFirst+1 and is not split.
    EXPECT_EQ(drive.requestLog(), QStringList({"f3 0D01 x1", "f3 0D02 x1", "f3 0D02 x1", "f3 0100 x13"}));
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(events.size(), 3) << "errors are still posted to the event-text sink";
}

TEST_F(Registers, EveryRequestHasTwoAttempts)
{
    // The silent register gives no reply. Even with auto-ignore the request is sent twice before
    // it is reported.
    drive.silent = {0x2520};
    quint16 value = 0;
    bool ignored = false;
    EXPECT_FALSE(services.ReadHoldingRegister(1, 0x2520, value, ignored, kmoAutoIgnoreError, nullptr));
    EXPECT_TRUE(ignored);
    EXPECT_EQ(drive.requests.size(), 2);
    EXPECT_TRUE(events.isEmpty()) << "auto-ignore raises no event";

    drive.requests.clear();
    TKroBuffer data;
    // The raw request is function 3 at 0x2520 for one register, and it gets the same two attempts.
    EXPECT_EQ(services.HandleRequest(1, 3, hexBytes("25 20 00 01"), 3, data, kmoAutoIgnoreError),
              kmeReceiveResponse_Transient);
    EXPECT_EQ(drive.requests.size(), 2);
}

TEST_F(Registers, WriteSingleRegisterIsFunction16WithCountOne)
{
    EXPECT_TRUE(services.WriteSingleRegister(1, 0x0002, 3));
    ASSERT_EQ(fake->written().size(), 1);
    // The body is address 0002, count 0001, byte count 02 and value 0003.
    EXPECT_EQ(toHex(fake->written().at(0)), toHex(rtuFrame(1, 16, hexBytes("00 02 00 01 02 00 03"))));
    EXPECT_EQ(drive.registers.value(0x0002), 3);
}

TEST_F(Registers, CancelDuringFallbackStopsAtTheCurrentRegister)
{
    presetBlock(drive);
    drive.refused = {kFirst};
    bool cancel = false;
    // The fourth request is the single read of kFirst+2. The cancel is set while it is served, so
    // its reply still lands and nothing follows.
    drive.onRequest = [&](const DriveRequest &) {
        if (drive.requests.size() == 4) // the block and three single reads
            cancel = true;
    };
    auto values = untouchedBlock();

    RegisterServiceResult result;
    EXPECT_FALSE(services.ReadHoldingRegisters(1, kFirst, values, result, kmoAllowIgnoreError, &cancel));

    EXPECT_EQ(result.ResponseError, kmeCancelled);
    EXPECT_EQ(drive.requests.size(), 4) << "nothing is sent after the cancel";
    // kFirst was refused and keeps its word; kFirst+3 was never asked.
    EXPECT_EQ(values[0], kUntouched);
    EXPECT_EQ(values[1], 0x1001);
    EXPECT_EQ(values[2], 0x1002) << "the reply that was already there is kept";
    EXPECT_EQ(values[3], kUntouched);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(Registers, LinkLostDuringFallbackEndsTheBlock)
{
    drive.refused = {kFirst};
    // The link drops while the third request (the second single write) is served. A lost link is
    // fatal, so the fallback stops there.
    drive.onRequest = [&](const DriveRequest &) {
        if (drive.requests.size() == 3)
            fake->drop();
    };
    const std::array<quint16, 6> values = {1, 2, 3, 4, 5, 6};
    RegisterServiceResult result;
    EXPECT_FALSE(services.WriteMultipleRegisters(1, kFirst, values, result, kmoAllowIgnoreError, nullptr));
    EXPECT_EQ(result.ResponseError, kmeLinkClosed_Fatal);
    EXPECT_EQ(drive.requests.size(), 3) << "the later registers are not reported as written or failed";
}

TEST_F(Registers, LinkClosedBeforeABlockIsNoFallback)
{
    // A closed link fails before any frame is written. The single event names the closed link.
    link.Close();
    auto values = untouchedBlock();
    RegisterServiceResult result;
    EXPECT_FALSE(services.ReadHoldingRegisters(1, kFirst, values, result, kmoAllowIgnoreError, nullptr));
    EXPECT_EQ(result.ResponseError, kmeLinkClosed_Fatal);
    EXPECT_TRUE(fake->written().isEmpty());
    EXPECT_EQ(events, QStringList{QStringLiteral("Communication Error: Communication link is closed.")});
}

// ---- Error texts -----------------------------------------------------------------------------

struct MessageCase
{
    const char *name;
    TKroModbus_CheckResponseError error;
    const char *message;
};

class ErrorMessages : public ServicesTestBase, public ::testing::WithParamInterface<MessageCase>
{
};

TEST_P(ErrorMessages, PostedAndShown)
{
    const MessageCase &c = GetParam();
    // Not allowed to ignore: the dialog is shown and its scripted Retry comes back as the action.
    answers = {meaRetry};
    TKroModbus_ErrorEventAction action = meaAbort;
    services.ModbusError(c.error, CheckResponseErrorText(c.error), false, action);
    EXPECT_EQ(action, meaRetry);
    EXPECT_EQ(dialogs, QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(events, QStringList{QStringLiteral("Communication Error: ") + QString::fromLatin1(c.message)});

    // Allowed to ignore: the same text is posted, Ignore without a dialog.
    action = meaAbort;
    services.ModbusError(c.error, CheckResponseErrorText(c.error), true, action);
    EXPECT_EQ(action, meaIgnore);
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_EQ(events.size(), 2);
}

const MessageCase kMessages[] = {
    {"WrongAddress", kmeRtu_SlaveAddress_Fatal, "Incorrect Q740 address in response."},
    {"DeviceFailure", kmeSlaveDeviceFailure_Fatal, "Q740 failure."},
    {"GatewayTarget", kmeGatewayTargetDeviceFailedToRespond_Transient, "Q740 failed to respond."},
    {"Busy", kmeSlaveDeviceBusy_Transient, "Q740 busy."},
    {"IllegalAddress", kmeIllegalDataAddress_Fatal, "Illegal data address."},
    {"NoResponse", kmeReceiveResponse_Transient, "No response received."},
    {"BadCrc", kmeRtu_Crc_Fatal, "Invalid checksum in response."},
};

INSTANTIATE_TEST_SUITE_P(Texts, ErrorMessages, ::testing::ValuesIn(kMessages),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Registers, AnswerFromAnotherAddressIsWordedForTheDrive)
{
    // The drive simulator cannot answer for the wrong address; the reply is scripted here.
    drive.onRequest = nullptr;
    fake->onSend = nullptr;
    fake->feed(rtuFrame(2, 3, hexBytes("02 00 05")));
    answers = {meaAbort};
    quint16 value = 0;
    EXPECT_FALSE(services.ReadHoldingRegister(1, 0x0D01, value));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Incorrect Q740 address in response.")});
}

TEST_F(Registers, BusyDriveIsReportedAfterTwoAttempts)
{
    drive.refused = {0x0D01};
    // Exception 6 is the Modbus busy code. It counts as transient, so both attempts are made
    // before the dialog.
    drive.exceptionCode = 6;
    answers = {meaAbort};
    quint16 value = 0;
    EXPECT_FALSE(services.ReadHoldingRegister(1, 0x0D01, value));
    EXPECT_EQ(drive.requests.size(), 2);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Q740 busy.")});
}

// Without a dialog of its own the error goes to the prompt as a Retry/Abort question.
TEST(RegistersPrompt, DefaultErrorPromptAsksThePrompt)
{
    ScriptedPrompt prompt;
    ManualWaiter waiter;

    auto fake = std::make_shared<FakeTransport>(waiter);
    FakeDrive drive(fake, 1);
    drive.refused = {0x0D01};
    TKroModbus link(waiter);
    link.setTransportFactory([&](LinkMedium) { return fake; });
    ASSERT_TRUE(link.Open(TKroModbus_Settings()));
    // The services get only the prompt, so errors go to it as a Retry/Abort question.
    LinkRegisterServices services(link, prompt);

    // Retry sends the read again; Abort then ends it. Two requests in all, and the prompt has no
    // expectations left.
    prompt.expect(QStringLiteral("Illegal data address."), PromptButton::Retry)
        .expect(QStringLiteral("Illegal data address."), PromptButton::Abort);
    quint16 value = 0;
    EXPECT_FALSE(services.ReadHoldingRegister(1, 0x0D01, value));
    EXPECT_EQ(drive.requests.size(), 2);
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown().at(0).title, QStringLiteral("Error Detected"));
    EXPECT_EQ(prompt.shown().at(0).buttons, PromptButton::Retry | PromptButton::Abort);
    EXPECT_EQ(prompt.pendingCount(), 0);
}

} // namespace
} // namespace q740::test
