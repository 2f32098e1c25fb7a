#include "model/TransferState.h"

TTransferState &TransferState()
{
    static TTransferState state;
    return state;
}

void ClearDriveColumnSkips()
{
    TransferState().DriveColumnSkippedRows.clear();
}
