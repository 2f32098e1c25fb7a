#pragma once

// Modbus framing as pure functions: request frames for each medium, the two checksums, ASCII
// encoding, reply lengths and the check chain of a received reply. Nothing here waits or
// touches a transport; the request engine (TKroModbus) calls these once per attempt.
// Positions in frames count from 1; words go high byte first.

#include "foundation/KroShared.h"
#include "link/KroModbusTypes.h"

// What framing needs to know of the link and the request.
struct ModbusFraming
{
    TKroModbus_Medium medium = kmmModbusRtu;
    bool invertErrorCheck = false; // kmoInvertErrorCheck in force: CRC high byte first
    bool serialEcho = false;       // echo suppression in force (only ever on a serial medium)
    quint16 transactionId = 0;     // Modbus TCP only
};

// A reply longer than this is never taken in; the longest legal reply (ASCII, with echo) is
// about half of it.
constexpr int kMaxReplyBytes = 1027;
// The longest request or reply PDU Modbus allows (function code and data).
constexpr int kMaxPduBytes = 253;

// Binary frame of a request (before ASCII encoding).
TKroBuffer BuildRequestAdu(const ModbusFraming &framing, quint8 deviceAddress, quint8 functionCode,
                           const TKroBuffer &requestData);

// ":" + two upper-case hexadecimal digits per byte + CR LF.
void EncodeAsciiAdu(TKroBuffer &frame);
// The reverse; false unless the frame begins with ":" and ends with CR LF. A pair that is not
// hexadecimal gives 0 (the LRC then fails); a single character left over is ignored.
bool DecodeAsciiAdu(TKroBuffer &frame);

// CRC-16/Modbus of the frame, low byte first (high byte first when inverted).
void AppendCrc(TKroBuffer &frame, bool invertErrorCheck);
void AppendLrc(TKroBuffer &frame);
// True when the last two bytes are the CRC of all bytes before them (in the same byte order).
bool CheckCrc(const TKroBuffer &reply, bool invertErrorCheck);
// True when the last byte is the LRC of all bytes before it (decoded ASCII).
bool CheckLrc(const TKroBuffer &reply);
// The checksum step of the check chain for the medium (reply decoded already for ASCII).
TKroModbus_CheckResponseError CheckErrorCheck(const ModbusFraming &framing, const TKroBuffer &reply);

// Reply bytes to wait for: from the length of the request frame as sent and DataLength (data
// bytes after the function code of a normal reply); the echo is included when suppressed.
int ExpectedResponseLength(const ModbusFraming &framing, int requestLengthAsSent, int dataLength);
// The MBAP length field for DataLength data bytes (unit id and function code come on top).
int TcpLengthField(int dataLength);
// Check bytes at the end of a frame of the medium (decoded ASCII for kmmModbusAscii).
int CheckByteCount(TKroModbus_Medium medium);

// Compares the reply's header with the request's (binary frames); advances both positions.
TKroModbus_CheckResponseError CheckResponseHeader(const ModbusFraming &framing, const TKroBuffer &request,
                                                  int &requestPosition, const TKroBuffer &reply,
                                                  int &replyPosition, int dataLength);
// Function code and data: the DataLength bytes after the function code (or after the code 5 of
// an "acknowledge" exception reply), or the result of the exception code. The reply must not
// hold its check bytes any more, so data are never taken from them.
TKroModbus_CheckResponseError CheckFunctionCodeAndData(const TKroBuffer &request, int &requestPosition,
                                                       const TKroBuffer &reply, int &replyPosition,
                                                       int dataLength, TKroBuffer &data, quint8 &exceptionCode);

// The whole check chain of one received reply (echo removed already, as received otherwise):
// checksum, header, function code and data. On kmeNone, data holds the reply data.
// exceptionCode is the code of an exception reply, 0 otherwise.
TKroModbus_CheckResponseError CheckResponse(const ModbusFraming &framing, const TKroBuffer &requestAsSent,
                                            const TKroBuffer &reply, int dataLength, TKroBuffer &data,
                                            quint8 &exceptionCode);

// How many bytes (echo included) make the reply complete, judged from what has arrived so far.
// When final is false, more must arrive before the length is known (the first bytes tell an
// exception reply, or the MBAP header its length); ask again once `bytes` have arrived.
struct ReplyLength
{
    int bytes = 0;
    bool final = true;
};
ReplyLength NextReplyLength(const ModbusFraming &framing, const TKroBuffer &requestAsSent, int dataLength,
                            const TKroBuffer &received);

// Modbus TCP: the whole length of a reply at the front of `received` that carries another
// transaction id than the request, the late answer to an earlier request; 0 when the front is
// this request's reply, not Modbus TCP, or not yet known. A header no reply can have gives 0 too,
// so that the check chain refuses it.
int LateTcpReplyLength(const ModbusFraming &framing, const TKroBuffer &requestAsSent, const TKroBuffer &received);
