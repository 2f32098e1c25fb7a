/*
 * Limits how often a refresh callback runs. request either runs it at once or arms a single-shot
 * timer for the rest of the interval, and flush forces an armed refresh to run now. run is the one
 * place the callback is invoked, and it records the time that the next request measures from.
 */
#include "monitor/RefreshLimiter.h"

#include <chrono>

namespace q740 {

namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

RefreshLimiter::RefreshLimiter(std::function<void()> refresh, int intervalMs, std::function<qint64()> nowMs,
                               QObject *parent)
    : QObject(parent), m_refresh(std::move(refresh)), m_intervalMs(intervalMs),
      m_nowMs(nowMs ? std::move(nowMs) : steadyMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RefreshLimiter::run);
}

void RefreshLimiter::request()
{
    // While a refresh is already waiting, further requests are folded into it.
    if (pending())
        return;
    const qint64 since = m_nowMs() - m_lastMs;
    // A clock that went back counts as a quiet interval.
    if (!m_ranOnce || since >= m_intervalMs || since < 0) {
        run();
        return;
    }
    // e.g. with a 40 ms interval and the last run 15 ms ago, the refresh fires in 25 ms.
    m_timer.start(int(m_intervalMs - since));
}

void RefreshLimiter::flush()
{
    if (pending()) {
        // The timer is stopped first so that the gathered refresh does not run a second time.
        m_timer.stop();
        run();
    }
}

void RefreshLimiter::run()
{
    m_ranOnce = true;
    // The time is taken before the callback runs, so the interval is measured from the start of
    // each refresh.
    m_lastMs = m_nowMs();
    if (m_refresh)
        m_refresh();
}

} // namespace q740
