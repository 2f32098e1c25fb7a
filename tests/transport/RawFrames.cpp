/*
 * Builds raw Modbus frames byte by byte: the PDUs for reads (function 3) and writes (function 16),
 * with words in big-endian order, and the frame around a PDU for each medium. It also gives the
 * medium names the simulator logs.
 */
#include "RawFrames.h"

namespace q740::test {

const char *simMediumName(SimMedium medium)
{
    switch (medium) {
    case SimMedium::Tcp:
        return "tcp";
    case SimMedium::RtuTcp:
        return "rtutcp";
    case SimMedium::Rtu:
        return "rtu";
    }
    return "?";
}

// Modbus RTU CRC-16: starts at 0xFFFF, uses the reflected polynomial 0xA001 and appends the low
// byte first.
QByteArray withCrc(QByteArray frame)
{
    quint16 crc = 0xFFFF;
    for (char byte : std::as_const(frame)) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

static void appendWord(QByteArray &bytes, quint16 word)
{
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}

QByteArray readPdu(quint16 address, quint16 count)
{
    QByteArray pdu(1, char(3));
    appendWord(pdu, address);
    appendWord(pdu, count);
    return pdu;
}

// For example, writePdu(0x1000, {0x1234, 0xABCD}) gives 10 1000 0002 04 1234 ABCD; the fifth byte
// is the byte count, twice the register count.
QByteArray writePdu(quint16 address, const QList<quint16> &values)
{
    QByteArray pdu(1, char(16));
    appendWord(pdu, address);
    appendWord(pdu, quint16(values.size()));
    pdu.append(char(values.size() * 2));
    for (quint16 value : values)
        appendWord(pdu, value);
    return pdu;
}

QByteArray adu(SimMedium medium, quint16 transactionId, quint8 unit, const QByteArray &pdu)
{
    // The MBAP length field counts the unit byte plus the PDU, so a 5-byte PDU gives 6. RTU frames
    // ignore transactionId.
    if (medium == SimMedium::Tcp) {
        QByteArray frame;
        appendWord(frame, transactionId);
        appendWord(frame, 0);
        appendWord(frame, quint16(pdu.size() + 1));
        frame.append(char(unit));
        return frame + pdu;
    }
    return withCrc(QByteArray(1, char(unit)) + pdu);
}

} // namespace q740::test
