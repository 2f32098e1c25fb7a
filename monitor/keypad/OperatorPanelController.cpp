/*
 * Runs the keypad window's model: it keeps a KeypadDisplay, runs the polling cycle the line
 * scheduler grants it, and publishes display changes. Activate starts the scheduler's keypad
 * polling, or sets up a static demo window, and Timer1Timer asks the scheduler for ticks.
 * UpdateKeypad then reads the drive in numbered steps; most failed reads publish what changed and
 * end the cycle early. Key handlers set pending flags that the next cycle's sendPendingCommand
 * sends one at a time, except STOP, which goes through m_stop. m_closing is the cancel flag handed
 * to the reads and writes once Deactivate runs. m_picture records what the last cycle showed, and
 * StopPress and REF1Exit judge the user's actions by it.
 */
#include "monitor/keypad/OperatorPanelController.h"

#include "model/DriveItems.h"
#include "model/Maxima.h"
#include "model/SignalValues.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "monitor/keypad/IKeypadWindow.h"
#include "monitor/keypad/KeypadConversions.h"
#include "monitor/keypad/KeypadUnits.h"
#include "monitor/NodeList.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"

#include <QElapsedTimer>

#include <memory>

namespace q740 {

namespace {

// Drive values of the keypad.
constexpr qint64 kPmMotorControlMode = 3;

// Fault codes the keypad does not show: the fault LED blinks, the display keeps what it showed.
bool faultCodeHidden(qint64 code)
{
    // For these codes updateLeds returns before touching FLT0L/FLT0F, so the fault LED blinks
    // while the fault text keeps what it showed.
    return code == 30 || code == 31 || code == 37 || (code >= 40 && code <= 45);
}

// Zero in the number format of the shown values, with decimals places.
QString zeroText(int decimals)
{
    // Used as placeholder text for monitor lines with no signal selected, e.g. zeroText(2)
    // followed by "Hz" for the reference line.
    return FormatCurrency(0, decimals, false, Currency());
}

} // namespace

OperatorPanelController::OperatorPanelController(DriveSession &session, IPrompt &prompt, PanelUnitState &unit,
                                                 Clock clock, QObject *parent)
    : QObject(parent), m_session(session), m_prompt(prompt), m_unit(unit), m_afterCycle(session.Scheduler(), nullptr),
      m_clock(std::move(clock)), m_stop(session, prompt)
{
    // Without an injected clock, a QElapsedTimer started here gives the milliseconds since
    // construction. The shared_ptr keeps it alive inside the copyable lambda. The LED blinking and
    // the SERIAL OFF wait both measure time with this clock.
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
    // Starting equal means the first publish emits displayChanged only if the display has actually
    // changed.
    m_published = m_display;
    connect(&m_session, &DriveSession::linkClosed, this, &OperatorPanelController::onLinkClosed);
    connect(&m_session, &DriveSession::linkOpened, this, &OperatorPanelController::onLinkOpened);
    connect(&m_session, &DriveSession::currentNodeChanged, this, &OperatorPanelController::onNodeChanged);
}

OperatorPanelController::~OperatorPanelController()
{
    // Polling stops first, then any pending STOP is handed to m_stop, which sends it on its own
    // after the step.
    if (m_session.polling().KeypadActive)
        m_session.Scheduler().stopKeypad();
    m_stop.keypadClosed();
}

// ---- Token routines -----------------------------------------------------------------------------

void OperatorPanelController::SynchronizeWithKeypad(bool &PanelTrigger)
{
    LineScheduler &scheduler = m_session.Scheduler();
    const PollingState &flags = m_session.polling();
    // With polling off, a trigger left by DigitalOperator1Click (raised while its caller was
    // active) sets turn 2 and shows the window; without a trigger the turn becomes 1. With polling
    // on, a turn of 1 or less is raised to 2.
    if (!flags.KeypadActive) {
        if (PanelTrigger) {
            scheduler.setKeypadTurn(2);
            PanelTrigger = false;
            if (m_window)
                m_window->showModeless();
        } else {
            scheduler.setKeypadTurn(1);
        }
    } else if (flags.KeypadTurn <= 1) {
        scheduler.setKeypadTurn(2);
    }
}

void OperatorPanelController::DigitalOperator1Click(bool CallerIsActive, bool &PanelTrigger)
{
    // Three cases: an active keypad is only brought to the front; an active caller defers the
    // showing to SynchronizeWithKeypad through PanelTrigger; otherwise the window shows at once.
    if (m_session.polling().KeypadActive) {
        if (m_window)
            m_window->bringToFront();
    } else if (CallerIsActive) {
        PanelTrigger = true;
    } else {
        m_session.Scheduler().setKeypadTurn(2);
        if (m_window)
            m_window->showModeless();
    }
}

void OperatorPanelController::HideKeypad()
{
    // The tick timer is switched off even when the keypad is not active.
    setTimer1(false);
    if (!m_session.polling().KeypadActive)
        return;
    // Without a window, Deactivate runs here directly.
    if (m_window)
        m_window->closeWindow();
    else
        Deactivate();
}

// ---- Life -------------------------------------------------------------------------------------------

void OperatorPanelController::Activate()
{
    // Per-showing state is reset on every activation, whether or not polling starts.
    m_display.CommLostBlinking = false;
    m_display.CommLostVisible = false;
    m_display.ValuesStale = false;
    m_serialControlSeen = false;
    m_session.LogEvent(QString::fromLatin1(kActivated));
    m_unit.MonitorSlot = 0;
    m_pending.fill(false);
    m_closing = false;
    // The window is kept between showings; a STOP of an earlier one says nothing of the motor now.
    m_stopRequested = false;
    m_serialOffWaitSince = -1;
    m_display.FaultDisplayVisible = false;
    m_rereadReference = true;
    // Nothing further changes if polling is already active, apart from the zeroed REF1, the
    // picture and publish below.
    if (!m_session.polling().KeypadActive) {
        if (m_session.polling().OfflineDemoMode) {
            // A static window: it does not poll, and shows nothing of a drive seen before.
            m_display = KeypadDisplay();
            m_display.FaultDisplayVisible = false;
            m_display.REFEXT = QStringLiteral("Hz");
            m_display.RefLabel = FloatToLocaleText(2, Currency());
            m_display.MaxFreqLabel = QStringLiteral("60.0");
            m_display.OnEnabled = false;
            m_display.OffEnabled = false;
            setTimer1(false);
        } else {
            m_display.REFEXT = QStringLiteral("Hz");
            m_display.RefLabel = FloatToLocaleText(2, Currency());
            // UpdateKeypad becomes the cycle the scheduler calls when it grants the keypad a turn.
            m_session.Scheduler().startKeypad([this] { UpdateKeypad(); });
            m_display.Run1Enabled = m_display.Stop1Enabled = m_display.Rev1Enabled = m_display.Reset1Enabled = true;
            m_display.REF1Enabled = true;
            m_display.OnEnabled = true;
            m_display.OffEnabled = true;
            setTimer1(true);
        }
    }
    // Done in every branch; takePicture then records the reset state, so StopPress and REF1Exit
    // see no serial control before the first cycle answers.
    m_display.REF1 = FloatToLocaleText(2, Currency());
    takePicture();
    publish();
}

void OperatorPanelController::Deactivate()
{
    // Set first, so the cancel pointer given to reads and writes stops a cycle that is in
    // progress.
    m_closing = true;
    setTimer1(false);
    m_session.Scheduler().stopKeypad();
    // A warning that waits for the end of a cycle is about the keypad that has gone.
    m_afterCycle.drop();
    // The other commands go with the keypad; a motor must never miss its stop.
    m_pending.fill(false);
    m_serialOffWaitSince = -1;
    // Only the STOP survives the close: the other pending flags were cleared just above, while
    // m_stop sends its pending STOP on its own.
    m_stop.keypadClosed();
    m_display.CommLostBlinking = false;
    m_faultBlinkSince = -1;
    m_runBlinkSince = -1;
    publish();
}

void OperatorPanelController::setTimer1(bool enabled)
{
    // Emits only on a change, so repeated calls are silent.
    if (enabled == m_timer1Enabled)
        return;
    m_timer1Enabled = enabled;
    emit timer1EnabledChanged(enabled);
}

// ---- Ticks ----------------------------------------------------------------------------------------

void OperatorPanelController::Timer1Timer()
{
    if (!m_timer1Enabled)
        return;
    // On a multi-drop link, ticks wait until the network has been scanned; UpdateKeypad applies
    // the same rule.
    if (m_session.IsMultiDrop() && !m_session.linkState().NetworkScanned)
        return;
    m_session.Scheduler().keypadTick();
}

void OperatorPanelController::CommLostTimerTimer()
{
    // The warning toggles visibility on each tick only while the link is lost.
    if (!m_display.CommLostBlinking)
        return;
    m_display.CommLostVisible = !m_display.CommLostVisible;
    publish();
}

void OperatorPanelController::BlinkTimerTimer()
{
    // blink works out the phase again from each LED's start time, so a tick only refreshes it.
    if (m_faultBlinkSince >= 0)
        blink(m_display.FaultLed, m_faultBlinkSince);
    if (m_runBlinkSince >= 0)
        blink(m_display.RunLed, m_runBlinkSince);
    publish();
}

// ---- The cycle --------------------------------------------------------------------------------------

void OperatorPanelController::UpdateKeypad()
{
    // A cycle granted after a loop pass obeys the same rule as a tick.
    if (m_session.IsMultiDrop() && !m_session.linkState().NetworkScanned)
        return;
    // A request of someone else is on the wire (one made outside the scheduler, whose wait let
    // this cycle in): every request now would be refused as "link busy", which is no lost link.
    // The next tick asks again.
    if (m_session.LineBusy())
        return;
    // Offline there is no drive to ask; the window shows the link lost until it is back.
    if (!m_session.linkState().DriveOnline) {
        // Offline, the cycle shows the loss and reads nothing.
        showCommLost();
        return;
    }
    // The address is fixed for the whole cycle; a node changed during its waits is handled in step
    // 3.
    const quint8 address = quint8(m_session.linkState().CurrentDeviceAddress);
    TableState &tables = Tables();

    // 1. The drive answers, or the comm-lost warning blinks. A cycle cut short by the keypad's
    // close says nothing of the drive.
    if (!ReadScalingReferences(m_session.Registers(), address, tables.MonitorTable, tables.ParameterTable,
                               &m_closing)) {
        // A failure caused by the close is not taken as lost communication.
        if (!m_closing)
            showCommLost();
        return;
    }
    m_display.CommLostBlinking = false;
    m_display.CommLostVisible = false;
    m_display.ValuesStale = false;

    // 2. One pending command.
    if (!sendPendingCommand(address)) {
        // Only a failed SERIAL ON/OFF returns false here; the cycle ends without reading the rest.
        publish();
        return;
    }

    // 3. The drive's reference into the entry field and the knob.
    if (m_rereadReference) {
        Currency value;
        // On a failed read m_rereadReference stays set, so the next cycle tries again.
        if (!readItem(address, deiFrequencyCommand, value, &m_closing)) {
            publish();
            return;
        }
        m_display.REF1 = FloatToLocaleText(2, value);
        const Currency maximum = referenceSignalMaximum();
        // With a zero signal maximum the knob keeps its position.
        if (!maximum.isZero())
            m_display.KnobPosition = ReferenceToKnob(value, maximum);
        // Another drive chosen during this cycle's waits has its own reference read by the next.
        m_rereadReference = address != quint8(m_session.linkState().CurrentDeviceAddress);
    }

    // 4. The maximum frequency and the reference's range.
    if (m_closing) {
        // A close that came during step 3 ends the cycle here, before any further read.
        publish();
        return;
    }
    // Control mode 3 reads the PM motor frequency as the maximum; any other mode, or a failed
    // read, uses the maximum frequency item.
    Currency controlMode;
    Currency maximumFrequency;
    if (!readItem(address, deiControlMode, controlMode, &m_closing)
        || !readItem(address, controlMode == Currency::fromWhole(kPmMotorControlMode) ? deiPMMotorFrequency
                                                                                       : deiMaximumFrequency,
                     maximumFrequency, &m_closing)) {
        publish();
        return;
    }
    // Stored so that referenceMaximum can use it outside a cycle (mayRead false), where the line
    // is not the keypad's.
    SetMaximum(tables.MaximaTable, Max_Freq, maximumFrequency);
    const int row = referenceRow();
    if (row >= 0)
        setLabel(m_display.Ext1, GetSignalUnitText(tables.MonitorTable, row, false));
    // The range labels show whole numbers (0 decimals).
    setLabel(m_display.MaxFreqLabel, FormatCurrency(0, 0, false, referenceSignalMaximum()));
    setLabel(m_display.MinFreqLabel, FormatCurrency(0, 0, false, referenceSignalMinimum()));
    setLabel(m_display.REFEXT, m_display.Ext1);

    // 5. LEDs and the fault display: the drive shown whole again.
    if (!updateLeds(address)) {
        publish();
        return;
    }
    // Taken after the LEDs, so StopPress and REF1Exit judge by the state just shown.
    takePicture();

    // 6. Serial control on (both sources from the line) or off.
    const bool serial = m_display.CseqLed && m_display.CrefLed;
    // Serial control needs both CSEQ and CREF lit: ON is offered only when it is not on, OFF only
    // when it is.
    m_display.OnEnabled = !serial;
    m_display.OffEnabled = serial;

    // 7. One monitor line.
    updateMonitorLine(address);
    publish();
}

bool OperatorPanelController::updateLeds(quint8 address)
{
    Currency value;
    // A failed run or frequency source read leaves its LED as it was and does not end step 5; only
    // the operation, direction and abnormal state reads do.
    if (readItem(address, deiRunSource, value, &m_closing)) {
        if (value == Currency::fromWhole(kSerialRunSource))
            lightLed(m_display.CseqLed);
        else
            darkenLed(m_display.CseqLed);
        // Follows CSEQ only when the run source was actually read.
        m_serialControlSeen = m_display.CseqLed;
    }
    if (readItem(address, deiFrequencySource, value, &m_closing)) {
        if (value == Currency::fromWhole(kSerialFrequencySource))
            lightLed(m_display.CrefLed);
        else
            darkenLed(m_display.CrefLed);
    }
    // Under serial sequence control the direction comes from the reverse command; otherwise it
    // comes from the direction state below.
    if (m_display.CseqLed && readItem(address, deiReverseCommand, value, &m_closing)) {
        m_reverse = value == Currency::fromWhole(1);
        showDirection();
    }
    if (!readItem(address, deiOperationState, value, &m_closing))
        return false;
    m_running = value == Currency::fromWhole(1);
    if (m_running) {
        // Still running after a STOP or RESET was sent: the run LED blinks while the motor ramps
        // down.
        if (m_stopRequested) {
            blink(m_display.RunLed, m_runBlinkSince);
        } else {
            m_runBlinkSince = -1;
            lightLed(m_display.RunLed);
        }
        darkenLed(m_display.StopLed);
    } else {
        m_runBlinkSince = -1;
        darkenLed(m_display.RunLed);
        lightLed(m_display.StopLed);
    }
    if (!readItem(address, deiDirectionState, value, &m_closing))
        return false;
    if (!m_display.CseqLed) {
        m_reverse = value == Currency::fromWhole(1);
        showDirection();
    }
    if (!readItem(address, deiAbnormalState, value, &m_closing))
        return false;
    if (value.isZero()) {
        m_faultBlinkSince = -1;
        darkenLed(m_display.FaultLed);
        clearFault();
        return true;
    }
    // A fault counts as not running: the run LED goes dark and stops blinking, and the fault LED
    // blinks.
    m_running = false;
    blink(m_display.FaultLed, m_faultBlinkSince);
    m_runBlinkSince = -1;
    darkenLed(m_display.RunLed);
    Currency fault;
    // A failed or zero description still returns true: the LED blinks, but the fault text is left
    // as it was.
    if (!readItem(address, deiFaultDescription, fault, &m_closing) || fault.isZero())
        return true;
    if (faultCodeHidden(fault.truncated()))
        return true;
    const int row = Tables().BoundRow(deiFaultDescription);
    const QString text = row >= 0 ? GetSignalValueText(Tables().MonitorTable, row, false) : QString();
    // Text of the form "X - Y" goes to FLT0L as "X" and FLT0F as "Y"; without " - ", FLT0L is
    // cleared and FLT0F takes all of it.
    const qsizetype split = text.indexOf(QLatin1String(" - "));
    if (split < 0) {
        setLabel(m_display.FLT0L, QString());
        setLabel(m_display.FLT0F, text);
    } else {
        setLabel(m_display.FLT0L, text.left(split));
        setLabel(m_display.FLT0F, text.mid(split + 3));
    }
    m_display.FaultDisplayVisible = true;
    return true;
}

void OperatorPanelController::updateMonitorLine(quint8 address)
{
    if (m_monitorItemCount < 1)
        return;
    int &slot = m_unit.MonitorSlot;
    // Each cycle reads one line. Slot 0 or 5 becomes 1 and any other slot steps on, e.g. 3 → 4, so
    // five cycles cover all five lines.
    slot = slot >= 5 || slot < 1 ? 1 : slot + 1;
    const std::size_t i = std::size_t(slot - 1);
    if (!SignalIsSelected(slot)) {
        setLabel(m_display.SIG[i], QString());
        switch (slot) {
        case 1: setLabel(m_display.RefLabel, zeroText(2) + QStringLiteral("Hz")); break;
        case 2: setLabel(m_display.Mon1Text, zeroText(2) + QStringLiteral(" Hz")); break;
        case 5: setLabel(m_display.Mon2Text, zeroText(1) + QStringLiteral(" A")); break;
        default: break;
        }
        return;
    }
    PrmTable &monitorTable = Tables().MonitorTable;
    const int row = GetNum(slot);
    Currency value;
    // A failed read leaves the line's previous text.
    if (!ReadSignalValue(m_session.Registers(), address, monitorTable, row, value, kQuiet, &m_closing))
        return;
    const QString text = FormatCurrency(0, GetSignalDecimals(monitorTable, row), false, value) + QLatin1Char(' ')
                         + GetSignalUnitText(monitorTable, row, false);
    setLabel(m_display.SIG[i], text);
    switch (slot) {
    case 1:
        setLabel(m_display.Label4, m_monitor[0].Text);
        setLabel(m_display.RefLabel, text);
        break;
    case 2: setLabel(m_display.Mon1Text, text); break;
    case 5: setLabel(m_display.Mon2Text, text); break;
    default: break;
    }
}

// ---- Keys -------------------------------------------------------------------------------------------

void OperatorPanelController::SetPending(KeypadCommand command)
{
    // STOP skips the m_closing check below: it always goes to m_stop, with the drive and link the
    // keypad addresses now.
    if (command == KeypadCommand::Stop) {
        m_stop.press(m_stop.current());
        return;
    }
    // Nothing polls for a closed keypad.
    if (m_closing)
        return;
    // SERIAL ON and SERIAL OFF exclude each other; SERIAL ON also ends any SERIAL OFF wait.
    m_pending[std::size_t(command)] = true;
    if (command == KeypadCommand::SerialOn) {
        m_pending[std::size_t(KeypadCommand::SerialOff)] = false;
        m_serialOffWaitSince = -1;
    } else if (command == KeypadCommand::SerialOff) {
        m_pending[std::size_t(KeypadCommand::SerialOn)] = false;
    }
}

bool OperatorPanelController::Pending(KeypadCommand command) const
{
    // The STOP's pending state lives in m_stop, not in m_pending.
    return command == KeypadCommand::Stop ? m_stop.pending() : m_pending[std::size_t(command)];
}

KeypadStopPress OperatorPanelController::StopPress() const
{
    KeypadStopPress press;
    // Online is read live; every other field comes from the last cycle's picture.
    press.online = m_session.linkState().DriveOnline;
    press.commLost = m_picture.commLost;
    press.serialControlSeen = m_picture.serialControlSeen;
    press.controlOn = m_picture.controlOn;
    press.running = m_picture.running;
    press.target = m_stop.current();
    return press;
}

void OperatorPanelController::FKNOBPositionChange(Currency position)
{
    m_display.KnobPosition = position;
    const quint8 address = quint8(m_session.linkState().CurrentDeviceAddress);
    // mayRead false: outside a cycle the maximum comes from the table, and nothing is read over
    // the line.
    const Currency value = KnobToReference(position, referenceMaximum(address, false), referenceSignalMinimum(),
                                           referenceSignalMaximum());
    m_display.REF1 = FloatToLocaleText(2, value);
    publish();
}

void OperatorPanelController::SetReferenceText(const QString &text)
{
    // Stores the text only: it is not parsed and not published until REF1Exit.
    m_display.REF1 = text;
}

bool OperatorPanelController::REF1Exit()
{
    // Accepted only online with CREF lit in the last picture and text that parses; otherwise
    // nothing is queued and false is returned.
    if (!m_session.linkState().DriveOnline || !m_picture.referenceOn)
        return false;
    Currency value;
    if (!TryTextToCurrency(m_display.REF1, false, value))
        return false;
    SetPending(KeypadCommand::Reference);
    const quint8 address = quint8(m_session.linkState().CurrentDeviceAddress);
    // The knob follows the typed value at once; the cycle sends it later.
    m_display.KnobPosition = ReferenceToKnob(value, referenceMaximum(address, false));
    publish();
    return true;
}

void OperatorPanelController::NODE1Change(const QString &item)
{
    // The tick timer is paused during the node change and back on afterwards if it was ticking or
    // the keypad polls.
    const bool ticking = m_timer1Enabled;
    setTimer1(false);
    if (const std::optional<quint8> address = NodeAddressOf(item)) {
        // An item with no address leaves the node and the reference flag as they were.
        m_session.setCurrentNode(*address);
        m_rereadReference = true;
    }
    setTimer1(ticking || m_session.polling().KeypadActive);
}

// ---- Monitor lines ---------------------------------------------------------------------------------

void OperatorPanelController::SetMonitorChoice(int slot, const KeypadMonitorChoice &choice)
{
    // Slots outside 1 to 5 are ignored.
    if (slot >= 1 && slot <= 5)
        m_monitor[std::size_t(slot - 1)] = choice;
}

int OperatorPanelController::GetNum(int SignalIndex) const
{
    if (SignalIndex < 1 || SignalIndex > 5)
        return -1;
    return m_monitor[std::size_t(SignalIndex - 1)].Row;
}

bool OperatorPanelController::SignalIsSelected(int SignalIndex) const
{
    if (SignalIndex < 1 || SignalIndex > 5)
        return false;
    const KeypadMonitorChoice &choice = m_monitor[std::size_t(SignalIndex - 1)];
    // A line counts as selected only with a positive item index and a bound row.
    return choice.ItemIndex > 0 && choice.Row >= 0;
}

// ---- Helpers ---------------------------------------------------------------------------------------

void OperatorPanelController::publish()
{
    // Derived before the comparison, so a change in blinking alone is published too.
    m_display.LedsBlinking = m_faultBlinkSince >= 0 || m_runBlinkSince >= 0;
    if (m_display == m_published)
        return;
    m_published = m_display;
    emit displayChanged();
}

void OperatorPanelController::setLabel(QString &label, const QString &text)
{
    // Assigns only on a change.
    if (label != text)
        label = text;
}

void OperatorPanelController::lightLed(bool &led)
{
    led = true;
    // The reference can be entered only while it comes from the line.
    m_display.REF1Enabled = m_display.CrefLed;
    m_display.KnobEnabled = m_display.CrefLed;
}

void OperatorPanelController::darkenLed(bool &led)
{
    led = false;
}

void OperatorPanelController::blink(bool &led, qint64 &since)
{
    const qint64 now = m_clock();
    // A missing start, or a clock that went back, starts the blink now.
    if (since < 0 || now < since)
        since = now;
    // Lit for the first kBlinkPhaseMs after the start, dark for the next, and so on alternately.
    if ((now - since) / kBlinkPhaseMs % 2 == 0)
        lightLed(led);
    else
        darkenLed(led);
}

void OperatorPanelController::showDirection()
{
    if (m_reverse) {
        darkenLed(m_display.FwdLed);
        lightLed(m_display.RevLed);
    } else {
        darkenLed(m_display.RevLed);
        lightLed(m_display.FwdLed);
    }
}

void OperatorPanelController::showCommLost()
{
    // The pending commands are cleared once, at the start of a loss, not on every cycle of it.
    if (!m_display.CommLostBlinking) {
        // Commands asked for before the loss are not sent minutes later when the drive answers
        // again; a STOP is (m_stop keeps it): a motor must never miss its stop.
        m_pending.fill(false);
        m_serialOffWaitSince = -1;
    }
    m_display.CommLostBlinking = true;
    m_display.ValuesStale = true;
    m_faultBlinkSince = -1;
    m_runBlinkSince = -1;
    for (bool *led : {&m_display.RunLed, &m_display.StopLed, &m_display.FwdLed, &m_display.RevLed,
                      &m_display.FaultLed, &m_display.CseqLed, &m_display.CrefLed})
        darkenLed(*led);
    m_display.REF1Enabled = false;
    m_display.KnobEnabled = false;
    m_running = false;
    clearFault();
    // The picture records the darkened state, then marks the loss for StopPress.
    takePicture();
    m_picture.commLost = true;
    publish();
}

void OperatorPanelController::takePicture()
{
    m_picture.commLost = false;
    m_picture.serialControlSeen = m_serialControlSeen;
    m_picture.controlOn = m_display.CseqLed;
    m_picture.referenceOn = m_display.CrefLed;
    m_picture.running = m_running;
    m_picture.reverse = m_reverse;
}

void OperatorPanelController::onLinkClosed()
{
    // With the keypad not polling there is nothing to clear.
    if (!m_session.polling().KeypadActive)
        return;
    // Gone offline, nothing is sent, not even a STOP (m_stop drops it, and says so): the next link
    // may reach another drive.
    m_pending.fill(false);
    showCommLost();
}

void OperatorPanelController::onLinkOpened()
{
    m_rereadReference = true;
}

void OperatorPanelController::onNodeChanged()
{
    // The entry field and the knob show the reference of the drive the keypad addresses.
    m_rereadReference = true;
}

void OperatorPanelController::clearFault()
{
    m_display.FaultDisplayVisible = false;
    m_display.FLT0L.clear();
    m_display.FLT0F.clear();
}

// Reads quietly; cancel may be null, as in referenceMaximum, so that read is not cut short by the
// close.
bool OperatorPanelController::readItem(quint8 address, int index, Currency &value, const bool *cancel)
{
    TableState &tables = Tables();
    return ReadDependencyValue(m_session.Registers(), address, tables.MonitorTable, tables.ParameterTable,
                               TDependencyIndex(index), value, kQuiet, cancel);
}

bool OperatorPanelController::writeItem(quint8 address, int index, Currency value)
{
    TableState &tables = Tables();
    // Writes are always cut short by the keypad's close.
    return WriteDependencyValue(m_session.Registers(), address, tables.MonitorTable, tables.ParameterTable,
                                TDependencyIndex(index), value, kQuiet, &m_closing);
}

int OperatorPanelController::referenceRow() const
{
    return Tables().BoundRow(deiFrequencyCommand);
}

Currency OperatorPanelController::referenceSignalMinimum() const
{
    const int row = referenceRow();
    // With no bound reference row the minimum and maximum are zero.
    return row >= 0 ? GetSignalMinimum(Tables().MonitorTable, row) : Currency();
}

Currency OperatorPanelController::referenceSignalMaximum() const
{
    const int row = referenceRow();
    return row >= 0 ? GetSignalMaximum(Tables().MonitorTable, row) : Currency();
}

Currency OperatorPanelController::referenceMaximum(quint8 address, bool mayRead)
{
    // ReferenceMaximum gets the signal maximum and a source for the maximum frequency: the stored
    // maximum outside a cycle; inside one, a fresh read, or nullopt when offline or when the read
    // fails.
    return ReferenceMaximum(referenceSignalMaximum(), [this, address, mayRead]() -> std::optional<Currency> {
        // Outside a cycle the line is not the keypad's: the maximum frequency the last cycle read.
        if (!mayRead)
            return GetMaximum(Tables().MaximaTable, Max_Freq);
        if (!m_session.linkState().DriveOnline)
            return std::nullopt;
        Currency value;
        if (!readItem(address, deiMaximumFrequency, value, nullptr))
            return std::nullopt;
        return value;
    });
}

} // namespace q740
