#pragma once

// The start the benchmarks that read a drive through the program's session share: the drive
// simulator on Modbus TCP with one drive, and the session's link open to it.

#include "BenchLink.h"
#include "BenchSim.h"

#include "session/DriveSession.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace q740::bench {

// The drive the monitoring benchmarks read: the motor running from the line.
inline const QStringList kRunningMotor = {QStringLiteral("set 1 0x0002 2"), QStringLiteral("set 1 0x0005 3"),
                                          QStringLiteral("set 1 0x2502 4500"), QStringLiteral("set 1 0x2501 1")};

// Starts sim on Modbus TCP with drive 1, running commands ("fault 1 21") at its start, and opens
// session's link to it. False, with a message naming program, when either fails.
inline bool openOnSimulator(BenchSimulator &sim, DriveSession &session, const QStringList &commands, const char *program)
{
    QStringList arguments = {QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"),
                             QStringLiteral("--quiet")};
    for (const QString &line : commands)
        arguments << QStringLiteral("--cmd") << line;
    if (!sim.start(arguments)) {
        std::fprintf(stderr, "%s: the drive simulator did not start\n", program);
        return false;
    }
    if (!session.open(tcpLinkSettings(kmmModbusTcp, sim.tcpPort()))) {
        std::fprintf(stderr, "%s: cannot open the link: %s\n", program, qPrintable(session.Link().OpenErrorText()));
        return false;
    }
    return true;
}

} // namespace q740::bench
