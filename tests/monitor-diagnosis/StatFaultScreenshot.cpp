// Shows the diagnosis window polling a drive simulator on 127.0.0.1 and saves a picture of its
// status page (for looking at it; not a test):
//
//   q740-statfault-screenshot --port PORT --out FILE [--hold SECONDS] [--lost FILE]
//
// Start the simulator first, e.g. q740-drive-sim --tcp --tcp-port PORT --units 1 --no-stdin, and
// trip it with its control commands to see a fault. With --lost the program then prints
// "STOP-THE-SIMULATOR", waits up to 20 s for the link to go and saves the window after the loss.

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
    parser.addOption({QStringLiteral("lost"), QStringLiteral("Picture after the link is lost."), QStringLiteral("file")});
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
        if (parser.isSet(QStringLiteral("lost"))) {
            std::printf("STOP-THE-SIMULATOR\n");
            std::fflush(stdout);
            test::runFor(20000, [&] { return !session.linkState().DriveOnline; });
            test::runFor(300);
            window.grab().save(parser.value(QStringLiteral("lost")));
            std::printf("saved %s\n", qPrintable(parser.value(QStringLiteral("lost"))));
        }
        QTimer::singleShot(parser.value(QStringLiteral("hold")).toInt() * 1000, &window, [&] {
            window.controller().STOPBClick();
            window.reject();
        });
    });
    window.exec();
    link.Close_Communications();
    return 0;
}
