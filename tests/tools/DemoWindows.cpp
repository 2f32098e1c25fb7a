// Shows the keypad demonstration with the motor running, and the auto-tuning panel, on the screen,
// on the built-in parameter tables and without a drive, for looking at them or taking a picture
// of the display:
//
//   q740-demo-windows [--ms N] [--auto-tuning] [--power-off]
//
// The demonstration runs on its own timers: mains power on, keypad reference 45.00 Hz, RUN (with
// --power-off the mains stay off). With --auto-tuning the auto-tuning panel is shown instead. The
// program ends after N ms (10,000 by default).

#include "model/TableBuildSequence.h"
#include "monitor/keypad/TAutoT.h"
#include "monitor/keypad/TSimForm.h"
#include "platform/QtPrompt.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"

#include "foundation/instruments/Knob.h"
#include "foundation/instruments/SwitchButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

using namespace q740;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int ms = 10000;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--ms")); at >= 0 && at + 1 < args.size())
        ms = std::max(1, args.at(at + 1).toInt());
    QtPrompt prompt;
    if (!InitializeTableBuilder(prompt)) {
        std::fprintf(stderr, "q740-demo-windows: %s\n", qPrintable(LastTableBuildError()));
        return 1;
    }
    EventLoopWaiter waiter;
    DriveSession session{waiter, prompt};
    session.setOfflineDemoMode(true);
    KeypadDemoState demoState;
    AutoTuneUnitState autoTune;
    TSimForm demo(demoState, prompt);
    TAutoT panel(session, prompt, autoTune);
    if (args.contains(QStringLiteral("--auto-tuning"))) {
        panel.move(40, 40);
        panel.show();
        QTimer::singleShot(ms, &app, &QCoreApplication::quit);
        return app.exec();
    }
    demo.move(0, 0);
    demo.show();
    demo.MainPower->setChecked(!args.contains(QStringLiteral("--power-off")));
    demo.teditRef->setText(QStringLiteral("45"));
    demo.teditRefExit();
    demo.MotorCurrent->setKnobValue(65);
    demo.RunKeyClick();
    QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    return app.exec();
}
