/*
 * Runs the PLC editor's live view tick and turns what it reads into what the editor shows. Each
 * tick fills a Reading with the run state, the optional block of live state words, and the value
 * of one block: the coil dialog's page when the dialog is shown, else the grid's selected coil
 * cell. apply() writes that Reading into the PlcState, the stored lines and indicator, the view
 * and the coil dialog, but only when read() returned true and the drive is still online. Offline
 * ticks and linkClosed clear the live states instead. There, the shown states are set to the
 * inverse of the live ones so that every entry differs.
 */
#include "plc/PlcLiveView.h"

#include "link/PlcRegisterServices.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/settings/PlcBlockSettings.h"
#include "plc/settings/PlcEditState.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"

#include <QList>
#include <QPair>
#include <QScopeGuard>

#include <array>

using q740::PlcRegisterServices;
using q740::PlcControl;
using namespace PlcLive;

namespace {

// Returns a copy of states with every entry of the listed arrays negated; members not listed are
// copied as they are.
PlcElementStates inverse(const PlcElementStates &states)
{
    PlcElementStates inverted = states;
    const auto flip = [](auto &entries) {
        for (bool &entry : entries)
            entry = !entry;
    };
    flip(inverted.Input);
    flip(inverted.Relay);
    flip(inverted.Auxiliary);
    flip(inverted.Timer);
    flip(inverted.Counter);
    flip(inverted.Comparator);
    flip(inverted.Operation);
    flip(inverted.AddSubtract);
    flip(inverted.MultDiv);
    return inverted;
}

// Only the four relay coil codes count; every other code, block coils included, goes on to the
// block cases.
bool isRelayCoil(quint8 code)
{
    return code == PlcCode::RelayNormal || code == PlcCode::RelaySet || code == PlcCode::RelayReset
           || code == PlcCode::RelayPulse;
}

// Relay coils 9 to 11 stand for Q1 to Q3; other numbers have no live state.
bool relayClosed(const PlcElementStates &states, int number)
{
    // Relay is indexed from 1 for Q1: coil 9 reads Relay[1] and coil 11 reads Relay[3]. Any number
    // outside 9 to 11 is open without touching the array.
    return number >= 9 && number <= 11 && states.Relay[std::size_t(number - 8)];
}

} // namespace

// What one tick read, applied only when the tick was neither cut short nor refused.
struct PlcLiveView::Reading
{
    // Stays at this value when the status request writes nothing, and apply() shows it through
    // IndicatorFor.
    quint16 runState = PlcRegisterServices::kUnknownRunState;
    // Attempted but not read means the contacts are drawn off. Not attempted (I/O Status off)
    // means the live states are left as they are.
    bool ioAttempted = false;
    bool ioRead = false;
    std::array<quint16, kLiveWordsRead> words{};
    std::optional<LiveLines> lines;           // empty: the lines stay as they were
    QList<QPair<PlcControl, QString>> fields; // the coil dialog's live fields
    std::optional<bool> coilLamp;             // COIL_STATUS
    // Block values for the PLC state: timer n (1..8) with its two values, comparator n (1..8).
    std::optional<QPair<int, std::array<quint16, 2>>> timerValues;
    std::optional<QPair<int, quint16>> comparatorValue;
    std::optional<quint16> maxFrequency; // register 01-02, when it was read
};

// The linkClosed connection clears the displays outside any tick, at the moment the link goes.
PlcLiveView::PlcLiveView(q740::DriveSession &session, PlcState &state, IPlcLiveView &view,
                         q740::PlcEditState *coilDialog, QObject *parent)
    : QObject(parent), m_session(session), m_state(state), m_view(view), m_coilDialog(coilDialog)
{
    m_client = m_session.Scheduler().addPeriodic(kIntervalMs, [this] { PLCStatusTimerTimer(); });
    connect(&m_session, &q740::DriveSession::linkClosed, this, &PlcLiveView::onLinkClosed);
}

PlcLiveView::~PlcLiveView()
{
    // Unregistering here means the scheduler holds no callback into this object once it is gone.
    m_session.Scheduler().removePeriodic(m_client);
}

