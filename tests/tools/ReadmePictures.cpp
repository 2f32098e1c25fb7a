// Makes the README's pictures from the program as it starts for a user (its own start-up, settings
// held in memory, nothing of the user's read or written), and writes them into a folder;
// scripts/help-pictures.sh builds and runs it. Not a test:
//
//   q740-readme-pictures --out DIR
//
//   main-window.png         the main window after a start without a drive
//   compare-with-drive.png  the parameter overview after "Compare to Q740" against a drive
//                           simulator started here on 127.0.0.1: the program's settings were read
//                           from the drive, three of them away from their defaults (red), and the
//                           drive's acceleration time 2 was changed at its keypad since (yellow)
//
// The window has the size of a common laptop screen, 1366x768. Its heartbeat LED is shown lit
// (it blinks with each answer of the drive). A message box of any kind is answered with its
// escape button and ends the program with 1: the picture would show something other than the
// state described here.

#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/ProgramRun.h"
#include "app/Q740Application.h"
#include "app/RibbonIds.h"
#include "app/StartupSequence.h"
#include "app/WindowRegistry.h"
#include "bench/BenchSim.h"
#include "foundation/instruments/Led.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/update/UpdateSettings.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

using namespace q740;

const QSize kWindowSize(1366, 768);

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool savePicture(QWidget &window, const QDir &out, const char *name)
{
    const QString path = out.filePath(QLatin1String(name));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "q740-readme-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(path), window.width(), window.height());
    std::fflush(stdout);
    return true;
}

// Every message box that comes up is printed and answered with its escape button (the commands
// then end as the user's No, Abort or Cancel ends them), and counted.
class MessageWatch
{
public:
    MessageWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            ++count;
            std::fprintf(stderr, "q740-readme-pictures: a message came up: %s\n", qPrintable(box->text()));
            box->reject();
        });
        m_timer.start(100);
    }
    int count = 0;

private:
    QTimer m_timer;
};

// Registers of the drive's parameters (0xGGII) and their values in the register's units.
const QStringList kDriveSettings = {
    QStringLiteral("set 1 0x0002 1"),   // 00-02 Main Run Command Selection: external control
    QStringLiteral("set 1 0x000E 125"), // 00-14 Acceleration Time 1: 12.5 sec.
    QStringLiteral("set 1 0x000F 333"), // 00-15 Deceleration Time 1: 33.3 sec.
};
const QString kChangedAtKeypad = QStringLiteral("set 1 0x0010 77"); // 00-16 Acceleration Time 2: 7.7 sec.

bool comparePicture(MainForm &window, DriveSession &session, MainFormLifecycle &lifecycle, ISettingsStore &store,
                    const QDir &out)
{
    bench::BenchSimulator sim;
    if (!sim.startTcpUnit(kDriveSettings)) {
        std::fprintf(stderr, "q740-readme-pictures: the drive simulator did not start\n");
        return false;
    }
    bench::writeLoopbackTcpLink(store, sim.tcpPort());
    if (!session.GoOnlineWithoutWindow()) {
        std::fprintf(stderr, "q740-readme-pictures: the drive simulator does not answer\n");
        return false;
    }
    // The LED lit, as it is after each answer of the drive.
    lifecycle.setHeartbeatEnabled(false);

    window.action(QString::fromLatin1(RibbonId::kReadFromDrive))->trigger();
    settle(300);
    sim.command(kChangedAtKeypad);
    // "Compare to Q740" is on the EDIT tab.
    RibbonBar &ribbon = *window.ribbon();
    for (int i = 0; i < ribbon.pageCount(); ++i) {
        if (ribbon.page(i) == ribbon.pageByTitle(QStringLiteral("EDIT")))
            ribbon.setCurrentIndex(i);
    }
    window.action(QString::fromLatin1(RibbonId::kCompareToDrive))->trigger();
    window.heartbeat()->show();
    window.heartbeat()->setLit(true);
    settle(600);
    const bool saved = savePicture(window, out, "compare-with-drive.png");
    session.close();
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    Q740Application app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("folder for the pictures"),
                                       QStringLiteral("dir"));
    parser.addOption(outOption);
    parser.addHelpOption();
    parser.process(app);
    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "--out is required\n");
        return 2;
    }
    const QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "q740-readme-pictures: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    // The settings after the first start, without the update notice.
    MemorySettingsStore settings;
    UpdateSettings update(settings);
    update.setFirstTimeStartId(update.server().startKey);
    update.setUpdateNotification(false);
    // The scan before a transfer shows no window of its results (an option of the program).
    settings.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L12"), QStringLiteral("0"));

    MessageWatch messages;
    ProgramRun run(app, settings);
    MainForm *window = run.start({});
    if (!window)
        return 1;
    window->show();
    window->setMinimumSize(0, 0);
    window->resize(kWindowSize);
    settle(600);
    bool ok = savePicture(*window, out, "main-window.png");

    WindowRegistry &windows = run.startup().windows();
    ok = comparePicture(*window, windows.session(), *windows.lifecycle(), settings, out) && ok;
    if (messages.count > 0) {
        std::fprintf(stderr, "q740-readme-pictures: %d message(s) came up; the pictures may not show what they should\n",
                     messages.count);
        return 1;
    }
    return ok ? 0 : 1;
}
