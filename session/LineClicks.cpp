#include "session/LineClicks.h"

#include <QEvent>

namespace q740 {

LineClicks::LineClicks(LineScheduler &scheduler, QObject *window) : m_scheduler(scheduler)
{
    if (window)
        window->installEventFilter(this);
}

LineClicks::~LineClicks()
{
    // A handler still waiting would run into a freed window.
    drop();
}

void LineClicks::drop()
{
    for (const QByteArray &waiting : std::as_const(m_keys))
        m_scheduler.cancel(waiting);
    m_keys.clear();
}

bool LineClicks::eventFilter(QObject *, QEvent *event)
{
    // A window the system hides (minimized) is still open: its clicks still count.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        drop();
    return false;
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
