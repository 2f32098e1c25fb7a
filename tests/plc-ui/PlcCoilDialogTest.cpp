// The contact/coil dialog on the offscreen platform: its pages, the free block numbers and their
// lamps, the number handlers, Select with the in-use rule, the symbols, Cancel with the editor's
// copy of the symbols, and the blinking "none free" lamps on a hand-driven clock.

#include "foundation/instruments/Led.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/ladder/VarPlc.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace q740::test {
namespace {

using C = PlcControl;

// Each test gets a fresh state and dialog. open and closed act out what the editor does around the
// dialog, and place sets up cells the way the editor leaves them.
class CoilDialogTest : public ::testing::Test
{
protected:
    CoilDialogTest()
    {
        PlcHooks hooks;
        // Help requests are recorded in order instead of opening help, so a test can compare the
        // topics.
        hooks.GetHelp = [this](const QString &topic) { helpTopics << topic; };
        dialog = std::make_unique<TPLCEDITFORM2>(state, std::move(hooks), prompt);
        dialog->blinkTimer()->stop(); // the tests drive the blinker by hand
    }

    template <typename T>
    T *child(const QString &name) const
    {
        T *found = dialog->findChild<T *>(name);
        // A missing child records a failure that names it, and the pointer is still returned.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    template <typename T>
    T *child(const char *name) const
    {
        return child<T>(QString::fromLatin1(name));
    }

    // A block placed in the coil column of rung, with its usage mark, as the editor leaves it
    // (timers in mode 1, counters in mode 1, the other settings zero).
    void place(int rung, quint8 code, quint8 number)
    {
        PlcCell cell;
        cell.CellType = code;
        cell.ElementNumber = number;
        if (code == PlcCode::TimerBlock)
            cell.DataBytes = {0x11, 0, 0, 10};
        if (code == PlcCode::CounterBlock)
            cell.DataBytes = {0, 1, 0, 0, 0, 5};
        ASSERT_TRUE(state.LadderCells.setCell(rung, 7, cell));
        // FunctionBlockRow is negative for cells that are no function block, such as relays, so
        // those get no usage mark.
        const int row = PlcCode::FunctionBlockRow(code);
        if (row >= 0)
            state.FunctionBlockUsed[std::size_t(row)][number] = true;
    }
    // Opens the dialog on the coil cell of rung as the editor does, saving the output symbols.
    void open(int rung)
    {
        const PlcCell &cell = state.LadderCells.cell(rung, 7);
        // Symbol edits in the dialog reach the state at once, so the output symbols are backed up
        // before showing, and closed() restores them from this backup.
        state.CellEditMode = 2;
        state.DialogCellType = cell.CellType;
        state.BackupOutputSymbols();
        dialog->setEditedRung(rung);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // What the editor does when the dialog has closed.
    void closed()
    {
        // A result below 1 means the dialog was not accepted; Cancel, Esc and the close box all
        // leave 0.
        if (state.CoilDialogResult < 1)
            state.RestoreOutputSymbols();
    }
    void showPage(const char *radio) { child<QRadioButton>(radio)->click(); }
    void choose(C combo, int number)
    {
        auto *box = qobject_cast<QComboBox *>(dialog->widgetOf(combo));
        ASSERT_NE(box, nullptr);
        // Numbers start at 1 and combo items at 0, so number 3 is item 2. activated is emitted by
        // hand because setCurrentIndex does not send it.
        box->setCurrentIndex(number - 1);
        emit box->activated(number - 1);
    }
    int chosen(C combo) const { return qobject_cast<QComboBox *>(dialog->widgetOf(combo))->currentIndex() + 1; }
    int display(C control) const
    {
        // The seven-segment display's model holds the number the page shows.
        return int(qobject_cast<SevenSegmentDisplay *>(dialog->widgetOf(control))->model().value());
    }
    bool lit(C lamp) const { return qobject_cast<Led *>(dialog->widgetOf(lamp))->isLit(); }
    void click(const char *name) { child<QAbstractButton>(name)->click(); }
    int page() const { return child<QTabWidget>("OutputControl")->currentIndex(); }

    PlcState state;
    ScriptedPrompt prompt;
    QStringList helpTopics;
    std::unique_ptr<TPLCEDITFORM2> dialog;
};

// The lamp for timer n sits at index n - 1.
constexpr C kTimerLamps[8] = {C::T1, C::T2, C::T3, C::T4, C::T5, C::T6, C::T7, C::T8};

TEST_F(CoilDialogTest, IsLaidOutWithItsStepsPagesAndHelpTopics)
{
    EXPECT_EQ(dialog->objectName(), QStringLiteral("PLCEDITFORM2"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add/Edit Contact or Coil"));
    const char *pages[] = {"Output Coils",         "Internal/Aux. Coil", "Timer",          "Counter",
                           "Compare (Analog)",     "Operation Instruction", "Add / Subtract", "Multiply / Divide"};
    const char *radios[] = {"Output Coil", "Internal/Aux. Coil", "Timer", "Counter", "Compare (Analog)",
                            "Operation Instruction", "Add / Subtract Instruction", "Multiply / Divide Instruction"};
    const char *topics[] = {"PLC_Q_Function", "PLC_M_Function", "PLC_T_Function",  "PLC_C_Function",
                            "PLC_G_Function", "PLC_F_Function", "PLC_AS_Function", "PLC_MD_Function"};
    QTabWidget *tabs = child<QTabWidget>("OutputControl");
    ASSERT_EQ(tabs->count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(tabs->tabText(i), QString::fromLatin1(pages[i]));
        EXPECT_EQ(child<QRadioButton>(QStringLiteral("C00%1").arg(i + 1))->text(), QString::fromLatin1(radios[i]));
    }
    // Speed buttons 1 to 16 exist, except 9 and 10.
    for (int button = 1; button <= 16; ++button) {
        if (button != 9 && button != 10) {
            EXPECT_NE(dialog->findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(button)), nullptr) << button;
        }
    }
    EXPECT_EQ(child<QPushButton>("CellHelp")->toolTip(), QStringLiteral("Get information on function."));
    EXPECT_EQ(child<QPushButton>("F3OK")->toolTip(), QStringLiteral("Select and close window"));
    EXPECT_EQ(child<QPushButton>("CancelButton")->toolTip(), QStringLiteral("Select and close window"));
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    for (const char *text : {"Step 1", "Step 2", "Click Select button after Step 2 has been completed.",
                             "No Timers available", "The coil follows the input state.", "Active/Closed"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;

    // Each page asks for help under its own topic, and the topics arrive in page order.
    open(1);
    for (int i = 0; i < 8; ++i) {
        // The radios C001 to C008 select pages 0 to 7.
        showPage(qPrintable(QStringLiteral("C00%1").arg(i + 1)));
        EXPECT_EQ(page(), i);
        click("CellHelp");
    }
    QStringList expected;
    for (const char *topic : topics)
        expected << QString::fromLatin1(topic);
    EXPECT_EQ(helpTopics, expected);
}

TEST_F(CoilDialogTest, ATimerInUseElsewhereIsDarkAndRefused)
{
    place(2, PlcCode::TimerBlock, 1);
    place(3, PlcCode::TimerBlock, 2);
    // A copy of the usage marks, used to show that a refused Select changes none of them.
    const auto usage = state.FunctionBlockUsed;
    open(1);
    showPage("C003");
    EXPECT_TRUE(dialog->editState().ContactCoilDialogShown());
    // With timers 1 and 2 placed elsewhere the page opens on timer 3; the lamps are dark for
    // numbers in use and lit for free ones.
    EXPECT_EQ(chosen(C::TimerSelect), 3);
    EXPECT_EQ(display(C::TimerCount), 3);
    EXPECT_FALSE(lit(C::T1));
    EXPECT_FALSE(lit(C::T2));
    for (int n = 3; n <= 8; ++n)
        EXPECT_TRUE(lit(kTimerLamps[n - 1])) << n;

    choose(C::TimerSelect, 1);
    // The scripted prompt expects this message once, and a pendingCount of 0 shows that the dialog
    // raised it.
    prompt.expect(QStringLiteral("TIMER is already in use, please select another TIMER"));
    click("F3OK");
    EXPECT_EQ(prompt.pendingCount(), 0);
    // A refused Select keeps the dialog open and leaves the cell empty, the result 0 and every
    // mark as it was copied.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(state.LadderCells.cell(1, 7).CellType, PlcCode::Empty);
    EXPECT_EQ(state.CoilDialogResult, 0);
    for (int row = 0; row < PlcBlockRow::Count; ++row)
        for (int n = 1; n <= 15; ++n)
            EXPECT_EQ(state.FunctionBlockUsed[row][n], usage[row][n]) << row << "/" << n;

    // Timer 3 is free, so Select closes the dialog, writes the timer to rung 1 and marks it.
    choose(C::TimerSelect, 3);
    click("F3OK");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(state.LadderCells.cell(1, 7).CellType, PlcCode::TimerBlock);
    EXPECT_EQ(state.LadderCells.cell(1, 7).ElementNumber, 3);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][3]);
    const PlcCoilAnswer answer = dialog->answer();
    EXPECT_TRUE(answer.accepted);
    // The answer gives page 2, the timer page, and the result is 3, the page plus one.
    EXPECT_EQ(answer.page, 2);
    EXPECT_EQ(answer.number, 3);
    EXPECT_EQ(state.CoilDialogResult, 3);
}

// One block kind for the refusal check: its page radio, number combo, cell code, usage row and
// refusal text.
struct InUseCase
{
    const char *name;
    const char *radio;
    C combo;
    quint8 code;
    int row;
    const char *message;
};

TEST_F(CoilDialogTest, EachBlockKindRefusesANumberPlacedElsewhere)
{
    const InUseCase cases[] = {
        {"Counter", "C004", C::CounterSelect, PlcCode::CounterBlock, PlcBlockRow::Counter,
         "Counter is already in use, please select another Counter"},
        {"Comparator", "C005", C::CompareASelect, PlcCode::ComparatorBlock, PlcBlockRow::Comparator,
         "Analog Comparator is already in use, please select another Comparator"},
        {"Operation", "C006", C::OperationSelect, PlcCode::OperationBlock, PlcBlockRow::Operation,
         "Operation function is already in use, please select another Operation function"},
        {"AddSubtract", "C007", C::ASSelect, PlcCode::AddSubtractBlock, PlcBlockRow::AddSubtract,
         "Add/Subtract function is already in use, please select another Add/Subtract function"},
        {"MultDiv", "C008", C::MDSelect, PlcCode::MultDivBlock, PlcBlockRow::MultDiv,
         "Multiply/Divide function is already in use, please select another Multiply/Divide function"},
    };
    // Each kind is placed as number 2 on rung 5, and rung 1 then tries the same number; the page
    // opens on number 1.
    for (const InUseCase &c : cases) {
        SCOPED_TRACE(c.name);
        place(5, c.code, 2);
        open(1);
        showPage(c.radio);
        EXPECT_EQ(chosen(c.combo), 1);
        choose(c.combo, 2);
        prompt.expect(QString::fromLatin1(c.message));
        click("F3OK");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(state.LadderCells.cell(1, 7).CellType, PlcCode::Empty);
        // Cancel and closed() end each case, so the dialog is closed and the symbols restored
        // before the next open.
        click("CancelButton");
        closed();
    }
}

TEST_F(CoilDialogTest, ACellsOwnBlockIsAcceptedAgain)
{
    place(4, PlcCode::CounterBlock, 5);
    open(4);
    // With no page clicked, the dialog opens on page 3, the counter page, taken from the cell.
    EXPECT_EQ(page(), 3);
    EXPECT_TRUE(child<QRadioButton>("C004")->isChecked());
    EXPECT_EQ(chosen(C::CounterSelect), 5);
    EXPECT_EQ(display(C::CounterCount), 5);
    // Counter 5 is in use, so its lamp is dark, yet Select accepts it because it is the cell's
    // own. The result of 4 is the counter page plus one.
    EXPECT_FALSE(lit(C::C5));
    click("F3OK");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(state.CoilDialogResult, 4);
    EXPECT_EQ(state.DialogElementNumber, 5);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Counter][5]);
    EXPECT_EQ(state.LadderCells.cell(4, 7).CellType, PlcCode::CounterBlock);
}

// One replacement: the block placed on rung 1, then the page, combo, code, number and row it is
// changed to. A row of -1 marks a coil that gets no usage mark.
struct ReplaceCase
{
    const char *name;
    quint8 fromCode;
    int fromNumber, fromRow;
    const char *toRadio;
    C toCombo;
    quint8 toCode;
    int toNumber, toRow;
};

TEST_F(CoilDialogTest, ReplacingABlockFreesTheOldOneAndMarksTheNew)
{
    const ReplaceCase cases[] = {
        {"Timer4ToOperation2", PlcCode::TimerBlock, 4, PlcBlockRow::Timer, "C006", C::OperationSelect,
         PlcCode::OperationBlock, 2, PlcBlockRow::Operation},
        {"AddSubtract3ToMultDiv2", PlcCode::AddSubtractBlock, 3, PlcBlockRow::AddSubtract, "C008", C::MDSelect,
         PlcCode::MultDivBlock, 2, PlcBlockRow::MultDiv},
        {"MultDiv1ToTimer5", PlcCode::MultDivBlock, 1, PlcBlockRow::MultDiv, "C003", C::TimerSelect,
         PlcCode::TimerBlock, 5, PlcBlockRow::Timer},
        {"Counter6ToRelay2", PlcCode::CounterBlock, 6, PlcBlockRow::Counter, "C001", C::CoilSelect,
         PlcCode::RelayNormal, 10, -1},
    };
    for (const ReplaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The marks are cleared in each case, so one case's blocks cannot affect the next.
        state.FunctionBlockUsed = {};
        place(1, c.fromCode, quint8(c.fromNumber));
        open(1);
        showPage(c.toRadio);
        // A relay is chosen as CoilSelect number 2, which stores element 10; a block is chosen by
        // its own number.
        choose(c.toCombo, c.toRow < 0 ? 2 : c.toNumber);
        click("F3OK");
        closed();
        EXPECT_FALSE(dialog->isVisible());
        // The replaced block's mark is cleared and the new one's is set.
        EXPECT_FALSE(state.FunctionBlockUsed[c.fromRow][c.fromNumber]);
        if (c.toRow >= 0) {
            EXPECT_TRUE(state.FunctionBlockUsed[c.toRow][c.toNumber]);
        }
        EXPECT_EQ(state.LadderCells.cell(1, 7).CellType, c.toCode);
        EXPECT_EQ(state.LadderCells.cell(1, 7).ElementNumber, c.toNumber);
    }
}

TEST_F(CoilDialogTest, WithAllTimersPlacedOnlyTheCellsOwnNumberIsAccepted)
{
    for (int n = 1; n <= 8; ++n)
        place(n, PlcCode::TimerBlock, quint8(n));
    // The remembered timer number is set to 6 before the dialog opens on an empty rung.
    state.SelectedElement[SelectedElementPage::Timer] = 6;
    open(20);
    showPage("C003");
    for (C lamp : kTimerLamps)
        EXPECT_FALSE(lit(lamp));
    EXPECT_EQ(chosen(C::TimerSelect), 6) << "the selection stays where it was";
    // Numbers 1, 6 and 8 are all held by other rungs, and each is refused.
    for (int n : {1, 6, 8}) {
        choose(C::TimerSelect, n);
        prompt.expect(QStringLiteral("TIMER is already in use"));
        click("F3OK");
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(state.LadderCells.cell(20, 7).CellType, PlcCode::Empty);
    click("CancelButton");
    closed();

    // Rung 3 holds timer 3: another placed number, 7, is refused, 3 is accepted, and every timer
    // mark stays set.
    open(3);
    EXPECT_EQ(chosen(C::TimerSelect), 3);
    choose(C::TimerSelect, 7);
    prompt.expect(QStringLiteral("TIMER is already in use"));
    click("F3OK");
    EXPECT_TRUE(dialog->isVisible());
    choose(C::TimerSelect, 3);
    click("F3OK");
    EXPECT_FALSE(dialog->isVisible());
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][n]) << n;
}

TEST_F(CoilDialogTest, RelaysAndInternalCoilsMayStandInSeveralRungs)
{
    // The same relay, number 2 or element 10, is accepted on each of three rungs.
    for (int rung : {1, 2, 3}) {
        open(rung);
        showPage("C001");
        choose(C::CoilSelect, 2);
        click("F3OK");
        EXPECT_FALSE(dialog->isVisible()) << rung;
        EXPECT_EQ(state.LadderCells.cell(rung, 7).CellType, PlcCode::RelayNormal);
        EXPECT_EQ(state.LadderCells.cell(rung, 7).ElementNumber, 10);
        EXPECT_EQ(dialog->answer().page, 0);
    }
    // Internal coil 7 with the second output option is stored as AuxiliarySet on rungs 4 and 5.
    for (int rung : {4, 5}) {
        open(rung);
        showPage("C002");
        choose(C::FlagSelect, 7);
        EXPECT_EQ(display(C::FlagCount), 7);
        click("Flag_Output2");
        click("F3OK");
        EXPECT_FALSE(dialog->isVisible()) << rung;
        EXPECT_EQ(state.LadderCells.cell(rung, 7).CellType, PlcCode::AuxiliarySet);
        EXPECT_EQ(state.LadderCells.cell(rung, 7).ElementNumber, 7);
    }
    // Re-opened, the option shows as stored; an empty cell opens at "Normal".
    open(5);
    EXPECT_TRUE(child<QRadioButton>("Flag_Output2")->isChecked());
    click("CancelButton");
    open(6);
    EXPECT_TRUE(child<QRadioButton>("Flag_Output1")->isChecked());
}

TEST_F(CoilDialogTest, UpAndDownStopAtThePagesLimits)
{
    open(1);
    showPage("C007");
    // SpeedButton13 steps up; six presses stop at 4, the top add/subtract number, and the
    // remembered selection follows.
    for (int i = 0; i < 6; ++i)
        click("SpeedButton13");
    EXPECT_EQ(chosen(C::ASSelect), 4);
    EXPECT_EQ(display(C::ASCount), 4);
    EXPECT_EQ(state.SelectedElement[SelectedElementPage::AddSubtract], 4);
    for (int i = 0; i < 6; ++i)
        click("SpeedButton14");
    EXPECT_EQ(chosen(C::ASSelect), 1);
    EXPECT_EQ(display(C::ASCount), 1);

    showPage("C002");
    // On the internal coil page SpeedButton1 stops at 15, and SpeedButton2 steps back by one.
    for (int i = 0; i < 20; ++i)
        click("SpeedButton1");
    EXPECT_EQ(chosen(C::FlagSelect), 15);
    EXPECT_EQ(display(C::FlagCount), 15);
    click("SpeedButton2");
    EXPECT_EQ(chosen(C::FlagSelect), 14);
}

TEST_F(CoilDialogTest, TypedKeysDoNotChangeANumber)
{
    open(1);
    showPage("C002");
    choose(C::FlagSelect, 3);
    // A digit typed into the number combo leaves the choice as it was.
    QTest::keyClicks(dialog->widgetOf(C::FlagSelect), QStringLiteral("9"));
    EXPECT_EQ(chosen(C::FlagSelect), 3);
}

TEST_F(CoilDialogTest, SelectSpreadsTheSymbolOverTheElementsCells)
{
    // Rung 9 holds set relay element 11; CoilSelect number 3 is also element 11, just as number 2
    // is element 10.
    place(9, PlcCode::RelaySet, 11);
    open(1);
    showPage("C001");
    choose(C::CoilSelect, 3);
    auto *symbol = qobject_cast<QLineEdit *>(dialog->widgetOf(C::Coil_Symbol));
    symbol->clear();
    // The symbol is written to the output symbols as it is typed.
    QTest::keyClicks(symbol, QStringLiteral("Pump, main"));
    EXPECT_EQ(symbol->text(), QStringLiteral("Pump main")) << "the comma is refused";
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::Relay, 3), QStringLiteral("Pump main"));
    // Select copies the symbol to each cell of that relay, rung 9 included.
    click("F3OK");
    closed();
    EXPECT_EQ(state.LadderCells.cell(1, 7).CellSymbol, QStringLiteral("Pump main"));
    EXPECT_EQ(state.LadderCells.cell(9, 7).CellSymbol, QStringLiteral("Pump main")) << "the same relay, set";
}

