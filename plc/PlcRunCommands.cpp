/*
 * Carries out the PLC editor's start, stop and clear commands. Each click only queues its step
 * through the transfer commands' queue and returns what the queue answered. The queued steps first
 * make sure the drive can be reached, showing the matching offline text otherwise, and then write
 * to the drive's registers. The status indicator's click chooses start or stop from the lamp the
 * live view last showed.
 */
#include "plc/PlcRunCommands.h"

#include "link/PlcRegisterServices.h"
#include "platform/IPrompt.h"
#include "plc/PlcLiveView.h"
#include "plc/PlcTransferCommands.h"
#include "session/DriveSession.h"

using q740::PlcRegisterServices;
using q740::PromptButton;
using q740::PromptIcon;

const QString PlcRunCommands::kStartOffline =
    QStringLiteral("You are currently offline, please go online to start PLC logic.");
const QString PlcRunCommands::kStopOffline =
    QStringLiteral("You are currently offline, please go online to stop PLC logic.");
const QString PlcRunCommands::kClearOffline =
    QStringLiteral("You are currently offline, please go online to clear PLC logic.");
const QString PlcRunCommands::kEnablePlcMode = QStringLiteral(
    "The drive is currently not programmed for PLC mode, would you like to enable and start the PLC?");
const QString PlcRunCommands::kStopPlcFirst = QStringLiteral("Stop PLC first!");
const QString PlcRunCommands::kClearQuestion = QStringLiteral("Clear all PLC Logic inside the drive, are you sure?");

QString PlcRunCommands::RestoreRefusedMessage(quint16 source)
{
    // %1 is the run command source value the stop outcome reports.
    return QStringLiteral("The run command source (00-02) could not be set back to %1. The drive may still take its "
                          "run commands from the PLC.")
        .arg(source);
}

PlcRunCommands::PlcRunCommands(q740::DriveSession &session, q740::IPrompt &prompt, PlcTransferCommands &head,
                               const PlcLiveView &live, QObject *parent)
    : QObject(parent), m_session(session), m_prompt(prompt), m_head(head), m_live(live)
{
}

quint8 PlcRunCommands::address() const
{
    return quint8(m_session.linkState().CurrentDeviceAddress);
}

bool PlcRunCommands::StartPLCClick()
{
    return m_head.enqueueDriveCommand([this] { StartPlc(); });
}

bool PlcRunCommands::StopPLCClick()
{
    return m_head.enqueueStop([this] { StopPlc(); });
}

bool PlcRunCommands::ClearPLCClick()
{
    return m_head.enqueueDriveCommand([this] { ClearPlc(); });
}

bool PlcRunCommands::PLCSTATUSClick()
{
    // The lamp is the one last shown, so it may be up to one tick old. Yellow does nothing and
    // returns false.
    switch (m_live.indicator().lamp) {
    case PlcLive::RunLamp::Red: return StartPLCClick();
    case PlcLive::RunLamp::Green: return StopPLCClick();
    case PlcLive::RunLamp::Yellow: break;
    }
    return false;
}

void PlcRunCommands::StartPlc()
{
    if (!m_head.reachDrive(kStartOffline))
        return;
    // Errors are passed over without the link's dialog: the indicator shows what became of it.
    q740::LinkRegisterServices &registers = m_session.Registers();
    quint16 source = 0;
    // If the run source cannot be read, the start ends silently.
    if (!registers.ReadHoldingRegister(address(), PlcRegisterServices::kRunSource, source, kmoAllowIgnoreError,
                                       nullptr))
        return;
    // A source other than the PLC value needs the user's consent and a successful write before the
    // PLC is started. Declining or a failed write ends the start.
    if (source != PlcRegisterServices::kPlcRunSourceValue) {
        if (!m_prompt.confirm(kEnablePlcMode))
            return;
        if (!registers.WriteSingleRegister(address(), PlcRegisterServices::kRunSource,
                                           PlcRegisterServices::kPlcRunSourceValue, kmoAllowIgnoreError,
                                           nullptr))
            return;
    }
    // The write's result is not checked; the next live tick's indicator shows whether the PLC
    // runs.
    registers.WriteSingleRegister(address(), PlcRegisterServices::kPlcRunState, 1, kmoAllowIgnoreError, nullptr);
}

void PlcRunCommands::StopPlc()
{
    if (!m_head.reachDrive(kStopOffline))
        return;
    q740::PlcStopOutcome outcome;
    // A running drive is told "Stop the Q740 first." by the check itself.
    m_session.Plc().StopPlcForSerialControl(
        address(), [this] { return m_session.DriveItems().CheckDriveStopped(); }, kmoAllowIgnoreError, nullptr,
        &outcome);
    // Only a refused restore of the run source is reported here; every other outcome stays silent.
    if (outcome.end == q740::PlcStopEnd::RestoreRefused)
        m_prompt.show(RestoreRefusedMessage(outcome.source), PromptIcon::Warning, PromptButton::Ok);
}

void PlcRunCommands::ClearPlc()
{
    if (!m_head.reachDrive(kClearOffline))
        return;
    // Green: the PLC was last seen running.
    if (m_live.indicator().lamp == PlcLive::RunLamp::Green) {
        m_prompt.show(kStopPlcFirst, PromptIcon::None, PromptButton::Ok);
        return;
    }
    // Declining the question sends nothing to the drive.
    if (!m_prompt.confirm(kClearQuestion))
        return;
    // No options: a failure goes to the link's error dialog (Retry or Abort).
    m_session.Registers().WriteSingleRegister(address(), PlcRegisterServices::kPlcClear, 1, {}, nullptr);
}
