#pragma once

// Decides who uses the drive line next. Every user of the line is a client that hands the
// scheduler one step at a time: the heartbeat and the PLC editor's live view (periodic clients),
// the monitor, trend and diagnosis loops (a pass after pass while they run, with a rest off the
// line between passes where a loop has a pause), the keypad (one cycle per tick, or one after
// each loop pass while a loop is due) and the user's one-shot commands (queued, first in line). A
// step starts only from here, on an idle line, so steps never nest: the waits inside a step still
// let the event loop run, and whatever the user clicks meanwhile is queued until the step has
// ended; so are the dialogs and message boxes such a click opens (window commands, LineClicks),
// since one shown inside the step's wait would hold the line until it was answered.
//
// Single-threaded and event-driven: no thread, no lock. The requests inside a step stay
// synchronous. The polling flags of PollingState keep their meanings for code that reads them:
// the loop flags, KeypadActive, PlcFormActive and KeypadTurn are set here; BusyCount counts the
// drive commands and the drive windows that hold the line (Hold).

#include "model/VarDriveState.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

namespace q740 {

class LineScheduler : public QObject, public ILineHolder
{
    Q_OBJECT

public:
    using Step = std::function<void()>;
    using Clock = std::function<qint64()>; // monotonic milliseconds
    using ClientId = int;

    // What is on the line now.
    enum class Activity { Idle, Poll, Loop, Keypad, Command };
    Q_ENUM(Activity)

    // The polling loops; each has the flag of its window.
    enum class LoopKind { Monitor, Trend, Status };

    // How a queued command uses the line: a Line command is one step and holds the line while it
    // runs; a Window command only opens a window or a message box (its own clients, and all the
    // others, then get their steps while it is shown), so it runs between steps without holding
    // the line, and the periodic clients' wake-up is armed before it runs. A click handled while a
    // step is on the line opens its dialogs and message boxes only as a Window command: one shown
    // from inside the step's wait would hold the line until it was answered.
    enum class CommandKind { Line, Window };

    // flags: the record whose flags the scheduler keeps. clock: empty means a monotonic clock.
    explicit LineScheduler(PollingState &flags, Clock clock = {}, QObject *parent = nullptr);
    ~LineScheduler() override;

    // ---- Periodic clients (heartbeat, PLC live view) ------------------------------------------
    // A client whose step is due every intervalMs, once nothing else wants the line. Disabled
    // until enabled; enabling counts the interval from now.
    ClientId addPeriodic(int intervalMs, Step step);
    void setPeriodicEnabled(ClientId id, bool enabled);
    bool periodicEnabled(ClientId id) const;
    // The client's step is due now (it still waits until nothing else wants the line).
    void makeDue(ClientId id);
    int periodicInterval(ClientId id) const;
    void removePeriodic(ClientId id);
    // Set while something else wants the line during a periodic step: the step's requests take it
    // as their cancel flag and end at their next wait.
    const bool *cutShortFlag() const { return &m_cutShort; }

    // ---- Loops -------------------------------------------------------------------------------
    // Runs pass after pass of the loop until stopLoop; sets the loop's flag. A loop of the same
    // kind that runs already is replaced. pauseMs: the loop rests this long after each pass, off
    // the line, so the keypad's cycles (by its own ticks), the commands and the other clients have
    // the line meanwhile instead of waiting inside the pass.
    void startLoop(LoopKind kind, Step pass, int pauseMs = 0);
    // The loop ends after the pass in progress (if any); its flag is cleared at once.
    void stopLoop(LoopKind kind);
    bool loopRunning(LoopKind kind) const;
    bool anyLoopRunning() const;

    // ---- Keypad ------------------------------------------------------------------------------
    // The keypad is shown (KeypadActive) and polls with this cycle.
    void startKeypad(Step cycle);
    // The keypad is gone: KeypadActive cleared, the turn back with the loops (KeypadTurn 1).
    void stopKeypad();
    bool keypadActive() const;
    // The keypad's timer ticked: with no loop running, one cycle is due. While a loop runs the
    // keypad gets one cycle after each pass instead, whatever its timer does.
    void keypadTick();
    // The token as the polling windows hand it: 2 gives the keypad one cycle (before the next
    // loop pass; at once with no loop running), 1 takes a cycle that is due back. The turn holds
    // also while the keypad is not yet shown: a keypad shown next has its cycle first.
    void setKeypadTurn(int turn);

    // ---- PLC editor --------------------------------------------------------------------------
    void setPlcFormActive(bool active);

    // ---- Commands ----------------------------------------------------------------------------
    // Runs the command now when the line is idle, else queues it to run as soon as the step on the
    // line ends. A command with the key of one that waits already is ignored: false. key: any bytes
    // naming the command.
    bool enqueue(const QByteArray &key, Step command, CommandKind kind = CommandKind::Line);
    // Queues the command as enqueue() does, but never runs it from inside the caller, also on an
    // idle line: it runs at the next dispatch, from the event loop. For what must come after the
    // caller's own work (a window's last command, which runs once the window has gone). A command
    // enqueued while a posted one waits queues behind it, to run at that dispatch too.
    bool post(const QByteArray &key, Step command, CommandKind kind = CommandKind::Line);
    // Drops a waiting command (a loop start overtaken by Stop or Close); false when none waits.
    bool cancel(const QByteArray &key);
    bool isQueued(const QByteArray &key) const;
    int queuedCount() const { return int(m_commands.size()); }

