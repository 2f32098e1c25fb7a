#pragma once

#include <QStringList>

#include <memory>

namespace q740 {

class ApplicationExceptionHandler;
class DriveSession;
class EventLoopWaiter;
class ISettingsStore;
class MainForm;
class Q740Application;
class QtPrintDialog;
class QtPrompt;
class SettingsSaveWarning;
class SplashHidingPrompt;
class StartupSequence;

// One run of the program up to its message loop, for the program and for the tools that picture
// or time it: names the application, puts in its font, number format, services and exception
// handler, makes the drive session and runs the start-up sequence. The services stay the
// program's until the run is destroyed, after its windows and its session.
class ProgramRun
{
public:
    // settings: the store the program keeps its settings in; it outlives the run.
    ProgramRun(Q740Application &app, ISettingsStore &settings);
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // Runs the start-up with the arguments that name a file to open; the main window, made but
    // not shown, or null when the program must end (the reason has been reported).
    MainForm *start(const QStringList &fileArguments);

    StartupSequence &startup() { return *m_startup; }

private:
    Q740Application &m_app;
    ISettingsStore &m_settings;
    std::unique_ptr<QtPrompt> m_qtPrompt;
    std::unique_ptr<SplashHidingPrompt> m_prompt;
    std::unique_ptr<EventLoopWaiter> m_waiter;
    std::unique_ptr<SettingsSaveWarning> m_savedSettings;
    std::unique_ptr<QtPrintDialog> m_printDialog;
    std::unique_ptr<ApplicationExceptionHandler> m_exceptionHandler;
    std::unique_ptr<DriveSession> m_session;
    std::unique_ptr<StartupSequence> m_startup;
};

} // namespace q740
