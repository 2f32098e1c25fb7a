#pragma once

// Header only: the test support library links the platform alone, while this needs the link.

#include "link/KroModbus.h"
#include "support/FakeTransport.h"

#include <memory>

namespace q740::test {

// An RTU line at 19200 Bd: 25 ms between requests, 200 ms after a transient error and a 100 ms
// response time-out, the timings the scripted-line tests count their waits in.
inline TKroModbus_Settings scriptedLineSettings()
{
    TKroModbus_Settings s;
    s.Medium = kmmModbusRtu;
    s.SerialBaud = 19200;
    s.Delay.BetweenCommands = 25;
    s.Delay.TransientError = 200;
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
