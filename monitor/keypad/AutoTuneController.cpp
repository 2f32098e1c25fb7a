/*
 * Keeps the auto-tune panel's LED in step with the drive's operation state, and sends a pending
 * start request. The Timer1 enabled state is owned here and reported by timer1EnabledChanged.
 * FormShow takes a hold on the line and enables polling; FormClose stops the timer and drops the
 * hold. Each tick turns the timer off while it reads, and Timer1Timer turns it on again
 * afterwards. StartClick only sets a flag, which the next UPDATE_STATUS writes to the drive.
 */
#include "monitor/keypad/AutoTuneController.h"

#include "model/DriveItems.h"
#include "model/VarDriveState.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"

namespace q740 {

AutoTuneController::AutoTuneController(DriveSession &session, IPrompt &prompt, AutoTuneUnitState &unit,
                                       QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_prompt(prompt)
    , m_unit(&unit)
{
}

AutoTuneController::~AutoTuneController() = default;

void AutoTuneController::setTimer1Enabled(bool enabled)
{
    // The signal is sent only when the state really changes.
    if (m_timer1Enabled == enabled)
        return;
    m_timer1Enabled = enabled;
    emit timer1EnabledChanged(enabled);
}

QString AutoTuneController::FormShow()
{
    // Polling stays off while the form is set up, so a tick in between does nothing. The hold is
    // made only once, even over repeated shows.
    m_unit->PollingEnabled = false;
    m_cancel = false;
    // The heartbeat stays off the line while the panel polls.
    if (!m_hold)
        m_hold = std::make_unique<LineHoldScope>(&m_session.Scheduler());
    m_session.LogEvent(QString::fromLatin1(AutoTuneText::Activated));
    m_startRequest = false;
    const QString caption = QString::fromLatin1(m_session.linkState().DriveOnline ? AutoTuneText::CaptionOnline
                                                                                  : AutoTuneText::CaptionOffline);
    // In offline demo mode the timer is not started here.
    if (!m_session.polling().OfflineDemoMode)
        setTimer1Enabled(true);
    m_unit->PollingEnabled = true;
    return caption;
}

void AutoTuneController::FormClose()
{
    setTimer1Enabled(false);
    m_hold.reset();
}

void AutoTuneController::Timer1Timer()
{
    // On a multi-drop line, polling waits until the network has been scanned. The timer is turned
    // on again either way.
    if (m_unit->PollingEnabled && (!m_session.IsMultiDrop() || m_session.linkState().NetworkScanned))
        UPDATE_STATUS();
    setTimer1Enabled(true);
}

void AutoTuneController::UPDATE_STATUS()
{
    setTimer1Enabled(false);
    // Another step's request is on the line: this tick's requests would be refused.
    if (m_session.Scheduler().inStep() || m_session.LineBusy())
        return;
    TableState &tables = Tables();
    const quint8 node = quint8(m_session.linkState().CurrentDeviceAddress);
    const auto options = TKroModbus_Options(kmoAutoIgnoreError);
    // The request is cleared before the write, so a failed write is not tried again, and the tick
    // ends without reading the state.
    if (m_startRequest) {
        m_startRequest = false;
        if (!WriteDependencyValue(m_session.Registers(), node, tables.MonitorTable, tables.ParameterTable,
                                  deiAutoTuning, 1_cy, options, &m_cancel))
            return;
    }
    if (m_cancel)
        return;
    Currency state;
    if (ReadDependencyValue(m_session.Registers(), node, tables.MonitorTable, tables.ParameterTable,
                            deiOperationState, state, options, &m_cancel)) {
        // The LED is lit when the operation state equals 1, and ledChanged is sent only on a
        // change.
        const bool lit = state == 1_cy;
        if (lit != m_ledLit) {
            m_ledLit = lit;
            emit ledChanged(lit);
        }
    }
    // The two tuning monitors have no signal slots in use: their displays are never read.
}

void AutoTuneController::StartClick()
{
    if (!m_session.linkState().DriveOnline) {
        m_prompt.inform(QString::fromLatin1(AutoTuneText::StartOnlineOnly));
        return;
    }
    // The confirmation defaults to No. Only Yes enables the timer and queues the start for the
    // next tick.
    if (m_prompt.show(QString::fromLatin1(AutoTuneText::ConfirmStart), PromptIcon::Warning,
                      PromptButton::Yes | PromptButton::No, {}, PromptButton::No)
        != PromptButton::Yes)
        return;
    setTimer1Enabled(true);
    m_startRequest = true;
}

} // namespace q740
