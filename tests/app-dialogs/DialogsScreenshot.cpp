// Saves pictures of the start-up wizard's six pages on the built-in tables (step 1 with the custom
// V/f pattern), of the drive setup examples window on four of its examples, of the question and
// information windows on the shared dialog frame, of the program properties and the model selection
// as they first show, and of the four windows the program makes but never shows (grabbed without
// being shown). For looking at the windows; not a test.
//
//   q740-dialogs-screenshot --out DIR [--version N]

#include "app/dialogs/TBackupView.h"
#include "app/dialogs/TConnectedWindow.h"
#include "app/dialogs/TCtrlMeth.h"
#include "app/dialogs/TDlg1.h"
#include "app/dialogs/TInitMode2.h"
#include "app/dialogs/TPSetup.h"
#include "app/dialogs/TQuickSetup.h"
#include "app/dialogs/TSearchIt.h"
#include "app/dialogs/TShowMessageBb.h"
#include "app/dialogs/TTerminalConnections.h"
#include "app/dialogs/TUserInformation.h"
#include "app/dialogs/TUserInformation2.h"
#include "app/dialogs/TWarning.h"
#include "app/dialogs/TWinV2.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTabWidget>

#include <cstdio>

namespace {

bool save(QWidget &window, const QString &file)
{
    return q740::test::saveGrab(window, file, 200);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("software-version index"),
                                     QStringLiteral("index"), QStringLiteral("-1"));
    if (!program.parse(QStringLiteral("folder for the PNG files"), QStringLiteral("dir"), {version}))
        return 2;
    const QDir folder(program.out());

    if (!InitializeTableBuilder(program.prompt()))
        return q740::test::tableBuildFailed(LastTableBuildError());
    int index = program.arguments().value(version).toInt();
    if (index < 0)
        index = Tables().LastFlashVersionIndex;
    driveState().SoftwareVersionIndex = index;
    if (!BuildAllTables(1, program.prompt()))
        return q740::test::tableBuildFailed(LastTableBuildError());
    mainFormState().MainFormReady = true;

    int result = 0;
    {
        TQuickSetup wizard(nullptr, {}, program.prompt());
        wizard.show();
        if (auto *custom = wizard.findChild<QAbstractButton *>(QStringLiteral("APPSELECT3")))
            custom->click();
        for (int page = 0; page < q740::kWizardPageCount; ++page) {
            wizard.WizardPages()->setCurrentIndex(page);
            if (!save(wizard, folder.filePath(QStringLiteral("wizard-step%1.png").arg(page + 1))))
                result = 1;
        }
        wizard.hide();

        TTerminalConnections examples(nullptr, {}, program.prompt());
        examples.show();
        const struct
        {
            const char *radio;
            const char *file;
        } shots[] = {{"SelectionS01", "examples-keypad.png"},
                     {"SelectionS03", "examples-3-wire.png"},
                     {"SelectionR04", "examples-4-20ma.png"},
                     {"SelectionR05", "examples-rs485.png"},
                     {"SelectionS02", "examples-2-wire.png"},
                     {"SelectionR03", "examples-potentiometer.png"},
                     {"SelectionR07", "examples-pid.png"},
                     {"SelectionS04", "examples-rs485-run.png"},
                     {"SelectionR02", "examples-0-10v.png"},
                     {"SelectionR01", "examples-keypad-reference.png"}};
        for (const auto &shot : shots) {
            if (auto *radio = examples.findChild<QAbstractButton *>(QLatin1String(shot.radio)))
                radio->click();
            if (!save(examples, folder.filePath(QLatin1String(shot.file))))
                result = 1;
        }
        examples.hide();

        // The windows on the shared frame, shown (not modally) so that they fill themselves.
        TUserInformation projectInfo(program.prompt());
        projectInfo.setViewOnly(false);
        TUserInformation2 reportInfo;
        reportInfo.setViewOnly(true);
        TBackupView backup;
        TWarning warning(nullptr, program.settings);
        TSearchIt search;
        TConnectedWindow connected;
        connected.setQuestion(QStringLiteral("Is the Q740 connected to this PC?"), QString());
        const std::pair<QWidget *, const char *> framed[] = {
            {&projectInfo, "frame-UserInformation.png"}, {&reportInfo, "frame-UserInformation2.png"},
            {&backup, "frame-BackupView.png"},           {&warning, "frame-Warning.png"},
            {&search, "frame-SearchIt.png"},             {&connected, "frame-ConnectedWindow.png"}};
        for (const auto &[window, file] : framed) {
            window->show();
            if (!save(*window, folder.filePath(QLatin1String(file))))
                result = 1;
            window->hide();
        }

        TPSetup properties(nullptr, program.settings, program.prompt());
        TCtrlMeth selection(nullptr, nullptr, program.prompt());
        for (const auto &[window, file] : {std::pair<QDialog *, const char *>{&properties, "shown-PSetup.png"},
                                           std::pair<QDialog *, const char *>{&selection, "shown-CtrlMeth.png"}}) {
            window->show();
            if (!save(*window, folder.filePath(QLatin1String(file))))
                result = 1;
            window->hide();
        }

        TInitMode2 clock;
        clock.ensureBuilt();
        TDlg1 configuration;
        configuration.setTerminal(QStringLiteral("S1"), QStringLiteral("Multi-function input"),
                                  QStringLiteral("Forward run"));
        TShowMessageBb message;
        TWinV2 action;
        action.Comment()->setText(QStringLiteral("Reading parameters"));
        const std::pair<QWidget *, const char *> hidden[] = {
            {&clock, "never-shown-InitMode2.png"}, {&configuration, "never-shown-Dlg1.png"},
            {&message, "never-shown-ShowMessageBb.png"}, {&action, "never-shown-WinV2.png"}};
        for (const auto &[window, file] : hidden) {
            window->adjustSize();
            if (!window->grab().save(folder.filePath(QLatin1String(file)))) {
                std::fprintf(stderr, "Cannot write %s\n", file);
                result = 1;
            }
        }
    }
    return result;
}
