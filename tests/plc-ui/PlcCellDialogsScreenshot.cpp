// Shows the PLC editor's cell dialogs on fixture cells and saves a picture of each: the contact
// dialog on a normally closed timer contact, the input selection for a normally closed counter
// contact, and the contact/coil dialog on a relay coil and on a timer with some timers in use.
// With --hold the last dialog stays up for that many milliseconds, so that a capture of the screen
// can be taken. For looking at; not a test.
//
//   q740-plc-dialogs-screenshot --out DIR [--hold MS]

#include "plc/PLCEDIT.h"
#include "plc/PLCEDIT2.h"
#include "plc/PLCEDIT3.h"
#include "plc/VarPlc.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    const QCommandLineOption hold(QStringLiteral("hold"), QStringLiteral("keep the last dialog shown for MS"),
                                  QStringLiteral("ms"), QStringLiteral("0"));
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("dir"), {hold}))
        return 2;
    const QDir out(program.out());
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    PlcState state;
    state.InputSymbols.setText(InputSymbolKind::Timer, 3, QStringLiteral("Start delay"));
    state.InputSymbols.setText(InputSymbolKind::Counter, 1, QStringLiteral("Parts counted"));
    state.OutputSymbols.setText(OutputSymbolKind::Relay, 2, QStringLiteral("Lamp"));
    state.OutputSymbols.setText(OutputSymbolKind::Timer, 3, QStringLiteral("Delay"));
    PlcCell relay;
    relay.CellType = PlcCode::RelaySet;
    relay.ElementNumber = 10;
    relay.CellSymbol = QStringLiteral("Lamp");
    state.LadderCells.setCell(1, 7, relay);
    for (quint8 n : {1, 2, 5}) {
        PlcCell timer;
        timer.CellType = PlcCode::TimerBlock;
        timer.ElementNumber = n;
        timer.DataBytes = {0x11, 0, 0, 50};
        state.LadderCells.setCell(n + 1, 7, timer);
        state.FunctionBlockUsed[PlcBlockRow::Timer][n] = true;
    }
    bool ok = true;

    TPLCEDITFORM contact(state, PlcHooks{});
    state.DialogCellType = PlcCode::TimerClosed;
    state.DialogElementNumber = 3;
    contact.show();
    ok = q740::test::saveGrab(contact, out.filePath(QStringLiteral("plc-contact-dialog.png")), 200) && ok;
    contact.hide();

    TPLCFORM3 input(state);
    state.NewContactType = PlcCode::CounterClosed;
    input.show();
    ok = q740::test::saveGrab(input, out.filePath(QStringLiteral("plc-input-selection.png")), 200) && ok;
    input.hide();

    TPLCEDITFORM2 coil(state, PlcHooks{});
    state.DialogCellType = relay.CellType;
    coil.setEditedRung(1);
    coil.show();
    ok = q740::test::saveGrab(coil, out.filePath(QStringLiteral("plc-coil-dialog-relay.png")), 200) && ok;
    coil.hide();
    state.DialogCellType = PlcCode::Empty;
    coil.setEditedRung(10);
    coil.editState().OutputControlChange(2);
    coil.show();
    ok = q740::test::saveGrab(coil, out.filePath(QStringLiteral("plc-coil-dialog-timer.png")), 200) && ok;

    q740::test::settle(program.arguments().value(hold).toInt());
    return ok ? 0 : 1;
}
