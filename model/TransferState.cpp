/*
 * Holds the one process-wide transfer state. It also fingerprints the drive-value column, so that
 * skipped-row marks can be tied to the column a drive read left behind.
 */
#include "model/TransferState.h"

#include "model/VarDriveState.h"

TransferState &transferState()
{
    static TransferState state;
    return state;
}

void ClearDriveColumnSkips()
{
    transferState().DriveColumnSkippedRows.clear();
}

quint64 ComputeDriveColumnFingerprint()
{
    // FNV-1a over the row numbers and raw values.
    quint64 hash = 14695981039346656037ull;
    const auto mix = [&hash](quint64 value) {
        // Each value goes in as 8 bytes, the lowest byte first.
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    const PrmTable &table = Tables().ParameterTable;
    mix(quint64(table.count()));
    // Rows are 1-based and rows without a record are skipped. Mixing in the row number keeps the
    // same values at shifted rows from hashing alike.
    for (int row = 1; row <= table.count(); ++row) {
        if (const PRM_REC *record = table.row(row)) {
            mix(quint64(row));
            mix(quint64(record->Value_Index[kDriveValueColumn].raw()));
        }
    }
    return hash;
}

void MarkDriveColumn()
{
    transferState().DriveColumnFingerprint = ComputeDriveColumnFingerprint();
}
