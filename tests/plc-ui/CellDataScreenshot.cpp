// Shows the PLC editor window with a few cells and the cell data view beside it, on the closed
// timer contact T3, and saves a picture of the view. With --hold both stay shown for that many
// milliseconds, so that a capture of the screen can be taken. For looking at; not a test.
//
//   q740-plc-cellview-screenshot --out DIR [--hold MS]

#include "platform/report/QtPrintDialog.h"
#include "plc/editor/CellData.h"
#include "plc/grid/LadderGrid.h"
#include "plc/editor/PLCForm.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (const int failed = program.parseFolder(QStringLiteral("keep the windows shown for MS")))
        return failed;
    const QDir out = program.outDir();

    q740::DriveSession session(program.waiter, program.prompt());
    PlcState state;
    q740::QtPrintDialog printDialog;
    TPLCForm1 form(session, state, PlcHooks{}, PlcFormWindows{}, program.prompt(), program.settings, printDialog);
    state.LadderCells.setElement(1, 1, 0x10, 1);
    state.LadderCells.setCellSymbol(1, 1, QStringLiteral("Start"));
    state.LadderCells.setElement(1, 3, 0xA0, 3);
    state.LadderCells.setDataBytes(1, 3, {0xA2, 0x0F});
    state.LadderCells.setCellSymbol(1, 3, QStringLiteral("Delay done"));
    state.LadderCells.setElement(1, 7, 0x00, 9);
    state.LadderCells.setCellSymbol(1, 7, QStringLiteral("Motor"));
    form.move(20, 20);
    form.show();
    form.grid().setCurrentCell(1, 3);
    TCellView view(state, [&form] { return QPoint(form.grid().Row(), form.grid().Col()); });
    view.move(form.frameGeometry().right() + 20, 40);
    view.show();
    const bool ok = q740::test::saveGrab(view, out.filePath(QStringLiteral("plc-cell-data-view.png")), 300);
    program.hold();
    return ok ? 0 : 1;
}
