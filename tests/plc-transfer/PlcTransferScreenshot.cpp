// Shows the PLC editor window reading the PLC program from the drive simulator and saves a picture
// of it while the blocks move: the busy panel over the ladder with its text, the progress bar and
// Abort. For looking at; not a test.
//
//   q740-plc-transfer-screenshot --out DIR

#include "PlcScreenshotLink.h"

#include "platform/IWaiter.h"
#include "platform/report/QtPrintDialog.h"
#include "plc/ladder/LadderModel.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcTransferPanel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcImageDecoder.h"
#include "plc/ladder/PlcImageEncoder.h"
#include "plc/PlcTransfer.h"
#include "plc/ladder/VarPlc.h"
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

    q740::test::PlcScreenshotLink link(program.settings, program.prompt());
    if (!link.open({}, "q740-plc-transfer-screenshot"))
        return 1;

    PlcState state;
    q740::QtPrintDialog printDialog;
    TPLCForm1 form(link.session, state, PlcHooks{}, PlcFormWindows{}, program.prompt(), program.settings, printDialog);
    // The drive holds a small program; the editor shows another one until the read replaces it.
    q740::LadderModel &ladder = state.LadderCells;
    for (int rung = 1; rung <= 12; ++rung) {
        ladder.setElement(rung, 1, PlcCode::InputOpen, quint8(1 + (rung - 1) % 6));
        ladder.setElement(rung, 3, PlcCode::AuxiliaryClosed, quint8(rung));
        ladder.setElement(rung, 7, PlcCode::AuxiliaryNormal, quint8(rung));
    }
    PlcTransfer(link.session).WritePlcImage(EncodePlcImage(ladder));
    ClearLadder(state);
    ladder.setElement(1, 1, PlcCode::InputOpen, 1);
    ladder.setElement(1, 7, PlcCode::RelayNormal, 9);
    ladder.setLadderModified(false);

    form.show();
    q740::test::settle(300);
    bool saved = false;
    int position = 0;
    QObject::connect(&form.transfer().commands().transfer(), &PlcTransfer::barMoved, [&](int p) { position = p; });
    link.waiter.onWait = [&] {
        if (!saved && position == 30) {
            saved = form.grab().save(out.filePath(QStringLiteral("plc-transfer-reading.png")));
            if (!saved)
                std::fprintf(stderr, "q740-plc-transfer-screenshot: the picture could not be written\n");
        }
    };
    form.action(QStringLiteral("dxBarLargeButton4"))->trigger();
    link.waiter.onWait = {};
    const bool after = q740::test::saveGrab(form, out.filePath(QStringLiteral("plc-transfer-read.png")), 300);
    link.controller.Close_Communications();
    return saved && after ? 0 : 1;
}
