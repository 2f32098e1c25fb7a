#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drivesim {

using Bytes = std::vector<uint8_t>;

// How a request reached the simulator; decides the framing of requests and replies.
enum class Medium { Tcp, RtuTcp, Rtu };

const char *mediumName(Medium medium);

// Modbus CRC-16 (polynomial 0xA001, start 0xFFFF); on the wire the low byte goes first.
uint16_t crc16(const uint8_t *data, size_t size);
bool crcOk(const uint8_t *frame, size_t size);
void appendCrc(Bytes &frame);

// Length of a complete RTU request that starts with these bytes (address and function code
// first), or 0 when it cannot be told yet or the function has no fixed layout.
size_t rtuRequestLength(const uint8_t *data, size_t size);

// What the log and the fault rules need to know of one request.
struct RequestInfo
{
    int unit = -1;
    int function = -1;
    int address = -1;   // first register or coil; -1 when the function has none
    int count = 0;      // registers or coils the request touches
    bool wellFormed = false; // the PDU is as long as its function and byte count say
};

// pdu: function code and data (no address, MBAP header or CRC).
RequestInfo describeRequest(int unit, const uint8_t *pdu, size_t size);

// An exception reply to request (whole frame as received) with the given code (1..255).
Bytes exceptionReply(Medium medium, const Bytes &request, uint8_t code);

std::string toHex(const uint8_t *data, size_t size);

// "0x1A2B" or decimal; nothing else (no octal surprise for "010").
std::optional<long> parseNumber(const std::string &text);

} // namespace drivesim