    // How long one dispatch may go on with loop passes and keypad cycles before the event loop
    // gets a turn of its own (their requests' waits let it run meanwhile); 0, the default: one
    // pass or cycle per turn.
    void setTimeSlice(int ms) { m_sliceMs = ms; }

    // ---- State -------------------------------------------------------------------------------
    // Another clock for the timing of the periodic clients and the loops' rests (a manual clock of
    // a test or a benchmark); the times already set keep their values.
    void setClock(Clock clock);
    // When the scheduler dispatches next by itself, on its clock (ms); -1 while it waits for
    // nothing. Something that wants the line now counts as now.
    qint64 nextWakeMs() const;

    Activity activity() const { return m_activity; }
    // A step is on the line.
    bool inStep() const { return m_inStep; }

    // Runs what is due next, one step or command at a time, until nothing is due now. Called from
    // the event loop (the scheduler posts it itself); a call from inside a step does nothing.
    void dispatch();

    // BusyCount raised and lowered: the periodic clients stay off the line meanwhile.
    void holdLine() override;
    void releaseLine() override;

    // A hold keeps the periodic clients off the line while a drive window is shown (BusyCount).
    class Hold
    {
    public:
        explicit Hold(LineScheduler &scheduler);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        LineScheduler &m_scheduler;
    };

    // A drive window that only polls through the line's clients (the monitor panel, the trend
    // recorder, the diagnosis, the keypad, the PLC editor) is shown modally in this scope, inside
    // a window command. Its event loop waits for no answer, so unlike a box's it needs no turn after
    // every step: the dispatch goes on with passes and cycles for its time slice, as with no window
    // shown. A box shown over it (a message, a question, a dialog of one of its clicks) gets its
    // turn after every step again.
    class PollingWindow
    {
    public:
        explicit PollingWindow(LineScheduler &scheduler);
        ~PollingWindow();
        PollingWindow(const PollingWindow &) = delete;
        PollingWindow &operator=(const PollingWindow &) = delete;

    private:
        LineScheduler &m_scheduler;
    };

signals:
    void activityChanged(q740::LineScheduler::Activity activity);
    // Commands wait for the line (true), or none waits any more (false): the busy cursor.
    void commandsWaitingChanged(bool waiting);

private:
    struct Periodic
    {
        ClientId id = 0;
        int intervalMs = 0;
        bool enabled = false;
        qint64 dueMs = 0;
        Step step;
    };
    struct Loop
    {
        LoopKind kind;
        Step pass;
        int pauseMs = 0;
        qint64 readyMs = 0; // its next pass is due then (the end of its rest)
        int id = 0;
    };
    struct Command
    {
        QByteArray key;
        Step run;
        CommandKind kind;
        bool posted = false; // by post(): runs from the event loop only
    };

    qint64 now() const;
    bool lineWanted() const; // a command, a loop pass or a keypad cycle wants the line
    bool loopReady() const;  // a loop's pass is due (it does not rest)
    void setLoopFlag(LoopKind kind, bool running);
    void setKeypadDue(bool due);
    void setActivity(Activity activity);
    void runStep(Activity activity, const Step &step);
    bool runNextCommand();
    // Runs the queued commands; false when the event loop has the next turn (a box is shown, so it
    // gets one after every command).
    bool runCommands();
    bool runNextLoopPass();
    bool runDuePeriodic();
    // A box is shown, its event loop running: a box of the prompt service, or the innermost window
    // shown is a window command's (not a polling window).
    bool boxShown() const;
    void updateWaiting();
    // Asks the event loop for a dispatch: at once, or when the next periodic client is due.
    void schedule();
    void postedDispatch();
    void wantLine();

    PollingState &m_flags;
    Clock m_clock;
    QTimer m_wake;              // the next periodic client's time, or the end of a loop's rest
    qint64 m_wakeAtMs = -1;     // m_wake's time on m_clock
    bool m_dispatchPosted = false; // a dispatch waits in the event queue
    int m_sliceMs = 0;
    bool m_inStep = false;
    bool m_cutShort = false;
    bool m_waiting = false;
    // The window commands running (their windows shown) and the polling windows shown in them,
    // the innermost last: true for a window command's, false for a polling window.
    std::vector<bool> m_windowsShown;
    Activity m_activity = Activity::Idle;
    ClientId m_nextId = 1;
    std::vector<Periodic> m_periodic;
    std::vector<Loop> m_loops;
    std::size_t m_nextLoop = 0;
    int m_nextLoopId = 1;
    Step m_keypadCycle;
    bool m_keypadDue = false;
    std::deque<Command> m_commands;
};

} // namespace q740
