#pragma once

// The PLC editor's connection commands: a connection to the right or to the left and a line up or
// down drawn into the current cell, from the tool buttons, the connection menu and the keys. The
// pieces and the neighbours they rewrite come from the ladder's connection tables; this part draws
// them and moves the cursor as the options page's auto advance says. They open nothing, so they
// draw at once, unless the editor's gate is shut (a transfer runs).

#include "plc/editor/PlcFormContext.h"
#include "plc/ladder/LadderConnections.h"

#include <QObject>

class PlcEditGate;
class PlcOptionsPage;
class QMenu;
struct PlcToolPanel;

class PlcConnectionDrawing : public QObject
{
    Q_OBJECT

public:
    // gate: whether an edit may change the ladder now.
    PlcConnectionDrawing(const PlcFormContext &context, const PlcOptionsPage &options, const PlcToolPanel &toolPanel,
                         const PlcEditGate &gate, QObject *parent = nullptr);

    // The vertical handlers are named after the buttons that run them, crosswise:
    // Vertical_Line_upClick draws a line down, Vertical_Line_downClick a line up.
    void Horizontal_Line_rightClick();
    void Horizontal_Line_leftClick();
    void Vertical_Line_upClick();
    void Vertical_Line_downClick();
    // The menu a double click in a connector column shows at the mouse.
    QMenu *connectionMenu() const { return m_connectionMenu; }

private:
    void drawConnection(q740::ConnectionCommand command);

    PlcState &m_plc;
    LadderGrid *m_grid;
    LadderPainter *m_painter;
    const PlcOptionsPage &m_options;
    const PlcEditGate &m_gate;
    QMenu *m_connectionMenu = nullptr;
};
