#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace q740 {

// The program's arguments split into its hidden options and the rest, which names the file to
// open. The hidden options are for development: "--screenshot FILE" (with "--size WxH",
// "--skin NAME", "--tab N", "--page N", "--backstage CAPTION", "--network-bar", "--collapsed")
// starts the program, saves a picture of the main window and ends; "--exit-when-ready" starts
// it, prints "ready N ms" at the ready flag, "shown N ms" after the main window's first show and
// "painted N ms" once its first frame is on the screen (milliseconds since main() began), and ends.
// Each takes "--name value" or "--name=value". Anything else is left for the file name.
struct ProgramArguments
{
    QString screenshotFile;
    QSize screenshotSize{1366, 768};
    QString skin;
    int tab = -1;
    int page = -1;
    QString backstageTab;
    bool networkBar = false;
    bool collapsed = false;
    bool exitWhenReady = false;

    QStringList fileArguments;

    bool screenshot() const { return !screenshotFile.isEmpty(); }

    // arguments: as the application reports them, the program's own name first.
    static ProgramArguments parse(const QStringList &arguments);
};

} // namespace q740
