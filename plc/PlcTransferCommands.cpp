/*
 * Implements the PLC editor's read, write, online/offline and backup commands on top of
 * PlcTransfer. A click goes through driveCommand, which queues a step on the session scheduler
 * under kDriveCommandKey. When the line runs it, runUnlessEditShown either runs the step at once
 * or parks it in m_waitingForEdit; editClosed then posts it again under kAfterEditKey. Each step
 * first goes through reachDrive, then reads the drive's image into the ladder or encodes the
 * ladder and writes it. RunningTransfer marks the span in which the editor takes no edits.
 */
#include "plc/PlcTransferCommands.h"

#include "link/PlcRegisterServices.h"
#include "model/VarDriveState.h"
#include "platform/IPrompt.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcFile.h"
#include "plc/ladder/PlcImageDecoder.h"
#include "plc/ladder/PlcImageEncoder.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"

#include <QFileInfo>

#include <utility>

using q740::PlcRegisterServices;
using q740::PromptButton;
using q740::PromptIcon;

namespace {

// Relay coils Q1 to Q3 are element numbers 9 to 11; the registers of their relay functions.
constexpr struct
{
    // The ladder element number of the coil, as RelayCoilUsed takes it.
    int coil;
    // The register the write sets to kPlcRelayFunction when that coil is used.
    quint16 reg;
} kRelays[] = {{9, 0x030B}, {10, 0x030C}, {11, 0x0327}};
// Input terminals 1 to 8 are each checked in the write.
constexpr int kInputTerminals = 8;

} // namespace

// The three keys are distinct strings, so the scheduler keeps three separate waiting slots.
const QByteArray PlcTransferCommands::kDriveCommandKey = QByteArrayLiteral("plc-drive-command");
const QByteArray PlcTransferCommands::kAfterEditKey = QByteArrayLiteral("plc-drive-command-after-edit");
const QByteArray PlcTransferCommands::kStopKey = QByteArrayLiteral("plc-stop");

const QString PlcTransferCommands::kReadOffline =
    QStringLiteral("You are currently offline, please go online to read PLC data from the Q740.");
const QString PlcTransferCommands::kWriteOffline =
    QStringLiteral("You are currently offline, please go online to write PLC data to the Q740.");
const QString PlcTransferCommands::kReading = QStringLiteral("Please wait reading logic from PLC...");
const QString PlcTransferCommands::kWriting = QStringLiteral("Please wait writing logic to PLC...");
const QString PlcTransferCommands::kProgrammingIo = QStringLiteral("Please wait programming I/O...");
const QString PlcTransferCommands::kStopMotorFirst = QStringLiteral("Stop motor first to program the I/O functions!");
const QString PlcTransferCommands::kVersionMismatch =
    QStringLiteral("Software Version does not match Software Version selected in Program!, use Drive Setup to "
                   "change Software Version.");
const QString PlcTransferCommands::kBackupFilter = QStringLiteral("Q740 PLC Backup Files (*.Q740CPB)|*.Q740CPB|");
const QString PlcTransferCommands::kBackupTitle = QStringLiteral("Save Q740 PLC Backup Files");
const QString PlcTransferCommands::kFileExists = QStringLiteral("File Already Exists!, Overwrite");

PlcTransferCommands::PlcTransferCommands(q740::DriveSession &session, PlcState &state, q740::IPrompt &prompt,
                                         const PlcHooks &hooks, IPlcTransferView &view, QObject *parent)
    : QObject(parent), m_session(session), m_state(state), m_prompt(prompt), m_hooks(hooks), m_view(view),
      m_transfer(session)
{
}

PlcTransferCommands::~PlcTransferCommands()
{
    // A command still waiting would run on a freed editor.
    for (const QByteArray &key : {kDriveCommandKey, kAfterEditKey, kStopKey})
        m_session.Scheduler().cancel(key);
}

