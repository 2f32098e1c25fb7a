// Shows the PLC editor window reading the PLC program from the drive simulator and saves a picture
// of it while the blocks move: the busy panel over the ladder with its text, the progress bar and
// Abort. For looking at; not a test.
//
//   q740-plc-transfer-screenshot --out DIR

#include "bench/BenchSim.h"
#include "platform/IWaiter.h"
#include "plc/ladder/LadderModel.h"
#include "plc/editor/PLCForm.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcImageDecoder.h"
#include "plc/ladder/PlcImageEncoder.h"
#include "plc/PlcTransfer.h"
#include "plc/VarPlc.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"
#include "support/WatchingWaiter.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QAction>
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
    if (!sim.start({QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"), QStringLiteral("--quiet")})) {
        std::fprintf(stderr, "q740-plc-transfer-screenshot: the drive simulator did not start\n");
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
        std::fprintf(stderr, "q740-plc-transfer-screenshot: cannot reach the simulator\n");
        return 1;
    }

    PlcState state;
    TPLCForm1 form(session, state, PlcHooks{}, PlcFormWindows{}, program.prompt(), program.settings);
    // The drive holds a small program; the editor shows another one until the read replaces it.
    q740::LadderModel &ladder = state.LadderCells;
    for (int rung = 1; rung <= 12; ++rung) {
        ladder.setElement(rung, 1, PlcCode::InputOpen, quint8(1 + (rung - 1) % 6));
        ladder.setElement(rung, 3, PlcCode::AuxiliaryClosed, quint8(rung));
        ladder.setElement(rung, 7, PlcCode::AuxiliaryNormal, quint8(rung));
    }
    PlcTransfer(session).WritePlcImage(EncodePlcImage(ladder));
    ClearLadder(state);
    ladder.setElement(1, 1, PlcCode::InputOpen, 1);
    ladder.setElement(1, 7, PlcCode::RelayNormal, 9);
    ladder.setLadderModified(false);

    form.show();
    q740::test::settle(300);
    bool saved = false;
    int position = 0;
    QObject::connect(&form.transferCommands().transfer(), &PlcTransfer::barMoved, [&](int p) { position = p; });
    waiter.onWait = [&] {
        if (!saved && position == 30) {
            saved = form.grab().save(out.filePath(QStringLiteral("plc-transfer-reading.png")));
            if (!saved)
                std::fprintf(stderr, "q740-plc-transfer-screenshot: the picture could not be written\n");
        }
    };
    form.action(QStringLiteral("dxBarLargeButton4"))->trigger();
    waiter.onWait = {};
    const bool after = q740::test::saveGrab(form, out.filePath(QStringLiteral("plc-transfer-read.png")), 300);
    controller.Close_Communications();
    return saved && after ? 0 : 1;
}
