#pragma once

#include "app/WindowServices.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace q740 {

class DriveSession;
class WindowRegistry;

// The program's start, up to its message loop: the shared state's start values and the one
// table build (for the software version the main window's first show picks), the splash window (which takes the command-line file and the skin), the
// application's title and help file, every long-lived window in its order, and the ready flag.
class StartupSequence
{
public:
    static constexpr const char *kApplicationTitle = "ZEMO Q740 Link Software";
    static constexpr const char *kHelpFile = "Q740LINKP.hlp";

    // The shared state's start values and the first build of the built-in tables; false ends
    // the program (the builder has said why). By default InitializeTableBuilder with the
    // selection the first show picks.
    using TableBuild = std::function<bool()>;

    // session: the program's drive session, made before the windows. services: what the windows
    // are made with; its prompt is also where the start asks and tells (a fault in the built-in
    // tables included).
    StartupSequence(DriveSession &session, WindowServices services);
    ~StartupSequence();

    void setTableBuild(TableBuild build) { m_tableBuild = std::move(build); }
    // Work to start once the splash window is on the screen: it then runs beside the making of
    // the other windows instead of slowing the splash down.
    void setWhenSplashShown(std::function<void()> start) { m_whenSplashShown = std::move(start); }

    // Runs the start-up; false when the first table build failed (the program must end).
    // fileArguments: the arguments that name a file to open; programFolder: the folder of the
    // program's own files (skin, help).
    bool run(const QStringList &fileArguments, const QString &programFolder);

    WindowRegistry &windows() { return *m_windows; }
    // The windows once run has made them; null before.
    WindowRegistry *registry() const { return m_windows.get(); }

private:
    DriveSession &m_session;
    WindowServices m_services;
    TableBuild m_tableBuild;
    std::function<void()> m_whenSplashShown;
    std::unique_ptr<WindowRegistry> m_windows;
};

} // namespace q740
