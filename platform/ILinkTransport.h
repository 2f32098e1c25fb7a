#pragma once

#include "platform/IWaiter.h"

#include <QByteArray>
#include <QString>

namespace q740 {

enum class LinkMedium { Serial, Tcp };
enum class LinkParity { None, Odd, Even };

// Everything a transport needs to open its medium; plain values, filled from the link settings.
struct LinkParams
{
    LinkMedium medium = LinkMedium::Serial;

    // Serial line.
    QString portName;          // device path ("/dev/ttyUSB0") or a name the platform knows
    qint32 baudRate = 19200;
    LinkParity parity = LinkParity::None;
    int stopBits = 1;          // 1 or 2
    int dataBits = 8;          // 8, or 7 for Modbus ASCII
    bool rs485Direction = false; // drive RTS for the RS-485 transmitter while sending

    // TCP gateway.
    QString host;
    quint16 tcpPort = 502;
    quint32 connectTimeoutMs = 5000;
};

// One physical connection to the drive(s). It moves bytes and nothing else: framing,
// reply lengths, retries and time-outs belong to the request engine. Every wait pumps the
// message loop through the waiter, so a caller-owned cancel flag can end it.
class ILinkTransport
{
public:
    virtual ~ILinkTransport() = default;

    virtual bool open(const LinkParams &params) = 0;
    // Why the last open or send failed, worded for the user.
    virtual QString errorText() const = 0;
    virtual void close() = 0;
    // False once the medium is gone (port unplugged, transport closed).
    virtual bool isActive() const = 0;
    // Drops every byte received so far.
    virtual void clearInput() = 0;
    virtual bool send(const QByteArray &bytes) = 0;
    // Waits until at least count bytes are available, the deadline passes or *cancel is set.
    virtual WaitEnd waitForBytes(int count, quint32 timeoutMs, const bool *cancel) = 0;
    virtual int bytesAvailable() const = 0;
    virtual QByteArray read(int maxBytes) = 0;
    // Connections made since open. A transport that connects anew by itself (a gateway's TCP
    // connection made again before a send) counts up, since nothing sent on an earlier connection
    // is answered on a new one; a serial line stays at 1.
    virtual int connectionCount() const { return 1; }
};

} // namespace q740
