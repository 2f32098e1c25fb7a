#pragma once

#include "platform/ILinkTransport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << bytes.toHex(' ').toStdString();
}

namespace q740 {
class IWaiter;
}

namespace q740::test {

// The three ways the simulator can be reached.
enum class SimMedium { Tcp, RtuTcp, Rtu };

const char *simMediumName(SimMedium medium); // as the simulator logs it: "tcp", "rtutcp", "rtu"

// Hand-built Modbus frames, so the transports are tested without the request engine.
QByteArray withCrc(QByteArray frame);
QByteArray readPdu(quint16 address, quint16 count);
QByteArray writePdu(quint16 address, const QList<quint16> &values);
// The application data unit of pdu on a medium: MBAP header for Modbus TCP, address and CRC for RTU.
QByteArray adu(SimMedium medium, quint16 transactionId, quint8 unit, const QByteArray &pdu);

} // namespace q740::test
