// Builds a three-rung ladder in the PLC editor the way a user does, with the keyboard and the tool
// buttons only (the contact menus' items and the dialogs' Select as the user picks them): a start
// contact in parallel with the relay's own contact and a normally closed stop contact driving relay
// Q1, and a sensor contact driving timer T1. Saves a picture after each step, and the input
// selection and coil dialogs as they are shown. For looking at; not a test.
//
//   q740-plc-grid-edit-screenshot --out DIR

#include "platform/report/QtPrintDialog.h"
#include "plc/editor/PLCEDIT.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PLCEDIT3.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/editor/PlcToolButton.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

QAction *menuItem(QMenu *menu, const char *name)
{
    for (QAction *a : menu->actions()) {
        if (a->objectName() == QLatin1String(name))
            return a;
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("dir"), {}))
        return 2;
    const QDir out(program.out());
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    q740::DriveSession session(program.waiter, program.prompt());
    PlcState state;
    state.InputSymbols.setText(InputSymbolKind::Input, 1, QStringLiteral("Start"));
    state.InputSymbols.setText(InputSymbolKind::Input, 2, QStringLiteral("Stop"));
    state.InputSymbols.setText(InputSymbolKind::Input, 3, QStringLiteral("Sensor"));
    state.InputSymbols.setText(InputSymbolKind::Relay, 1, QStringLiteral("Motor on"));
    state.OutputSymbols.setText(OutputSymbolKind::Relay, 1, QStringLiteral("Motor"));
    state.OutputSymbols.setText(OutputSymbolKind::Timer, 1, QStringLiteral("Delay"));

    TPLCEDITFORM contactDialog(state, PlcHooks{});
    TPLCEDITFORM2 coilDialog(state, PlcHooks{}, program.prompt());
    TPLCFORM3 inputSelection(state);
    PlcFormWindows windows;
    windows.ContactDialog = &contactDialog;
    windows.CoilDialog = &coilDialog;
    windows.InputSelection = &inputSelection;
    q740::QtPrintDialog printDialog;
    TPLCForm1 form(session, state, PlcHooks{}, windows, program.prompt(), program.settings, printDialog);
    form.show();
    LadderGrid &grid = form.grid();
    grid.setFocus();

    bool ok = true;
    int step = 0;
    const auto shot = [&](QWidget &widget, const char *what) {
        ++step;
        const QString file = QStringLiteral("plc-edit-%1-%2.png").arg(step, 2, 10, QLatin1Char('0')).arg(QLatin1String(what));
        ok = q740::test::saveGrab(widget, out.filePath(file), 150) && ok;
    };
    const auto key = [&grid](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&grid, Qt::Key(k), modifiers);
    };
    const auto press = [&form](const char *tool) { form.toolButton(QString::fromLatin1(tool))->click(); };
    // The contact button's menu, the item picked, the input selection answered with number n.
    const auto contact = [&](const char *button, const char *item, int n, const char *picture) {
        press(button);
        QMenu *menu = form.editing().inputOptionsMenu(QLatin1String(button) == QLatin1String("Contact_NC"));
        QTimer::singleShot(0, &inputSelection, [&, n, picture] {
            QComboBox *numbers = inputSelection.findChild<QComboBox *>();
            for (int i = 1; i < n; ++i)
                QTest::keyClick(numbers, Qt::Key_Down);
            if (picture)
                shot(inputSelection, picture);
            inputSelection.F3OKClick();
        });
        menu->hide();
        menuItem(menu, item)->trigger();
    };
    // A function button, the coil dialog answered with its page's first number.
    const auto function = [&](const char *button, const char *picture) {
        QTimer::singleShot(0, &coilDialog, [&, picture] {
            shot(coilDialog, picture);
            coilDialog.F3OKClick();
        });
        press(button);
    };

    // Rung 1: Start, a line, Stop (normally closed), lines, relay Q1.
    grid.setCurrentCell(1, 1);
    contact("Contact_NO", "D2", 1, "input-selection-start");
    key(Qt::Key_Right, Qt::ShiftModifier);
    contact("Contact_NC", "MenuItem1", 2, nullptr);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Right, Qt::ShiftModifier);
    shot(form, "rung1-contacts");
    function("Output_block", "coil-dialog-relay");
    shot(form, "rung1-relay");

    // Rung 2: the relay's own contact under Start, joined up into rung 1 by a line up.
    contact("Contact_NO", "O1", 1, nullptr);
    key(Qt::Key_Up, Qt::ShiftModifier);
    shot(form, "rung2-parallel-branch");

    // Rung 3: Sensor, lines, timer T1.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Left);
    contact("Contact_NO", "D2", 3, nullptr);
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Right, Qt::ShiftModifier);
    function("T_Function", "coil-dialog-timer");
    grid.setCurrentCell(3, 7);
    form.editing().PLCGRIDClick();
    shot(form, "rung3-timer");
    return ok ? 0 : 1;
}
