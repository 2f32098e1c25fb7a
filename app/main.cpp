#include "app/ApplicationExceptionHandler.h"
#include "app/FirstFrameProbe.h"
#include "app/MainBackstage.h"
#include "app/MainForm.h"
#include "app/ProgramArguments.h"
#include "app/Q740Application.h"
#include "app/SplashHidingPrompt.h"
#include "app/StartupLog.h"
#include "app/StartupSequence.h"
#include "app/TLoading.h"
#include "app/WindowRegistry.h"
#include "foundation/KroShared.h"
#include "model/FileDrive.h"
#include "model/VarDriveState.h"
#include "platform/AppFolders.h"
#include "platform/FontSetupWarmUp.h"
#include "platform/IWaiter.h"
#include "platform/IniSettingsStore.h"
#include "platform/SettingsSaveWarning.h"
#include "platform/StartupHeap.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ProgramFont.h"
#include "platform/QtPrompt.h"
#include "platform/Services.h"
#include "platform/report/QtPrintDialog.h"
#include "platform/ribbon/BackstageGallery.h"
#include "platform/ribbon/BackstageView.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonSkin.h"
#include "platform/update/UpdateClient.h"
#include "platform/update/UpdateSettings.h"
#include "session/DriveSession.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Entries of the kind the project commands put into the backstage galleries, for pictures of
// the backstage view.
void addSampleDocuments(q740::MainForm &window)
{
    q740::MainBackstage *pages = window.backstagePages();
    pages->ensureBuilt();
    pages->recentDocuments()->appendEntry({QStringLiteral("Conveyor line 2.Q740Proj"),
                                           QStringLiteral("/home/user/Projects/Conveyor line 2.Q740Proj"),
                                           QStringLiteral(" \u00bb home \u00bb user \u00bb Projects \u00bb Conveyor line 2.Q740Proj"),
                                           0, true});
    pages->recentDocuments()->appendEntry({QStringLiteral("Pump station.Q740Proj"),
                                           QStringLiteral("/home/user/Projects/Pump station.Q740Proj"),
                                           QStringLiteral(" \u00bb home \u00bb user \u00bb Projects \u00bb Pump station.Q740Proj"),
                                           0, false});
    pages->recentPaths()->appendEntry({QStringLiteral("Projects"), QStringLiteral("/home/user/Projects"),
                                       QStringLiteral(" \u00bb home \u00bb user \u00bb Projects"), 1, false});
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the started main window in the requested state at the requested size, saves a picture
// of it and returns the exit code.
int takeScreenshot(q740::MainForm &window, const q740::ProgramArguments &request)
{
    if (q740::RibbonSkin::isKnown(request.skin))
        q740::RibbonSkin::named(request.skin).apply(*qApp);
    if (!request.backstageTab.isEmpty())
        addSampleDocuments(window);
    if (request.networkBar)
        window.setNetworkBarVisible(true);
    window.ribbon()->setCollapsed(request.collapsed);
    if (request.tab >= 0)
        window.ribbon()->setCurrentIndex(request.tab);
    if (request.page == q740::MainForm::ParametersPageIndex)
        window.ShowParameterScreen();
    else if (request.page == q740::MainForm::HelpPageIndex)
        window.ShowHelpScreen();
    window.setMinimumSize(0, 0);
    window.resize(request.screenshotSize);
    if (!request.backstageTab.isEmpty()) {
        window.backstage()->popup();
        for (int i = 0; i < window.backstage()->tabCount(); ++i) {
            if (window.backstage()->tabCaption(i) == request.backstageTab)
                window.backstage()->setCurrentTab(i);
        }
    }
    settle(600);
    if (!window.grab().save(request.screenshotFile)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(request.screenshotFile));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Before the first thread, and before the tables and windows fill the heap.
    const q740::StartupHeap::Outcome heap = q740::StartupHeap::prepare();

    // The font configuration is read on a worker thread while the application is set up. (The
    // table files are not: a second thread slows the application's set-up by more than it saves.)
    q740::FontSetupWarmUp::start();
    q740::StartupSteps steps;
    q740::Q740Application app(argc, argv);
    steps.step("application");
    if (heap.advised)
        qCDebug(lcStartup, "heap advised for %zu KiB pages: %zu KiB", heap.hugePageSize / 1024,
                static_cast<std::size_t>(heap.end - heap.begin) / 1024);
    QApplication::setApplicationName(QStringLiteral("Q740"));
    QApplication::setOrganizationName(QStringLiteral("ZEMO"));
    q740::installProgramFont();
    steps.step("program font");

    const q740::ProgramArguments arguments = q740::ProgramArguments::parse(QApplication::arguments());

    // A picture of the program as it starts: the start values of the settings, not the user's,
    // and nothing written to the user's settings.
    std::unique_ptr<q740::ISettingsStore> settings;
    bool updateCheck = false;
    if (arguments.screenshot()) {
        settings = std::make_unique<q740::MemorySettingsStore>();
        // As after the first start: no update notice in the picture, and no network.
        q740::UpdateSettings update(*settings);
        update.setFirstTimeStartId(update.server().startKey);
        update.setUpdateNotification(false);
    } else {
        settings = std::make_unique<q740::IniSettingsStore>();
        updateCheck = q740::UpdateSettings(*settings).updateNotification();
    }
    q740::QtPrompt qtPrompt;
    // The start-up under way, so a message can move the splash window out of its way.
    q740::StartupSequence *starting = nullptr;
    q740::SplashHidingPrompt prompt(qtPrompt, [&starting] {
        if (q740::WindowRegistry *windows = starting ? starting->registry() : nullptr; windows && windows->Loading())
            windows->Loading()->hide();
    });
    q740::EventLoopWaiter waiter;
    q740::SettingsSaveWarning savedSettings(*settings, prompt);
    q740::Services::setSettings(&savedSettings);
    q740::Services::setPrompt(&prompt);
    q740::Services::setWaiter(&waiter);
    q740::QtPrintDialog printDialog;
    q740::Services::setPrintDialog(&printDialog);
    SetNumberFormatFromLocale(QLocale::system());

    q740::ApplicationExceptionHandler exceptionHandler;
    exceptionHandler.setRecoveryWriter([](const QString &fileName) { return q740::WriteRecoveryBackup(fileName); });
    app.setExceptionHandler(&exceptionHandler);

    steps.step("services");
    int result = 0;
    {
        // The one owner of the drive, made before any window and freed after the last.
        q740::DriveSession session(&waiter);
        q740::StartupSequence startup(session);
        starting = &startup;
        // The update check starts as the main window is first shown; its TLS library loads
        // meanwhile on a worker thread. Not sooner: loading a library holds up every thread that
        // starts or loads one meanwhile, as the splash picture's painting does.
        if (updateCheck)
            startup.setWhenSplashShown([] { q740::UpdateClient::prepareTlsInBackground(); });
        try {
            if (!startup.run(arguments.fileArguments, q740::AppFolders::programFolder()))
                result = 1;
        } catch (const std::exception &e) {
            q740::Q740Application::reportException(QString::fromLocal8Bit(e.what()));
            result = 1;
        }
        steps.step("start-up sequence");
        if (result == 0) {
            const qint64 readyMs = sinceStart.elapsed();
            q740::MainForm &window = *startup.windows().mainForm();
            QObject::connect(&window, &q740::MainForm::formClosed, &app, &QCoreApplication::quit);
            if (arguments.screenshot()) {
                window.show();
                result = takeScreenshot(window, arguments);
            } else if (arguments.exitWhenReady) {
                std::printf("ready %lld ms\n", static_cast<long long>(readyMs));
                std::fflush(stdout);
                q740::FirstFrameProbe probe(window, [&sinceStart, &steps] {
                    steps.step("first frame");
                    std::printf("painted %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
                    std::fflush(stdout);
                    QCoreApplication::exit(0); // not quit(): that would ask the windows to close
                });
                window.show();
                steps.step("main window shown");
                std::printf("shown %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
                std::fflush(stdout);
                result = app.exec();
            } else {
                window.show();
                result = app.exec();
            }
        }
        starting = nullptr;
    }

    // An installed update takes effect in a new process, started once this one has written
    // everything it keeps.
    if (result == 0 && app.property(q740::WindowRegistry::kRestartProperty).toBool())
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));

    app.setExceptionHandler(nullptr);
    q740::Services::setSettings(nullptr);
    q740::Services::setPrompt(nullptr);
    q740::Services::setWaiter(nullptr);
    q740::Services::setPrintDialog(nullptr);
    return result;
}
