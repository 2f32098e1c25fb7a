#include "app/ProgramRun.h"

#include "app/ApplicationExceptionHandler.h"
#include "app/MainForm.h"
#include "app/Q740Application.h"
#include "app/SplashHidingPrompt.h"
#include "app/StartupSequence.h"
#include "app/TLoading.h"
#include "app/WindowRegistry.h"
#include "foundation/KroShared.h"
#include "model/FileDrive.h"
#include "platform/AppFolders.h"
#include "platform/IWaiter.h"
#include "platform/ProgramFont.h"
#include "platform/QtPrompt.h"
#include "platform/SettingsSaveWarning.h"
#include "platform/report/QtPrintDialog.h"
#include "platform/update/UpdateClient.h"
#include "platform/update/UpdateSettings.h"
#include "session/DriveSession.h"

#include <exception>

namespace q740 {

ProgramRun::ProgramRun(Q740Application &app, ISettingsStore &settings)
    : m_app(app)
    , m_settings(settings)
{
    QApplication::setApplicationName(QStringLiteral("Q740"));
    QApplication::setOrganizationName(QStringLiteral("ZEMO"));
    installProgramFont();

    m_qtPrompt = std::make_unique<QtPrompt>();
    // A message shown during the start-up first moves the splash window out of its way.
    m_prompt = std::make_unique<SplashHidingPrompt>(*m_qtPrompt, [this] {
        if (WindowRegistry *windows = m_startup ? m_startup->registry() : nullptr; windows && windows->Loading())
            windows->Loading()->hide();
    });
    m_waiter = std::make_unique<EventLoopWaiter>();
    m_savedSettings = std::make_unique<SettingsSaveWarning>(m_settings, *m_prompt);
    m_printDialog = std::make_unique<QtPrintDialog>();
    SetNumberFormatFromLocale(QLocale::system());

    m_exceptionHandler = std::make_unique<ApplicationExceptionHandler>(*m_prompt);
    m_exceptionHandler->setRecoveryWriter([](const QString &fileName) { return WriteRecoveryBackup(fileName); });
    m_app.setExceptionHandler(m_exceptionHandler.get());

    // The one owner of the drive, made before any window and freed after the last.
    m_session = std::make_unique<DriveSession>(*m_waiter, *m_prompt);
    m_startup = std::make_unique<StartupSequence>(
        *m_session, WindowServices{*m_prompt, *m_waiter, *m_savedSettings, *m_printDialog});
}

ProgramRun::~ProgramRun()
{
    // The windows write what they keep as they go, through the services: they go first.
    m_startup.reset();
    m_session.reset();
    m_app.setExceptionHandler(nullptr);
}

MainForm *ProgramRun::start(const QStringList &fileArguments)
{
    // The update check starts as the main window is first shown; its TLS library loads meanwhile
    // on a worker thread. Not sooner: loading a library holds up every thread that starts or
    // loads one meanwhile, as the splash picture's painting does.
    if (UpdateSettings(m_settings).updateNotification())
        m_startup->setWhenSplashShown([] { UpdateClient::prepareTlsInBackground(); });
    try {
        if (!m_startup->run(fileArguments, AppFolders::programFolder()))
            return nullptr;
    } catch (const std::exception &e) {
        Q740Application::reportException(QString::fromLocal8Bit(e.what()));
        return nullptr;
    }
    MainForm *window = m_startup->windows().mainForm();
    QObject::connect(window, &MainForm::formClosed, &m_app, &QCoreApplication::quit);
    return window;
}

} // namespace q740
