/*
 * Builds Modbus request frames for five media and checks the replies against the request they
 * answer, without any waiting or transport. A request frame comes from BuildRequestAdu and, on
 * ASCII, is then encoded with EncodeAsciiAdu. While bytes arrive, NextReplyLength tells how many
 * make the reply complete, and LateTcpReplyLength tells how many belong to an earlier request's
 * late answer. CheckResponse then runs the checksum, the header, and the function code and data,
 * in that order. Each function switches on the medium, so the frame layouts of all media sit side
 * by side.
 */
#include "link/ModbusFrame.h"

namespace {

// A reply whose function code is the request's code with this bit set is an exception reply;
// NextReplyLength and CheckFunctionCodeAndData both test for it.
constexpr quint8 kExceptionBit = 0x80;
// The exception code that CheckFunctionCodeAndData treats as a reply carrying data rather than as
// a refusal.
constexpr quint8 kAcknowledge = 5;
constexpr int kMbapHeaderBytes = 6;   // transaction id, protocol id, length field
// NextReplyLength and LateTcpReplyLength treat a length field above this, or below 2, as a header
// that no reply can have.
constexpr int kMaxMbapLength = 254;   // unit id and the longest PDU
constexpr int kRtuExceptionBytes = 5; // address, function code, exception code, CRC
constexpr int kAsciiExceptionChars = 11; // ":", address, function code, code, LRC (2 each), CR LF

// The bytes of the request's own echo at the front of what was received: the whole request frame
// as sent when echo suppression is on and the medium is serial, otherwise 0.
int echoLength(const ModbusFraming &framing, const TKroBuffer &requestAsSent)
{
    return framing.serialEcho && IsSerialMedium(framing.medium) ? int(requestAsSent.size()) : 0;
}

// The function code of a request frame as sent (ASCII still encoded).
quint8 requestFunctionCode(const ModbusFraming &framing, const TKroBuffer &requestAsSent)
{
    quint8 code = 0;
    int position = 1;
    // On ASCII the code's two hex digits follow ":" and the two address digits, so they start at
    // position 4. RTU and TCP/IP frames put the code after the address byte. Modbus TCP puts it
    // after the 6-byte MBAP header and the unit id, at position 8. A radio frame starts with it.
    switch (framing.medium) {
    case kmmModbusAscii:
        position = 4;
        ReadFrameHexByte(requestAsSent, position, code);
        return code;
    case kmmModbusRtu:
    case kmmTcpIp: position = 2; break;
    case kmmModbusTcp: position = 8; break;
    case kmmRadio: position = 1; break;
    }
    ReadFrameByte(requestAsSent, position, code);
    return code;
}

// Copies dataLength bytes from the 1-based replyPosition and moves past them; a negative length or
// too few bytes left gives kmeData_Fatal. Example: a 7-byte RTU reply with its CRC removed, read
// at position 3, has 5 bytes left, enough for dataLength 5 (the byte count and two registers).
TKroModbus_CheckResponseError takeData(const TKroBuffer &reply, int &replyPosition, int dataLength,
                                       TKroBuffer &data)
{
    const int remaining = int(reply.size()) - (replyPosition - 1);
    if (dataLength < 0 || remaining < dataLength)
        return kmeData_Fatal;
    data = reply.mid(replyPosition - 1, dataLength);
    replyPosition += dataLength;
    return kmeNone;
}

} // namespace

// ASCII, RTU and TCP/IP frames end in their checksum, an LRC before encoding or a CRC. Modbus TCP
// puts the MBAP header in front and adds no checksum. A radio frame is the function code and data
// only, without an address.
TKroBuffer BuildRequestAdu(const ModbusFraming &framing, quint8 deviceAddress, quint8 functionCode,
                           const TKroBuffer &requestData)
{
    TKroBuffer frame;
    switch (framing.medium) {
    case kmmModbusAscii:
        AppendByte(frame, deviceAddress);
        AppendByte(frame, functionCode);
        frame.append(requestData);
        AppendLrc(frame);
        break;
    case kmmModbusRtu:
    case kmmTcpIp:
        AppendByte(frame, deviceAddress);
        AppendByte(frame, functionCode);
        frame.append(requestData);
        AppendCrc(frame, framing.invertErrorCheck);
        break;
    case kmmModbusTcp:
        AppendWord(frame, framing.transactionId);
        // The protocol identifier, 0; CheckResponseHeader requires the reply to repeat the
        // request's word here.
        AppendWord(frame, 0);
        // The field counts the unit id, the function code and the data: 4 data bytes give 6.
        AppendWord(frame, quint16(TcpLengthField(int(requestData.size()))));
        AppendByte(frame, deviceAddress);
        AppendByte(frame, functionCode);
        frame.append(requestData);
        break;
    case kmmRadio:
        AppendByte(frame, functionCode);
        frame.append(requestData);
        break;
    }
    return frame;
}

