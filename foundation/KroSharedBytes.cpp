// KroShared: byte strings (big-endian words).

#include "foundation/KroShared.h"

// Appends the low eight bits as one raw byte; AppendWord and the checksums build on this byte
// order.
void AppendByte(TKroBuffer &buffer, quint8 value)
{
    buffer.append(char(value));
}

// Writes two uppercase hex characters, high nibble first; for example 0x3C appends "3C".
void AppendHexByte(TKroBuffer &buffer, quint8 value)
{
    static const char digits[] = "0123456789ABCDEF";
    buffer.append(digits[value >> 4]);
    buffer.append(digits[value & 0x0F]);
}

// Writes the high byte first unless swap is set; for example 0x1234 gives 12 34, or 34 12 with
// swap.
void AppendWord(TKroBuffer &buffer, quint16 value, bool swap)
{
    const quint8 high = quint8(value >> 8);
    const quint8 low = quint8(value & 0xFF);
    AppendByte(buffer, swap ? low : high);
    AppendByte(buffer, swap ? high : low);
}

void AppendBytes(TKroBuffer &buffer, const TKroBuffer &bytes)
{
    buffer.append(bytes);
}

// Positions are 1-based: position 1 reads the first byte and then moves to 2. Outside 1..size the
// value becomes 0, the position stays and the result is false.
bool ReadFrameByte(const TKroBuffer &buffer, int &position, quint8 &value)
{
    if (position >= 1 && position <= buffer.size()) {
        value = quint8(buffer.at(position - 1));
        ++position;
        return true;
    }
    value = 0;
    return false;
}

bool ReadFrameWord(const TKroBuffer &buffer, int &position, quint16 &value)
{
    quint8 high = 0;
    quint8 low = 0;
    const bool gotHigh = ReadFrameByte(buffer, position, high);
    // The low byte is read only after the high byte was. If only the high byte was read, position
    // has still moved one past it.
    const bool gotLow = gotHigh && ReadFrameByte(buffer, position, low);
    value = JoinBytes(high, low);
    return gotHigh && gotLow;
}

namespace {

// 0xFF marks a character that is not a hex digit; it can never come from a valid digit.
quint8 hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return quint8(c - '0');
    if (c >= 'A' && c <= 'F')
        return quint8(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return quint8(c - 'a' + 10);
    return 0xFF;
}

} // namespace

// Two characters at position and position+1 must exist. The position then moves by 2 even when the
// pair is not hex; for example "7f" reads as 0x7F.
bool ReadFrameHexByte(const TKroBuffer &buffer, int &position, quint8 &value)
{
    if (position < 1 || position + 1 > buffer.size()) {
        value = 0;
        return false;
    }
    const quint8 high = hexDigit(buffer.at(position - 1));
    const quint8 low = hexDigit(buffer.at(position));
    position += 2;
    // A pair that is not hexadecimal reads as 0.
    value = (high == 0xFF || low == 0xFF) ? 0 : quint8((high << 4) | low);
    return true;
}

// On a mismatch or a failed read the position is put back, so a caller can try another expected
// value at the same place.
bool ExpectByte(const TKroBuffer &buffer, int &position, quint8 value)
{
    const int saved = position;
    quint8 read = 0;
    if (ReadFrameByte(buffer, position, read) && read == value)
        return true;
    position = saved;
    return false;
}

bool ExpectWord(const TKroBuffer &buffer, int &position, quint16 value)
{
    const int saved = position;
    quint16 read = 0;
    if (ReadFrameWord(buffer, position, read) && read == value)
        return true;
    position = saved;
    return false;
}

// On failure both positions are unchanged: positionA is restored here and ExpectByte restores
// positionB.
bool MatchByte(const TKroBuffer &a, const TKroBuffer &b, int &positionA, int &positionB)
{
    const int saved = positionA;
    quint8 value = 0;
    if (ReadFrameByte(a, positionA, value) && ExpectByte(b, positionB, value))
        return true;
    positionA = saved;
    return false;
}

// ReadFrameWord may move positionA by one byte before failing, which is why positionA is restored
// here as well.
bool MatchWord(const TKroBuffer &a, const TKroBuffer &b, int &positionA, int &positionB)
{
    const int saved = positionA;
    quint16 value = 0;
    if (ReadFrameWord(a, positionA, value) && ExpectWord(b, positionB, value))
        return true;
    positionA = saved;
    return false;
}

quint32 ByteMask(int numBytes)
{
    Q_ASSERT(numBytes >= 1 && numBytes <= 4);
    // Four bytes are handled apart because shifting a 32-bit value by 32 is undefined; for example
    // 2 gives 0xFFFF.
    return numBytes >= 4 ? 0xFFFFFFFFu : (quint32(1) << (8 * numBytes)) - 1;
}

// Clears the given bits and cuts the result to numBytes bytes; for example 0x1234FF with bits 0x0F
// and 2 bytes gives 0x34F0.
quint32 ClearBits(quint32 value, quint32 bits, int numBytes)
{
    return (value & ~bits) & ByteMask(numBytes);
}

bool ByteInSet(quint16 code, const KroCharSet &charSet)
{
    // The set only covers byte values, so codes above 255 count as outside it.
    return code <= 255 && charSet.test(code);
}

KroCharSet CharSetOf(const char *characters)
{
    KroCharSet set;
    // A null pointer gives an empty set.
    for (const char *c = characters; c && *c; ++c)
        set.set(quint8(*c));
    return set;
}

// Turns a 1-based end index into the last index to use. A positive end is capped at the length;
// for example with 10 bytes, -2 gives 8.
int ResolveEndIndex(const TKroBuffer &buffer, int end)
{
    const int length = int(buffer.size());
    if (end > 0)
        return qMin(end, length);
    return qMax(0, length + end); // 0: the last byte; -n: leave out the last n bytes
}

int ResolveStartIndex(const TKroBuffer &buffer, int start, int end)
{
    // Start 0 means the first byte, and -n skips n leading bytes (-2 gives 3). The result is then
    // held between 1 and end.
    int first = start > 0 ? start : (start == 0 ? 1 : 1 - start);
    if (first > end)
        first = end;
    return qMax(1, first);
}

// CRC-16 with the reflected polynomial 0xA001 and start value 0xFFFF over bytes first..last. An
// empty buffer returns 0xFFFF. Because first is capped at last, a start past the end still hashes
// the last byte.
quint16 Crc16Modbus(const TKroBuffer &buffer, int start, int end)
{
    const int last = ResolveEndIndex(buffer, end);
    const int first = ResolveStartIndex(buffer, start, last);
    quint16 crc = 0xFFFF;
    if (last == 0)
        return crc;
    for (int i = first; i <= last; ++i) {
        crc ^= quint8(buffer.at(i - 1));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// Returns the two's complement of the 8-bit sum, so the range plus its LRC sums to 0 modulo 256;
// for example bytes 01 02 give 0xFD.
quint8 Lrc(const TKroBuffer &buffer, int start, int end)
{
    const int last = ResolveEndIndex(buffer, end);
    const int first = ResolveStartIndex(buffer, start, last);
    quint8 sum = 0;
    if (last == 0)
        return 0;
    for (int i = first; i <= last; ++i)
        sum = quint8(sum + quint8(buffer.at(i - 1)));
    return quint8(-sum);
}
