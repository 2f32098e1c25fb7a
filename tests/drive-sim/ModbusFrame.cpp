/*
 * Frames and inspects Modbus traffic for the drive simulator. It computes and checks the CRC-16 of
 * RTU frames, finds the length of an RTU request from its first bytes, and summarises a request
 * PDU for the log and the fault rules. It also builds exception replies in TCP or RTU framing and
 * provides hex and number text helpers. The functions hold no state and take raw byte pointers
 * with sizes. The RTU helpers expect the unit address and function code as the first two bytes.
 */
#include "ModbusFrame.h"

#include <cctype>

namespace drivesim {

const char *mediumName(Medium medium)
{
    switch (medium) {
    case Medium::Tcp:
        return "tcp";
    case Medium::RtuTcp:
        return "rtutcp";
    case Medium::Rtu:
        return "rtu";
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer.
    return "?";
}

uint16_t crc16(const uint8_t *data, size_t size)
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

bool crcOk(const uint8_t *frame, size_t size)
{
    // A frame needs at least one byte before its two CRC bytes.
    if (size < 3)
        return false;
    const uint16_t crc = crc16(frame, size - 2);
    // The stored CRC is low byte at size-2 and high byte last.
    return frame[size - 2] == (crc & 0xFF) && frame[size - 1] == (crc >> 8);
}

void appendCrc(Bytes &frame)
{
    const uint16_t crc = crc16(frame.data(), frame.size());
    frame.push_back(uint8_t(crc & 0xFF));
    frame.push_back(uint8_t(crc >> 8));
}

size_t rtuRequestLength(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    switch (data[1]) {
    // Address, function, four data bytes and two CRC bytes make 8.
    case 1: case 2: case 3: case 4: case 5: case 6: case 8:
        return 8;
    case 22:
        return 10;
    case 15: case 16:
        // The byte count sits at index 6, after address, function, start and quantity. A function
        // 16 write of 2 registers has byte count 4, so 9 + 4 = 13 bytes. The result stays 0 until
        // that byte has arrived.
        return size < 7 ? 0 : 9 + size_t(data[6]);
    case 23:
        // Function 23 carries read start, read count, write start and write count before its byte
        // count at index 10: 11 header bytes, then the data, then 2 CRC bytes.
        return size < 11 ? 0 : 13 + size_t(data[10]);
    default:
        return 0;
    }
}

RequestInfo describeRequest(int unit, const uint8_t *pdu, size_t size)
{
    RequestInfo info;
    info.unit = unit;
    if (size < 1)
        return info;
    info.function = pdu[0];
    // Big-endian 16-bit field starting at pdu[at]; each caller reaches it only after the size
    // check proves both bytes are present.
    const auto word = [&](size_t at) { return int(pdu[at]) << 8 | pdu[at + 1]; };
    switch (info.function) {
    case 1: case 2: case 3: case 4:
        info.wellFormed = size == 5;
        if (info.wellFormed) {
            info.address = word(1);
            info.count = word(3);
        }
        break;
    case 5: case 6:
        info.wellFormed = size == 5;
        if (info.wellFormed) {
            info.address = word(1);
            info.count = 1;
        }
        break;
    case 22:
        info.wellFormed = size == 7;
        if (info.wellFormed) {
            info.address = word(1);
            info.count = 1;
        }
        break;
    case 15: case 16:
        info.wellFormed = size >= 6 && size == 6 + size_t(pdu[5]);
        if (info.wellFormed) {
            info.address = word(1);
            info.count = word(3);
        }
        break;
    case 23:
        info.wellFormed = size >= 10 && size == 10 + size_t(pdu[9]);
        if (info.wellFormed) {
            info.address = word(1);
            info.count = word(3);
        }
        break;
    case 8:
        // Diagnostics names no register, so address stays -1 and count 0.
        info.wellFormed = size == 5;
        break;
    default:
        // Unknown functions go to libmodbus, which answers "illegal function".
        info.wellFormed = true;
        break;
    }
    return info;
}

Bytes exceptionReply(Medium medium, const Bytes &request, uint8_t code)
{
    Bytes reply;
    // Only plain TCP gets an MBAP header; RtuTcp takes the RTU framing with a CRC below.
    if (medium == Medium::Tcp) {
        // Transaction and protocol identifier copied, length 3 (unit, function, code).
        return {request[0], request[1], request[2], request[3], 0x00, 0x03, request[6],
                uint8_t(request[7] | 0x80), code};
    }
    // Unit address, function code with the exception bit set (function 3 becomes 0x83), then the
    // exception code.
    reply = {request[0], uint8_t(request[1] | 0x80), code};
    appendCrc(reply);
    return reply;
}

std::string toHex(const uint8_t *data, size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // Two uppercase digits per byte with no separator: 0x1A becomes "1A".
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text.push_back(digits[data[i] >> 4]);
        text.push_back(digits[data[i] & 0xF]);
    }
    return text;
}

std::optional<long> parseNumber(const std::string &text)
{
    // Empty text and text longer than 12 characters are rejected before any digit is read.
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    size_t at = 0;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        at = 1;
    }
    int base = 10;
    // At least one character must follow the prefix, so "0x" alone stays base 10 and then fails on
    // 'x'.
    if (text.size() > at + 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    // A lone "-" has no digits and is rejected here.
    if (at >= text.size())
        return std::nullopt;
    long value = 0;
    for (; at < text.size(); ++at) {
        const char c = char(std::tolower(static_cast<unsigned char>(text[at])));
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
    }
    // The sign is applied after the digits, so "-0x10" gives -16.
    return negative ? -value : value;
}

} // namespace drivesim
