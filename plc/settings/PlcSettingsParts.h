#pragma once

// The parts the coil dialog's pages are made of, and the base of each page's settings: a contact
// chosen by kind and number, an operand that is a typed value or comes from another element, the
// number formats of the value boxes, and the load, store and check pieces every page shares. A
// page's settings live in the dialog's controls (PlcDialogControls); its class holds the rules that
// fill them from a cell's twelve setting bytes, write them back and keep them consistent.

#include "model/Currency.h"
#include "plc/settings/PlcBlockSettings.h"
#include "plc/ladder/PlcCell.h"
#include "plc/settings/PlcControl.h"
#include "plc/settings/PlcDialogControls.h"
#include "plc/settings/PlcValueChecks.h"

class PlcState;

namespace q740 {

class IPrompt;

// The controls of one operand that may come from another element.
struct PlcOperandControls
{
    PlcControl source;
    PlcControl number;
    PlcControl value;  // PlcControl::Count for the compared value, which has none
    PlcControl on;     // "1-6, 7 (On)"
    PlcControl off;    // "7 (Off)"
    bool compared;     // the compared value's combo lacks "Preset Value"
};

// A contact chosen by kind and number.
struct PlcContactControls
{
    PlcControl kind;
    PlcControl number;
};

// Every operand and contact of the pages.
namespace PlcOperands {
using C = PlcControl;
inline constexpr PlcOperandControls TimerOn{C::TM_ON_Preset, C::TMR_ON_PRESET_Signal, C::TIMER_ON_PRESET_VALUE,
                                            C::TM_ON_TMode1A, C::TM_ON_TMode1B, false};
inline constexpr PlcOperandControls TimerOff{C::TM_OFF_Preset, C::TMR_OFF_PRESET_Signal, C::TIMER_OFF_PRESET_VALUE,
                                             C::TM_OFF_TMode1A, C::TM_OFF_TMode1B, false};
inline constexpr PlcOperandControls CounterPreset{C::Counter_Preset, C::Counter_Preset_Signal,
                                                  C::COUNTER_PRESET_VALUE, C::CTR_ON_TMode1A, C::CTR_ON_TMode1B,
                                                  false};
inline constexpr PlcOperandControls Compared{C::Compare_Preset, C::Compare_Preset_Signal, C::Count,
                                             C::CMP_01_TMode1A, C::CMP_01_TMode1B, true};
inline constexpr PlcOperandControls UpperLimit{C::Compare_Upper_Preset, C::Compare_Upper_Preset_Signal,
                                               C::COMPARE_A_UPPER_LIMIT, C::CMP_02_TMode1A, C::CMP_02_TMode1B,
                                               false};
inline constexpr PlcOperandControls LowerLimit{C::Compare_Lower_Preset, C::Compare_Lower_Preset_Signal,
                                               C::COMPARE_A_LOWER_LIMIT, C::CMP_03_TMode1A, C::CMP_03_TMode1B,
                                               false};
inline constexpr PlcOperandControls AddSubtract[3] = {
    {C::AS_Preset1, C::AS_Signal1, C::AS_Value1, C::AS_TMode1A, C::AS_TMode1B, false},
    {C::AS_Preset2, C::AS_Signal2, C::AS_Value2, C::AS_TMode2A, C::AS_TMode2B, false},
    {C::AS_Preset3, C::AS_Signal3, C::AS_Value3, C::AS_TMode3A, C::AS_TMode3B, false},
};
inline constexpr PlcOperandControls MultDiv[3] = {
    {C::MD_Preset1, C::MD_Signal1, C::MD_Value1, C::MD_TMode1A, C::MD_TMode1B, false},
    {C::MD_Preset2, C::MD_Signal2, C::MD_Value2, C::MD_TMode2A, C::MD_TMode2B, false},
    {C::MD_Preset3, C::MD_Signal3, C::MD_Value3, C::MD_TMode3A, C::MD_TMode3B, false},
};
inline constexpr PlcOperandControls All[] = {TimerOn,        TimerOff,       CounterPreset,  Compared,
                                             UpperLimit,     LowerLimit,     AddSubtract[0], AddSubtract[1],
                                             AddSubtract[2], MultDiv[0],     MultDiv[1],     MultDiv[2]};

inline constexpr PlcContactControls TimerReset{C::TIMER_RESET_SELECTION, C::TIMER_RESET_INPUT};
inline constexpr PlcContactControls CounterDirection{C::Counter_Direction_Selection, C::Counter_Direction_Input};
inline constexpr PlcContactControls CounterReset{C::Counter_Reset_Selection, C::Counter_Reset_Input};
inline constexpr PlcContactControls OperationDirection{C::Operation_Direction_Selection,
                                                       C::Operation_Direction_Input};
inline constexpr PlcContactControls OperationControl{C::Operation_Control_Selection, C::Operation_Control_Input};
} // namespace PlcOperands

// The output options "Normal", "Set", "Reset", "Pulse" of the relay and internal coil pages.
inline constexpr PlcControl PlcCoilOutputs[4] = {PlcControl::Coil_Output1, PlcControl::Coil_Output2,
                                                 PlcControl::Coil_Output3, PlcControl::Coil_Output4};
inline constexpr PlcControl PlcFlagOutputs[4] = {PlcControl::Flag_Output1, PlcControl::Flag_Output2,
                                                 PlcControl::Flag_Output3, PlcControl::Flag_Output4};

// ---- Numbers of the value boxes -------------------------------------------------------------------

// A value read from a box: text that is no number reads as 0.
Currency PlcBoxNumber(const QString &text);
// value × scale rounded to a whole number, halves to the even one.
qint64 PlcScaledHalfEven(const QString &text, qint64 scale);
// A 16-bit value divided by 10^divisorDecimals, shown with decimals decimals.
QString PlcWordText(quint16 word, int divisorDecimals, int decimals);
// A zero shown with decimals decimals.
QString PlcZeroText(int decimals);

// What a function-block page shows first for a cell: the page, the block's type code with the
// message for a cell of another code, and the combo (and display, Count: none) of its number.
struct PlcBlockIdentity
{
    int page;
    quint8 code;
    const char *typeError;
    PlcControl select;
    PlcControl display;
    int selectedEntry;
};

// The four blocks that load their page alike.
namespace PlcBlocks {
extern const PlcBlockIdentity Timer;
extern const PlcBlockIdentity Counter;
extern const PlcBlockIdentity Comparator;
extern const PlcBlockIdentity Operation;
} // namespace PlcBlocks

// ---- The base of a page's settings ----------------------------------------------------------------

class PlcPageSettings
{
public:
    PlcPageSettings(PlcDialogControls &controls, PlcState &plc, IPrompt &prompt);
    virtual ~PlcPageSettings() = default;
    PlcPageSettings(const PlcPageSettings &) = delete;
    PlcPageSettings &operator=(const PlcPageSettings &) = delete;

