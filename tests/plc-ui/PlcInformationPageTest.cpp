// The PLC editor's "Information" page: filled from the cell under the cursor, its symbol-page
// kinds, its Help and Edit buttons, and nothing while the grid updates.

#include "foundation/instruments/SevenSegmentDisplay.h"
#include "platform/MemorySettingsStore.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/editor/PlcInformationPage.h"
#include "plc/editor/PlcToolButton.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrintDialog.h"
#include "support/ScriptedPrompt.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace q740::test {
namespace {

// Test fixture that builds the PLC form over its own PlcState and records every Help request and
// coil-dialog call as a string in calls, so each test can compare the exact sequence of outside
// calls the page made.
class PlcInformationPage : public ::testing::Test, protected FreshSharedState
{
protected:
    // The hooks and windows are filled in before the form is built, so the form sees the recording
    // lambdas from its first moment. The five placed cells are the shared layout the tests select
    // by position.
    PlcInformationPage()
    {
        PlcHooks hooks;
        // Each Help request is recorded as "help:" followed by the topic, for example
        // "help:PLC_T_Function" for the cell at (3,7).
        hooks.GetHelp = [this](const QString &topic) { calls << QStringLiteral("help:") + topic; };
        PlcFormWindows windows;
        // The lambda captures this and reads coilDialog only when it runs, so a test can set
        // coilDialog after construction. When coilDialog is empty, the default PlcCoilAnswer is
        // returned, which the member comment below treats as a cancel.
        windows.CellDialogs.ShowCoilDialog = [this](int rung, int page) {
            calls << QStringLiteral("coil:%1:%2").arg(rung).arg(page);
            return coilDialog ? coilDialog(rung) : PlcCoilAnswer{};
        };
        form = std::make_unique<TPLCForm1>(session, state, std::move(hooks), windows, prompt, store, printDialog);
        place(3, 7, 0x20, 2, {0x62, 0x12, 0x00, 0x2D}, "Delay");
        place(4, 7, 0xA0, 3, {0x03, 0x32, 0x13, 0x88, 0x03, 0xE8}, "Window");
        place(5, 1, 0x20, 4, {}, "Done");
        place(5, 2, 1, 0, {}, "");
        place(6, 1, 9, 1, {}, "Diff");
    }
    // Destroys the form in the destructor body, before any member it was handed (session, state,
    // prompt, store, printDialog) is destroyed.
    ~PlcInformationPage() override { form.reset(); }

    // The std::array parameter is filled from a braced list, and any missing bytes are zero, so {}
    // gives all twelve bytes as zero. Because place returns void, a failing ASSERT_TRUE ends only
    // this helper, not the constructor or test that called it.
    void place(int rung, int column, quint8 code, quint8 number, const std::array<quint8, 12> &bytes,
               const char *symbol)
    {
        ASSERT_TRUE(state.LadderCells.setElement(rung, column, code, number));
        ASSERT_TRUE(state.LadderCells.setDataBytes(rung, column, bytes));
        ASSERT_TRUE(state.LadderCells.setCellSymbol(rung, column, QString::fromLatin1(symbol)));
    }
    // Moves the grid cursor directly. The page is expected to follow the cell under the cursor
    // without any further call.
    void select(int rung, int column) { ASSERT_TRUE(form->grid().setCurrentCell(rung, column)); }
    // Returns the panel by reference on each call, so every assertion reads the page as it is at
    // that moment.
    const PlcCellInfoPanel &page() const { return form->information().cellInfoPanel(); }
    // Finds the two kind boxes by object name: true gives the input list and false the output
    // list. The tests dereference the result without a null check.
    QComboBox *kinds(bool inputs) const
    {
        return form->findChild<QComboBox *>(inputs ? QStringLiteral("Contact_Input_Symbol_Selection")
                                                   : QStringLiteral("Contact_Output_Symbol_Selection"));
    }

    EventLoopWaiter sessionWaiter;
    DriveSession session{sessionWaiter, prompt};
    MemorySettingsStore store;
    ScriptedPrompt prompt;
    ScriptedPrintDialog printDialog;
    PlcState state;
    QStringList calls;
    // What the scripted coil dialog does on the rung (nothing: cancelled).
    std::function<PlcCoilAnswer(int rung)> coilDialog;
    std::unique_ptr<TPLCForm1> form;
};

TEST_F(PlcInformationPage, ATimerFillsThePage)
{
    select(3, 7);
    EXPECT_EQ(page().CellInfoType->text(), QStringLiteral("Timer"));
    EXPECT_EQ(page().SymbolBlock->text(), QStringLiteral("T"));
    EXPECT_EQ(page().ContactNumber->model().value(), 2.0);
    EXPECT_EQ(page().CellInfoContactSymbol->text(), QStringLiteral("Delay"));
    EXPECT_EQ(page().Editor->toPlainText(),
              QStringLiteral("Mode: 2\nOn-delay timer mode 2\nOn Timer\n45 sec.\nReset Input\nI, Input NO #3"));
    // Headings bold, lines regular.
    const QTextDocument *doc = page().Editor->document();
    // Reads the font weight of the first fragment in block n, so it checks only how each line
    // starts. Blocks 0 to 5 are the six lines of the expected text above.
    const auto weight = [doc](int block) { return doc->findBlockByNumber(block).begin().fragment().charFormat().fontWeight(); };
    EXPECT_EQ(weight(0), QFont::Bold);
    EXPECT_EQ(weight(1), QFont::Normal);
    EXPECT_EQ(weight(2), QFont::Bold);
    EXPECT_EQ(weight(3), QFont::Normal);
    EXPECT_EQ(weight(4), QFont::Bold);
    EXPECT_EQ(weight(5), QFont::Normal);
    EXPECT_FALSE(page().ImageCellInfo->pixmap().isNull());
    EXPECT_TRUE(page().EmptyLabel->isHidden());
    EXPECT_FALSE(page().CellHelp->isHidden());
    EXPECT_FALSE(page().PLCEDIT->isHidden());
    // Index 2 is left in the output box here. AnEmptyCoilCellOffersNothingToEdit relies on this
    // value surviving a move to an empty cell.
    EXPECT_EQ(kinds(false)->currentIndex(), 2);

    page().CellHelp->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("help:PLC_T_Function")});
}

