// Saves pictures of the trend recorder sampling a drive simulator and of its "Sample Rate" dialog,
// for looking at them; not a test. Start the simulator first (TCP on 127.0.0.1), then:
//
//   q740-trend-acquisition-screenshot --port PORT --out-dir DIR
//
// The motor is started through the line, six signals are chosen and "Trender On" runs for a few
// seconds: sampling.png; then sample-rate.png shows the dialog of "Set Custom Rate".

#include "foundation/KroUiHelper.h"
#include "link/LinkRegisterServices.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/MonitoringUnits.h"
#include "monitor/trend/TSmp.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderDisplay.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"
#include "support/screenshot/PrintingPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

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
    InitializeMonitoringUnits();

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

    QTemporaryDir folder;
    q740::TTrender window(session, prompt, &store);
    window.setRecordingFolder(folder.path());
    window.resize(1280, 900);
    window.show();
    const TDependencyIndex slotSignals[6] = {deiFrequencyReference, deiOutputCurrent, deiOutputVoltage,
                                             deiMotorSpeed,         deiDcBusVoltage,  deiOutputPower};
    // As the user chooses them: each choice also switches its channel on.
    for (int slot = 1; slot <= 6; ++slot) {
        SelectComboTag(window.controls().Signal[size_t(slot - 1)], Tables().BoundRow(slotSignals[slot - 1]));
        window.display().SignalChange(slot);
    }
    window.controls().START1->click();
    runFor(5000);
    const QDir dir(parser.value(QStringLiteral("out-dir")));
    bool ok = save(window, dir.filePath(QStringLiteral("sampling.png")));
    window.controls().STOP1->click();
    runFor(200);

    q740::TSmp rate(monitoringUnits().Sampler, &window);
    rate.show();
    runFor(300);
    ok = save(rate, dir.filePath(QStringLiteral("sample-rate.png"))) && ok;
    rate.close();
    window.CloseBClick();
    link.Close_Communications();
    return ok ? 0 : 1;
}
