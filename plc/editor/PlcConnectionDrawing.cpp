/*
 * Wires the four line tool buttons and a four-item connection menu to handlers that all end in
 * drawConnection. That method checks the edit gate and whether the current column takes the
 * command, then applies the command to the ladder cells. The cursor outcome the ladder returns
 * decides what follows: the cursor stays, or the cell is repainted and the cursor advanced, or it
 * moves one rung up or down. The options page's auto advance settings govern the advancing moves.
 * Every drawing that passes both checks ends with a fresh I/O status snapshot.
 */
#include "plc/editor/PlcConnectionDrawing.h"

#include "plc/editor/PlcEditGate.h"
#include "plc/editor/PlcFormContext.h"
#include "plc/editor/PlcOptionsPage.h"
#include "plc/editor/PlcToolButton.h"
#include "plc/editor/PlcToolPanel.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/ladder/LadderCursor.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/VarPlc.h"

#include <QAction>
#include <QMenu>

using q740::ConnectionCommand;
using q740::ConnectionCursor;

PlcConnectionDrawing::PlcConnectionDrawing(const PlcFormContext &context, const PlcOptionsPage &options,
                                           const PlcToolPanel &toolPanel, const PlcEditGate &gate, QObject *parent)
    : QObject(parent), m_plc(context.state), m_grid(&context.grid), m_painter(&context.painter), m_options(options),
      m_gate(gate)
{
    toolPanel.onClicked("Horizontal_Line_right", this, &PlcConnectionDrawing::Horizontal_Line_rightClick);
    toolPanel.onClicked("Horizontal_Line_left", this, &PlcConnectionDrawing::Horizontal_Line_leftClick);
    // Crossed on purpose: the up button runs the handler that draws a line up.
    toolPanel.onClicked("Vertical_Line_up", this, &PlcConnectionDrawing::Vertical_Line_downClick);
    toolPanel.onClicked("Vertical_Line_down", this, &PlcConnectionDrawing::Vertical_Line_upClick);

    m_connectionMenu = new QMenu(&context.window);
    m_connectionMenu->setObjectName(QStringLiteral("ConnectionMenu"));
    // The menu items use the same crosswise handlers as the buttons, so "Draw line up" runs
    // Vertical_Line_downClick, which draws Up.
    const struct
    {
        const char *name;
        const char *caption;
        void (PlcConnectionDrawing::*handler)();
    } connectionItems[] = {
        {"MenuItem12", "Draw connection right", &PlcConnectionDrawing::Horizontal_Line_rightClick},
        {"MenuItem13", "Draw connection left", &PlcConnectionDrawing::Horizontal_Line_leftClick},
        {"MenuItem14", "Draw line up", &PlcConnectionDrawing::Vertical_Line_downClick},
        {"MenuItem15", "Draw line down", &PlcConnectionDrawing::Vertical_Line_upClick},
    };
    for (const auto &item : connectionItems) {
        QAction *action = m_connectionMenu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // Each item's member-function pointer is connected directly, so the menu and the buttons
        // share one handler per command.
        connect(action, &QAction::triggered, this, item.handler);
    }
}

void PlcConnectionDrawing::Horizontal_Line_rightClick()
{
    drawConnection(ConnectionCommand::Right);
}

void PlcConnectionDrawing::Horizontal_Line_leftClick()
{
    drawConnection(ConnectionCommand::Left);
}

void PlcConnectionDrawing::Vertical_Line_upClick()
{
    drawConnection(ConnectionCommand::Down);
}

void PlcConnectionDrawing::Vertical_Line_downClick()
{
    drawConnection(ConnectionCommand::Up);
}

void PlcConnectionDrawing::drawConnection(ConnectionCommand command)
{
    if (!m_gate.open())
        return;
    const int rung = m_grid->Row();
    const int column = m_grid->Col();
    const bool vertical = command == ConnectionCommand::Up || command == ConnectionCommand::Down;
    // The horizontal pieces go into columns 1 to 6, the vertical ones into the connector columns.
    const bool offered = vertical ? (column == 2 || column == 4 || column == 6)
                                  : (column >= 1 && column < q740::LadderModel::kCoilColumn);
    // A command in a column that does not take it returns without touching the ladder or taking a
    // snapshot. For example, a line up in column 3, or a connection to the right in the coil
    // column, does nothing.
    if (!offered)
        return;
    // ApplyConnection rewrites the ladder cells and reports how the cursor should follow. The
    // switch below acts only on that report.
    const q740::ConnectionResult result = q740::ApplyConnection(m_plc.LadderCells, command, rung, column);
    // Both auto advance settings are read once, before the switch, and only the Routine case uses
    // them.
    const bool horizontalAdvance = m_options.autoAdvanceHorizontal();
    const bool verticalAdvance = m_options.autoAdvanceVertical();
    // Stay leaves the cursor where it is. Routine paints result.code and moves in the command's
    // direction as the matching setting allows. OneRungUp and OneRungDown keep the column: from
    // rung 4, column 4 they go to rung 3 or rung 5, column 4.
    switch (result.cursor) {
    case ConnectionCursor::Stay: break;
    case ConnectionCursor::Routine:
        m_painter->PaintCell(result.code, 0, false);
        switch (command) {
        case ConnectionCommand::Right: m_grid->moveCursor(AdvanceCursor({rung, column}, horizontalAdvance)); break;
        case ConnectionCommand::Left: m_grid->moveCursor(RetreatCursor({rung, column}, horizontalAdvance)); break;
        case ConnectionCommand::Up: m_grid->moveCursor({AdvanceCursorUp({rung, column}, verticalAdvance)}); break;
        case ConnectionCommand::Down: m_grid->moveCursor({AdvanceCursorDown({rung, column}, verticalAdvance)}); break;
        }
        break;
    case ConnectionCursor::OneRungUp: m_grid->setCurrentCell(rung - 1, column); break;
    case ConnectionCursor::OneRungDown: m_grid->setCurrentCell(rung + 1, column); break;
    }
    // The snapshot is taken for every outcome, Stay included.
    m_painter->SnapshotIoStatus();
}
