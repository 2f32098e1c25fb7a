// Shows the PLC editor window on a fixture ladder (contacts, connectors, coils and blocks with
// symbols, some timers and counters in use) and saves a picture of it on each of its five option
// pages. With --hold the window stays on the last page for that many milliseconds, so that a
// capture of the screen can be taken. For looking at; not a test.
//
//   q740-plc-form-screenshot --out DIR [--hold MS]

#include "platform/report/QtPrintDialog.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderRules.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "FixtureLadder.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

namespace {

const q740::test::FixtureLadder kFixture = {
    {{1, 0x10, 1, "Start"}, {2, 1, 0, ""}, {3, 0x90, 2, "Stop"}, {4, 22, 0, ""}, {5, 0x40, 3, ""}, {6, 1, 0, ""}, {7, 0x00, 9, "Motor"}},
    {{1, 0x70, 1, "Running"}, {2, 1, 0, ""}, {3, 0x20, 1, ""}, {4, 21, 0, ""}, {5, 0xC0, 4, ""}, {6, 1, 0, ""}, {7, 0x20, 1, "Delay"}},
    {{1, 0x20, 1, ""}, {2, 1, 0, ""}, {3, 0x10, 3, "Sensor"}, {4, 1, 0, ""}, {5, 1, 0, ""}, {6, 1, 0, ""}, {7, 0x60, 1, "Parts"}},
    {{1, 0x30, 1, ""}, {2, 25, 0, ""}, {3, 0x50, 1, ""}, {4, 1, 0, ""}, {5, 1, 0, ""}, {6, 1, 0, ""}, {7, 0x40, 10, "Lamp"}},
    {{1, 9, 1, "Edge"}, {2, 29, 0, ""}, {3, 0x60, 1, ""}, {4, 1, 0, ""}, {5, 1, 0, ""}, {6, 1, 0, ""}, {7, 0xA0, 1, "Level"}},
    {{1, 0xB0, 1, ""}, {2, 26, 0, ""}, {3, 1, 0, ""}, {4, 1, 0, ""}, {5, 1, 0, ""}, {6, 1, 0, ""}, {7, 0x30, 1, "Speed"}},
    {{1, 0x40, 1, "Ready"}, {2, 1, 0, ""}, {3, 1, 0, ""}, {4, 1, 0, ""}, {5, 1, 0, ""}, {6, 1, 0, ""}, {7, 0x70, 1, "Total"}},
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (const int failed = program.parseFolder(QStringLiteral("keep the last page shown for MS")))
        return failed;
    const QDir out = program.outDir();

    q740::DriveSession session(program.waiter, program.prompt());
    PlcState state;
    PlcHooks hooks;
    q740::QtPrintDialog printDialog;
    TPLCForm1 form(session, state, std::move(hooks), PlcFormWindows{}, program.prompt(), program.settings, printDialog);
    {
        q740::LadderModel::BulkUpdate update(state.LadderCells);
        q740::test::placeFixture(state.LadderCells, kFixture);
    }
    state.FunctionBlockUsed[PlcBlockRow::Timer][1] = true;
    state.FunctionBlockUsed[PlcBlockRow::Counter][1] = true;
    state.FunctionBlockUsed[PlcBlockRow::Comparator][1] = true;
    state.FunctionBlockUsed[PlcBlockRow::Operation][1] = true;
    state.FunctionBlockUsed[PlcBlockRow::AddSubtract][1] = true;
    state.InputSymbols.setText(InputSymbolKind::Input, 1, QStringLiteral("Start"));
    state.InputSymbols.setText(InputSymbolKind::Input, 2, QStringLiteral("Stop"));
    state.InputSymbols.setText(InputSymbolKind::Input, 3, QStringLiteral("Sensor"));
    state.OutputSymbols.setText(OutputSymbolKind::Relay, 1, QStringLiteral("Motor"));
    state.OutputSymbols.setText(OutputSymbolKind::Relay, 2, QStringLiteral("Lamp"));
    state.OutputSymbols.setText(OutputSymbolKind::Timer, 1, QStringLiteral("Delay"));

    form.show();
    form.grid().setCurrentCell(2, 3);
    const char *pages[] = {"information", "symbols-inputs", "symbols-outputs", "availability", "options"};
    bool ok = true;
    for (int page = 0; page < 5; ++page) {
        // The last pictures with the coil column current: the function buttons are uncovered.
        if (page == 3) {
            form.grid().setCurrentCell(2, 7);
            form.editing().PLCGRIDClick();
        }
        form.optionPages()->setCurrentIndex(page);
        ok = q740::test::saveGrab(form, out.filePath(QStringLiteral("plc-window-%1-%2.png").arg(page + 1).arg(QString::fromLatin1(pages[page]))), 300) && ok;
    }
    program.hold();
    return ok ? 0 : 1;
}
