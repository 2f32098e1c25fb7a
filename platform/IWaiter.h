#pragma once

#include <QtGlobal>
#include <functional>

namespace q740 {

enum class WaitEnd { Done, Deadline, Cancelled };

// The program's only way to wait: there are no worker threads, so every wait keeps the
// message loop running (windows repaint, Abort buttons work) and can be ended by a
// caller-owned cancel flag. Injectable so that tests run without sleeping.
class IWaiter
{
public:
    virtual ~IWaiter() = default;

    // Waits up to timeoutMs (monotonic) until done() holds or *cancel is set (cancel may be null).
    // done may be empty: then the wait runs to its deadline. At least one step is always taken,
    // even for 0 ms; done is checked before cancel, so a complete reply is never lost to a cancel.
    // idleStep, when given, replaces the 1 ms sleep of a step (a transport may wait on its device).
    virtual WaitEnd wait(quint32 timeoutMs, const bool *cancel,
                         const std::function<bool()> &done = {},
                         const std::function<void()> &idleStep = {})
        = 0;

    // Milliseconds on the monotonic clock the waits measure.
    virtual qint64 nowMs() const = 0;
};

// Waits in 1 ms steps and lets the application process its messages every 50 steps and once at the end.
class EventLoopWaiter : public IWaiter
{
public:
    WaitEnd wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done = {},
                 const std::function<void()> &idleStep = {}) override;
    qint64 nowMs() const override;
};

} // namespace q740
