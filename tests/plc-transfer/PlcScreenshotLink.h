#pragma once

// What the PLC editor's picture-saving programs share: the drive simulator started on TCP and a
// drive session online to it, with the waiter the program can watch.

#include "bench/BenchSim.h"
#include "platform/IPrompt.h"
#include "platform/ISettingsStore.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"
#include "support/WatchingWaiter.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace q740::test {

class PlcScreenshotLink
{
public:
    // store: where the link settings go (the program's settings); prompt: the session's messages.
    PlcScreenshotLink(ISettingsStore &store, IPrompt &prompt) : m_store(store), m_prompt(prompt)
    {
        controller.setSleep([](int) {});
    }

    // Starts the simulator with one unit, running commands ("set 1 0x0002 3") at its start, points
    // the link settings at it and goes online. False, with a message naming program, when the
    // simulator does not start or does not answer.
    bool open(const QStringList &commands, const char *program)
    {
        if (!m_sim.startTcpUnit(commands)) {
            std::fprintf(stderr, "%s: the drive simulator did not start\n", program);
            return false;
        }
        bench::writeLoopbackTcpLink(m_store, m_sim.tcpPort());
        m_store.writeText(bench::linkSettingsKey(), QStringLiteral("ModbusTcp_RequestDelay"), QStringLiteral("0"));
        if (!controller.GoOnlineWithoutWindow()) {
            std::fprintf(stderr, "%s: cannot reach the simulator\n", program);
            return false;
        }
        return true;
    }

private:
    // First member: the simulator outlives the session.
    bench::BenchSimulator m_sim;
    ISettingsStore &m_store;
    IPrompt &m_prompt;

public:
    WatchingWaiter waiter;
    DriveSession session{waiter, m_prompt};
    SerialSetupController controller{session, m_store};
};

} // namespace q740::test
