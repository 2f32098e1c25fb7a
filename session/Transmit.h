#pragma once

// Moves parameter values between ParameterTable and the drive the session owns the link to: a
// whole parameter set out of a control-mode column (the key parameters first), one parameter with
// its continuation rows, every parameter into the drive-value column 7, and column 7 back into the
// active column. Requests go through the session's register services to CurrentDeviceAddress in
// runs of at most 13 consecutive registers; the motor's state, the scan and going online are the
// session's too, and the transfer's events go to its event log. Progress shows in the
// data-transfer window, whose Abort sets the cancel flag every request waits with. Everything runs
// on the GUI thread, one transfer at a time.
//
// A register the drive did not take or did not deliver is never filled in: a row whose register
// could not be read keeps its column-7 value and stays out of the program column, a row whose
// register could not be written is counted, and such a transfer ends with one summary naming the
// rows instead of its success text.

#include "foundation/KroShared.h"
#include "model/BackupFileTexts.h"
#include "model/TransferModes.h"
#include "model/VarDrive.h"
#include "platform/IPrompt.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>

namespace q740 {

class DriveSession;
class IWaiter;
class StatusWinController;

// How a transfer ended.
enum class TransferResult : quint8 {
    Success,  // every collected row went over (or there was none to transfer)
    Partial,  // it ran to its end, but some rows did not go over (see NotTransferredRows)
    Failed,   // it stopped: declined, cancelled, refused or the link was lost
};

struct TransferReport
{
    TransferResult Result = TransferResult::Failed;
    // Rows whose register the drive did not take (writes) or deliver (reads), in table order,
    // and rows whose value could not be put in a register word.
    QList<int> NotTransferredRows;
    // Reads: rows whose received value the checks refused ("... Parameter skipped.").
    QList<int> RefusedRows;

    bool succeeded() const { return Result == TransferResult::Success; }
    // Ran to its end (Success or Partial).
    bool completed() const { return Result != TransferResult::Failed; }
};

// A run of consecutive registers sent as one request: entries First .. First + Count - 1 of the
// row list, starting at register FirstRegister.
struct RegisterRun
{
    int First = 0;
    int Count = 0;
    quint16 FirstRegister = 0;

