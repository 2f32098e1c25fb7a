#pragma once

// Header only: the test support library links the platform alone, while this needs the link.

#include "link/KroModbus.h"
#include "support/FakeTransport.h"

#include <memory>

namespace q740::test {

// An RTU line with a 100 ms response time-out; by default 19200 Bd, 25 ms between requests and
// 200 ms after a transient error, the timings the scripted-line tests count their waits in.
inline TKroModbus_Settings scriptedLineSettings(quint32 baud = 19200, quint32 betweenMs = 25, quint32 transientMs = 200)
{
    TKroModbus_Settings s;
    s.Medium = kmmModbusRtu;
    s.SerialBaud = baud;
    s.Delay.BetweenCommands = betweenMs;
    s.Delay.TransientError = transientMs;
    s.Timeout.Response = 100;
    return s;
}

// Opens link on the scripted transport with scriptedLineSettings().
inline bool openScriptedLine(TKroModbus &link, const std::shared_ptr<FakeTransport> &fake)
{
    link.setTransportFactory([fake](LinkMedium) { return fake; });
    return link.Open(scriptedLineSettings());
}

} // namespace q740::test
