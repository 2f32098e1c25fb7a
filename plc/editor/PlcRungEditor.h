#pragma once

// The PLC editor's rung commands: an empty rung inserted at the cursor (the rungs below move
// down, rung 80 is lost) or the cursor's rung deleted (the rungs below move up), after the
// refusals and questions, for the grid's popup menu and the tool panel's button (the grid editing
// wires them, so that they wait for the line like every other edit).

#include "plc/editor/PlcFormContext.h"

#include <QObject>

class PlcAvailabilityPage;
class PlcBusyPanel;

class PlcRungEditor : public QObject
{
    Q_OBJECT

public:
    PlcRungEditor(const PlcFormContext &context, PlcBusyPanel &busy, PlcAvailabilityPage &availability,
                  QObject *parent = nullptr);

    // How the grid is painted while the rungs move: as they move, or once after the whole move.
    enum class Repaint { AsTheyMove, OnceAfter };

    // The cursor ends on the new rung, or on the rung above the deleted one. The grid paints as
    // usual while a question is up.
    void InsertRung(int rung, Repaint repaint = Repaint::AsTheyMove);
    void DeleteRung(int rung);
    void Insertrowbelow1Click(); // popup "Insert row/rung"
    void SpeedButton2Click();    // "Insert rung at current position"
    void D3Click();              // popup "Delete row/rung"

private:
    PlcState &m_plc;
    q740::IPrompt &m_prompt;
    LadderGrid *m_grid;
    LadderPainter *m_painter;
    PlcBusyPanel &m_busy;
    PlcAvailabilityPage &m_availability;
};
