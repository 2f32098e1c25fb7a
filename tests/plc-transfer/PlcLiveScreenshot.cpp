// Shows the PLC editor window online with the drive simulator's PLC running and saves a picture
// once its live view has ticked: the green "RUN" indicator, the live contacts and coils lit in the
// ladder and the selected timer's value on the information page. For looking at; not a test.
//
//   q740-plc-live-screenshot --out DIR

#include "bench/BenchSim.h"
#include "plc/editor/PLCForm.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/VarPlc.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"
#include "support/WatchingWaiter.h"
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

    q740::bench::BenchSimulator sim;
    // The PLC runs: I1 and I3 closed, M1, Q1 and T1 on; timer 1 at 5.7 s in 0.1 s steps.
    const QStringList drive = {QStringLiteral("set 1 0x0002 3"),         QStringLiteral("set 1 0xA600 1"),
                               QStringLiteral("set 1 0xA401 0x0500 0x0100 0 0x0100 0 0 0x0100"),
                               QStringLiteral("set 1 0x0F00 57 0"),      QStringLiteral("set 1 0xA200 0x1100")};
    QStringList arguments = {QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"),
                             QStringLiteral("--quiet")};
    for (const QString &line : drive)
        arguments << QStringLiteral("--cmd") << line;
    if (!sim.start(arguments)) {
        std::fprintf(stderr, "q740-plc-live-screenshot: the drive simulator did not start\n");
        return 1;
    }
    const QString key = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
    program.settings.writeText(key, QStringLiteral("MEDIUM"), QStringLiteral("1"));
    program.settings.writeText(key, QStringLiteral("ModbusTcp_Host"), QStringLiteral("127.0.0.1"));
    program.settings.writeText(key, QStringLiteral("ModbusTcp_Port"), QString::number(sim.tcpPort()));
    program.settings.writeText(key, QStringLiteral("ModbusTcp_RequestDelay"), QStringLiteral("0"));

    q740::WatchingWaiter waiter;
    q740::DriveSession session(&waiter);
    q740::SerialSetupController controller(session, &program.settings);
    controller.setSleep([](int) {});
    if (!controller.GoOnlineWithoutWindow()) {
        std::fprintf(stderr, "q740-plc-live-screenshot: cannot reach the simulator\n");
        return 1;
    }

    PlcState state;
    TPLCForm1 form(session, state, PlcHooks{}, PlcFormWindows{}, program.prompt(), program.settings);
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
    form.LadderFromCells();
    form.grid().setCurrentCell(3, 7);
    // A few ticks of the live view.
    const bool saved = q740::test::saveGrab(form, out.filePath(QStringLiteral("plc-live-running.png")), 1600);
    controller.Close_Communications();
    return saved ? 0 : 1;
}
