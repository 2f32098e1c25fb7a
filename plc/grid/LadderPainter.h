#pragma once

// The editor's drawing routines on the ladder grid: drawing the current cell from a type code and
// element number, rewriting captions, the rung labels, and the live view that switches element
// pictures between their inactive and active forms from the PLC's live states. They draw only:
// the ladder and LadderModified are the model's, and every store into the ladder goes through it
// before a cell is drawn.

#include <QObject>

#include <functional>

class LadderGrid;
class PlcState;

class LadderPainter : public QObject
{
    Q_OBJECT

public:
    // driveOnline tells whether the link to the drive is open; the live view lights nothing while
    // it is not. An empty function counts as offline.
    LadderPainter(LadderGrid &grid, PlcState &state, std::function<bool()> driveOnline = {},
                  QObject *parent = nullptr);

    // Draws the grid's current cell: an element's inactive picture and caption (then the cursor
    // moves on), a connector's picture without text (the cursor stays), or an empty cell for any
    // code that names nothing on that side. Last, the free elements are recounted.
    void PaintCell(quint8 code, quint8 number, bool coilSide);

    // Rewrites the captions of the contact cells (side below 7) or coil cells (side 7) of every
    // rung from the ladder; pictures stay. Other sides change nothing.
    void RefreshCellCaptions(int side);

    // Sets every element cell's picture from the live states, records the states drawn, and
    // repaints the grid once. A multiply/divide block is drawn only when its state changed.
    void PaintLiveStatus();

    // Declares the input and relay pictures stale, so the next live pass draws them.
    void SnapshotIoStatus();

    // The rung labels " 1" to " 80" in column 0.
    void LabelRungs();

    // After an edit every live picture is drawn again; the status timer clears it.
    bool LiveRedrawPending() const { return m_liveRedrawPending; }
    void setLiveRedrawPending(bool pending) { m_liveRedrawPending = pending; }

    // The option "Auto advance horizontal": off, a drawn element leaves the cursor in place.
    bool autoAdvanceHorizontal() const { return m_autoAdvanceHorizontal; }
    void setAutoAdvanceHorizontal(bool on) { m_autoAdvanceHorizontal = on; }

signals:
    // The free element counts were recounted (FreeElementCount of the PLC state).
    void availabilityUpdated();

private:
    void advanceCursor();

    LadderGrid &m_grid;
    PlcState &m_state;
    std::function<bool()> m_driveOnline;
    bool m_liveRedrawPending = false;
    bool m_autoAdvanceHorizontal = true;
};
