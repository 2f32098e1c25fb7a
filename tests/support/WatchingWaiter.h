#pragma once

#include "platform/BoxTiming.h"
#include "platform/IWaiter.h"

#include <functional>

namespace q740 {

// The program's own wait on the event loop, with a look at the start of every wait: a test presses
// Abort, or takes a picture, "while" a request waits for its reply.
class WatchingWaiter : public IWaiter
{
public:
    WaitEnd wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done = {},
                 const IdleStep &idleStep = {}) override
    {
        untilDone = bool(done);
        if (onWait) {
            // What a test does "while" the request waits runs inside the wait, as the event loop's
            // handlers do.
            const boxtiming::Wait inside;
            onWait();
        }
        return m_inner.wait(timeoutMs, cancel, done, idleStep);
    }
    qint64 nowMs() const override { return m_inner.nowMs(); }

    std::function<void()> onWait;
    // Set before onWait runs: the wait ends on a condition (a reply's bytes), not only on its time
    // (the quiet time before a send).
    bool untilDone = false;

private:
    EventLoopWaiter m_inner;
};

} // namespace q740
