#include "app/editdialog/TransmitParameterWriter.h"

#include "model/StatusWinController.h"
#include "model/TransferState.h"
#include "session/Transmit.h"
#include "model/VarDriveState.h"

#include <QLoggingCategory>

namespace q740 {
namespace {

Q_LOGGING_CATEGORY(lcEditTransmit, "q740.app.editdialog.transmit")

} // namespace

TransmitParameterWriter::TransmitParameterWriter(Transmit &transmit, StatusWinController &statusWin)
    : m_transmit(transmit), m_statusWin(statusWin)
{
}

bool TransmitParameterWriter::DriveOnline() const
{
    return m_transmit.DriveOnline();
}

bool TransmitParameterWriter::CheckBeforeTransmit(int mode)
{
    return m_transmit.CheckBeforeTransmit(mode);
}

bool TransmitParameterWriter::TransmitSingleParameter(PrmTable &Table, int Row, int Column)
{
    // The transfer takes a value column as a byte; anything outside the row's columns is no
    // column to send from (and must not wrap round to one). Like any write that did not start, it
    // leaves no refusal of an earlier write behind.
    if (Column < 0 || Column >= kValueColumns) {
        transferState().SingleTransmitRefused = false;
        qCWarning(lcEditTransmit) << "no value column" << Column << "to write row" << Row << "from";
        return false;
    }
    const TransferReport report = m_transmit.TransmitSingleParameter(Table, Row, quint8(Column));
    if (report.Result == TransferResult::Partial)
        qCWarning(lcEditTransmit) << "row" << Row << "written in part; not taken:" << report.NotTransferredRows;
    return report.succeeded();
}

void TransmitParameterWriter::SetShowTransferMessages(bool Show)
{
    transferState().ShowTransferMessages = Show;
}

void TransmitParameterWriter::ClearTransferCancelled()
{
    transferState().TransferCancelled = false;
}

void TransmitParameterWriter::HideTransferWindow()
{
    m_statusWin.HideTransferWindow();
}

} // namespace q740
