// Starts the program as it starts for a user, from its own libraries, shows the main window in
// the state asked for, saves a picture of it and ends:
//
//   q740-screenshot --out FILE [--size WxH] [--skin NAME] [--tab N] [--page N]
//                   [--backstage CAPTION] [--network-bar] [--collapsed] [FILE TO OPEN]
//
// The settings are the start values (after the first start, without the update notice and
// without the network), held in memory: nothing of the user's is read or written.

#include "app/MainBackstage.h"
#include "app/MainForm.h"
#include "app/ProgramRun.h"
#include "app/Q740Application.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ribbon/BackstageGallery.h"
#include "platform/ribbon/BackstageView.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonSkin.h"
#include "platform/update/UpdateSettings.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

struct Request
{
    QString file;
    QSize size{1366, 768};
    QString skin;
    int tab = -1;
    int page = -1;
    QString backstageTab;
    bool networkBar = false;
    bool collapsed = false;
    QStringList fileArguments;
};

bool parse(const QCoreApplication &app, Request &request)
{
    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The picture to write."), QStringLiteral("file"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size (1366x768)."), QStringLiteral("WxH"));
    const QCommandLineOption skin(QStringLiteral("skin"), QStringLiteral("Skin to apply."), QStringLiteral("name"));
    const QCommandLineOption tab(QStringLiteral("tab"), QStringLiteral("Ribbon tab to select."), QStringLiteral("n"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Page of the main window."), QStringLiteral("n"));
    const QCommandLineOption backstage(QStringLiteral("backstage"), QStringLiteral("Backstage tab to open."),
                                       QStringLiteral("caption"));
    const QCommandLineOption networkBar(QStringLiteral("network-bar"), QStringLiteral("Show the network bar."));
    const QCommandLineOption collapsed(QStringLiteral("collapsed"), QStringLiteral("Collapse the ribbon."));
    parser.addOptions({out, size, skin, tab, page, backstage, networkBar, collapsed});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A file to open, as on the program's command line."));
    parser.addHelpOption();
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "--out is required\n");
        return false;
    }
    request.file = parser.value(out);
    if (parser.isSet(size)) {
        const QStringList wh = parser.value(size).split(QLatin1Char('x'));
        const int w = wh.value(0).toInt();
        const int h = wh.value(1).toInt();
        if (wh.size() != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "--size takes WxH\n");
            return false;
        }
        request.size = QSize(w, h);
    }
    request.skin = parser.value(skin);
    request.tab = parser.isSet(tab) ? parser.value(tab).toInt() : -1;
    request.page = parser.isSet(page) ? parser.value(page).toInt() : -1;
    request.backstageTab = parser.value(backstage);
    request.networkBar = parser.isSet(networkBar);
    request.collapsed = parser.isSet(collapsed);
    request.fileArguments = parser.positionalArguments();
    return true;
}

// Entries of the kind the project commands put into the backstage galleries.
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

int takeScreenshot(q740::MainForm &window, const Request &request)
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
    window.resize(request.size);
    if (!request.backstageTab.isEmpty()) {
        window.backstage()->popup();
        for (int i = 0; i < window.backstage()->tabCount(); ++i) {
            if (window.backstage()->tabCaption(i) == request.backstageTab)
                window.backstage()->setCurrentTab(i);
        }
    }
    settle(600);
    if (!window.grab().save(request.file)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(request.file));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    q740::Q740Application app(argc, argv);
    Request request;
    if (!parse(app, request))
        return 2;
    q740::MemorySettingsStore settings;
    q740::UpdateSettings update(settings);
    update.setFirstTimeStartId(update.server().startKey);
    update.setUpdateNotification(false);

    q740::ProgramRun run(app, settings);
    q740::MainForm *window = run.start(request.fileArguments);
    if (!window)
        return 1;
    window->show();
    return takeScreenshot(*window, request);
}
