// Shows "PLC Project Information" filled with a project's name, user and information lines and
// saves a picture of it, then of its view-only variant. With --hold the dialog stays shown for
// that many milliseconds, so that a capture of the screen can be taken. For looking at; not a test.
//
//   q740-plc-info-screenshot --out DIR [--hold MS]

#include "plc/editor/UserInfoPlc.h"
#include "plc/ladder/VarPlc.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (const int failed = program.parseFolder(QStringLiteral("keep the dialog shown for MS")))
        return failed;
    const QDir out = program.outDir();

    PlcState state;
    state.PlcProjectName = QStringLiteral("Förderband Linie 2");
    state.PlcUserName = QStringLiteral("Jürgen Müller");
    state.PlcInfoLines[0] = QStringLiteral("Press line 2: start/stop of the conveyor and the part counter.");
    state.PlcInfoLines[1] = QStringLiteral("I1 start, I2 stop, I3 part sensor; Q1 motor, Q2 lamp.");
    state.PlcInfoLines[3] = QStringLiteral("Changed 07.03.2026: counter preset 120 parts.");
    state.PlcInfoLines[4] = QString(80, QLatin1Char('M'));

    TUserInformation_PLC dialog(state, program.prompt());
    bool ok = true;
    dialog.show();
    ok = q740::test::saveGrab(dialog, out.filePath(QStringLiteral("plc-project-information.png")), 300) && ok;
    dialog.hide();
    state.PlcUserInfoViewOnly = true;
    dialog.show();
    ok = q740::test::saveGrab(dialog, out.filePath(QStringLiteral("plc-project-information-view-only.png")), 300) && ok;
    dialog.hide();
    state.PlcUserInfoViewOnly = false;
    dialog.show();
    program.hold();
    return ok ? 0 : 1;
}
