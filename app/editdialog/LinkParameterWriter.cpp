/*
 * Implements the edit dialog's write services over the program's link. The check before a write
 * brings the link online and scans the drive. A single write first asks for confirmation and reads
 * the running state. It then gathers the parameter's rows the drive takes now, turns every one
 * into a register word, sends them in one request and commits them to non-volatile memory. Only
 * after that are the sent values copied into the drive-value column. m_showMessages decides
 * whether a refused parameter is reported, and m_cancelled, cleared by ClearTransferCancelled, is
 * passed to the register write.
 */
#include "app/editdialog/LinkParameterWriter.h"

#include "link/SerialSetupController.h"
#include "model/DriveItems.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "platform/IPrompt.h"
#include "platform/Services.h"

#include <QList>
#include <QLoggingCategory>

#include <span>

namespace q740 {
namespace {

Q_LOGGING_CATEGORY(lcEditWrite, "q740.app.editdialog.write")

IPrompt &prompt()
{
    return Services::prompt();
}

} // namespace

LinkParameterWriter::LinkParameterWriter(SerialSetupController &link) : m_link(link) {}

bool LinkParameterWriter::CheckBeforeTransmit(int mode)
{
    Q_UNUSED(mode);
    // Goes online only when the link is offline; if it is still offline afterwards, the scan is
    // skipped and the check fails.
    if (!LinkState().DriveOnline)
        m_link.GoOnlineWithoutWindow();
    return LinkState().DriveOnline && m_link.Scan().scandriveprocedure(1);
}

bool LinkParameterWriter::refuse(bool running)
{
    // A silent refusal counts as done; with messages shown it warns, sets SingleTransmitRefused
    // and fails.
    if (!m_showMessages)
        return true;
    prompt().beep();
    prompt().warn(QString::fromLatin1(running ? kRunningText : kNotActiveText));
    PollingState().SingleTransmitRefused = true;
    return false;
}

bool LinkParameterWriter::TransmitSingleParameter(TPrmTable &Table, int Row, int Column)
{
    if (!IsValidParameterRow(Table, Row))
        return false;
    if (ProgramOptions().ConfirmDriveParameterChange) {
        PromptRequest request;
        request.text = QString::fromLatin1(kConfirmText);
        request.icon = PromptIcon::Warning;
        request.buttons = PromptButton::Yes | PromptButton::Cancel;
        if (prompt().ask(request) != PromptButton::Yes)
            return false;
    }
    bool running = false;
    // A failed read of the running state ends the write before anything is sent.
    if (!m_link.DriveItems().ReadDriveRunning(running))
        return false;

    // The parameter and its continuation rows that the drive takes now.
    QList<int> rows;
    int row = Row;
    do {
        const PRM_REC *record = Table.row(row);
        // A row is kept only when it is visible in Column, is not monitor-only and, while the
        // motor runs, may be changed during running.
        if (IsParameterVisible(Table, row, Column, 1) && !record->MONITOR_ONLY && (!running || record->RUNNING))
            rows << row;
    } while (!NextParameterRow(Table, row, true));
    if (rows.isEmpty())
        return refuse(running);

    // Every word is checked before anything is sent: a value its register cannot carry is never
    // cut to 16 bits.
    QList<quint16> words;
    for (const int r : rows) {
        const TRegisterWord word = ValueToRegister(Table, r, Column);
        if (!word.ok()) {
            prompt().warn(RegisterWordText(Table, r, Column, word));
            return false;
        }
        words << word.Word;
    }

    RegisterServiceResult result;
    const quint16 first = Table.row(rows.first())->PRMADDR;
    const std::span<const quint16> values(words.constData(), size_t(words.size()));
    // The kept rows' words go out in one request starting at the first kept row's register
    // address; m_cancelled is passed by address.
    const bool written = m_link.Registers().WriteMultipleRegisters(quint8(LinkState().CurrentDeviceAddress), first,
                                                                   values, result, kmoAllowIgnoreError, &m_cancelled);
    // Checked before the result, so a link lost during the write is reported as such, whatever the
    // write returned.
    if (!LinkState().DriveOnline) {
        prompt().inform(QString::fromLatin1(kLostText));
        return false;
    }
    if (!written)
        return false;
    if (!result.FailedRegisters.isEmpty()) {
        // The block was retried register by register and the drive refused some of them: the
        // parameter is not (wholly) written, and the drive column keeps what the drive had.
        qCWarning(lcEditWrite) << "registers not written" << result.FailedRegisters;
        const PRM_REC *record = Table.row(Row);
        prompt().warn(QStringLiteral("The Q740 did not take %1 %2; the parameter was not written.")
                          .arg(record->PARAMETER_ID, record->Title));
        return false;
    }
    if (!CommitToNonVolatileMemory(quint8(LinkState().CurrentDeviceAddress))) {
        prompt().inform(QString::fromLatin1(kCommitFailedText));
        return false;
    }
    // Reached only after the commit succeeded, so on every earlier failure the drive-value column
    // keeps its old values.
    for (const int r : rows)
        CopyRowValue(Table, r, Column, kDriveValueColumn, false);
    if (m_eventSink) {
        m_eventSink(QStringLiteral("Transmitted single parameter no: %1; %2")
                        .arg(FormatSignalKey(Table, Row), Table.row(Row)->Title));
    }
    return true;
}

} // namespace q740
