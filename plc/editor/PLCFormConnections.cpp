// The PLC editor's connection commands: a connection to the right or to the left and a line up or
// down drawn into the current cell, from the tool buttons, the connection menu and the keys. The
// pieces and the neighbours they rewrite come from the ladder's connection tables; the window
// draws them and moves the cursor.

#include "plc/editor/PLCForm.h"

#include "plc/editor/PlcOptionsPage.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/ladder/LadderCursor.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

#include <QCheckBox>

using q740::ConnectionCommand;
using q740::ConnectionCursor;

void TPLCForm1::Horizontal_Line_rightClick()
{
    drawConnection(ConnectionCommand::Right);
}

void TPLCForm1::Horizontal_Line_leftClick()
{
    drawConnection(ConnectionCommand::Left);
}

void TPLCForm1::Vertical_Line_upClick()
{
    drawConnection(ConnectionCommand::Down);
}

void TPLCForm1::Vertical_Line_downClick()
{
    drawConnection(ConnectionCommand::Up);
}

void TPLCForm1::drawConnection(ConnectionCommand command)
{
    const int rung = m_grid->Row();
    const int column = m_grid->Col();
    const bool vertical = command == ConnectionCommand::Up || command == ConnectionCommand::Down;
    // The horizontal pieces go into columns 1 to 6, the vertical ones into the connector columns.
    const bool offered = vertical ? (column == 2 || column == 4 || column == 6)
                                  : (column >= 1 && column < q740::LadderModel::kCoilColumn);
    if (!offered)
        return;
    const q740::ConnectionResult result = q740::ApplyConnection(m_plc.LadderCells, command, rung, column);
    const bool horizontalAdvance = m_optionsPage->autoAdvanceHorizontal();
    const bool verticalAdvance = m_optionsPage->autoAdvanceVertical();
    switch (result.cursor) {
    case ConnectionCursor::Stay: break;
    case ConnectionCursor::Routine:
        m_painter->PaintCell(result.code, 0, false);
        switch (command) {
        case ConnectionCommand::Right: moveCursor(AdvanceCursor({rung, column}, horizontalAdvance)); break;
        case ConnectionCommand::Left: moveCursor(RetreatCursor({rung, column}, horizontalAdvance)); break;
        case ConnectionCommand::Up: moveCursor({AdvanceCursorUp({rung, column}, verticalAdvance)}); break;
        case ConnectionCommand::Down: moveCursor({AdvanceCursorDown({rung, column}, verticalAdvance)}); break;
        }
        break;
    case ConnectionCursor::OneRungUp: m_grid->setCurrentCell(rung - 1, column); break;
    case ConnectionCursor::OneRungDown: m_grid->setCurrentCell(rung + 1, column); break;
    }
    m_painter->SnapshotIoStatus();
}
