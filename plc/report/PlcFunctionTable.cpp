/*
 * Builds the function-table rows of the PLC report by scanning the ladder's coil column for each
 * element kind and number, then putting the found element's settings into words. For a found cell,
 * the kind's Describe method calls the matching Load on the shared PlcEditState for that rung. It
 * then reads the controls back: checked states, visibility, enabled states, combo indices and
 * texts. Each Load overwrites the edit state, so the order of the AddFunctionRows calls fixes both
 * the row order and which element the state holds at the end. The whole build runs while one
 * PlcDialogControls::Quiet object on the edit controls is alive.
 */
#include "plc/report/PlcFunctionTable.h"

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/settings/PlcEditState.h"
#include "plc/ladder/VarPlc.h"

namespace q740 {

namespace {

using C = PlcControl;
// Separates the lines inside a Settings cell.
const QChar kCr = QLatin1Char('\r');

// Indexed by the Countermode combo's item index 0 to 3; any other index gives no mode line.
constexpr const char *kCounterModes[] = {
    "Clears when max. count is reached and is not stored on power down.",
    "Stops when max. count is reached and is not stored on power down.",
    "Clears when max. count is reached and is stored on power down.",
    "Stops when max. count is reached and is stored on power down.",
};

} // namespace

void PlcFunctionTable::BuildFunctionTable()
{
    using P = PlcFunctionTable;
    // Lives until the function returns, so every Load made through the Describe methods happens
    // under it.
    const PlcDialogControls::Quiet quiet(m_edit.controls());
    // Rows are rebuilt from nothing on each call; the calls below give the table its order: Q, M,
    // T, C, G, F, AS, MD.
    m_rows.clear();
    // Any of the four relay codes matches, so a set, reset or pulse coil still gives its row; n =
    // 2 gives the label "Q2 Coil".
    AddFunctionRows(3, {PlcCode::RelayNormal, PlcCode::RelaySet, PlcCode::RelayReset, PlcCode::RelayPulse}, "Q%1 Coil",
                    &P::DescribeQCoil);
    AddFunctionRows(15,
                    {PlcCode::AuxiliaryNormal, PlcCode::AuxiliarySet, PlcCode::AuxiliaryReset,
                     PlcCode::AuxiliaryPulse},
                    "M%1 I-Coil", &P::DescribeMCoil);
    AddFunctionRows(8, {PlcCode::TimerBlock}, "T%1 Timer", &P::DescribeTimerBlock);
    AddFunctionRows(8, {PlcCode::CounterBlock}, "C%1 Counter", &P::DescribeCounterBlock);
    AddFunctionRows(8, {PlcCode::ComparatorBlock}, "G%1 CMP A.", &P::DescribeCompareBlock);
    AddFunctionRows(8, {PlcCode::OperationBlock}, "F%1 Operation", &P::DescribeOperationBlock);
    AddFunctionRows(4, {PlcCode::AddSubtractBlock}, "AS%1 Add/Subtract", &P::DescribeAddSubtractBlock);
    AddFunctionRows(4, {PlcCode::MultDivBlock}, "MD%1 Mult/Divide", &P::DescribeMultDivBlock);
}

void PlcFunctionTable::AddFunctionRows(int count, std::initializer_list<quint8> codes, const char *pattern,
                                       Describe describe)
{
    // The first code decides for the whole list, so relay and non-relay codes must not be mixed in
    // one call.
    const bool relay = PlcCode::IsRelayCoilCode(*codes.begin());
    for (int n = 1; n <= count; ++n) {
        // Relay coils are stored under numbers starting at FirstRelayCoil, so n = 1 is looked for
        // as FirstRelayCoil and n = 3 as FirstRelayCoil + 2; the row label still uses n.
        const int wanted = relay ? n + PlcCode::FirstRelayCoil - 1 : n;
        // Rungs are searched from 1 upward and the break stops at the first match, so a number
        // used in several rungs is described from its first rung and an unused number adds no row.
        for (int rung = 1; rung <= LadderModel::kRungCount; ++rung) {
            const PlcCell &cell = m_plc.LadderCells.cell(rung, LadderModel::kCoilColumn);
            // Number and code must both match: a timer 1 cell does not satisfy the counter 1
            // search.
            if (cell.ElementNumber != wanted || std::find(codes.begin(), codes.end(), cell.CellType) == codes.end())
                continue;
            // The describe call loads this rung into m_edit before reading it, so the row's
            // settings and symbol come from the same cell.
            m_rows.append({QString::fromLatin1(pattern).arg(n), (this->*describe)(rung), cell.CellSymbol});
            break;
        }
    }
}

// Set, Reset and Pulse are checked in that order and the first checked one wins; with none checked
// the coil counts as normal.
QString PlcFunctionTable::DescribeQCoil(int rung)
{
    m_edit.LoadQCoil(rung, LadderModel::kCoilColumn);
    if (m_edit.isChecked(C::Coil_Output2))
        return QStringLiteral("Set Operation");
    if (m_edit.isChecked(C::Coil_Output3))
        return QStringLiteral("Reset Operation");
    if (m_edit.isChecked(C::Coil_Output4))
        return QStringLiteral("Pulse Operation");
    return QStringLiteral("Normal Operation");
}

QString PlcFunctionTable::DescribeMCoil(int rung)
{
    // Same scheme as the relay coil on the Flag controls, except that the unchecked case reads
    // "Internal Coil".
    m_edit.LoadMCoil(rung, LadderModel::kCoilColumn);
    if (m_edit.isChecked(C::Flag_Output2))
        return QStringLiteral("Set Operation");
    if (m_edit.isChecked(C::Flag_Output3))
        return QStringLiteral("Reset Operation");
    if (m_edit.isChecked(C::Flag_Output4))
        return QStringLiteral("Pulse Operation");
    return QStringLiteral("Internal Coil");
}

namespace {

// A combo's selected item, else the control's text.
QString value(const PlcEditState &edit, C c)
{
    // A control with no items counts as a text field and gives its text; one with items gives the
    // selected item's text.
    return edit.control(c).items.isEmpty() ? edit.text(c) : edit.itemText(c);
}

QString source(const PlcEditState &edit, C choice, C number)
{
    // A choice showing "X" with a number showing "3" gives "X #3".
    return value(edit, choice) + QStringLiteral(" #") + value(edit, number);
}

// The typed value when the choice is on item 0 or on none, else the source.
QString operand(const PlcEditState &edit, C choice, const QString &typed, C number)
{
    // An index of -1 (nothing chosen) or 0 both mean a typed constant.
    return edit.itemIndex(choice) <= 0 ? typed : source(edit, choice, number);
}

} // namespace

QString PlcFunctionTable::DescribeTimerBlock(int rung)
{
    m_edit.LoadTimerBlock(rung, LadderModel::kCoilColumn);
    const PlcEditState &e = m_edit;
    QString text = value(e, C::TimeModeLabel);
    // The On part is only added when the load left the on-delay timebase visible; its typed form
    // is the preset value, a space and the EXT2 text.
    if (e.isVisible(C::TIMER_ON_TIMEBASE))
        text += QStringLiteral(", On: ") +
                operand(e, C::TM_ON_Preset,
                        value(e, C::TIMER_ON_PRESET_VALUE) + QLatin1Char(' ') + value(e, C::TIMER_ON_EXT2),
                        C::TMR_ON_PRESET_Signal);
    // The Off part follows the same rule on the off-delay controls, so a timer may show On, Off,
    // both or neither.
    if (e.isVisible(C::TIMER_OFF_TIMEBASE))
        text += QStringLiteral(", Off: ") +
                operand(e, C::TM_OFF_Preset,
                        value(e, C::TIMER_OFF_PRESET_VALUE) + QLatin1Char(' ') + value(e, C::TIMER_OFF_EXT2),
                        C::TMR_OFF_PRESET_Signal);
    // The reset source is listed only when a choice past item 0 is selected.
    if (e.itemIndex(C::TIMER_RESET_SELECTION) > 0)
        text += QStringLiteral(", Reset: ") + source(e, C::TIMER_RESET_SELECTION, C::TIMER_RESET_INPUT);
    return text;
}

QString PlcFunctionTable::DescribeCounterBlock(int rung)
{
    m_edit.LoadCounterBlock(rung, LadderModel::kCoilColumn);
    const PlcEditState &e = m_edit;
    QString text;
    const int mode = e.itemIndex(C::Countermode);
    // The guard keeps an index of -1 or above 3 from reading past kCounterModes; the preset line
    // then stands alone.
    if (mode >= 0 && mode < 4)
        text = QLatin1String(kCounterModes[mode]) + kCr;
    text += QStringLiteral("Preset: ") +
            operand(e, C::Counter_Preset, value(e, C::COUNTER_PRESET_VALUE), C::Counter_Preset_Signal);
    // Direction and reset are always listed in source form, even when their choice is on item 0.
    text += QStringLiteral(", Dir: ") + source(e, C::Counter_Direction_Selection, C::Counter_Direction_Input);
    text += QStringLiteral(", Reset: ") + source(e, C::Counter_Reset_Selection, C::Counter_Reset_Input);
    return text;
}

QString PlcFunctionTable::DescribeCompareBlock(int rung)
{
    m_edit.LoadCompareBlock(rung, LadderModel::kCoilColumn);
    const PlcEditState &e = m_edit;
    // The compared value is always given as a source, never as a typed number, on the line after
    // the mode label.
    QString text = value(e, C::Compare_A_ModeLabel) + kCr + source(e, C::Compare_Preset, C::Compare_Preset_Signal);
    // The limits use isEnabled rather than isVisible, so a limit the load disabled is left out.
    if (e.isEnabled(C::Compare_Upper_Preset))
        text += QStringLiteral(", U-Limit: ") + operand(e, C::Compare_Upper_Preset, value(e, C::COMPARE_A_UPPER_LIMIT),
                                                        C::Compare_Upper_Preset_Signal);
    if (e.isEnabled(C::Compare_Lower_Preset))
        text += QStringLiteral(", L-Limit: ") + operand(e, C::Compare_Lower_Preset, value(e, C::COMPARE_A_LOWER_LIMIT),
                                                        C::Compare_Lower_Preset_Signal);
    return text;
}

QString PlcFunctionTable::DescribeOperationBlock(int rung)
{
    m_edit.LoadOperationBlock(rung, LadderModel::kCoilColumn);
    const PlcEditState &e = m_edit;
    const QString hz = QStringLiteral(" Hz");
    const auto frequency = [&e, &hz](C selection, C typed) {
        // On item 0 or none the typed value gets " Hz"; otherwise the selection's item text stands
        // alone, without the " #number" that source adds.
        return e.itemIndex(selection) <= 0 ? value(e, typed) + hz : value(e, selection);
    };
    // Gives text such as "Acc: 2 sec., Decel: 3 sec., FREQ 1: 50 Hz", then a line break and FREQ
    // 2.
    QString text = QStringLiteral("Acc: ") + value(e, C::Operation_Accel_Time) + QStringLiteral(" sec., Decel: ") +
                   value(e, C::Operation_Decel_Time) + QStringLiteral(" sec., ");
    text += QStringLiteral("FREQ 1: ") +
            frequency(C::Operation_Set_Frequency_Selection, C::OPERATION_SET_FREQUENCY_VALUE) + kCr;
    text += QStringLiteral("FREQ 2: ") +
            frequency(C::Operation_Step_Frequency_Selection, C::OPERATION_STEP_FREQUENCY_VALUE);
    if (e.itemIndex(C::Operation_Direction_Selection) > 0)
        text += QStringLiteral(", Dir: ") + source(e, C::Operation_Direction_Selection, C::Operation_Direction_Input);
    if (e.itemIndex(C::Operation_Control_Selection) > 0)
        text += QStringLiteral(", F-Sel: ") + source(e, C::Operation_Control_Selection, C::Operation_Control_Input);
    return text;
}

QString PlcFunctionTable::DescribeAddSubtractBlock(int rung)
{
    m_edit.LoadAddSubtractBlock(rung, LadderModel::kCoilColumn);
    return describeArithmetic(false);
}

QString PlcFunctionTable::DescribeMultDivBlock(int rung)
{
    m_edit.LoadMultiplyDivideBlock(rung, LadderModel::kCoilColumn);
    return describeArithmetic(true);
}

// k picks the row of the three control tables: 0 for add/subtract and 1 for multiply/divide. The
// callers' Load has already filled the controls.
QString PlcFunctionTable::describeArithmetic(bool multiply)
{
    const PlcEditState &e = m_edit;
    const C values[2][3] = {{C::AS_Value1, C::AS_Value2, C::AS_Value3}, {C::MD_Value1, C::MD_Value2, C::MD_Value3}};
    const C presets[2][3] = {{C::AS_Preset1, C::AS_Preset2, C::AS_Preset3},
                             {C::MD_Preset1, C::MD_Preset2, C::MD_Preset3}};
    const C sources[2][3] = {{C::AS_Signal1, C::AS_Signal2, C::AS_Signal3},
                             {C::MD_Signal1, C::MD_Signal2, C::MD_Signal3}};
    const int k = multiply ? 1 : 0;
    QStringList parts;
    // Each of the three values is a typed constant or a source; they are joined as "Value 1: …,
    // Value 2: …, Value 3: …".
    for (int i = 0; i < 3; ++i)
        parts << QStringLiteral("Value %1: ").arg(i + 1) +
                     operand(e, presets[k][i], value(e, values[k][i]), sources[k][i]);
    QString text = parts.join(QStringLiteral(", "));
    const C error = multiply ? C::MD_ErrorCoilSelect : C::AS_ErrorCoilSelect;
    // The error coil is listed only when a choice past item 0 is selected.
    if (e.itemIndex(error) > 0)
        text += QStringLiteral(", Error Coil: ") +
                source(e, error, multiply ? C::MD_ErrorCoilSignal : C::AS_ErrorCoilSignal);
    return text;
}

} // namespace q740
