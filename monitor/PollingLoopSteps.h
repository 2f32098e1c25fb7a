#pragma once

// The steps the monitor panel's and the trend recorder's polling loops take alike on the line
// scheduler: the mark of a pass in progress, the start that hands the line to the loop, and the
// stop of a loop that may already have ended.

#include "session/LineScheduler.h"

#include <utility>

namespace q740 {

// Sets a flag for the length of a scope: a loop's pass in progress, which a stopped loop's next
// start waits out.
class FlagScope
{
public:
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
};

// Hands the line to a loop whose first pass is its preparation; an open keypad gets its turn after it.
inline void startPollingLoop(LineScheduler &scheduler, LineScheduler::LoopKind kind, LineScheduler::Step pass)
{
    scheduler.startLoop(kind, std::move(pass));
    scheduler.setKeypadTurn(1);
}

// Ends the loop's turns on the line when it still has them.
inline void stopLoopIfRunning(LineScheduler &scheduler, LineScheduler::LoopKind kind)
{
    if (scheduler.loopRunning(kind))
        scheduler.stopLoop(kind);
}

} // namespace q740
