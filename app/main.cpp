#include "app/MainWindow.h"
#include "foundation/KroShared.h"
#include "platform/IWaiter.h"
#include "platform/IniSettingsStore.h"
#include "platform/QtPrompt.h"
#include "platform/Services.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Q740"));
    QApplication::setOrganizationName(QStringLiteral("ZEMO"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZEMO Q740 Link Software"));

    q740::IniSettingsStore settings;
    q740::QtPrompt prompt;
    q740::EventLoopWaiter waiter;
    q740::Services::setSettings(&settings);
    q740::Services::setPrompt(&prompt);
    q740::Services::setWaiter(&waiter);
    SetNumberFormatFromLocale(QLocale::system());

    q740::MainWindow window;
    window.show();
    const int result = app.exec();

    q740::Services::setSettings(nullptr);
    q740::Services::setPrompt(nullptr);
    q740::Services::setWaiter(nullptr);
    return result;
}
