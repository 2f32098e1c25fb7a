// Pictures of the update window's pages, driven through its buttons on a scripted client:
//   q740-update-dialog-gallery OUTPUT_FOLDER
// writes update-page-N.png for the pages 0, 1, 2, 3, 5, 6, 7 (both forms) and 8. Run it under
// xvfb-run to see the window as a desktop draws it.

#include "app-dialogs/ScriptedUpdateClient.h"
#include "app/dialogs/TUpdateAvailableDialog.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ProgramFont.h"
#include "platform/QtPrompt.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

using q740::UpdateAvailableController;

// Runs a local event loop for 150 ms so that pending layout, painting and queued signals are
// handled before a picture is taken; without it grab() could capture a page before its last change
// has been drawn.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(150, &loop, &QEventLoop::quit);
    loop.exec();
}

// Settles the window, grabs it into a PNG named in the output folder and prints the written path.
// A failed save is reported on stderr and returns false, so main still writes the remaining pages
// and only the exit code shows the failure.
bool save(QWidget &window, const QString &folder, const QString &name)
{
    settle();
    const QString file = QDir(folder).filePath(name);
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// Looks the button up by object name and clicks it. An unknown name does nothing, so a renamed
// button shows up only as a wrong picture, not as a crash.
void click(QWidget &window, const char *name)
{
    if (auto *button = window.findChild<QPushButton *>(QLatin1String(name)))
        button->click();
}

// The offer the scripted client reports: three files of 4 * 1024 * 1024 = 4194304 bytes each,
// which page 5 lists and page 6 measures its progress against.
q740::UpdateInfo offer()
{
    q740::UpdateInfo info;
    info.version = QStringLiteral("1.8.0.3");
    info.whatsNew = QStringLiteral("Version 1.8.0.3\n\n- Reading all parameters is faster on RS-485 lines.\n"
                                   "- The trend recorder keeps its scale after a restart.\n"
                                   "- Parameter definitions for drive software 1.26.");
    for (const char *name : {"q740", "0126.Q73", "Q740LINKP.pdf"}) {
        q740::UpdateFile file;
        file.name = QLatin1String(name);
        file.size = 4 * 1024 * 1024;
        info.files.append(file);
    }
    return info;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::installProgramFont();
    // The argument check comes after QApplication, which takes the options Qt itself understands
    // out of argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    q740::MemorySettingsStore store;
    q740::QtPrompt prompt;
    q740::test::ScriptedUpdateClient client;
    QTemporaryDir downloads;
    // Handing the dialog the scripted client means every check and download result below comes
    // only from this program's report calls.
    q740::TUpdateAvailableDialog dialog(nullptr, store, prompt, &client);
    // Without this, ShowUpdateDialog would block in a modal loop and the clicks after it would
    // never run.
    dialog.setModalWait(false);
    UpdateAvailableController &c = dialog.controller();
    c.setProgramVersion(QStringLiteral("1.8.0.2"));
    c.setInstaller(q740::UpdateInstaller(downloads.filePath(QStringLiteral("q740")), downloads.path()));
    dialog.initializeAU(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP"), QStringLiteral("ZEMO Q740 Link Software"),
                        QStringLiteral("user"), QStringLiteral("secret"),
                        QStringLiteral("https://127.0.0.1/update/Q740LINKP.INF"), QStringLiteral("E884BGTG"));

    // ok collects every save. The save comes first in each && so that one failure does not skip
    // the pictures after it.
    bool ok = true;
    // 0: the first start.
    dialog.ShowUpdateDialog(QString());
    ok = save(dialog, folder, QStringLiteral("update-page-0.png")) && ok;
    // Close on the notice ends the first start, so the next ShowUpdateDialog opens the check page.
    click(dialog, "AutoUpdateNoteCloseBtn");
    // 1: the manual check, while it runs.
    dialog.ShowUpdateDialog(QString());
    // Check Now starts a check that the scripted client holds open, so page 1 is captured in its
    // checking state.
    click(dialog, "CheckforUpdateBtn");
    ok = save(dialog, folder, QStringLiteral("update-page-1.png")) && ok;
    // 8: the proxy page from there.
    click(dialog, "ProxyBtn");
    ok = save(dialog, folder, QStringLiteral("update-page-8.png")) && ok;
    // After Cancel the window is back on page 1, and the check still waiting there is answered
    // next with the offer, which moves it to page 2.
    click(dialog, "CancelTab8Btn");
    // 2, 3, 5, 6 and 7 along the update.
    client.reportCheck(q740::UpdateClient::CheckOutcome::Available, offer());
    ok = save(dialog, folder, QStringLiteral("update-page-2.png")) && ok;
    click(dialog, "UpdateNowBtn");
    ok = save(dialog, folder, QStringLiteral("update-page-3.png")) && ok;
    click(dialog, "NextBtn");
    // Unchecks the third offered file so that page 5 shows a list with mixed check states.
    dialog.findChild<QListWidget *>(QStringLiteral("checklist"))->item(2)->setCheckState(Qt::Unchecked);
    ok = save(dialog, folder, QStringLiteral("update-page-5.png")) && ok;
    click(dialog, "NextFilesBtn");
    // The arguments are name, total and received: 2600 KiB of 4096 KiB fills the single-file bar
    // to about 63 percent.
    client.reportProgress(QStringLiteral("0126.Q73"), 4 * 1024 * 1024, 2600 * 1024);
    ok = save(dialog, folder, QStringLiteral("update-page-6.png")) && ok;
    // The scripted client fetches nothing, so the two chosen files are written by hand;
    // reportDownload then passes their paths to the dialog as the finished download.
    QStringList files;
    for (const char *name : {"q740", "0126.Q73"}) {
        QFile file(downloads.filePath(QLatin1String(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write("new");
        files << file.fileName();
    }
    client.reportDownload(downloads.path(), files);
    ok = save(dialog, folder, QStringLiteral("update-page-7.png")) && ok;
    // 7 where the program folder cannot be written: the files stay where they were saved.
    q740::UpdateInstaller readOnly(downloads.filePath(QStringLiteral("q740")), downloads.path());
    readOnly.setFolderCheck([](const QString &) { return false; });
    c.setInstaller(readOnly);
    click(dialog, "CancelTab7Btn");
    // The earlier check left the update known, so the window reopens on page 2 and the same three
    // clicks reach the download page.
    dialog.ShowUpdateDialog(QString());
    click(dialog, "UpdateNowBtn");
    click(dialog, "NextBtn");
    click(dialog, "NextFilesBtn");
    // The download folder and its files are made again before the second reportDownload, whatever
    // the cancel before left of them, so the saved-files page has real files to point at.
    QDir().mkpath(downloads.path());
    for (const QString &file : files) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write("new");
    }
    client.reportDownload(downloads.path(), files);
    ok = save(dialog, folder, QStringLiteral("update-page-7-saved.png")) && ok;
    // Exit code 0 only if every picture was written.
    return ok ? 0 : 1;
}
