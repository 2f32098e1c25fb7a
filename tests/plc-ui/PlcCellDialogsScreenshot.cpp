// Shows the PLC editor's cell dialogs on fixture cells and saves a picture of each: the contact
// dialog on a normally closed timer contact, the input selection for a normally closed counter
// contact, the contact/coil dialog on a relay coil and on a timer with some timers in use, and
// each function-block page in its fullest form (timer mode 7, comparator mode 3, operands from
// sources).
// With --hold the last dialog stays up for that many milliseconds, so that a capture of the screen
// can be taken. For looking at; not a test.
//
//   q740-plc-dialogs-screenshot --out DIR [--hold MS]

#include "plc/editor/PLCEDIT.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PLCEDIT3.h"
#include "plc/ladder/VarPlc.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (const int failed = program.parseFolder(QStringLiteral("keep the last dialog shown for MS")))
        return failed;
    const QDir out = program.outDir();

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

    TPLCEDITFORM2 coil(state, PlcHooks{}, program.prompt());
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

    // Each function-block page in its fullest form.
    using C = q740::PlcControl;
    q740::PlcEditState &edit = coil.editState();
    edit.chooseItem(C::TimerMode, 6);
    edit.chooseItem(C::TM_ON_Preset, 1);
    edit.chooseItem(C::TMR_ON_PRESET_Signal, 3);
    edit.chooseItem(C::TIMER_OFF_TIMEBASE, 1);
    edit.chooseItem(C::Countermode, 2);
    edit.chooseItem(C::Counter_Preset, 3);
    edit.chooseItem(C::Counter_Direction_Selection, 1);
    edit.chooseItem(C::Counter_Reset_Selection, 3);
    edit.chooseItem(C::Compare_A_mode, 2);
    edit.chooseItem(C::Compare_Preset, 2);
    edit.chooseItem(C::Compare_Upper_Preset, 1);
    edit.setText(C::COMPARE_A_LOWER_LIMIT, QStringLiteral("12.50"));
    edit.setText(C::Operation_Accel_Time, QStringLiteral("5.0"));
    edit.setText(C::Operation_Decel_Time, QStringLiteral("2.5"));
    edit.setText(C::OPERATION_SET_FREQUENCY_VALUE, QStringLiteral("50.00"));
    edit.chooseItem(C::Operation_Step_Frequency_Selection, 2);
    edit.chooseItem(C::Operation_Control_Selection, 1);
    edit.chooseItem(C::AS_ErrorCoilSelect, 1);
    edit.chooseItem(C::AS_Preset1, 1);
    edit.chooseItem(C::AS_Preset2, 2);
    edit.setText(C::AS_Value3, QStringLiteral("100"));
    edit.chooseItem(C::MD_ErrorCoilSelect, 1);
    edit.chooseItem(C::MD_Preset1, 4);
    edit.setText(C::MD_Value2, QStringLiteral("3"));
    edit.chooseItem(C::MD_Preset3, 3);
    const char *pages[] = {"timer", "counter", "comparator", "operation", "add-subtract", "multiply-divide"};
    for (int page = 2; page < 8; ++page) {
        edit.OutputControlChange(page);
        ok = q740::test::saveGrab(coil, out.filePath(QStringLiteral("plc-coil-page-%1.png").arg(QString::fromLatin1(pages[page - 2]))), 200) && ok;
    }

    program.hold();
    return ok ? 0 : 1;
}
