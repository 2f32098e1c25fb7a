#pragma once

// The clicks of one window that uses the drive line and whose handlers may open a dialog or a
// message box. A click is handled at once on an idle line; one that comes in while a step is on
// the line (the event loop runs inside the step's request waits) is handled as soon as that step
// has ended, as a window command of the line scheduler, so the box it opens never holds the line
// and the other clients go on while it is shown. A second click of a handler that still waits is
// ignored. Whatever still waits when the window is hidden (closed by its buttons, the title bar or
// Escape, or by the program) is dropped: a click acts on the window it was made in, while it is
// shown, or not at all.

#include "session/LineScheduler.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

namespace q740 {

class LineClicks : public QObject
{
public:
    using Handler = std::function<void()>;

    // window: the window whose clicks these are (a top-level window); null for clicks that are
    // only dropped by drop() and when these go.
    LineClicks(LineScheduler &scheduler, QObject *window);
    ~LineClicks() override;
    LineClicks(const LineClicks &) = delete;
    LineClicks &operator=(const LineClicks &) = delete;

    // True: a step is on the line, and handler waits for its end (or waited already); the caller
    // returns. False: the line is free, the caller goes on now. name: the handler, unique within
    // the window.
    bool deferred(const char *name, Handler handler);
    // Runs handler now, or after the step on the line, as deferred() says.
    void run(const char *name, Handler handler);
    // A slot that runs handler now or after the step on the line, as run() does.
    Handler slot(const char *name, Handler handler);
    // Drops every handler that still waits.
    void drop();

    LineScheduler &scheduler() const { return m_scheduler; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QByteArray key(const char *name) const;

    LineScheduler &m_scheduler;
    QList<QByteArray> m_keys; // of the handlers handed to the scheduler
};

} // namespace q740
