#pragma once

#include "platform/IWaiter.h"

#include <QList>
#include <functional>

namespace q740::test {

// A waiter on a virtual clock: it never sleeps. Each wait is recorded; a wait that is not
// satisfied at once runs to its deadline and moves the clock on by its time-out.
// onWait runs at the start of every wait, so a test can feed bytes or set a cancel flag
// "while" the code waits.
class ManualWaiter : public IWaiter
{
public:
    WaitEnd wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done = {},
                 const IdleStep &idleStep = {}) override;
    qint64 nowMs() const override { return m_now; }

    void advance(qint64 ms) { m_now += ms; }

    std::function<void(quint32 timeoutMs)> onWait;
    QList<quint32> waits; // the time-out of every wait, in order

private:
    qint64 m_now = 0;
};

} // namespace q740::test
