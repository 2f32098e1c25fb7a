#pragma once

// Header only: counts the turns of the event loop, by a posted call that posts itself again each
// time it runs, so that a test sees whether the loop got a turn between two steps on the line.

#include <QCoreApplication>
#include <QMetaObject>

namespace q740::test {

class EventLoopTurns
{
public:
    EventLoopTurns() = default;
    // The last posted call runs into nothing.
    ~EventLoopTurns()
    {
        stop();
        QCoreApplication::processEvents();
    }
    EventLoopTurns(const EventLoopTurns &) = delete;
    EventLoopTurns &operator=(const EventLoopTurns &) = delete;

    // Posts the first call: the next turn of the event loop counts.
    void start()
    {
        m_counting = true;
        post();
    }
    // The call posted last counts no more, and posts nothing.
    void stop() { m_counting = false; }
    int count() const { return m_turns; }

private:
    void post()
    {
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                if (!m_counting)
                    return;
                ++m_turns;
                post();
            },
            Qt::QueuedConnection);
    }

    int m_turns = 0;
    bool m_counting = false;
};

} // namespace q740::test
