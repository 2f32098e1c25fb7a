#include "app/ProgramRun.h"
#include "app/MainForm.h"
#include "app/Q740Application.h"
#include "app/WindowRegistry.h"
#include "platform/IniSettingsStore.h"

#include <QProcess>

int main(int argc, char *argv[])
{
    q740::Q740Application app(argc, argv);
    q740::IniSettingsStore settings;
    int result = 1;
    {
        q740::ProgramRun run(app, settings);
        // Every argument after the program's name is taken for the file to open.
        if (q740::MainForm *window = run.start(QCoreApplication::arguments().mid(1))) {
            window->show();
            result = app.exec();
        }
    }

    // An installed update takes effect in a new process, started once this one has written
    // everything it keeps.
    if (result == 0 && app.property(q740::WindowRegistry::kRestartProperty).toBool())
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    return result;
}
