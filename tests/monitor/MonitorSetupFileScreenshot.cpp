// Shows the monitor panel after its "Open" button opened a setup file, for looking at the signals
// and meter kinds it applied; not a test. Offline, no drive:
//
//   q740-monitor-file-screenshot --file FILE.Q7M [--out PNG] [--stay MS]
//
// The window stays up for MS milliseconds (default 0) so that it can be captured from the screen.

#include "model/TableBuildSequence.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/panel/TMoni.h"
#include "platform/IPrompt.h"
#include "platform/MemorySettingsStore.h"
#include "platform/report/QtPrintDialog.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "support/screenshot/PrintingPrompt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QPushButton>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("file"), QStringLiteral("the setup file to open"), QStringLiteral("file")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("picture of the window"), QStringLiteral("png")});
    parser.addOption({QStringLiteral("stay"), QStringLiteral("milliseconds the window stays up"), QStringLiteral("ms"),
                      QStringLiteral("0")});
    parser.process(app);
    q740::test::PrintingPrompt prompt;
    prompt.openName = parser.value(QStringLiteral("file"));
    if (!InitializeTableBuilder(prompt)) {
        std::fprintf(stderr, "%s\n", qPrintable(LastTableBuildError()));
        return 1;
    }
    MonitoringUnitsState units;
    InitializeMonitoringUnits(units);

    q740::MemorySettingsStore store;
    q740::EventLoopWaiter waiter;
    q740::DriveSession session{waiter, prompt};
    q740::QtPrintDialog printDialog;
    q740::TMoni window(session, prompt, waiter, store, printDialog, monitorPanelUnits(units));
    window.show();
    window.findChild<QPushButton *>(QStringLiteral("OpenFile"))->click();

    const QDeadlineTimer deadline(parser.value(QStringLiteral("stay")).toInt());
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (!deadline.hasExpired());
    const QString out = parser.value(QStringLiteral("out"));
    if (!out.isEmpty() && !window.grab().save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
