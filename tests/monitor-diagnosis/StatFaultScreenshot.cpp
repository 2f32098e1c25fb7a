// Shows the diagnosis window polling a drive simulator on 127.0.0.1 and saves a picture of its
// status page (for looking at it; not a test):
//
//   q740-statfault-screenshot --port PORT --out FILE [--hold SECONDS]
//
// Start the simulator first, e.g. q740-drive-sim --tcp --tcp-port PORT --units 1 --no-stdin, and
// trip it with its control commands to see a fault.

#include "monitor/diagnosis/TStatFault.h"
#include "support/ScriptedPrintDialog.h"
#include "support/screenshot/SimulatorScreenshot.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

using namespace q740;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("port"), QStringLiteral("Simulator TCP port."), QStringLiteral("port")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Picture file."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("hold"), QStringLiteral("Seconds on screen after the picture."), QStringLiteral("s"), QStringLiteral("0")});
    parser.process(app);

    if (!test::buildTables())
        return 1;
    test::SimulatorServices services(parser.value(QStringLiteral("port")));
    auto &prompt = services.prompt;
    auto &waiter = services.waiter;
    auto &units = services.units;
    q740::test::ScriptedPrintDialog printDialog;
    DriveSession session(waiter, prompt);
    SerialSetupController link(session, services.store);
    if (!services.goOnline(link))
        return 1;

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
