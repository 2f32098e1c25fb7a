// Editing the ladder in the PLC editor on the offscreen platform, with scripted cell dialogs: what
// each column's double click opens and what it hands over, placing contacts and coils with their
// connector repairs, the contact buttons and menus, the function buttons, the keys, deleting cells
// and rungs, the connection commands from their buttons and menu, and dialogs clicked during a
// step on the line opening only after it.

#include "foundation/instruments/SevenSegmentDisplay.h"
#include "platform/MemorySettingsStore.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcInformationPage.h"
#include "plc/editor/PlcConnectionDrawing.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/editor/PlcAvailabilityPage.h"
#include "plc/editor/PlcToolButton.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPictures.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "session/LineScheduler.h"
#include "support/ScriptedPrintDialog.h"
#include "support/FreshSharedState.h"
#include "support/MenuItem.h"
#include "support/ScriptedPrompt.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace q740::test {
namespace {

class PlcGridEditTest : public ::testing::Test, protected FreshSharedState
{
protected:
    // Installs three scripted dialogs in the form's cell-dialog callbacks, then builds the form
    // with them. Each callback logs what the editor handed over through the shared state and
    // returns the preset answer.
    PlcGridEditTest()
    {
        PlcFormWindows windows;
        // Logs the cell type, element number and edit mode that the editor put into state before
        // asking. whileContactShown lets a test change things as if the user typed while the
        // dialog is open. Left default, contactAnswer acts as a cancel, as the cancel tests
        // expect.
        windows.CellDialogs.ShowContactDialog = [this] {
            // Every dialog must open outside a scheduler step. The during-step tests below depend
            // on this check.
            EXPECT_FALSE(session.Scheduler().inStep()) << "a dialog inside a step";
            calls << QStringLiteral("contact %1 %2 mode %3")
                         .arg(state.DialogCellType)
                         .arg(state.DialogElementNumber)
                         .arg(state.CellEditMode);
            if (whileContactShown)
                whileContactShown();
            return contactAnswer;
        };
        // The function buttons pass the page of their function. A double click passes -1, as the
        // expectations below show.
        windows.CellDialogs.ShowCoilDialog = [this](int rung, int page) {
            EXPECT_FALSE(session.Scheduler().inStep()) << "a dialog inside a step";
            calls << QStringLiteral("coil rung %1 page %2 type %3 mode %4")
                         .arg(rung)
                         .arg(page)
                         .arg(state.DialogCellType)
                         .arg(state.CellEditMode);
            // Gets the rung so a test can write that rung's coil cell while the dialog is up, as
            // the real dialog would.
            if (whileCoilShown)
                whileCoilShown(rung);
            return coilAnswer;
        };
        // NewContactType is the kind the contact menu item chose: 176 for the counter item, 32 for
        // the timer item in the tests below.
        windows.CellDialogs.ShowInputSelection = [this] {
            EXPECT_FALSE(session.Scheduler().inStep()) << "a dialog inside a step";
            calls << QStringLiteral("input %1 mode %2").arg(state.NewContactType).arg(state.CellEditMode);
            return inputAnswer;
        };
        makeForm(windows);
    }
    // Destroys the form first, while the session, state, prompt, store and print dialog it was
    // built with are still alive.
    ~PlcGridEditTest() override { form.reset(); }

    // Also called again by the derived fixture, which rebuilds the form with other windows.
    void makeForm(const PlcFormWindows &windows)
    {
        form = std::make_unique<TPLCForm1>(session, state, PlcHooks{}, windows, prompt, store, printDialog);
    }

