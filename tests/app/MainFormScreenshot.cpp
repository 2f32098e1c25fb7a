// Shows the main window online with its heartbeat LED and saves pictures of it: the whole window
// with the LED lit, and the right end of the status bar with the LED lit and dark. For looking at;
// not a test.
//
//   q740-main-window-screenshot --out DIR

#include "app/MainForm.h"
#include "foundation/instruments/Led.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("dir")))
        return 2;
    const QDir out(program.out());
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    q740::MainForm form;
    form.resize(1100, 700);
    form.showStatusPanels({true, false, QStringLiteral("5HP / 3.7kW 460V"), QStringLiteral("1.25")});
    form.show();
    form.heartbeat()->show();
    form.heartbeat()->setLit(true);
    bool ok = q740::test::saveGrab(form, out.filePath(QStringLiteral("main-window-online.png")), 300);

    // The bar's right end, enlarged so the LED's look can be seen.
    QStatusBar *bar = form.statusBar();
    const int width = 360;
    const QRect end(bar->width() - width, 0, width, bar->height());
    for (const bool lit : {true, false}) {
        form.heartbeat()->setLit(lit);
        q740::test::settle(100);
        const QPixmap picture = bar->grab(end);
        const QString name = lit ? QStringLiteral("heartbeat-lit.png") : QStringLiteral("heartbeat-dark.png");
        ok = picture.scaled(picture.size() * 3).save(out.filePath(name)) && ok;
    }
    return ok ? 0 : 1;
}
