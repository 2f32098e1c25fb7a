#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

namespace q740 {

// Writes, under lcStartup, how long each step of the start-up took, so that the time to the main
// window's first frame can be read off without a profiler:
//   QT_LOGGING_RULES="q740.app.startup.debug=true" q740
// Costs a branch per step when the category is off.
class StartupSteps
{
public:
    StartupSteps() { m_clock.start(); }

    // Logs the time since the previous step (or since this object was made) under the name.
    void step(const char *name)
    {
        if (lcStartup().isDebugEnabled()) {
            const qint64 now = m_clock.nsecsElapsed();
            qCDebug(lcStartup, "%-28s %7.1f ms  (at %7.1f ms)", name, double(now - m_lastNs) / 1e6, double(now) / 1e6);
            m_lastNs = now;
        }
    }

private:
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
};

} // namespace q740
