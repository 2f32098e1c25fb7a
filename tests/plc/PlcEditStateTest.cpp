// The coil dialog's state: its start, the show-time resets, the handlers' effects, the loads'
// messages and edge cases, and the change notices.

#include "PlcEditTestUtil.h"

using namespace q740;
using namespace q740::test;
using C = PlcControl;

namespace {

// Case tables print as their names in test listings.
template <typename Case>
    requires requires(const Case &c) { c.name; }
// gtest finds PrintTo by argument lookup and prints a case's name in listings. The requires clause
// limits it to case types with a name member, so TimerModeCase is not printed by it.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

using Bytes = std::array<quint8, 12>;

// With no bytes given, all twelve data bytes are 0.
PlcCell cellOf(quint8 type, quint8 number, const Bytes &bytes = {})
{
    PlcCell cell;
    cell.CellType = type;
    cell.ElementNumber = number;
    cell.DataBytes = bytes;
    return cell;
}

// ---- Start and show ------------------------------------------------------------------------------

TEST_F(PlcEditFixture, StartsAsTheDialogIsCreated)
{
    // Each contact-kind combo starts on "Not Used" with its 15 items.
    for (C kind : {C::TIMER_RESET_SELECTION, C::Counter_Direction_Selection, C::Counter_Reset_Selection,
                   C::Operation_Direction_Selection, C::Operation_Control_Selection}) {
        EXPECT_EQ(state.itemText(kind), QStringLiteral("Not Used")) << PlcControlName(kind).toStdString();
        EXPECT_EQ(state.control(kind).items.size(), 15);
    }
    // Each contact-number combo starts with the single item "-", shows it, and is disabled until a
    // kind is chosen.
    for (C number : {C::TIMER_RESET_INPUT, C::Counter_Direction_Input, C::Counter_Reset_Input,
                     C::Operation_Direction_Input, C::Operation_Control_Input}) {
        EXPECT_EQ(state.control(number).items, QStringList{QStringLiteral("-")});
        EXPECT_EQ(state.itemText(number), QStringLiteral("-"));
        EXPECT_FALSE(state.isEnabled(number)) << PlcControlName(number).toStdString();
    }
    EXPECT_EQ(state.itemIndex(C::TIMER_ON_TIMEBASE), 0);
    EXPECT_EQ(state.itemIndex(C::TIMER_OFF_TIMEBASE), 0);
    EXPECT_EQ(state.page(), 0);
    EXPECT_TRUE(state.isChecked(C::C001));
    EXPECT_EQ(PlcControlName(C::TIMER_ON_PRESET_VALUE), QStringLiteral("TIMER_ON_PRESET_VALUE"));
}

class PlcTimeBaseItems : public ::testing::TestWithParam<Separators>
{
};

// Only the tenth-of-a-second item and the compared limit's minimum follow the decimal separator;
// the whole-second and minute items are fixed text.
TEST_P(PlcTimeBaseItems, ShowTheTenthInTheLocale)
{
    NumberFormatScope scope(GetParam());
    PlcState plc;
    ScriptedPrompt prompt;
    PlcEditState state(plc, prompt);
    const QStringList expected = {loc("0.1") + QStringLiteral(" sec."), QStringLiteral("1 sec."),
                                  QStringLiteral("1 min.")};
    EXPECT_EQ(state.control(C::TIMER_ON_TIMEBASE).items, expected);
    EXPECT_EQ(state.control(C::TIMER_OFF_TIMEBASE).items, expected);
    EXPECT_EQ(state.text(C::COMPARE_A_UPPER_LIMIT), loc("0.01"));
}

INSTANTIATE_TEST_SUITE_P(Locales, PlcTimeBaseItems, ::testing::Values(Separators::English, Separators::German),
                         [](const auto &info) { return std::string(separatorsName(info.param)); });

// German separators are used so that the reset values show a decimal comma.
TEST_F(PlcEditFixture, ShowResetsTheValuesButKeepsTheCounterPreset)
{
    NumberFormatScope scope(Separators::German);
    state.setText(C::COUNTER_PRESET_VALUE, QStringLiteral("77"));
    state.setText(C::COMPARE_A_UPPER_LIMIT, QStringLiteral("12,00"));
    state.setText(C::TIMER_ON_PRESET_VALUE, QStringLiteral("5,5"));
    state.setText(C::MD_Value2, QStringLiteral("9"));
    state.setChecked(C::Coil_Output3);
    state.setChecked(C::Flag_Output2);
    // The counter preset keeps "77", while every other value box goes back to its zero text. The
    // upper limit goes back to 0,01 rather than 0,00, and the output radios go back to the first
    // option.
    state.ResetForShow();
    EXPECT_EQ(state.text(C::COUNTER_PRESET_VALUE), QStringLiteral("77"));
    EXPECT_EQ(state.text(C::COMPARE_A_UPPER_LIMIT), QStringLiteral("0,01"));
    EXPECT_EQ(state.text(C::COMPARE_A_LOWER_LIMIT), QStringLiteral("0,00"));
    EXPECT_EQ(state.text(C::TIMER_ON_PRESET_VALUE), QStringLiteral("0,0"));
    EXPECT_EQ(state.text(C::Operation_Accel_Time), QStringLiteral("0,0"));
    EXPECT_EQ(state.text(C::OPERATION_SET_FREQUENCY_VALUE), QStringLiteral("0,00"));
    EXPECT_EQ(state.text(C::MD_Value2), QStringLiteral("0"));
    EXPECT_EQ(state.text(C::COUNTER_CURRENT_VALUE), QStringLiteral("0"));
    EXPECT_TRUE(state.isChecked(C::Coil_Output1));
    EXPECT_FALSE(state.isChecked(C::Coil_Output3));
    EXPECT_TRUE(state.isChecked(C::Flag_Output1));
}

// ---- Messages of the loads and stores ------------------------------------------------------------

struct WrongTypeCase
{
    const char *name;
    PlcKind kind;
    int page;
    const char *message;
};

// Each case gives the page the load brings to the front, even though the load rejects the cell.
const WrongTypeCase kWrongTypeCases[] = {
    {"Timer", PlcKind::T, 2, "Incorrect function block defined: ERROR 001 #T"},
    {"Counter", PlcKind::C, 3, "Incorrect function block defined: ERROR 001 #C"},
    {"Comparator", PlcKind::G, 4, "Incorrect function block defined: ERROR 001 #G"},
    {"Operation", PlcKind::F, 5, "Incorrect function block defined: ERROR 001 #F"},
    {"AddSubtract", PlcKind::AS, 6, "Incorrect function block defined: ERROR 001 #AS"},
    {"MultiplyDivide", PlcKind::MD, 7, "Incorrect function block defined: ERROR 001 #MD"},
};

class PlcWrongType : public ::testing::TestWithParam<WrongTypeCase>
{
protected:
    PlcState plc;
    ScriptedPrompt prompt;
};

TEST_P(PlcWrongType, ShowsItsErrorAndLeavesTheCell)
{
    const WrongTypeCase &c = GetParam();
    PlcEditState state(plc, prompt);
    // A relay coil stands where the block was expected; its settings must stay as they are.
    place(plc.LadderCells, 5, 7, PlcCode::RelaySet, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const PlcCell before = plc.LadderCells.cell(5, 7);
    // Snapshot of a control that a timer load would set, taken to prove that a rejected load
    // leaves the controls alone.
    const PlcControlState modeBefore = state.control(C::TimerMode);
    prompt.expect(QString::fromLatin1(c.message));
    switch (c.kind) {
    case PlcKind::T: state.LoadTimerBlock(5, 7); break;
    case PlcKind::C: state.LoadCounterBlock(5, 7); break;
    case PlcKind::G: state.LoadCompareBlock(5, 7); break;
    case PlcKind::F: state.LoadOperationBlock(5, 7); break;
    case PlcKind::AS: state.LoadAddSubtractBlock(5, 7); break;
    case PlcKind::MD: state.LoadMultiplyDivideBlock(5, 7); break;
    // Only block kinds have a wrong-type message, so any other kind is a broken table entry.
    default: FAIL();
    }
    EXPECT_EQ(prompt.shownTexts(), QStringList{QString::fromLatin1(c.message)});
    // The cell is unchanged, the prompt shows exactly one message, and the page still switched.
    EXPECT_EQ(plc.LadderCells.cell(5, 7), before);
    EXPECT_EQ(state.page(), c.page);
    EXPECT_EQ(state.control(C::TimerMode), modeBefore);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlcWrongType, ::testing::ValuesIn(kWrongTypeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlcEditFixture, TimerWithoutAModeSaysSoAndSelectsModeOne)
{
    // Index 4 is set first, so the test can see the load move the selection back to the first
    // mode.
    state.setItemIndex(C::TimerMode, 4);
    prompt.expect(QStringLiteral("ERROR 002"));
    // Byte 0x30 has mode bits 0, which triggers ERROR 002. Its bits 4-5 hold 3, which selects
    // on-timebase index 2, so a code n selects index n-1, and its bits 6-7 hold 0.
    state.LoadTimerBlock(cellOf(0x20, 2, {0x30}));
    EXPECT_EQ(prompt.shownTexts(), QStringList{QStringLiteral("Incorrect function block defined: ERROR 002 #T1")});
    EXPECT_EQ(state.itemIndex(C::TimerMode), 0);
    // A code of 0 reads as 0.1 s.
    EXPECT_EQ(state.itemIndex(C::TIMER_OFF_TIMEBASE), 0);
    EXPECT_EQ(state.itemIndex(C::TIMER_ON_TIMEBASE), 2);
}

TEST_F(PlcEditFixture, CounterWithoutAModeSaysSoAndSelectsModeOne)
{
    prompt.expect(QStringLiteral("ERROR 002"));
    // Byte 1 has no mode bits, which gives the counter's ERROR 002.
    state.LoadCounterBlock(cellOf(0x60, 2, {0, 0x00}));
    EXPECT_EQ(prompt.shownTexts(), QStringList{QStringLiteral("Incorrect function block defined: ERROR 002 #C1")});
    EXPECT_EQ(state.itemIndex(C::Countermode), 0);
}

TEST_F(PlcEditFixture, CounterLoadShowsTheModeTextOfTheCounterLoaded)
{
    state.chooseItem(C::Countermode, 0);
    // Item 0 is chosen first so the label text changes visibly when byte 1 = 0x03 selects mode 3.
    state.LoadCounterBlock(cellOf(0x60, 1, {0, 0x03}));
    EXPECT_EQ(state.itemText(C::Countermode), QStringLiteral("3"));
    EXPECT_EQ(state.text(C::CounterModeLabel),
              QStringLiteral("Counter automatically clears when max. count is reached and is stored on power down."));
}

TEST_F(PlcEditFixture, RadioButtonsCarryTheirCaptions)
{
    EXPECT_EQ(state.text(C::TM_ON_TMode1A), QStringLiteral("1-6, 7 (On)"));
    EXPECT_EQ(state.text(C::CMP_03_TMode1B), QStringLiteral("7 (Off)"));
    EXPECT_EQ(state.text(C::Flag_Output4), QStringLiteral("Pulse"));
    EXPECT_EQ(state.text(C::C008), QStringLiteral("Multiply / Divide Instruction"));
}

// Mode 6 matches no item, so the combo selects nothing, and the store must write byte 1 back as
// 0x06 rather than clearing it.
TEST_F(PlcEditFixture, CounterModeBeyondFourSelectsNothingAndIsKept)
{
    const PlcCell cell = cellOf(0x60, 1, {0, 0x06, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0});
    state.LoadCounterBlock(cell);
    EXPECT_EQ(state.itemIndex(C::Countermode), -1);
    PlcCell stored = cell;
    ASSERT_TRUE(state.StoreCounterBlock(stored));
    EXPECT_EQ(stored.DataBytes, cell.DataBytes);
}

TEST_F(PlcEditFixture, FrequencyFromANonSignalSourceIsAnInvalidSelection)
{
    // Byte 1 = 0x02 makes bytes 8-9 a signal reference, but byte 9 = 0x23 has a high nibble other
    // than 3, so the prompt says "Invalid selection". The selection stays at 3 and the value box
    // goes back to 0.00. Bytes 10-11 = 0x01,0x00 are a plain word of 256, shown in hundredths as
    // 2.56.
    state.setItemIndex(C::Operation_Set_Frequency_Selection, 3);
    prompt.expect(QStringLiteral("Invalid selection"));
    state.LoadOperationBlock(cellOf(0x30, 1, {0, 0x02, 0, 0, 0, 1, 0, 1, 0, 0x23, 0x01, 0x00}));
    EXPECT_EQ(prompt.shownTexts(), QStringList{QStringLiteral("Invalid selection")});
    EXPECT_EQ(state.itemIndex(C::Operation_Set_Frequency_Selection), 3);
    EXPECT_EQ(state.text(C::OPERATION_SET_FREQUENCY_VALUE), QStringLiteral("0.00"));
    EXPECT_EQ(state.itemIndex(C::Operation_Step_Frequency_Selection), 0);
    EXPECT_EQ(state.text(C::OPERATION_STEP_FREQUENCY_VALUE), QStringLiteral("2.56"));
}

TEST_F(PlcEditFixture, FrequencySignalNibblesBesidesThreeToFiveSelectTheFirstSignal)
{
    // Both flags are set. Byte 9 = 0x37 has low nibble 7, outside 3..5, so it selects the first
    // signal V3, while byte 11 = 0x35 selects V5.
    state.LoadOperationBlock(cellOf(0x30, 1, {0, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x37, 0, 0x35}));
    EXPECT_EQ(state.itemText(C::Operation_Set_Frequency_Selection), QStringLiteral("V3: AI1 Input"));
    EXPECT_EQ(state.itemText(C::Operation_Step_Frequency_Selection), QStringLiteral("V5: Keypad"));
}

TEST_F(PlcEditFixture, RelayWithoutANumberSaysSoAndKeepsTheElementNumber)
{
    // Relay 12 is outside 9..11, so no number is selected, but the reset radio still follows the
    // cell type.
    state.LoadQCoil(cellOf(PlcCode::RelayReset, 12));
    EXPECT_EQ(state.itemIndex(C::CoilSelect), -1);
    EXPECT_TRUE(state.isChecked(C::Coil_Output3));
    PlcCell cell = cellOf(PlcCode::RelayReset, 12, {7});
    prompt.expect(QStringLiteral("ERROR #1"));
    // With no number selected, the store shows "ERROR #1 Coil transfer". It clears byte 0 (7
    // becomes 0) and keeps the element number and type.
    state.StoreQCoil(cell);
    EXPECT_EQ(prompt.shownTexts(), QStringList{QStringLiteral("ERROR #1 Coil transfer")});
    EXPECT_EQ(cell.ElementNumber, 12);
    EXPECT_EQ(cell.CellType, PlcCode::RelayReset);
    EXPECT_EQ(cell.DataBytes[0], 0);
}

TEST_F(PlcEditFixture, RelayNumberedFromOneLoadsAsTheSameRelay)
{
    // Number 2 loads as item "2" and the store writes it back as 10, i.e. item number + 8, in the
    // 9..11 range.
    state.LoadQCoil(cellOf(PlcCode::RelaySet, 2));
    EXPECT_EQ(state.itemText(C::CoilSelect), QStringLiteral("2"));
    EXPECT_TRUE(state.isChecked(C::Coil_Output2));
    PlcCell cell = cellOf(PlcCode::RelaySet, 2);
    ASSERT_TRUE(state.StoreQCoil(cell));
    EXPECT_EQ(cell.ElementNumber, 10);
}

TEST_F(PlcEditFixture, ACoilLoadOfAnotherKindOnlyBringsItsPageToTheFront)
{
    state.setItemIndex(C::FlagSelect, 4);
    // The timer type does not match an auxiliary coil, so only page 1 comes forward. The selection
    // and the prompt stay untouched.
    state.LoadMCoil(cellOf(PlcCode::TimerBlock, 1));
    EXPECT_EQ(state.page(), 1);
    EXPECT_EQ(state.itemIndex(C::FlagSelect), 4);
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
}

TEST_F(PlcEditFixture, LoadsSelectTheNumberAndTellTheSharedState)
{
    // Number 6 selects item "6", fills the count label and is written into the shared PlcState's
    // selected element for the comparator page. Byte 0 = 0x01 checks radio C005 in place of C001.
    state.LoadCompareBlock(cellOf(0xA0, 6, {0x01, 0x20}));
    EXPECT_EQ(state.itemText(C::CompareASelect), QStringLiteral("6"));
    EXPECT_EQ(state.text(C::CMPACount), QStringLiteral("6"));
    EXPECT_EQ(plc.SelectedElement[SelectedElementPage::Comparator], 6);
    EXPECT_TRUE(state.isChecked(C::C005));
    EXPECT_FALSE(state.isChecked(C::C001));
}

TEST_F(PlcEditFixture, ArithmeticLoadsSelectTheNumberEvenForAWrongType)
{
    // Type 0x70 is not the multiply/divide code (0xB0 below), yet the number is selected and
    // recorded before the wrong-type message.
    prompt.expect(QStringLiteral("#MD"));
    state.LoadMultiplyDivideBlock(cellOf(0x70, 3));
    EXPECT_EQ(state.itemText(C::MDSelect), QStringLiteral("3"));
    EXPECT_EQ(plc.SelectedElement[SelectedElementPage::MultDiv], 3);
}

// ---- Edge cases of the bytes --------------------------------------------------------------------

TEST_F(PlcEditFixture, ErrorCoilLowNibbleFifteenSelectsCoilOne)
{
    // For 0x1F, high nibble 1 selects "M - Coil" and low nibble 15 selects coil 1. For 0x23, high
    // nibble 2 selects "Not Used (NOP)", low nibble 3 shows as "4", and the number combo is
    // disabled.
    state.LoadAddSubtractBlock(cellOf(0x70, 1, {0x1F}));
    EXPECT_EQ(state.itemText(C::AS_ErrorCoilSelect), QStringLiteral("M - Coil"));
    EXPECT_EQ(state.itemText(C::AS_ErrorCoilSignal), QStringLiteral("1"));
    EXPECT_TRUE(state.isEnabled(C::AS_ErrorCoilSignal));
    state.LoadMultiplyDivideBlock(cellOf(0xB0, 1, {0x23}));
    EXPECT_EQ(state.itemText(C::MD_ErrorCoilSelect), QStringLiteral("Not Used (NOP)"));
    EXPECT_EQ(state.itemText(C::MD_ErrorCoilSignal), QStringLiteral("4"));
    EXPECT_FALSE(state.isEnabled(C::MD_ErrorCoilSignal));
}

class PlcComparedNibble : public PlcEditFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(PlcComparedNibble, SixOrMoreSelectsNoComparedValueAndIsKept)
{
    // A compared-value nibble of 6 or more in byte 1 selects nothing and shows empty text. The
    // store must still keep the byte as it was.
    const PlcCell cell = cellOf(0xA0, 1, {0x03, quint8(GetParam()), 0, 100, 0, 50});
    state.LoadCompareBlock(cell);
    EXPECT_EQ(state.itemIndex(C::Compare_Preset), -1);
    EXPECT_EQ(state.itemText(C::Compare_Preset), QString());
    PlcCell stored = cell;
    ASSERT_TRUE(state.StoreCompareBlock(stored));
    EXPECT_EQ(stored.DataBytes, cell.DataBytes);
}

INSTANTIATE_TEST_SUITE_P(Nibbles, PlcComparedNibble, ::testing::Values(0x60, 0x75, 0xF0));

TEST_F(PlcEditFixture, ComparatorContactNibbleBelowEightSelectsNothingAndIsKept)
{
    // Byte 2 = 0x63 has kind G, but low nibble 3 lies below the comparator offset of 8, so no
    // number is selected and the store keeps 0x63.
    const PlcCell cell = cellOf(0x30, 1, {0, 0, 0x63, 0x00, 0, 10, 0, 10, 0, 0, 0, 0});
    state.LoadOperationBlock(cell);
    EXPECT_EQ(state.itemText(C::Operation_Control_Selection), QStringLiteral("G, CMP Analog NO"));
    EXPECT_EQ(state.itemIndex(C::Operation_Control_Input), -1);
    PlcCell stored = cell;
    ASSERT_TRUE(state.StoreOperationBlock(stored));
    EXPECT_EQ(stored.DataBytes, cell.DataBytes);
}

TEST_F(PlcEditFixture, OtherContactsCarryNoComparatorOffset)
{
    // Counter contacts take their low nibble as number - 1 without an offset. 0x63 shows "4", and
    // 0xE7 shows its kind's text with number "8".
    state.LoadCounterBlock(cellOf(0x60, 1, {0, 1, 0x63, 0xE7}));
    EXPECT_EQ(state.itemText(C::Counter_Direction_Input), QStringLiteral("4"));
    EXPECT_EQ(state.itemText(C::Counter_Reset_Selection), QStringLiteral("G, CMP Analog NC"));
    EXPECT_EQ(state.itemText(C::Counter_Reset_Input), QStringLiteral("8"));
}

TEST_F(PlcEditFixture, AContactKindOfEightLoadsAsNotUsed)
{
    // A kind nibble of 8 matches no contact kind and falls back to "Not Used", with the dash as
    // its number.
    state.LoadCounterBlock(cellOf(0x60, 1, {0, 1, 0x80, 0}));
    EXPECT_EQ(state.itemText(C::Counter_Direction_Selection), QStringLiteral("Not Used"));
    EXPECT_EQ(state.itemText(C::Counter_Direction_Input), QStringLiteral("-"));
}

TEST_F(PlcEditFixture, ChoosingAPresetValueAgainClearsOnlyTheTimersOffBit)
{
    // Byte 10 = 0x85 has bit 2 set for timer 3, so the off preset loads from a source. Choosing
    // item 0 clears only that bit, giving 0x81. The value 2.5 at the 0.1 s base is then stored as
    // the word 25 at bytes 4-5.
    PlcCell cell = cellOf(0x20, 3, {0x57, 0, 0, 0, 0x66, 0x21, 0, 0, 0, 0, 0x85, 0});
    state.LoadTimerBlock(cell);
    EXPECT_EQ(state.itemText(C::TM_OFF_Preset), QStringLiteral("Counter Value"));
    state.chooseItem(C::TM_OFF_Preset, 0);
    EXPECT_TRUE(state.isEnabled(C::TIMER_OFF_PRESET_VALUE));
    state.setText(C::TIMER_OFF_PRESET_VALUE, QStringLiteral("2.5"));
    ASSERT_TRUE(state.StoreTimerBlock(cell));
    EXPECT_EQ(cell.DataBytes[10], 0x81);
    EXPECT_EQ(ReadPlcWord(cell.DataBytes, 4), 25);
}

TEST_F(PlcEditFixture, TimerNumbersBeyondEightHaveNoOffBit)
{
    // Timer 12 has no bit in byte 10, so the off preset reads the plain word 0x0021 = 33 and shows
    // 3.3. With no number selected, the store returns false and leaves the cell at its default.
    state.LoadTimerBlock(cellOf(0x20, 12, {0x57, 0, 0, 0, 0x00, 0x21, 0, 0, 0, 0, 0xFF, 0}));
    EXPECT_EQ(state.itemText(C::TM_OFF_Preset), QStringLiteral("Preset Value"));
    EXPECT_EQ(state.text(C::TIMER_OFF_PRESET_VALUE), QStringLiteral("3.3"));
    EXPECT_EQ(state.itemIndex(C::TimerSelect), -1);
    PlcCell cell;
    EXPECT_FALSE(state.StoreTimerBlock(cell));
    EXPECT_EQ(cell, PlcCell());
}

TEST_F(PlcEditFixture, LoadedUnitLabelsFollowTheBases)
{
    // Byte 0x57 puts code 1 in both timebase fields (index 0) and shows "sec.". Byte 0xF7 puts
    // code 3 in both (minutes), so the values show without decimals, e.g. the word 5 at bytes 2-3
    // shows as "5".
    state.LoadTimerBlock(cellOf(0x20, 1, {0x57, 0, 0, 5, 0, 6, 0, 1, 0, 2, 0, 0}));
    EXPECT_EQ(state.text(C::TIMER_ON_EXT2), QStringLiteral("sec."));
    EXPECT_EQ(state.text(C::TIMER_OFF_EXT2), QStringLiteral("sec."));
    state.LoadTimerBlock(cellOf(0x20, 1, {0xF7, 0, 0, 5, 0, 6, 0, 1, 0, 2, 0, 0}));
    EXPECT_EQ(state.text(C::TIMER_ON_EXT2), QStringLiteral("Min."));
    EXPECT_EQ(state.text(C::TIMER_OFF_EXT2), QStringLiteral("Min."));
    EXPECT_EQ(state.text(C::TIMER_ON_PRESET_VALUE), QStringLiteral("5"));
    EXPECT_EQ(state.text(C::TIMER_OFF_CURRENT_VALUE), QStringLiteral("2"));
}

// ---- Selectors: the number kept or the last one -------------------------------------------------

struct SelectorCase
{
    const char *name;
    C selector;
    // The combo items and number index set before the switch.
    int fromItem;
    int fromNumber;
    // The item switched to, and the number index, items and enabling expected after it.
    int toItem;
    int numberIndex;
    QStringList numbers;
    bool numberEnabled;
    C value;  // Count: none
    bool valueEnabled;
    C timerRadio;  // Count: none
    bool radiosEnabled;
};

// Short name for the number item list of the given count, used by the case table.
QStringList numbers(int count)
{
    return NumberItems(count);
}

// A number still inside the new list is kept, and one beyond it becomes the last number. For
// example, index 7 switched to a source of seven numbers becomes index 6, while index 1 switched
// to a source of eight stays 1.
const SelectorCase kSelectorCases[] = {
    {"TimerEightToSignal", C::TM_ON_Preset, 1, 7, 3, 6, numbers(7), true, C::TIMER_ON_PRESET_VALUE, false,
     C::TM_ON_TMode1A, false},
    {"TimerEightToAddSubtract", C::TM_ON_Preset, 1, 7, 4, 3, numbers(4), true, C::TIMER_ON_PRESET_VALUE, false,
     C::TM_ON_TMode1A, false},
    {"TimerEightToPreset", C::TM_OFF_Preset, 1, 7, 0, 0, numbers(0), false, C::TIMER_OFF_PRESET_VALUE, true,
     C::TM_OFF_TMode1B, false},
    {"CounterTwoToTimerKeepsTwo", C::Counter_Preset, 2, 1, 1, 1, numbers(8), true, C::COUNTER_PRESET_VALUE, false,
     C::CTR_ON_TMode1A, true},
    {"CounterToSignal", C::Counter_Preset, 2, 7, 3, 6, numbers(7), true, C::COUNTER_PRESET_VALUE, false,
     C::CTR_ON_TMode1B, false},
    {"MultiplyDivideToPreset", C::MD_Preset2, 2, 3, 0, 0, numbers(0), false, C::MD_Value2, true, C::MD_TMode2A,
     false},
    {"AddSubtractToPreset", C::AS_Preset3, 5, 3, 0, 0, numbers(0), false, C::AS_Value3, true, C::AS_TMode3A, false},
    {"AddSubtractPresetToCounterKeepsFirst", C::AS_Preset1, 0, 0, 2, 0, numbers(8), true, C::AS_Value1, false,
     C::AS_TMode1B, false},
    {"ComparedTimerToMultiplyDivide", C::Compare_Preset, 0, 7, 4, 3, numbers(4), true, C::Count, false,
     C::CMP_01_TMode1A, false},
    {"ComparedSignalToTimer", C::Compare_Preset, 2, 6, 0, 6, numbers(8), true, C::Count, false, C::CMP_01_TMode1B,
     true},
    {"UpperLimitToSignal", C::Compare_Upper_Preset, 1, 7, 3, 6, numbers(7), true, C::COMPARE_A_UPPER_LIMIT, false,
     C::CMP_02_TMode1A, false},
    {"ResetContactEightToOutput", C::TIMER_RESET_SELECTION, 4, 7, 2, 2, numbers(3), true, C::Count, false, C::Count,
     false},
    {"ResetContactToNotUsed", C::TIMER_RESET_SELECTION, 4, 7, 0, 0, numbers(0), false, C::Count, false, C::Count,
     false},
    {"DirectionInputSixToInternalCoil", C::Counter_Direction_Selection, 1, 5, 10, 5, numbers(15), true, C::Count,
     false, C::Count, false},
    {"ControlFifteenToOperation", C::Operation_Control_Selection, 3, 14, 14, 7, numbers(8), true, C::Count, false,
     C::Count, false},
    {"NoKindChosenOffersADash", C::Counter_Reset_Selection, 1, 2, -1, 0, numbers(0), true, C::Count, false, C::Count,
     false},
};

class PlcSelector : public PlcEditFixture, public ::testing::WithParamInterface<SelectorCase>
{
};

// Pairs each selector with the number combo it refills. Count marks a selector without a pair, and
// the test asserts against that.
PlcControl numberComboOf(C selector)
{
    switch (selector) {
    case C::TM_ON_Preset: return C::TMR_ON_PRESET_Signal;
    case C::TM_OFF_Preset: return C::TMR_OFF_PRESET_Signal;
    case C::Counter_Preset: return C::Counter_Preset_Signal;
    case C::MD_Preset2: return C::MD_Signal2;
    case C::AS_Preset3: return C::AS_Signal3;
    case C::AS_Preset1: return C::AS_Signal1;
    case C::Compare_Preset: return C::Compare_Preset_Signal;
    case C::Compare_Upper_Preset: return C::Compare_Upper_Preset_Signal;
    case C::TIMER_RESET_SELECTION: return C::TIMER_RESET_INPUT;
    case C::Counter_Direction_Selection: return C::Counter_Direction_Input;
    case C::Operation_Control_Selection: return C::Operation_Control_Input;
    case C::Counter_Reset_Selection: return C::Counter_Reset_Input;
    default: return C::Count;
    }
}

TEST_P(PlcSelector, KeepsTheNumberOrTakesTheLast)
{
    const SelectorCase &c = GetParam();
    const C number = numberComboOf(c.selector);
    ASSERT_NE(number, C::Count);
    state.chooseItem(c.selector, c.fromItem);
    state.setItemIndex(number, c.fromNumber);
    ASSERT_EQ(state.itemIndex(number), c.fromNumber);
    // Only this second choice is under test; the first choice and the direct index set just build
    // the starting state.
    state.chooseItem(c.selector, c.toItem);
    EXPECT_EQ(state.itemIndex(c.selector), c.toItem);
    EXPECT_EQ(state.control(number).items, c.numbers);
    EXPECT_EQ(state.itemIndex(number), c.numberIndex);
    EXPECT_EQ(state.isEnabled(number), c.numberEnabled);
    if (c.value != C::Count)
        EXPECT_EQ(state.isEnabled(c.value), c.valueEnabled);
    if (c.timerRadio != C::Count)
        EXPECT_EQ(state.isEnabled(c.timerRadio), c.radiosEnabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcSelector, ::testing::ValuesIn(kSelectorCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Modes ------------------------------------------------------------------------------------------

struct TimerModeCase
{
    int item;
    const char *text;
    bool offShown;
    bool resetEnabled;
};

// Only item 6 shows the off-delay controls, and only items 1, 3 and 5 enable the reset contact.
const TimerModeCase kTimerModeCases[] = {
    {0, "On-delay timer mode 1", false, false}, {1, "On-delay timer mode 2", false, true},
    {2, "Off-delay timer mode 3", false, false}, {3, "Off-delay timer mode 4", false, true},
    {4, "Flash timer mode 1", false, false},     {5, "Flash timer mode 2", false, true},
    {6, "Flash timer mode 3", true, false},
};

class PlcTimerMode : public PlcEditFixture, public ::testing::WithParamInterface<TimerModeCase>
{
};

TEST_P(PlcTimerMode, ShowsTheControlsTheModeUses)
{
    const TimerModeCase &c = GetParam();
    // Start from the opposite of what the mode wants, so every flag is seen to change.
    state.chooseItem(C::TimerMode, c.offShown ? 0 : 6);
    state.chooseItem(C::TimerMode, c.item);
    EXPECT_EQ(state.text(C::TimeModeLabel), QString::fromLatin1(c.text));
    for (C on : {C::TIMER_ON_TIMEBASE, C::TIMER_ON_CURRENT_VALUE, C::TIMER_ON_PRESET_VALUE})
        EXPECT_TRUE(state.isVisible(on)) << PlcControlName(on).toStdString();
    for (C off : {C::TIMER_ON_LABEL, C::TIMER_OFF_LABEL, C::TIMER_OFF_LABEL2, C::TIMER_OFF_EXT2, C::TIMER_OFF_TIMEBASE,
                  C::TIMER_OFF_CURRENT_VALUE, C::TIMER_OFF_PRESET_VALUE, C::TM_OFF_Preset, C::TMR_OFF_PRESET_Signal,
                  C::TimerModeOff1})
        EXPECT_EQ(state.isVisible(off), c.offShown) << PlcControlName(off).toStdString();
    EXPECT_EQ(state.isEnabled(C::TIMER_RESET_SELECTION), c.resetEnabled);
    EXPECT_EQ(state.isEnabled(C::TIMER_RESET_INPUT), c.resetEnabled);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlcTimerMode, ::testing::ValuesIn(kTimerModeCases),
                         [](const auto &info) { return "Mode" + std::to_string(info.param.item + 1); });

struct CompareModeCase
{
    const char *name;
    int mode;
    int upperSource, lowerSource;
    bool upperCombo, upperBox, lowerCombo, lowerBox;
    bool upperRadios, lowerRadios;  // expected enabling of the radio pairs
};

// The radio pairs start enabled with a timer source and disabled otherwise; the mode disables an
// unused limit's pair and enables a used limit's pair when its source is a timer.
const CompareModeCase kCompareModeCases[] = {
    {"LowerOnlyPresets", 0, 0, 0, false, false, true, true, false, false},
    {"LowerOnlyTimerLower", 0, 1, 1, false, false, true, false, false, true},
    {"UpperOnlyPresets", 1, 0, 0, true, true, false, false, false, false},
    {"UpperOnlyTimerUpper", 1, 1, 1, true, false, false, false, true, false},
    {"BothPresets", 2, 0, 0, true, true, true, true, false, false},
    {"BothTimers", 2, 1, 1, true, false, true, false, true, true},
    {"BothSignalAndPreset", 2, 3, 0, true, false, true, true, false, false},
};

class PlcCompareMode : public PlcEditFixture, public ::testing::WithParamInterface<CompareModeCase>
{
};

TEST_P(PlcCompareMode, EnablesTheLimitsTheModeUses)
{
    const CompareModeCase &c = GetParam();
    state.chooseItem(C::Compare_Upper_Preset, c.upperSource);
    state.chooseItem(C::Compare_Lower_Preset, c.lowerSource);
    // The sources are chosen before the mode, so the mode's enabling is applied on top of what the
    // source choices left.
    state.chooseItem(C::Compare_A_mode, c.mode);
    EXPECT_EQ(state.text(C::Compare_A_ModeLabel), CompareModeTexts().at(c.mode));
    EXPECT_EQ(state.isEnabled(C::Compare_Upper_Preset), c.upperCombo);
    EXPECT_EQ(state.isEnabled(C::COMPARE_A_UPPER_LIMIT), c.upperBox);
    EXPECT_EQ(state.isEnabled(C::Compare_Lower_Preset), c.lowerCombo);
    EXPECT_EQ(state.isEnabled(C::COMPARE_A_LOWER_LIMIT), c.lowerBox);
    EXPECT_EQ(state.isEnabled(C::CMP_02_TMode1A), c.upperRadios);
    EXPECT_EQ(state.isEnabled(C::CMP_02_TMode1B), c.upperRadios);
    EXPECT_EQ(state.isEnabled(C::CMP_03_TMode1A), c.lowerRadios);
    EXPECT_EQ(state.isEnabled(C::CMP_03_TMode1B), c.lowerRadios);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlcCompareMode, ::testing::ValuesIn(kCompareModeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlcEditFixture, CounterModeShowsItsText)
{
    // The loop ends on item 3, so the literal below is mode 4's label text.
    for (int item = 0; item < 4; ++item) {
        state.chooseItem(C::Countermode, item);
        EXPECT_EQ(state.text(C::CounterModeLabel), CounterModeTexts().at(item));
    }
    EXPECT_EQ(state.text(C::CounterModeLabel),
              QStringLiteral("Counter stops when max. count is reached and is stored on power down."));
}

TEST_F(PlcEditFixture, FrequencySelectionsEnableTheirValueForAPresetOnly)
{
    // The value box is enabled only for item 0; a selection of -1 disables it as well. The step
    // selection does not touch the set box.
    state.chooseItem(C::Operation_Set_Frequency_Selection, 1);
    EXPECT_FALSE(state.isEnabled(C::OPERATION_SET_FREQUENCY_VALUE));
    state.chooseItem(C::Operation_Set_Frequency_Selection, -1);
    EXPECT_FALSE(state.isEnabled(C::OPERATION_SET_FREQUENCY_VALUE));
    state.chooseItem(C::Operation_Set_Frequency_Selection, 0);
    EXPECT_TRUE(state.isEnabled(C::OPERATION_SET_FREQUENCY_VALUE));
    state.chooseItem(C::Operation_Step_Frequency_Selection, 3);
    EXPECT_FALSE(state.isEnabled(C::OPERATION_STEP_FREQUENCY_VALUE));
    EXPECT_TRUE(state.isEnabled(C::OPERATION_SET_FREQUENCY_VALUE));
}

TEST_F(PlcEditFixture, ErrorCoilNumberIsEnabledForAnInternalCoilOnly)
{
    for (C select : {C::AS_ErrorCoilSelect, C::MD_ErrorCoilSelect}) {
        const C signal = select == C::AS_ErrorCoilSelect ? C::AS_ErrorCoilSignal : C::MD_ErrorCoilSignal;
        // Item 1 enables the number, and item 0 disables it.
        state.chooseItem(select, 1);
        EXPECT_TRUE(state.isEnabled(signal));
        state.chooseItem(select, 0);
        EXPECT_FALSE(state.isEnabled(signal));
    }
}

TEST_F(PlcEditFixture, TimeBaseSwitchReformatsThePresetWithoutConverting)
{
    NumberFormatScope scope(Separators::English);
    // Leaving the box clamps 1234 to 999.9 at the 0.1 s base. At the 1 s base the text is
    // reformatted as "1,000" with English grouping, and switching back shows 999.9 again.
    state.setText(C::TIMER_ON_PRESET_VALUE, QStringLiteral("1234"));
    state.leave(C::TIMER_ON_PRESET_VALUE);
    EXPECT_EQ(state.text(C::TIMER_ON_PRESET_VALUE), QStringLiteral("999.9"));
    state.chooseItem(C::TIMER_ON_TIMEBASE, 1);
    EXPECT_EQ(state.text(C::TIMER_ON_PRESET_VALUE), QStringLiteral("1,000"));
    EXPECT_EQ(state.text(C::TIMER_ON_EXT2), QStringLiteral("sec."));
    state.chooseItem(C::TIMER_ON_TIMEBASE, 0);
    EXPECT_EQ(state.text(C::TIMER_ON_PRESET_VALUE), QStringLiteral("999.9"));
    state.chooseItem(C::TIMER_OFF_TIMEBASE, 2);
    EXPECT_EQ(state.text(C::TIMER_OFF_EXT2), QStringLiteral("Min."));
    EXPECT_EQ(state.text(C::TIMER_OFF_PRESET_VALUE), QStringLiteral("0"));
}

TEST_F(PlcEditFixture, LeavingBoxesRunsTheirChecks)
{
    NumberFormatScope scope(Separators::German);
    // Each entry gives typed text and the text left after the box's check under German separators.
    // Values above a maximum become the maximum and values below a minimum become the minimum; a
    // non-number in the timer-off box becomes 1,0.
    const struct
    {
        C box;
        const char *typed;
        const char *shown;
    } boxes[] = {
        {C::OPERATION_STEP_FREQUENCY_VALUE, "450", "400,00"}, {C::Operation_Decel_Time, "0", "0,1"},
        {C::COUNTER_PRESET_VALUE, "12345", "9.999"},          {C::COMPARE_A_UPPER_LIMIT, "0", "0,01"},
        {C::COMPARE_A_LOWER_LIMIT, "700", "649,99"},          {C::MD_Value3, "70000", "65.535"},
        {C::COMPARE_A_CURRENT_VALUE, "12,5", "0"},            {C::TIMER_OFF_PRESET_VALUE, "x", "1,0"},
    };
    for (const auto &b : boxes) {
        state.setText(b.box, QString::fromLatin1(b.typed));
        state.leave(b.box);
        EXPECT_EQ(state.text(b.box), QString::fromLatin1(b.shown)) << PlcControlName(b.box).toStdString();
    }
    // Boxes without a check keep what they hold.
    state.setText(C::TIMER_ON_CURRENT_VALUE, QStringLiteral("NA"));
    state.leave(C::TIMER_ON_CURRENT_VALUE);
    EXPECT_EQ(state.text(C::TIMER_ON_CURRENT_VALUE), QStringLiteral("NA"));
}

TEST_F(PlcEditFixture, BoxesUseTheirOwnKeyFilters)
{
    NumberFormatScope scope(Separators::German);
    // Decimal boxes accept only the locale's decimal comma, integer boxes reject it, and no preset
    // box accepts a minus sign.
    EXPECT_TRUE(state.acceptsKey(C::Operation_Accel_Time, QLatin1Char(',')));
    EXPECT_FALSE(state.acceptsKey(C::Operation_Accel_Time, QLatin1Char('.')));
    EXPECT_FALSE(state.acceptsKey(C::COUNTER_PRESET_VALUE, QLatin1Char(',')));
    EXPECT_FALSE(state.acceptsKey(C::AS_Value2, QLatin1Char(',')));
    EXPECT_FALSE(state.acceptsKey(C::TIMER_ON_PRESET_VALUE, QLatin1Char('-')));
    EXPECT_TRUE(state.acceptsKey(C::COMPARE_A_LOWER_LIMIT, QLatin1Char('7')));
}

// ---- Change notices -------------------------------------------------------------------------------

TEST_F(PlcEditFixture, TellsOncePerActionWhichControlsChanged)
{
    // Each notice is one emission of controlsChanged listing the controls the action changed.
    QList<QList<PlcControl>> notices;
    QObject::connect(&state, &PlcEditState::controlsChanged,
                     [&notices](const QList<PlcControl> &controls) { notices.append(controls); });

    state.setText(C::COUNTER_CURRENT_VALUE, QStringLiteral("NA"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0), QList<PlcControl>{C::COUNTER_CURRENT_VALUE});

    // Setting the same text again changes nothing, so no notice is sent.
    state.setText(C::COUNTER_CURRENT_VALUE, QStringLiteral("NA"));
    EXPECT_EQ(notices.size(), 1);

    // One choice sends a single notice that covers the selector and every control it refilled or
    // re-enabled.
    state.chooseItem(C::Counter_Preset, 1);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices.at(1).contains(C::Counter_Preset));
    EXPECT_TRUE(notices.at(1).contains(C::Counter_Preset_Signal));
    EXPECT_TRUE(notices.at(1).contains(C::COUNTER_PRESET_VALUE));
    EXPECT_TRUE(notices.at(1).contains(C::CTR_ON_TMode1A));

    // A load sends one notice listing the controls it touched, and not the controls of other
    // pages.
    state.LoadCounterBlock(cellOf(0x60, 4, {0, 2, 0x12, 0, 0, 9, 0, 0}));
    ASSERT_EQ(notices.size(), 3);
    EXPECT_TRUE(notices.at(2).contains(C::OutputControl));
    EXPECT_TRUE(notices.at(2).contains(C::CounterSelect));
    EXPECT_TRUE(notices.at(2).contains(C::Counter_Direction_Input));
    EXPECT_FALSE(notices.at(2).contains(C::TimerSelect));
}

// ---- On the ladder -----------------------------------------------------------------------------------

TEST_F(PlcEditFixture, StoresIntoTheLadderCellAndMarksItModified)
{
    // A relay sits at row 12, column 7, and the modified flag is cleared, so the store's overwrite
    // and marking can be seen.
    place(plc.LadderCells, 12, 7, PlcCode::RelayNormal, 9);
    plc.LadderCells.setLadderModified(false);
    state.setItemIndex(C::TimerSelect, 5);
    state.chooseItem(C::TimerMode, 3);
    ASSERT_TRUE(state.StoreTimerBlock(12, 7));
    const PlcCell &cell = plc.LadderCells.cell(12, 7);
    EXPECT_EQ(cell.CellType, PlcCode::TimerBlock);
    EXPECT_EQ(cell.ElementNumber, 6);
    // Number index 5 is stored as 6. Byte 0 = 0x54 is mode item 3 stored as mode 4, plus code 1 in
    // both timebase fields from index 0.
    EXPECT_EQ(cell.DataBytes[0], 0x54);
    EXPECT_TRUE(plc.LadderCells.LadderModified());

    // The reset and the reload from the ladder show the stored cell reading back as the same timer
    // and mode.
    state.ResetForShow();
    state.LoadTimerBlock(12, 7);
    EXPECT_EQ(state.itemText(C::TimerSelect), QStringLiteral("6"));
    EXPECT_EQ(state.text(C::TimeModeLabel), QStringLiteral("Off-delay timer mode 4"));
}

TEST_F(PlcEditFixture, AStoreWithoutANumberWritesNothing)
{
    place(plc.LadderCells, 3, 7, PlcCode::AuxiliaryNormal, 4, {3});
    // Auxiliary number 16 is beyond 15, so no number is selected and the store refuses to write
    // anything.
    state.LoadMCoil(cellOf(PlcCode::AuxiliarySet, 16));
    EXPECT_EQ(state.itemIndex(C::FlagSelect), -1);
    const PlcCell before = plc.LadderCells.cell(3, 7);
    EXPECT_FALSE(state.StoreMCoil(3, 7));
    EXPECT_EQ(plc.LadderCells.cell(3, 7), before);
}

} // namespace
