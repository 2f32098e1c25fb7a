#pragma once

// Moves the drive PLC's whole register image between the program and the drive at the current
// node: 61 blocks in a fixed order (the 20 ladder blocks, then the timers, the timers' shared
// word, counters, comparators, add/subtract and multiply/divide blocks, operation blocks). Abort
// is looked at before each block, never inside a request: a request that runs is finished. The
// first block that fails ends the transfer. QtCore only; the window shows the progress.

#include "plc/ladder/PlcImage.h"

#include <QList>
#include <QObject>
#include <QString>

namespace q740 {
class DriveSession;
}

// How a transfer of the image ended.
enum class PlcTransferEnd { Complete, Offline, Failed, Aborted };

struct PlcTransferOutcome
{
    PlcTransferEnd end = PlcTransferEnd::Complete;
    int blocks = 0;                   // blocks transferred whole, in order from the first
    QList<quint16> refusedRegisters;  // registers of a block the drive did not take (writes)

    bool complete() const { return end == PlcTransferEnd::Complete; }
};

class PlcTransfer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBlockCount = 61;
    // Read before each image read and each write command; its value is not used.
    static constexpr quint16 kPreludeRegister = 0xAA03;

    static const QString kReadOffline;

    explicit PlcTransfer(q740::DriveSession &session, QObject *parent = nullptr);

    // Reads the image from the drive into image (left as it was unless the read is complete);
    // offline: Offline at once, with kReadOffline for the caller to show.
    PlcTransferOutcome ReadPlcImage(PlcImage &image);
    // Writes the image (encoded just before by the caller); offline: Offline at once, nothing sent.
    // A block counts only when every register of it was written.
    PlcTransferOutcome WritePlcImage(const PlcImage &image);

    // The Abort button: the transfer stops before its next block.
    void abort() { m_aborted = true; }
    // Each command clears the flag before it starts.
    void clearAbort() { m_aborted = false; }
    bool PlcTransferAborted() const { return m_aborted; }

    // The text saying a write ended part-way: how many blocks went, that the PLC was not started,
    // and the registers the drive refused ("A0B4h, A0B5h").
    static QString IncompleteWriteMessage(const PlcTransferOutcome &outcome);

signals:
    // The progress bar: shown with its maximum (61) at position 0, moved after each block, hidden
    // at the end.
    void barShown(int maximum);
    void barMoved(int position);
    void barHidden();

private:
    template <typename Move>
    PlcTransferOutcome moveBlocks(PlcImage &image, Move move);

    q740::DriveSession &m_session;
    bool m_aborted = false;
};
