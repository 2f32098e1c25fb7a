#include "support/ManualWaiter.h"

namespace q740::test {

WaitEnd ManualWaiter::wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done,
                           const IdleStep &)
{
    waits.append(timeoutMs);
    if (onWait)
        onWait(timeoutMs);
    if (done && done())
        return WaitEnd::Done;
    if (cancel && *cancel)
        return WaitEnd::Cancelled;
    m_now += timeoutMs;
    return WaitEnd::Deadline;
}

} // namespace q740::test
