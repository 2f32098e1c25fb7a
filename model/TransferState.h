#pragma once

// The flags the parameter transfers share with the data-transfer window and the main window: the
// cancel flag of the running transfer (its address goes with every block request), whether a
// transfer is running at all (drive commands and closing the main window wait for it), and the
// rows of the last drive read that did not arrive or were refused. GUI thread only.

#include <QSet>

struct TransferState
{
    // Set by the data-transfer window's Abort (after its question) and by closing that window;
    // cleared when a whole-table transfer starts. The running request ends at its next wait.
    bool TransferCancelled = false;
    // True while no transfer shows the data-transfer window.
    bool TransferFinished = true;
    // When false the page routines keep their "no active parameters" messages back; the
    // whole-table transfers clear it for their run.
    bool ShowTransferMessages = true;
    // The last single-parameter write was refused before anything was sent (no row of it may be
    // written now); cleared when such a write starts.
    bool SingleTransmitRefused = false;
    // Transfers in progress (0 or 1: a transfer started while one runs is refused). The main
    // window disables its drive commands and refuses to close while it is above 0.
    int TransfersRunning = 0;
    // Rows whose drive value column 7 does not hold what the drive has: their register could not
    // be read, or the value read was refused by the checks. ApplyDriveColumn leaves them out of
    // the program column. Replaced by every drive read; emptied by ApplyDriveColumn and by
    // ClearDriveColumnSkips. They hold only while column 7 is as the read left it
    // (DriveColumnFingerprint): once anything else has refilled it (a file, a rebuild), they
    // are forgotten.
    QSet<int> DriveColumnSkippedRows;
    quint64 DriveColumnFingerprint = 0;

    bool TransferRunning() const { return TransfersRunning > 0; }
    void reset() { *this = TransferState(); }
};

TransferState &transferState();

// Forgets the rows the last drive read skipped.
void ClearDriveColumnSkips();
// A hash of every parameter row's drive value (column 7).
quint64 ComputeDriveColumnFingerprint();
// Records the drive-value column as it is now as the one the skipped rows belong to.
void MarkDriveColumn();
