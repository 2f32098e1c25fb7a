#pragma once

// What the parameter edit dialog needs to write a parameter to the drive: the checks before a
// write, the write of one parameter, and the state of the transfer around it. The parameter
// transfer provides them to the program; tests provide recording ones.

#include "model/VarDrive.h"

namespace q740 {

class IParameterWriteServices
{
public:
    virtual ~IParameterWriteServices() = default;

    // The link is open: a write can be offered.
    virtual bool DriveOnline() const = 0;

    // Before a write: goes online when needed and checks that the connected drive is the one the
    // program is set up for (mode 1 also asks about the control mode). True to go on.
    virtual bool CheckBeforeTransmit(int mode) = 0;

    // Writes the parameter at Row, with its continuation rows, from Column to the drive in one
    // request. The rows written take the values sent in the drive-value column (7); nothing else
    // changes there. A parameter that the drive cannot take now (not active, or not changeable
    // while the motor runs) is not sent: with transfer messages shown that is reported, sets
    // SingleTransmitRefused and gives false, without them it counts as done (true). False also
    // when the user declined, the request failed or the link was lost (each reported).
    virtual bool TransmitSingleParameter(PrmTable &Table, int Row, int Column) = 0;

    // Whether TransmitSingleParameter reports a parameter that the drive cannot take now.
    virtual void SetShowTransferMessages(bool Show) = 0;
    // Clears the cancel flag of the transfer window before a write starts.
    virtual void ClearTransferCancelled() = 0;
    // Hides the transfer window if a write left it shown.
    virtual void HideTransferWindow() = 0;
};

} // namespace q740