    // An ASSERT inside a helper only returns from the helper, so a test goes on after a failed
    // move.
    void at(int rung, int column)
    {
        ASSERT_TRUE(form->grid().setCurrentCell(rung, column));
    }
    PlcToolButton *tool(const char *name) const
    {
        // Looked up by the button's name; a missing one fails the test with that name.
        PlcToolButton *button = form->toolButton(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    // Menu items are picked by object name, such as D1 or MenuItem5, not by caption.
    static QAction *item(QMenu *menu, const char *name) { return menuItem(menu, name); }
    // Reads the model directly, not the grid's picture. In these tests 255 is an empty cell.
    quint8 code(int rung, int column) const { return state.LadderCells.cell(rung, column).CellType; }
    quint8 number(int rung, int column) const { return state.LadderCells.cell(rung, column).ElementNumber; }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent to the grid widget, so the grid's own key handling runs.
        QTest::keyClick(&form->grid(), Qt::Key(k), modifiers);
    }
    // Hides the connection menu and both contact menus (true is the normally closed one), so a
    // menu left visible does not carry into later checks. Their actions can still be triggered
    // while hidden.
    void closeMenus()
    {
        for (QMenu *menu : {form->connections().connectionMenu(), form->editing().inputOptionsMenu(false), form->editing().inputOptionsMenu(true)})
            menu->hide();
    }

    // Waits through the event loop for the session.
    EventLoopWaiter sessionWaiter;
    DriveSession session{sessionWaiter, prompt};
    MemorySettingsStore store;
    ScriptedPrompt prompt;
    PlcState state;
    // Stays null in this fixture; only the real-dialog fixture creates it.
    std::unique_ptr<TPLCEDITFORM2> coilDialog;
    // Dialogs in the order they were shown; duringStep also adds step markers.
    QStringList calls;
    PlcContactAnswer contactAnswer;
    PlcCoilAnswer coilAnswer;
    // The input selection's answer after a contact menu item; left default, nothing is placed.
    PlcContactAnswer inputAnswer;
    std::function<void()> whileContactShown;
    std::function<void(int rung)> whileCoilShown;
    ScriptedPrintDialog printDialog;
    std::unique_ptr<TPLCForm1> form;
};

// ---- What a double click opens ----------------------------------------------------------------

TEST_F(PlcGridEditTest, DoubleClickOpensTheDialogOfTheColumn)
{
    // The window must be exposed first so visualRect gives real cell positions.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    LadderGrid &grid = form->grid();
    const auto doubleClick = [&grid](int rung, int column) {
        grid.scrollTo(grid.model()->index(rung, column));
        const QRect cell = grid.visualRect(grid.model()->index(rung, column));
        // A plain click selects the cell first, so the double click acts on that cell.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    };
    // Column 3 is a contact column: its empty cell hands over type 0 and number 0 in mode 1.
    // Column 7 is the coil column: it hands over type 255 and page -1 in mode 2.
    doubleClick(2, 3);
    doubleClick(2, 7);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("contact 0 0 mode 1"), QStringLiteral("coil rung 2 page -1 type 255 mode 2")}));
    EXPECT_FALSE(form->connections().connectionMenu()->isVisible());
    // Column 4 is a connector column: it opens the connection menu and no dialog, so calls stays
    // at two.
    doubleClick(2, 4);
    EXPECT_TRUE(form->connections().connectionMenu()->isVisible()) << "a connector column: the connection menu";
    EXPECT_EQ(calls.size(), 2);
    closeMenus();
}

TEST_F(PlcGridEditTest, HandOverValuesOfAnEmptyCellAndOfNcT4)
{
    // An empty cell hands over 0 and 0; the 0xA0 cell number 4 hands over 160 and 4.
    at(6, 3);
    form->editing().PLCGRIDDblClick();
    ASSERT_TRUE(state.LadderCells.setElement(7, 3, 0xA0, 4));
    at(7, 3);
    // Return opens the same contact dialog as a double click.
    key(Qt::Key_Return);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("contact 0 0 mode 1"), QStringLiteral("contact 160 4 mode 1")}));
    EXPECT_EQ(form->grid().Row(), 7) << "Enter is consumed: the cursor stays";
    // The cursor is still at (7,3), so the information page's Edit button opens the dialog a third
    // time.
    form->information().editButton()->click();
    EXPECT_EQ(calls.size(), 3) << "\"&Edit\" opens it too";
}

// ---- Contacts -----------------------------------------------------------------------------------

TEST_F(PlcGridEditTest, ANewContactGivesItsConnectorsTheirBranches)
{
    // Connectors 23 and 30 sit on either side of the cell the contact will go into.
    ASSERT_TRUE(state.LadderCells.setElement(5, 2, 23, 0));
    ASSERT_TRUE(state.LadderCells.setElement(5, 4, 30, 0));
    state.InputSymbols.setText(InputSymbolKind::Input, 2, QStringLiteral("Start"));
    // Answer: accepted, type 0x10, number 2. The symbol comes from input 2's text, set just above.
    contactAnswer = {true, 0x10, 2};
    at(5, 3);
    form->editing().PLCGRIDDblClick();
    EXPECT_EQ(code(5, 3), 0x10);
    EXPECT_EQ(number(5, 3), 2);
    EXPECT_EQ(state.LadderCells.cell(5, 3).CellSymbol, QStringLiteral("Start"));
    // Placing the contact rewrites the neighbours: 23 becomes 22 and 30 becomes 20, and 22 shows
    // the T-down picture.
    EXPECT_EQ(code(5, 2), 22) << "23 gains its branch to the right";
    EXPECT_EQ(code(5, 4), 20) << "30 gains its branch to the left";
    EXPECT_EQ(form->grid().cellPicture(5, 3), LadderPicture::Contact_Open);
    EXPECT_EQ(form->grid().cellPicture(5, 2), LadderPicture::Line_t_down);
    EXPECT_EQ(form->grid().Col(), 4) << "auto advance horizontal";
}

