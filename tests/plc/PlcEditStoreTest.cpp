// The bytes each kind's store writes from the dialog's controls, and what loading them back shows,
// with the number format pinned to English and German separators.

#include "PlcEditTestUtil.h"

using namespace q740;
using namespace q740::test;
using C = PlcControl;

namespace {

// Case tables print as their names in test listings.
template <typename Case>
    requires requires(const Case &c) { c.name; }
// GoogleTest finds this overload by argument-dependent lookup when it prints a failing parameter.
// The constraint limits it to case structs that have a name member, so the listing shows the
// case's name instead of a raw byte dump.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

using Bytes = std::array<quint8, 12>;

// Builds the cell a case starts from. Bytes that the store under test does not write keep their
// values here. Many cases seed such bytes with distinctive values, for example 0xEE or 1, 2, 3, 4,
// to show that the store leaves them alone.
PlcCell cellOf(quint8 type, quint8 number, const Bytes &bytes)
{
    PlcCell cell;
    cell.CellType = type;
    cell.ElementNumber = number;
    cell.DataBytes = bytes;
    return cell;
}

// One round trip. The edit runs on a fresh dialog state, and the kind's store is applied to a copy
// of before. The result must match type, number and bytes exactly. Loading that result into a
// second fresh state must then pass the loaded checks.
struct StoreCase
{
    const char *name;
    PlcKind kind;
    // Its CellType and ElementNumber may differ from the expected ones. The relay case starts at
    // 0x00 and 9 and must end at 0x40 and 10, so the store rewrites both fields from the dialog.
    PlcCell before;
    // Drives the controls as a user would. Item indices are zero-based, so choosing index 14 in a
    // number list reads back as "15".
    std::function<void(PlcEditState &)> edit;
    quint8 type;
    quint8 number;
    Bytes bytes;
    // Runs against the reader state, never the editor. Each expectation is therefore true only if
    // the load alone restores it.
    std::function<void(const PlcEditState &)> loaded;
};

// Fills operand k of an arithmetic page with a fixed value.
void fixedOperand(PlcEditState &s, C source, C value, const char *text)
{
    // Index 0 is the source choice that every case here pairs with a typed number. The source is
    // chosen first and the value text is set second.
    s.chooseItem(source, 0);
    s.setText(value, loc(text));
}

void operationBlockEdit(PlcEditState &s)
{
    // A baseline for the operation page, shared by both operation cases. The second case overrides
    // the block number and the two contact selections after calling it.
    s.setItemIndex(C::OperationSelect, 0);
    s.chooseItem(C::Operation_Set_Frequency_Selection, 2);
    s.chooseItem(C::Operation_Step_Frequency_Selection, 0);
    // The typed 50.00 is expected as 0x1388, which is 5000, in bytes 10–11. The value is stored in
    // hundredths.
    s.setText(C::OPERATION_STEP_FREQUENCY_VALUE, loc("50.00"));
    // The typed 10.0 is expected as 0x0064, which is 100, in bytes 4–5. The value is stored in
    // tenths.
    s.setText(C::Operation_Accel_Time, loc("10.0"));
    s.setText(C::Operation_Decel_Time, loc("0.0"));
    s.chooseItem(C::Operation_Control_Selection, 0);
    s.chooseItem(C::Operation_Direction_Selection, 0);
}

void multDivEdit(PlcEditState &s)
{
    // Operands 1 and 3 are typed values, 300 and 7. Operand 2 takes index 2 of its source list,
    // which reads back as "Counter Value", with signal index 2.
    s.setItemIndex(C::MDSelect, 0);
    s.chooseItem(C::MD_ErrorCoilSelect, 0);
    fixedOperand(s, C::MD_Preset1, C::MD_Value1, "300");
    s.chooseItem(C::MD_Preset2, 2);
    s.setItemIndex(C::MD_Signal2, 2);
    fixedOperand(s, C::MD_Preset3, C::MD_Value3, "7");
}

void addSubtractEdit(PlcEditState &s)
{
    // Makes the same choices as multDivEdit on the add/subtract controls. The two cases built from
    // these helpers expect identical bytes.
    s.setItemIndex(C::ASSelect, 0);
    s.chooseItem(C::AS_ErrorCoilSelect, 0);
    fixedOperand(s, C::AS_Preset1, C::AS_Value1, "300");
    s.chooseItem(C::AS_Preset2, 2);
    s.setItemIndex(C::AS_Signal2, 2);
    fixedOperand(s, C::AS_Preset3, C::AS_Value3, "7");
}

// Selects timer block index 0 and zero indices for mode, off base and both preset sources. Only
// the on-time base varies, which lets the cases compare bases directly.
void timerOneEdit(PlcEditState &s, int onBase)
{
    s.setItemIndex(C::TimerSelect, 0);
    s.chooseItem(C::TimerMode, 0);
    s.chooseItem(C::TIMER_ON_TIMEBASE, onBase);
    s.chooseItem(C::TIMER_OFF_TIMEBASE, 0);
    s.chooseItem(C::TM_ON_Preset, 0);
    s.chooseItem(C::TM_OFF_Preset, 0);
}

// Each entry runs once with English separators and once with German separators. Texts built with
// loc therefore cover both decimal conventions.
const StoreCase kStoreCases[] = {
    {"TimerPresetInTenths", PlcKind::T, cellOf(0x20, 1, {}),
     [](PlcEditState &s) {
         timerOneEdit(s, 0);
         // 12.3 on the 0.1-second base is expected as 0x7B, which is 123 tenths, in bytes 2–3.
         s.setText(C::TIMER_ON_PRESET_VALUE, loc("12.3"));
         // Leaving the box follows the typing, as focus loss would in the dialog. The loaded text
         // must come back in the same "12.3" form.
         s.leave(C::TIMER_ON_PRESET_VALUE);
     },
     0x20, 1, {0x51, 0, 0x00, 0x7B, 0, 0, 0, 0, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.text(C::TIMER_ON_PRESET_VALUE), loc("12.3"));
         // The time base label carries the number format's decimal separator, so its expected text
         // is built with loc.
         EXPECT_EQ(s.itemText(C::TIMER_ON_TIMEBASE), loc("0.1") + QStringLiteral(" sec."));
         EXPECT_TRUE(s.isEnabled(C::TIMER_ON_PRESET_VALUE));
         EXPECT_EQ(s.text(C::TIMER_ON_EXT2), QStringLiteral("sec."));
     }},
    {"TimerPresetInMinutes", PlcKind::T, cellOf(0x20, 1, {}),
     [](PlcEditState &s) {
         timerOneEdit(s, 2);
         // A whole number contains no separator, so the text is the same in both formats and needs
         // no loc.
         s.setText(C::TIMER_ON_PRESET_VALUE, QStringLiteral("15"));
         s.leave(C::TIMER_ON_PRESET_VALUE);
     },
     0x20, 1, {0x71, 0, 0x00, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.text(C::TIMER_ON_PRESET_VALUE), QStringLiteral("15"));
         EXPECT_EQ(s.itemText(C::TIMER_ON_TIMEBASE), QStringLiteral("1 min."));
         EXPECT_EQ(s.text(C::TIMER_ON_EXT2), QStringLiteral("Min."));
     }},
    {"TimerBaseChangeKeepsTheNumber", PlcKind::T, cellOf(0x20, 1, {}),
     [](PlcEditState &s) {
         timerOneEdit(s, 2);
         s.setText(C::TIMER_ON_PRESET_VALUE, QStringLiteral("15"));
         // The base moves from minutes, index 2, to seconds, index 1. The typed 15 must survive
         // the switch unscaled. The expected bytes differ from the minutes case only in byte 0,
         // 0x61 against 0x71.
         s.chooseItem(C::TIMER_ON_TIMEBASE, 1);
         EXPECT_EQ(s.text(C::TIMER_ON_PRESET_VALUE), QStringLiteral("15"));
     },
     0x20, 1, {0x61, 0, 0x00, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.text(C::TIMER_ON_PRESET_VALUE), QStringLiteral("15"));
         EXPECT_EQ(s.itemText(C::TIMER_ON_TIMEBASE), QStringLiteral("1 sec."));
     }},
    {"TimerThreeOffPresetFromCounterTwo", PlcKind::T, cellOf(0x20, 3, {0, 0, 0, 0, 0x66, 0, 0, 0, 0, 0, 0x81, 0x5A}),
     [](PlcEditState &s) {
         // Block index 2 is timer 3, matching the cell's ElementNumber of 3. Only the off preset
         // takes a source here.
         s.setItemIndex(C::TimerSelect, 2);
         s.chooseItem(C::TimerMode, 6);
         s.chooseItem(C::TIMER_ON_TIMEBASE, 0);
         s.chooseItem(C::TIMER_OFF_TIMEBASE, 0);
         s.chooseItem(C::TM_ON_Preset, 0);
         s.chooseItem(C::TM_OFF_Preset, 2);
         // Signal index 1 reads back as "2". After loading, the off preset box stays visible but
         // disabled, because its value comes from the counter rather than from typing.
         s.setItemIndex(C::TMR_OFF_PRESET_Signal, 1);
     },
     0x20, 3, {0x57, 0, 0, 0, 0x66, 0x21, 0, 0, 0, 0, 0x85, 0x5A},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::TM_OFF_Preset), QStringLiteral("Counter Value"));
         EXPECT_EQ(s.itemText(C::TMR_OFF_PRESET_Signal), QStringLiteral("2"));
         // Bytes 4 and 11 of the starting cell, 0x66 and 0x5A, are expected unchanged. This shows
         // the store writes only its own fields.
         EXPECT_FALSE(s.isEnabled(C::TIMER_OFF_PRESET_VALUE));
         EXPECT_TRUE(s.isVisible(C::TIMER_OFF_PRESET_VALUE));
         EXPECT_EQ(s.text(C::TimeModeLabel), QStringLiteral("Flash timer mode 3"));
     }},
    {"TimerPresetFromSignalFive", PlcKind::T, cellOf(0x20, 1, {0, 0, 0xAA, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
     [](PlcEditState &s) {
         timerOneEdit(s, 0);
         // With the on preset coming from a signal, the typed-value box stays disabled after
         // loading and shows zero, loc("0.0").
         s.chooseItem(C::TM_ON_Preset, 3);
         s.setItemIndex(C::TMR_ON_PRESET_Signal, 4);
     },
     0x20, 1, {0x59, 0, 0xAA, 0x35, 0, 0, 0, 0, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::TM_ON_Preset), QStringLiteral("Signal Value"));
         EXPECT_EQ(s.itemText(C::TMR_ON_PRESET_Signal), QStringLiteral("5"));
         EXPECT_EQ(s.text(C::TIMER_ON_PRESET_VALUE), loc("0.0"));
         EXPECT_FALSE(s.isEnabled(C::TIMER_ON_PRESET_VALUE));
         // The TMode radio buttons stay disabled here; the timer-source case below expects
         // TM_ON_TMode1B enabled.
         EXPECT_FALSE(s.isEnabled(C::TM_ON_TMode1A));
     }},
    {"TimerPresetFromTimerFourOff", PlcKind::T, cellOf(0x20, 1, {}),
     [](PlcEditState &s) {
         timerOneEdit(s, 0);
         s.chooseItem(C::TM_ON_Preset, 1);
         // Checking TMode1B must come back checked, with TMode1A unchecked, after the load.
         s.setChecked(C::TM_ON_TMode1B);
         s.setItemIndex(C::TMR_ON_PRESET_Signal, 3);
     },
     0x20, 1, {0x59, 0, 0, 0x13, 0, 0, 0, 0, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::TM_ON_Preset), QStringLiteral("Timer Value"));
         EXPECT_TRUE(s.isChecked(C::TM_ON_TMode1B));
         EXPECT_FALSE(s.isChecked(C::TM_ON_TMode1A));
         EXPECT_TRUE(s.isEnabled(C::TM_ON_TMode1B));
         EXPECT_EQ(s.itemText(C::TMR_ON_PRESET_Signal), QStringLiteral("4"));
     }},
    {"TimerModeTwoResetContact", PlcKind::T, cellOf(0x20, 1, {}),
     [](PlcEditState &s) {
         timerOneEdit(s, 1);
         s.chooseItem(C::TimerMode, 1);
         s.chooseItem(C::TIMER_RESET_SELECTION, 10);  // "M, Internal Coil NC"
         s.setItemIndex(C::TIMER_RESET_INPUT, 14);
         // 9,999 is expected as 0x270F, which is 9999, in bytes 2–3. Loading shows it again with
         // the format's thousands separator.
         s.setText(C::TIMER_ON_PRESET_VALUE, loc("9,999"));
         // The text "NA" is not a number. The final check that no prompt was shown covers this
         // entry as well.
         s.setText(C::TIMER_ON_CURRENT_VALUE, QStringLiteral("NA"));
     },
     0x20, 1, {0x62, 0xCE, 0x27, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::TIMER_RESET_SELECTION), QStringLiteral("M, Internal Coil NC"));
         EXPECT_EQ(s.itemText(C::TIMER_RESET_INPUT), QStringLiteral("15"));
         EXPECT_TRUE(s.isEnabled(C::TIMER_RESET_INPUT));
         EXPECT_EQ(s.text(C::TIMER_ON_PRESET_VALUE), loc("9,999"));
     }},
    {"RelayTwoSet", PlcKind::Q, cellOf(0x00, 9, {0x55, 0x77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
     [](PlcEditState &s) {
         // Byte 1 of the starting cell, 0x77, is expected to survive, while byte 0, 0x55, is
         // cleared. The load must also restore page 0 and the C001 check.
         s.setItemIndex(C::CoilSelect, 1);
         s.setChecked(C::Coil_Output2);
     },
     0x40, 10, {0, 0x77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemIndex(C::CoilSelect), 1);
         EXPECT_TRUE(s.isChecked(C::Coil_Output2));
         EXPECT_FALSE(s.isChecked(C::Coil_Output1));
         EXPECT_EQ(s.page(), 0);
         EXPECT_TRUE(s.isChecked(C::C001));
     }},
    {"InternalCoilFifteenPulse", PlcKind::M, cellOf(0x10, 1, {0, 0x77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
     [](PlcEditState &s) {
         // Index 14 is expected both as byte 0 (14) and as element number 15. Type 0x10 becomes
         // 0xD0.
         s.setItemIndex(C::FlagSelect, 14);
         s.setChecked(C::Flag_Output4);
     },
     0xD0, 15, {14, 0x77, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::FlagSelect), QStringLiteral("15"));
         EXPECT_EQ(s.text(C::FlagCount), QStringLiteral("15"));
         EXPECT_TRUE(s.isChecked(C::Flag_Output4));
         EXPECT_TRUE(s.isChecked(C::C002));
     }},
    {"CounterPresetFromAddSubtractThree", PlcKind::C,
     cellOf(0x60, 1, {0x33, 0, 0, 0, 0x12, 0x34, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE}),
     [](PlcEditState &s) {
         s.setItemIndex(C::CounterSelect, 0);
         s.chooseItem(C::Countermode, 0);
         // After loading, index 4 of the preset source reads back as "Add/Subtract Value", and
         // signal index 2 reads back as "3".
         s.chooseItem(C::Counter_Preset, 4);
         s.setItemIndex(C::Counter_Preset_Signal, 2);
         s.chooseItem(C::Counter_Direction_Selection, 1);
         s.setItemIndex(C::Counter_Direction_Input, 5);
         s.chooseItem(C::Counter_Reset_Selection, 0);
         // 1,234 is expected as 0x04D2 in bytes 6–7. The starting 0xEE bytes 8–11 are expected
         // unchanged.
         s.setText(C::COUNTER_CURRENT_VALUE, loc("1,234"));
     },
     0x60, 1, {0, 0x09, 0x15, 0, 0, 0x42, 0x04, 0xD2, 0xEE, 0xEE, 0xEE, 0xEE},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::Counter_Preset), QStringLiteral("Add/Subtract Value"));
         EXPECT_EQ(s.itemText(C::Counter_Preset_Signal), QStringLiteral("3"));
         EXPECT_EQ(s.text(C::COUNTER_PRESET_VALUE), QStringLiteral("0"));
         EXPECT_FALSE(s.isEnabled(C::COUNTER_PRESET_VALUE));
         EXPECT_EQ(s.itemText(C::Counter_Direction_Selection), QStringLiteral("I, Input NO"));
         EXPECT_EQ(s.itemText(C::Counter_Direction_Input), QStringLiteral("6"));
         EXPECT_EQ(s.text(C::COUNTER_CURRENT_VALUE), loc("1,234"));
     }},
    {"ComparatorLimits", PlcKind::G, cellOf(0xA0, 2, {0, 0, 0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}),
     [](PlcEditState &s) {
         s.setItemIndex(C::CompareASelect, 1);
         s.chooseItem(C::Compare_A_mode, 2);
         s.chooseItem(C::Compare_Preset, 2);
         s.setItemIndex(C::Compare_Preset_Signal, 0);
         s.chooseItem(C::Compare_Upper_Preset, 0);
         // 650.00 is expected as 0xFDE8, which is 65000 hundredths, in bytes 2–3. The typed 0.5 is
         // expected as 0x0032, which is 50, in bytes 4–5, and it reloads as "0.50".
         s.setText(C::COMPARE_A_UPPER_LIMIT, loc("650.00"));
         s.leave(C::COMPARE_A_UPPER_LIMIT);
         s.chooseItem(C::Compare_Lower_Preset, 0);
         // The lower limit is typed with one decimal but loaded with two. This shows the reloaded
         // text is formatted from the stored number, not echoed from the typed text.
         s.setText(C::COMPARE_A_LOWER_LIMIT, loc("0.5"));
         s.leave(C::COMPARE_A_LOWER_LIMIT);
     },
     0xA0, 2, {0x03, 0x31, 0xFD, 0xE8, 0x00, 0x32, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.text(C::COMPARE_A_UPPER_LIMIT), loc("650.00"));
         EXPECT_EQ(s.text(C::COMPARE_A_LOWER_LIMIT), loc("0.50"));
         EXPECT_EQ(s.itemText(C::Compare_Preset), QStringLiteral("Signal Value"));
         EXPECT_EQ(s.itemText(C::Compare_Preset_Signal), QStringLiteral("1"));
         EXPECT_EQ(s.text(C::Compare_A_ModeLabel), QStringLiteral("Lower limit <= Current value <= Upper limit."));
         EXPECT_TRUE(s.isEnabled(C::COMPARE_A_UPPER_LIMIT));
         EXPECT_TRUE(s.isEnabled(C::COMPARE_A_LOWER_LIMIT));
     }},
    {"ComparatorUpperLimitFromMultiplyDivide", PlcKind::G, cellOf(0xA0, 1, {0, 0, 0x77, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
     [](PlcEditState &s) {
         s.setItemIndex(C::CompareASelect, 0);
         s.chooseItem(C::Compare_A_mode, 1);
         // Source index 0 here reads back as "Timer Value", while in the timer cases index 0 is
         // the typed value. Indices are list-specific, so each case's own readback is the
         // reference.
         s.chooseItem(C::Compare_Preset, 0);
         s.setChecked(C::CMP_01_TMode1B);
         s.setItemIndex(C::Compare_Preset_Signal, 7);
         // Upper limit index 5 is "Multiply/Divide Value", with signal index 3. The upper box then
         // reloads disabled, showing 0.00.
         s.chooseItem(C::Compare_Upper_Preset, 5);
         s.setItemIndex(C::Compare_Upper_Preset_Signal, 3);
         s.chooseItem(C::Compare_Lower_Preset, 0);
         // Text set without leaving the box must still be stored. The expected lower-limit bytes
         // 4–5 are zero, matching "0.00".
         s.setText(C::COMPARE_A_LOWER_LIMIT, loc("0.00"));
     },
     0xA0, 1, {0x12, 0x17, 0x00, 0x53, 0, 0, 0, 0, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::Compare_Preset), QStringLiteral("Timer Value"));
         EXPECT_TRUE(s.isChecked(C::CMP_01_TMode1B));
         EXPECT_EQ(s.itemText(C::Compare_Preset_Signal), QStringLiteral("8"));
         EXPECT_EQ(s.itemText(C::Compare_Upper_Preset), QStringLiteral("Multiply/Divide Value"));
         EXPECT_EQ(s.itemText(C::Compare_Upper_Preset_Signal), QStringLiteral("4"));
         EXPECT_EQ(s.text(C::COMPARE_A_UPPER_LIMIT), loc("0.00"));
         EXPECT_FALSE(s.isEnabled(C::COMPARE_A_UPPER_LIMIT));
         EXPECT_FALSE(s.isEnabled(C::Compare_Lower_Preset));
     }},
    {"OperationReferencesAndAcceleration", PlcKind::F,
     cellOf(0x30, 1, {0x99, 0xFF, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0, 0}), operationBlockEdit, 0x30, 1,
     {0x99, 0x02, 0, 0, 0x00, 0x64, 0, 0, 0x00, 0x34, 0x13, 0x88},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::Operation_Set_Frequency_Selection), QStringLiteral("V4: AI2 Input"));
         EXPECT_EQ(s.text(C::OPERATION_SET_FREQUENCY_VALUE), loc("0.00"));
         EXPECT_EQ(s.itemText(C::Operation_Step_Frequency_Selection), QStringLiteral("Preset Value"));
         EXPECT_EQ(s.text(C::OPERATION_STEP_FREQUENCY_VALUE), loc("50.00"));
         EXPECT_EQ(s.text(C::Operation_Accel_Time), loc("10.0"));
         EXPECT_EQ(s.text(C::Operation_Decel_Time), loc("0.0"));
     }},
    {"OperationComparatorContactKeepsItsNumbering", PlcKind::F, cellOf(0x30, 4, {}),
     [](PlcEditState &s) {
         operationBlockEdit(s);
         // Overrides the baseline's block index and contact selections after operationBlockEdit
         // has run. The other expected bytes therefore match the previous case from byte 4 onward.
         s.setItemIndex(C::OperationSelect, 3);
         s.chooseItem(C::Operation_Control_Selection, 13);  // "G, CMP Analog NC"
         s.setItemIndex(C::Operation_Control_Input, 2);
         s.chooseItem(C::Operation_Direction_Selection, 6);  // "G, CMP Analog NO", no offset here
         s.setItemIndex(C::Operation_Direction_Input, 2);
     },
     0x30, 4, {0, 0x02, 0xEA, 0x62, 0x00, 0x64, 0, 0, 0x00, 0x34, 0x13, 0x88},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::Operation_Control_Selection), QStringLiteral("G, CMP Analog NC"));
         EXPECT_EQ(s.itemText(C::Operation_Control_Input), QStringLiteral("3"));
         EXPECT_EQ(s.itemText(C::Operation_Direction_Selection), QStringLiteral("G, CMP Analog NO"));
         EXPECT_EQ(s.itemText(C::Operation_Direction_Input), QStringLiteral("3"));
     }},
    {"MultiplyDivideOperands", PlcKind::MD, cellOf(0xB0, 1, {0x1A, 0x07, 0, 0, 0xAB, 0, 0, 0, 1, 2, 3, 4}), multDivEdit,
     0xB0, 1, {0x00, 0x02, 0x01, 0x2C, 0xAB, 0x22, 0x00, 0x07, 1, 2, 3, 4},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::MD_Preset2), QStringLiteral("Counter Value"));
         EXPECT_EQ(s.itemText(C::MD_Signal2), QStringLiteral("3"));
         EXPECT_EQ(s.text(C::MD_Value2), QStringLiteral("0"));
         EXPECT_FALSE(s.isEnabled(C::MD_Value2));
         EXPECT_EQ(s.text(C::MD_Value1), QStringLiteral("300"));
         EXPECT_EQ(s.text(C::MD_Value3), QStringLiteral("7"));
         EXPECT_EQ(s.itemText(C::MD_ErrorCoilSelect), QStringLiteral("Not Used (NOP)"));
         EXPECT_FALSE(s.isEnabled(C::MD_ErrorCoilSignal));
     }},
    {"AddSubtractOperandsAsMultiplyDivide", PlcKind::AS, cellOf(0x70, 1, {0x1A, 0x07, 0, 0, 0xAB, 0, 0, 0, 1, 2, 3, 4}),
     addSubtractEdit, 0x70, 1, {0x00, 0x02, 0x01, 0x2C, 0xAB, 0x22, 0x00, 0x07, 1, 2, 3, 4},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::AS_Signal2), QStringLiteral("3"));
         EXPECT_EQ(s.text(C::AS_Value1), QStringLiteral("300"));
     }},
    {"AddSubtractOperandFromTimerTwoOff", PlcKind::AS, cellOf(0x70, 2, {0, 0, 0x5C, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
     [](PlcEditState &s) {
         s.setItemIndex(C::ASSelect, 1);
         s.chooseItem(C::AS_ErrorCoilSelect, 0);
         s.chooseItem(C::AS_Preset1, 1);
         s.setChecked(C::AS_TMode1B);
         s.setItemIndex(C::AS_Signal1, 1);
         // 0 is expected as zero in bytes 4–5. 65,535 is expected as 0xFFFF in bytes 6–7, the
         // largest value two bytes can hold.
         fixedOperand(s, C::AS_Preset2, C::AS_Value2, "0");
         fixedOperand(s, C::AS_Preset3, C::AS_Value3, "65,535");
     },
     0x70, 2, {0, 0x01, 0x5C, 0x11, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::AS_Preset1), QStringLiteral("Timer Value"));
         EXPECT_TRUE(s.isChecked(C::AS_TMode1B));
         EXPECT_EQ(s.itemText(C::AS_Signal1), QStringLiteral("2"));
         EXPECT_EQ(s.text(C::AS_Value3), loc("65,535"));
     }},
    {"ErrorCoilFifteen", PlcKind::AS, cellOf(0x70, 1, {}),
     [](PlcEditState &s) {
         addSubtractEdit(s);
         s.chooseItem(C::AS_ErrorCoilSelect, 1);
         // Signal index 14 reads back as "15", and the error-coil signal list is enabled once a
         // coil type other than index 0 is chosen.
         s.setItemIndex(C::AS_ErrorCoilSignal, 14);
     },
     0x70, 1, {0x1E, 0x02, 0x01, 0x2C, 0, 0x22, 0x00, 0x07, 0, 0, 0, 0},
     [](const PlcEditState &s) {
         EXPECT_EQ(s.itemText(C::AS_ErrorCoilSelect), QStringLiteral("M - Coil"));
         EXPECT_EQ(s.itemText(C::AS_ErrorCoilSignal), QStringLiteral("15"));
         EXPECT_TRUE(s.isEnabled(C::AS_ErrorCoilSignal));
     }},
};

