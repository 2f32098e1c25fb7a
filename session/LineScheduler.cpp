#include "session/LineScheduler.h"

#include "model/VarDriveState.h"
#include "platform/BoxTiming.h"

#include <QElapsedTimer>

#include <algorithm>

namespace q740 {

namespace {

// Puts the scheduler's state back when a step ends, whatever way it ends.
class StepScope
{
public:
    StepScope(bool &inStep, bool &cutShort) : m_inStep(inStep), m_cutShort(cutShort)
    {
        m_inStep = true;
        m_cutShort = false;
    }
    ~StepScope()
    {
        m_inStep = false;
        m_cutShort = false;
    }
    StepScope(const StepScope &) = delete;
    StepScope &operator=(const StepScope &) = delete;

private:
    bool &m_inStep;
    bool &m_cutShort;
};

// Counts a window as shown while its scope lasts: a window command's (box, true) while its command
// runs, or a polling window (false).
class WindowScope
{
public:
    WindowScope(std::vector<bool> &shown, bool box) : m_shown(shown) { m_shown.push_back(box); }
    ~WindowScope() { m_shown.pop_back(); }
    WindowScope(const WindowScope &) = delete;
    WindowScope &operator=(const WindowScope &) = delete;

private:
    std::vector<bool> &m_shown;
};

} // namespace

LineScheduler::LineScheduler(PollingState &flags, Clock clock, QObject *parent)
    : QObject(parent), m_flags(flags), m_clock(std::move(clock))
{
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
    m_wake.setSingleShot(true);
    connect(&m_wake, &QTimer::timeout, this, &LineScheduler::dispatch);
}

LineScheduler::~LineScheduler()
{
    m_wake.stop();
}

qint64 LineScheduler::now() const
{
    return m_clock();
}

void LineScheduler::setClock(Clock clock)
{
    if (clock)
        m_clock = std::move(clock);
    schedule();
}

qint64 LineScheduler::nextWakeMs() const
{
    if (lineWanted())
        return now();
    return m_wake.isActive() ? m_wakeAtMs : -1;
}

// ---- Periodic clients --------------------------------------------------------------------------

LineScheduler::ClientId LineScheduler::addPeriodic(int intervalMs, Step step)
{
    Periodic client;
    client.id = m_nextId++;
    client.intervalMs = std::max(1, intervalMs);
    client.step = std::move(step);
    m_periodic.push_back(std::move(client));
    return m_periodic.back().id;
}

void LineScheduler::setPeriodicEnabled(ClientId id, bool enabled)
{
    for (Periodic &client : m_periodic) {
        if (client.id != id)
            continue;
        client.enabled = enabled;
        client.dueMs = now() + client.intervalMs;
    }
    schedule();
}

void LineScheduler::makeDue(ClientId id)
{
    for (Periodic &client : m_periodic) {
        if (client.id == id && client.enabled)
            client.dueMs = now();
    }
    schedule();
}

bool LineScheduler::periodicEnabled(ClientId id) const
{
    return std::any_of(m_periodic.begin(), m_periodic.end(),
                       [id](const Periodic &client) { return client.id == id && client.enabled; });
}

int LineScheduler::periodicInterval(ClientId id) const
{
    for (const Periodic &client : m_periodic) {
        if (client.id == id)
            return client.intervalMs;
    }
    return 0;
}

void LineScheduler::removePeriodic(ClientId id)
{
    m_periodic.erase(std::remove_if(m_periodic.begin(), m_periodic.end(),
                                    [id](const Periodic &client) { return client.id == id; }),
                     m_periodic.end());
    schedule();
}

// ---- Loops ---------------------------------------------------------------------------------------

void LineScheduler::setLoopFlag(LoopKind kind, bool running)
{
    switch (kind) {
    case LoopKind::Monitor:
        m_flags.MonitorLoopRunning = running;
        break;
    case LoopKind::Trend:
        m_flags.TrendLoopRunning = running;
        break;
    case LoopKind::Status:
        m_flags.StatusLoopRunning = running;
        break;
    }
}

void LineScheduler::startLoop(LoopKind kind, Step pass, int pauseMs)
{
    stopLoop(kind);
    Loop loop;
    loop.kind = kind;
    loop.pass = std::move(pass);
    loop.pauseMs = std::max(0, pauseMs);
    loop.readyMs = now();
    loop.id = m_nextLoopId++;
    m_loops.push_back(std::move(loop));
    setLoopFlag(kind, true);
    // An open keypad has the first turn: a loop that starts beside it hands it the line first.
    if (keypadActive())
        setKeypadDue(true);
    wantLine();
}

void LineScheduler::stopLoop(LoopKind kind)
{
    const auto found = std::find_if(m_loops.begin(), m_loops.end(), [kind](const Loop &loop) { return loop.kind == kind; });
    if (found == m_loops.end())
        return;
    m_loops.erase(found);
    setLoopFlag(kind, false);
    schedule();
}

bool LineScheduler::loopRunning(LoopKind kind) const
{
    return std::any_of(m_loops.begin(), m_loops.end(), [kind](const Loop &loop) { return loop.kind == kind; });
}

bool LineScheduler::anyLoopRunning() const
{
    return !m_loops.empty();
}

bool LineScheduler::loopReady() const
{
    const qint64 time = now();
    return std::any_of(m_loops.begin(), m_loops.end(), [time](const Loop &loop) { return loop.readyMs <= time; });
}

// ---- Keypad --------------------------------------------------------------------------------------

void LineScheduler::startKeypad(Step cycle)
{
    m_keypadCycle = std::move(cycle);
    m_flags.KeypadActive = true;
    // A turn handed over before the keypad was shown is its first cycle.
    if (m_keypadDue)
        wantLine();
}

void LineScheduler::stopKeypad()
{
    m_keypadCycle = {};
    m_flags.KeypadActive = false;
    setKeypadDue(false);
    schedule();
}

bool LineScheduler::keypadActive() const
{
    return m_flags.KeypadActive && m_keypadCycle;
}

void LineScheduler::keypadTick()
{
    // A loop that rests between its passes leaves the keypad its own ticks meanwhile.
    if (!keypadActive() || loopReady())
        return;
    setKeypadDue(true);
    wantLine();
}

void LineScheduler::setKeypadTurn(int turn)
{
    setKeypadDue(turn == 2);
    if (turn == 2)
        wantLine();
}

void LineScheduler::setKeypadDue(bool due)
{
    m_keypadDue = due;
    m_flags.KeypadTurn = due ? 2 : 1;
}

// ---- PLC editor ----------------------------------------------------------------------------------

void LineScheduler::setPlcFormActive(bool active)
{
    m_flags.PlcFormActive = active;
}

// ---- Commands ------------------------------------------------------------------------------------

bool LineScheduler::enqueue(const QByteArray &key, Step command, CommandKind kind)
{
    if (isQueued(key))
        return false;
    // A posted command waits for the event loop: the queue runs from its front, so this one waits
    // behind it, and neither runs inside the caller.
    const bool postedWaits = std::any_of(m_commands.begin(), m_commands.end(),
                                         [](const Command &queued) { return queued.posted; });
    m_commands.push_back(Command{key, std::move(command), kind});
    if (m_inStep || postedWaits) {
        // The step on the line ends first; a heartbeat poll is cut short for it.
        wantLine();
        updateWaiting();
        return true;
    }
    // The line is idle: the command runs now, from the event handler that asked for it.
    while (!m_inStep && runNextCommand()) {
    }
    schedule();
    return true;
}

bool LineScheduler::post(const QByteArray &key, Step command, CommandKind kind)
{
    if (isQueued(key))
        return false;
    m_commands.push_back(Command{key, std::move(command), kind, true});
    updateWaiting();
    wantLine();
    return true;
}

bool LineScheduler::cancel(const QByteArray &key)
{
    const auto found = std::find_if(m_commands.begin(), m_commands.end(),
                                    [&key](const Command &command) { return command.key == key; });
    if (found == m_commands.end())
        return false;
    m_commands.erase(found);
    updateWaiting();
    return true;
}

bool LineScheduler::isQueued(const QByteArray &key) const
{
    return std::any_of(m_commands.begin(), m_commands.end(),
                       [&key](const Command &command) { return command.key == key; });
}

void LineScheduler::updateWaiting()
{
    const bool waiting = !m_commands.empty();
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    emit commandsWaitingChanged(waiting);
}

// ---- Dispatch ------------------------------------------------------------------------------------

bool LineScheduler::lineWanted() const
{
    return !m_commands.empty() || loopReady() || (m_keypadDue && keypadActive());
}

void LineScheduler::wantLine()
{
    // A periodic poll gives way to anything else that wants the line.
    if (m_inStep && m_activity == Activity::Poll)
        m_cutShort = true;
    schedule();
}

void LineScheduler::setActivity(Activity activity)
{
    if (activity == m_activity)
        return;
    m_activity = activity;
    emit activityChanged(activity);
}

void LineScheduler::runStep(Activity activity, const Step &step)
{
    // A copy: the client may remove itself (and the step with it) while the step runs.
    const Step run = step;
    {
        const StepScope scope(m_inStep, m_cutShort);
        // A message asked for from inside the step's waits is shown right after the step.
        const boxtiming::Step mark([this](const QByteArray &key, std::function<void()> show) {
            enqueue(QByteArrayLiteral("box:") + key, std::move(show), CommandKind::Window);
        });
        setActivity(activity);
        run();
    }
    if (!lineWanted())
        setActivity(Activity::Idle);
}

bool LineScheduler::runNextCommand()
{
    if (m_commands.empty())
        return false;
    Command command = std::move(m_commands.front());
    m_commands.pop_front();
    updateWaiting();
    if (command.kind == CommandKind::Line) {
        runStep(Activity::Command, command.run);
    } else {
        // A window: its own clients get their steps from its event loop while it is shown, and
        // so do the others: the wake-up of the periodic clients (stopped while a dispatch runs)
        // is armed again first, or a message box would stop them until it is answered.
        schedule();
        const WindowScope shown(m_windowsShown, true);
        command.run();
    }
    return true;
}

bool LineScheduler::runNextLoopPass()
{
    const qint64 time = now();
    // By turns among the loops whose pass is due.
    for (std::size_t tried = 0; tried < m_loops.size(); ++tried) {
        if (m_nextLoop >= m_loops.size())
            m_nextLoop = 0;
        const Loop loop = m_loops[m_nextLoop];
        ++m_nextLoop;
        if (loop.readyMs > time)
            continue;
        runStep(Activity::Loop, loop.pass);
        // The rest counts from the end of the pass; the pass may have stopped or replaced its loop.
        for (Loop &running : m_loops) {
            if (running.id == loop.id)
                running.readyMs = now() + running.pauseMs;
        }
        // One keypad cycle after each pass (the keypad's turn).
        if (keypadActive())
            setKeypadDue(true);
        return true;
    }
    return false;
}

bool LineScheduler::boxShown() const
{
    return boxtiming::openBoxes() > 0 || (!m_windowsShown.empty() && m_windowsShown.back());
}

bool LineScheduler::runDuePeriodic()
{
    if (lineWanted())
        return false;
    const qint64 time = now();
    Periodic *due = nullptr;
    for (Periodic &client : m_periodic) {
        if (client.enabled && client.dueMs <= time && (!due || client.dueMs < due->dueMs))
            due = &client;
    }
    if (!due)
        return false;
    due->dueMs = time + due->intervalMs;
    runStep(Activity::Poll, due->step);
    return true;
}

void LineScheduler::dispatch()
{
    // From a wait inside a step: the step's end dispatches again.
    if (m_inStep)
        return;
    m_wake.stop();
    QElapsedTimer slice;
    slice.start();
    // Queued commands first, then a keypad cycle or a loop pass by the turn rule, the periodic
    // clients last, one of them a turn. Passes and cycles go on for one time slice (the waits
    // inside them let the event loop run); then the event loop gets its own turn before the next
    // one. While a box or a window command's window is shown, this dispatch runs inside its event
    // loop: the loop gets its turn after every step, so that a box answered during a step returns
    // as soon as that step ends, also while steps are due back to back. A polling window's loop
    // waits for no answer: under it the passes go on for the time slice.
    for (;;) {
        if (!runCommands())
            break;
        if (m_keypadDue && keypadActive()) {
            m_keypadDue = false;
            runStep(Activity::Keypad, m_keypadCycle);
            // The turn goes back to the loops unless another cycle became due meanwhile.
            m_flags.KeypadTurn = m_keypadDue ? 2 : 1;
        } else if (!runNextLoopPass()) {
            runDuePeriodic();
            break;
        }
        if (m_sliceMs <= 0 || slice.elapsed() >= m_sliceMs || boxShown())
            break;
    }
    // What was clicked during the step runs as soon as it has ended; in a box's event loop at the
    // next turn, after the box has had its chance to return.
    if (!boxShown())
        runCommands();
    schedule();
}

bool LineScheduler::runCommands()
{
    while (!m_inStep && runNextCommand()) {
        if (boxShown())
            return false;
    }
    return !m_inStep;
}

void LineScheduler::postedDispatch()
{
    m_dispatchPosted = false;
    dispatch();
}

void LineScheduler::schedule()
{
    if (m_inStep)
        return;
    if (lineWanted()) {
        // A posted call, cheaper than a timer: the event loop runs once between two steps.
        m_wake.stop();
        if (!m_dispatchPosted) {
            m_dispatchPosted = true;
            QMetaObject::invokeMethod(this, &LineScheduler::postedDispatch, Qt::QueuedConnection);
        }
        return;
    }
    if (m_activity != Activity::Idle)
        setActivity(Activity::Idle);
    qint64 next = -1;
    for (const Periodic &client : m_periodic) {
        if (client.enabled && (next < 0 || client.dueMs < next))
            next = client.dueMs;
    }
    for (const Loop &loop : m_loops) {
        if (next < 0 || loop.readyMs < next)
            next = loop.readyMs;
    }
    if (next < 0) {
        m_wake.stop();
        return;
    }
    m_wakeAtMs = next;
    m_wake.start(int(std::clamp<qint64>(next - now(), 0, 24 * 3600 * 1000)));
}

// ---- Hold ----------------------------------------------------------------------------------------

void LineScheduler::holdLine()
{
    m_flags.BusyCount.fetch_add(1);
}

void LineScheduler::releaseLine()
{
    m_flags.BusyCount.fetch_sub(1);
}

LineScheduler::Hold::Hold(LineScheduler &scheduler) : m_scheduler(scheduler)
{
    m_scheduler.holdLine();
}

LineScheduler::Hold::~Hold()
{
    m_scheduler.releaseLine();
}

// ---- Polling window ------------------------------------------------------------------------------

LineScheduler::PollingWindow::PollingWindow(LineScheduler &scheduler) : m_scheduler(scheduler)
{
    m_scheduler.m_windowsShown.push_back(false);
}

LineScheduler::PollingWindow::~PollingWindow()
{
    m_scheduler.m_windowsShown.pop_back();
}

} // namespace q740
