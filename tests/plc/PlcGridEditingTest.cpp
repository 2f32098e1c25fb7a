// The grid editing rules without a screen: the key table by column, the values handed to the cell
// dialogs, when a rung is empty, and what emptying a cell keeps.

#include "PlcTestUtil.h"

#include "plc/editor/PlcGridEditing.h"
#include "plc/ladder/LadderRules.h"
#include "plc/ladder/VarPlc.h"

#include <gtest/gtest.h>

#include <string>

using namespace q740;
using q740::test::place;

namespace {

using A = GridKeyAction;

// One row of the key table: a key and its modifiers pressed in a grid column, the action
// GridKeyDown should choose there, and whether it should report the key as consumed.
struct KeyCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    int column;
    A action;
    bool consumed;
};

// Delete gives the Delete action but is not consumed. Shift+Down moves a line only in columns 2
// and 6 of those listed, and Shift+Up only in column 4. Shift with Right or Left in column 7 gives
// OutputRelay; in the other columns listed it gives a connection. Unshifted arrows, Tab and
// letters give None and are passed on.
const KeyCase kKeys[] = {
    {"Delete", Qt::Key_Delete, Qt::NoModifier, 3, A::Delete, false},
    {"Return", Qt::Key_Return, Qt::NoModifier, 1, A::Edit, true},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 7, A::Edit, true},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, 5, A::InsertRung, true},
    {"ShiftDown_Column2", Qt::Key_Down, Qt::ShiftModifier, 2, A::LineDown, true},
    {"ShiftDown_Column6", Qt::Key_Down, Qt::ShiftModifier, 6, A::LineDown, true},
    {"ShiftDown_Column3", Qt::Key_Down, Qt::ShiftModifier, 3, A::None, false},
    {"ShiftDown_Column7", Qt::Key_Down, Qt::ShiftModifier, 7, A::None, false},
    {"ShiftUp_Column4", Qt::Key_Up, Qt::ShiftModifier, 4, A::LineUp, true},
    {"ShiftUp_Column1", Qt::Key_Up, Qt::ShiftModifier, 1, A::None, false},
    {"ShiftRight_Column7", Qt::Key_Right, Qt::ShiftModifier, 7, A::OutputRelay, true},
    {"ShiftRight_Column1", Qt::Key_Right, Qt::ShiftModifier, 1, A::ConnectionRight, true},
    {"ShiftRight_Column6", Qt::Key_Right, Qt::ShiftModifier, 6, A::ConnectionRight, true},
    {"ShiftLeft_Column7", Qt::Key_Left, Qt::ShiftModifier, 7, A::OutputRelay, true},
    {"ShiftLeft_Column2", Qt::Key_Left, Qt::ShiftModifier, 2, A::ConnectionLeft, true},
    {"PlainDown", Qt::Key_Down, Qt::NoModifier, 2, A::None, false},
    {"PlainRight", Qt::Key_Right, Qt::NoModifier, 7, A::None, false},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, 4, A::None, false},
    {"Letter", Qt::Key_A, Qt::NoModifier, 4, A::None, false},
};

// Empty fixture whose only job is to bind KeyCase as the parameter type.
class GridKeyTest : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(GridKeyTest, ActsAndConsumesByColumn)
{
    const KeyCase &c = GetParam();
    // GridKeyDown is given only the key, the modifiers and the column, so its decision can depend
    // on nothing else.
    const GridKeyDecision decision = GridKeyDown(c.key, c.modifiers, c.column);
    EXPECT_EQ(decision.action, c.action);
    EXPECT_EQ(decision.consumed, c.consumed);
}

// Each case's name becomes the test name suffix, so the names in the table must be unique and
// usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Keys, GridKeyTest, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST(PlcGridEditingTables, FunctionButtonsAndContactMenus)
{
    const auto buttons = FunctionButtons();
    ASSERT_EQ(buttons.size(), 9u);
    // Nine buttons but only eight pages: index 5 and index 6 both expect page 5, so each later
    // button sits one page below its index.
    const int pages[] = {0, 1, 2, 3, 4, 5, 5, 6, 7};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i].page, pages[i]) << buttons[i].name;
    EXPECT_STREQ(buttons[5].name, "H_Function");
    EXPECT_STREQ(buttons[5].hint, "Compare digital signal function");

    const auto items = ContactMenuItems();
    ASSERT_EQ(items.size(), 7u);
    for (const ContactMenuItem &item : items) {
        // Each closed code is the open code with bit 7 set; for the counter item, open 0x30 gives
        // closed 0xB0. Both codes must map to the same symbol kind.
        EXPECT_EQ(item.closedCode, item.openCode | 0x80) << item.caption;
        EXPECT_EQ(PlcCode::ContactSymbolKind(item.openCode), PlcCode::ContactSymbolKind(item.closedCode));
        EXPECT_TRUE(PlcCode::IsContactCode(item.openCode));
    }
    EXPECT_STREQ(items[4].caption, "Counter (C)");
    EXPECT_EQ(items[4].openCode, 0x30);
    EXPECT_STREQ(items[6].closedName, "MenuItem8");
}

