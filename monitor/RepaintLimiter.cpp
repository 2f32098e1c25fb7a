/*
 * Throttles a widget's repaints by switching its updates off for the rest of an interval and back
 * on when a single-shot timer fires. aboutToChange must be called before each change to the
 * widget. release re-enables painting, which repaints once and restarts the interval. The widget
 * is held through a QPointer, so a destroyed widget is skipped.
 */
#include "monitor/RepaintLimiter.h"

#include <QWidget>

#include <chrono>

namespace q740 {

namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

RepaintLimiter::RepaintLimiter(QWidget *target, int intervalMs, std::function<qint64()> nowMs, QObject *parent)
    : QObject(parent), m_target(target), m_intervalMs(intervalMs), m_nowMs(nowMs ? std::move(nowMs) : steadyMs)
{
    m_release.setSingleShot(true);
    connect(&m_release, &QTimer::timeout, this, &RepaintLimiter::release);
}

RepaintLimiter::~RepaintLimiter()
{
    // Never leave the widget unable to paint.
    if (holding() && m_target)
        m_target->setUpdatesEnabled(true);
}

void RepaintLimiter::aboutToChange()
{
    // While held, the widget's updates are already off and the release timer is running, so the
    // call adds nothing.
    if (!m_target || holding())
        return;
    const qint64 now = m_nowMs();
    // Before the first paint there is no last time, so the interval counts as passed and the first
    // change paints at once.
    const qint64 sinceLast = m_lastPaintMs < 0 ? m_intervalMs : now - m_lastPaintMs;
    // A negative gap, from a clock that went back, is treated like a quiet interval.
    if (sinceLast >= m_intervalMs || sinceLast < 0) {
        m_lastPaintMs = now;
        return;
    }
    m_target->setUpdatesEnabled(false);
    // e.g. with a 40 ms interval and the last paint 10 ms ago, the updates stay off for 30 ms.
    m_release.start(int(m_intervalMs - sinceLast));
}

void RepaintLimiter::release()
{
    // Stamping the release time makes a change right after the gathered repaint start a new
    // interval.
    m_lastPaintMs = m_nowMs();
    // Enabling the updates again repaints the whole widget once.
    if (m_target)
        m_target->setUpdatesEnabled(true);
}

} // namespace q740