// While a stop waits, every new drive command is refused without being queued; otherwise the
// scheduler's answer is returned as it is.
bool PlcTransferCommands::enqueueDriveCommand(std::function<void()> command)
{
    if (m_session.Scheduler().isQueued(kStopKey))
        return false;
    return m_session.Scheduler().enqueue(kDriveCommandKey, std::move(command));
}

// Only the stop key is involved, so a drive command that waits never blocks a stop.
bool PlcTransferCommands::enqueueStop(std::function<void()> stop)
{
    return m_session.Scheduler().enqueue(kStopKey, std::move(stop));
}

void PlcTransferCommands::dropWaiting()
{
    // kStopKey is not cancelled here, so a stop that waits still runs.
    m_session.Scheduler().cancel(kDriveCommandKey);
    m_session.Scheduler().cancel(kAfterEditKey);
    // Cleared so that a later editClosed posts nothing.
    m_waitingForEdit = nullptr;
}

PlcTransferCommands::RunningTransfer::RunningTransfer(PlcTransferCommands &commands) : m_commands(commands)
{
    // Set on construction and reset by the destructor, so the flag covers exactly the scope of the
    // guard.
    m_commands.m_transferRunning = true;
    // Grows once per read or write started, never decreases.
    ++m_commands.m_transfersStarted;
}

PlcTransferCommands::RunningTransfer::~RunningTransfer()
{
    m_commands.m_transferRunning = false;
}

quint8 PlcTransferCommands::address() const
{
    return quint8(m_session.linkState().CurrentDeviceAddress);
}

// ---- The window's commands ---------------------------------------------------------------------

bool PlcTransferCommands::ReadPLCClick()
{
    // Queues the read; false when it was ignored.
    return driveCommand(&PlcTransferCommands::ReadPlc);
}

bool PlcTransferCommands::WritePLCClick()
{
    return driveCommand(&PlcTransferCommands::WritePlc);
}

bool PlcTransferCommands::OLNClick()
{
    return driveCommand(&PlcTransferCommands::OnlineOffline);
}

bool PlcTransferCommands::driveCommand(CommandStep step)
{
    // Refused while a step is parked for an edit or already queued after one, so at most one read,
    // write or online step is pending.
    if (m_waitingForEdit || m_session.Scheduler().isQueued(kAfterEditKey))
        return false;
    // Whether an edit is shown is checked when the line runs the step, not at click time.
    return enqueueDriveCommand([this, step] { runUnlessEditShown(step); });
}

// ---- Edits shown -------------------------------------------------------------------------------

void PlcTransferCommands::setEditShown(std::function<bool()> shown)
{
    // An empty function means no edit is ever treated as shown.
    m_editShown = std::move(shown);
}

void PlcTransferCommands::runUnlessEditShown(CommandStep step)
{
    // Started from the event loop of an edit's dialog or menu (a window command that waited for
    // the same step as this command): the edit would store into the ladder read or after the
    // write, so the command waits for it to close.
    if (m_editShown && m_editShown()) {
        // A single slot; driveCommand refuses new clicks while it is set.
        m_waitingForEdit = step;
        return;
    }
    (this->*step)();
}

void PlcTransferCommands::editClosed()
{
    // Nothing parked: nothing is posted.
    if (!m_waitingForEdit)
        return;
    // Posted: a menu hides before its item's action runs, and that action edits the ladder the
    // menu was opened on, or opens a dialog the command then waits for.
    QMetaObject::invokeMethod(this, &PlcTransferCommands::runWaitingCommand, Qt::QueuedConnection);
}

void PlcTransferCommands::runWaitingCommand()
{
    // Checked again when the posted call runs: if another edit opened meanwhile the step stays
    // parked for the next editClosed, and if dropWaiting cleared it nothing runs.
    if (!m_waitingForEdit || (m_editShown && m_editShown()))
        return;
    // Cleared before queuing so waitingForEdit turns false; runUnlessEditShown may park the step
    // again.
    const CommandStep step = std::exchange(m_waitingForEdit, nullptr);
    // A key of its own: a run command of the editor (PLC Start, Stop, Clear) may hold the shared
    // one meanwhile.
    m_session.Scheduler().enqueue(kAfterEditKey, [this, step] { runUnlessEditShown(step); });
}

