#pragma once

// The ladder grid of the PLC editor: 9 columns by 81 rows of 60 x 90 pixel cells. Rows 1 to 80
// are the rungs and columns 1 to 7 their cells; column 0 holds the rung labels and the left rail,
// column 8 the right rail, and row 0 is a header row. The rail columns are 60 pixels wide until the
// grid is first shown, then 30, and the header row is hidden from then on; neither they nor the
// header can be selected. The grid is a view of the ladder model: a change of the model redraws
// the changed cells (a bulk update once, at its end), and painting never changes the model.
//
// The grid's current cell (row, column) is where the editor's drawing routines work. Moving it
// emits cellSelected; a click emits cellClicked and a double click cellDoubleClicked, each with the
// current cell. While the ladder model runs a bulk update (GridUpdating) the select and click
// signals are dropped, never queued. A key press is first offered through keyPressed: a receiver
// that accepts the event consumes the key, so it does not move the cursor; otherwise arrows and
// Tab move it as usual.

#include "plc/grid/LadderGridModel.h"

#include <QTableView>

class LadderCellDelegate;
class QMenu;
struct LadderCursorMove;

namespace q740 {
class LadderModel;
}

class LadderGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kCellWidth = 60;
    static constexpr int kCellHeight = 90;
    static constexpr int kShownRailWidth = 30;

    explicit LadderGrid(q740::LadderModel &ladder, QWidget *parent = nullptr);
    ~LadderGrid() override;

    q740::LadderModel &ladder() const { return m_ladder; }

    // The current cell; rung 1, column 1 at creation.
    int Row() const;
    int Col() const;
    // Moves the current cell; a header or rail cell, or one outside the grid, is refused.
    bool setCurrentCell(int row, int column);
    // Emits cellSelected for the current cell again, as a move onto it would.
    void reselectCurrent();
    // One rung down and back (on the last rung the current cell selected again), so that what
    // follows the cursor shows the current cell anew.
    void revisitCurrentCell();
    // Moves the current cell as an editing command decided: to its cell, or, where the cursor
    // stays and the cell information is to be shown again, onto the current cell once more.
    void moveCursor(const LadderCursorMove &move);

    // A bulk update of the ladder runs: select and click are not reported.
    bool GridUpdating() const;

    // What a cell shows, for the information panel and the report.
    LadderPicture cellPicture(int row, int column) const;
    QString cellText(int row, int column) const;
    bool cellRed(int row, int column) const;

    // Sets what a cell shows and repaints it.
    void setCellPicture(int row, int column, LadderPicture picture);
    void setCellText(int row, int column, const QString &text);
    // No picture and no text.
    void clearCell(int row, int column);
    // The left rail in column 0 and the right rail in column 8 of every rung.
    void placeRails();

    // For drawing passes that change many cells: change them through cells(), then refresh once.
    LadderGridModel &cells() { return *m_cells; }
    const LadderGridModel &cells() const { return *m_cells; }
    void refreshCells(int firstRow, int firstColumn, int lastRow, int lastColumn);

    // The menu shown on a right click (the grid does not own it); null for none.
    void setContextMenu(QMenu *menu) { m_contextMenu = menu; }

    const LadderCellDelegate &delegate() const { return *m_delegate; }

signals:
    void cellSelected(int row, int column);
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    // Accept the event to consume the key.
    void keyPressed(QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void onCellsChanged(int firstRung, int firstColumn, int lastRung, int lastColumn);
    void drawFromLadder(int row, int column);

    q740::LadderModel &m_ladder;
    LadderGridModel *m_cells;
    LadderCellDelegate *m_delegate;
    QMenu *m_contextMenu = nullptr;
    bool m_shown = false;
};