TEST_F(PlcGridEditTest, ALineFromTheContactDialogKeepsNumberZero)
{
    // A line (code 1) with number 3. The stored number is forced to 0, no text is shown, and the
    // cursor does not advance.
    contactAnswer = {true, 1, 3};
    at(9, 1);
    form->editing().PLCGRIDDblClick();
    EXPECT_EQ(code(9, 1), 1);
    EXPECT_EQ(number(9, 1), 0);
    EXPECT_EQ(form->grid().cellPicture(9, 1), LadderPicture::Line_straight);
    EXPECT_TRUE(form->grid().cellText(9, 1).isEmpty());
    EXPECT_EQ(form->grid().Col(), 1) << "a connector leaves the cursor";
}

TEST_F(PlcGridEditTest, ACancelledContactDialogRestoresTheInputSymbols)
{
    ASSERT_TRUE(state.LadderCells.setElement(3, 1, 0x20, 1));
    state.InputSymbols.setText(InputSymbolKind::Timer, 1, QStringLiteral("Before"));
    // Cleared first so the final check proves that the cancel left the ladder unmodified.
    state.LadderCells.setLadderModified(false);
    // The edit made while the dialog is shown must be rolled back by the cancel.
    whileContactShown = [this] { state.InputSymbols.setText(InputSymbolKind::Timer, 1, QStringLiteral("Typed")); };
    at(3, 1);
    form->editing().PLCGRIDDblClick();
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Timer, 1), QStringLiteral("Before"));
    EXPECT_EQ(code(3, 1), 0x20);
    EXPECT_FALSE(state.LadderCells.LadderModified());
}

TEST_F(PlcGridEditTest, AContactButtonOverAnOccupiedCellOpensTheDialogElseItsMenu)
{
    // Over an occupied cell the button opens the contact dialog for that cell (64, 3) and no menu.
    ASSERT_TRUE(state.LadderCells.setElement(4, 5, 0x40, 3));
    at(4, 5);
    tool("Contact_NC")->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("contact 64 3 mode 1")});
    EXPECT_FALSE(form->editing().inputOptionsMenu(true)->isVisible());

    // Over an empty cell the button shows its menu instead. Both menus have the same seven
    // captions but different object names; the closed menu skips MenuItem7.
    at(4, 3);
    tool("Contact_NC")->click();
    QMenu *menu = form->editing().inputOptionsMenu(true);
    EXPECT_TRUE(menu->isVisible());
    const QStringList captions = {"Digital Input (S)", "Output Coil (Q)", "Internal/Auxiliary Coil (M)", "Timer (T)",
                                  "Counter (C)", "Compare analog (G)", "Operation (F)"};
    const QStringList closedNames = {"MenuItem1", "MenuItem2", "MenuItem3", "MenuItem4", "MenuItem5", "MenuItem6", "MenuItem8"};
    const QStringList openNames = {"D2", "O1", "M1", "T1", "C1", "C2", "O2"};
    ASSERT_EQ(menu->actions().size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(menu->actions()[i]->text(), captions[i]);
        EXPECT_EQ(menu->actions()[i]->objectName(), closedNames[i]);
        EXPECT_EQ(form->editing().inputOptionsMenu(false)->actions()[i]->text(), captions[i]);
        EXPECT_EQ(form->editing().inputOptionsMenu(false)->actions()[i]->objectName(), openNames[i]);
    }
    closeMenus();

    // A connector 24 on the left must become 21 once the counter contact is placed next to it.
    ASSERT_TRUE(state.LadderCells.setElement(4, 2, 24, 0));
    inputAnswer = {true, 0xB0, 6};
    // MenuItem5 is the closed menu's counter item. It asks for the input with type 176 and places
    // the answer, 0xB0 number 6.
    item(menu, "MenuItem5")->trigger();
    EXPECT_EQ(calls.last(), QStringLiteral("input 176 mode 1"));
    EXPECT_EQ(code(4, 3), 0xB0);
    EXPECT_EQ(number(4, 3), 6);
    EXPECT_EQ(code(4, 2), 21) << "the connector on the left joins the new contact";

    // A default answer cancels: the open menu's T1 item asks with type 32 and leaves the cell
    // empty.
    inputAnswer = {};
    at(8, 1);
    item(form->editing().inputOptionsMenu(false), "T1")->trigger();
    EXPECT_EQ(calls.last(), QStringLiteral("input 32 mode 1"));
    EXPECT_EQ(code(8, 1), 255) << "a cancelled input selection places nothing";
}