// ---- Shared steps ------------------------------------------------------------------------------

bool PlcTransferCommands::reachDrive(const QString &offlineText)
{
    LinkState &link = m_session.linkState();
    // One attempt to go online, then the same link state is checked again.
    if (!link.DriveOnline)
        m_session.GoOnlineWithoutWindow();
    if (!link.DriveOnline) {
        m_prompt.show(offlineText, PromptIcon::Information, PromptButton::Ok);
        return false;
    }
    // On a single drive the node stays as it was.
    if (!m_session.IsMultiDrop())
        return true;
    // The scan question is asked only while the network has not been scanned; answering No, or a
    // scan that leaves NetworkScanned false, ends the command without a message.
    if (!link.NetworkScanned
        && m_prompt.show(QString::fromLatin1(q740::DriveSession::kScanNetworkQuestion), PromptIcon::Information,
                         PromptButton::Yes | PromptButton::No)
               == PromptButton::Yes)
        m_hooks.scanNetwork();
    if (!link.NetworkScanned)
        return false;
    const int node = m_view.SelectNetworkNode();
    // Below 1 means no node was chosen; both that and a node above kMaxNodes end the command
    // silently.
    if (node < 1 || node > kMaxNodes)
        return false;
    // Set before the command's register requests that follow.
    m_session.setCurrentNode(quint16(node));
    return true;
}

bool PlcTransferCommands::readIntoLadder()
{
    // Keeps transferRunning true through both the read and the decode.
    const RunningTransfer running(*this);
    m_view.showBusy(kReading);
    PlcImage image;
    const PlcTransferOutcome outcome = m_transfer.ReadPlcImage(image);
    // The link dropped after reachDrive; Failed and Aborted reads show nothing here.
    if (outcome.end == PlcTransferEnd::Offline)
        m_prompt.show(PlcTransfer::kReadOffline, PromptIcon::Information, PromptButton::Ok);
    if (outcome.complete()) {
        // Only a complete image replaces the ladder; the grid hears of it once.
        q740::LadderModel::BulkUpdate bulk(m_state.LadderCells);
        ClearLadder(m_state);
        DecodePlcImage(m_state, image);
    }
    // Checked again outside the block, so the bulk update has ended before the view moves its
    // cursor.
    if (outcome.complete())
        m_view.ladderReplaced();
    // Hidden on every outcome.
    m_view.hideBusy();
    return outcome.complete();
}

bool PlcTransferCommands::writeRegister(quint16 reg, quint16 value)
{
    // No options: a failure goes to the link's error dialog (Retry or Abort).
    return m_session.Registers().WriteSingleRegister(address(), reg, value, {}, nullptr);
}

// ---- Read ---------------------------------------------------------------------------------------

void PlcTransferCommands::ReadPlc()
{
    if (!reachDrive(kReadOffline))
        return;
    // Reading replaces the ladder: unsaved edits are offered a save first.
    if (!m_view.AskSavePlcLogic())
        return;
    // An Abort pressed during an earlier transfer does not end this one.
    m_transfer.clearAbort();
    readIntoLadder();
    // Runs after a read of any outcome, but not when reachDrive or the save question ended the
    // command.
    m_view.SnapshotIoStatus();
}

// ---- Write --------------------------------------------------------------------------------------

void PlcTransferCommands::WritePlc()
{
    if (!reachDrive(kWriteOffline))
        return;
    m_transfer.clearAbort();
    // Keeps transferRunning true from the busy panel to the end of writeSequence.
    const RunningTransfer running(*this);
    m_view.showBusy(kWriting);
    // On false, writeSequence has hidden the panel itself and the snapshot is skipped. On true,
    // which includes its early ends, the panel is hidden here.
    if (!writeSequence())
        return;
    m_view.hideBusy();
    m_view.SnapshotIoStatus();
}