    bool operator==(const RegisterRun &other) const = default;
};

// Registers per request of a transfer.
inline constexpr int kMaxRunRegisters = 13;

// The runs of a row list, in order: a row extends the pending run when its PRMADDR is the run's
// first register plus the run's length and the run holds fewer than 13 rows; every row is in
// exactly one run. Rows that are not valid rows of the table give runs of their own.
QList<RegisterRun> BuildRegisterRuns(const PrmTable &Table, std::span<const int> Rows);

// Every group letter ('A' to 'Z', 'a' to 'z') and every sub-group character ('0' to '9').
KroCharSet AllParameterGroups();
KroCharSet AllParameterSubGroups();

// Which rows a page takes.
struct RowFilter
{
    KroCharSet Groups = AllParameterGroups();
    KroCharSet SubGroups = AllParameterSubGroups();
    int Column = 0;
    bool Writing = true;        // false: a read (only the version and the sets count)
    bool MotorRunning = false;  // writing: only run-time changeable rows
    bool LeaveOutModelDependent = false;
    bool LeaveOutVoltageDependent = false;
};

// Rows First..Last that the filter takes, in table order, at most Capacity of them. When one
// more would be taken, LimitRow is set to it and the rows so far are returned.
QList<int> CollectTransferRows(const PrmTable &Table, int First, int Last, const RowFilter &Filter, int Capacity,
                               int &LimitRow);

// "N parameters could not be read: 00-14, 00-15" (written for writes); the parameter numbers
// of the rows in table order.
QString SkippedRowsSummary(const PrmTable &Table, const QList<int> &Rows, bool Writing);

// The drive-value column 7 into the active column for every row that exists in the selected
// software version, through SetRowValue with the modified flag, leaving out the rows of
// DriveColumnSkippedRows (which it then forgets); then RefreshUnitDependencies.
void ApplyDriveColumn();

class Transmit
{
public:
    static constexpr const char *kChangeValues = "Change Q740 parameter values?";
    static constexpr const char *kChangeValue = "Change Q740 parameter value?";
    static constexpr const char *kLimitExceeded = "Parameter list limit exceeded at no: ";
    static constexpr const char *kNoActiveParameters = "This page contains no active parameters.";
    static constexpr const char *kNoRunningParameters =
        "This group/page contains no active parameters that can be changed during running.";
    static constexpr const char *kParameterNotActive = "This parameter is currently not active.";
    static constexpr const char *kParameterNotRunning = "This parameter cannot be changed during running.";
    static constexpr const char *kParameterModelDependent =
        "This parameter depends on the Q740 model and is not transmitted to a Q740 of another model.";
    static constexpr const char *kSendingInfo = "Transferring data to the Q740";
    static constexpr const char *kReceivingInfo = "Receiving data from the Q740";
    static constexpr const char *kCommunicationLost = "Communication has been lost.";
    static constexpr const char *kCommitRefused = "Unable to commit changes to non-volatile memory.";
    static constexpr const char *kTransmitted = "Transmitted parameters to Q740";
    static constexpr const char *kTransmittedSingle = "Transmitted single parameter no: %1; %2";
    static constexpr const char *kReceived = "Received parameters from Q740";
    static constexpr const char *kReceiveError = "Parameter receive error: %1 ignored.";
    // A whole write that stopped after the drive had taken some of it.
    static constexpr const char *kWriteUnfinished =
        "The write to the Q740 did not finish: %1 before the failure. The Q740 now holds a mix of written "
        "and earlier values.\r\rSave a backup of the program's values, so that they can be written again?";
    static constexpr const char *kWriteUnfinishedEvent =
        "Parameter write did not finish: %1 before the failure; the Q740 holds a mix of written and earlier "
        "values.";
    static constexpr const char *kMotorRunning = "Motor is running, proceed transmitting only enabled parameters?";
    static constexpr const char *kOutOfRange = "Parameter setting out of range";
    static constexpr const char *kUnknownSetting = "Unknown parameter setting (%1)";
    static constexpr const char *kSettingDisabled = "Parameter setting disabled";
    static constexpr const char *kSkipped = "%1 for %2\rParameter skipped.";
    static constexpr const char *kVersionRefused = "Software Version does not match Software Version selected in "
                                                   "Program. Use Q740 setup to change Software Version.";
    static constexpr const char *kVersionQuestion =
        "Software Version does not match Software Version selected in program. Proceed anyway?";
    static constexpr const char *kControlModeQuestion =
        "Control mode does not match control mode selected in program. Proceed anyway?";
    static constexpr const char *kModelQuestion = "The Q740 model connected does not match the model selected in "
                                                  "program.\rTransmit non-KVA dependent parameters only?";
    static constexpr const char *kModelWarning =
        "Please take into account that certain parameters (e.g. motor related parameters are Q740 dependent.\r"
        "Once the Q740 has been programmed, download and save the parameters to a file.\r\rContinue?";

    // The wait after a page's success before its window is hidden (ms).
    static constexpr quint32 kFinishWaitMs = 250;
    // Drive: the session whose link, link state (whether online, the drive addressed) and event
    // log the transfer uses; it outlives the transfer.
    Transmit(DriveSession &Drive, StatusWinController &StatusWin, IPrompt &Prompt, IWaiter &Waiter);
    Transmit(const Transmit &) = delete;
    Transmit &operator=(const Transmit &) = delete;

    // One block write to the drive with the errors ignored (a refused block goes register by
    // register) and TransferCancelled as cancel flag. True when written, or when its error was
    // ignored; FailedRegisters lists the registers the drive did not take.
    bool WriteRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<const quint16> Words,
                        QList<quint16> *FailedRegisters = nullptr);

