#pragma once

// Where the drive line's steps and the program's boxes meet. The requests of a step wait with the
// event loop running, so that the windows stay live; whatever that loop runs meanwhile (a signal, a
// timer, another window's handler) runs inside the step. A box shown from there would hold the line
// until it was answered, and the steps after it would run inside the box's own event loop. So:
// - a message that needs no answer, asked for from inside a wait of a step, is shown right after
//   that step, as a click made meanwhile is handled then;
// - a question asked for from there cannot wait for its answer: it is shown at once as before and
//   reported as a fault of its caller (the test build fails on it, the program writes a warning);
//   such callers hand their handler to the line instead, as the windows' clicks do;
// - a step's own questions stay where they are: those its code asks between its waits, and those of
//   a window that belongs to the step on the line (StepOwn). What such a box's event loop runs
//   meanwhile (a timer, a signal) is inside the step's wait as before: its boxes wait likewise.
// The line scheduler marks its steps (Step), every wait that runs the event loop marks itself (Wait),
// and the prompt service asks here before it shows a box (and counts it open, Open).
//
// The event loop is the GUI thread's one, so this state is too: used from the GUI thread only.

#include <QByteArray>
#include <QString>

#include <functional>

namespace q740::boxtiming {

// A wait that runs the event loop: what the loop runs meanwhile is inside the wait.
class Wait
{
public:
    Wait();
    ~Wait();
    Wait(const Wait &) = delete;
    Wait &operator=(const Wait &) = delete;
};

// Takes a box that waits for the end of the step on the line: key names it (a second box of the
// same key that still waits is dropped), show shows it.
using AfterStep = std::function<void(const QByteArray &key, std::function<void()> show)>;

// A step on the line, from its start to its end: the waits inside it count from here.
class Step
{
public:
    explicit Step(AfterStep afterStep);
    ~Step();
    Step(const Step &) = delete;
    Step &operator=(const Step &) = delete;
};

// The boxes asked for in this scope belong to the step on the line (a window of the running
// command asks whether to abort it), and are shown at once. Only those asked for here directly: a
// box asked for from inside a box's event loop or a wait begun in this scope is not the step's own.
class StepOwn
{
public:
    StepOwn();
    ~StepOwn();
    StepOwn(const StepOwn &) = delete;
    StepOwn &operator=(const StepOwn &) = delete;

private:
    bool m_marked = false;
    int m_savedWaits = -1;
    int m_savedBoxes = -1;
};

// A box is shown: its event loop runs until it is answered.
class Open
{
public:
    Open();
    ~Open();
    Open(const Open &) = delete;
    Open &operator=(const Open &) = delete;
};

// A box asked for now would open inside a wait of the step on the line.
bool insideStepWait();
// Hands show to the step on the line, to run right after it ends; false (nothing taken) when no
// step waits now.
bool showAfterStep(const QByteArray &key, std::function<void()> show);
// How many boxes are shown now, one inside another.
int openBoxes();
// A window shown now is the box of the step's own that is being opened (StepOwn), shown before
// its event loop runs anything: true once for it, at its first window. A window shown from inside
// that box's event loop, or from a wait begun in it, is not the step's own: false.
bool takeOwnBoxWindow();

// What is done with a box that still opens inside a wait of a step (what: its text). Empty, the
// default: a warning on the debug output.
using StrayHandler = std::function<void(const QString &what)>;
void setStrayHandler(StrayHandler handler);
void reportStray(const QString &what);

} // namespace q740::boxtiming
