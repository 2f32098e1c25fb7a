#pragma once

// Header only: the session's link opened on a scripted line of drives that all answer, for the
// main window's rules that reach the drive through the session. Each software-version read (the
// heartbeat's) is logged as "Read:ADDRESS" among the peers' calls and answered as a test scripts
// it. The link is opened under the session, not by it: a test sets DriveOnline and the multi-drop
// setting itself.

#include "session/DriveSession.h"
#include "support/ScriptedLine.h"
#include "support/drive/DriveItemRow.h"
#include "support/drive/FakeDrive.h"

#include <gtest/gtest.h>

#include <functional>

namespace q740::test {

class HeartbeatLine
{
public:
    static constexpr quint16 kVersionRegister = 0x0D01;

    HeartbeatLine(DriveSession &session, IWaiter &waiter, QStringList &calls)
        : m_session(session), m_calls(calls), m_fake(std::make_shared<FakeTransport>(waiter))
    {
        bindDriveItem(deiSoftwareVersion, kVersionRegister);
        m_drive.registers[kVersionRegister] = 125;
        m_drive.onRequest = [this](const DriveRequest &request) { answering(request); };
        EXPECT_TRUE(openScriptedLine(session.Link(), m_fake));
    }

    // Results of the software-version reads, in turn (true once they run out); a failed read is
    // refused by the drive, or finds the port or the connection gone.
    QList<bool> readResults;
    bool goneOnFailedRead = false;
    // Run inside every request (its wait lets other events run).
    std::function<void()> onRead;
    // Busy count seen inside each software-version read.
    QList<int> busyInReads;

private:
    void answering(const DriveRequest &request)
    {
        const bool versionRead = request.function == 3 && request.address == kVersionRegister;
        if (versionRead) {
            m_calls << QStringLiteral("Read:%1").arg(request.unit);
            busyInReads << m_session.polling().BusyCount.load();
        }
        if (onRead)
            onRead();
        const bool ok = !versionRead || readResults.isEmpty() || readResults.takeFirst();
        m_drive.refused.clear();
        m_drive.silent.clear();
        if (!ok && goneOnFailedRead) {
            m_fake->drop();
            m_drive.silent.insert(kVersionRegister);
        } else if (!ok) {
            m_drive.refused.insert(kVersionRegister);
        }
    }

    DriveSession &m_session;
    QStringList &m_calls;
    std::shared_ptr<FakeTransport> m_fake;
    FakeDrive m_drive{m_fake, FakeDrive::kEveryUnit};
};

} // namespace q740::test