void PlcLiveView::setSettings(const PlcLiveSettings &settings)
{
    // The scheduler is only touched when shown flips. The other settings are read again by the
    // next tick.
    const bool shownChanged = settings.shown != m_settings.shown;
    m_settings = settings;
    if (shownChanged)
        m_session.Scheduler().setPeriodicEnabled(m_client, settings.shown);
}

quint8 PlcLiveView::address() const
{
    return quint8(m_session.linkState().CurrentDeviceAddress);
}

bool PlcLiveView::interrupted() const
{
    // The scheduler's flag is dereferenced, so the session must always hand out a flag. A
    // cancelled or busy last live request counts like the flag itself.
    const TKroModbus_CheckResponseError error = m_session.Plc().LastLiveError();
    return *m_session.Scheduler().cutShortFlag() || error == kmeCancelled || error == kmeLinkBusy;
}

void PlcLiveView::PLCStatusTimerTimer()
{
    // The re-entry flag, together with the guard below, resets on every return path, early returns
    // included.
    if (!m_settings.shown || m_blnTimer1Active)
        return;
    m_blnTimer1Active = true;
    const auto done = qScopeGuard([this] { m_blnTimer1Active = false; });
    if (!m_session.linkState().DriveOnline) {
        showOffline();
        return;
    }
    // Set before the active-form check, so a tick that read nothing still earns the one repaint
    // when the link later goes offline.
    m_liveStatusShown = true;
    // While the form is inactive, no request is sent and everything shown stays.
    if (!m_session.polling().PlcFormActive)
        return;
    Reading reading;
    // A link lost during the reading was shown already; what the reading got is not live any more.
    if (read(reading) && m_session.linkState().DriveOnline)
        apply(reading);
}

void PlcLiveView::showOffline()
{
    m_indicator = OfflineIndicator();
    m_view.showIndicator(m_indicator);
    // A pending redraw offline clears the contact states only; the coil states keep theirs.
    if (m_view.LiveRedrawPending()) {
        m_state.LiveContactState = {};
        m_state.ShownContactState = inverse(m_state.LiveContactState);
        m_view.setLiveRedrawPending(false);
        m_view.PaintLiveStatus();
    }
    // This repaint happens once after going offline; clearing the flag keeps later offline ticks
    // from repainting.
    if (m_liveStatusShown) {
        m_view.PaintLiveStatus();
        m_liveStatusShown = false;
    }
}

void PlcLiveView::onLinkClosed()
{
    m_indicator = OfflineIndicator();
    m_view.showIndicator(m_indicator);
    // Empty lines put the first line at top 4, since LabelTop gives 12 only when r1 has text and
    // r2 is empty.
    m_lines = LiveLines{};
    m_view.showLiveLines(m_lines, LabelTop(m_lines));
    // Every element off, and drawn again: offline the painter lights nothing.
    m_state.LiveContactState = {};
    m_state.LiveCoilState = {};
    m_state.ShownContactState = inverse(m_state.LiveContactState);
    m_state.ShownCoilState = inverse(m_state.LiveCoilState);
    m_view.PaintLiveStatus();
    // The offline ticks have nothing more to draw.
    m_liveStatusShown = false;
}

bool PlcLiveView::read(Reading &reading)
{
    const bool *cancel = m_session.Scheduler().cutShortFlag();
    // The interruption is checked right after the status request, so a cut-short tick sends
    // nothing more.
    m_session.Plc().PLC_STATUS(address(), reading.runState, cancel);
    if (interrupted())
        return false;
    if (m_settings.ioStatus) {
        reading.ioAttempted = true;
        q740::RegisterServiceResult result;
        // Reads kLiveWordsRead words from the input status register, shifted by the drive's PLC
        // offset. Only cancellation or busy abandons the tick; any other failure just leaves
        // ioRead false.
        const bool ok = m_session.Registers().ReadHoldingRegisters(
            address(), quint16(PlcRegisterOffset + PlcRegisterServices::kInputStatus), reading.words, result,
            kmoAutoIgnoreError, cancel);
        if (*cancel || result.ResponseError == kmeCancelled || result.ResponseError == kmeLinkBusy)
            return false;
        // A register the drive did not deliver is no state: the whole reading counts as failed.
        reading.ioRead = ok && result.FailedRegisters.isEmpty();
    }
    // Value reading goes on even when the I/O words failed.
    return readValues(reading);
}