// ---- Coils and function buttons --------------------------------------------------------------

TEST_F(PlcGridEditTest, APlacedCoilJoinsTheConnectorOnItsLeft)
{
    // Connector 31 left of the coil column must become 20 once a coil is placed.
    ASSERT_TRUE(state.LadderCells.setElement(12, 6, 31, 0));
    // Stands in for the dialog writing relay 9 into the coil cell while it is shown.
    whileCoilShown = [this](int rung) { ASSERT_TRUE(state.LadderCells.setElement(rung, 7, 0x00, 9)); };
    coilAnswer = {true, 0, 1};
    at(12, 7);
    form->editing().PLCGRIDDblClick();
    EXPECT_EQ(code(12, 6), 20);
    EXPECT_EQ(form->grid().cellPicture(12, 7), LadderPicture::Relay_Inactive);
    // Placing a coil moves the cursor to column 1 of the next rung, unlike a contact, which moves
    // one column on.
    EXPECT_EQ(form->grid().Row(), 13) << "the coil advances the cursor to the next rung";
    EXPECT_EQ(form->grid().Col(), 1);
}

TEST_F(PlcGridEditTest, ACancelledCoilDialogChangesNothing)
{
    ASSERT_TRUE(state.LadderCells.setElement(12, 6, 31, 0));
    // An existing timer coil 0x20 number 2 is handed over as type 32.
    ASSERT_TRUE(state.LadderCells.setElement(12, 7, 0x20, 2));
    state.OutputSymbols.setText(OutputSymbolKind::Timer, 2, QStringLiteral("Before"));
    state.LadderCells.setLadderModified(false);
    // The symbol edit made while shown must be undone by the cancel; the connector stays 31 and
    // the cursor stays on rung 12.
    whileCoilShown = [this](int) { state.OutputSymbols.setText(OutputSymbolKind::Timer, 2, QStringLiteral("Typed")); };
    at(12, 7);
    form->editing().PLCGRIDDblClick();
    EXPECT_EQ(calls, QStringList{QStringLiteral("coil rung 12 page -1 type 32 mode 2")});
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::Timer, 2), QStringLiteral("Before"));
    EXPECT_EQ(code(12, 6), 31);
    EXPECT_EQ(code(12, 7), 0x20);
    EXPECT_FALSE(state.LadderCells.LadderModified());
    EXPECT_EQ(form->grid().Row(), 12);
}

TEST_F(PlcGridEditTest, FunctionButtonsOpenTheirPagesAsNewElements)
{
    // The cell is occupied, yet every function button opens its page as a new element (type 255).
    ASSERT_TRUE(state.LadderCells.setElement(2, 7, 0x60, 2)); // C2
    at(2, 7);
    // A single click selects the coil cell before the buttons are pressed.
    form->editing().PLCGRIDClick();
    const char *buttons[] = {"Q_FUNCTION", "M_Function", "T_Function", "C_Function", "G_Function",
                             "H_Function", "F_Function", "AS_Function", "MD_Function", "Output_block"};
    // Page per button in the same order: H and F share page 5, and Q and Output_block both open
    // page 0.
    const int pages[] = {0, 1, 2, 3, 4, 5, 5, 6, 7, 0};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        calls.clear();
        PlcToolButton *button = tool(buttons[i]);
        ASSERT_TRUE(button->isEnabled()) << buttons[i];
        button->click();
        EXPECT_EQ(calls, QStringList{QStringLiteral("coil rung 2 page %1 type 255 mode 2").arg(pages[i])}) << buttons[i];
    }
    calls.clear();
    // In the coil column Shift+Right and Shift+Left each open the coil dialog on page 0, and the
    // key does not move the cursor.
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("coil rung 2 page 0 type 255 mode 2"),
                                  QStringLiteral("coil rung 2 page 0 type 255 mode 2")}))
        << "Shift+Right and Shift+Left in the coil column";
    EXPECT_EQ(form->grid().Col(), 7) << "consumed";
}

// The real coil dialog: the timer button over counter C2 shows its "Timer" page, and a cancel
// leaves C2.
class PlcGridEditCoilDialogTest : public PlcGridEditTest
{
protected:
    // Drops the scripted form and rebuilds it with the real coil dialog and no scripted callbacks,
    // so nothing is logged in calls.
    PlcGridEditCoilDialogTest()
    {
        form.reset();
        coilDialog = std::make_unique<TPLCEDITFORM2>(state, PlcHooks{}, prompt);
        PlcFormWindows windows;
        windows.CoilDialog = coilDialog.get();
        makeForm(windows);
    }
};