TEST_F(PlcInformationPage, AComparatorAfterATimerShowsItsOwnSettings)
{
    select(3, 7);
    select(4, 7);
    EXPECT_EQ(page().CellInfoType->text(), QStringLiteral("Compare Analog"));
    EXPECT_EQ(page().SymbolBlock->text(), QStringLiteral("G"));
    // Only the first line is checked. If the text kept the timer's text and added to it, it would
    // start with "Mode: 2" and fail here.
    EXPECT_TRUE(page().Editor->toPlainText().startsWith(QStringLiteral("Mode: 3\n")));
    EXPECT_EQ(kinds(false)->currentIndex(), 4);
}

TEST_F(PlcInformationPage, AnEmptyCoilCellOffersNothingToEdit)
{
    select(3, 7);
    // Nothing is placed at (9,7), so this is an empty coil-column cell. Selecting the timer first
    // makes the "unchanged" kind index meaningful.
    select(9, 7);
    EXPECT_EQ(page().CellInfoType->text(), QStringLiteral("-"));
    EXPECT_EQ(page().SymbolBlock->text(), QStringLiteral("-"));
    EXPECT_EQ(page().ContactNumber->model().value(), 0.0);
    EXPECT_TRUE(page().Editor->toPlainText().isEmpty());
    EXPECT_FALSE(page().EmptyLabel->isHidden());
    EXPECT_TRUE(page().CellHelp->isHidden());
    EXPECT_TRUE(page().PLCEDIT->isHidden());
    EXPECT_EQ(kinds(false)->currentIndex(), 2); // unchanged
}

// A line holds no element: it shows no letter, and the kind box keeps the one shown before.
TEST_F(PlcInformationPage, AConnectorShowsNoLetterAndKeepsTheKindShownBefore)
{
    // Selecting the contact at (5,1) first sets the input box to 3, so the check on the line at
    // (5,2) proves the line left it alone.
    select(5, 1);
    EXPECT_EQ(page().SymbolBlock->text(), QStringLiteral("T"));
    EXPECT_EQ(kinds(true)->currentIndex(), 3);
    select(5, 2);
    EXPECT_EQ(page().CellInfoType->text(), QStringLiteral("Interconnect"));
    EXPECT_EQ(page().SymbolBlock->text(), QStringLiteral("-"));
    EXPECT_EQ(kinds(true)->currentIndex(), 3);
    EXPECT_EQ(page().ContactNumber->model().value(), 0.0);
}

// Right from a digital input onto the line beside it: the page describes the line, not the input.
TEST_F(PlcInformationPage, RightFromAContactOntoALineShowsNoLetter)
{
    place(7, 1, 0x10, 1, {}, "Start");
    place(7, 2, 1, 0, {}, "");
    select(7, 1);
    ASSERT_EQ(page().SymbolBlock->text(), QStringLiteral("I"));
    ASSERT_EQ(page().ContactNumber->model().value(), 1.0);

    // Moves by a key press instead of setCurrentCell, so the page must follow the grid's own key
    // navigation as well.
    QTest::keyClick(&form->grid(), Qt::Key_Right);

    ASSERT_EQ(form->grid().Row(), 7);
    ASSERT_EQ(form->grid().Col(), 2);
    EXPECT_EQ(page().CellInfoType->text(), QStringLiteral("Interconnect"));
    EXPECT_EQ(page().SymbolBlock->text(), QStringLiteral("-"));
    EXPECT_EQ(page().ContactNumber->model().value(), 0.0);
    EXPECT_EQ(kinds(true)->currentIndex(), 0);
}

TEST_F(PlcInformationPage, ADifferentialInputSelectsTheInputList)
{
    select(5, 1);
    // The cell at (5,1) is selected first so that the page is changing from another input, not
    // filling from a blank start.
    select(6, 1);
    EXPECT_EQ(page().SymbolBlock->text(), QStringLiteral("D"));
    EXPECT_EQ(kinds(true)->currentIndex(), 0);
    page().CellHelp->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("help:PLCFunctions")});
}

