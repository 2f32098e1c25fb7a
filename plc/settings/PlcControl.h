/*
 * Lists every coil-dialog control once in an X-macro. The PlcControl enum is generated from it
 * here, and the name table in PlcControl.cpp is generated from it too, so a control's enum value
 * is its position in the list. The enum's Count sizes every per-control array, and PlcControlState
 * holds what one control shows.
 */
#pragma once

// The controls of the coil dialog whose state the edit state keeps, under the names the dialog's
// layout gives them: the page control, the kind radios, each page's number combo and display, the
// output options, the settings controls of the function-block pages, the symbol edits and the
// lamps.

#include <QString>
#include <QStringList>

// Order is significant: each entry's position becomes its enum value and its index into the state,
// dirty and name arrays. Inserting or moving an entry therefore renumbers every control after it.
// An entry added here gets its enum value and its layout name at once.
#define Q740_PLC_EDIT_CONTROLS(X)                                                                                    \
    X(OutputControl)                                                                                                 \
    X(C001) X(C002) X(C003) X(C004) X(C005) X(C006) X(C007) X(C008)                                                  \
    /* relay coils */                                                                                                \
    X(CoilSelect) X(Coil_Output1) X(Coil_Output2) X(Coil_Output3) X(Coil_Output4)                                    \
    /* internal coils */                                                                                             \
    X(FlagSelect) X(FlagCount) X(Flag_Output1) X(Flag_Output2) X(Flag_Output3) X(Flag_Output4)                       \
    /* timers */                                                                                                     \
    X(TimerSelect) X(TimerCount) X(TimerMode) X(TimeModeLabel)                                                       \
    X(TIMER_ON_TIMEBASE) X(TIMER_OFF_TIMEBASE) X(TIMER_ON_EXT2) X(TIMER_OFF_EXT2)                                    \
    X(TIMER_ON_LABEL) X(TIMER_OFF_LABEL) X(TIMER_OFF_LABEL2) X(TimerModeOff1)                                        \
    X(TIMER_RESET_SELECTION) X(TIMER_RESET_INPUT)                                                                    \
    X(TIMER_ON_CURRENT_VALUE) X(TIMER_OFF_CURRENT_VALUE) X(TIMER_ON_PRESET_VALUE) X(TIMER_OFF_PRESET_VALUE)          \
    X(TM_ON_Preset) X(TMR_ON_PRESET_Signal) X(TM_ON_TMode1A) X(TM_ON_TMode1B)                                        \
    X(TM_OFF_Preset) X(TMR_OFF_PRESET_Signal) X(TM_OFF_TMode1A) X(TM_OFF_TMode1B)                                    \
    /* counters */                                                                                                   \
    X(CounterSelect) X(CounterCount) X(Countermode) X(CounterModeLabel)                                              \
    X(COUNTER_PRESET_VALUE) X(COUNTER_CURRENT_VALUE)                                                                 \
    X(Counter_Preset) X(Counter_Preset_Signal) X(CTR_ON_TMode1A) X(CTR_ON_TMode1B)                                   \
    X(Counter_Direction_Selection) X(Counter_Direction_Input) X(Counter_Reset_Selection) X(Counter_Reset_Input)      \
    /* analog comparators */                                                                                         \
    X(CompareASelect) X(CMPACount) X(Compare_A_mode) X(Compare_A_ModeLabel) X(COMPARE_A_CURRENT_VALUE)               \
    X(Compare_Preset) X(Compare_Preset_Signal) X(CMP_01_TMode1A) X(CMP_01_TMode1B)                                   \
    X(COMPARE_A_UPPER_LIMIT) X(Compare_Upper_Preset) X(Compare_Upper_Preset_Signal) X(CMP_02_TMode1A)                \
    X(CMP_02_TMode1B)                                                                                                \
    X(COMPARE_A_LOWER_LIMIT) X(Compare_Lower_Preset) X(Compare_Lower_Preset_Signal) X(CMP_03_TMode1A)                \
    X(CMP_03_TMode1B)                                                                                                \
    /* operation blocks */                                                                                           \
    X(OperationSelect) X(OPRCount)                                                                                   \
    X(Operation_Set_Frequency_Selection) X(OPERATION_SET_FREQUENCY_VALUE)                                            \
    X(Operation_Step_Frequency_Selection) X(OPERATION_STEP_FREQUENCY_VALUE)                                          \
    X(Operation_Control_Selection) X(Operation_Control_Input)                                                        \
    X(Operation_Direction_Selection) X(Operation_Direction_Input)                                                    \
    X(Operation_Accel_Time) X(Operation_Decel_Time)                                                                  \
    /* add/subtract blocks */                                                                                        \
    X(ASSelect) X(ASCount) X(AS_ErrorCoilSelect) X(AS_ErrorCoilSignal) X(ADD_SUBTRACT_CURRENT_VALUE)                 \
    X(AS_Value1) X(AS_Preset1) X(AS_Signal1) X(AS_TMode1A) X(AS_TMode1B)                                             \
    X(AS_Value2) X(AS_Preset2) X(AS_Signal2) X(AS_TMode2A) X(AS_TMode2B)                                             \
    X(AS_Value3) X(AS_Preset3) X(AS_Signal3) X(AS_TMode3A) X(AS_TMode3B)                                             \
    /* multiply/divide blocks */                                                                                     \
    X(MDSelect) X(MDCount) X(MD_ErrorCoilSelect) X(MD_ErrorCoilSignal) X(MULT_DIVIDE_CURRENT_VALUE)                  \
    X(MD_Value1) X(MD_Preset1) X(MD_Signal1) X(MD_TMode1A) X(MD_TMode1B)                                             \
    X(MD_Value2) X(MD_Preset2) X(MD_Signal2) X(MD_TMode2A) X(MD_TMode2B)                                             \
    X(MD_Value3) X(MD_Preset3) X(MD_Signal3) X(MD_TMode3A) X(MD_TMode3B)                                             \
    /* the symbol edit of each page */                                                                               \
    X(Coil_Symbol) X(Flag_Symbol) X(Timer_Symbol) X(Counter_Symbol) X(Compare_A_Symbol) X(Operation_Symbol)          \
    X(Add_Subtract_Symbol) X(Mult_Div_Symbol)                                                                        \
    /* lamps (checked: lit): the relay status, one per block number lit while it is free, and one per kind */        \
    /* blinking while none is free */                                                                                \
    X(COIL_STATUS)                                                                                                   \
    X(T1) X(T2) X(T3) X(T4) X(T5) X(T6) X(T7) X(T8)                                                                  \
    X(C1) X(C2) X(C3) X(C4) X(C5) X(C6) X(C7) X(C8)                                                                  \
    X(G1) X(G2) X(G3) X(G4) X(G5) X(G6) X(G7) X(G8)                                                                  \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8)                                                                  \
    X(AS1) X(AS2) X(AS3) X(AS4)                                                                                      \
    X(MD1) X(MD2) X(MD3) X(MD4)                                                                                      \
    X(TIMERS_USED) X(COUNTERS_USED) X(CMPA_USED) X(OPR_USED) X(AS_USED) X(MD_USED)