TEST_F(PlcGridEditCoilDialogTest, TheTimerButtonOverC2ShowsTheTimerPage)
{
    ASSERT_TRUE(state.LadderCells.setElement(2, 7, 0x60, 2));
    // Counter block 2 is marked used, as it would be with C2 in the ladder.
    state.FunctionBlockUsed[PlcBlockRow::Counter][2] = true;
    at(2, 7);
    int shownPage = -1;
    int shownType = 0;
    // The zero timer runs once an event loop turns, here inside the shown dialog. It reads the
    // page and type and cancels before click() returns.
    QTimer::singleShot(0, coilDialog.get(), [&] {
        shownPage = coilDialog->editState().page();
        shownType = state.DialogCellType;
        coilDialog->reject();
    });
    tool("T_Function")->click();
    // Page 2 matches T_Function in the page table of the function button test.
    EXPECT_EQ(shownPage, 2);
    EXPECT_EQ(shownType, 255) << "as a new element";
    EXPECT_EQ(code(2, 7), 0x60);
    EXPECT_EQ(number(2, 7), 2);
}

// ---- Keys ---------------------------------------------------------------------------------------

TEST_F(PlcGridEditTest, ShiftArrowsDrawInConnectorColumnsAndMoveElsewhere)
{
    // Column 3 is a contact column: Shift+Down only moves down and draws nothing.
    at(10, 3);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(form->grid().Row(), 11) << "like a plain Down";
    EXPECT_EQ(code(10, 3), 255);
    EXPECT_EQ(code(11, 3), 255);

    // In connector column 4, Shift+Down draws a vertical line (29) and moves down.
    at(10, 4);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(code(10, 4), 29);
    EXPECT_EQ(form->grid().Row(), 11) << "auto advance vertical";
    // Shift+Up from under that line draws nothing in (11,4) and steps up onto the line.
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(code(11, 4), 255) << "under a vertical line nothing is drawn";
    EXPECT_EQ(form->grid().Row(), 10) << "the cursor steps up onto it";
    at(25, 6);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(code(25, 6), 29);
    EXPECT_EQ(form->grid().Row(), 24);

    // Shift+Right at column 1 and Shift+Left at column 6 draw a horizontal line (1) and move one
    // column. No dialog opens.
    at(20, 1);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(code(20, 1), 1);
    EXPECT_EQ(form->grid().Col(), 2) << "one column on, not two";
    at(20, 6);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(code(20, 6), 1);
    EXPECT_EQ(form->grid().Col(), 5);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(PlcGridEditTest, InsertKeyInsertsARung)
{
    ASSERT_TRUE(state.LadderCells.setElement(5, 1, 0x10, 1));
    // The cursor's column does not matter: the empty rung goes in at row 5 and pushes rung 5 down
    // to 6.
    at(5, 3);
    key(Qt::Key_Insert);
    EXPECT_EQ(code(5, 1), 255);
    EXPECT_EQ(code(6, 1), 0x10);
    EXPECT_EQ(form->grid().Row(), 5);
    // Grid updates must be on again after the insert.
    EXPECT_TRUE(form->grid().updatesEnabled());
}

// ---- Delete -------------------------------------------------------------------------------------

TEST_F(PlcGridEditTest, DeleteEmptiesTheOnlyElementThenDeletesTheEmptyRung)
{
    ASSERT_TRUE(state.LadderCells.setElement(7, 3, 0x10, 1));
    ASSERT_TRUE(state.LadderCells.setElement(8, 1, 0x10, 2));
    at(7, 3);
    // The only element of rung 7 is emptied, rung 7 stays, and the cursor advances to column 4.
    key(Qt::Key_Delete);
    EXPECT_EQ(code(7, 3), 255);
    EXPECT_EQ(code(8, 1), 0x10) << "the rung stays";
    EXPECT_EQ(form->grid().cellPicture(7, 3), LadderPicture::None);
    EXPECT_EQ(form->grid().Col(), 4) << "the cursor advances";

    // On a rung that is now empty, the delete button removes the rung: rung 8's contact, number 2,
    // moves up to rung 7. No question is asked.
    tool("DeleteButton")->click();
    EXPECT_EQ(code(7, 1), 0x10) << "the empty rung is gone, rung 8 moved up";
    EXPECT_EQ(number(7, 1), 2);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(PlcGridEditTest, DeleteKeepsAContactsTimerUsedAndFreesItsBlock)
{
    // Timer 3 appears as a contact and as a coil. The availability update gives the starting free
    // count.
    ASSERT_TRUE(state.LadderCells.setElement(3, 1, 0x20, 3));
    ASSERT_TRUE(state.LadderCells.setElement(3, 7, 0x20, 3));
    state.FunctionBlockUsed[PlcBlockRow::Timer][3] = true;
    form->availability().UpdateAvailability();
    const int freeTimers = state.FreeElementCount[FreeElement::Timer];
    at(3, 1);
    // Deleting only the contact keeps the timer block used and the free count unchanged.
    form->editing().DeleteButtonClick();
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][3]);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Timer], freeTimers);
    at(3, 7);
    // D1 is Delete cell on the coil: the block is freed, the count grows by one, and display 2
    // shows it.
    item(form->editing().popupMenu(), "D1")->trigger();
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][3]);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Timer], freeTimers + 1);
    EXPECT_EQ(form->availability().display(2)->model().value(), freeTimers + 1) << "the timers' display";
}

