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
    // Blocks for at most maxMs (0 or more) on something that may end the wait sooner, such as
    // a device that receives a reply.
    using IdleStep = std::function<void(int maxMs)>;

    virtual ~IWaiter() = default;

    // Waits up to timeoutMs (monotonic) until done() holds or *cancel is set (cancel may be null).
    // done may be empty: then the wait runs to its deadline. done is checked before cancel, so a
    // complete reply is never lost to a cancel; both are checked before any blocking, so a wait of
    // 0 ms, or one whose flag is already set, returns without sleeping. Messages are processed
    // during the wait and once after it. idleStep, when given, is where the wait blocks between
    // its checks (a transport waits on its device); it is never asked to block past the deadline
    // or past the next processing of messages.
    virtual WaitEnd wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done = {},
                         const IdleStep &idleStep = {})
        = 0;

    // Milliseconds on the monotonic clock the waits measure.
    virtual qint64 nowMs() const = 0;
};

// Lets the application process its messages at least every kPumpIntervalMs and once at the end of
// every wait. Between those it blocks in the idle step, or without one on the event loop itself,
// so a message that arrives is handled at once.
class EventLoopWaiter : public IWaiter
{
public:
    static constexpr int kPumpIntervalMs = 10;

    // What a wait runs on; tests give a virtual clock, an idle that moves it and a pump that notes
    // when it runs.
    struct Platform
    {
        std::function<qint64()> nowNs;         // monotonic clock, nanoseconds
        std::function<void(qint64 maxNs)> idle; // blocks for at most maxNs
        std::function<void()> pump;            // lets the application process its pending messages
    };

    EventLoopWaiter();
    explicit EventLoopWaiter(Platform platform);

    WaitEnd wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done = {},
                 const IdleStep &idleStep = {}) override;
    qint64 nowMs() const override;

private:
    Platform m_platform;
};

} // namespace q740