void EncodeAsciiAdu(TKroBuffer &frame)
{
    TKroBuffer ascii;
    // One colon, two characters per byte, and CR LF: a 6-byte frame needs 15.
    ascii.reserve(frame.size() * 2 + 3);
    ascii.append(':');
    for (char byte : std::as_const(frame))
        AppendHexByte(ascii, quint8(byte));
    ascii.append("\r\n");
    frame = ascii;
}

bool DecodeAsciiAdu(TKroBuffer &frame)
{
    if (frame.size() < 3 || !frame.startsWith(':') || !frame.endsWith("\r\n"))
        return false;
    // The hex digits between the colon and CR LF, which are read two at a time into binary bytes.
    const TKroBuffer hex = frame.mid(1, frame.size() - 3);
    TKroBuffer binary;
    binary.reserve(hex.size() / 2);
    int position = 1;
    quint8 value = 0;
    while (ReadFrameHexByte(hex, position, value))
        AppendByte(binary, value);
    frame = binary;
    return true;
}

void AppendCrc(TKroBuffer &frame, bool invertErrorCheck)
{
    const quint16 crc = Crc16Modbus(frame);
    // The Modbus RTU standard sends the CRC low byte first.
    AppendWord(frame, crc, !invertErrorCheck);
}

void AppendLrc(TKroBuffer &frame)
{
    AppendByte(frame, Lrc(frame));
}

bool CheckCrc(const TKroBuffer &reply, bool invertErrorCheck)
{
    // Fewer than two bytes cannot hold a CRC.
    if (reply.size() < 2)
        return false;
    TKroBuffer expected;
    // The CRC of all bytes but the last two is laid out in the same byte order AppendCrc uses, so
    // comparing it with the tail checks both the value and the order.
    AppendWord(expected, Crc16Modbus(reply, 1, -2), !invertErrorCheck);
    return reply.endsWith(expected);
}

bool CheckLrc(const TKroBuffer &reply)
{
    // An empty frame has no LRC byte; otherwise the last byte must equal the LRC of the bytes
    // before it.
    if (reply.isEmpty())
        return false;
    return quint8(reply.back()) == Lrc(reply, 1, -1);
}

TKroModbus_CheckResponseError CheckErrorCheck(const ModbusFraming &framing, const TKroBuffer &reply)
{
    switch (framing.medium) {
    case kmmModbusAscii: return CheckLrc(reply) ? kmeNone : kmeAscii_Lrc_Fatal;
    case kmmModbusRtu:
    case kmmTcpIp: return CheckCrc(reply, framing.invertErrorCheck) ? kmeNone : kmeRtu_Crc_Fatal;
    // Modbus TCP and radio frames carry no checksum, so they pass this step unchecked.
    case kmmModbusTcp:
    case kmmRadio: break;
    }
    return kmeNone;
}

int ExpectedResponseLength(const ModbusFraming &framing, int requestLengthAsSent, int dataLength)
{
    // n is the PDU of a normal reply, and each medium adds its framing. For an RTU read of two
    // registers, dataLength 5 gives n = 6 and 9 bytes: address, PDU and CRC. ASCII gives 2×6+7 =
    // 19: ":", the address and PDU digits, two LRC digits and CR LF. Modbus TCP adds the MBAP
    // header and the unit id, giving 13.
    const int n = dataLength + 1; // function code and data
    int length = n;
    switch (framing.medium) {
    case kmmModbusAscii: length = 2 * n + 7; break;
    case kmmModbusRtu:
    case kmmTcpIp: length = n + 3; break;
    case kmmModbusTcp: length = n + 7; break;
    case kmmRadio: length = n; break;
    }
    // With echo suppression the request comes back first, so its whole length as sent is waited
    // for as well.
    if (framing.serialEcho && IsSerialMedium(framing.medium))
        length += requestLengthAsSent;
    return length;
}

