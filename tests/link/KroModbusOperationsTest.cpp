// The public operations: the request each one sends, which replies each one accepts, and the
// requests refused before anything is sent.

#include "link/KroModbus.h"
#include "LinkTestPrinters.h"
#include "support/FakeTransport.h"
#include "support/ManualWaiter.h"

#include <gtest/gtest.h>

using q740::LinkMedium;
using q740::test::FakeTransport;
using q740::test::hexBytes;
using q740::test::ManualWaiter;
using q740::test::toHex;

namespace {

using Operation = std::function<bool(TKroModbus &, TKroModbus_RequestSettings *)>;

// Each case pairs one call on the link with the exact request it must write and the reply queued
// on the fake beforehand. It also holds the expected return value and the expected ResponseError.
struct OperationCase
{
    const char *name;
    // The result of the lambda is compared with ok. Several lambdas fold a check on the output
    // value into that result, so a case expecting false also fails if the old value was
    // overwritten.
    Operation call;
    const char *request;
    const char *reply;
    bool ok;
    // kmeNone, or the result of a well-formed reply that does not match the request.
    TKroModbus_CheckResponseError refused;
};

// gtest calls PrintTo to show a parameter in failure messages; printing only the name keeps the
// lambda out of the output.
void PrintTo(const OperationCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinkFixture
{
protected:
    // Each test starts with an open RTU link. Its transport factory always returns the same fake,
    // so feedHex supplies what the link reads and written() records what it sends. Every error
    // event is appended to errors, so a test can check which errors were reported.
    LinkFixture()
    {
        // The factory runs during Open in the constructor body, after every member, fake included,
        // has been constructed.
        link.setTransportFactory([this](LinkMedium) { return fake; });
        link.setErrorEvent([this](TKroModbus_CheckResponseError error, const QString &, bool,
                                  TKroModbus_ErrorEventAction &) { errors << error; });
        TKroModbus_Settings s;
        s.Medium = kmmModbusRtu;
        EXPECT_TRUE(link.Open(s));
    }

    // Declared before fake and link because both are built from it, and members are initialized in
    // declaration order.
    ManualWaiter waiter;
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>(waiter);
    TKroModbus link{waiter};
    QList<TKroModbus_CheckResponseError> errors;
};

class Operations : public LinkFixture, public ::testing::TestWithParam<OperationCase>
{
};

// The reply is queued before the call, so the link finds it on its one attempt. With MaxAttempts
// at 1, exactly one request is written, which the size assertion relies on.
TEST_P(Operations, RequestAndReplyCheck)
{
    const OperationCase &c = GetParam();
    fake->feedHex(c.reply);
    TKroModbus_RequestSettings rs;
    rs.MaxAttempts = 1;
    EXPECT_EQ(c.call(link, &rs), c.ok);
    ASSERT_EQ(fake->written().size(), 1);
    EXPECT_EQ(toHex(fake->written().at(0)), toHex(hexBytes(c.request)));
    EXPECT_EQ(rs.ResponseError, c.refused);
    // ReplyRejected must be set exactly when a well-formed reply was refused, and never on
    // success.
    EXPECT_EQ(rs.ReplyRejected, c.refused != kmeNone);
    // A refused reply is an error with its text, reported like any other.
    if (c.refused == kmeNone)
        EXPECT_TRUE(errors.isEmpty());
    else
        EXPECT_EQ(errors, QList<TKroModbus_CheckResponseError>{c.refused});
}

// Shared by the case lambdas, which capture nothing. Each lambda sets them before its call, so no
// case depends on what an earlier case left behind.
quint16 g_value = 0;
QList<quint16> g_values;

const OperationCase kOperations[] = {
    {"ReadOne",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) {
         // 0x7777 is a sentinel value; only a reply the link accepted can replace it.
         g_value = 0x7777;
         return l.ReadHoldingRegister(1, 0x0D00, g_value, rs) && g_value == 0x0005;
     },
     "01 03 0D 00 00 01 86 A6", "01 03 02 00 05 78 47", true, kmeNone},
    {"ReadOneWithByteCountFour",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) {
         g_value = 0x7777;
         const bool ok = l.ReadHoldingRegister(1, 0x0D00, g_value, rs);
         // The lambda returns true if the call succeeded or the sentinel changed, so the expected
         // false holds only when the read failed and left 0x7777 in place.
         return ok || g_value != 0x7777; // must fail and keep the old value
     },
     "01 03 0D 00 00 01 86 A6", "01 03 04 00 05 00 0A 6A 35", false, kmeByteCount_Transient},
    {"ReadTwoWithFunctionCodeReplaced",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) {
         // FunctionCode in the request settings replaces the function the operation would send, so
         // the expected request carries 04 where ReadOne has 03.
         rs->FunctionCode = 4;
         g_values = {0, 0};
         return l.ReadHoldingRegisters(1, 0x0100, g_values, rs) && g_values == QList<quint16>({0x0021, 0x0096});
     },
     "01 04 01 00 00 02 70 37", "01 04 04 00 21 00 96 2B E0", true, kmeNone},
    {"WriteTwo",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) {
         // A plain array is passed where the operation takes a span of values.
         const quint16 values[] = {0x000A, 0x0102};
         return l.WriteMultipleRegisters(1, 0x0100, values, rs);
     },
     "01 10 01 00 00 02 04 00 0A 01 02 5E 6C", "01 10 01 00 00 02 40 34", true, kmeNone},
    {"WriteTwoEchoOfAnotherRegister",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) {
         const quint16 values[] = {0x000A, 0x0102};
         return l.WriteMultipleRegisters(1, 0x0100, values, rs);
     },
     "01 10 01 00 00 02 04 00 0A 01 02 5E 6C", "01 10 01 01 00 02 11 F4", false, kmeReplyData_Transient},
    {"WriteTwoEchoOfAnotherCount",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) {
         const quint16 values[] = {0x000A, 0x0102};
         return l.WriteMultipleRegisters(1, 0x0100, values, rs);
     },
     "01 10 01 00 00 02 04 00 0A 01 02 5E 6C", "01 10 01 00 00 03 81 F4", false, kmeReplyData_Transient},
    {"WriteOneAsFunction16",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { return l.WriteMultipleRegisters(7, 0x000A, 3, rs); },
     "07 10 00 0A 00 01 02 00 03 CD 5B", "07 10 00 0A 00 01 21 AD", true, kmeNone},
    {"ReadOneEchoed", // a line that hears its own request and no drive
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) {
         // Same sentinel check as above: a refused echo must not overwrite the old value.
         g_value = 0x7777;
         return l.ReadHoldingRegister(1, 0x0D00, g_value, rs) || g_value != 0x7777;
     },
     "01 03 0D 00 00 01 86 A6", "01 03 0D 00 00 01 86 A6", false, kmeEcho_Transient},
    {"WriteOneEchoed", // its first register and count would pass for a reply
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { return l.WriteMultipleRegisters(7, 0x000A, 3, rs); },
     "07 10 00 0A 00 01 02 00 03 CD 5B", "07 10 00 0A 00 01 02 00 03 CD 5B", false, kmeEcho_Transient},
    {"WriteSingleRegister",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { return l.WriteSingleRegister(1, 0x000A, 0x1234, rs); },
     "01 06 00 0A 12 34 A4 BF", "01 06 00 0A 12 34 A4 BF", true, kmeNone},
    {"WriteSingleRegisterOtherValueEchoed",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { return l.WriteSingleRegister(1, 0x000A, 0x1234, rs); },
     "01 06 00 0A 12 34 A4 BF", "01 06 00 0A 12 35 65 7F", false, kmeReplyData_Transient},
    {"EchoComparedByteForByte", // 0x41 and 0x61 differ only in letter case as text
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { return l.WriteSingleRegister(1, 0x000A, 0x0041, rs); },
     "01 06 00 0A 00 41 69 F8", "01 06 00 0A 00 61 68 20", false, kmeReplyData_Transient},
    {"WriteSingleCoilOn",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { return l.WriteSingleCoil(1, 0x0013, true, rs); },
     "01 05 00 13 FF 00 7D FF", "01 05 00 13 FF 00 7D FF", true, kmeNone},
    {"WriteSingleCoilOff",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { return l.WriteSingleCoil(1, 0x0013, false, rs); },
     "01 05 00 13 00 00 3C 0F", "01 05 00 13 00 00 3C 0F", true, kmeNone},
    {"MaskWriteRegister",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { return l.MaskWriteRegister(1, 0x0004, 0x00F2, 0x0025, rs); },
     "01 16 00 04 00 F2 00 25 67 EE", "01 16 00 04 00 F2 00 25 67 EE", true, kmeNone},
    {"Diagnostics",
     [](TKroModbus &l, TKroModbus_RequestSettings *rs) { return l.Diagnostics_ReturnQueryData(1, 0x1234, rs); },
     "01 08 00 00 12 34 ED 7C", "01 08 00 00 12 34 ED 7C", true, kmeNone},
};

