#include "app/StartupSequence.h"

#include "app/StartupLog.h"

#include "app/MainFormLifecycle.h"
#include "app/TLoading.h"
#include "app/WindowRegistry.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "platform/ScreenFit.h"
#include "platform/ribbon/RibbonSkin.h"

#include <QApplication>
#include <QScreen>

#include <future>
#include <system_error>

namespace q740 {

StartupSequence::StartupSequence(DriveSession &session, WindowServices services)
    : m_session(session), m_services(services)
{
}

StartupSequence::~StartupSequence() = default;

namespace {

// The splash picture, painted on a worker thread while the tables are built; an empty image
// when no thread could be had, and the splash paints it itself. The image is made here: the
// window thread's memory is ready for it, a new thread's would first have to be mapped page by
// page.
std::future<QImage> paintSplashPicture()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    QImage canvas = TLoading::pictureCanvas(screen ? screen->devicePixelRatio() : 1.0);
    try {
        return std::async(std::launch::async,
                          [canvas = std::move(canvas)]() mutable { return TLoading::paintPicture(std::move(canvas)); });
    } catch (const std::system_error &) {
        std::promise<QImage> none;
        none.set_value(QImage());
        return none.get_future();
    }
}

} // namespace

bool StartupSequence::run(const QStringList &fileArguments, const QString &programFolder)
{
    StartupSteps steps;
    std::future<QImage> picture = paintSplashPicture();
    // The tables are built once, for the software version the main window's first show picks from
    // the standard-software option; that show then takes them as they are.
    const auto chooseSelection = [this] {
        programOptions().StandardSoftwareMode = MainFormLifecycle::StandardSoftwareOption(m_services.settings);
        ChooseStartSoftwareVersion();
    };
    if (!(m_tableBuild ? m_tableBuild() : InitializeTableBuilder(m_services.prompt, chooseSelection)))
        return false;
    steps.step("table build");

    // Every window and dialog opens within the screen's available area.
    ScreenFit::install();
    m_windows = std::make_unique<WindowRegistry>(m_session, m_services);
    TLoading *splash = m_windows->createSplash(fileArguments, programFolder, picture.get());
    steps.step("splash made");
    RibbonSkin::named(splash->skinName()).apply(*qApp);
    steps.step("skin");
    splash->showNow();
    steps.step("splash shown");
    if (m_whenSplashShown)
        m_whenSplashShown();

    // Kept as a property, not as the display name: Qt would append the display name to every
    // window title, and each window's caption is meant to stand whole.
    QApplication::instance()->setProperty("ApplicationTitle", QString::fromLatin1(kApplicationTitle));
    QApplication::instance()->setProperty("HelpFile", QString::fromLatin1(kHelpFile));

    // The monitoring windows' start values hold before any of them is made.
    InitializeMonitoringUnits(m_windows->monitoringState());
    m_windows->createAll();
    steps.step("windows made");
    mainFormState().MainFormReady = true;
    return true;
}

} // namespace q740