bool PlcLiveView::readValues(Reading &reading)
{
    // With function block signals off, the value lines clear and the dialog's timer-on, counter
    // and compare fields read "NA", without a request.
    if (!m_settings.signalUpdate) {
        reading.lines = LiveLines{};
        if (m_coilDialog) {
            for (PlcControl field : {PlcControl::TIMER_ON_CURRENT_VALUE, PlcControl::COUNTER_CURRENT_VALUE,
                                     PlcControl::COMPARE_A_CURRENT_VALUE})
                reading.fields.append({field, QStringLiteral("NA")});
        }
        return true;
    }
    // A shown coil dialog takes priority over the grid's cell.
    if (m_coilDialog && m_coilDialog->ContactCoilDialogShown())
        return readDialogValues(reading);
    return readCellValues(reading);
}

bool PlcLiveView::readDialogValues(Reading &reading)
{
    const q740::PlcEditState &dialog = *m_coilDialog;
    const bool *cancel = m_session.Scheduler().cutShortFlag();
    q740::PlcRegisterServices &plc = m_session.Plc();
    // The selectors' item indices count from 0 and the PLC numbers from 1: index 0 asks for block
    // 1.
    const auto number = [&dialog](PlcControl select) { return quint8(dialog.itemIndex(select) + 1); };
    quint16 value = 0;
    switch (dialog.page()) {
    case q740::PlcPage::Relay:
        // No request is sent: the lamp follows the Q states decoded earlier. CoilSelect index 0
        // gives coil 9, which is Q1.
        reading.coilLamp = relayClosed(m_state.LiveContactState, dialog.itemIndex(PlcControl::CoilSelect) + 9);
        return true;
    case q740::PlcPage::Timer: {
        const quint8 n = number(PlcControl::TimerSelect);
        quint16 value2 = 0;
        quint16 mode = 0;
        if (plc.PLC_TIMER_REGISTER(address(), n, value, value2, mode, cancel)) {
            reading.fields.append({PlcControl::TIMER_ON_CURRENT_VALUE, TimeValueText(value, TimeBaseOf(mode, 1))});
            reading.fields.append({PlcControl::TIMER_OFF_CURRENT_VALUE, TimeValueText(value2, TimeBaseOf(mode, 2))});
            // Only numbers 1 to 8 are kept for the PLC state. The fields are filled for any number
            // the request answers.
            if (n >= 1 && n <= 8)
                reading.timerValues = {{int(n), {value, value2}}};
        }
        // A request that failed without interruption still yields true, so the rest of the reading
        // is applied with these fields unchanged.
        return !interrupted();
    }
    case q740::PlcPage::Counter:
        if (plc.PLC_COUNTER_REGISTER(address(), number(PlcControl::CounterSelect), value, cancel))
            reading.fields.append({PlcControl::COUNTER_CURRENT_VALUE, WholeValueText(value)});
        return !interrupted();
    case q740::PlcPage::Comparator:
        // The preset index is used directly as a ComparedKind and the signal counts from 1. With
        // false, the result lands in the dialog field as the internal value text.
        return readComparator(reading, number(PlcControl::CompareASelect),
                              dialog.itemIndex(PlcControl::Compare_Preset),
                              dialog.itemIndex(PlcControl::Compare_Preset_Signal) + 1, false);
    case q740::PlcPage::AddSubtract:
        if (plc.PLC_ADD_SUBTRACT_REGISTER(address(), number(PlcControl::ASSelect), value, cancel))
            reading.fields.append({PlcControl::ADD_SUBTRACT_CURRENT_VALUE, WholeValueText(value)});
        return !interrupted();
    case q740::PlcPage::MultDiv:
        if (plc.PLC_MULT_DIVIDE_REGISTER(address(), number(PlcControl::MDSelect), value, cancel))
            reading.fields.append({PlcControl::MULT_DIVIDE_CURRENT_VALUE, WholeValueText(value)});
        return !interrupted();
    default: return true;
    }
}