// The generator turns each case name into the test name suffix, so every name must be unique and a
// valid identifier.
INSTANTIATE_TEST_SUITE_P(Functions, Operations, ::testing::ValuesIn(kOperations),
                         [](const auto &info) { return std::string(info.param.name); });

class Refusals : public LinkFixture, public ::testing::Test
{
};

// Every call here is refused before any byte is written, and none of them raises an error event.
TEST_F(Refusals, RegisterCountsOutOfRangeSendNothing)
{
    TKroModbus_RequestSettings rs;
    QList<quint16> none;
    // 126 is one more than the largest read count and 124 one more than the largest write count;
    // LargestCountsGoOut shows that 125 and 123 are accepted.
    QList<quint16> read126(126, 0x4242);
    QList<quint16> write124(124, 1);
    EXPECT_FALSE(link.ReadHoldingRegisters(1, 0, none, &rs));
    EXPECT_FALSE(link.ReadHoldingRegisters(1, 0, read126, &rs));
    EXPECT_EQ(rs.ResponseError, kmeEncodeAsciiAdu_Fatal);
    // A refused read neither resizes nor fills the caller's list.
    EXPECT_EQ(read126, QList<quint16>(126, 0x4242));
    EXPECT_FALSE(link.WriteMultipleRegisters(1, 0, std::span<const quint16>(), &rs));
    EXPECT_FALSE(link.WriteMultipleRegisters(1, 0, write124, &rs));
    EXPECT_TRUE(fake->written().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

// Sends the largest accepted counts and checks only what is written. No reply is queued, so both
// calls are allowed to fail.
TEST_F(Refusals, LargestCountsGoOut)
{
    QList<quint16> read125(125, 0);
    QList<quint16> write123(123, 0x0102);
    TKroModbus_RequestSettings once;
    once.MaxAttempts = 1;
    once.Options = kmoAutoIgnoreError; // nobody answers: one attempt each, no event
    link.ReadHoldingRegisters(1, 0x0100, read125, &once);
    link.WriteMultipleRegisters(1, 0x0100, write123, &once);
    ASSERT_EQ(fake->written().size(), 2);
    EXPECT_EQ(toHex(fake->written().at(0)), "01 03 01 00 00 7D 84 17");
    // 246 is 123 values at two bytes each. Together with the seven-byte head checked next and two
    // trailing bytes, the frame is 2+5+246+2 = 255 bytes.
    EXPECT_EQ(fake->written().at(1).size(), 2 + 5 + 246 + 2);
    // 0x7B is the count of 123 registers and 0xF6 the byte count of 246.
    EXPECT_EQ(toHex(fake->written().at(1).left(7)), "01 10 01 00 00 7B F6");
}

TEST_F(Refusals, RequestsThatCannotBeFramed)
{
    struct Row
    {
        quint8 function;
        int requestBytes;
        int dataLength;
    };
    // Function codes 0, 128 and 200 are refused, as is function 3 with 253 request bytes, an
    // expected data length of 253, or a length of -1.
    const Row rows[] = {{0, 4, 3}, {128, 4, 3}, {200, 4, 3}, {3, 253, 3}, {3, 4, 253}, {3, 4, -1}};
    for (const Row &row : rows) {
        // data starts non-empty so the test can see that HandleRequest clears it even when it
        // refuses the request.
        TKroBuffer data("x");
        TKroModbus_RequestSettings rs;
        EXPECT_EQ(link.HandleRequest(1, row.function, TKroBuffer(row.requestBytes, '\0'), row.dataLength, data, &rs),
                  kmeEncodeAsciiAdu_Fatal)
            << int(row.function) << " " << row.requestBytes << " " << row.dataLength;
        EXPECT_EQ(rs.ResponseError, kmeEncodeAsciiAdu_Fatal);
        EXPECT_TRUE(data.isEmpty());
    }
    EXPECT_TRUE(fake->written().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Refusals, DiagnosticsOnlyOnASerialMedium)
{
    TKroModbus_Settings s;
    s.Medium = kmmModbusTcp;
    // Reopening the same link with the TCP medium makes Diagnostics fail with kmeMedium_Fatal
    // before anything is sent.
    ASSERT_TRUE(link.Open(s));
    TKroModbus_RequestSettings rs;
    EXPECT_FALSE(link.Diagnostics_ReturnQueryData(1, 0x1234, &rs));
    EXPECT_EQ(rs.ResponseError, kmeMedium_Fatal);
    EXPECT_TRUE(fake->written().isEmpty());
}

TEST_F(Refusals, HandleRequestHandsBackTheReplyData)
{
    // This reply carries the three data bytes that dataLength 3 in the call below tells
    // HandleRequest to expect.
    fake->feedHex("01 0D 00 00 01 DA AC");
    TKroBuffer data;
    // A null request settings pointer is accepted here.
    EXPECT_EQ(link.HandleRequest(1, 13, hexBytes("00 01"), 3, data, nullptr), kmeNone);
    EXPECT_EQ(toHex(data), "00 00 01");
    // The request begins with the address, then the function code, then the given request bytes.
    EXPECT_EQ(toHex(fake->written().at(0).left(4)), "01 0D 00 01");
}

} // namespace
