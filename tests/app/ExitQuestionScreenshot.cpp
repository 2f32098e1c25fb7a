// Saves a picture of the whole screen when the main window is closed with a rung drawn in the PLC
// editor and never saved: "End Software?" is answered OK by the program, the PLC editor's save
// question is pictured and then answered Abort, so the program keeps running and ends by itself.
// For looking at; not a test. Under a display:
//
//   q740-exit-question-screenshot --out exit-unsaved-ladder.png

#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/StartupSequence.h"
#include "app/WindowRegistry.h"
#include "platform/IPrintDialog.h"
#include "plc/ladder/VarPlc.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcFileCommands.h"
#include "session/DriveSession.h"
#include "support/UpdateSettingsSeed.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// The picture needs no printer: every print is cancelled.
class NoPrinter : public q740::IPrintDialog
{
public:
    bool choosePrinter(QPrinter &, QWidget *) override { return false; }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (!program.parse(QStringLiteral("PNG file of the screen"), QStringLiteral("file")))
        return 2;

    q740::MemorySettingsStore &store = program.settings;
    q740::test::seedUpdateNoticeClosed(store);
    q740::DriveSession session(program.waiter, program.prompt());
    NoPrinter printDialog;
    q740::StartupSequence startup(session, {program.prompt(), program.waiter, store, printDialog});
    QTemporaryDir programFolder;
    if (!startup.run({}, programFolder.path()))
        return 1;
    q740::WindowRegistry &windows = startup.windows();
    q740::MainForm &form = *windows.mainForm();
    form.resize(1100, 700);
    form.show();
    // No start-up questions and no heartbeat: the picture needs no drive.
    windows.lifecycle()->Timer1().stop();
    windows.lifecycle()->setHeartbeatEnabled(false);
    q740::test::settle(800);

    // A rung drawn in the editor, which is then closed without saving.
    TPLCForm1 *editor = windows.plcEditor();
    PlcState &plc = windows.plcState();
    plc.LadderCells.setElement(1, 1, 0x10, 1);
    plc.LadderCells.setCellSymbol(1, 1, QStringLiteral("Start"));
    plc.LadderCells.setElement(1, 7, 0x00, 1);
    plc.LadderCells.setCellSymbol(1, 7, QStringLiteral("Motor"));
    editor->files().LadderFromCells();
    editor->show();
    q740::test::settle(300);
    editor->hide();

    bool saved = false;
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box->text().contains(QLatin1String(q740::MainFormLifecycle::kEndSoftware))) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        if (!box->text().contains(QStringLiteral("Save Q740 PLC Logic?")))
            return;
        answering.stop();
        q740::test::settle(300);
        saved = QGuiApplication::primaryScreen()->grabWindow(0).save(program.out());
        std::printf("%s%s\n", qPrintable(program.out()), saved ? "" : " (not written)");
        box->button(QMessageBox::Abort)->click();
    });
    answering.start();
    const bool closed = form.close();
    std::printf("program %s\n", closed ? "ended" : "keeps running");
    return saved && !closed ? 0 : 1;
}
