#include "platform/IWaiter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

namespace q740 {

namespace {

constexpr int kStepsBetweenPumps = 50;

QElapsedTimer &monotonicClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

void pumpMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

WaitEnd EventLoopWaiter::wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done,
                              const std::function<void()> &idleStep)
{
    const QDeadlineTimer deadline(qint64(timeoutMs), Qt::PreciseTimer);
    WaitEnd end = WaitEnd::Deadline;
    int steps = 0;
    for (;;) {
        if (idleStep)
            idleStep();
        else
            QThread::msleep(1);
        if (++steps % kStepsBetweenPumps == 0)
            pumpMessages();
        if (done && done()) {
            end = WaitEnd::Done;
            break;
        }
        if (cancel && *cancel) {
            end = WaitEnd::Cancelled;
            break;
        }
        if (deadline.hasExpired())
            break;
    }
    pumpMessages();
    return end;
}

qint64 EventLoopWaiter::nowMs() const
{
    return monotonicClock().elapsed();
}

} // namespace q740