namespace q740 {

// Expands each list entry into an enumerator of the same name.
#define Q740_PLC_EDIT_CONTROL_ENUM(name) name,
// Count follows the last control, so its value equals the number of entries, with OutputControl at
// 0.
enum class PlcControl : int { Q740_PLC_EDIT_CONTROLS(Q740_PLC_EDIT_CONTROL_ENUM) Count };
#undef Q740_PLC_EDIT_CONTROL_ENUM

// This is the size of the arrays indexed by int(PlcControl); PlcControlName treats any index from
// this value up as unknown.
inline constexpr int kPlcControlCount = int(PlcControl::Count);

// The layout name of a control ("TIMER_ON_PRESET_VALUE").
QString PlcControlName(PlcControl control);

// What the dialog shows of one control. A combo uses items and index (-1: nothing selected), the
// page control index, an edit, label or display text, a radio button its caption and checked, a
// lamp checked for lit.
struct PlcControlState
{
    // The combo's list, into which index points.
    QStringList items;
    // -1 means no item is selected; putIndex keeps the value within -1 .. items.size() - 1.
    int index = -1;
    QString text;
    // Set for a checked radio button or a lit lamp.
    bool checked = false;
    // A fresh state starts enabled and visible.
    bool enabled = true;
    bool visible = true;

    // Compares all six fields member by member.
    bool operator==(const PlcControlState &) const = default;
};

} // namespace q740
