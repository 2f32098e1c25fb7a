#pragma once

// Header only: the session's link opened on a scripted transport, for the main window's rules that
// reach the drive through the session. It answers the heartbeat's software-version reads of any
// drive address as a test scripts them, logging each as "Read:ADDRESS" among the peers' calls;
// other reads get 0. The link is opened under the session, not by it: a test sets DriveOnline and
// the multi-drop setting itself.

#include "model/Currency.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "session/DriveSession.h"
#include "support/FakeTransport.h"
#include "support/ScriptedLine.h"
#include "support/drive/FakeDrive.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace q740::test {

class HeartbeatLine
{
public:
    // The register the drive's software version is read from.
    static constexpr quint16 kVersionRegister = 0x0D01;

    HeartbeatLine(DriveSession &session, IWaiter &waiter, QStringList &calls)
        : m_session(session), m_calls(calls), m_fake(std::make_shared<FakeTransport>(&waiter))
    {
        bindSoftwareVersion();
        m_fake->onSend = [this](const QByteArray &frame) { answer(frame); };
        EXPECT_TRUE(openScriptedLine(session.Link(), m_fake));
    }
    HeartbeatLine(const HeartbeatLine &) = delete;
    HeartbeatLine &operator=(const HeartbeatLine &) = delete;

    // Results of the software-version reads, in turn (true once they run out).
    QList<bool> readResults;
    // A failed read finds the port or the connection gone.
    bool goneOnFailedRead = false;
    // Run inside every request (its wait lets other events run).
    std::function<void()> onRead;
    // Busy count seen inside each software-version read.
    QList<int> busyInReads;

private:
    void bindSoftwareVersion()
    {
        auto record = std::make_unique<PRM_REC>();
        record->Index = 1;
        record->PRMADDR = kVersionRegister;
        SetRangeValue(record->Range_Step, rkDivisor, 1_cy);
        SetRangeValue(record->Range_Step, rkMaximum, 65535_cy);
        PrmTable &signalTable = Tables().MonitorTable;
        signalTable.setRow(1, std::move(record));
        signalTable.setCount(1);
        Tables().DependencyMap[size_t(deiSoftwareVersion)] = 1;
    }

    void answer(const QByteArray &frame)
    {
        if (frame.size() < 8)
            return;
        const auto unit = quint8(frame.at(0));
        const bool versionRead = quint8(frame.at(1)) == 3 && frameWord(frame, 2) == kVersionRegister;
        if (versionRead) {
            m_calls << QStringLiteral("Read:%1").arg(unit);
            busyInReads << m_session.polling().BusyCount.load();
        }
        if (onRead)
            onRead();
        const bool ok = !versionRead || readResults.isEmpty() || readResults.takeFirst();
        if (ok) {
            const quint16 word = versionRead ? 125 : 0;
            m_fake->arrive(rtuFrame(unit, 3, QByteArray{"\x02", 1} + char(word >> 8) + char(word & 0xFF)));
        } else if (goneOnFailedRead) {
            m_fake->drop();
        } else {
            m_fake->arrive(rtuFrame(unit, 0x83, QByteArray(1, char(2))));
        }
    }

    DriveSession &m_session;
    QStringList &m_calls;
    std::shared_ptr<FakeTransport> m_fake;
};

} // namespace q740::test