    // The layout's fixed lists and captions of the page, as the dialog is created.
    virtual void init() = 0;
    // What showing the dialog sets again on the page before a cell is loaded.
    virtual void resetForShow() = 0;
    // Fills the page from a cell; a cell of another kind shows its message (the coils end silently).
    virtual void load(const PlcCell &cell) = 0;
    // Writes the page into a cell; false when its number combo selects nothing.
    virtual bool store(PlcCell &cell) = 0;

protected:
    void message(const QString &text);
    // The number combo, the SelectedElement entry and the display (Count: none) on number.
    void selectNumber(PlcControl combo, PlcControl display, int selectedEntry, int number);
    // Shows the block's page and, for a cell of its code, selects the cell's number; false, with
    // the type error, for a cell of another code.
    bool loadBlock(const PlcCell &cell, const PlcBlockIdentity &block);
    // The mode of three bits into combo; mode 0 is refused with modeError and shows the first mode.
    void loadMode(PlcControl combo, int mode, const char *modeError);
    // Clamps a box being left into its range.
    void checkBox(PlcControl box, const PlcValueRange &range);

    // The layout's lists of a contact and of an operand, before the first change handler runs.
    void initContact(const PlcContactControls &contact);
    void initOperand(const PlcOperandControls &operand);
    // The kind combo's change handler: rebuild the number list for the chosen kind.
    void contactKindChanged(const PlcContactControls &contact);
    // A contact reference byte into the controls, and back (-1: nothing to write).
    void loadContact(const PlcContactControls &contact, quint8 byte, bool comparatorOffset = false);
    int contactByte(const PlcContactControls &contact, bool comparatorOffset = false) const;

    // The PlcSource item of the operand's combo (the compared value's combo lacks the first).
    int sourceItem(const PlcOperandControls &operand) const;
    // The source combo's change handler: rebuild the number list and enable the number or the value.
    void operandSourceChanged(const PlcOperandControls &operand);
    void loadOperandSource(const PlcOperandControls &operand, quint8 byte);
    // An operand from a source byte (fromSource) or showing valueText.
    void loadOperand(const PlcOperandControls &operand, bool fromSource, quint8 sourceByte,
                     const QString &valueText, int zeroDecimals);
    int operandByte(const PlcOperandControls &operand, bool offSense) const;

    PlcDialogControls &m_controls;
    PlcState &m_plc;

private:
    IPrompt &m_prompt;
};

} // namespace q740
