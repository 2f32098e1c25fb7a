/*
 * Moves parameter values between the table and the drive through the drive session's register
 * services. Each public transfer opens a Session through SessionScope, and the pages a whole-table
 * transfer runs join it, so failed rows collect in one place and only the outermost routine
 * reports them. CollectTransferRows filters the rows, BuildRegisterRuns groups them into runs of
 * consecutive registers, and each run is one request. A lost link, a cancel or a busy link ends
 * the transfer; an error answered Ignore only marks that run's rows as not transferred. Reads land
 * in the drive-value column (7) and are checked afterwards, and CheckBeforeTransmit gates a single
 * write on the drive scan.
 */
#include "session/Transmit.h"

#include "link/LinkRegisterServices.h"
#include "model/DriveItems.h"
#include "model/FileDrive.h"
#include "model/ModelEvents.h"
#include "model/StatusWinController.h"
#include "model/TransferState.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "platform/IWaiter.h"
#include "session/DriveSession.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcTransfer, "q740.model.transfer")

namespace q740 {

namespace {

// Every block request allows an error to be answered Ignore, so a failing run can be passed over
// instead of ending the transfer; endsTransfer tells the two cases apart.
const TKroModbus_Options kBlockOptions = kmoAllowIgnoreError;

// A failed request whose error was not answered Ignore: cancelled, refused by a busy link, or
// ended by a link that has gone.
bool endsTransfer(const RegisterServiceResult &result)
{
    // Even an error answered Ignore ends the transfer when it is one of these three; any other
    // ignored error lets the caller go on with the next run.
    return !result.ErrorWasIgnored || result.ResponseError == kmeCancelled || result.ResponseError == kmeLinkBusy
        || result.ResponseError == kmeLinkClosed_Fatal;
}

// The link is closed, or the drive answered neither the run nor one register of it.
bool linkLost(const LinkState &link, const RegisterServiceResult &result)
{
    // Both loops check this before endsTransfer, so a lost link is reported with its own message
    // rather than as a plain stop.
    return !link.DriveOnline || result.ResponseError == kmeLinkClosed_Fatal || result.LinkLost;
}

// Restores a flag when the scope ends, whichever way it ends.
class FlagRestorer
{
public:
    // Sets the flag to during for the scope; the destructor always leaves it true, whatever it
    // held before construction.
    FlagRestorer(bool &flag, bool during) : m_flag(flag) { m_flag = during; }
    ~FlagRestorer() { m_flag = true; }
    FlagRestorer(const FlagRestorer &) = delete;
    FlagRestorer &operator=(const FlagRestorer &) = delete;

private:
    bool &m_flag;
};

// Keeps each row once, so a key parameter that fails both alone and again in the full pass counts
// once in the report.
void appendUnique(QList<int> &rows, int row)
{
    if (!rows.contains(row))
        rows.append(row);
}

// The first row of the parameter a row belongs to (a continuation row belongs to the row above).
int parameterHead(const PrmTable &Table, int Row)
{
    // Steps up while the row is a continuation but never past row 1. Example: rows 5, 6, 7 with 6
    // and 7 marked continuation all give 5.
    while (Row > 1 && IsValidParameterRow(Table, Row) && Table.row(Row)->IsContinuation)
        --Row;
    return Row;
}

} // namespace

// ---- Row lists and runs ------------------------------------------------------------------------

KroCharSet AllParameterGroups()
{
    // Every letter in upper and lower case, so the group filter lets any menu group through.
    return CharSetOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

KroCharSet AllParameterSubGroups()
{
    // The digits 0 to 9, so the sub-group filter lets every sub-group through.
    return CharSetOf("0123456789");
}

// Groups the positions of Rows into runs of consecutive registers, keeping the given order. First
// is the position in Rows of a run's first row, so callers index their parallel arrays with it.
// Example: registers 100, 101, 102, 200 give runs {0, 3, 100} and {3, 1, 200}. An invalid row gets
// a run of its own with register 0.
QList<RegisterRun> BuildRegisterRuns(const PrmTable &Table, std::span<const int> Rows)
{
    QList<RegisterRun> runs;
    bool lastRunValid = false;
    for (int i = 0; i < int(Rows.size()); ++i) {
        const int row = Rows[size_t(i)];
        const bool valid = IsValidParameterRow(Table, row);
        const quint16 reg = valid ? Table.row(row)->PRMADDR : 0;
        if (valid && lastRunValid) {
            RegisterRun &run = runs.last();
            // The register must be exactly the one after the run's last. A run also ends at
            // kMaxRunRegisters, so no single request covers more registers than that.
            if (run.Count < kMaxRunRegisters && int(reg) == int(run.FirstRegister) + run.Count) {
                ++run.Count;
                continue;
            }
        }
        runs.append({i, 1, reg});
        // Only a valid run may be extended, so after an invalid row the next valid row always
        // starts a new run.
        lastRunValid = valid;
    }
    return runs;
}

QList<int> CollectTransferRows(const PrmTable &Table, int First, int Last, const RowFilter &Filter, int Capacity,
                               int &LimitRow)
{
    // Zero means every qualifying row fit; otherwise it names the first row that did not fit.
    LimitRow = 0;
    QList<int> rows;
    // Row 0 is never collected, whatever First is.
    for (int row = std::max(First, 1); row <= Last; ++row) {
        if (!IsValidParameterRow(Table, row))
            continue;
        const PRM_REC &record = *Table.row(row);
        // Both the row's menu letter and its sub-menu character must be in the filter's sets.
        if (!ByteInSet(record.Menu.unicode(), Filter.Groups) || !ByteInSet(record.Menu_Sub.unicode(), Filter.SubGroups))
            continue;
        // A write needs the row writable in the column (visibility mode 1) and not monitor-only.
        // While the motor runs, only RUNNING rows go, and model- or voltage-dependent rows are
        // left out on request. A read needs only visibility mode 0.
        if (Filter.Writing) {
            if (!IsParameterVisible(Table, row, Filter.Column, 1) || record.MONITOR_ONLY)
                continue;
            if (Filter.MotorRunning && !record.RUNNING)
                continue;
            if (Filter.LeaveOutModelDependent && record.KVA_TOTAL)
                continue;
            if (Filter.LeaveOutVoltageDependent && record.KVA_VOLTAGE)
                continue;
        } else if (!IsParameterVisible(Table, row, Filter.Column, 0)) {
            continue;
        }
        // The check comes before the append, so the overflowing row is reported but not taken; a
        // Capacity of 0 stops at the first qualifying row.
        if (rows.size() >= Capacity) {
            LimitRow = row;
            return rows;
        }
        rows.append(row);
    }
    return rows;
}

// Sorts by row number and names each row by its parameter ID. It falls back to the signal key when
// the ID is empty, and to the bare row number when the row is not a valid parameter row. Example:
// rows 12 and 4 while writing give "2 parameters could not be written:" followed by the names of 4
// and 12, in that order.
QString SkippedRowsSummary(const PrmTable &Table, const QList<int> &Rows, bool Writing)
{
    QList<int> sorted = Rows;
    std::sort(sorted.begin(), sorted.end());
    QStringList numbers;
    for (int row : sorted) {
        const PRM_REC *record = IsValidParameterRow(Table, row) ? Table.row(row) : nullptr;
        if (!record)
            numbers << QString::number(row);
        else
            numbers << (record->PARAMETER_ID.isEmpty() ? FormatSignalKey(Table, row) : record->PARAMETER_ID);
    }
    const qsizetype n = sorted.size();
    return QStringLiteral("%1 %2 could not be %3: %4")
        .arg(n)
        .arg(n == 1 ? QStringLiteral("parameter") : QStringLiteral("parameters"))
        .arg(Writing ? QStringLiteral("written") : QStringLiteral("read"))
        .arg(numbers.join(QStringLiteral(", ")));
}

void ApplyDriveColumn()
{
    PrmTable &table = Tables().ParameterTable;
    const int column = driveState().ControlModeColumn;
    // A parameter that spans rows goes over whole or not at all.
    QSet<int> skippedHeads;
    const TransferState &state = transferState();
    // The recorded skips count only while the drive column still matches the fingerprint taken
    // with them; otherwise no row is held back.
    if (state.DriveColumnFingerprint == ComputeDriveColumnFingerprint()) {
        for (int row : state.DriveColumnSkippedRows)
            skippedHeads.insert(parameterHead(table, row));
    }
    QList<int> changed;
    // Each visible row whose parameter is not held back gets the drive's value in the control-mode
    // column, and only those rows are announced.
    for (int row = 1; row <= table.count(); ++row) {
        if (!IsParameterVisible(table, row, column, 0) || skippedHeads.contains(parameterHead(table, row)))
            continue;
        SetRowValue(table, row, column, GetRowValue(table, row, kDriveValueColumn), true);
        changed << row;
    }
    ClearDriveColumnSkips();
    RefreshUnitDependencies();
    // The grid shows the new values at once, not at the next click on the tree.
    if (!changed.isEmpty())
        emit StateEvents().valuesChanged(changed);
}

// ---- Sessions ----------------------------------------------------------------------------------

// What one transfer (a whole-table transfer with its pages, or one page alone) collects.
struct Transmit::Session
{
    // Rows that did not reach the drive or did not arrive from it, each listed once; any entry
    // makes the report Partial.
    QList<int> NotTransferred;
    // Rows that were read but refused by checkReceivedRow; they alone do not make the report
    // Partial.
    QList<int> Refused;
    // Writes: rows the drive has taken so far, and whether sending stopped before the end.
    QSet<int> Written;
    // Set only by WriteStopped; ReportUnfinishedWrite speaks only when it is set.
    bool SendingStopped = false;
    // Warnings about single rows, shown together when the transfer ends.
    QStringList Warnings;
};

// Opens a transfer for the outermost routine and joins it for the pages a whole-table transfer
// runs; refuses one started while another transfer is on the stack (a click that reached the
// program from inside a wait).
class Transmit::SessionScope
{
public:
    // When this Transmit already has a session open, the nested page joins it. It then writes into
    // the caller's lists and leaves the reporting to the outermost call.
    explicit SessionScope(Transmit &transmit) : m_transmit(transmit)
    {
        if (transmit.m_session) {
            m_session = transmit.m_session;
            return;
        }
        TransferState &state = transferState();
        // A transfer already counted in the shared state refuses this one. The scope stays without
        // a session and the entry point returns a default report without any prompt.
        if (state.TransferRunning()) {
            qCDebug(lcTransfer) << "a parameter transfer was started while another one runs; refused";
            return;
        }
        // The owner keeps the session inside the scope itself, so the Transmit's pointer is valid
        // only until this scope ends.
        m_owner = true;
        m_session = &m_own;
        transmit.m_session = &m_own;
        ++state.TransfersRunning;
        // Whatever cancelled an earlier transfer must not end this one at its first wait.
        state.TransferCancelled = false;
    }
    ~SessionScope()
    {
        // Only the owner clears the pointer and lowers the count, so nested pages never end the
        // transfer early.
        if (m_owner) {
            m_transmit.m_session = nullptr;
            --transferState().TransfersRunning;
            // A read changed the drive column and a write what the drive holds: the rows shown
            // are refreshed when the transfer ends.
            QList<int> rows;
            // Every row from 1 to the table's count is announced, not only the transferred ones.
            for (int row = 1; row <= Tables().ParameterTable.count(); ++row)
                rows << row;
            emit StateEvents().valuesChanged(rows);
        }
    }
    SessionScope(const SessionScope &) = delete;
    SessionScope &operator=(const SessionScope &) = delete;

    bool refused() const { return m_session == nullptr; }
    bool outermost() const { return m_owner; }
    Session &session() { return *m_session; }

private:
    Transmit &m_transmit;
    Session m_own;
    Session *m_session = nullptr;
    bool m_owner = false;
};

// Failed overrides everything; otherwise any not-transferred row makes the result Partial. Without
// an open session the lists stay empty, and the lists are sorted copies of the session's.
TransferReport Transmit::SessionReport(bool failed) const
{
    TransferReport report;
    if (m_session) {
        report.NotTransferredRows = m_session->NotTransferred;
        report.RefusedRows = m_session->Refused;
        std::sort(report.NotTransferredRows.begin(), report.NotTransferredRows.end());
        std::sort(report.RefusedRows.begin(), report.RefusedRows.end());
    }
    if (failed)
        report.Result = TransferResult::Failed;
    else
        report.Result = report.NotTransferredRows.isEmpty() ? TransferResult::Success : TransferResult::Partial;
    return report;
}

// ---- Services ----------------------------------------------------------------------------------

Transmit::Transmit(DriveSession &Drive, StatusWinController &StatusWin, IPrompt &Prompt, IWaiter &Waiter)
    : m_drive(Drive), m_statusWin(StatusWin), m_prompt(Prompt), m_waiter(Waiter)
{
}

bool Transmit::ReadDriveRunning(bool &Running)
{
    return m_drive.DriveItems().ReadDriveRunning(Running);
}

void Transmit::LogEvent(const QString &text)
{
    m_drive.LogEvent(text);
}

PromptButton Transmit::Ask(const QString &text, PromptIcon icon, PromptButtons buttons)
{
    return Prompt().show(text, icon, buttons);
}

void Transmit::Warn(const QString &text)
{
    Ask(text, PromptIcon::Warning, PromptButton::Ok);
}

// The one summary that stands in for the success event when rows did not go over.
void Transmit::ReportSkippedRows(const PrmTable &Table, const QList<int> &Rows, bool Writing, bool Show)
{
    // The summary is always logged, and shown as a warning only when Show is set.
    const QString summary = SkippedRowsSummary(Table, Rows, Writing);
    LogEvent(summary);
    if (Show)
        Warn(summary);
}

// A drive whose registers hold settings the tables do not know gives one warning per row; they
// come in one list, each with its parameter's number, so rows that share a title can be told apart.
void Transmit::ShowWarnings(QStringList &Warnings)
{
    if (Warnings.isEmpty())
        return;
    // The session's list is emptied before it is shown, so an outer call does not show the same
    // warnings again.
    const QStringList lines = std::exchange(Warnings, {});
    Prompt().showList(QStringLiteral("%1 parameter settings received from the Q740 were skipped:").arg(lines.size()),
                      PromptIcon::Warning, PromptButton::Ok, PromptButton::Ok, lines);
}

void Transmit::Inform(const QString &text)
{
    Ask(text, PromptIcon::Information, PromptButton::Ok);
}

void Transmit::ProcessMessagesOnce()
{
    // A wait of 0 ms lets the message loop run once and does not sleep.
    Waiter().wait(0, nullptr);
}

// The transfer window is hidden and the message loop runs once before the message, so the window
// is gone when the message appears.
void Transmit::SayCommunicationLost(bool show)
{
    m_statusWin.HideTransferWindow();
    ProcessMessagesOnce();
    if (show)
        Inform(QString::fromLatin1(kCommunicationLost));
}

// Returns true also for a failed write whose error was ignored. Only a refused write enable, or an
// error that ends the transfer, gives false.
bool Transmit::WriteRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<const quint16> Words,
                              QList<quint16> *FailedRegisters)
{
    // Write enable is requested before the write, and a refusal sends nothing.
    if (!EnableParameterWrite())
        return false;
    RegisterServiceResult result;
    const bool ok = m_drive.Registers().WriteMultipleRegisters(DeviceAddress, FirstRegister, Words, result,
                                                               kBlockOptions, &transferState().TransferCancelled);
    if (FailedRegisters)
        *FailedRegisters = result.FailedRegisters;
    return ok || !endsTransfer(result);
}

// ---- Writing -----------------------------------------------------------------------------------

bool Transmit::SendRows(PrmTable &Table, const QList<int> &Rows, quint8 Column)
{
    // Valid only while a session is open; the transmit entry points call it after their scope.
    Session &session = *m_session;
    // Every run goes to the current device address, read once before the loop.
    const quint8 address = quint8(m_drive.linkState().CurrentDeviceAddress);
    // Words first: a value its register cannot carry is not sent (and not cut to 16 bits).
    std::vector<int> sendable;
    std::vector<int> positions; // 1-based position in Rows, for the progress bar
    std::vector<quint16> words;
    for (int i = 0; i < Rows.size(); ++i) {
        const ValueWord word = ValueToRegister(Table, Rows[i], Column);
        // A row whose value does not fit its register is logged, counted as not transferred and
        // left out of the runs. The rows around it may then join into one run.
        if (!word.ok()) {
            qCDebug(lcTransfer).noquote() << RegisterWordText(Table, Rows[i], Column, word);
            appendUnique(session.NotTransferred, Rows[i]);
            continue;
        }
        sendable.push_back(Rows[i]);
        positions.push_back(i + 1);
        words.push_back(word.Word);
    }

    // The runs are built over sendable, so run.First indexes sendable, positions and words alike.
    for (const RegisterRun &run : BuildRegisterRuns(Table, sendable)) {
        const std::span<const quint16> runWords(words.data() + run.First, size_t(run.Count));
        RegisterServiceResult result;
        bool ok = false;
        // A refused write enable leaves ok false and the result untouched, and the checks below
        // then judge it like a failed request.
        if (EnableParameterWrite()) {
            ok = m_drive.Registers().WriteMultipleRegisters(address, run.FirstRegister, runWords, result,
                                                            kBlockOptions, &transferState().TransferCancelled);
        }
        // A lost link ends the whole transfer with the message, and this run's rows count as not
        // transferred.
        if (linkLost(m_drive.linkState(), result)) {
            SayCommunicationLost(true);
            for (int i = run.First; i < run.First + run.Count; ++i)
                appendUnique(session.NotTransferred, sendable[size_t(i)]);
            return false;
        }
        // On a cancelled, busy or closed link the transfer stops without a message, and the
        // caller's WriteStopped reports what was written.
        if (!ok && endsTransfer(result)) {
            m_statusWin.HideTransferWindow();
            return false;
        }
        for (int i = run.First; i < run.First + run.Count; ++i) {
            const int row = sendable[size_t(i)];
            // A run whose error was ignored as a whole went nowhere; otherwise only the listed
            // registers were not taken.
            if (!ok || result.FailedRegisters.contains(Table.row(row)->PRMADDR))
                appendUnique(session.NotTransferred, row);
            else
                session.Written.insert(row);
        }
        // The bar shows the position in Rows of the run's last row, so rows left out earlier still
        // advance it.
        m_statusWin.SetBar(positions[size_t(run.First + run.Count - 1)]);
    }
    return true;
}

bool Transmit::CommitOrSay()
{
    // Commits what was sent to the current address; on a refusal the progress window is hidden
    // before the user is told.
    if (CommitToNonVolatileMemory(quint8(m_drive.linkState().CurrentDeviceAddress)))
        return true;
    m_statusWin.HideTransferWindow();
    ProcessMessagesOnce();
    Inform(QString::fromLatin1(kCommitRefused));
    return false;
}

TransferReport Transmit::WriteStopped(const PrmTable &Table, bool outermost)
{
    // Marks the stop so that ReportUnfinishedWrite will speak. Only the outermost routine reports
    // here; a nested page leaves it to its caller's fail path.
    m_session->SendingStopped = true;
    if (outermost)
        ReportUnfinishedWrite(Table);
    return SessionReport(true);
}

void Transmit::ReportUnfinishedWrite(const PrmTable &Table)
{
    // A refused commit leaves every row written: no mix to speak of.
    const qsizetype written = m_session && m_session->SendingStopped ? m_session->Written.size() : 0;
    // With nothing written, or sending not stopped, there is no warning. Example: a stop after
    // runs that took 3 rows gives "3 parameters were written".
    if (written == 0)
        return;
    m_statusWin.HideTransferWindow();
    const QString count = written == 1 ? QStringLiteral("1 parameter was written")
                                       : QStringLiteral("%1 parameters were written").arg(written);
    LogEvent(QString::fromLatin1(kWriteUnfinishedEvent).arg(count));
    // A Yes offers to save the table as a backup file.
    if (Ask(QString::fromLatin1(kWriteUnfinished).arg(count), PromptIcon::Warning, PromptButton::Yes | PromptButton::No)
        == PromptButton::Yes)
        SaveProgramBackup(Table);
}

void Transmit::SaveProgramBackup(const PrmTable &Table)
{
    FileDialogRequest save;
    save.title = QString::fromLatin1(kBackupTitle);
    save.filter = QString::fromLatin1(kBackupFilter);
    save.fileName = ProposedBackupFile();
    QString fileName = Prompt().saveFileName(save);
    // An empty name ends here without saving.
    if (fileName.isEmpty())
        return;
    const QString extension = QString::fromLatin1(kBackupExtension);
    // mid(1) drops the first character of the backup extension before the comparison with the
    // suffix. A file with any other suffix gets the full extension appended.
    if (QFileInfo(fileName).suffix() != extension.mid(1))
        fileName += extension;
    // An existing file is overwritten only after an Ok.
    if (QFileInfo::exists(fileName)
        && Ask(QString::fromLatin1(kFileExists), PromptIcon::Warning, PromptButton::Ok | PromptButton::Cancel)
            != PromptButton::Ok)
        return;
    // The project keeps its name and state: this file is a copy to write the drive from again.
    DriveFileWriteOptions options;
    options.AskProjectInfo = false;
    QString error;
    // A failure is only logged to the transfer category; the user is not told.
    if (WriteParameterFile(Table, fileName, options, m_prompt, &error))
        LogEvent(QStringLiteral("Program values saved to %1").arg(fileName));
    else
        qCWarning(lcTransfer).noquote() << "backup not saved:" << fileName << error;
}

std::optional<QList<int>> Transmit::CollectPageRows(const PrmTable &Table, int First, int Last,
                                                    const RowFilter &Filter, bool showLimit)
{
    int limitRow = 0;
    QList<int> rows = CollectTransferRows(Table, First, Last, Filter, Table.count(), limitRow);
    // An overflow refuses the page as a whole. When showLimit is set, it beeps and warns with the
    // first row that did not fit.
    if (limitRow > 0) {
        if (showLimit) {
            Prompt().beep();
            Warn(QString::fromLatin1(kLimitExceeded) + FormatSignalKey(Table, limitRow));
        }
        return std::nullopt;
    }
    TableState &tables = Tables();
    // The collected rows are stored in TransferRowList starting at index 1.
    for (int i = 0; i < rows.size(); ++i)
        tables.TransferRowList[size_t(i + 1)] = quint16(rows[i]);
    return rows;
}

void Transmit::ShowProgress(int count, const char *info)
{
    // The maximum first, so that the bar starts at 0 also in the first transfer.
    m_statusWin.SetStatusMinMax(count);
    m_statusWin.SetBar(0);
    m_statusWin.ShowTransferWindow();
    m_statusWin.SetInfo(QString::fromLatin1(info));
}

void Transmit::FinishPage(const QString &successText, bool pageSkipped)
{
    // The success event is left out when this page skipped rows, since the skipped-rows summary
    // stands in for it. The window stays for kFinishWaitMs before it is hidden.
    if (!pageSkipped)
        LogEvent(successText);
    Waiter().wait(kFinishWaitMs, nullptr);
    m_statusWin.HideTransferWindow();
}

TransferReport Transmit::TransmitPage(PrmTable &Table, const KroCharSet &Groups, const KroCharSet &SubGroups,
                                       int First, int Last, quint8 Column, bool LeaveOutModelDependent,
                                       bool LeaveOutVoltageDependent, bool NoConfirmation)
{
    SessionScope scope(*this);
    if (scope.refused())
        return {};
    Session &session = scope.session();
    // Both ends must be valid parameter rows and in order; otherwise the page fails before it asks
    // anything.
    if (!IsValidParameterRow(Table, First) || !IsValidParameterRow(Table, Last) || First > Last)
        return SessionReport(true);

    // NoConfirmation skips only the question; the program option decides whether it can be asked
    // at all.
    if (programOptions().ConfirmDriveParameterChange && !NoConfirmation
        && Ask(QString::fromLatin1(kChangeValues), PromptIcon::Warning, PromptButton::Yes | PromptButton::Cancel)
            != PromptButton::Yes)
        return SessionReport(true);

    bool running = false;
    // The running state decides which rows may be written, and a failed read fails the page.
    if (!ReadDriveRunning(running))
        return SessionReport(true);

    const RowFilter filter{.Groups = Groups,
                            .SubGroups = SubGroups,
                            .Column = Column,
                            .Writing = true,
                            .MotorRunning = running,
                            .LeaveOutModelDependent = LeaveOutModelDependent,
                            .LeaveOutVoltageDependent = LeaveOutVoltageDependent};
    const std::optional<QList<int>> collected = CollectPageRows(Table, First, Last, filter, true);
    if (!collected)
        return SessionReport(true);
    const QList<int> &rows = *collected;
    // When no row qualifies, the page ends in Success with no request sent. The warning appears
    // only while messages are on, and TransmitAllParameters turns them off.
    if (rows.isEmpty()) {
        if (transferState().ShowTransferMessages) {
            Prompt().beep();
            Warn(QString::fromLatin1(running ? kNoRunningParameters : kNoActiveParameters));
        }
        return SessionReport(false);
    }

    // The not-transferred count before this page, so that FinishPage can tell whether this page
    // added any.
    const int skippedBefore = int(session.NotTransferred.size());
    ShowProgress(int(rows.size()), kSendingInfo);
    // A stopped send returns before the commit, so this page asks no commit for what it sent.
    if (!SendRows(Table, rows, Column))
        return WriteStopped(Table, scope.outermost());
    if (!CommitOrSay())
        return SessionReport(true);
    FinishPage(QString::fromLatin1(kTransmitted), session.NotTransferred.size() > skippedBefore);
    // Only the outermost call reports the skips, once, for all its pages.
    if (scope.outermost() && !session.NotTransferred.isEmpty()) {
        ReportSkippedRows(Table, session.NotTransferred, true, true);
    }
    return SessionReport(false);
}

TransferReport Transmit::TransmitAllParameters(PrmTable &Table, quint8 Column, TransmitMode Mode)
{
    SessionScope scope(*this);
    if (scope.refused())
        return {};
    TransferState &state = transferState();
    // Messages from the nested pages stay off until this routine returns; the restorer then sets
    // them to true.
    const FlagRestorer messages(state.ShowTransferMessages, false);
    state.TransferCancelled = false;

    // Every failure hides the window, offers the backup when sending stopped part way, and returns
    // Failed.
    const auto fail = [&] {
        m_statusWin.HideTransferWindow();
        ReportUnfinishedWrite(Table);
        return SessionReport(true);
    };
    bool running = false;
    if (!ReadDriveRunning(running))
        return fail();
    // A running motor needs a Yes, and the pages then send only RUNNING rows.
    if (running
        && Ask(QString::fromLatin1(kMotorRunning), PromptIcon::Question, PromptButton::Yes | PromptButton::No)
            != PromptButton::Yes)
        return fail();

    // The mode picks at most one kind of dependent row to leave out.
    const bool leaveOutModel = Mode == TransmitMode::WithoutModelDependent;
    const bool leaveOutVoltage = Mode == TransmitMode::WithoutVoltageDependent;
    const KroCharSet groups = AllParameterGroups();
    const KroCharSet subGroups = AllParameterSubGroups();
    // The key parameters go first, each alone, so that the drive scales the others with them;
    // they are written again in the full pass.
    static constexpr std::array<TDependencyIndex, 5> kKeyParameters = {
        deiCtValue, deiFrameRating, deiNumberOfTurnsThroughCt, deiServiceFactor, deiTemperatureUnits,
    };
    // A key parameter without a valid bound row is passed over. Each goes as a page of one row,
    // and only the CT value may ask for confirmation, so the user is asked at most once.
    for (TDependencyIndex index : kKeyParameters) {
        const int row = BoundParameterRow(index);
        if (!IsValidParameterRow(Table, row))
            continue;
        const bool noConfirmation = index != deiCtValue;
        // Any key page that does not complete ends the whole transfer through fail.
        if (!TransmitPage(Table, groups, subGroups, row, row, Column, leaveOutModel, leaveOutVoltage, noConfirmation)
                 .completed())
            return fail();
    }
    // The full pass covers rows 1 to the last; an empty table sends nothing and ends in Success.
    if (Table.count() > 0
        && !TransmitPage(Table, groups, subGroups, 1, Table.count(), Column, leaveOutModel, leaveOutVoltage, true)
                .completed())
        return fail();

    m_statusWin.HideTransferWindow();
    // The skipped rows of all pages, key pages included, are summarised once here.
    if (!scope.session().NotTransferred.isEmpty()) {
        ReportSkippedRows(Table, scope.session().NotTransferred, true, true);
    }
    return SessionReport(false);
}

bool Transmit::DriveOnline() const
{
    return m_drive.linkState().DriveOnline;
}

TransferReport Transmit::TransmitSingleParameter(PrmTable &Table, int Row, quint8 Column)
{
    SessionScope scope(*this);
    if (scope.refused())
        return {};
    Session &session = scope.session();
    // Cleared at the start; it is set only when the parameter had nothing to write and the warning
    // was shown.
    transferState().SingleTransmitRefused = false;
    if (programOptions().ConfirmDriveParameterChange
        && Ask(QString::fromLatin1(kChangeValue), PromptIcon::Warning, PromptButton::Yes | PromptButton::Cancel)
            != PromptButton::Yes)
        return SessionReport(true);

    bool running = false;
    if (!ReadDriveRunning(running))
        return SessionReport(true);

    QList<int> rows;
    bool modelDependent = false;
    int row = Row;
    // The do-while steps row with NextParameterRow until that returns true. A continue jumps to
    // that test, so a row left out still advances the walk.
    if (IsValidParameterRow(Table, row)) {
        do {
            const PRM_REC &record = *Table.row(row);
            if (!IsParameterVisible(Table, row, Column, 1) || record.MONITOR_ONLY)
                continue;
            if (running && !record.RUNNING)
                continue;
            // Set by CheckBeforeTransmit when the user agreed to write to another model.
            // Model-dependent rows are then left out, and the warning says why when nothing
            // remains.
            if (m_singleLeavesOutModelDependent && record.KVA_TOTAL) {
                modelDependent = true;
                continue;
            }
            rows.append(row);
        } while (!NextParameterRow(Table, row, true));
    }
    if (rows.isEmpty()) {
        // Without messages, an empty row set is a quiet Success; with them, it is a Failed
        // refusal.
        if (!transferState().ShowTransferMessages)
            return SessionReport(false);
        Prompt().beep();
        // The running-motor reason takes precedence over the model-dependent one.
        if (running)
            Warn(QString::fromLatin1(kParameterNotRunning));
        else if (modelDependent)
            Warn(QString::fromLatin1(kParameterModelDependent));
        else
            Warn(QString::fromLatin1(kParameterNotActive));
        transferState().SingleTransmitRefused = true;
        return SessionReport(true);
    }

    ShowProgress(int(rows.size()), kSendingInfo);
    if (!SendRows(Table, rows, Column))
        return WriteStopped(Table, scope.outermost());
    if (!CommitOrSay())
        return SessionReport(true);
    // The bar is filled at the end, whatever the runs wrote.
    m_statusWin.SetBar(int(rows.size()));
    // The drive now holds what was sent: the drive-value column follows for the rows it took.
    for (int row : std::as_const(rows)) {
        // Only rows the drive took are copied to the drive-value column and leave the skipped set.
        if (session.NotTransferred.contains(row))
            continue;
        // Freshness is taken before the copy. The column is marked again only when it matched its
        // fingerprint beforehand.
        const bool fresh = transferState().DriveColumnFingerprint == ComputeDriveColumnFingerprint();
        CopyRowValue(Table, row, Column, kDriveValueColumn, false);
        transferState().DriveColumnSkippedRows.remove(row);
        if (fresh)
            MarkDriveColumn();
    }
    const PRM_REC &first = *Table.row(Row);
    // The event names the parameter by the Row handed in and its title.
    FinishPage(QString::fromLatin1(kTransmittedSingle).arg(FormatSignalKey(Table, Row), first.Title),
               !session.NotTransferred.isEmpty());
    if (!session.NotTransferred.isEmpty()) {
        ReportSkippedRows(Table, session.NotTransferred, true, true);
    }
    return SessionReport(false);
}

// ---- Reading -----------------------------------------------------------------------------------

namespace {

QString checkReceivedRow(const PrmTable &Table, int Row, int Column)
{
    // Returns why a received row is refused, or an empty text when it passes.
    const PRM_REC &record = *Table.row(Row);
    // The parts of a wide value are checked with the value, on its first row.
    if (record.IsContinuation)
        return {};
    // An editable value is range-checked only when the CheckLimitsOnRead option is set.
    if (IsEditableParameter(Table, Row)) {
        // The range in the units of the set just read (column 7 has its own unit parameters).
        const Currency value = GetParameterValue(Table, Row, kDriveValueColumn);
        if (programOptions().CheckLimitsOnRead && !IsValueInRange(Table, Row, kDriveValueColumn, value))
            return QString::fromLatin1(Transmit::kOutOfRange);
        return {};
    }
    // A list value must be one of the list's values, and its item must be enabled for the
    // effective column. Example: item 2 whose ENABLE_A entry for that column is false is refused
    // as disabled.
    if (IsListParameter(Table, Row)) {
        const Currency value = GetRowValue(Table, Row, kDriveValueColumn);
        const int item = ListIndexOfValue(Table, Row, value);
        // truncated() shows the unknown value as a whole number.
        if (item < 0)
            return QString::fromLatin1(Transmit::kUnknownSetting).arg(value.truncated());
        const int column = EffectiveColumn(Column);
        const auto &enabled = record.ValueSTR.ENABLE_A;
        if (item >= int(enabled.size()) || column < 0 || column >= int(enabled[size_t(item)].size())
            || !enabled[size_t(item)][size_t(column)])
            return QString::fromLatin1(Transmit::kSettingDisabled);
    }
    return {};
}

} // namespace

TransferReport Transmit::ReceivePage(PrmTable &Table, const KroCharSet &Groups, const KroCharSet &SubGroups,
                                      int First, int Last, quint8 Column, MessageLevel Level)
{
    SessionScope scope(*this);
    if (scope.refused())
        return {};
    Session &session = scope.session();
    TransferState &state = transferState();
    if (!IsValidParameterRow(Table, First) || !IsValidParameterRow(Table, Last) || First > Last)
        return SessionReport(true);
    // Progress shows the window, and Messages also shows warnings and prompts.
    // ReceiveAllParameters passes Messages, so both are on for its page.
    const bool window = Level >= MessageLevel::Progress;
    const bool messages = Level >= MessageLevel::Messages;

    const RowFilter filter{.Groups = Groups, .SubGroups = SubGroups, .Column = Column, .Writing = false};
    const std::optional<QList<int>> collected = CollectPageRows(Table, First, Last, filter, messages);
    if (!collected)
        return SessionReport(true);
    const QList<int> &rows = *collected;
    if (rows.isEmpty()) {
        if (state.ShowTransferMessages && messages)
            Warn(QString::fromLatin1(kNoActiveParameters));
        return SessionReport(false);
    }

    // Until a row's word has arrived and passed the checks, its column-7 value is not the drive's.
    state.DriveColumnSkippedRows = QSet<int>(rows.cbegin(), rows.cend());
    // Received words wait here and are stored in batches, at the end or before an early return, so
    // what arrived before a stop still reaches column 7.
    QList<RowWord> received;
    const auto storeReceived = [&] {
        StoreRegisterWords(Table, kDriveValueColumn, received);
        received.clear();
        MarkDriveColumn();
    };

    if (window)
        ShowProgress(int(rows.size()), kReceivingInfo);
    const auto hide = [&] {
        if (window)
            m_statusWin.HideTransferWindow();
    };
    const quint8 address = quint8(m_drive.linkState().CurrentDeviceAddress);
    const int skippedBefore = int(session.NotTransferred.size());
    QList<int> arrived;
    for (const RegisterRun &run : BuildRegisterRuns(Table, rows)) {
        // Cancellation is checked between runs; a cancel during a request reaches it through the
        // flag pointer passed with it.
        if (state.TransferCancelled) {
            hide();
            storeReceived();
            return SessionReport(true);
        }
        // Each register starts with the word of the handed column; a register the drive does
        // not deliver is left out below, so that word never reaches column 7.
        std::vector<quint16> words(size_t(run.Count));
        for (int i = 0; i < run.Count; ++i)
            words[size_t(i)] = ValueToRegister(Table, rows[run.First + i], Column).Word;
        RegisterServiceResult result;
        const bool ok = m_drive.Registers().ReadHoldingRegisters(address, run.FirstRegister, words, result,
                                                                 kBlockOptions, &state.TransferCancelled);
        const PRM_REC &firstRecord = *Table.row(rows[run.First]);
        // A lost link sets TransferCancelled, so outer pages stop at their next check. The message
        // shows only with Messages.
        if (linkLost(m_drive.linkState(), result)) {
            SayCommunicationLost(messages);
            state.TransferCancelled = true;
            LogEvent(QString::fromLatin1(kReceiveError).arg(firstRecord.Title));
            storeReceived();
            return SessionReport(true);
        }
        if (!ok && endsTransfer(result)) {
            hide();
            state.TransferCancelled = true;
            storeReceived();
            return SessionReport(true);
        }
        // An ignored failure is logged with the title of the run's first row, and the whole run is
        // not transferred.
        if (!ok)
            LogEvent(QString::fromLatin1(kReceiveError).arg(firstRecord.Title));
        for (int i = 0; i < run.Count; ++i) {
            const int row = rows[run.First + i];
            if (!ok || result.FailedRegisters.contains(Table.row(row)->PRMADDR)) {
                appendUnique(session.NotTransferred, row);
                continue;
            }
            received.append({row, words[size_t(i)]});
            arrived.append(row);
        }
        // The bar is set to the number of rows handled up to this run's end, and only for runs
        // that succeeded.
        if (ok && window)
            m_statusWin.SetBar(run.First + run.Count);
    }

    // All words at once: unit parameters first, so each value is scaled with the units of its set.
    storeReceived();
    // Only rows whose words arrived are checked. Passing rows leave the skipped set, so
    // ApplyDriveColumn may copy them on.
    for (int row : std::as_const(arrived)) {
        const QString reason = checkReceivedRow(Table, row, Column);
        if (reason.isEmpty()) {
            state.DriveColumnSkippedRows.remove(row);
            continue;
        }
        // The value stays in column 7 (it is what the drive holds) but goes no further.
        SetRowValue(Table, row, kDriveValueColumn, GetRowValue(Table, row, kDriveValueColumn), false);
        // A refused row counts in Refused, not in NotTransferred, so it alone does not make the
        // report Partial.
        appendUnique(session.Refused, row);
        if (messages) {
            const PRM_REC &record = *Table.row(row);
            // Each warning starts with the parameter ID, and carriage returns become spaces, so
            // each warning stays on one line of the list.
            session.Warnings << record.PARAMETER_ID + QStringLiteral(": ")
                                    + QString::fromLatin1(kSkipped).arg(reason, record.Title).replace(QLatin1Char('\r'), QLatin1Char(' '));
        }
    }
    // The column is marked once more after the checks changed rows.
    MarkDriveColumn();
    // A nested page leaves its warnings in the session for the outer call to show.
    if (scope.outermost())
        ShowWarnings(session.Warnings);

    FinishPage(QString::fromLatin1(kReceived), session.NotTransferred.size() > skippedBefore);
    if (scope.outermost() && !session.NotTransferred.isEmpty()) {
        ReportSkippedRows(Table, session.NotTransferred, false, messages);
    }
    return SessionReport(false);
}

TransferReport Transmit::ReceiveAllParameters(PrmTable &Table, quint8 Column)
{
    SessionScope scope(*this);
    if (scope.refused())
        return {};
    TransferState &state = transferState();
    TransferReport report;
    {
        // The block ends the restorer, setting ShowTransferMessages to true, before the window is
        // hidden and the warnings are shown.
        const FlagRestorer messages(state.ShowTransferMessages, false);
        state.TransferCancelled = false;
        if (Table.count() > 0) {
            // One page covers the whole table with every group and sub-group.
            report = ReceivePage(Table, AllParameterGroups(), AllParameterSubGroups(), 1, Table.count(), Column,
                                 MessageLevel::Messages);
        } else {
            report = SessionReport(false);
        }
    }
    m_statusWin.HideTransferWindow();
    ShowWarnings(scope.session().Warnings);
    // Skipped rows are summarised only when the read completed; after a failed read they appear
    // only in the report.
    if (report.completed() && !scope.session().NotTransferred.isEmpty()) {
        ReportSkippedRows(Table, scope.session().NotTransferred, false, true);
    }
    return report;
}

// ---- Checks before a single write --------------------------------------------------------------

bool Transmit::CheckBeforeTransmit(int Mode)
{
    // Reset at every check, so a leave-out chosen for one write does not carry over to the next.
    m_singleLeavesOutModelDependent = false;
    // When offline, the saved settings are first tried without the window; the user is told only
    // when that fails too.
    if (!m_drive.linkState().DriveOnline && !m_drive.GoOnlineWithoutWindow()) {
        Inform(QStringLiteral("You are currently offline, please go online to write the parameters to the Q740."));
        return false;
    }
    // The scan (MODE 1) records what it found in the link state.
    const bool scanned = m_drive.Scan().scandriveprocedure(1);
    const LinkState &link = m_drive.linkState();
    if (!scanned) {
        // A drive that answered with a version or model the program does not know has been told
        // so by the scan; one that did not answer has not.
        if (link.ScannedSoftwareNumber < 0 || link.ScannedModelCode < 0)
            Inform(QStringLiteral("Unable to communicate with the Q740."));
        return false;
    }
    const int softwareNumber = link.ScannedSoftwareNumber;
    const int modelCode = link.ScannedModelCode;

    const DriveState &drive = driveState();
    // Standard software mode skips the version check. Otherwise a different version must lie in 0
    // to kMaxSoftwareNumber and be above the selected one, and the user must agree. Example: with
    // 5 selected, a drive at 7 is asked about and a drive at 3 is refused.
    if (!programOptions().StandardSoftwareMode && softwareNumber != drive.SelectedFlashNo) {
        if (softwareNumber < 0 || softwareNumber > kMaxSoftwareNumber
            || softwareNumber <= drive.SelectedFlashNo) {
            Warn(QString::fromLatin1(kVersionRefused));
            return false;
        }
        if (Ask(QString::fromLatin1(kVersionQuestion), PromptIcon::Warning, PromptButton::Yes | PromptButton::No)
            != PromptButton::Yes)
            return false;
    }
    // Mode 1 also asks when the drive's control mode differs from the selected column.
    if (Mode == 1 && link.ScannedControlMode != drive.ControlModeColumn
        && Ask(QString::fromLatin1(kControlModeQuestion), PromptIcon::Warning, PromptButton::Yes | PromptButton::No)
            != PromptButton::Yes)
        return false;

    // A model the program does not know, on either side, counts as another model.
    const bool sameModel = drive.DriveModelCode > 0 && modelCode > 0 && modelCode == drive.DriveModelCode;
    if (sameModel)
        return true;
    // Another model needs two Yes answers; the single write then leaves out model-dependent rows.
    if (Ask(QString::fromLatin1(kModelQuestion), PromptIcon::Question, PromptButton::Yes | PromptButton::Abort)
        != PromptButton::Yes)
        return false;
    if (Ask(QString::fromLatin1(kModelWarning), PromptIcon::Warning, PromptButton::Yes | PromptButton::Abort)
        != PromptButton::Yes)
        return false;
    m_singleLeavesOutModelDependent = true;
    return true;
}

} // namespace q740
