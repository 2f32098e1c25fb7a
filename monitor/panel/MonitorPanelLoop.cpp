/*
 * Runs the monitor panel's polling loop as a step of the session's line scheduler, driven by the
 * window's commands. Each run starts unprepared: its first pass builds the four slots and their
 * maxima, and every later pass refreshes one meter and then hands the keypad its turn. Three flags
 * tie the calls together. m_stopRequested ends a run and is also the cancel flag of every register
 * read. m_inPass lets a stop that lands during a pass leave the cleanup to that pass. m_prepared
 * forces a new preparation on the next start.
 */
#include "monitor/panel/MonitorPanelLoop.h"

#include "model/DriveItems.h"
#include "model/VarDriveState.h"
#include "monitor/PollingLoopSteps.h"
#include "monitor/panel/IMonitorPanelView.h"
#include "monitor/keypad/OperatorPanelController.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"

namespace q740 {

namespace {

using Kind = LineScheduler::LoopKind;

} // namespace

MonitorPanelLoop::MonitorPanelLoop(DriveSession &session, IMonitorPanelView &view, IPrompt &prompt,
                                   OperatorPanelController *keypad, QObject *parent)
    : QObject(parent), m_session(session), m_view(view), m_keypad(keypad), m_prompt(prompt)
{
    // A link that closes during a run turns into a stop request through onLinkClosed.
    connect(&m_session, &DriveSession::linkClosed, this, &MonitorPanelLoop::onLinkClosed);
}

MonitorPanelLoop::~MonitorPanelLoop()
{
    // The scheduler's step captures this, so the loop must leave the scheduler before the object
    // goes.
    stopLoopIfRunning(m_session.Scheduler(), Kind::Monitor);
}

bool MonitorPanelLoop::Running() const
{
    return m_session.polling().MonitorLoopRunning;
}

// ---- Commands ------------------------------------------------------------------------------------

void MonitorPanelLoop::StartBClick()
{
    // With a demo running, STOPBClick only stops the demo and returns.
    if (m_view.DemoRunning())
        STOPBClick();
    m_view.ShowMonitorPage();
    // A stopped loop whose pass still waits for its request ends first: starting under it would
    // clear the stop flag that request waits on.
    if (Running() || m_inPass)
        return;
    if (!m_session.linkState().DriveOnline) {
        prompt().show(QString::fromLatin1(kOffline), PromptIcon::Question, PromptButton::Ok);
        return;
    }
    m_view.SetChartTimeAxes();
    if (m_session.IsMultiDrop() && !m_session.linkState().NetworkScanned) {
        prompt().inform(QString::fromLatin1(kScanFirst));
        return;
    }
    // Every run starts with fresh flags; m_prepared false makes its first pass call prepare().
    m_stopRequested = false;
    m_userStop = false;
    m_lostShown = false;
    m_prepared = false;
    // The boxes stay disabled for the whole run; each stop path enables them again.
    m_view.SetSignalBoxesEnabled(false);
    startPollingLoop(m_session.Scheduler(), Kind::Monitor, [this] { Pass(); });
}

void MonitorPanelLoop::STOPBClick()
{
    if (m_view.DemoRunning()) {
        m_view.StopDemo();
        return;
    }
    if (!Running())
        return;
    m_session.Scheduler().stopLoop(Kind::Monitor);
    m_stopRequested = true;
    m_userStop = true;
    m_view.SetSignalBoxesEnabled(true);
    m_view.ResetAllGauges();
    // Between passes the loop ends here, as its next pass would at its first stop check; a pass
    // that is on the line ends at its own checks.
    if (!m_inPass) {
        m_keypadOpenRequest = false;
        m_prepared = false;
    }
}

void MonitorPanelLoop::ExitButtonClick()
{
    // The flags are set even when the loop is not running, so a pass still unwinding sees the
    // stop.
    m_stopRequested = true;
    m_userStop = true;
    if (Running()) {
        m_session.Scheduler().stopLoop(Kind::Monitor);
        if (!m_inPass) {
            m_keypadOpenRequest = false;
            m_prepared = false;
            m_view.SetSignalBoxesEnabled(true);
        }
    }
    if (m_keypad)
        m_keypad->HideKeypad();
    m_view.CloseWindow();
}

bool MonitorPanelLoop::FormCloseQuery()
{
    // Closing is never refused; the query only marks the stop.
    m_stopRequested = true;
    m_userStop = true;
    return true;
}

void MonitorPanelLoop::FormClose()
{
    m_view.StopDemo();
    if (Running()) {
        m_session.Scheduler().stopLoop(Kind::Monitor);
        if (!m_inPass)
            m_prepared = false;
    }
    m_stopRequested = true;
    m_userStop = true;
    if (m_keypad)
        m_keypad->HideKeypad();
}

void MonitorPanelLoop::DigitalOperator1Click()
{
    if (m_keypad)
        m_keypad->DigitalOperator1Click(Running(), m_keypadOpenRequest);
}

// ---- The loop ------------------------------------------------------------------------------------

int MonitorPanelLoop::GetSlotNode(int Meter) const
{
    if (!m_session.IsMultiDrop())
        return m_session.linkState().CurrentDeviceAddress;
    bool ok = false;
    // For example, a box text of "Node 012 ..." gives "012", which is 12. Text that is not a
    // number, 0 or anything above 255 gives 0, and prepare then leaves the slot inactive.
    const int node = m_view.NodeText(Meter).mid(5, 3).toInt(&ok);
    return ok && node > 0 && node <= 255 ? node : 0;
}

bool MonitorPanelLoop::ComputeSlotMaxima(int Meter)
{
    const TSignalSlot &slot = m_slots[std::size_t(Meter - 1)];
    if (!slot.Active)
        return true;
    // The stop flag cancels the maxima requests. The last argument is true only in single-drop
    // mode.
    if (ComputeMaxima(m_session.Registers(), quint8(slot.Node), quint8(Meter), !m_session.IsMultiDrop(),
                      &m_stopRequested))
        return true;
    // A failed maxima read ends the whole run, not just this meter.
    AbortMonitoring();
    return false;
}

void MonitorPanelLoop::EndMonitoring()
{
    m_keypadOpenRequest = false;
    m_view.ResetAllGauges();
    m_view.SetSignalBoxesEnabled(true);
    m_view.SetKeypadMenuEnabled(false);
}

void MonitorPanelLoop::AbortMonitoring()
{
    const bool userStop = m_userStop;
    EndMonitoring();
    m_stopRequested = true;
    finish();
    // A read that the user's stop cancelled is no failure to report, nor one that failed because
    // the link closed: the user has been told the link was lost.
    if (!userStop && !m_lostShown)
        prompt().warn(QString::fromLatin1(kCommunicationFailed));
}

void MonitorPanelLoop::finish()
{
    m_prepared = false;
    stopLoopIfRunning(m_session.Scheduler(), Kind::Monitor);
}

void MonitorPanelLoop::prepare()
{
    TableState &tables = Tables();
    // The slots are filled in order 1 to 4 so that FindOwnerSlot and BuildGroupMask for slot n see
    // slots 1..n already built.
    for (int n = 1; n <= 4; ++n) {
        TSignalSlot &slot = m_slots[std::size_t(n - 1)];
        slot.Node = quint16(GetSlotNode(n));
        slot.Row = m_view.GetNum(n);
        slot.Active = slot.Node != 0 && IsMonitoredRow(tables, slot.Row);
        FindOwnerSlot(m_slots, n);
        BuildGroupMask(tables, m_slots, n);
    }
    m_view.SetKeypadMenuEnabled(true);
    for (int n = 1; n <= 4; ++n) {
        // A failure has already aborted the run, so m_prepared stays false.
        if (!ComputeSlotMaxima(n))
            return;
    }
    // Slot 0 makes the next pass step to slot 1 and begin a round with no node read yet.
    m_currentSlot = 0;
    m_readNodes.reset();
    m_prepared = true;
}

void MonitorPanelLoop::Pass()
{
    // Refuses a nested pass while one is still waiting on the line.
    if (m_inPass)
        return;
    FlagScope inPass(m_inPass);
    if (!m_prepared) {
        // The preparing pass does no reading; the first meter is read in the next pass.
        prepare();
        return;
    }
    TableState &tables = Tables();
    m_view.ShowUnitTexts();
    // Slots cycle 1, 2, 3, 4, 1. Clearing m_readNodes at each wrap makes every node be read again
    // in the new round.
    if (m_currentSlot >= 4) {
        m_currentSlot = 1;
        m_readNodes.reset();
    } else {
        ++m_currentSlot;
    }
    const int row = m_view.GetNum(m_currentSlot);
    if (m_stopRequested) {
        m_keypadOpenRequest = false;
        m_view.ResetAllGauges();
        m_view.SetSignalBoxesEnabled(true);
        finish();
        return;
    }
    if (IsMonitoredRow(tables, row)) {
        // A turn of 1 belongs to the monitor; any other value is the keypad's.
        if (m_session.polling().KeypadTurn == 1) {
            if (ReadSignalGroups(m_session.Registers(), tables, m_slots, m_currentSlot, m_readNodes,
                                 &m_stopRequested)) {
                PreparedSignal prepared = LoadSignalValue(tables.MonitorTable, row, m_simulate);
                m_view.UpdateMeter(m_currentSlot, prepared);
            } else {
                // A link that closed meanwhile has told the user already.
                m_stopRequested = true;
            }
        } else {
            // The keypad has the turn: this meter is tried again in the next pass.
            m_currentSlot = m_currentSlot == 1 ? 4 : m_currentSlot - 1;
        }
    }
    if (m_keypad)
        m_keypad->SynchronizeWithKeypad(m_keypadOpenRequest);
    else
        m_session.Scheduler().setKeypadTurn(1);
    // A stop raised during this pass ends the run here, whether it came from a failed read, a
    // closed link or the user.
    if (m_stopRequested) {
        m_keypadOpenRequest = false;
        m_view.SetKeypadMenuEnabled(false);
        m_view.ResetAllGauges();
        m_view.SetSignalBoxesEnabled(true);
        STOPBClick();
        finish();
    }
}

void MonitorPanelLoop::onLinkClosed()
{
    // The window first, so the message box's own event loop already shows the panel offline.
    m_view.ShowLinkLost();
    // Outside a run only the window changes; there is no stop to request and no message to show.
    if (!Running() && !m_inPass)
        return;
    m_stopRequested = true;
    // m_lostShown also keeps AbortMonitoring from adding its failure warning.
    if (!m_lostShown) {
        m_lostShown = true;
        prompt().inform(QString::fromLatin1(kCommunicationLost));
    }
}

} // namespace q740