bool PlcTransferCommands::writeSequence()
{
    q740::LinkRegisterServices &registers = m_session.Registers();
    quint16 value = 0;
    // The value and the result are both ignored; value is overwritten next.
    registers.ReadHoldingRegister(address(), PlcTransfer::kPreludeRegister, value, kmoAutoIgnoreError, nullptr);
    // The encoder scales by the maximum frequency: without it nothing is written.
    if (!registers.ReadHoldingRegister(address(), PlcRegisterServices::kMaxFrequency, value, kmoAllowIgnoreError,
                                       nullptr)) {
        // Nothing has been written at this point.
        m_view.hideBusy();
        return false;
    }
    // Stored before encoding, so PlcMaxFrequency gives the value just read.
    m_maxFrequency = value;
    // Encoded from the ladder as it stands, before any write goes out.
    const PlcImage image = EncodePlcImage(m_state.LadderCells);

    quint16 runSource = 0;
    if (!registers.ReadHoldingRegister(address(), PlcRegisterServices::kRunSource, runSource, kmoAllowIgnoreError,
                                       nullptr))
        return true;
    // A PLC that runs the drive is stopped before its program changes under it.
    if (runSource == PlcRegisterServices::kPlcRunSourceValue && !writeRegister(PlcRegisterServices::kPlcRunState, 0))
        return true;

    const PlcTransferOutcome outcome = m_transfer.WritePlcImage(image);
    if (!outcome.complete()) {
        // An Offline outcome shows no message here.
        if (outcome.end != PlcTransferEnd::Offline)
            m_prompt.show(PlcTransfer::IncompleteWriteMessage(outcome), PromptIcon::Warning, PromptButton::Ok);
        return true;
    }

    bool running = false;
    // Checked only after the image is written whole. A failed read or a running motor leaves the
    // image written but skips the terminals, relays, run source and start.
    if (!m_session.DriveItems().ReadDriveRunning(running))
        return true;
    if (running) {
        m_prompt.show(kStopMotorFirst, PromptIcon::None, PromptButton::Ok);
        return true;
    }

    m_view.showBusy(kProgrammingIo);
    q740::LadderModel &ladder = m_state.LadderCells;
    for (int n = 1; n <= kInputTerminals; ++n) {
        const quint8 number = quint8(n);
        // Terminal n counts as used when any of the contact or block checks finds it; terminals
        // that are not used are left as they were.
        const bool used = ContactInUse(ladder, 0x10, number) || ContactInUse(ladder, 0x90, number)
                          || InputUsedByBlock(ladder, 0x20, n) || InputUsedByBlock(ladder, 0x60, n)
                          || InputUsedByBlock(ladder, 0x30, n);
        // Terminal n goes to register 0x0300 + n - 1, so terminal 3 goes to 0x0302. The first
        // failed write hides the panel and skips everything after it.
        if (used && !writeRegister(quint16(kInputTerminalRegister + n - 1), kPlcInputFunction)) {
            m_view.hideBusy();
            return false;
        }
    }
    for (const auto &relay : kRelays) {
        // Each relay is programmed only when its coil is used in the ladder.
        if (RelayCoilUsed(ladder, relay.coil) && !writeRegister(relay.reg, kPlcRelayFunction)) {
            m_view.hideBusy();
            return false;
        }
    }
    // The PLC becomes the run source only after every terminal and relay write has succeeded.
    if (!writeRegister(PlcRegisterServices::kRunSource, PlcRegisterServices::kPlcRunSourceValue)) {
        m_view.hideBusy();
        return false;
    }
    // Starting is the last request; whether the drive took it shows on the status indicator.
    writeRegister(PlcRegisterServices::kPlcRunState, 1);
    return true;
}

// ---- Online and offline ---------------------------------------------------------------------------

