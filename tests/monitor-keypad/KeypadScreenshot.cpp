// Saves pictures of the keypad polling a drive simulator, for looking at them; not a test. Start
// the simulator first (TCP on 127.0.0.1), then:
//
//   q740-keypad-screenshot --port PORT --out-dir DIR
//
// online.png: serial control on, the motor running at 60 Hz; menu.png: the "Control" menu opened
// from the menu bar; reset.png: after RESET (with a fault tripped on the simulator meanwhile, if
// the caller trips one). The program then prints "STOP-THE-SIMULATOR" and waits up to 20 s for the
// link to go; lost.png shows the keypad after the link is lost.

#include "monitor/keypad/TOperatorPanel.h"
#include "support/screenshot/SimulatorScreenshot.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

using q740::test::runFor;
using q740::test::savePicture;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const q740::test::SimulatorCommandLine arguments(app);
    if (!q740::test::buildTables())
        return 1;

    q740::test::SimulatorServices services(arguments.port);
    auto &prompt = services.prompt;
    q740::DriveSession session{services.waiter, prompt};
    q740::SerialSetupController link{session, services.store};
    if (!services.goOnline(link))
        return 1;
    const QDir &dir = arguments.outDir;
    q740::TOperatorPanel panel(session, prompt, services.units.Panel);
    session.setOfflineDemoMode(false);
    panel.showModeless();
    runFor(500);
    panel.controller().SetPending(q740::KeypadCommand::SerialOn);
    runFor(800);
    panel.controller().SetPending(q740::KeypadCommand::Run);
    panel.controller().FKNOBPositionChange(Currency::fromWhole(100));
    panel.controller().SetPending(q740::KeypadCommand::Reference);
    // The simulator ramps at 10 Hz/s.
    runFor(8000);
    bool ok = savePicture(panel.grab(), dir.filePath(QStringLiteral("online.png")));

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
        ok = savePicture(both, dir.filePath(QStringLiteral("menu.png"))) && ok;
        control->hide();
        bar->setActiveAction(nullptr);
    }

    std::printf("TRIP-A-FAULT\n");
    std::fflush(stdout);
    runFor(2500);
    panel.controller().SetPending(q740::KeypadCommand::Stop);
    panel.controller().SetPending(q740::KeypadCommand::Reset);
    runFor(1500);
    ok = savePicture(panel.grab(), dir.filePath(QStringLiteral("reset.png"))) && ok;

    std::printf("STOP-THE-SIMULATOR\n");
    std::fflush(stdout);
    runFor(20000, [&] { return !session.linkState().DriveOnline; });
    // The warning blinks: taken while it shows.
    runFor(1200, [&] { return panel.COMMLOSTLABEL->isVisible(); });
    ok = savePicture(panel.grab(), dir.filePath(QStringLiteral("lost.png"))) && ok;
    panel.closeWindow();
    return ok ? 0 : 1;
}
