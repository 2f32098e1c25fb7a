// Saves pictures of the monitor panel polling a drive simulator, for looking at the five meter
// kinds; not a test. Start the simulator first (TCP on 127.0.0.1), then:
//
//   q740-monitor-screenshot --port PORT --out-dir DIR
//
// The motor is started through the line and the loop polls for a few seconds; kinds.png shows
// meters 1 to 4 as angular gauge, sliding scale, LED display and strip chart, linear.png the
// first and fourth meters as linear gauges. The program then prints "STOP-THE-SIMULATOR" and waits
// up to 20 s for the link to go; lost.png shows the panel of kinds.png after the link is lost.

#include "link/LinkRegisterServices.h"
#include "model/VarDriveState.h"
#include "monitor/panel/TMoni.h"
#include "platform/report/QtPrintDialog.h"
#include "support/screenshot/SimulatorScreenshot.h"

#include <QApplication>
#include <QDir>

using q740::test::runFor;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const q740::test::SimulatorCommandLine arguments(app);
    if (!q740::test::buildTables())
        return 1;

    q740::test::SimulatorServices services(arguments.port);
    auto &store = services.store;
    auto &prompt = services.prompt;
    q740::DriveSession session{services.waiter, prompt};
    q740::SerialSetupController link{session, store};
    if (!services.goOnline(link))
        return 1;
    // Run from the line at 45 Hz.
    q740::RegisterServiceResult result;
    session.Registers().WriteSingleRegister(1, 0x0002, 2, result, kmoAutoIgnoreError, nullptr);
    session.Registers().WriteSingleRegister(1, 0x0005, 3, result, kmoAutoIgnoreError, nullptr);
    session.Registers().WriteSingleRegister(1, 0x2502, 4500, result, kmoAutoIgnoreError, nullptr);
    session.Registers().WriteSingleRegister(1, 0x2501, 1, result, kmoAutoIgnoreError, nullptr);

    q740::QtPrintDialog printDialog;
    q740::TMoni window(session, prompt, services.waiter, store, printDialog, monitorPanelUnits(services.units));
    window.show();
    const TDependencyIndex meterSignals[4] = {deiOutputCurrent, deiOutputVoltage, deiMotorSpeed,
                                              deiDcBusVoltage};
    for (int n = 1; n <= 4; ++n) {
        window.SelectSignal(n, Tables().BoundRow(meterSignals[n - 1]));
        window.settings().MeterKind[std::size_t(n - 1)] = n - 1;
        window.settings().MeterTimeSpan[std::size_t(n - 1)] = 5; // 10 sec
        window.MonitorSetup(n);
    }
    window.loop().StartBClick();
    runFor(4000);
    const QDir &dir = arguments.outDir;
    bool ok = q740::test::savePicture(window.grab(), dir.filePath(QStringLiteral("kinds.png")));
    window.settings().MeterKind[3] = q740::mkLinearGauge;
    window.settings().MeterKind[0] = q740::mkLinearGauge;
    window.MonitorSetup(4);
    window.MonitorSetup(1);
    runFor(1500);
    ok = q740::test::savePicture(window.grab(), dir.filePath(QStringLiteral("linear.png"))) && ok;

    // Back to the four kinds of kinds.png for the picture after the loss.
    window.settings().MeterKind[0] = q740::mkAngularGauge;
    window.settings().MeterKind[3] = q740::mkStripChart;
    window.MonitorSetup(1);
    window.MonitorSetup(4);
    runFor(500);
    std::printf("STOP-THE-SIMULATOR\n");
    std::fflush(stdout);
    runFor(20000, [&] { return !session.linkState().DriveOnline; });
    if (session.linkState().DriveOnline) {
        std::fprintf(stderr, "the link stayed open: no lost.png\n");
        window.loop().STOPBClick();
        ok = false;
    } else {
        runFor(300);
        ok = q740::test::savePicture(window.grab(), dir.filePath(QStringLiteral("lost.png"))) && ok;
    }
    runFor(100);
    link.Close_Communications();
    return ok ? 0 : 1;
}
