#pragma once

// Every click of a window that uses the drive line, pressed while a step of another client of the
// line waits: a handler that asks a question, opens a file dialog or a modal window from inside
// that wait fails the test (StrayBoxGuard); one routed through the window's line clicks waits for
// the step's end and runs right after it. What runs after the step is answered as a user would:
// the test's prompt service answers the boxes, and every modal window or menu a press opens is
// closed (ModalCloser).
//
// Header only for the part that needs the line scheduler, as SchedulerSimFixture: every test that
// sweeps a window links the drive session already.

#include "platform/BoxTiming.h"
#include "session/LineScheduler.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

namespace q740::test {

// Closes every modal window, and every menu, shown while it lives (the Cancel of its user), so a
// press that opens one returns. except: a window left open (the window swept, when it is modal).
class ModalCloser : public QObject
{
public:
    explicit ModalCloser(QWidget *except = nullptr);
    ~ModalCloser() override;
    ModalCloser(const ModalCloser &) = delete;
    ModalCloser &operator=(const ModalCloser &) = delete;

    // The titles (class names when untitled) of the windows closed, in order.
    const QStringList &closed() const { return m_closed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_except;
    QStringList m_closed;
};

// Presses every enabled button (QAbstractButton: push and tool buttons, check boxes, radio buttons)
// and triggers every enabled action (menu items, shortcuts, ribbon commands) that is a child of
// window, except those whose object name (or, without one, text) is in skip; Qt's own parts of a
// widget (object names "qt_...", a tab bar's scroll arrows) are not the window's clicks and are left
// alone, as are separators. Returns what was pressed, by the same name.
QStringList pressEveryControl(QWidget &window, const QStringList &skip);

// The name pressEveryControl gives a control.
QString controlName(const QObject &control);

// A window as a test names it: its title, or its class name when it has none.
QString windowName(const QWidget &window);

// Presses the enabled button, or triggers the enabled action, of window that has that name (as
// controlName gives it); false when window has none.
bool pressControl(QWidget &window, const QString &name);

// Presses the controls of window that are not buttons or actions but whose handlers may open a
// dialog all the same: every item view's current item (or its first, without one) is clicked,
// double-clicked and entered with Return (its activation by mouse and by key, and whatever the
// view's own handlers and event filters make of them), every editable field gets Return (its
// Enter, and what filters of its keys make of it), and every widget of the program's own that
// signals a press (a colour swatch, a knob, a lamp, a status panel) is pressed and released with
// the mouse. Only what window shows, not Qt's own parts, nor what skip names (by object name, or
// class name without one). Returns what was pressed, by the same name.
QStringList pressEveryOtherControl(QWidget &window, const QStringList &skip);

// Runs press inside a wait of a step of a client of the line (a test client whose step waits as a
// drive request does: its waits run the event loop, which handles the clicks), then lets what
// waited for the step's end run, with every modal window it opens closed. Returns press's result.
inline QStringList pressInsideStepWait(LineScheduler &scheduler, QWidget &window,
                                       const std::function<QStringList()> &press)
{
    const ModalCloser closer(&window);
    QStringList pressed;
    bool stepRan = false;
    scheduler.enqueue(QByteArrayLiteral("test:step-that-waits"), [&] {
        const boxtiming::Wait inside;
        pressed = press();
        stepRan = true;
    });
    // On an idle line the step ran at once, and what waited for its end right after it.
    if (!stepRan)
        scheduler.dispatch();
    if (!stepRan)
        ADD_FAILURE() << "the test's step did not get the line";
    return pressed;
}

// pressEveryOtherControl(window, skip), then pressEveryControl(window, skip), inside such a wait.
inline QStringList sweepInsideStepWait(LineScheduler &scheduler, QWidget &window, const QStringList &skip)
{
    return pressInsideStepWait(scheduler, window, [&] {
        // The other controls first: the buttons and actions change pages and show or hide views.
        const QStringList others = pressEveryOtherControl(window, skip);
        return others + pressEveryControl(window, skip);
    });
}

} // namespace q740::test
