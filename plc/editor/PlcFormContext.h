#pragma once

// What the parts of the PLC editor window work on: the drive session, the PLC's state, the
// window's messages, the hooks of the windows outside plc/, the ladder grid with its drawing
// routines, and the window itself. The window makes it once; each part keeps the references it
// needs.

class LadderGrid;
class LadderPainter;
class PlcState;
class QWidget;
struct PlcHooks;

namespace q740 {
class DriveSession;
class IPrompt;
} // namespace q740

struct PlcFormContext
{
    q740::DriveSession &session;
    PlcState &state;
    q740::IPrompt &prompt;
    const PlcHooks &hooks;
    LadderGrid &grid;
    LadderPainter &painter;
    // The editor window: parent of the parts' menus, owner of the windows they open.
    QWidget &window;
};