TEST_F(PlcInformationPage, NothingChangesWhileTheGridUpdates)
{
    select(3, 7);
    {
        // The BulkUpdate lives only inside this block. The selection made while it is open must be
        // ignored, and closing the block must not replay it, since the page still shows the timer
        // afterwards.
        LadderModel::BulkUpdate update(state.LadderCells);
        form->information().PLCGRIDSelectCell(4, 7);
    }
    EXPECT_EQ(page().CellInfoType->text(), QStringLiteral("Timer"));
    EXPECT_EQ(page().SymbolBlock->text(), QStringLiteral("T"));
}

// After an edit of the last rung's coil the cursor has nowhere to go; the page shows the new element.
TEST_F(PlcInformationPage, AnEditThatKeepsTheCursorRefreshesThePage)
{
    // The scripted dialog writes a new element into column 7 of the rung it is given and returns
    // an accepted answer. The cursor then stays at (80,7), so only the edit itself can refresh the
    // page.
    coilDialog = [this](int rung) {
        EXPECT_TRUE(state.LadderCells.setElement(rung, 7, 0x60, 4));
        EXPECT_TRUE(state.LadderCells.setDataBytes(rung, 7, {0, 0x01, 0, 0, 0x00, 0x0A}));
        return PlcCoilAnswer{true, 3, 4};
    };
    select(80, 7);
    EXPECT_EQ(page().CellInfoType->text(), QStringLiteral("-"));
    form->information().PLCEDITClick();
    EXPECT_EQ(form->grid().Row(), 80);
    EXPECT_EQ(form->grid().Col(), 7);
    EXPECT_EQ(page().CellInfoType->text(), QStringLiteral("Counter"));
    EXPECT_EQ(page().SymbolBlock->text(), QStringLiteral("C"));
    EXPECT_EQ(page().ContactNumber->model().value(), 4.0);
    EXPECT_TRUE(page().Editor->toPlainText().startsWith(QStringLiteral("Mode: 1\n")));
}

// An insert empties the cursor's rung: the page says "<Empty Cell>" with no symbol, not the symbol
// of the contact that stood there, whichever way the rung was inserted.
TEST_F(PlcInformationPage, AnInsertedRungShowsAnEmptyCellWithoutASymbol)
{
    // Three different ways to insert a rung, each run in turn against the same starting layout.
    // SCOPED_TRACE tags any failure with the name of the path that produced it.
    const struct
    {
        const char *name;
        std::function<void()> insert;
    } inserts[] = {
        {"popup Insert row/rung",
         [this] {
             // Triggers every popup action named Insertrowbelow1. If there is none, nothing is
             // inserted and the check that the rung moved down fails.
             for (QAction *item : form->editing().popupMenu()->actions()) {
                 if (item->objectName() == QLatin1String("Insertrowbelow1"))
                     item->trigger();
             }
         }},
        {"Ins button", [this] { form->toolButton(QStringLiteral("SpeedButton2"))->click(); }},
        {"Insert key", [this] { QTest::keyClick(&form->grid(), Qt::Key_Insert); }},
    };
    for (const auto &c : inserts) {
        SCOPED_TRACE(c.name);
        // resetCells also clears the fixture's cells, so each pass starts with only "Start" at
        // (7,1).
        state.LadderCells.resetCells();
        place(7, 1, 0x10, 1, {}, "Start");
        select(7, 1);
        ASSERT_EQ(page().CellInfoContactSymbol->text(), QStringLiteral("Start"));

        c.insert();

        // The contact has moved down to rung 8 while the cursor stays on rung 7, which is now
        // empty. The page must describe that empty cell, not the symbol it showed just before.
        ASSERT_EQ(state.LadderCells.cell(8, 1).CellSymbol, QStringLiteral("Start")) << "the rung moved down";
        ASSERT_EQ(form->grid().Row(), 7);
        ASSERT_EQ(form->grid().Col(), 1);
        EXPECT_FALSE(page().EmptyLabel->isHidden());
        EXPECT_EQ(page().CellInfoType->text(), QStringLiteral("-"));
        EXPECT_EQ(page().CellInfoContactSymbol->text(), QString());
    }
}

// A line drawn where a contact stood holds no element and shows no symbol.
TEST_F(PlcInformationPage, ALineShowsNoSymbol)
{
    place(7, 1, 0x10, 1, {}, "Start");
    // The second place overwrites the element with a line but sets the symbol "Start" again. The
    // page must hide the symbol for a line by itself, rather than rely on the store clearing it.
    place(7, 1, 1, 0, {}, "Start");
    select(7, 1);
    EXPECT_EQ(page().CellInfoType->text(), QStringLiteral("Interconnect"));
    EXPECT_EQ(page().CellInfoContactSymbol->text(), QString());
}

TEST_F(PlcInformationPage, EditOpensTheCellsDialog)
{
    select(3, 7);
    // coilDialog is empty here, so the default answer comes back. Only the recorded call is
    // checked: rung 3 and page -1.
    page().PLCEDIT->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("coil:3:-1")});
}

} // namespace
} // namespace q740::test
