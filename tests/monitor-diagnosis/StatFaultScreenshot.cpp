// Shows the diagnosis window polling a drive simulator on 127.0.0.1 and saves a picture of its
// status page (for looking at it; not a test):
//
//   q740-statfault-screenshot --port PORT --out FILE [--hold SECONDS]
//
// Start the simulator first, e.g. q740-drive-sim --tcp --tcp-port PORT --units 1 --no-stdin, and
// trip it with its control commands to see a fault.

#include "support/ScriptedPrintDialog.h"
#include "model/TableBuildSequence.h"
#include "monitor/MonitoringUnits.h"
#include "monitor/diagnosis/TStatFault.h"
#include "platform/IPrompt.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"
#include "support/screenshot/PrintingPrompt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

namespace {

using namespace q740;

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("port"), QStringLiteral("Simulator TCP port."), QStringLiteral("port")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Picture file."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("hold"), QStringLiteral("Seconds on screen after the picture."), QStringLiteral("s"), QStringLiteral("0")});
    parser.process(app);

    if (!InitializeTableBuilder()) {
        std::fprintf(stderr, "tables: %s\n", qPrintable(LastTableBuildError()));
        return 1;
    }
    MonitoringUnitsState units;
    InitializeMonitoringUnits(units);
    q740::test::ScriptedPrintDialog printDialog;
    MemorySettingsStore store;
    q740::test::PrintingPrompt prompt;
    EventLoopWaiter waiter;
    ScopedServices services(&store, &prompt, &waiter);
    DriveSession session(&waiter);
    const QString section = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
    const auto put = [&](const char *name, const QString &value) { store.writeText(section, QString::fromLatin1(name), value); };
    put("MEDIUM", QStringLiteral("1"));
    put("ModbusTcp_Host", QStringLiteral("127.0.0.1"));
    put("ModbusTcp_Port", parser.value(QStringLiteral("port")));
    put("ModbusTcp_RequestDelay", QStringLiteral("0"));
    put("ModbusTcp_ResponseTimeout", QStringLiteral("300"));
    SerialSetupController link(session, &store);
    if (!link.GoOnlineWithoutWindow()) {
        std::fprintf(stderr, "could not go online\n");
        return 1;
    }

    TStatFault window(session, prompt, waiter, printDialog, units.Status);
    window.resize(1100, 640);
    QTimer::singleShot(0, &window, [&] { window.controller().StartStatClick(); });
    QTimer::singleShot(2500, &window, [&] {
        window.grab().save(parser.value(QStringLiteral("out")));
        std::printf("saved %s\n", qPrintable(parser.value(QStringLiteral("out"))));
        QTimer::singleShot(parser.value(QStringLiteral("hold")).toInt() * 1000, &window, [&] {
            window.controller().STOPBClick();
            window.reject();
        });
    });
    window.exec();
    link.Close_Communications();
    return 0;
}
