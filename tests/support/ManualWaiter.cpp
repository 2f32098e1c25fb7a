#include "support/ManualWaiter.h"

#include "platform/BoxTiming.h"

namespace q740::test {

WaitEnd ManualWaiter::wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done,
                           const IdleStep &)
{
    waits.append(timeoutMs);
    if (onWait) {
        // What a test does "while" the code waits runs inside the wait, as the event loop's
        // handlers do.
        const boxtiming::Wait inside;
        onWait(timeoutMs);
    }
    if (done && done())
        return WaitEnd::Done;
    if (cancel && *cancel)
        return WaitEnd::Cancelled;
    m_now += timeoutMs;
    return WaitEnd::Deadline;
}

} // namespace q740::test