    // Writes rows First..Last of Column that are visible there, not monitor only, in both sets,
    // run-time changeable while the motor runs and not left out as model or voltage dependent.
    TransferReport TransmitPage(PrmTable &Table, const KroCharSet &Groups, const KroCharSet &SubGroups,
                                 int First, int Last, quint8 Column, bool LeaveOutModelDependent,
                                 bool LeaveOutVoltageDependent, bool NoConfirmation);
    TransferReport TransmitAllParameters(PrmTable &Table, quint8 Column, TransmitMode Mode);
    // The row and its continuation rows of Column in one request; the rows the drive took take
    // the values sent in the drive-value column. After a CheckBeforeTransmit that accepted
    // another model, model-dependent rows are refused.
    TransferReport TransmitSingleParameter(PrmTable &Table, int Row, quint8 Column);
    // Reads rows First..Last that exist in the selected version into column 7; Column decides
    // which list items count as enabled.
    TransferReport ReceivePage(PrmTable &Table, const KroCharSet &Groups, const KroCharSet &SubGroups, int First,
                                int Last, quint8 Column, MessageLevel Level);
    TransferReport ReceiveAllParameters(PrmTable &Table, quint8 Column);
    // Before a single-parameter write: online, scan, software version, control mode (Mode 1
    // asks) and model. True: go on.
    bool CheckBeforeTransmit(int Mode);

    // The link is open (the session's DriveOnline).
    bool DriveOnline() const;

    // Set by CheckBeforeTransmit when the user chose to go on with a drive of another model.
    bool LeavesOutModelDependent() const { return m_singleLeavesOutModelDependent; }

private:
    struct Session;
    class SessionScope;

    IPrompt &Prompt() const { return m_prompt; }
    IWaiter &Waiter() const { return m_waiter; }
    // The motor's state from the drive (the error dialog on failure); true when read.
    bool ReadDriveRunning(bool &Running);
    void LogEvent(const QString &text);
    PromptButton Ask(const QString &text, PromptIcon icon, PromptButtons buttons);
    void Warn(const QString &text);
    void ReportSkippedRows(const PrmTable &Table, const QList<int> &Rows, bool Writing, bool Show);
    void ShowWarnings(QStringList &Warnings);
    void Inform(const QString &text);
    void ProcessMessagesOnce();
    // Hides the window, lets the message loop run once and says the link is gone.
    void SayCommunicationLost(bool show);
    // The write of collected rows in runs; false ends the page (the window is hidden then).
    bool SendRows(PrmTable &Table, const QList<int> &Rows, quint8 Column);
    // The rows of a page (also into TransferRowList); none when the page holds more rows than the
    // list takes (after the limit warning when showLimit).
    std::optional<QList<int>> CollectPageRows(const PrmTable &Table, int First, int Last, const RowFilter &Filter,
                                              bool showLimit);
    // The transfer window for count rows, its bar at 0.
    void ShowProgress(int count, const char *info);
    bool CommitOrSay();
    // The end of a page whose sending stopped; the outermost routine reports the unfinished write.
    TransferReport WriteStopped(const PrmTable &Table, bool outermost);
    // After a write that stopped with rows of it in the drive: says so, logs it and offers a
    // backup of the program's values (the file the user can write again from).
    void ReportUnfinishedWrite(const PrmTable &Table);
    void SaveProgramBackup(const PrmTable &Table);
    // The end of a page that ran to its end: its success text unless rows of it did not go over
    // (the outermost routine then names them), the wait, and the window hidden.
    void FinishPage(const QString &successText, bool pageSkipped);
    TransferReport SessionReport(bool failed) const;

    DriveSession &m_drive;
    StatusWinController &m_statusWin;
    IPrompt &m_prompt;
    IWaiter &m_waiter;
    Session *m_session = nullptr;
    bool m_singleLeavesOutModelDependent = false;
};

} // namespace q740
