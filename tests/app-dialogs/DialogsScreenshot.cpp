// Saves pictures of the start-up wizard's six pages on the built-in tables (step 1 with the custom
// V/f pattern), of the drive setup examples window on four of its examples, and of the four windows
// the program makes but never shows (grabbed without being shown). For looking at the windows; not
// a test.
//
//   q740-dialogs-screenshot --out DIR [--version N]

#include "app/dialogs/TDlg1.h"
#include "app/dialogs/TInitMode2.h"
#include "app/dialogs/TQuickSetup.h"
#include "app/dialogs/TShowMessageBb.h"
#include "app/dialogs/TTerminalConnections.h"
#include "app/dialogs/TWinV2.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ProgramFont.h"
#include "platform/QtPrompt.h"
#include "platform/Services.h"
#include "platform/ribbon/RibbonSkin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

void settle()
{
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget &window, const QString &file)
{
    settle();
    if (window.grab().save(file))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::installProgramFont();

    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("folder for the PNG files"), QStringLiteral("dir"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("software-version index"),
                                     QStringLiteral("index"), QStringLiteral("-1"));
    parser.addOptions({out, version});
    parser.addHelpOption();
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "--out is required\n");
        return 2;
    }
    const QDir folder(parser.value(out));

    q740::MemorySettingsStore settings;
    q740::QtPrompt prompt;
    q740::EventLoopWaiter waiter;
    q740::Services::setSettings(&settings);
    q740::Services::setPrompt(&prompt);
    q740::Services::setWaiter(&waiter);
    q740::RibbonSkin::named(q740::RibbonSkin::kColorful).apply(app);

    if (!InitializeTableBuilder()) {
        std::fprintf(stderr, "table build failed: %s\n", qPrintable(LastTableBuildError()));
        return 1;
    }
    int index = parser.value(version).toInt();
    if (index < 0)
        index = Tables().LastFlashVersionIndex;
    DriveState().SoftwareVersionIndex = index;
    if (!BuildAllTables(1)) {
        std::fprintf(stderr, "table build failed: %s\n", qPrintable(LastTableBuildError()));
        return 1;
    }
    PollingState().MainFormReady = true;

    int result = 0;
    {
        TQuickSetup wizard;
        wizard.show();
        if (auto *custom = wizard.findChild<QAbstractButton *>(QStringLiteral("APPSELECT3")))
            custom->click();
        for (int page = 0; page < q740::kWizardPageCount; ++page) {
            wizard.WizardPages()->setCurrentIndex(page);
            if (!save(wizard, folder.filePath(QStringLiteral("wizard-step%1.png").arg(page + 1))))
                result = 1;
        }
        wizard.hide();

        TTerminalConnections examples;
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

        TInitMode2 clock;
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
    q740::Services::setSettings(nullptr);
    q740::Services::setPrompt(nullptr);
    q740::Services::setWaiter(nullptr);
    return result;
}
