#include "platform/IWaiter.h"

#include "platform/BoxTiming.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace q740 {

namespace {

constexpr qint64 kNsPerMs = 1000000;

// Nanoseconds on the monotonic clock; only differences are used.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void pumpMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Below this a sleep is not left to the event loop's timers, which count in whole milliseconds
// and would end it up to a millisecond late; a transmission delay before every request adds that up.
constexpr qint64 kPreciseSleepNs = 2 * kNsPerMs;

// Sleeps on the event loop: a message that arrives meanwhile is handled at once and ends the sleep.
// The sleep ends on its mark, not after it: the event loop's timer is set short of it, and the
// last stretch is slept on the monotonic clock with the messages left for the pump that follows.
void idleOnEventLoop(qint64 maxNs)
{
    if (maxNs <= 0)
        return;
    if (maxNs < kPreciseSleepNs || !QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(maxNs));
        return;
    }
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(int(maxNs / kNsPerMs) - 1);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace

EventLoopWaiter::EventLoopWaiter()
    : EventLoopWaiter(Platform{monotonicNs, idleOnEventLoop, pumpMessages})
{
}

EventLoopWaiter::EventLoopWaiter(Platform platform) : m_platform(std::move(platform)) {}

// The contract is the duration on a monotonic clock, the cancel flag, and messages processed
// during the wait and once after it. Sleeping 1 ms at a time and letting the messages run every
// 50 sleeps is one platform's way to keep it, not part of it: here the wait blocks where the
// awaited thing happens (the device, or the event loop) and lets the messages run at least every
// kPumpIntervalMs, so replies are taken in as they arrive and the windows stay live.
WaitEnd EventLoopWaiter::wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done,
                              const IdleStep &idleStep)
{
    // What the messages processed here run is inside this wait (a box it asks for waits for the
    // end of the step on the line).
    const boxtiming::Wait inside;
    const qint64 start = m_platform.nowNs();
    const qint64 deadline = start + qint64(timeoutMs) * kNsPerMs;
    qint64 nextPump = start + kPumpIntervalMs * kNsPerMs;
    WaitEnd end = WaitEnd::Deadline;
    for (;;) {
        if (done && done()) {
            end = WaitEnd::Done;
            break;
        }
        if (cancel && *cancel) {
            end = WaitEnd::Cancelled;
            break;
        }
        const qint64 now = m_platform.nowNs();
        if (now >= deadline)
            break;
        if (now >= nextPump) {
            m_platform.pump();
            nextPump = m_platform.nowNs() + kPumpIntervalMs * kNsPerMs;
            continue; // a message may have ended the wait
        }
        const qint64 sliceNs = std::min(deadline, nextPump) - now;
        if (idleStep) {
            // Rounded up, so a step never ends just short of its mark and spins; a device step
            // ends when its bytes come, so only a wait that runs out pays for the rounding.
            idleStep(int((sliceNs + kNsPerMs - 1) / kNsPerMs));
        } else
            m_platform.idle(sliceNs);
    }
    m_platform.pump();
    return end;
}

qint64 EventLoopWaiter::nowMs() const
{
    return m_platform.nowNs() / kNsPerMs;
}

} // namespace q740
