// Framing, checksums and the check chain, against frames worked out by hand (CRC-16/Modbus and
// LRC computed separately from this code) and, for RTU, against replies libmodbus produced.

#include "link/ModbusFrame.h"
#include "LinkTestPrinters.h"
#include "support/FakeTransport.h"

#include <gtest/gtest.h>

using q740::test::hexBytes;
using q740::test::toHex;

namespace {

// Sets only the four framing fields these tests vary; every other ModbusFraming field keeps its
// default. In the request table below, the transaction id shows up in the bytes only for Modbus
// TCP, and the RTU-over-TCP row shows a nonzero id leaving the frame unchanged.
ModbusFraming framingOf(TKroModbus_Medium medium, bool invert = false, bool echo = false, quint16 tid = 0)
{
    ModbusFraming framing;
    framing.medium = medium;
    framing.invertErrorCheck = invert;
    framing.serialEcho = echo;
    framing.transactionId = tid;
    return framing;
}

// ---- Results and options ----------------------------------------------------------------------

TEST(ModbusResults, TextsAndClasses)
{
    // One row per result, with its message text and the two class flags. The flags are checked
    // separately because they are not opposites.
    struct Row
    {
        TKroModbus_CheckResponseError error;
        const char *text;
        bool fatal;
        bool transient;
    };
    // Three results are neither fatal nor transient: none, cancelled and link busy. The RTU and
    // ASCII checksum failures share one text, so the text alone does not tell them apart.
    const Row rows[] = {
        {kmeNone, "", false, false},
        {kmeAscii_Lrc_Fatal, "Invalid checksum in response.", true, false},
        {kmeData_Fatal, "Not enough data in response.", true, false},
        {kmeDecodeAsciiAdu_Fatal, "Improperly formatted response.", true, false},
        {kmeEncodeAsciiAdu_Fatal, "Unable to format request.", true, false},
        {kmeExceptionCode_Fatal, "Unknown error in response.", true, false},
        {kmeFunctionCode_Fatal, "Incorrect function code in response.", true, false},
        {kmeIllegalDataAddress_Fatal, "Illegal data address.", true, false},
        {kmeIllegalDataValue_Fatal, "Illegal data value.", true, false},
        {kmeIllegalFunction_Fatal, "Illegal function.", true, false},
        {kmeMedium_Fatal, "Invalid medium selected.", true, false},
        {kmeRtu_Crc_Fatal, "Invalid checksum in response.", true, false},
        {kmeRtu_SlaveAddress_Fatal, "Incorrect device address in response.", true, false},
        {kmeSendRequest_Fatal, "Unable to send request.", true, false},
        {kmeSlaveDeviceFailure_Fatal, "Device failure.", true, false},
        {kmeTcp_Length_Fatal, "Incorrect length in response.", true, false},
        {kmeTcp_ProtocolIdentifier_Fatal, "Incorrect protocol identifier in response.", true, false},
        {kmeTcp_UnitIdentifier_Fatal, "Incorrect unit identifier in response.", true, false},
        {kmeGatewayPathUnavailable_Transient, "Gateway path unavailable.", false, true},
        {kmeGatewayTargetDeviceFailedToRespond_Transient, "Gateway target device failed to respond.", false, true},
        {kmeMemoryParityError_Transient, "Memory parity error.", false, true},
        {kmeNegativeAcknowledge_Transient, "Negative acknowledge.", false, true},
        {kmeReceiveResponse_Transient, "No response received.", false, true},
        {kmeSlaveDeviceBusy_Transient, "Device busy.", false, true},
        {kmeTcp_TransactionIdentifier_Transient, "Incorrect transaction identifier in response.", false, true},
        {kmeLinkClosed_Fatal, "Communication link is closed.", true, false},
        {kmeCancelled, "Request cancelled.", false, false},
        {kmeLinkBusy, "Link busy with another request.", false, false},
        {kmeByteCount_Transient, "Incorrect number of bytes in response.", false, true},
        {kmeEcho_Transient, "Response is an echo of the request.", false, true},
        {kmeReplyData_Transient, "Incorrect data in response.", false, true},
    };
    // Stops the test before the per-row checks when the table and kCheckResponseErrorCount
    // disagree, so a result added without a row here fails loudly.
    ASSERT_EQ(std::size(rows), size_t(kCheckResponseErrorCount));
    for (const Row &row : rows) {
        // Tags each failure with the result's number, since several rows share a text.
        SCOPED_TRACE(int(row.error));
        EXPECT_EQ(CheckResponseErrorText(row.error), QString::fromLatin1(row.text));
        EXPECT_EQ(IsFatalResponseError(row.error), row.fatal);
        EXPECT_EQ(IsTransientResponseError(row.error), row.transient);
    }
    // A value outside the enumeration gives an empty text rather than a message.
    EXPECT_EQ(CheckResponseErrorText(TKroModbus_CheckResponseError(200)), QString());
}

TEST(ModbusResults, ExceptionCodes)
{
    // Codes 1 to 4 map to fatal results and 6 to 8, 10 and 11 to transient ones. Code 5,
    // Acknowledge in Modbus, maps to no error. Codes 0, 9 and everything from 12 up fall into the
    // one unknown-exception result.
    const std::pair<quint8, TKroModbus_CheckResponseError> rows[] = {
        {1, kmeIllegalFunction_Fatal},
        {2, kmeIllegalDataAddress_Fatal},
        {3, kmeIllegalDataValue_Fatal},
        {4, kmeSlaveDeviceFailure_Fatal},
        {5, kmeNone},
        {6, kmeSlaveDeviceBusy_Transient},
        {7, kmeNegativeAcknowledge_Transient},
        {8, kmeMemoryParityError_Transient},
        {10, kmeGatewayPathUnavailable_Transient},
        {11, kmeGatewayTargetDeviceFailedToRespond_Transient},
        {0, kmeExceptionCode_Fatal},
        {9, kmeExceptionCode_Fatal},
        {12, kmeExceptionCode_Fatal},
        {255, kmeExceptionCode_Fatal},
    };
    // The int cast prints the code as a number; a quint8 would otherwise stream as a character.
    for (const auto &[code, result] : rows)
        EXPECT_EQ(ExceptionCodeResult(code), result) << "code " << int(code);
}

// The set is a single byte with a fixed bit per option; the checks below pin both the bit values
// and the size.
TEST(ModbusOptions, OneByteSet)
{
    EXPECT_EQ(TKroModbus_Options(kmoAllowIgnoreError).toByte(), 0x01);
    EXPECT_EQ(TKroModbus_Options(kmoAutoIgnoreError).toByte(), 0x02);
    EXPECT_EQ(TKroModbus_Options(kmoInvertErrorCheck).toByte(), 0x04);
    EXPECT_EQ(sizeof(TKroModbus_Options), 1u);

    const TKroModbus_Options both = kmoAllowIgnoreError | kmoInvertErrorCheck;
    EXPECT_TRUE(both.contains(kmoAllowIgnoreError));
    EXPECT_FALSE(both.contains(kmoAutoIgnoreError));
    EXPECT_TRUE(both.contains(kmoInvertErrorCheck));
    EXPECT_EQ(both.without(kmoAllowIgnoreError), TKroModbus_Options(kmoInvertErrorCheck));
    // fromByte keeps only the three known bits: 0xFF reads back as 0x07, so unknown bits do not
    // survive a round trip.
    EXPECT_EQ(TKroModbus_Options::fromByte(0xFF).toByte(), 0x07);
    EXPECT_TRUE(TKroModbus_Options().isEmpty());
}

// ---- Request frames ---------------------------------------------------------------------------

struct RequestCase
{
    // Case name, used both for the generated test name and by PrintTo.
    const char *name;
    TKroModbus_Medium medium;
    bool invert;
    // Transaction id; only the Modbus TCP rows show it in the bytes.
    quint16 tid;
    quint8 address;
    quint8 function;
    // Data bytes after the function code, as spaced hex.
    const char *data;
    const char *frame; // binary, before ASCII encoding
};

// Prints the case name, so gtest reports the row instead of dumping the struct's raw bytes.
void PrintTo(const RequestCase &c, std::ostream *os)
{
    *os << c.name;
}

class RequestFrame : public ::testing::TestWithParam<RequestCase>
{
};

TEST_P(RequestFrame, Bytes)
{
    const RequestCase &c = GetParam();
    // Serial echo is left off, since these rows check only what is sent.
    const TKroBuffer frame = BuildRequestAdu(framingOf(c.medium, c.invert, false, c.tid), c.address, c.function,
                                             hexBytes(c.data));
    // Comparing hex text gives a readable diff when a single byte differs.
    EXPECT_EQ(toHex(frame), toHex(hexBytes(c.frame)));
}

// RTU appends the CRC 0xF7C5 low byte first (C5 F7), and inverting the check swaps the two bytes.
// The ASCII row's F9 is the LRC before hex encoding: 01+03+01+00+00+02 = 7, and 0x100 − 7 = 0xF9.
// TCP puts six header bytes first and has no checksum: the transaction id, protocol 0, then a
// length of 6 (unit + function + 4 data bytes). For the write that length is 0x0B = 1 + 1 + 9. RTU
// over TCP ignores the id, and radio keeps only function and data.
const RequestCase kRequestCases[] = {
    {"RtuRead2", kmmModbusRtu, false, 0, 1, 3, "01 00 00 02", "01 03 01 00 00 02 C5 F7"},
    {"RtuRead2Inverted", kmmModbusRtu, true, 0, 1, 3, "01 00 00 02", "01 03 01 00 00 02 F7 C5"},
    {"RtuOverTcpRead2", kmmTcpIp, false, 9, 1, 3, "01 00 00 02", "01 03 01 00 00 02 C5 F7"},
    {"AsciiRead2", kmmModbusAscii, false, 0, 1, 3, "01 00 00 02", "01 03 01 00 00 02 F9"},
    {"TcpRead2", kmmModbusTcp, false, 1, 1, 3, "01 00 00 02", "00 01 00 00 00 06 01 03 01 00 00 02"},
    {"TcpLastTransaction", kmmModbusTcp, false, 0xFFFF, 7, 3, "0D 00 00 01", "FF FF 00 00 00 06 07 03 0D 00 00 01"},
    {"TcpWrite2", kmmModbusTcp, false, 0x1234, 2, 16, "01 00 00 02 04 00 0A 01 02",
     "12 34 00 00 00 0B 02 10 01 00 00 02 04 00 0A 01 02"},
    {"RadioRead2", kmmRadio, false, 0, 1, 3, "01 00 00 02", "03 01 00 00 02"},
    {"RtuWrite2", kmmModbusRtu, false, 0, 1, 16, "01 00 00 02 04 00 0A 01 02",
     "01 10 01 00 00 02 04 00 0A 01 02 5E 6C"},
    {"RtuWriteSingle", kmmModbusRtu, false, 0, 1, 6, "00 0A 12 34", "01 06 00 0A 12 34 A4 BF"},
    {"RtuCoil", kmmModbusRtu, false, 0, 1, 5, "00 13 FF 00", "01 05 00 13 FF 00 7D FF"},
    {"RtuMaskWrite", kmmModbusRtu, false, 0, 1, 22, "00 04 00 12 F2 25 00 25", "01 16 00 04 00 12 F2 25 00 25 D8 C9"},
    {"RtuDiagnostics", kmmModbusRtu, false, 0, 1, 8, "00 00 12 34", "01 08 00 00 12 34 ED 7C"},
};

// The name lambda turns each row's name into the test name, so a failure reads as
// Media/RequestFrame.Bytes/TcpRead2, for example.
INSTANTIATE_TEST_SUITE_P(Media, RequestFrame, ::testing::ValuesIn(kRequestCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Checksums, CrcOfTheStandardCheckString)
{
    // The nine ASCII digits are the standard check input for CRC-16/MODBUS.
    TKroBuffer frame("123456789");
    AppendCrc(frame, false);
    EXPECT_EQ(toHex(frame.right(2)), "37 4B"); // CRC-16/MODBUS check value 0x4B37, low byte first
    EXPECT_TRUE(CheckCrc(frame, false));
    // With invert on, CheckCrc expects the two bytes swapped (4B 37), so the normal order fails.
    EXPECT_FALSE(CheckCrc(frame, true));
}

TEST(Checksums, CheckCrcAndLrcEdges)
{
    // Empty and one-byte frames are too short to hold the two CRC bytes, and both fail.
    EXPECT_FALSE(CheckCrc(TKroBuffer(), false));
    EXPECT_FALSE(CheckCrc(hexBytes("01"), false));
    EXPECT_TRUE(CheckCrc(hexBytes("FF FF"), false)); // the CRC of nothing is 0xFFFF
    // The LRC byte is the two's complement of the sum of the others. Here 7 + 0xF9 = 0x100 passes,
    // while F8 leaves 0xFF and fails.
    EXPECT_TRUE(CheckLrc(hexBytes("01 03 01 00 00 02 F9")));
    EXPECT_FALSE(CheckLrc(hexBytes("01 03 01 00 00 02 F8")));
    // An empty frame fails, as it has no LRC byte to check.
    EXPECT_FALSE(CheckLrc(TKroBuffer()));
}

// ---- ASCII ------------------------------------------------------------------------------------

TEST(AsciiFrames, EncodeIsColonUpperHexCrLf)
{
    TKroBuffer frame = hexBytes("01 03 01 00 00 02 F9 AB");
    // Encoding works in place. Every byte, the LRC included, becomes two upper-case hex digits
    // between a colon and CR LF, so 8 bytes grow to 1 + 16 + 2 = 19 characters.
    EncodeAsciiAdu(frame);
    EXPECT_EQ(frame, TKroBuffer(":010301000002F9AB\r\n"));
}

TEST(AsciiFrames, Decode)
{
    struct Row
    {
        const char *text;
        bool ok;
        const char *bytes;
    };
    // Decoding is lenient inside the frame but strict at its edges. The leading colon and the
    // trailing CR LF are both required, while lower-case digits, non-hex pairs and a dangling
    // digit still succeed.
    const Row rows[] = {
        {":010301000002F9\r\n", true, "01 03 01 00 00 02 F9"},
        {":0103abcd\r\n", true, "01 03 AB CD"},
        {":01G3\r\n", true, "01 00"},   // a pair that is not hexadecimal gives 0
        {":0103A\r\n", true, "01 03"},  // a single character left over is ignored
        {":\r\n", true, ""},
        {":010301000002F9", false, ""}, // no CR LF
        {":010301000002F9\n", false, ""},
        {":010301000002F9\r", false, ""},
        {"010301000002F9\r\n", false, ""},
        {"", false, ""},
    };
    for (const Row &row : rows) {
        TKroBuffer frame(row.text);
        SCOPED_TRACE(row.text);
        EXPECT_EQ(DecodeAsciiAdu(frame), row.ok);
        // Bytes are compared only on success; the rows do not pin what a failed decode leaves in
        // the buffer.
        if (row.ok) {
            EXPECT_EQ(toHex(frame), toHex(hexBytes(row.bytes)));
        }
    }
}

// ---- Reply lengths ----------------------------------------------------------------------------

TEST(ReplyLengths, ExpectedResponseLength)
{
    struct Row
    {
        TKroModbus_Medium medium;
        bool echo;
        int requestLength;
        int dataLength;
        int expected;
    };
    // Worked for data length 5 (byte count plus two registers). RTU is address + function + 5 + 2
    // CRC = 9, and an echo adds the 8 request bytes for 17. ASCII's 8 binary bytes with LRC become
    // 16 digits plus colon and CR LF, 19, or 17 + 19 = 36 with echo. TCP is 6 header + unit +
    // function + 5 = 13, and radio is function + 5 = 6. The write row uses data length 4: 1 + 1 +
    // 4 + 2 = 8.
    const Row rows[] = {
        {kmmModbusRtu, false, 8, 5, 9},  // read of 2 registers
        {kmmModbusRtu, true, 8, 5, 17},  // the echo of the 8-byte request comes first
        {kmmModbusAscii, false, 17, 5, 19},
        {kmmModbusAscii, true, 17, 5, 36},
        {kmmModbusTcp, false, 12, 5, 13},
        {kmmModbusTcp, true, 12, 5, 13}, // no echo on TCP
        {kmmTcpIp, true, 8, 5, 9},
        {kmmRadio, false, 5, 5, 6},
        {kmmModbusRtu, false, 13, 4, 8}, // write: echo of first register and count
    };
    for (const Row &row : rows) {
        EXPECT_EQ(ExpectedResponseLength(framingOf(row.medium, false, row.echo), row.requestLength, row.dataLength),
                  row.expected)
            << int(row.medium) << " echo " << row.echo;
    }
    // The TCP length field counts unit and function along with the data: 5 + 2 = 7.
    EXPECT_EQ(TcpLengthField(5), 7);
}

TEST(ReplyLengths, NextReplyLengthFollowsWhatHasArrived)
{
    const TKroBuffer rtuRequest = hexBytes("01 03 01 00 00 02 C5 F7");
    const TKroBuffer tcpRequest = hexBytes("00 07 00 00 00 06 01 03 01 00 00 02");
    const TKroBuffer asciiRequest(":010301000002F9\r\n");
    struct Row
    {
        const char *name;
        ModbusFraming framing;
        TKroBuffer request;
        TKroBuffer received;
        int bytes;
        bool final;
    };
    // bytes is the total the reply must reach, and final becomes true once the received bytes fix
    // that total. RTU first waits for address and function (2). 01 83 is an exception (function
    // with 0x80 set), needing address, function, code and CRC: 5. With echo, the 8 request bytes
    // come first: 8 + 2 = 10, then 8 + 5 = 13. TCP waits for the 6-byte header, then adds its
    // length field: 6 + 7 = 13, or 6 + 3 = 9. A length of 300 (0x012C) or 0 answers with the bytes
    // already received, 7 and 6, ending the read.
    const Row rows[] = {
        {"rtu nothing yet", framingOf(kmmModbusRtu), rtuRequest, {}, 2, false},
        {"rtu normal", framingOf(kmmModbusRtu), rtuRequest, hexBytes("01 03"), 9, true},
        {"rtu exception", framingOf(kmmModbusRtu), rtuRequest, hexBytes("01 83"), 5, true},
        {"rtu echo pending", framingOf(kmmModbusRtu, false, true), rtuRequest, rtuRequest, 10, false},
        {"rtu echo then exception", framingOf(kmmModbusRtu, false, true), rtuRequest, rtuRequest + hexBytes("01 83"),
         13, true},
        {"rtu over tcp exception", framingOf(kmmTcpIp), rtuRequest, hexBytes("01 83 02"), 5, true},
        {"tcp header pending", framingOf(kmmModbusTcp), tcpRequest, hexBytes("00 07 00"), 6, false},
        {"tcp by length field", framingOf(kmmModbusTcp), tcpRequest, hexBytes("00 07 00 00 00 07"), 13, true},
        {"tcp exception", framingOf(kmmModbusTcp), tcpRequest, hexBytes("00 07 00 00 00 03 01"), 9, true},
        {"tcp impossible length", framingOf(kmmModbusTcp), tcpRequest, hexBytes("00 07 00 00 01 2C 01"), 7, true},
        {"tcp zero length", framingOf(kmmModbusTcp), tcpRequest, hexBytes("00 07 00 00 00 00"), 6, true},
        {"ascii start", framingOf(kmmModbusAscii), asciiRequest, TKroBuffer(":01"), 5, false},
        {"ascii normal", framingOf(kmmModbusAscii), asciiRequest, TKroBuffer(":0103"), 19, true},
        {"ascii exception", framingOf(kmmModbusAscii), asciiRequest, TKroBuffer(":0183"), 11, true},
    };
    for (const Row &row : rows) {
        // Every row passes data length 5. ASCII first waits for the colon and the four digits of
        // address and function, 5 characters. An exception then needs the colon, 8 digits and CR
        // LF: 11.
        const ReplyLength length = NextReplyLength(row.framing, row.request, 5, row.received);
        EXPECT_EQ(length.bytes, row.bytes) << row.name;
        EXPECT_EQ(length.final, row.final) << row.name;
    }
}

// With data length 252, ASCII needs 1 + 1 + 252 + 1 = 255 bytes, which is 510 digits plus colon
// and CR LF: 513. A 600-byte echo plus the 5 opening characters gives 605. Once the echo has
// arrived, the full total would be 600 + 513 = 1113, and the test expects it cut to
// kMaxReplyBytes.
TEST(ReplyLengths, NeverAboveTheReceiveBuffer)
{
    const TKroBuffer request(":010301000002F9\r\n");
    EXPECT_EQ(NextReplyLength(framingOf(kmmModbusAscii), request, 252, TKroBuffer(":0103")).bytes, 513);
    EXPECT_EQ(NextReplyLength(framingOf(kmmModbusAscii, false, true), TKroBuffer(600, 'x'), 252, TKroBuffer()).bytes,
              605);
    EXPECT_EQ(NextReplyLength(framingOf(kmmModbusAscii, false, true), TKroBuffer(600, 'x'), 252,
                              TKroBuffer(600, 'x') + TKroBuffer(":0103"))
                  .bytes,
              kMaxReplyBytes);
}

// ---- Check chain ------------------------------------------------------------------------------

struct ChainCase
{
    const char *name;
    TKroModbus_Medium medium;
    bool invert;
    const char *request; // as sent; ASCII as text
    const char *reply;   // as received; ASCII as text
    TKroModbus_CheckResponseError result;
    // Expected data: the reply's data field from the byte count on, cut to the 5 bytes asked for;
    // every failing row expects it empty.
    const char *data;
    // Expected exception code, 0 when the reply carries none.
    quint8 exceptionCode;
};

void PrintTo(const ChainCase &c, std::ostream *os)
{
    *os << c.name;
}

class CheckChain : public ::testing::TestWithParam<ChainCase>
{
};

TEST_P(CheckChain, Result)
{
    const ChainCase &c = GetParam();
    const bool ascii = c.medium == kmmModbusAscii;
    const TKroBuffer request = ascii ? TKroBuffer(c.request) : hexBytes(c.request);
    const TKroBuffer reply = ascii ? TKroBuffer(c.reply) : hexBytes(c.reply);
    // Both outputs start with junk, so each row proves CheckResponse overwrites them. That
    // includes clearing data on failure and zeroing the code when there is no exception code.
    TKroBuffer data("stale");
    quint8 exceptionCode = 0xEE;
    // Data length is 5 throughout, matching kData's byte count plus two registers.
    EXPECT_EQ(CheckResponse(framingOf(c.medium, c.invert), request, reply, 5, data, exceptionCode), c.result);
    EXPECT_EQ(toHex(data), toHex(hexBytes(c.data)));
    EXPECT_EQ(exceptionCode, c.exceptionCode);
}

constexpr const char *kRtuRead = "01 03 01 00 00 02 C5 F7";
// Same read as the RTU and ASCII requests, behind a header with transaction id 7.
constexpr const char *kTcpRead = "00 07 00 00 00 06 01 03 01 00 00 02";
constexpr const char *kAsciiRead = ":010301000002F9\r\n";
// The data as returned: byte count 4, then the registers 0x0021 and 0x0096.
constexpr const char *kData = "04 00 21 00 96";

// An exception reply sets the function's high bit (0x83 for 0x03) and puts its code in the next
// byte. Code 5 counts as success with its data after the code; without them the result is
// kmeData_Fatal. A surplus byte or the wrong CRC order fails the CRC, while a valid CRC over too
// few bytes fails on data. The TCP length field must be 7, or 3 for an exception, even when the
// bytes present agree with another value. A wrong transaction id is transient, but a wrong
// protocol or unit is fatal.
const ChainCase kChainCases[] = {
    // RTU: 01 03 04 00 21 00 96 2A 57 is the reply libmodbus gave for two registers 0x0021, 0x0096.
    {"RtuValid", kmmModbusRtu, false, kRtuRead, "01 03 04 00 21 00 96 2A 57", kmeNone, kData, 0},
    {"RtuInvertedValid", kmmModbusRtu, true, "01 03 01 00 00 02 F7 C5", "01 03 04 00 21 00 96 57 2A", kmeNone, kData, 0},
    {"RtuInvertedExpectedButNormalOrder", kmmModbusRtu, true, kRtuRead, "01 03 04 00 21 00 96 2A 57", kmeRtu_Crc_Fatal,
     "", 0},
    {"RtuBadCrc", kmmModbusRtu, false, kRtuRead, "01 03 04 00 21 00 96 2A 58", kmeRtu_Crc_Fatal, "", 0},
    {"RtuOneByte", kmmModbusRtu, false, kRtuRead, "01", kmeRtu_Crc_Fatal, "", 0},
    {"RtuNothing", kmmModbusRtu, false, kRtuRead, "", kmeReceiveResponse_Transient, "", 0},
    {"RtuSurplusByte", kmmModbusRtu, false, kRtuRead, "01 03 04 00 21 00 96 2A 57 55", kmeRtu_Crc_Fatal, "", 0},
    {"RtuWrongDevice", kmmModbusRtu, false, kRtuRead, "02 03 04 00 21 00 96 19 57", kmeRtu_SlaveAddress_Fatal, "", 0},
    {"RtuWrongFunction", kmmModbusRtu, false, kRtuRead, "01 04 04 00 21 00 96 2B E0", kmeFunctionCode_Fatal, "", 0},
    // A short frame with a valid CRC: its data are never made up from the CRC bytes.
    {"RtuShortWithValidCrc", kmmModbusRtu, false, kRtuRead, "01 03 04 00 21 98 5D", kmeData_Fatal, "", 0},
    {"RtuAddressAndCrcOnly", kmmModbusRtu, false, kRtuRead, "01 7E 80", kmeData_Fatal, "", 0},
    // More data than asked for passes the chain; the operation's own check refuses it.
    {"RtuLongerValid", kmmModbusRtu, false, kRtuRead, "01 03 06 00 01 00 02 00 03 FD 74", kmeNone, "06 00 01 00 02", 0},
    {"RtuIllegalAddress", kmmModbusRtu, false, kRtuRead, "01 83 02 C0 F1", kmeIllegalDataAddress_Fatal, "", 2},
    {"RtuBusy", kmmModbusRtu, false, kRtuRead, "01 83 06 C1 32", kmeSlaveDeviceBusy_Transient, "", 6},
    {"RtuUnknownException", kmmModbusRtu, false, kRtuRead, "01 83 09 81 36", kmeExceptionCode_Fatal, "", 9},
    {"RtuExceptionWithoutCode", kmmModbusRtu, false, kRtuRead, "01 83 41 81", kmeExceptionCode_Fatal, "", 0},
    {"RtuAcknowledgeWithData", kmmModbusRtu, false, kRtuRead, "01 83 05 04 00 21 00 96 12 FE", kmeNone, kData, 5},
    {"RtuAcknowledgeShort", kmmModbusRtu, false, kRtuRead, "01 83 05 81 33", kmeData_Fatal, "", 5},
    {"RtuOverTcpValid", kmmTcpIp, false, kRtuRead, "01 03 04 00 21 00 96 2A 57", kmeNone, kData, 0},
    {"RtuOverTcpBadCrc", kmmTcpIp, false, kRtuRead, "01 03 04 00 21 00 96 2B 57", kmeRtu_Crc_Fatal, "", 0},
    // Modbus TCP
    {"TcpValid", kmmModbusTcp, false, kTcpRead, "00 07 00 00 00 07 01 03 04 00 21 00 96", kmeNone, kData, 0},
    {"TcpWrongTransaction", kmmModbusTcp, false, kTcpRead, "00 08 00 00 00 07 01 03 04 00 21 00 96",
     kmeTcp_TransactionIdentifier_Transient, "", 0},
    {"TcpWrongProtocol", kmmModbusTcp, false, kTcpRead, "00 07 00 01 00 07 01 03 04 00 21 00 96",
     kmeTcp_ProtocolIdentifier_Fatal, "", 0},
    {"TcpWrongLength", kmmModbusTcp, false, kTcpRead, "00 07 00 00 00 08 01 03 04 00 21 00 96 00",
     kmeTcp_Length_Fatal, "", 0},
    {"TcpHeaderCutShort", kmmModbusTcp, false, kTcpRead, "00 07 00 00", kmeTcp_Length_Fatal, "", 0},
    {"TcpWrongUnit", kmmModbusTcp, false, kTcpRead, "00 07 00 00 00 07 02 03 04 00 21 00 96",
     kmeTcp_UnitIdentifier_Fatal, "", 0},
    {"TcpExceptionLengthThree", kmmModbusTcp, false, kTcpRead, "00 07 00 00 00 03 01 83 02",
     kmeIllegalDataAddress_Fatal, "", 2},
    {"TcpTruncated", kmmModbusTcp, false, kTcpRead, "00 07 00 00 00 07 01 03 04 00", kmeData_Fatal, "", 0},
    {"TcpNothing", kmmModbusTcp, false, kTcpRead, "", kmeReceiveResponse_Transient, "", 0},
    // Modbus ASCII (LRC of 01 03 04 00 21 00 96 is 41)
    {"AsciiValid", kmmModbusAscii, false, kAsciiRead, ":0103040021009641\r\n", kmeNone, kData, 0},
    {"AsciiLowerCase", kmmModbusAscii, false, kAsciiRead, ":01030400ab00cd80\r\n", kmeNone, "04 00 AB 00 CD", 0},
    {"AsciiNoCrLf", kmmModbusAscii, false, kAsciiRead, ":0103040021009641", kmeDecodeAsciiAdu_Fatal, "", 0},
    {"AsciiBadLrc", kmmModbusAscii, false, kAsciiRead, ":0103040021009642\r\n", kmeAscii_Lrc_Fatal, "", 0},
    {"AsciiWrongDevice", kmmModbusAscii, false, kAsciiRead, ":0203040021009640\r\n", kmeRtu_SlaveAddress_Fatal, "", 0},
    {"AsciiException", kmmModbusAscii, false, kAsciiRead, ":0183027A\r\n", kmeIllegalDataAddress_Fatal, "", 2},
    {"AsciiShort", kmmModbusAscii, false, kAsciiRead, ":010304002100D7\r\n", kmeData_Fatal, "", 0},
    // Radio frames carry neither address nor check bytes.
    {"Radio", kmmRadio, false, "03 01 00 00 02", "03 04 00 21 00 96", kmeNone, kData, 0},
};

INSTANTIATE_TEST_SUITE_P(Replies, CheckChain, ::testing::ValuesIn(kChainCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CheckChainSteps, HeaderAdvancesBothPositions)
{
    const TKroBuffer request = hexBytes(kTcpRead);
    const TKroBuffer reply = hexBytes("00 07 00 00 00 07 01 03 04 00 21 00 96");
    // Positions count from 1: past the six header bytes and the unit byte, both land on 8.
    int requestPosition = 1;
    int replyPosition = 1;
    EXPECT_EQ(CheckResponseHeader(framingOf(kmmModbusTcp), request, requestPosition, reply, replyPosition, 5), kmeNone);
    EXPECT_EQ(requestPosition, 8); // at the function code of both
    EXPECT_EQ(replyPosition, 8);
}

} // namespace
