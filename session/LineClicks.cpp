#include "session/LineClicks.h"

namespace q740 {

LineClicks::LineClicks(LineScheduler &scheduler) : m_scheduler(scheduler) {}

LineClicks::~LineClicks()
{
    // A handler still waiting would run into a freed window.
    for (const QByteArray &waiting : std::as_const(m_keys))
        m_scheduler.cancel(waiting);
}

QByteArray LineClicks::key(const char *name) const
{
    // The same handler of another window (or of another instance of this one) waits apart.
    return QByteArrayLiteral("click:") + QByteArray::number(quintptr(this), 16) + ':' + name;
}

bool LineClicks::deferred(const char *name, Handler handler)
{
    if (!m_scheduler.inStep())
        return false;
    const QByteArray waiting = key(name);
    if (!m_keys.contains(waiting))
        m_keys << waiting;
    m_scheduler.enqueue(waiting, std::move(handler), LineScheduler::CommandKind::Window);
    return true;
}

void LineClicks::run(const char *name, Handler handler)
{
    if (!deferred(name, handler))
        handler();
}

LineClicks::Handler LineClicks::slot(const char *name, Handler handler)
{
    return [this, name, handler] { run(name, handler); };
}

} // namespace q740