TEST_F(CoilDialogTest, ALongSymbolIsShownWholeAndKeptAs25Characters)
{
    open(1);
    showPage("C003");
    auto *symbol = qobject_cast<QLineEdit *>(dialog->widgetOf(C::Timer_Symbol));
    // The text is longer than 25 characters; the box shows all of it, while the stored symbol
    // keeps only the first 25.
    const QString thirty = QStringLiteral("Conveyor start delay timer");
    symbol->clear();
    QTest::keyClicks(symbol, thirty);
    EXPECT_EQ(symbol->text(), thirty);
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::Timer, 1), thirty.left(25));
    // A paste holding a semicolon or a control character is refused whole and leaves the text as
    // it was.
    QApplication::clipboard()->setText(QStringLiteral("a;b"));
    symbol->paste();
    QApplication::clipboard()->setText(QStringLiteral("\x07"));
    symbol->paste();
    EXPECT_EQ(symbol->text(), thirty);
}

TEST_F(CoilDialogTest, CancelEscAndTheCloseBoxLeaveTheCellAndSymbolsAsTheyWere)
{
    place(3, PlcCode::TimerBlock, 2);
    ASSERT_TRUE(state.OutputSymbols.setText(OutputSymbolKind::Timer, 2, QStringLiteral("Delay")));
    ASSERT_TRUE(state.LadderCells.setCellSymbol(3, 7, QStringLiteral("Delay")));
    // A copy of the cell, compared after each close.
    const PlcCell before = state.LadderCells.cell(3, 7);
    // Cancel, Esc and the window's close box are each tried on the same setup.
    const std::function<void()> closers[] = {
        [this] { click("CancelButton"); },
        [this] { QTest::keyClick(dialog.get(), Qt::Key_Escape); },
        [this] { dialog->close(); },
    };
    for (const auto &close : closers) {
        open(3);
        EXPECT_TRUE(dialog->editState().ContactCoilDialogShown());
        auto *symbol = qobject_cast<QLineEdit *>(dialog->widgetOf(C::Timer_Symbol));
        EXPECT_EQ(symbol->text(), QStringLiteral("Delay"));
        // The symbol edit reaches the state at once, so only the restore in closed() brings Delay
        // back.
        symbol->setText(QStringLiteral("Changed"));
        EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::Timer, 2), QStringLiteral("Changed"));
        // Timer 5 is chosen before closing, to show that a closed dialog marks nothing.
        choose(C::TimerSelect, 5);
        close();
        closed();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->editState().ContactCoilDialogShown());
        EXPECT_EQ(state.CoilDialogResult, 0);
        EXPECT_FALSE(dialog->answer().accepted);
        EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::Timer, 2), QStringLiteral("Delay"));
        EXPECT_EQ(state.LadderCells.cell(3, 7), before);
        EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][2]);
        EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][5]);
    }
}