TEST_F(PlcGridEditTest, DeleteAtTheLastCellKeepsTheCursor)
{
    // Column 1 is filled too, so rung 80 is not empty. Deleting at the last cell keeps the cursor
    // at (80,7).
    ASSERT_TRUE(state.LadderCells.setElement(80, 7, 0x10, 4));
    ASSERT_TRUE(state.LadderCells.setElement(80, 1, 0x10, 4));
    at(80, 7);
    form->editing().DeleteButtonClick();
    EXPECT_EQ(code(80, 7), 255);
    EXPECT_EQ(form->grid().Row(), 80);
    EXPECT_EQ(form->grid().Col(), 7);
}

TEST_F(PlcGridEditTest, DeleteCellIsThePopupsFirstItem)
{
    const QList<QAction *> items = form->editing().popupMenu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Delete cell"));
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("D1"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Delete row/rung"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Insert row/rung"));
}

// ---- Connections ------------------------------------------------------------------------------

TEST_F(PlcGridEditTest, ConnectionButtonsAndMenuDrawTheirPieces)
{
    // The up button draws a line up (its handler is the one named for down).
    ASSERT_TRUE(state.LadderCells.setElement(14, 4, 1, 0));
    // A line (1) above is needed so the new vertical line can join it as 22.
    at(15, 4);
    form->editing().PLCGRIDClick();
    tool("Vertical_Line_up")->click();
    EXPECT_EQ(code(15, 4), 29);
    EXPECT_EQ(code(14, 4), 22) << "the line above gains its branch down";
    EXPECT_EQ(form->grid().Row(), 14);

    // The down button moves the cursor down instead.
    at(30, 2);
    form->editing().PLCGRIDClick();
    tool("Vertical_Line_down")->click();
    EXPECT_EQ(code(30, 2), 29);
    EXPECT_EQ(form->grid().Row(), 31);

    // Column 2 is also a connector column: a double click shows the connection menu.
    at(40, 2);
    form->editing().PLCGRIDDblClick();
    QMenu *menu = form->connections().connectionMenu();
    ASSERT_TRUE(menu->isVisible());
    const QStringList captions = {"Draw connection right", "Draw connection left", "Draw line up", "Draw line down"};
    ASSERT_EQ(menu->actions().size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menu->actions()[i]->text(), captions[i]);
    closeMenus();
    // The menu was hidden by closeMenus, but its actions still run: MenuItem15 draws a line down.
    item(menu, "MenuItem15")->trigger();
    EXPECT_EQ(code(40, 2), 29) << "Draw line down";
    at(40, 2);
    // MenuItem12 draws a connection right over the vertical line and moves the cursor one column
    // right.
    item(menu, "MenuItem12")->trigger();
    EXPECT_EQ(code(40, 2), 1) << "Draw connection right over the line";
    EXPECT_EQ(form->grid().Col(), 3);

    at(50, 3);
    form->editing().PLCGRIDClick();
    // The left button draws a line (1) and moves the cursor one column left.
    tool("Horizontal_Line_left")->click();
    EXPECT_EQ(code(50, 3), 1);
    EXPECT_EQ(form->grid().Col(), 2);
}

