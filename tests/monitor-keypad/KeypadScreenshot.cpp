// Saves pictures of the keypad polling a drive simulator, for looking at them; not a test. Start
// the simulator first (TCP on 127.0.0.1), then:
//
//   q740-keypad-screenshot --port PORT --out-dir DIR
//
// online.png: serial control on, the motor running at 60 Hz; menu.png: the "Control" menu opened
// from the menu bar; reset.png: after RESET (with a fault tripped on the simulator meanwhile, if
// the caller trips one). The program then prints "STOP-THE-SIMULATOR" and waits up to 20 s for the
// link to go; lost.png shows the keypad after the link is lost.

#include "model/TableBuildSequence.h"
#include "monitor/MonitoringUnits.h"
#include "monitor/keypad/TOperatorPanel.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"
#include "support/screenshot/PrintingPrompt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include <cstdio>
#include <functional>

namespace {

void runFor(int ms, const std::function<bool()> &until = {})
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && !(until && until()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool save(const QPixmap &picture, const QString &path)
{
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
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
    const QDir dir(parser.value(QStringLiteral("out-dir")));
    q740::TOperatorPanel panel(session, prompt, units.Panel);
    session.polling().OfflineDemoMode = false;
    panel.showModeless();
    runFor(500);
    panel.controller().SetPending(q740::KeypadCommand::SerialOn);
    runFor(800);
    panel.controller().SetPending(q740::KeypadCommand::Run);
    panel.controller().FKNOBPositionChange(Currency::fromWhole(100));
    panel.controller().SetPending(q740::KeypadCommand::Reference);
    // The simulator ramps at 10 Hz/s.
    runFor(8000);
    bool ok = save(panel.grab(), dir.filePath(QStringLiteral("online.png")));

    // The "Control" menu as it opens under the bar.
    auto *bar = panel.findChild<QMenuBar *>();
    QMenu *control = bar ? bar->actions().value(0)->menu() : nullptr;
    if (control) {
        bar->setActiveAction(bar->actions().value(0));
        runFor(400);
        const QPixmap window = panel.grab();
        const QPixmap menu = control->grab();
        QPixmap both(std::max(window.width(), menu.width() + 10), std::max(window.height(), bar->height() + menu.height()));
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, window);
        painter.drawPixmap(bar->mapTo(&panel, QPoint(0, bar->height())), menu);
        painter.end();
        ok = save(both, dir.filePath(QStringLiteral("menu.png"))) && ok;
        control->hide();
        bar->setActiveAction(nullptr);
    }

    std::printf("TRIP-A-FAULT\n");
    std::fflush(stdout);
    runFor(2500);
    panel.controller().SetPending(q740::KeypadCommand::Stop);
    panel.controller().SetPending(q740::KeypadCommand::Reset);
    runFor(1500);
    ok = save(panel.grab(), dir.filePath(QStringLiteral("reset.png"))) && ok;

    std::printf("STOP-THE-SIMULATOR\n");
    std::fflush(stdout);
    runFor(20000, [&] { return !session.linkState().DriveOnline; });
    // The warning blinks: taken while it shows.
    runFor(1200, [&] { return panel.COMMLOSTLABEL->isVisible(); });
    ok = save(panel.grab(), dir.filePath(QStringLiteral("lost.png"))) && ok;
    panel.closeWindow();
    return ok ? 0 : 1;
}
