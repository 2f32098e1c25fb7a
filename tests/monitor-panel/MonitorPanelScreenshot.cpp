// Saves pictures of the monitor panel polling a drive simulator, for looking at the five meter
// kinds; not a test. Start the simulator first (TCP on 127.0.0.1), then:
//
//   q740-monitor-screenshot --port PORT --out-dir DIR
//
// The motor is started through the line and the loop polls for a few seconds; kinds.png shows
// meters 1 to 4 as angular gauge, sliding scale, LED display and strip chart, linear.png the
// fourth meter as a linear gauge.

#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/MonitoringUnits.h"
#include "monitor/panel/TMoni.h"
#include "platform/IPrompt.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "platform/report/QtPrintDialog.h"
#include "session/DriveSession.h"
#include "link/LinkRegisterServices.h"
#include "session/SerialSetupController.h"
#include "support/screenshot/PrintingPrompt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>

#include <cstdio>

namespace {

void runFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool save(QWidget &window, const QString &path)
{
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("port"), QStringLiteral("TCP port of the simulator"), QStringLiteral("port")});
    parser.addOption({QStringLiteral("out-dir"), QStringLiteral("folder of the pictures"), QStringLiteral("dir"),
                      QStringLiteral(".")});
    parser.process(app);
    if (!InitializeTableBuilder()) {
        std::fprintf(stderr, "%s\n", qPrintable(LastTableBuildError()));
        return 1;
    }
    MonitoringUnitsState units;
    InitializeMonitoringUnits(units);

    q740::MemorySettingsStore store;
    q740::test::PrintingPrompt prompt;
    q740::EventLoopWaiter waiter;
    q740::ScopedServices services{&store, &prompt, &waiter};
    const QString key = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
    store.writeText(key, QStringLiteral("MEDIUM"), QStringLiteral("1"));
    store.writeText(key, QStringLiteral("ModbusTcp_Host"), QStringLiteral("127.0.0.1"));
    store.writeText(key, QStringLiteral("ModbusTcp_Port"), parser.value(QStringLiteral("port")));
    store.writeText(key, QStringLiteral("ModbusTcp_RequestDelay"), QStringLiteral("0"));
    store.writeText(key, QStringLiteral("ModbusTcp_ResponseTimeout"), QStringLiteral("300"));

    q740::DriveSession session;
    q740::SerialSetupController link{session, &store};
    if (!link.GoOnlineWithoutWindow()) {
        std::fprintf(stderr, "the simulator did not answer on port %s\n", qPrintable(parser.value(QStringLiteral("port"))));
        return 1;
    }
    // Run from the line at 45 Hz.
    q740::RegisterServiceResult result;
    session.Registers().WriteSingleRegister(1, 0x0002, 2, result, kmoAutoIgnoreError, nullptr);
    session.Registers().WriteSingleRegister(1, 0x0005, 3, result, kmoAutoIgnoreError, nullptr);
    session.Registers().WriteSingleRegister(1, 0x2502, 4500, result, kmoAutoIgnoreError, nullptr);
    session.Registers().WriteSingleRegister(1, 0x2501, 1, result, kmoAutoIgnoreError, nullptr);

    q740::QtPrintDialog printDialog;
    q740::TMoni window(session, prompt, store, printDialog, units);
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
    const QDir dir(parser.value(QStringLiteral("out-dir")));
    bool ok = save(window, dir.filePath(QStringLiteral("kinds.png")));
    window.settings().MeterKind[3] = q740::mkLinearGauge;
    window.settings().MeterKind[0] = q740::mkLinearGauge;
    window.MonitorSetup(4);
    window.MonitorSetup(1);
    runFor(1500);
    ok = save(window, dir.filePath(QStringLiteral("linear.png"))) && ok;
    window.loop().STOPBClick();
    runFor(100);
    link.Close_Communications();
    return ok ? 0 : 1;
}