TEST_F(PlcGridEditTest, ALineThatCannotBeDrawnChangesNothing)
{
    // A contact sits where the line would go, under an existing vertical line.
    ASSERT_TRUE(state.LadderCells.setElement(9, 4, 29, 0));
    ASSERT_TRUE(state.LadderCells.setElement(10, 4, 0x10, 1)); // whatever stands there stays
    state.LadderCells.setLadderModified(false);
    at(10, 4);
    // The handler named for down draws up, as in the button test, so it steps up onto the line
    // above. It changes no cell and leaves the modified flag clear.
    form->connections().Vertical_Line_downClick();
    EXPECT_EQ(code(10, 4), 0x10);
    EXPECT_EQ(number(10, 4), 1);
    EXPECT_EQ(code(9, 4), 29);
    EXPECT_FALSE(state.LadderCells.LadderModified());
    EXPECT_EQ(form->grid().Row(), 9) << "the cursor steps onto the line above";
}

// ---- During a step on the line ---------------------------------------------------------------

class PlcGridEditDuringStepTest : public PlcGridEditTest
{
protected:
    // Runs a periodic step that does what inside it, as a click handled in the step's request
    // wait would.
    void duringStep(const std::function<void()> &what)
    {
        // Adds a periodic client, enables it, makes it due and dispatches, so the client body runs
        // once as one step. It is removed afterwards so later dispatches do not run it. The step
        // markers in calls show whether a dialog opened inside the step.
        LineScheduler &scheduler = session.Scheduler();
        const LineScheduler::ClientId tick = scheduler.addPeriodic(500, [this, what] {
            calls << QStringLiteral("step begins");
            what();
            calls << QStringLiteral("step ends");
        });
        scheduler.setPeriodicEnabled(tick, true);
        scheduler.makeDue(tick);
        scheduler.dispatch();
        scheduler.removePeriodic(tick);
    }
};

TEST_F(PlcGridEditDuringStepTest, DialogsAndMenusOpenAfterTheStep)
{
    at(5, 7);
    // The coil dialog is logged only after "step ends".
    duringStep([this] { form->editing().PLCGRIDDblClick(); });
    EXPECT_EQ(calls, (QStringList{QStringLiteral("step begins"), QStringLiteral("step ends"),
                                  QStringLiteral("coil rung 5 page -1 type 255 mode 2")}));

    calls.clear();
    at(5, 1);
    duringStep([this] {
        form->editing().Contact_NOClick();
        EXPECT_FALSE(form->editing().inputOptionsMenu(false)->isVisible());
        // The menu is not shown inside the step. After the step, only the check that it is visible
        // is made.
        form->editing().Contact_NOClick(); // a second press while the first waits
    });
    EXPECT_TRUE(form->editing().inputOptionsMenu(false)->isVisible());
    closeMenus();

    at(5, 2);
    duringStep([this] {
        form->editing().PLCGRIDDblClick();
        EXPECT_FALSE(form->connections().connectionMenu()->isVisible());
    });
    EXPECT_TRUE(form->connections().connectionMenu()->isVisible());
    closeMenus();

    calls.clear();
    at(5, 3);
    // Return during the step: the contact dialog opens after "step ends", which stays at index 1.
    duringStep([this] { QTest::keyClick(&form->grid(), Qt::Key_Return); });
    EXPECT_EQ(calls.last(), QStringLiteral("contact 0 0 mode 1"));
    EXPECT_EQ(calls.indexOf(QStringLiteral("step ends")), 1);
}

TEST_F(PlcGridEditDuringStepTest, RungCommandsWaitForTheStepToo)
{
    ASSERT_TRUE(state.LadderCells.setElement(5, 1, 0x10, 1));
    at(5, 3);
    duringStep([this] {
        // Insert during the step changes the ladder only after the step.
        QTest::keyClick(&form->grid(), Qt::Key_Insert);
        EXPECT_EQ(code(5, 1), 0x10) << "not inside the step";
    });
    EXPECT_EQ(code(6, 1), 0x10);
    at(5, 3);
    duringStep([this] {
        // The rung at the cursor is empty after the insert, so the delete button removes it after
        // the step and rung 6 moves back to 5.
        form->editing().DeleteButtonClick();
        EXPECT_EQ(code(6, 1), 0x10) << "not inside the step";
    });
    EXPECT_EQ(code(5, 1), 0x10) << "the empty rung 5 deleted after the step";
}

