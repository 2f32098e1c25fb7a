#pragma once

// The link set-up the benchmarks of the request engine share: settings for a link to the
// simulator on 127.0.0.1, the program's transports, and requests that raise no error dialog.

#include "BenchServices.h"

#include "link/KroModbus.h"
#include "platform/IWaiter.h"
#include "platform/transport/TransportFactory.h"

#include <cstdio>
#include <memory>

namespace q740::bench {

// A TCP link (Modbus TCP or RTU frames over TCP) without transmission delay, one attempt, 1 s
// time-out.
inline TKroModbus_Settings tcpLinkSettings(TKroModbus_Medium medium, quint16 port)
{
    TKroModbus_Settings settings;
    settings.Medium = medium;
    settings.TcpHost = QStringLiteral("127.0.0.1");
    settings.TcpPort = port;
    settings.Delay.BetweenCommands = 0;
    settings.Timeout.Response = 1000;
    settings.MaxAttempts = 1;
    return settings;
}

// The program's serial and TCP transports on this waiter.
inline TKroModbus::TransportFactory programTransports(IWaiter &waiter)
{
    return [&waiter](LinkMedium medium) { return std::shared_ptr<ILinkTransport>(createLinkTransport(medium, waiter)); };
}

// Request settings under which a failed request is ignored without an error event.
inline TKroModbus_RequestSettings quietRequests()
{
    TKroModbus_RequestSettings quiet;
    quiet.Options = TKroModbus_Options(kmoAutoIgnoreError);
    return quiet;
}

} // namespace q740::bench
