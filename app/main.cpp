#include "app/MainBackstage.h"
#include "app/MainForm.h"
#include "foundation/KroShared.h"
#include "platform/AppFolders.h"
#include "platform/IWaiter.h"
#include "platform/IniSettingsStore.h"
#include "platform/QtPrompt.h"
#include "platform/Services.h"
#include "platform/ribbon/BackstageGallery.h"
#include "platform/ribbon/BackstageView.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonSkin.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

// Hidden options that show the main window in a given state at a given size, save a picture
// of it and end: for looking at the layout on screens of several sizes.
struct ScreenshotRequest
{
    QString file;
    QSize size{1366, 768};
    QString skin;
    int tab = -1;
    int page = -1;
    QString backstageTab;
    bool networkBar = false;
    bool collapsed = false;
};

bool parseScreenshotRequest(const QApplication &app, ScreenshotRequest &request)
{
    QCommandLineParser parser;
    const QCommandLineOption file(QStringLiteral("screenshot"), {}, QStringLiteral("file"));
    const QCommandLineOption size(QStringLiteral("size"), {}, QStringLiteral("WxH"));
    const QCommandLineOption skin(QStringLiteral("skin"), {}, QStringLiteral("name"));
    const QCommandLineOption tab(QStringLiteral("tab"), {}, QStringLiteral("index"));
    const QCommandLineOption page(QStringLiteral("page"), {}, QStringLiteral("index"));
    const QCommandLineOption backstage(QStringLiteral("backstage"), {}, QStringLiteral("tab"));
    const QCommandLineOption network(QStringLiteral("network-bar"));
    const QCommandLineOption collapsed(QStringLiteral("collapsed"));
    for (const QCommandLineOption &option : {file, size, skin, tab, page, backstage, network, collapsed}) {
        QCommandLineOption hidden = option;
        hidden.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(hidden);
    }
    parser.parse(app.arguments());
    if (!parser.isSet(file))
        return false;
    request.file = parser.value(file);
    const QStringList wh = parser.value(size).split(u'x');
    if (wh.size() == 2)
        request.size = QSize(wh[0].toInt(), wh[1].toInt());
    request.skin = parser.value(skin);
    request.tab = parser.isSet(tab) ? parser.value(tab).toInt() : -1;
    request.page = parser.isSet(page) ? parser.value(page).toInt() : -1;
    request.backstageTab = parser.value(backstage);
    request.networkBar = parser.isSet(network);
    request.collapsed = parser.isSet(collapsed);
    return true;
}

int takeScreenshot(q740::MainForm &window, const ScreenshotRequest &request)
{
    // Texts of the kind the status bar shows once a selection is made, so the panels can be judged.
    window.showStatusPanels({false, request.networkBar, QStringLiteral("1HP / 0.75kW 230V"), QStringLiteral("1.25")});
    window.setUpdateNoticeVisible(true);
    // Entries of the kind the project commands put into the galleries.
    q740::MainBackstage *pages = window.backstagePages();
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
    window.setNetworkBarVisible(request.networkBar);
    window.ribbon()->setCollapsed(request.collapsed);
    if (request.tab >= 0)
        window.ribbon()->setCurrentIndex(request.tab);
    if (request.page == q740::MainForm::ParametersPageIndex)
        window.ShowParameterScreen();
    else if (request.page == q740::MainForm::HelpPageIndex)
        window.ShowHelpScreen();
    window.setMinimumSize(0, 0);
    window.resize(request.size);
    window.show();
    if (!request.backstageTab.isEmpty()) {
        window.backstage()->popup();
        for (int i = 0; i < window.backstage()->tabCount(); ++i) {
            if (window.backstage()->tabCaption(i) == request.backstageTab)
                window.backstage()->setCurrentTab(i);
        }
    }
    QEventLoop settle;
    QTimer::singleShot(600, &settle, &QEventLoop::quit);
    settle.exec();
    if (!window.grab().save(request.file)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(request.file));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Q740"));
    QApplication::setOrganizationName(QStringLiteral("ZEMO"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(q740::MainForm::kWindowTitle));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    QApplication::setFont(arial);

    q740::IniSettingsStore settings;
    q740::QtPrompt prompt;
    q740::EventLoopWaiter waiter;
    q740::Services::setSettings(&settings);
    q740::Services::setPrompt(&prompt);
    q740::Services::setWaiter(&waiter);
    SetNumberFormatFromLocale(QLocale::system());

    ScreenshotRequest screenshot;
    const bool screenshotMode = parseScreenshotRequest(app, screenshot);
    QString skin = q740::MainForm::skinForProgramFolder(q740::AppFolders::programFolder());
    if (screenshotMode && q740::RibbonSkin::isKnown(screenshot.skin))
        skin = screenshot.skin;
    q740::RibbonSkin::named(skin).apply(app);

    int result = 0;
    {
        q740::MainForm window;
        if (screenshotMode) {
            result = takeScreenshot(window, screenshot);
        } else {
            window.show();
            result = app.exec();
        }
    }

    q740::Services::setSettings(nullptr);
    q740::Services::setPrompt(nullptr);
    q740::Services::setWaiter(nullptr);
    return result;
}