// The tool button's and the popup's rung commands ask and act only after the step, like the keys.
TEST_F(PlcGridEditDuringStepTest, RungButtonAndPopupWaitForTheStep)
{
    // The tool button and the popup insert the same way; both go through the same checks.
    const std::vector<std::pair<const char *, std::function<void()>>> inserts{
        {"tool button", [this] { tool("SpeedButton2")->click(); }},
        {"popup", [this] { item(form->editing().popupMenu(), "Insertrowbelow1")->trigger(); }},
    };
    for (const auto &[way, insert] : inserts) {
        SCOPED_TRACE(way);
        // Set again on each pass: the first pass moved these cells down and lost the coil in rung
        // 80.
        ASSERT_TRUE(state.LadderCells.setElement(5, 1, 0x10, 1));
        ASSERT_TRUE(state.LadderCells.setElement(6, 1, 0x10, 2));
        ASSERT_TRUE(state.LadderCells.setElement(80, 7, 0x00, 9)); // a relay coil that inserting loses: it asks
        at(5, 3);
        const qsizetype asked = prompt.shown().size();
        // Scripts the question's answer as Yes; it must be asked only once the step is over.
        prompt.expect(QStringLiteral("Inserting a new rung here"), PromptButton::Yes);
        duringStep([&] {
            insert();
            EXPECT_EQ(prompt.shown().size(), asked) << "no question inside the step";
            EXPECT_EQ(code(5, 1), 0x10) << "nothing inserted inside the step";
        });
        EXPECT_EQ(prompt.shown().size(), asked + 1);
        EXPECT_EQ(code(5, 1), 255) << "an empty rung at the cursor";
        EXPECT_EQ(number(6, 1), 1) << "inserted after the step";
    }

    ASSERT_TRUE(state.LadderCells.setElement(7, 1, 0x10, 3));
    ASSERT_TRUE(state.LadderCells.setElement(7, 7, 0x00, 10)); // a relay coil: deleting its rung asks
    at(7, 3);
    const qsizetype asked = prompt.shown().size();
    prompt.expect(QStringLiteral("Delete entire rung, continue?"), PromptButton::Yes);
    duringStep([&] {
        // D3 is the popup's rung delete; the relay coil in rung 7 makes it ask first.
        item(form->editing().popupMenu(), "D3")->trigger();
        EXPECT_EQ(prompt.shown().size(), asked) << "no question inside the step";
        EXPECT_EQ(number(7, 1), 3) << "nothing deleted inside the step";
    });
    EXPECT_EQ(prompt.shown().size(), asked + 1);
    EXPECT_NE(number(7, 1), 3) << "deleted after the step";
}

TEST_F(PlcGridEditDuringStepTest, StepsGoOnWhileTheCoilDialogIsShown)
{
    LineScheduler &scheduler = session.Scheduler();
    int ticks = 0;
    QEventLoop shown;
    const LineScheduler::ClientId tick = scheduler.addPeriodic(500, [&] {
        ++ticks;
        calls << QStringLiteral("tick");
        if (ticks == 3)
            shown.quit();
    });
    scheduler.setPeriodicEnabled(tick, true);
    // A nested event loop stands in for the dialog's own loop. The scheduler keeps stepping while
    // it runs.
    whileCoilShown = [&](int) {
        // The dialog's own event loop: the periodic client's steps go on meanwhile.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &shown, &QEventLoop::quit);
        // A 10 second limit so a stuck scheduler cannot hang the test.
        giveUp.start(10000);
        scheduler.makeDue(tick);
        const auto onStep = QObject::connect(&scheduler, &LineScheduler::activityChanged, &shown,
                                             [&](LineScheduler::Activity a) {
                                                 // Makes the client due again each time the scheduler
                                                 // goes idle, until three ticks have run.
                                                 if (a == LineScheduler::Activity::Idle && ticks < 3)
                                                     scheduler.makeDue(tick);
                                             });
        shown.exec();
        QObject::disconnect(onStep);
    };
    at(6, 7);
    scheduler.makeDue(tick);
    // The double click comes in during the first tick.
    const auto clickDuringTick = QObject::connect(&scheduler, &LineScheduler::activityChanged, form.get(),
                                                  [&](LineScheduler::Activity a) {
                                                      // Fires the double click when the first tick starts
                                                      // polling, so the click comes in during a step.
                                                      if (a == LineScheduler::Activity::Poll && ticks == 0)
                                                          form->editing().PLCGRIDDblClick();
                                                  });
    scheduler.dispatch();
    QObject::disconnect(clickDuringTick);
    scheduler.removePeriodic(tick);
    EXPECT_EQ(ticks, 3);
    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(calls[0], QStringLiteral("tick"));
    // The coil dialog opens after the first tick, and the other two ticks run while it is shown.
    EXPECT_EQ(calls[1], QStringLiteral("coil rung 6 page -1 type 255 mode 2")) << "after the first tick";
    EXPECT_EQ(calls.mid(2), (QStringList{QStringLiteral("tick"), QStringLiteral("tick")})) << "while it is shown";
}

} // namespace
} // namespace q740::test