// plc and prompt are members, so each parameter combination gets fresh ones. Both the editor and
// the reader share them.
class PlcEditStore : public ::testing::TestWithParam<std::tuple<Separators, StoreCase>>
{
protected:
    PlcState plc;
    ScriptedPrompt prompt;
};

TEST_P(PlcEditStore, WritesTheBytesAndLoadsThemBack)
{
    const auto &[separators, c] = GetParam();
    // Held for the whole test body, so loc and the dialog's parsing and formatting both see the
    // chosen separators.
    NumberFormatScope scope(separators);
    PlcEditState editor(plc, prompt);
    // Puts the controls into their shown-dialog starting state before any case edits apply.
    editor.ResetForShow();
    c.edit(editor);
    // A copy, so the case table's before cell stays the same for the second separator run.
    PlcCell cell = c.before;
    // A marker that no store is expected to touch. Its survival shows the store leaves CellSymbol
    // alone.
    cell.CellSymbol = QStringLiteral("kept");
    // A failed store stops the test here, so the byte checks never compare a half-written cell.
    ASSERT_TRUE(storeKind(editor, c.kind, cell));
    EXPECT_EQ(cell.CellType, c.type);
    EXPECT_EQ(cell.ElementNumber, c.number);
    // Comparing hex text rather than arrays makes a failure print all twelve bytes side by side.
    EXPECT_EQ(hexBytes(cell.DataBytes), hexBytes(c.bytes));
    EXPECT_EQ(cell.CellSymbol, QStringLiteral("kept"));

    // A separate state, so the loaded checks cannot pass on values left over in the editor's
    // controls.
    PlcEditState reader(plc, prompt);
    reader.ResetForShow();
    loadKind(reader, c.kind, cell);
    c.loaded(reader);
    // The shared prompt has recorded any text shown by the store or the load. An empty list means
    // every step of the round trip ran without prompting.
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
}