TEST_F(CoilDialogTest, TheNoneFreeLampBlinksUntilOneIsFreed)
{
    // The lamp clock would tick every 250 ms; the tests call Timer1Timer by hand instead.
    EXPECT_EQ(dialog->blinkTimer()->interval(), 250);
    for (int n = 1; n <= 8; ++n)
        place(n, PlcCode::TimerBlock, quint8(n));
    open(4);
    // Index 0 of a usage row is set while some block of that kind is free; all eight timers are
    // placed here, but no counters.
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][0]) << "no timer is free";
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Counter][0]);
    EXPECT_FALSE(lit(C::TIMERS_USED));
    // Each tick flips the timer lamp, starting lit, and the counter lamp stays dark because
    // counters are free.
    const bool expected[] = {true, false, true, false};
    for (bool on : expected) {
        dialog->Timer1Timer();
        EXPECT_EQ(lit(C::TIMERS_USED), on);
        EXPECT_FALSE(lit(C::COUNTERS_USED));
    }
    // A fifth tick leaves the lamp lit, so the next step starts from a lit lamp.
    dialog->Timer1Timer();
    ASSERT_TRUE(lit(C::TIMERS_USED));

    // Timer 4 becomes operation block 1: a timer is free again and the lamp goes off for good.
    showPage("C006");
    // Select on the operation page of rung 4 replaces timer 4, which frees it.
    click("F3OK");
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][0]);
    // With a timer free, further ticks keep the lamp off.
    for (int i = 0; i < 3; ++i) {
        dialog->Timer1Timer();
        EXPECT_FALSE(lit(C::TIMERS_USED));
    }
}

TEST_F(CoilDialogTest, ShowModalReturnsTheAnswer)
{
    // A single shot with zero delay runs inside ShowModal's event loop, so the clicks happen once
    // the dialog is up.
    QTimer::singleShot(0, dialog.get(), [this] {
        showPage("C005");
        choose(C::CompareASelect, 4);
        click("F3OK");
    });
    state.DialogCellType = PlcCode::Empty;
    // ShowModal edits rung 7 and returns the answer once Select has closed the dialog.
    const PlcCoilAnswer answer = dialog->ShowModal(7);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.page, 4);
    EXPECT_EQ(answer.number, 4);
    EXPECT_EQ(state.LadderCells.cell(7, 7).CellType, PlcCode::ComparatorBlock);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Comparator][4]);
}

} // namespace
} // namespace q740::test
