#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace q740 {

// Tells once when a top-level widget has put its first frame on the screen: its window was
// exposed, the widget received its paint event, and the paint (with the flush of the backing
// store that follows it in the same pass) is over. For start-up measurements; it watches the
// application's events only until then.
class FirstFrameProbe : public QObject
{
public:
    FirstFrameProbe(QWidget &widget, std::function<void()> painted)
        : m_widget(&widget)
        , m_painted(std::move(painted))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~FirstFrameProbe() override
    {
        if (!m_done)
            QCoreApplication::instance()->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done || !m_widget)
            return false;
        if (!m_exposed && event->type() == QEvent::Expose) {
            QWindow *window = m_widget->windowHandle();
            m_exposed = window && watched == window && window->isExposed();
        } else if (m_exposed && event->type() == QEvent::Paint && watched == m_widget) {
            m_done = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // Runs after the whole paint pass, not at its start.
            QTimer::singleShot(0, this, [this] { m_painted(); });
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    std::function<void()> m_painted;
    bool m_exposed = false;
    bool m_done = false;
};

} // namespace q740
