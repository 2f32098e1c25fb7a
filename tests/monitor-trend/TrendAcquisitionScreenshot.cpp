// Saves pictures of the trend recorder sampling a drive simulator and of its "Sample Rate" dialog,
// for looking at them; not a test. Start the simulator first (TCP on 127.0.0.1), then:
//
//   q740-trend-acquisition-screenshot --port PORT --out DIR
//
// The motor is started through the line, six signals are chosen (each switched on, as a choice
// does) and "Trender On" runs for a few seconds: sampling.png; then sample-rate.png shows the
// dialog of "Set Custom Rate"; then, offline, the demonstration one and a half time spans after it
// began: demo-after-live.png.

#include "foundation/KroUiHelper.h"
#include "link/LinkRegisterServices.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/trend/TSmp.h"
#include "monitor/trend/TTrender.h"
#include "platform/report/QtPrintDialog.h"
#include "monitor/trend/TrenderDisplay.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"
#include "support/screenshot/PrintingPrompt.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    using namespace q740;
    QApplication app(argc, argv);
    test::PrintingPrompt prompt;
    test::ScreenshotProgram program(app, false, &prompt);
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port of the simulator"),
                                  QStringLiteral("port"));
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("dir"), {port}))
        return 2;
    if (!InitializeTableBuilder(prompt))
        return test::tableBuildFailed(LastTableBuildError());
    MonitoringUnitsState units;
    InitializeMonitoringUnits(units);

    const QString key = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
    program.settings.writeText(key, QStringLiteral("MEDIUM"), QStringLiteral("1"));
    program.settings.writeText(key, QStringLiteral("ModbusTcp_Host"), QStringLiteral("127.0.0.1"));
    program.settings.writeText(key, QStringLiteral("ModbusTcp_Port"), program.arguments().value(port));
    program.settings.writeText(key, QStringLiteral("ModbusTcp_RequestDelay"), QStringLiteral("0"));
    DriveSession session{program.waiter, program.prompt()};
    SerialSetupController link{session, program.settings};
    if (!link.GoOnlineWithoutWindow()) {
        std::fprintf(stderr, "the simulator did not answer on port %s\n", qPrintable(program.arguments().value(port)));
        return 1;
    }
    // Run from the line at 45 Hz.
    RegisterServiceResult result;
    for (const auto &[address, value] : {std::pair{0x0002, 2}, {0x0005, 3}, {0x2502, 4500}, {0x2501, 1}})
        session.Registers().WriteSingleRegister(1, quint16(address), quint16(value), result, kmoAutoIgnoreError, nullptr);

    QTemporaryDir folder;
    QtPrintDialog printDialog;
    TTrender window(session, prompt, program.waiter, program.settings, printDialog, units.Oscil);
    window.setRecordingFolder(folder.path());
    window.resize(1280, 900);
    window.show();
    const TDependencyIndex slotSignals[6] = {deiFrequencyReference, deiOutputCurrent, deiOutputVoltage,
                                             deiMotorSpeed,         deiDcBusVoltage,  deiOutputPower};
    for (int slot = 1; slot <= 6; ++slot) {
        SelectComboTag(window.controls().Signal[size_t(slot - 1)], Tables().BoundRow(slotSignals[slot - 1]));
        window.display().SignalChange(slot);
    }
    window.controls().START1->click();
    const QDir dir(program.out());
    bool ok = test::saveGrab(window, dir.filePath(QStringLiteral("sampling.png")), 5000);
    window.controls().STOP1->click();
    test::settle(200);

    TSmp rate(units.Sampler, &window);
    rate.show();
    ok = test::saveGrab(rate, dir.filePath(QStringLiteral("sample-rate.png")), 300) && ok;
    rate.close();

    link.Close_Communications();
    window.controls().DemoMode->click();
    const int spanMs = int(units.Oscil.TrendTimeSpan * 24 * 3600 * 1000);
    ok = test::saveGrab(window, dir.filePath(QStringLiteral("demo-after-live.png")), spanMs * 3 / 2) && ok;
    window.controls().DemoMode->click();
    window.CloseBClick();
    return ok ? 0 : 1;
}