TEST(PlcGridEditingHandOver, ContactAndCoilDialogs)
{
    // An empty cell (255) hands over {0, 0} whatever number it holds; a filled cell hands over its
    // code and number unchanged, as NC T4 gives {0xA0, 4}.
    EXPECT_EQ(ContactDialogHandOver(255, 7), (ContactHandOver{0, 0})) << "an empty cell";
    EXPECT_EQ(ContactDialogHandOver(0xA0, 4), (ContactHandOver{0xA0, 4})) << "NC T4";
    // 255 stays 255; kCoilDialogFromButton forces 255 even for code 0x60; otherwise the cell's own
    // code comes back, including 0x00 with a second argument of 255.
    EXPECT_EQ(CoilDialogCellType(255, 0x20), 255);
    EXPECT_EQ(CoilDialogCellType(0x60, PlcState::kCoilDialogFromButton), 255) << "a function button: a new element";
    EXPECT_EQ(CoilDialogCellType(0x60, 0), 0x60);
    EXPECT_EQ(CoilDialogCellType(0x00, 255), 0x00) << "a relay coil Q1";
}

// column 0 means nothing is placed, leaving the rung as a fresh LadderModel holds it.
struct RungCase
{
    const char *name;
    int column;
    quint8 code;
    bool empty;
};

class EmptyRungTest : public ::testing::TestWithParam<RungCase>
{
};

TEST_P(EmptyRungTest, OnlyZeroOr255InTheContactsAnd255InTheCoilColumn)
{
    const RungCase &c = GetParam();
    LadderModel ladder;
    if (c.column > 0)
        place(ladder, 12, c.column, c.code, 0);
    EXPECT_EQ(IsEmptyRung(ladder, 12), c.empty);
    // Rung 13 is never touched, so it must read empty in every case, whatever was put on rung 12.
    EXPECT_TRUE(IsEmptyRung(ladder, 13));
}

// Code 0 counts as empty in columns 2 and 5 but not in column 7, where 0 is a relay coil. Code 1
// in column 1 and code 29 in column 6 both make the rung non-empty.
INSTANTIATE_TEST_SUITE_P(Rungs, EmptyRungTest,
                         ::testing::Values(RungCase{"Untouched", 0, 255, true}, RungCase{"ZeroInColumn2", 2, 0, true},
                                           RungCase{"ZeroInColumn5", 5, 0, true}, RungCase{"LineInColumn1", 1, 1, false},
                                           RungCase{"VerticalInColumn6", 6, 29, false},
                                           RungCase{"RelayCoilZeroInColumn7", 7, 0, false}),
                         [](const ::testing::TestParamInfo<RungCase> &info) { return std::string(info.param.name); });

TEST(DeleteCellTest, AContactKeepsItsTimerUsedABlockFreesIt)
{
    PlcState state;
    // A timer contact with twelve settings bytes and a symbol, a connector 23 beside it, and timer
    // 3's coil on the next rung, with its usage flag and input symbol set. UpdateAvailability then
    // takes the baseline free timer count.
    place(state.LadderCells, 3, 1, 0x20, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    place(state.LadderCells, 3, 2, 23, 0);
    ASSERT_TRUE(state.LadderCells.setCellSymbol(3, 1, QStringLiteral("Delay")));
    place(state.LadderCells, 4, 7, 0x20, 3);
    state.FunctionBlockUsed[PlcBlockRow::Timer][3] = true;
    state.InputSymbols.setText(InputSymbolKind::Timer, 3, QStringLiteral("Delay"));
    UpdateAvailability(state);
    const int freeTimers = state.FreeElementCount[FreeElement::Timer];

    // Deleting a contact sets code 255 and number 0 but leaves the settings bytes and the symbol
    // in the cell. It leaves the neighbouring connector, the usage flag and the symbol table as
    // they were.
    ASSERT_TRUE(DeleteCell(state, 3, 1));
    const PlcCell &contact = state.LadderCells.cell(3, 1);
    EXPECT_EQ(contact.CellType, 255);
    EXPECT_EQ(contact.ElementNumber, 0);
    EXPECT_EQ(contact.DataBytes[11], 12) << "the settings bytes stay";
    EXPECT_EQ(contact.CellSymbol, QStringLiteral("Delay")) << "the symbol stays";
    EXPECT_EQ(state.LadderCells.cell(3, 2).CellType, 23) << "the neighbour is not repaired";
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][3]) << "a contact frees nothing";
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Timer, 3), QStringLiteral("Delay"));

    // Deleting the coil clears timer 3's usage flag. After UpdateAvailability recounts, one more
    // timer is free. Rung 81 is out of range, so DeleteCell reports false.
    ASSERT_TRUE(DeleteCell(state, 4, 7));
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][3]);
    UpdateAvailability(state);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Timer], freeTimers + 1);
    EXPECT_FALSE(DeleteCell(state, 81, 7));
}

} // namespace