// The test name is the separator name followed by the case name, giving each pair a unique
// readable name.
INSTANTIATE_TEST_SUITE_P(Cases, PlcEditStore,
                         ::testing::Combine(::testing::Values(Separators::English, Separators::German),
                                            ::testing::ValuesIn(kStoreCases)),
                         [](const auto &info) {
                             return std::string(separatorsName(std::get<0>(info.param))) +
                                    std::get<1>(info.param).name;
                         });

// ---- Rounding ------------------------------------------------------------------------------------

struct TieCase
{
    // The box gets the typed text, and the word read at wordIndex after storing must equal word.
    // Matching store cases show the same field at those bytes; for example, the timer on preset
    // 0x7B sits in bytes 2–3.
    const char *name;
    PlcKind kind;
    C box;
    const char *typed;
    int wordIndex;
    quint16 word;
};

const TieCase kTieCases[] = {
    {"TimerTenthsHalfDown", PlcKind::T, C::TIMER_ON_PRESET_VALUE, "0.25", 2, 2},
    {"TimerTenthsHalfUp", PlcKind::T, C::TIMER_ON_PRESET_VALUE, "0.35", 2, 4},
    {"TimerCurrentHalfDown", PlcKind::T, C::TIMER_ON_CURRENT_VALUE, "0.45", 6, 4},
    {"CounterPresetHalfDown", PlcKind::C, C::COUNTER_PRESET_VALUE, "2.5", 4, 2},
    {"CounterPresetHalfUp", PlcKind::C, C::COUNTER_PRESET_VALUE, "3.5", 4, 4},
    {"ComparatorUpperHalfDown", PlcKind::G, C::COMPARE_A_UPPER_LIMIT, "0.125", 2, 12},
    {"ComparatorLowerHalfUp", PlcKind::G, C::COMPARE_A_LOWER_LIMIT, "0.135", 4, 14},
    {"OperationAccelerationHalfDown", PlcKind::F, C::Operation_Accel_Time, "0.25", 4, 2},
    {"OperationFrequencyHalfUp", PlcKind::F, C::OPERATION_STEP_FREQUENCY_VALUE, "0.015", 10, 2},
    {"AddSubtractHalfAway", PlcKind::AS, C::AS_Value1, "2.5", 2, 3},
    {"AddSubtractHalfAwayOdd", PlcKind::AS, C::AS_Value2, "3.5", 4, 4},
    {"MultiplyDivideHalfAway", PlcKind::MD, C::MD_Value3, "0.5", 6, 1},
    {"MultiplyDivideBelowHalf", PlcKind::MD, C::MD_Value1, "0.4999", 2, 0},
    {"AddSubtractKeepsLowBits", PlcKind::AS, C::AS_Value1, "65536", 2, 0},
    {"TimerKeepsLowBits", PlcKind::T, C::TIMER_ON_PRESET_VALUE, "6553.7", 2, 1},
};

class PlcEditRounding : public ::testing::TestWithParam<std::tuple<Separators, TieCase>>
{
protected:
    PlcState plc;
    ScriptedPrompt prompt;
};

TEST_P(PlcEditRounding, RoundsByTheKindsRule)
{
    const auto &[separators, c] = GetParam();
    NumberFormatScope scope(separators);
    PlcEditState editor(plc, prompt);
    editor.ResetForShow();
    // Only this box is typed. Every other control keeps its ResetForShow state.
    editor.setText(c.box, loc(c.typed));
    // A default cell, since only the one word at wordIndex is checked.
    PlcCell cell;
    ASSERT_TRUE(storeKind(editor, c.kind, cell));
    EXPECT_EQ(ReadPlcWord(cell.DataBytes, c.wordIndex), c.word);
}

// Each tie case runs under both separator sets, so the rounding does not depend on how the decimal
// point is written.
INSTANTIATE_TEST_SUITE_P(Cases, PlcEditRounding,
                         ::testing::Combine(::testing::Values(Separators::English, Separators::German),
                                            ::testing::ValuesIn(kTieCases)),
                         [](const auto &info) {
                             return std::string(separatorsName(std::get<0>(info.param))) +
                                    std::get<1>(info.param).name;
                         });

} // namespace
