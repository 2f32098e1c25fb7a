#pragma once

#include "model/TransferModes.h"

#include <QtGlobal>

namespace q740 {

// The parameter transfer with the drive, as the main window's drive commands run it. The program's
// window registry implements it over the transfer it owns; tests implement it with a recorder.
class IParameterTransfer
{
public:
    virtual ~IParameterTransfer() = default;

    // Every parameter of the control-mode column to the drive (mode 0 all, 4 without the
    // model-dependent rows, 5 without the voltage-dependent ones); true when the transfer ran to
    // its end (it has told the user about rows that did not go over).
    virtual bool TransmitAllParameters(quint8 column, TransmitMode mode) = 0;
    // Every parameter of the drive into the drive-value column; true when the read ran to its end.
    virtual bool ReceiveAllParameters(quint8 column) = 0;
    // The drive-value column becomes the active program column (rows that were not read stay).
    virtual void ApplyDriveColumn() = 0;
};

} // namespace q740
