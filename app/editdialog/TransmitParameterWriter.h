#pragma once

// Writes one parameter for the edit dialog through the parameter transfer: the check before a
// write is the transfer's drive check (going online, the scan, and the software-version,
// control-mode and model questions), the write is its single-parameter write with the
// data-transfer window, and the transfer flags the dialog sets are the transfer's own.

#include "app/editdialog/IParameterWriteServices.h"

namespace q740 {

class StatusWinController;
class Transmit;

class TransmitParameterWriter : public IParameterWriteServices
{
public:
    // transmit: the program's parameter transfer; statusWin: the data-transfer window's
    // controller it shows its progress in. Neither is owned; both outlive the writer.
    TransmitParameterWriter(Transmit &transmit, StatusWinController &statusWin);

    bool DriveOnline() const override;

    bool CheckBeforeTransmit(int mode) override;
    // True only when every row of the parameter went over (or, with transfer messages off, when
    // the drive cannot take it now). A parameter the drive took in part is false: the transfer
    // has named the rows it did not take and left their drive values as they were.
    bool TransmitSingleParameter(PrmTable &Table, int Row, int Column) override;
    void SetShowTransferMessages(bool Show) override;
    void ClearTransferCancelled() override;
    void HideTransferWindow() override;

private:
    Transmit &m_transmit;
    StatusWinController &m_statusWin;
};

} // namespace q740
