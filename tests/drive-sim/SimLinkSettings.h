#pragma once

// Link settings that reach the drive simulator on one of its media, with the short waits of tests:
// no transmission delay, 20 ms after a failed attempt, a connect time-out of 2 s.

#include "RawFrames.h"

#include "link/KroModbusSettings.h"

namespace q740::test {

inline TKroModbus_Settings SimLinkSettings(SimMedium medium, quint16 tcpPort, quint16 rtuTcpPort, const QString &pty,
                                           quint32 responseMs)
{
    TKroModbus_Settings s;
    s.Delay.BetweenCommands = 0;
    s.Delay.TransientError = 20;
    s.Timeout.Response = responseMs;
    s.Timeout.Connect = 2000;
    switch (medium) {
    case SimMedium::Tcp:
        s.Medium = kmmModbusTcp;
        s.TcpHost = QStringLiteral("127.0.0.1");
        s.TcpPort = tcpPort;
        break;
    case SimMedium::RtuTcp:
        s.Medium = kmmTcpIp;
        s.TcpHost = QStringLiteral("127.0.0.1");
        s.TcpPort = rtuTcpPort;
        break;
    case SimMedium::Rtu:
        s.Medium = kmmModbusRtu;
        s.SerialDevice = pty;
        s.SerialBaud = 19200;
        break;
    }
    return s;
}

} // namespace q740::test
