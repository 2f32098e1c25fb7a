// Saves a picture of the whole screen while the program reads all parameters from a drive
// simulator and "Write to Drive" has been clicked meanwhile: the main window stays usable behind
// the modeless "Data Transfer" window, and the write waits for the line. Not a test. Start the
// simulator first (TCP on 127.0.0.1, its replies delayed so that the read lasts a few seconds),
// then, under a display:
//
//   q740-drive-sim --tcp --tcp-port 5020 --units 1 --no-stdin --cmd "delay 40" &
//   q740-transfer-screenshot --port 5020 --out transfer.png

#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/RibbonIds.h"
#include "app/StartupSequence.h"
#include "app/WindowRegistry.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"
#include "support/UpdateSettingsSeed.h"
#include "support/screenshot/ScreenshotProgram.h"
#include "platform/IPrintDialog.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The picture needs no printer: every print is cancelled.
class NoPrinter : public q740::IPrintDialog
{
public:
    bool choosePrinter(QPrinter &, QWidget *) override { return false; }
};

// Answers every question Yes (or OK) and prints it.
class YesPrompt : public q740::IPrompt
{
public:
    q740::PromptButton askNow(const q740::PromptRequest &request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return request.buttons.testFlag(q740::PromptButton::Yes) ? q740::PromptButton::Yes : q740::PromptButton::Ok;
    }
    QString openFileNameNow(const q740::FileDialogRequest &) override { return {}; }
    QString saveFileNameNow(const q740::FileDialogRequest &) override { return {}; }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    YesPrompt prompt;
    q740::test::ScreenshotProgram program(app, true, &prompt);
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port of the simulator"), QStringLiteral("port"));
    if (!program.parse(QStringLiteral("PNG file of the screen"), QStringLiteral("file"), {port}))
        return 2;

    q740::MemorySettingsStore &store = program.settings;
    q740::test::seedUpdateNoticeClosed(store);
    store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L12"), QStringLiteral("0"));
    const QString key = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
    store.writeText(key, QStringLiteral("MEDIUM"), QStringLiteral("1"));
    store.writeText(key, QStringLiteral("ModbusTcp_Host"), QStringLiteral("127.0.0.1"));
    store.writeText(key, QStringLiteral("ModbusTcp_Port"), program.arguments().value(port));
    store.writeText(key, QStringLiteral("ModbusTcp_ResponseTimeout"), QStringLiteral("500"));

    q740::DriveSession session(program.waiter, program.prompt());
    NoPrinter printDialog;
    q740::StartupSequence startup(session, {prompt, program.waiter, store, printDialog});
    QTemporaryDir programFolder;
    if (!startup.run({}, programFolder.path()))
        return 1;
    q740::MainForm &form = *startup.windows().mainForm();
    form.show();
    q740::test::settle(800);
    startup.windows().lifecycle()->setHeartbeatEnabled(false);
    if (!session.GoOnlineWithoutWindow()) {
        std::fprintf(stderr, "the simulator did not answer\n");
        return 1;
    }

    int requests = 0;
    bool saved = false;
    bool ok = false;
    QObject::connect(&session, &q740::DriveSession::busyChanged, &form, [&](bool busy) {
        if (!busy || saved)
            return;
        ++requests;
        if (requests == 6)
            form.action(QString::fromLatin1(q740::RibbonId::kWriteToDrive))->trigger();
        if (requests < 16)
            return;
        saved = true;
        // Inside the read's wait: the windows have painted with what the event loop got so far.
        q740::test::settle(300);
        const QCursor *cursor = QGuiApplication::overrideCursor();
        std::printf("commands waiting: %d, pointer: %s\n", session.Scheduler().queuedCount(),
                    cursor && cursor->shape() == Qt::BusyCursor ? "busy" : "normal");
        ok = QGuiApplication::primaryScreen()->grabWindow(0).save(program.out());
        std::printf("%s%s\n", qPrintable(program.out()), ok ? "" : " (not written)");
    });
    form.action(QString::fromLatin1(q740::RibbonId::kReadFromDrive))->trigger();
    q740::test::settle(300);
    return ok ? 0 : 1;
}
