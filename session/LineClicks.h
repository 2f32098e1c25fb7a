#pragma once

// The clicks of one window that uses the drive line and whose handlers may open a dialog or a
// message box. A click is handled at once on an idle line; one that comes in while a step is on
// the line (the event loop runs inside the step's request waits) is handled as soon as that step
// has ended, as a window command of the line scheduler, so the box it opens never holds the line
// and the other clients go on while it is shown. A second click of a handler that still waits is
// ignored. Whatever still waits when the window is hidden (closed by its buttons, the title bar or
// Escape, or by the program), or when the window's own close is pressed, is dropped: a click acts
// on the window it was made in, while it is shown, or not at all. The one exception is a click
// kept on close (a STOP): it runs after the step whatever became of its window meanwhile, since a
// stop the user pressed must reach the drive.

#include "session/LineScheduler.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace q740 {

class LineClicks : public QObject
{
public:
    using Handler = std::function<void()>;

    // What becomes of a handler that still waits when its window closes.
    enum class OnClose { Drop, Keep };

    // window: the window whose clicks these are (a top-level window, or a view that covers one);
    // null for clicks that are only dropped by drop() and when these go.
    LineClicks(LineScheduler &scheduler, QObject *window);
    ~LineClicks() override;
    LineClicks(const LineClicks &) = delete;
    LineClicks &operator=(const LineClicks &) = delete;

    // True: a step is on the line, and handler waits for its end (or waited already); the caller
    // returns. False: the line is free, the caller goes on now. name: the handler, unique within
    // the window.
    bool deferred(const char *name, Handler handler, OnClose onClose = OnClose::Drop);
    // Runs handler now, or after the step on the line, as deferred() says.
    void run(const char *name, Handler handler, OnClose onClose = OnClose::Drop);
    // A slot that runs handler now or after the step on the line, as run() does.
    Handler slot(const char *name, Handler handler, OnClose onClose = OnClose::Drop);

    // The window's own close (its Close button, Exit item, Escape, the title bar): whatever of the
    // window still waits for the step (the clicks of every LineClicks of the window) is dropped at
    // once, but for the handlers kept on close; then as deferred().
    bool closeDeferred(const char *name, Handler handler);
    // A slot for the window's own close: closeDeferred(), and handler now when the line is free.
    Handler closeSlot(const char *name, Handler handler);

    // Drops every handler that still waits, but for those kept on close.
    void drop();

    LineScheduler &scheduler() const { return m_scheduler; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Waiting
    {
        QByteArray key;
        OnClose onClose;
    };

    QByteArray key(const char *name) const;
    // Every handler of every LineClicks of the window drops what it should.
    void dropAllOfWindow();

    LineScheduler &m_scheduler;
    QPointer<QObject> m_window;
    QList<Waiting> m_waiting; // the handlers handed to the scheduler
};

} // namespace q740
