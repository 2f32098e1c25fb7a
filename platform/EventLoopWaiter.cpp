#include "platform/IWaiter.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>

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

// Sleeps on the event loop: a message that arrives meanwhile is handled at once and ends the sleep,
// a timer ends it at the latest after maxMs.
void idleOnEventLoop(int maxMs)
{
    if (maxMs <= 0)
        return;
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(maxMs));
        return;
    }
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(maxMs);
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
        // Rounded up, so a step never ends just short of its mark and spins.
        const qint64 sliceNs = std::min(deadline, nextPump) - now;
        const int sliceMs = int((sliceNs + kNsPerMs - 1) / kNsPerMs);
        if (idleStep)
            idleStep(sliceMs);
        else
            m_platform.idle(sliceMs);
    }
    m_platform.pump();
    return end;
}

qint64 EventLoopWaiter::nowMs() const
{
    return m_platform.nowNs() / kNsPerMs;
}

} // namespace q740
