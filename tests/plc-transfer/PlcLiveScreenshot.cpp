// Shows the PLC editor window online with the drive simulator's PLC running and saves a picture
// once its live view has ticked: the green "RUN" indicator, the live contacts and coils lit in the
// ladder and the selected timer's value on the information page. For looking at; not a test.
//
//   q740-plc-live-screenshot --out DIR

#include "PlcScreenshotLink.h"

#include "platform/report/QtPrintDialog.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcFileCommands.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("dir")))
        return 2;
    const QDir out(program.out());
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    q740::test::PlcScreenshotLink link(program.settings, program.prompt());
    // The PLC runs: I1 and I3 closed, M1, Q1 and T1 on; timer 1 at 5.7 s in 0.1 s steps.
    const QStringList drive = {QStringLiteral("set 1 0x0002 3"),         QStringLiteral("set 1 0xA600 1"),
                               QStringLiteral("set 1 0xA401 0x0500 0x0100 0 0x0100 0 0 0x0100"),
                               QStringLiteral("set 1 0x0F00 57 0"),      QStringLiteral("set 1 0xA200 0x1100")};
    if (!link.open(drive, "q740-plc-live-screenshot"))
        return 1;

    PlcState state;
    q740::QtPrintDialog printDialog;
    TPLCForm1 form(link.session, state, PlcHooks{}, PlcFormWindows{}, program.prompt(), program.settings, printDialog);
    q740::LadderModel &ladder = state.LadderCells;
    ladder.setElement(1, 1, PlcCode::InputOpen, 1);
    ladder.setElement(1, 7, PlcCode::AuxiliaryNormal, 1);
    ladder.setElement(2, 1, PlcCode::InputOpen, 2);
    ladder.setElement(2, 3, PlcCode::AuxiliaryOpen, 1);
    ladder.setElement(2, 7, PlcCode::RelayNormal, 9);
    ladder.setElement(3, 1, PlcCode::InputClosed, 3);
    ladder.setElement(3, 7, PlcCode::TimerBlock, 1);
    ladder.setElement(4, 1, PlcCode::TimerOpen, 1);
    ladder.setElement(4, 7, PlcCode::RelayNormal, 10);
    ladder.setLadderModified(false);
    form.show();
    form.files().LadderFromCells();
    form.grid().setCurrentCell(3, 7);
    // A few ticks of the live view.
    const bool saved = q740::test::saveGrab(form, out.filePath(QStringLiteral("plc-live-running.png")), 1600);
    link.controller.Close_Communications();
    return saved ? 0 : 1;
}
