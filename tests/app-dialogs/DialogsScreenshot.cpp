// Saves pictures of the start-up wizard's six pages on the built-in tables (step 1 with the custom
// V/f pattern). For looking at the windows; not a test.
//
//   q740-dialogs-screenshot --out DIR [--version N]

#include "app/dialogs/TQuickSetup.h"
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
    }
    q740::Services::setSettings(nullptr);
    q740::Services::setPrompt(nullptr);
    q740::Services::setWaiter(nullptr);
    return result;
}
