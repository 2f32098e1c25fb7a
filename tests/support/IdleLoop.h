#pragma once

// A polling loop on a line scheduler whose passes do nothing: the program sees that loop run (its
// flag set by the scheduler, the heartbeat held off) without a drive.

#include "session/LineScheduler.h"

namespace q740::test {

// Starts such a loop; it stays until something stops it.
inline void startIdleLoop(LineScheduler &scheduler, LineScheduler::LoopKind kind)
{
    // After its first pass the loop rests longer than any test runs.
    constexpr int kRestMs = 3600 * 1000;
    scheduler.startLoop(kind, [] {}, kRestMs);
}

// Such a loop for the scope's lifetime: it leaves the scheduler with its scope, unless something
// stopped it first.
class IdleLoop
{
public:
    IdleLoop(LineScheduler &scheduler, LineScheduler::LoopKind kind) : m_scheduler(scheduler), m_kind(kind)
    {
        startIdleLoop(m_scheduler, m_kind);
    }
    ~IdleLoop() { m_scheduler.stopLoop(m_kind); }
    IdleLoop(const IdleLoop &) = delete;
    IdleLoop &operator=(const IdleLoop &) = delete;

private:
    LineScheduler &m_scheduler;
    LineScheduler::LoopKind m_kind;
};

} // namespace q740::test