bool PlcLiveView::readCellValues(Reading &reading)
{
    const QPoint at = m_settings.cell;
    const int rung = at.y();
    const int column = at.x();
    // Only the coil column of rungs 1 to kRungCount has value lines. Any other cell clears them.
    if (column != q740::LadderModel::kCoilColumn || rung < 1 || rung > q740::LadderModel::kRungCount) {
        reading.lines = LiveLines{};
        return true;
    }
    const PlcCell &cell = m_state.LadderCells.cell(rung, column);
    const quint8 code = cell.CellType;
    const quint8 n = cell.ElementNumber;
    const bool *cancel = m_session.Scheduler().cutShortFlag();
    q740::PlcRegisterServices &plc = m_session.Plc();
    // The add/subtract and multiply/divide numbers, and the comparator's operand, as the coil
    // dialog holds them for the selected cell; without the dialog, the cell's own.
    const auto dialogNumber = [this, n](PlcControl select) {
        // The dialog's selector index plus one when a dialog exists; otherwise the cell's own
        // element number.
        return m_coilDialog ? quint8(m_coilDialog->itemIndex(select) + 1) : n;
    };
    quint16 value = 0;
    // A relay coil with number 0 goes on to the switch and clears the lines there. Numbers other
    // than 9 to 11 show as open.
    if (isRelayCoil(code) && n != 0) {
        reading.lines = CoilStatusLines(relayClosed(m_state.LiveContactState, n));
        return true;
    }
    switch (code) {
    case PlcCode::TimerBlock: {
        quint16 value2 = 0;
        quint16 mode = 0;
        if (plc.PLC_TIMER_REGISTER(address(), n, value, value2, mode, cancel)) {
            reading.lines = TimerLines(value, value2, mode);
            if (n >= 1 && n <= 8)
                reading.timerValues = {{int(n), {value, value2}}};
        }
        return !interrupted();
    }
    case PlcCode::CounterBlock:
        if (plc.PLC_COUNTER_REGISTER(address(), n, value, cancel))
            reading.lines = CounterLines(value);
        return !interrupted();
    case PlcCode::ComparatorBlock: {
        int kind = -1;
        int signal = 0;
        if (m_coilDialog) {
            kind = m_coilDialog->itemIndex(PlcControl::Compare_Preset);
            signal = m_coilDialog->itemIndex(PlcControl::Compare_Preset_Signal) + 1;
        } else {
            // Without a dialog, the operand kind and signal come from the cell's second data byte,
            // shifted to the same 0-based kind and 1-based signal as the dialog path.
            kind = q740::OperandSourceItemOf(cell.DataBytes[1]) - 1;
            signal = q740::OperandNumberIndexOf(cell.DataBytes[1]) + 1;
        }
        // True puts the result into the information page's lines instead of a dialog field.
        return readComparator(reading, n, kind, signal, true);
    }
    case PlcCode::AddSubtractBlock:
        if (plc.PLC_ADD_SUBTRACT_REGISTER(address(), dialogNumber(PlcControl::ASSelect), value, cancel))
            reading.lines = ResultLines(value);
        return !interrupted();
    case PlcCode::MultDivBlock:
        if (plc.PLC_MULT_DIVIDE_REGISTER(address(), dialogNumber(PlcControl::MDSelect), value, cancel))
            reading.lines = ResultLines(value);
        return !interrupted();
    default:
        // Contact-type and unknown codes have no live value: the lines are cleared.
        reading.lines = LiveLines{};
        return true;
    }
}

