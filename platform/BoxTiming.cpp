#include "platform/BoxTiming.h"

#include <QDebug>
#include <QThread>

#include <utility>
#include <vector>

namespace q740::boxtiming {

namespace {

struct StepMark
{
    int waitDepth = 0; // the waits running when the step started
    AfterStep afterStep;
    // Where the boxes of the step's own are asked for (StepOwn): the waits running and the boxes
    // shown there; -1 outside such a scope.
    int ownWaits = -1;
    int ownBoxes = -1;
};

// The GUI thread's event loop nesting, as the waits, steps and boxes on its stack see it.
struct LoopState
{
    int waitDepth = 0;
    int openBoxes = 0;
    bool ownBoxUnshown = false; // the step's own box is opened, its window not yet shown
    // Where that box was opened: the event loops running (QThread::loopLevel) and the waits.
    int ownBoxLoops = -1;
    int ownBoxWaits = -1;
    std::vector<StepMark> steps; // the innermost last
    StrayHandler strayHandler;
};

LoopState &state()
{
    static LoopState loop;
    return loop;
}

} // namespace

Wait::Wait()
{
    ++state().waitDepth;
}

Wait::~Wait()
{
    --state().waitDepth;
}

Step::Step(AfterStep afterStep)
{
    state().steps.push_back(StepMark{state().waitDepth, std::move(afterStep)});
}

Step::~Step()
{
    state().steps.pop_back();
}

namespace {

// Asked for directly in the scope of a window of the step on the line: the step's own box.
bool stepOwnBox()
{
    const LoopState &loop = state();
    return !loop.steps.empty() && loop.steps.back().ownWaits == loop.waitDepth
        && loop.steps.back().ownBoxes == loop.openBoxes;
}

} // namespace

StepOwn::StepOwn()
{
    LoopState &loop = state();
    if (loop.steps.empty())
        return;
    m_marked = true;
    m_savedWaits = loop.steps.back().ownWaits;
    m_savedBoxes = loop.steps.back().ownBoxes;
    loop.steps.back().ownWaits = loop.waitDepth;
    loop.steps.back().ownBoxes = loop.openBoxes;
}

StepOwn::~StepOwn()
{
    LoopState &loop = state();
    if (!m_marked || loop.steps.empty())
        return;
    loop.steps.back().ownWaits = m_savedWaits;
    loop.steps.back().ownBoxes = m_savedBoxes;
}

Open::Open()
{
    LoopState &loop = state();
    loop.ownBoxUnshown = stepOwnBox();
    if (loop.ownBoxUnshown) {
        loop.ownBoxLoops = QThread::currentThread()->loopLevel();
        loop.ownBoxWaits = loop.waitDepth;
    }
    ++loop.openBoxes;
}

Open::~Open()
{
    LoopState &loop = state();
    --loop.openBoxes;
    loop.ownBoxUnshown = false;
}

bool insideStepWait()
{
    const LoopState &loop = state();
    // The step's own box: its event loop, once it runs, is inside the wait again (the boxes shown
    // count one more there).
    if (stepOwnBox())
        return false;
    return !loop.steps.empty() && loop.waitDepth > loop.steps.back().waitDepth;
}

bool takeOwnBoxWindow()
{
    LoopState &loop = state();
    // The box shows its window before it runs its event loop. A window shown from inside that
    // loop (by a timer, or a click handled there) or from a wait begun since is another box, asked
    // for inside the step's wait.
    const bool own = loop.ownBoxUnshown && QThread::currentThread()->loopLevel() == loop.ownBoxLoops
        && loop.waitDepth == loop.ownBoxWaits;
    loop.ownBoxUnshown = false;
    return own;
}

bool showAfterStep(const QByteArray &key, std::function<void()> show)
{
    if (!insideStepWait() || !state().steps.back().afterStep)
        return false;
    state().steps.back().afterStep(key, std::move(show));
    return true;
}

int openBoxes()
{
    return state().openBoxes;
}

void setStrayHandler(StrayHandler handler)
{
    state().strayHandler = std::move(handler);
}

void reportStray(const QString &what)
{
    if (state().strayHandler)
        state().strayHandler(what);
    else
        qWarning().noquote() << "A box opened inside a wait of a step on the line:" << what;
}

} // namespace q740::boxtiming
