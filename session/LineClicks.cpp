#include "session/LineClicks.h"

#include <QCoreApplication>
#include <QEvent>

namespace q740 {

namespace {

// Sent to a window whose own close was pressed: each LineClicks watching it drops what waits.
constexpr auto kClosePressedEvent = QEvent::Type(QEvent::User + 0x740);

} // namespace

LineClicks::LineClicks(LineScheduler &scheduler, QObject *window) : m_scheduler(scheduler), m_window(window)
{
    if (window)
        window->installEventFilter(this);
}

LineClicks::~LineClicks()
{
    // A handler still waiting would run into a freed window, a kept one as well.
    for (const Waiting &waiting : std::as_const(m_waiting))
        m_scheduler.cancel(waiting.key);
}

void LineClicks::drop()
{
    QList<Waiting> kept;
    for (const Waiting &waiting : std::as_const(m_waiting)) {
        if (waiting.onClose == OnClose::Keep)
            kept << waiting;
        else
            m_scheduler.cancel(waiting.key);
    }
    m_waiting = kept;
}

bool LineClicks::eventFilter(QObject *, QEvent *event)
{
    // A window the system hides (minimized) is still open: its clicks still count.
    if ((event->type() == QEvent::Hide && !event->spontaneous()) || event->type() == kClosePressedEvent)
        drop();
    return false;
}

void LineClicks::dropAllOfWindow()
{
    if (!m_window) {
        drop();
        return;
    }
    QEvent closePressed(kClosePressedEvent);
    QCoreApplication::sendEvent(m_window, &closePressed);
}

QByteArray LineClicks::key(const char *name) const
{
    // The same handler of another window (or of another instance of this one) waits apart.
    return QByteArrayLiteral("click:") + QByteArray::number(quintptr(this), 16) + ':' + name;
}

bool LineClicks::deferred(const char *name, Handler handler, OnClose onClose)
{
    if (!m_scheduler.inStep())
        return false;
    const QByteArray waiting = key(name);
    // Ignored when the handler waits already; an entry of one that ran earlier makes way.
    if (m_scheduler.enqueue(waiting, std::move(handler), LineScheduler::CommandKind::Window)) {
        m_waiting.removeIf([&waiting](const Waiting &w) { return w.key == waiting; });
        m_waiting << Waiting{waiting, onClose};
    }
    return true;
}

void LineClicks::run(const char *name, Handler handler, OnClose onClose)
{
    if (!deferred(name, handler, onClose))
        handler();
}

LineClicks::Handler LineClicks::slot(const char *name, Handler handler, OnClose onClose)
{
    return [this, name, handler, onClose] { run(name, handler, onClose); };
}

bool LineClicks::closeDeferred(const char *name, Handler handler)
{
    if (!m_scheduler.inStep())
        return false;
    dropAllOfWindow();
    return deferred(name, std::move(handler));
}

LineClicks::Handler LineClicks::closeSlot(const char *name, Handler handler)
{
    return [this, name, handler] {
        if (!closeDeferred(name, handler))
            handler();
    };
}

} // namespace q740
