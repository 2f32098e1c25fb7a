#pragma once

// A trend loop on the session's line scheduler whose passes do nothing: the recorder's window sees
// a run without a drive. It leaves the scheduler with its scope, unless something stopped it first.

#include "session/DriveSession.h"
#include "session/LineScheduler.h"

namespace q740::test {

class IdleTrendLoop
{
public:
    explicit IdleTrendLoop(DriveSession &session) : m_scheduler(session.Scheduler())
    {
        // After its first pass the loop rests longer than any test runs.
        m_scheduler.startLoop(LineScheduler::LoopKind::Trend, [] {}, kRestMs);
    }
    ~IdleTrendLoop() { m_scheduler.stopLoop(LineScheduler::LoopKind::Trend); }
    IdleTrendLoop(const IdleTrendLoop &) = delete;
    IdleTrendLoop &operator=(const IdleTrendLoop &) = delete;

private:
    static constexpr int kRestMs = 3600 * 1000;
    LineScheduler &m_scheduler;
};

} // namespace q740::test
