// The PLC editor's rung commands on the offscreen platform: the popup items and the insert button
// with their refusal and questions, where the cursor ends, and that No changes nothing.

#include "platform/MemorySettingsStore.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderModel.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcRungEditor.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/ladder/PlcFile.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "support/MenuItem.h"
#include "support/ScriptedPrintDialog.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace q740::test {
namespace {

// The question asked before an insert pushes a rung off the end. As the tests show, it is asked
// only when that rung holds a coil in column 7.
const QString kInsertQuestion =
    QStringLiteral("Inserting a new rung here will automatically remove the contents of the last rung, continue?");

class PlcRungCommandsTest : public ::testing::Test, protected FreshSharedState
{
protected:
    // Every rung from 1 to 80 gets a column-1 element numbered 1 + rung % 15 (rung 1 gives 2, rung
    // 15 gives 1) and the symbol R<rung>, so a shift shows up in the symbols.
    PlcRungCommandsTest()
    {
        form = std::make_unique<TPLCForm1>(session, state, PlcHooks{}, PlcFormWindows{}, prompt, store, printDialog);
        for (int rung = 1; rung <= 80; ++rung) {
            EXPECT_TRUE(state.LadderCells.setElement(rung, 1, 0x40, quint8(1 + rung % 15)));
            EXPECT_TRUE(state.LadderCells.setCellSymbol(rung, 1, QStringLiteral("R%1").arg(rung)));
        }
    }
    // Destroys the form first, while the session, prompt, store and state it was built on still
    // exist.
    ~PlcRungCommandsTest() override { form.reset(); }

    // Finds an action of the editor's popup menu by its object name.
    QAction *popupItem(const char *name) const { return menuItem(form->editing().popupMenu(), name); }

    EventLoopWaiter sessionWaiter;
    DriveSession session{sessionWaiter, prompt};
    MemorySettingsStore store;
    ScriptedPrompt prompt;
    PlcState state;
    ScriptedPrintDialog printDialog;
    std::unique_ptr<TPLCForm1> form;
};

TEST_F(PlcRungCommandsTest, PopupItemsAndButton)
{
    EXPECT_EQ(form->editing().popupMenu()->objectName(), QStringLiteral("PopupMenu1"));
    EXPECT_EQ(popupItem("Insertrowbelow1")->text(), QStringLiteral("Insert row/rung"));
    EXPECT_EQ(popupItem("D3")->text(), QStringLiteral("Delete row/rung"));

    // Insert at rung 5 from the button: rung 5 is emptied, the old rung 5 moves to 6, and the
    // cursor goes to rung 5, column 1.
    ASSERT_TRUE(form->grid().setCurrentCell(5, 3));
    form->findChild<QToolButton *>(QStringLiteral("SpeedButton2"))->click();
    EXPECT_EQ(state.LadderCells.cell(5, 1).CellType, PlcCode::Empty);
    EXPECT_EQ(state.LadderCells.cell(6, 1).CellSymbol, QStringLiteral("R5"));
    EXPECT_EQ(form->grid().Row(), 5);
    EXPECT_EQ(form->grid().Col(), 1);

    // Deleting rung 6 removes the R5 that moved there, brings R6 back to rung 6, and puts the
    // cursor on rung 5.
    ASSERT_TRUE(form->grid().setCurrentCell(6, 2));
    popupItem("D3")->trigger();
    EXPECT_EQ(state.LadderCells.cell(6, 1).CellSymbol, QStringLiteral("R6"));
    EXPECT_EQ(form->grid().Row(), 5) << "the rung above the deleted one";

    ASSERT_TRUE(form->grid().setCurrentCell(1, 1));
    popupItem("D3")->trigger();
    EXPECT_EQ(form->grid().Row(), 1) << "rung 1 stays 1";
    // The rungs lost off the end hold only column-1 elements, so no question is asked.
    popupItem("Insertrowbelow1")->trigger();
    EXPECT_EQ(state.LadderCells.cell(1, 1).CellType, PlcCode::Empty);
    EXPECT_TRUE(prompt.shown().isEmpty()) << "no coil on the lost rungs: no question";
}

TEST_F(PlcRungCommandsTest, InsertAtRungEightyIsRefused)
{
    // Rung 80 has no rung below it; the insert is refused with a message and the cell keeps its
    // element and symbol.
    ASSERT_TRUE(form->grid().setCurrentCell(80, 1));
    prompt.expect(QStringLiteral("Not possible to insert rung at this position!"));
    form->rungs().Insertrowbelow1Click();
    EXPECT_EQ(state.LadderCells.cell(80, 1).CellSymbol, QStringLiteral("R80"));
    EXPECT_EQ(state.LadderCells.cell(80, 1).CellType, 0x40);
}

TEST_F(PlcRungCommandsTest, NoToTheQuestionsChangesNothing)
{
    // A coil on rung 80 makes the insert ask its question, and the timer T3 on rung 10 is marked
    // used so the delete can be seen to free it.
    ASSERT_TRUE(state.LadderCells.setElement(80, 7, 0x00, 9));
    ASSERT_TRUE(state.LadderCells.setElement(10, 7, 0x20, 3));
    state.FunctionBlockUsed[PlcBlockRow::Timer][3] = true;
    // Snapshot compared after both No answers.
    const PlcCellGrid before = CopyCells(state.LadderCells);

    prompt.expect(kInsertQuestion, PromptButton::No);
    form->rungs().InsertRung(4);
    prompt.expect(QStringLiteral("Delete entire rung, continue?"), PromptButton::No);
    form->rungs().DeleteRung(10);
    EXPECT_EQ(CopyCells(state.LadderCells), before);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][3]);

    prompt.expect(QStringLiteral("Delete entire rung, continue?"), PromptButton::Yes);
    form->rungs().DeleteRung(10);
    EXPECT_EQ(state.LadderCells.cell(10, 1).CellSymbol, QStringLiteral("R11"));
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][3]) << "the deleted T3 is free";

    // The delete moved every rung below 10 up by one, so the coil from rung 80 is now on rung 79.
    EXPECT_EQ(state.LadderCells.cell(79, 7).ElementNumber, 9) << "the relay coil moved up";
    ASSERT_TRUE(state.LadderCells.setElement(80, 7, 0x00, 10));
    prompt.expect(kInsertQuestion, PromptButton::Yes);
    // The insert pushes rung 79's coil back to 80, and the coil numbered 10 on rung 80 is lost.
    form->rungs().InsertRung(4);
    EXPECT_EQ(state.LadderCells.cell(80, 7).ElementNumber, 9) << "moved down again";
    prompt.expect(kInsertQuestion, PromptButton::Yes);
    // Rung 80 now gets what rung 79 held, which had no column-7 coil; the question is still asked
    // because rung 80 held one.
    form->rungs().InsertRung(4);
    EXPECT_EQ(state.LadderCells.cell(80, 7).CellType, PlcCode::Empty) << "the relay coil fell off";
}

} // namespace
} // namespace q740::test