int TcpLengthField(int dataLength)
{
    return dataLength + 2;
}

int CheckByteCount(TKroModbus_Medium medium)
{
    switch (medium) {
    case kmmModbusAscii: return 1;
    case kmmModbusRtu:
    case kmmTcpIp: return 2;
    case kmmModbusTcp:
    case kmmRadio: break;
    }
    return 0;
}

TKroModbus_CheckResponseError CheckResponseHeader(const ModbusFraming &framing, const TKroBuffer &request,
                                                  int &requestPosition, const TKroBuffer &reply,
                                                  int &replyPosition, int dataLength)
{
    // On the serial media only the address byte is compared.
    switch (framing.medium) {
    case kmmModbusAscii:
    case kmmModbusRtu:
    case kmmTcpIp:
        return MatchByte(request, reply, requestPosition, replyPosition) ? kmeNone : kmeRtu_SlaveAddress_Fatal;
    case kmmModbusTcp: {
        // A different transaction id is reported as transient, not fatal: the frame can be the
        // late answer to an earlier request.
        if (!MatchWord(request, reply, requestPosition, replyPosition))
            return kmeTcp_TransactionIdentifier_Transient;
        if (!MatchWord(request, reply, requestPosition, replyPosition))
            return kmeTcp_ProtocolIdentifier_Fatal;
        quint16 length = 0;
        // 3 is the length of an exception reply: unit id, function code, exception code.
        if (!ReadFrameWord(reply, replyPosition, length)
            || (length != TcpLengthField(dataLength) && length != 3))
            return kmeTcp_Length_Fatal;
        // The request's own length field is not compared, because the reply's may be the exception
        // length 3. The request position is therefore moved past it by hand before the unit ids
        // are matched.
        requestPosition += 2; // the request's own length field
        return MatchByte(request, reply, requestPosition, replyPosition) ? kmeNone : kmeTcp_UnitIdentifier_Fatal;
    }
    // A radio frame has no header: both positions stay at 1, so the function code is read from the
    // first byte.
    case kmmRadio: break;
    }
    return kmeNone;
}

TKroModbus_CheckResponseError CheckFunctionCodeAndData(const TKroBuffer &request, int &requestPosition,
                                                       const TKroBuffer &reply, int &replyPosition,
                                                       int dataLength, TKroBuffer &data, quint8 &exceptionCode)
{
    data.clear();
    exceptionCode = 0;
    quint8 requested = 0;
    quint8 answered = 0;
    if (!ReadFrameByte(request, requestPosition, requested))
        return kmeFunctionCode_Fatal;
    if (!ReadFrameByte(reply, replyPosition, answered))
        return kmeData_Fatal;
    // A matching code means a normal reply, and the data follow it.
    if (answered == requested)
        return takeData(reply, replyPosition, dataLength, data);
    // Any code other than the request's code, with or without the exception bit, is neither a
    // normal nor an exception reply.
    if (answered != quint8(requested | kExceptionBit))
        return kmeFunctionCode_Fatal;
    if (!ReadFrameByte(reply, replyPosition, exceptionCode))
        return kmeExceptionCode_Fatal;
    // An acknowledge reply still yields the data after its exception code, and exceptionCode keeps
    // 5 so the caller can tell it apart.
    if (exceptionCode == kAcknowledge)
        return takeData(reply, replyPosition, dataLength, data);
    // ExceptionCodeResult turns every other code into its result; exceptionCode keeps the raw code
    // for the caller.
    return ExceptionCodeResult(exceptionCode);
}

