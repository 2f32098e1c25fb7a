#include "platform/BoxTiming.h"

#include <QDebug>

#include <vector>

namespace q740::boxtiming {

namespace {

struct StepMark
{
    int waitDepth = 0; // the waits running when the step started, or when its own box was asked
    AfterStep afterStep;
};

// The GUI thread's event loop nesting, as the waits, steps and boxes on its stack see it.
struct LoopState
{
    int waitDepth = 0;
    int openBoxes = 0;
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

StepOwn::StepOwn()
{
    if (state().steps.empty())
        return;
    m_savedDepth = state().steps.back().waitDepth;
    state().steps.back().waitDepth = state().waitDepth;
}

StepOwn::~StepOwn()
{
    if (m_savedDepth >= 0 && !state().steps.empty())
        state().steps.back().waitDepth = m_savedDepth;
}

Open::Open()
{
    ++state().openBoxes;
}

Open::~Open()
{
    --state().openBoxes;
}

bool insideStepWait()
{
    const LoopState &loop = state();
    return !loop.steps.empty() && loop.waitDepth > loop.steps.back().waitDepth;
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