bool PlcLiveView::readComparator(Reading &reading, int number, int kind, int signal, bool cellLines)
{
    quint16 value = 0;
    quint16 operandKind = 0;
    quint16 unused = 0;
    // When the request fails, nothing of this block is set. The tick is dropped only if it was
    // interrupted.
    if (!m_session.Plc().PLC_COMPARE_A_REGISTER(address(), quint8(number), value, operandKind, unused,
                                                m_session.Scheduler().cutShortFlag()))
        return !interrupted();
    if (number >= 1 && number <= 8)
        reading.comparatorValue = {{number, value}};
    // The maximum frequency is requested only for the frequency signal of the signal kind. A false
    // result here means cut short or busy, and drops the whole reading.
    if (kind == SignalValue && signal == kFrequencySignal && !readMaxFrequency(reading))
        return false;
    if (cellLines)
        reading.lines = ComparatorLines(value, kind, signal, reading.maxFrequency);
    else
        reading.fields.append(
            {PlcControl::COMPARE_A_CURRENT_VALUE, ComparatorInternalText(value, kind, signal, reading.maxFrequency)});
    return true;
}

bool PlcLiveView::readMaxFrequency(Reading &reading)
{
    q740::RegisterServiceResult result;
    quint16 value = 0;
    const bool *cancel = m_session.Scheduler().cutShortFlag();
    // A failed read that is neither cancelled nor busy leaves maxFrequency empty, and the texts
    // then show "0.00".
    const bool ok = m_session.Registers().ReadHoldingRegister(address(), PlcRegisterServices::kMaxFrequency, value,
                                                              result, kmoAllowIgnoreError, cancel);
    if (*cancel || result.ResponseError == kmeCancelled || result.ResponseError == kmeLinkBusy)
        return false;
    if (ok)
        reading.maxFrequency = value;
    return true;
}

void PlcLiveView::apply(const Reading &reading)
{
    // Block values are indexed by their 1-based number, which read() limited to 1 to 8.
    if (reading.timerValues)
        m_state.LiveTimerValues[std::size_t(reading.timerValues->first)] = reading.timerValues->second;
    if (reading.comparatorValue)
        m_state.LiveComparatorValues[std::size_t(reading.comparatorValue->first)] = reading.comparatorValue->second;
    if (reading.maxFrequency)
        m_maxFrequency = *reading.maxFrequency;
    // An empty lines field keeps the previous lines, but they are always handed to the view again.
    if (reading.lines)
        m_lines = *reading.lines;
    m_view.showLiveLines(m_lines, LabelTop(m_lines));
    if (m_coilDialog && (!reading.fields.isEmpty() || reading.coilLamp)) {
        // The batch groups all of this tick's dialog puts, and it is only opened when there is
        // something to put.
        q740::PlcDialogControls::Batch batch(m_coilDialog->controls());
        for (const auto &field : reading.fields)
            m_coilDialog->controls().putText(field.first, field.second);
        if (reading.coilLamp)
            m_coilDialog->controls().putLit(PlcControl::COIL_STATUS, *reading.coilLamp);
    }

    m_indicator = IndicatorFor(reading.runState);
    m_view.showIndicator(m_indicator);

    // With I/O Status off, the live and shown element states stay exactly as they were.
    if (!reading.ioAttempted)
        return;
    if (reading.ioRead) {
        m_state.LiveContactState = DecodeLiveWords(reading.words);
        m_state.LiveCoilState = CoilStatesOf(m_state.LiveContactState);
        m_view.PaintLiveStatus();
        if (m_view.LiveRedrawPending()) {
            // Every shown entry is made to differ from its live state, and the pending flag is
            // cleared.
            m_state.ShownContactState = inverse(m_state.LiveContactState);
            m_state.ShownCoilState = inverse(m_state.LiveCoilState);
            m_view.setLiveRedrawPending(false);
        }
        return;
    }
    // The drive did not deliver the states: contacts and inputs are drawn off, coils keep theirs.
    m_state.LiveContactState = {};
    m_state.ShownContactState = inverse(m_state.LiveContactState);
    // The kept coil states are inverted as well, so the coils are drawn again along with the
    // cleared contacts.
    m_state.ShownCoilState = inverse(m_state.LiveCoilState);
    m_view.PaintLiveStatus();
}
