// Saves pictures of the monitor panel window and its meter dialogs, for looking at them; not a
// test. With --port the panel first polls a drive simulator (TCP on 127.0.0.1) whose motor runs:
//
//   q740-monitor-window-screenshot [--port PORT] --out DIR
//
// online.png: the panel polling (with --port); demo.png: the panel offline in its demonstration;
// selection.png: the "Meter Selection" dialog; scaling.png: the "Signal Scaling" dialog.

#include "link/LinkRegisterServices.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/panel/TMoni.h"
#include "monitor/panel/TScale.h"
#include "monitor/panel/TSetMoni.h"
#include "platform/IPrompt.h"
#include "platform/report/QtPrintDialog.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"
#include "support/screenshot/PrintingPrompt.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <cstdio>

using q740::test::saveGrab;
using q740::test::settle;

// Each picture is grabbed in turn. A failed grab does not stop the later ones; it only changes the
// exit code.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    q740::test::PrintingPrompt prompt;
    // The printing prompt is handed in here and also passed to the panel below.
    q740::test::ScreenshotProgram program(app, false, &prompt);
    // Bad arguments end the program with exit code 2 before anything is built.
    if (!program.parse(QStringLiteral("folder of the pictures"), QStringLiteral("dir"),
                       {{QStringLiteral("port"), QStringLiteral("TCP port of the simulator"), QStringLiteral("port")}}))
        return 2;
    // The monitor tables must be built before any panel exists. If that fails, the exit code comes
    // from tableBuildFailed.
    if (!InitializeTableBuilder(prompt))
        return q740::test::tableBuildFailed(LastTableBuildError());
    MonitoringUnitsState units;
    InitializeMonitoringUnits(units);
    mainFormState().MainFormReady = true;
    // A model with a size class, so the demonstration's values have a scale offline.
    driveState().DriveModelCode = 4;

    q740::MemorySettingsStore &store = program.settings;
    const QCommandLineParser &parser = program.arguments();
    const QDir dir(program.out());
    q740::DriveSession session{program.waiter, program.prompt()};
    q740::QtPrintDialog printDialog;
    // The scaling and selection dialogs share the store and the monitoring units with the panel,
    // so what one of them sets the others read.
    q740::TScale scale(store, units.Scl);
    q740::TSetMoni selection(units.MoniSet.Meters);
    q740::TMoni window(session, prompt, program.waiter, store, printDialog, monitorPanelUnits(units));
    const QString menu = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS\\MENU");
    // These meter kinds and MONITORintTB values are written after the panel is built but before
    // its first show, so the pictures show these kinds.
    const char *kinds[4] = {"0", "4", "2", "3"};
    for (int n = 1; n <= 4; ++n) {
        store.writeText(menu, QStringLiteral("MONITORMTR%1").arg(n), QString::fromLatin1(kinds[n - 1]));
        store.writeText(menu, QStringLiteral("MONITORintTB%1").arg(n), QStringLiteral("5"));
    }
    // Each grab is written as saveGrab(...) && ok, so the grab is evaluated first and still runs
    // after an earlier failure.
    bool ok = true;

    if (parser.isSet(QStringLiteral("port"))) {
        // The link setup key: medium 1 over TCP to the local host on the given port, with no
        // request delay and a response timeout of 300.
        const QString key = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
        store.writeText(key, QStringLiteral("MEDIUM"), QStringLiteral("1"));
        store.writeText(key, QStringLiteral("ModbusTcp_Host"), QStringLiteral("127.0.0.1"));
        store.writeText(key, QStringLiteral("ModbusTcp_Port"), parser.value(QStringLiteral("port")));
        store.writeText(key, QStringLiteral("ModbusTcp_RequestDelay"), QStringLiteral("0"));
        store.writeText(key, QStringLiteral("ModbusTcp_ResponseTimeout"), QStringLiteral("300"));
        q740::SerialSetupController link{session, store};
        // If the link cannot go online, the program exits with code 1 and names the port, before
        // any picture is taken.
        if (!link.GoOnlineWithoutWindow()) {
            std::fprintf(stderr, "the simulator did not answer on port %s\n", qPrintable(parser.value(QStringLiteral("port"))));
            return 1;
        }
        q740::RegisterServiceResult result;
        // Four single-register writes go to unit 1 before polling starts. They share one result,
        // and kmoAutoIgnoreError keeps a failed write from stopping the program.
        session.Registers().WriteSingleRegister(1, 0x0002, 2, result, kmoAutoIgnoreError, nullptr);
        session.Registers().WriteSingleRegister(1, 0x0005, 3, result, kmoAutoIgnoreError, nullptr);
        session.Registers().WriteSingleRegister(1, 0x2502, 4500, result, kmoAutoIgnoreError, nullptr);
        session.Registers().WriteSingleRegister(1, 0x2501, 1, result, kmoAutoIgnoreError, nullptr);
        window.show();
        // Each meter gets the table row bound to its signal, in meter order 1 to 4.
        const TDependencyIndex meterSignals[4] = {deiOutputCurrent, deiDemoMode1, deiOutputVoltage, deiMotorSpeed};
        for (int n = 1; n <= 4; ++n)
            window.SelectSignal(n, Tables().BoundRow(meterSignals[n - 1]));
        // Polling starts before the grab. The grab's longer wait argument gives the meters time to
        // fill.
        window.loop().StartBClick();
        ok = saveGrab(window, dir.filePath(QStringLiteral("online.png")), 4000) && ok;
        // Polling stops and events settle before the panel is hidden and the link is closed, so
        // nothing polls a closed link.
        window.loop().STOPBClick();
        settle(200);
        window.hide();
        link.Close_Communications();
    }

    // Offline demo mode is what lets DemoModeClick start the demonstration once the link is gone.
    session.setOfflineDemoMode(true);
    window.show();
    window.DemoModeClick();
    ok = saveGrab(window, dir.filePath(QStringLiteral("demo.png")), 3000) && ok;
    window.close();

    // The meter that both dialogs work on is set before each dialog is shown.
    units.MoniSet.Meters.SelectedMeter = 2;
    selection.show();
    ok = saveGrab(selection, dir.filePath(QStringLiteral("selection.png")), 300) && ok;
    selection.close();

    units.Scl.ScaleMeter = 2;
    scale.show();
    // Setting the text alone is not enough. MaxLExit is called as if the field had been left, so
    // the dialog takes the new maximum before the grab.
    scale.MaxL->setText(QStringLiteral("5000"));
    scale.MaxLExit();
    ok = saveGrab(scale, dir.filePath(QStringLiteral("scaling.png")), 300) && ok;
    scale.close();
    // The program exits with 0 only when every grab succeeded.
    return ok ? 0 : 1;
}
