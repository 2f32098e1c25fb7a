/*
 * Holds a Modbus link's settings and turns them into what the serial or TCP transport and the
 * settings window need. The numeric text setters parse input through parseUnsigned and
 * setFromText, and a field keeps its old value when the text is not valid. The keyword setters
 * pick the parity or stop bits by substring. GetLinkParams builds transport parameters and refuses
 * formats that the serial transport cannot set. WireTimeMs derives a transmit time from the same
 * baud and format fields.
 */
#include "link/KroModbusSettings.h"

#include <limits>

namespace {

// A whole decimal number (blanks around it allowed) from 0 to maxValue.
bool parseUnsigned(const QString &text, quint64 maxValue, quint64 &value)
{
    // toULongLong in base 10 sets ok to false on text that is not a number, so such input returns
    // false and leaves value untouched.
    bool ok = false;
    const qulonglong parsed = text.trimmed().toULongLong(&ok, 10);
    if (!ok || parsed > maxValue)
        return false;
    value = parsed;
    return true;
}

// Field must be an unsigned integer type, since its numeric_limits maximum is the upper bound. For
// the quint16 TcpPort, "70000" is refused and the port stays as it was.
template<typename Field>
void setFromText(Field &field, const QString &text)
{
    quint64 value = 0;
    if (parseUnsigned(text, std::numeric_limits<Field>::max(), value))
        field = Field(value);
}

} // namespace

// Assigning a default-built object resets every field to its member initializer, including the
// strings and the nested delay and time-out structs.
void TKroModbus_Settings::Clear()
{
    *this = TKroModbus_Settings();
}

bool TKroModbus_Settings::GetSerialEcho() const
{
    return IsSerialMedium(Medium) && SerialEcho;
}

bool TKroModbus_Settings::GetSerialParity(q740::LinkParity &parity) const
{
    // Mark and space break out of the switch and return false, which leaves parity as the caller
    // had it.
    switch (SerialParity) {
    case mspNone: parity = q740::LinkParity::None; return true;
    case mspEven: parity = q740::LinkParity::Even; return true;
    case mspOdd: parity = q740::LinkParity::Odd; return true;
    case mspMark:
    case mspSpace: break;
    }
    return false;
}

QString TKroModbus_Settings::GetSerialPortName() const
{
    // Trimmed so that a device name made only of blanks counts as empty; with the default
    // SerialPort of 1 and no device, the name is "COM1".
    const QString device = SerialDevice.trimmed();
    return device.isEmpty() ? QStringLiteral("COM%1").arg(SerialPort) : device;
}

bool TKroModbus_Settings::GetSerialStopBits(int &stopBits) const
{
    switch (SerialStopBits) {
    case msbOne: stopBits = 1; return true;
    case msbTwo: stopBits = 2; return true;
    case msbOneAndOneHalf: break;
    }
    return false;
}

void TKroModbus_Settings::SetBetweenCommandsText(const QString &text)
{
    setFromText(Delay.BetweenCommands, text);
}

void TKroModbus_Settings::SetSerialBaudText(const QString &text)
{
    setFromText(SerialBaud, text);
}

void TKroModbus_Settings::SetTcpPortText(const QString &text)
{
    setFromText(TcpPort, text);
}

void TKroModbus_Settings::SetResponseTimeoutText(const QString &text)
{
    setFromText(Timeout.Response, text);
}

void TKroModbus_Settings::SetSerialParityText(const QString &text)
{
    // Keywords are tried in table order and the first one contained wins. "None" contains "no" and
    // so gives mspNone; text that holds no keyword leaves the parity as it was.
    static const struct
    {
        const char *keyword;
        TKroModbus_SerialParity parity;
    } keywords[] = {{"even", mspEven}, {"mark", mspMark}, {"no", mspNone}, {"odd", mspOdd}, {"space", mspSpace}};
    for (const auto &k : keywords) {
        if (text.contains(QLatin1String(k.keyword), Qt::CaseInsensitive)) {
            SerialParity = k.parity;
            return;
        }
    }
}

void TKroModbus_Settings::SetSerialStopBitsText(const QString &text)
{
    // "1.5" must come before "1", because any text that contains "1.5" also contains "1". So "1.5
    // stop bits" gives msbOneAndOneHalf, and "1" alone gives msbOne.
    static const struct
    {
        const char *keyword;
        TKroModbus_SerialStopBits stopBits;
    } keywords[] = {{"1.5", msbOneAndOneHalf}, {"1", msbOne}, {"2", msbTwo}};
    for (const auto &k : keywords) {
        if (text.contains(QLatin1String(k.keyword))) {
            SerialStopBits = k.stopBits;
            return;
        }
    }
}

bool TKroModbus_Settings::GetLinkParams(q740::LinkParams &params, QString &reason) const
{
    // Reset first so that the fields of the other medium stay at their defaults.
    params = q740::LinkParams();
    if (IsSerialMedium(Medium)) {
        params.medium = q740::LinkMedium::Serial;
        params.portName = GetSerialPortName();
        // Clamped to qint32's maximum for the signed rate field; any SerialBaud up to 2147483647
        // passes through unchanged.
        params.baudRate = qint32(qMin<quint32>(SerialBaud, quint32(std::numeric_limits<qint32>::max())));
        if (!GetSerialParity(params.parity)) {
            reason = QStringLiteral("Mark and space parity are not supported on this system.");
            return false;
        }
        if (!GetSerialStopBits(params.stopBits)) {
            reason = QStringLiteral("1.5 stop bits are not supported on this system.");
            return false;
        }
        // ASCII framing uses 7 data bits and RTU uses 8.
        params.dataBits = Medium == kmmModbusAscii ? 7 : 8;
        // True only for RS-485; RS-232 and RS-422 give false.
        params.rs485Direction = GetSerialInterface();
        return true;
    }
    if (IsTcpMedium(Medium)) {
        params.medium = q740::LinkMedium::Tcp;
        params.host = GetTcpHost();
        params.tcpPort = TcpPort;
        params.connectTimeoutMs = Timeout.Connect;
        return true;
    }
    // A medium that is neither serial nor TCP, such as kmmRadio, ends here with the
    // kmeMedium_Fatal text as the reason.
    reason = CheckResponseErrorText(kmeMedium_Fatal);
    return false;
}

quint32 TKroModbus_Settings::WireTimeMs(int bytes) const
{
    // A TCP medium, a baud rate of zero (which would divide by zero) or no bytes give 0.
    if (!IsSerialMedium(Medium) || SerialBaud == 0 || bytes <= 0)
        return 0;
    // Start bit, data bits, parity bit, stop bits (1.5 counted as 2).
    const quint64 dataBits = Medium == kmmModbusAscii ? 7 : 8;
    const quint64 parityBits = SerialParity == mspNone ? 0 : 1;
    const quint64 stopBits = SerialStopBits == msbOne ? 1 : 2;
    const quint64 bits = quint64(bytes) * (1 + dataBits + parityBits + stopBits);
    // Division rounded up. With 8 data bits, no parity and one stop bit, a byte is 10 bits, so 10
    // bytes at 9600 baud are 100 bits and (100000 + 9599) / 9600 = 11 ms.
    const quint64 ms = (bits * 1000 + SerialBaud - 1) / SerialBaud;
    // Computed in 64 bits and then clamped, so a large byte count at a low baud rate cannot wrap
    // the 32-bit result.
    return quint32(qMin<quint64>(ms, std::numeric_limits<quint32>::max()));
}