TKroModbus_CheckResponseError CheckResponse(const ModbusFraming &framing, const TKroBuffer &requestAsSent,
                                            const TKroBuffer &reply, int dataLength, TKroBuffer &data,
                                            quint8 &exceptionCode)
{
    data.clear();
    exceptionCode = 0;
    // No bytes at all means no reply arrived, which is reported as a transient result.
    if (reply.isEmpty())
        return kmeReceiveResponse_Transient;

    TKroBuffer binaryReply = reply;
    if (framing.medium == kmmModbusAscii && !DecodeAsciiAdu(binaryReply))
        return kmeDecodeAsciiAdu_Fatal;
    // The checksum is verified before anything else, so a garbled frame is reported as a checksum
    // error even when its address or function code also looks wrong.
    if (const auto result = CheckErrorCheck(framing, binaryReply); result != kmeNone)
        return result;

    TKroBuffer binaryRequest = requestAsSent;
    // The request as sent is still ASCII text; once decoded, its header and function code can be
    // compared byte by byte with the decoded reply.
    if (framing.medium == kmmModbusAscii && !DecodeAsciiAdu(binaryRequest))
        return kmeDecodeAsciiAdu_Fatal;

    // The check bytes are verified; header and data come from the bytes before them only.
    binaryReply.chop(CheckByteCount(framing.medium));
    int requestPosition = 1;
    int replyPosition = 1;
    if (const auto result = CheckResponseHeader(framing, binaryRequest, requestPosition, binaryReply,
                                                replyPosition, dataLength);
        result != kmeNone)
        return result;
    return CheckFunctionCodeAndData(binaryRequest, requestPosition, binaryReply, replyPosition, dataLength,
                                    data, exceptionCode);
}

ReplyLength NextReplyLength(const ModbusFraming &framing, const TKroBuffer &requestAsSent, int dataLength,
                            const TKroBuffer &received)
{
    const int echo = echoLength(framing, requestAsSent);
    const int size = int(received.size());
    // The function code that an exception reply to this request would carry.
    const quint8 exceptionCode = quint8(requestFunctionCode(framing, requestAsSent) | kExceptionBit);
    // The default is the whole normal reply, already final. The cases below shorten it for an
    // exception reply, or defer it until the bytes that tell which kind have arrived.
    ReplyLength length{ExpectedResponseLength(framing, int(requestAsSent.size()), dataLength), true};

    switch (framing.medium) {
    case kmmModbusRtu:
    case kmmTcpIp:
        // The address and function code must be in before an exception can be recognised; the
        // 0-based index echo+1 is the function code. Example: with no echo, 2 bytes received and a
        // second byte of 0x83 for request code 3 give 5 bytes.
        if (size < echo + 2)
            length = {echo + 2, false};
        else if (quint8(received.at(echo + 1)) == exceptionCode)
            length.bytes = echo + kRtuExceptionBytes;
        break;
    case kmmModbusAscii:
        // Five characters cover ":", the address digits and the function code digits; the function
        // code's digits start at the 1-based position echo+4.
        if (size < echo + 5) {
            length = {echo + 5, false};
        } else {
            int position = echo + 4;
            quint8 code = 0;
            if (ReadFrameHexByte(received, position, code) && code == exceptionCode)
                length.bytes = echo + kAsciiExceptionChars;
        }
        break;
    case kmmModbusTcp:
        if (size < kMbapHeaderBytes) {
            length = {kMbapHeaderBytes, false};
        } else {
            // The MBAP header's last word, at position 5, is the length of the rest of the reply:
            // a field of 5 gives 11 bytes.
            int position = 5;
            quint16 field = 0;
            ReadFrameWord(received, position, field);
            // A length no reply can have is not waited for; the check chain refuses it.
            length.bytes = (field < 2 || field > kMaxMbapLength) ? size : kMbapHeaderBytes + field;
        }
        break;
    case kmmRadio: break;
    }
    // In every case, never more than kMaxReplyBytes are asked for.
    length.bytes = qMin(length.bytes, kMaxReplyBytes);
    return length;
}

int LateTcpReplyLength(const ModbusFraming &framing, const TKroBuffer &requestAsSent, const TKroBuffer &received)
{
    if (framing.medium != kmmModbusTcp || received.size() < kMbapHeaderBytes || requestAsSent.size() < 2)
        return 0;
    // Reads a high-byte-first word at a 0-based index, unlike the 1-based frame readers.
    auto word = [](const TKroBuffer &bytes, int at) {
        return quint16((quint8(bytes.at(at)) << 8) | quint8(bytes.at(at + 1)));
    };
    // The same transaction id means this request's own reply, and a nonzero protocol id is not a
    // Modbus TCP reply; both are left to the check chain.
    if (word(received, 0) == word(requestAsSent, 0) || word(received, 2) != 0)
        return 0;
    const int field = word(received, 4);
    if (field < 2 || field > kMaxMbapLength)
        return 0;
    // Example: a length field of 6 gives a late reply of 12 bytes.
    return kMbapHeaderBytes + field;
}