void PlcTransferCommands::OnlineOffline()
{
    // Held by reference, so the state after close or the link settings is what is checked below.
    LinkState &link = m_session.linkState();
    if (link.DriveOnline) {
        // The main window's network bar follows linkClosed.
        m_session.close();
    } else {
        // The link settings hook may or may not bring the drive online; the check below covers
        // both.
        m_hooks.linkSettings();
    }
    // The follow-up runs only when the drive is online now and automatic scanning is off; after
    // closing the link it goes straight to the status panels.
    if (link.DriveOnline && !programOptions().AutoScanAfterOnline) {
        if (m_session.IsMultiDrop()) {
            if (!link.NetworkScanned
                && m_prompt.show(QString::fromLatin1(q740::DriveSession::kScanDriveNetworkQuestion),
                                 PromptIcon::Information, PromptButton::Yes | PromptButton::No)
                       == PromptButton::Yes)
                m_hooks.scanNetwork();
        } else {
            // Answer 1 shows the selection and answer 2 scans the drive. Any other answer returns
            // without updating the status panels or the I/O snapshot.
            switch (m_hooks.showConnectedMessage()) {
            case 1: m_hooks.showSelection(); break;
            case 2:
                // On a successful scan the table is filled, and the backup is offered only when
                // both the option and the answer agree; a failed scan shows the selection instead.
                if (m_session.Scan().scandriveprocedure(1)) {
                    m_hooks.transferScanDataToTable();
                    if (programOptions().OfferBackupAfterOnline && m_hooks.askBackup(1))
                        ReadPlcAndSaveBackup();
                } else {
                    m_hooks.showSelection();
                }
                break;
            default: return; // closed without an answer
            }
        }
    }
    m_hooks.updateStatusPanels();
    m_view.SnapshotIoStatus();
}

// ---- Backup -------------------------------------------------------------------------------------

QString PlcTransferCommands::BackupFileName(const QString &chosen)
{
    // Compared with case: "PLC.q740cpb" gets the extension as well.
    if (QFileInfo(chosen).suffix() == QLatin1String("Q740CPB"))
        return chosen;
    // Case-sensitive and only the last suffix counts: "PLC" gives "PLC.Q740CPB", while "PLC.txt"
    // gives "PLC.txt.Q740CPB".
    return chosen + QStringLiteral(".Q740CPB");
}

void PlcTransferCommands::ReadPlcAndSaveBackup()
{
    // Every exit of the backup goes through done, so the status panels are always updated.
    const auto done = [this] { m_hooks.updateStatusPanels(); };
    if (!m_session.Scan().scandriveprocedure(1))
        return done();
    // On a mismatch the panels are updated twice, here and again in done.
    if (m_session.linkState().ScannedSoftwareNumber != int(driveState().SelectedFlashNo)) {
        m_prompt.show(kVersionMismatch, PromptIcon::Warning, PromptButton::Ok);
        m_hooks.showSelection();
        m_hooks.updateStatusPanels();
        return done();
    }
    // The backup replaces the ladder in the editor: unsaved edits are offered a save first.
    if (!m_view.AskSavePlcLogic())
        return done();
    m_transfer.clearAbort();
    // A read that fails or is aborted ends without the save dialog, and the ladder stays as it
    // was.
    if (!readIntoLadder())
        return done();

    q740::FileDialogRequest request;
    request.title = kBackupTitle;
    request.filter = kBackupFilter;
    request.fileName = QStringLiteral("BACKUP");
    const QString chosen = m_prompt.saveFileName(request);
    // An empty name means the dialog was cancelled, and nothing is saved.
    if (!chosen.isEmpty()) {
        const QString fileName = BackupFileName(chosen);
        // A new file is saved directly; an existing one is saved only after the Ok answer.
        if (!QFileInfo::exists(fileName)
            || m_prompt.show(kFileExists, PromptIcon::Warning, PromptButton::Ok | PromptButton::Cancel)
                   == PromptButton::Ok)
            SavePlcFile(m_state, fileName, m_prompt, [this] { return m_view.editProjectInformation(); });
    }
    done();
}
