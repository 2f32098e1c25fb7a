#include "monitor/keypad/OperatorPanelController.h"

// The keypad's pending key commands as its cycle sends them (step 2 of the cycle): the keys'
// command word, the reference, and serial control on and off with the quiet checks of the motor.

#include "model/DriveItems.h"
#include "model/SignalValues.h"
#include "model/VarDriveNumbers.h"
#include "monitor/keypad/KeypadConversions.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"

namespace q740 {

bool OperatorPanelController::sendPendingCommand(quint8 address)
{
    if (const std::optional<KeypadStopTarget> stop = m_stop.take()) {
        sendKeyCommand(KeypadCommand::Stop, [this, &stop] { return m_stop.send(*stop); });
        return true;
    }
    int found = -1;
    for (int i = 0; i < kKeypadCommandCount; ++i) {
        if (m_pending[std::size_t(i)]) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return true;
    m_pending[std::size_t(found)] = false;
    const auto command = KeypadCommand(found);
    switch (command) {
    case KeypadCommand::Reference:
        sendReference(address);
        return true;
    case KeypadCommand::SerialOn:
        return serialOn(address);
    case KeypadCommand::SerialOff:
        return serialOff(address);
    default:
        sendKeyCommand(command, [&] { return WriteKeyCommand(m_session, address, command, &m_closing); });
        return true;
    }
}

void OperatorPanelController::sendKeyCommand(KeypadCommand command, const std::function<bool()> &write)
{
    bool *key = nullptr;
    switch (command) {
    case KeypadCommand::Stop: key = &m_display.Stop1Enabled; break;
    case KeypadCommand::Run: key = &m_display.Run1Enabled; break;
    case KeypadCommand::Reset: key = &m_display.Reset1Enabled; break;
    default: key = &m_display.Rev1Enabled; break;
    }
    *key = false;
    publish();
    const bool sent = write();
    *key = true;
    if (!sent)
        return; // dropped: its flag was cleared
    if (command == KeypadCommand::Stop || command == KeypadCommand::Reset)
        m_stopRequested = true;
    else if (command == KeypadCommand::Run)
        m_stopRequested = false;
}

void OperatorPanelController::sendReference(quint8 address)
{
    const Currency minimum = referenceSignalMinimum();
    const Currency signalMaximum = referenceSignalMaximum();
    const Currency maximum = referenceMaximum(address, true);
    Currency value = KnobToReference(m_display.KnobPosition, maximum, minimum, signalMaximum);
    m_display.REF1 = FloatToLocaleText(2, value);
    // The value sent is what the field shows, held within the reference signal's range.
    if (!TryTextToCurrency(m_display.REF1, false, value))
        return;
    if (signalMaximum > Currency())
        value = std::clamp(value, std::min(minimum, signalMaximum), signalMaximum);
    m_display.REF1 = FloatToLocaleText(2, value);
    const bool sent = writeItem(address, deiFrequencyCommand, value);
    m_display.REF1Enabled = true;
    if (sent) {
        m_session.LogEvent(
            QStringLiteral("Keypad: Set reference to %1 Hz, address: %2").arg(m_display.REF1).arg(address));
    }
}

bool OperatorPanelController::serialOn(quint8 address)
{
    // A running or silent drive stays as it is; the cycle goes on.
    if (!checkStopped(address))
        return true;
    // The drive's own PLC logic must not fight the PC for the drive; whether it stopped, the
    // sources are written after it.
    m_session.Plc().StopPlcForSerialControl(
        address, [this, address] { return quietRunState(address) == RunState::Stopped; }, kQuiet, &m_closing);
    if (!checkStopped(address))
        return false;
    if (!writeItem(address, deiRunSource, Currency::fromWhole(kSerialRunSource))
        || !writeItem(address, deiFrequencySource, Currency::fromWhole(kSerialFrequencySource)))
        return false;
    m_session.LogEvent(QStringLiteral("Keypad: Serial control turned ON, address: %1").arg(address));
    return true;
}

bool OperatorPanelController::serialOff(quint8 address)
{
    const RunState state = quietRunState(address);
    if (state != RunState::Stopped) {
        // After the keypad's own STOP the motor ramps down: SERIAL OFF waits for it, quietly, for
        // a while; handing the drive back to its terminals while it still runs from the line
        // would leave it running without any control.
        const qint64 now = m_clock();
        if (m_stopRequested && (m_serialOffWaitSince < 0 || now - m_serialOffWaitSince < kSerialOffWaitMs)) {
            if (m_serialOffWaitSince < 0)
                m_serialOffWaitSince = now;
            m_pending[std::size_t(KeypadCommand::SerialOff)] = true;
            return true;
        }
        m_serialOffWaitSince = -1;
        if (state == RunState::Running)
            warnStopDriveFirst();
        return false;
    }
    m_serialOffWaitSince = -1;
    if (!writeItem(address, deiRunSource, Currency()) || !writeItem(address, deiFrequencySource, Currency()))
        return false;
    m_session.LogEvent(QStringLiteral("Keypad: Serial control turned OFF, address: %1").arg(address));
    return true;
}

void OperatorPanelController::warnStopDriveFirst()
{
    const auto warn = [this] { m_prompt.warn(QString::fromLatin1(kStopDriveFirst)); };
    if (!m_afterCycle.deferred("StopDriveFirst", warn))
        warn();
}

OperatorPanelController::RunState OperatorPanelController::quietRunState(quint8 address)
{
    Currency value;
    if (!readItem(address, deiOperationState, value, &m_closing))
        return RunState::Unknown;
    return value == Currency::fromWhole(1) ? RunState::Running : RunState::Stopped;
}

bool OperatorPanelController::checkStopped(quint8 address)
{
    switch (quietRunState(address)) {
    case RunState::Stopped:
        return true;
    case RunState::Running:
        warnStopDriveFirst();
        return false;
    case RunState::Unknown:
        break;
    }
    return false;
}

} // namespace q740
