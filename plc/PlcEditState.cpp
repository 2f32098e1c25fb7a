/*
 * Keeps the state of the coil and function-block dialog's controls (items, index, text, enabled,
 * visible, checked) so the logic runs without widgets. Put methods mark a control dirty only on a
 * real change; a Batch counts nesting, and when the outermost one ends, flush emits one
 * controlsChanged listing the dirty controls. Change and exit handlers keep dependent controls
 * consistent, Load methods unpack a ladder cell's type, number and data bytes into a page, and
 * Store methods pack the page back. FormShow prepares the dialog for a rung; F3OKClick checks,
 * stores the cell and updates the shared block marks, symbol and result.
 */
#include "plc/PlcEditState.h"

#include "model/VarDriveNumbers.h"
#include "plc/VarPlc.h"
#include "platform/IPrompt.h"
#include "plc/LadderRules.h"
#include "plc/PlcSymbolRule.h"

#include <algorithm>
#include <initializer_list>

namespace q740 {

using C = PlcControl;
using Operand = PlcEditState::OperandControls;
using Contact = PlcEditState::ContactControls;

namespace {

// Pages of OutputControl.
namespace Page {
// Page numbers are the OutputControl item indexes and index every per-page table below; Count (8)
// sizes those tables, so a new page needs an entry in each.
constexpr int Relay = 0, Auxiliary = 1, Timer = 2, Counter = 3, Comparator = 4, Operation = 5, AddSubtract = 6,
              MultDiv = 7, Count = 8;
}

// One kind radio per page in page order; radioGroups makes them one group, so checking one
// unchecks the other seven.
constexpr C kKindRadios[Page::Count] = {C::C001, C::C002, C::C003, C::C004, C::C005, C::C006, C::C007, C::C008};
// Output mode radios in the order Normal, Set, Reset, Pulse, matching the code arrays of
// StoreQCoil and StoreMCoil and the cell type's top two bits read by the loads.
constexpr C kCoilOutputs[4] = {C::Coil_Output1, C::Coil_Output2, C::Coil_Output3, C::Coil_Output4};
constexpr C kFlagOutputs[4] = {C::Flag_Output1, C::Flag_Output2, C::Flag_Output3, C::Flag_Output4};

// Each operand lists its source combo, number combo, value box, on and off radios, and whether it
// is the compared value.
constexpr Operand kTimerOnPreset{C::TM_ON_Preset, C::TMR_ON_PRESET_Signal, C::TIMER_ON_PRESET_VALUE,
                                 C::TM_ON_TMode1A, C::TM_ON_TMode1B, false};
constexpr Operand kTimerOffPreset{C::TM_OFF_Preset, C::TMR_OFF_PRESET_Signal, C::TIMER_OFF_PRESET_VALUE,
                                  C::TM_OFF_TMode1A, C::TM_OFF_TMode1B, false};
constexpr Operand kCounterPreset{C::Counter_Preset, C::Counter_Preset_Signal, C::COUNTER_PRESET_VALUE,
                                 C::CTR_ON_TMode1A, C::CTR_ON_TMode1B, false};
// The compared value has no value box (Count) and its source combo lacks the preset-value item,
// which is why sourceItem and loadOperandSource shift its index by one.
constexpr Operand kComparedValue{C::Compare_Preset, C::Compare_Preset_Signal, C::Count,
                                 C::CMP_01_TMode1A, C::CMP_01_TMode1B, true};
constexpr Operand kUpperLimit{C::Compare_Upper_Preset, C::Compare_Upper_Preset_Signal, C::COMPARE_A_UPPER_LIMIT,
                              C::CMP_02_TMode1A, C::CMP_02_TMode1B, false};
constexpr Operand kLowerLimit{C::Compare_Lower_Preset, C::Compare_Lower_Preset_Signal, C::COMPARE_A_LOWER_LIMIT,
                              C::CMP_03_TMode1A, C::CMP_03_TMode1B, false};
constexpr Operand kAddSubtractOperands[3] = {
    {C::AS_Preset1, C::AS_Signal1, C::AS_Value1, C::AS_TMode1A, C::AS_TMode1B, false},
    {C::AS_Preset2, C::AS_Signal2, C::AS_Value2, C::AS_TMode2A, C::AS_TMode2B, false},
    {C::AS_Preset3, C::AS_Signal3, C::AS_Value3, C::AS_TMode3A, C::AS_TMode3B, false},
};
constexpr Operand kMultDivOperands[3] = {
    {C::MD_Preset1, C::MD_Signal1, C::MD_Value1, C::MD_TMode1A, C::MD_TMode1B, false},
    {C::MD_Preset2, C::MD_Signal2, C::MD_Value2, C::MD_TMode2A, C::MD_TMode2B, false},
    {C::MD_Preset3, C::MD_Signal3, C::MD_Value3, C::MD_TMode3A, C::MD_TMode3B, false},
};
// All twelve operands, used to fill their combos at construction and to form one on/off radio
// group each.
constexpr Operand kAllOperands[] = {kTimerOnPreset,          kTimerOffPreset,         kCounterPreset,
                                    kComparedValue,          kUpperLimit,             kLowerLimit,
                                    kAddSubtractOperands[0], kAddSubtractOperands[1], kAddSubtractOperands[2],
                                    kMultDivOperands[0],     kMultDivOperands[1],     kMultDivOperands[2]};

// Each contact pairs a kind combo with a number combo whose list depends on the kind chosen.
constexpr Contact kTimerReset{C::TIMER_RESET_SELECTION, C::TIMER_RESET_INPUT};
constexpr Contact kCounterDirection{C::Counter_Direction_Selection, C::Counter_Direction_Input};
constexpr Contact kCounterReset{C::Counter_Reset_Selection, C::Counter_Reset_Input};
constexpr Contact kOperationDirection{C::Operation_Direction_Selection, C::Operation_Direction_Input};
constexpr Contact kOperationControl{C::Operation_Control_Selection, C::Operation_Control_Input};
constexpr Contact kAllContacts[] = {kTimerReset, kCounterDirection, kCounterReset, kOperationDirection,
                                    kOperationControl};

// The controls of an add/subtract or multiply/divide page.
struct ArithmeticPage
{
    int page;
    // The cell type this page loads and stores; loading a cell of another type shows typeError.
    quint8 code;
    const char *typeError;
    C select, display;
    // The SelectedElement entry that remembers the page's chosen number.
    int selectedEntry;
    // The error coil's kind combo and number combo, and the box of the current value.
    C errorSelect, errorSignal, current;
    // Points at three operands, in the order of their data bytes.
    const Operand *operands;
};
const ArithmeticPage kAddSubtractPage{Page::AddSubtract,
                                      PlcCode::AddSubtractBlock,
                                      "Incorrect function block defined: ERROR 001 #AS",
                                      C::ASSelect,
                                      C::ASCount,
                                      SelectedElementPage::AddSubtract,
                                      C::AS_ErrorCoilSelect,
                                      C::AS_ErrorCoilSignal,
                                      C::ADD_SUBTRACT_CURRENT_VALUE,
                                      kAddSubtractOperands};
const ArithmeticPage kMultDivPage{Page::MultDiv,
                                  PlcCode::MultDivBlock,
                                  "Incorrect function block defined: ERROR 001 #MD",
                                  C::MDSelect,
                                  C::MDCount,
                                  SelectedElementPage::MultDiv,
                                  C::MD_ErrorCoilSelect,
                                  C::MD_ErrorCoilSignal,
                                  C::MULT_DIVIDE_CURRENT_VALUE,
                                  kMultDivOperands};

// The code each page stores with its Normal option (relay and internal coils) or as its block.
constexpr quint8 kKindCodes[Page::Count] = {PlcCode::RelayNormal,     PlcCode::AuxiliaryNormal, PlcCode::TimerBlock,
                                            PlcCode::CounterBlock,    PlcCode::ComparatorBlock, PlcCode::OperationBlock,
                                            PlcCode::AddSubtractBlock, PlcCode::MultDivBlock};

// What each page of the dialog chooses and where: its number combo and display (Count: none),
// how many numbers it offers, its SelectedElement entry, its FunctionBlockUsed row (-1: relay and
// internal coils, which may stand in any number of rungs), its symbol edit, the lamp of its first
// number and its "none free" lamp, its in-use message and its help topic.
struct CoilPage
{
    C combo, display;
    int count, entry, row;
    C symbol, firstLamp, usedLamp;
    const char *inUse;
    const char *help;
};
// The counts must agree with the number combos filled in the constructor and the rows checked in
// RefreshFreeFlags: 3 relay coils, 15 internal coils, 8 each of timers, counters, comparators and
// operations, and 4 of each arithmetic block.
const CoilPage kCoilPages[Page::Count] = {
    {C::CoilSelect, C::Count, 3, SelectedElementPage::Relay, -1, C::Coil_Symbol, C::Count, C::Count, nullptr,
     "PLC_Q_Function"},
    {C::FlagSelect, C::FlagCount, 15, SelectedElementPage::Auxiliary, -1, C::Flag_Symbol, C::Count, C::Count, nullptr,
     "PLC_M_Function"},
    {C::TimerSelect, C::TimerCount, 8, SelectedElementPage::Timer, PlcBlockRow::Timer, C::Timer_Symbol, C::T1,
     C::TIMERS_USED, "TIMER is already in use, please select another TIMER", "PLC_T_Function"},
    {C::CounterSelect, C::CounterCount, 8, SelectedElementPage::Counter, PlcBlockRow::Counter, C::Counter_Symbol,
     C::C1, C::COUNTERS_USED, "Counter is already in use, please select another Counter", "PLC_C_Function"},
    {C::CompareASelect, C::CMPACount, 8, SelectedElementPage::Comparator, PlcBlockRow::Comparator,
     C::Compare_A_Symbol, C::G1, C::CMPA_USED,
     "Analog Comparator is already in use, please select another Comparator", "PLC_G_Function"},
    {C::OperationSelect, C::OPRCount, 8, SelectedElementPage::Operation, PlcBlockRow::Operation, C::Operation_Symbol,
     C::F1, C::OPR_USED, "Operation function is already in use, please select another Operation function",
     "PLC_F_Function"},
    {C::ASSelect, C::ASCount, 4, SelectedElementPage::AddSubtract, PlcBlockRow::AddSubtract, C::Add_Subtract_Symbol,
     C::AS1, C::AS_USED, "Add/Subtract function is already in use, please select another Add/Subtract function",
     "PLC_AS_Function"},
    {C::MDSelect, C::MDCount, 4, SelectedElementPage::MultDiv, PlcBlockRow::MultDiv, C::Mult_Div_Symbol, C::MD1,
     C::MD_USED, "Multiply/Divide function is already in use, please select another Multiply/Divide function",
     "PLC_MD_Function"},
};

// The lamp of block number n (from 1) of a function-block page.
C blockLamp(const CoilPage &page, int n)
{
    // Relies on a page's lamps being consecutive controls: timer 3 is C::T1 plus 2.
    return C(int(page.firstLamp) + n - 1);
}

// The page whose coil or block a coil-column code names; -1 for other codes.
int pageOfCoilCode(int code)
{
    // A code outside a byte never names a page.
    if (code < 0 || code > 255)
        return -1;
    const quint8 c = quint8(code);
    // Relay and internal coils have one code per output mode, so predicates test them; each block
    // kind has a single code.
    if (PlcCode::IsRelayCoilCode(c))
        return Page::Relay;
    if (PlcCode::IsAuxiliaryCoilCode(c))
        return Page::Auxiliary;
    switch (c) {
    case PlcCode::TimerBlock: return Page::Timer;
    case PlcCode::CounterBlock: return Page::Counter;
    case PlcCode::ComparatorBlock: return Page::Comparator;
    case PlcCode::OperationBlock: return Page::Operation;
    case PlcCode::AddSubtractBlock: return Page::AddSubtract;
    case PlcCode::MultDivBlock: return Page::MultDiv;
    default: return -1;
    }
}

// The page of a symbol edit; -1 for other controls.
int pageOfSymbolEdit(C edit)
{
    // A linear scan of the eight pages.
    for (int page = 0; page < Page::Count; ++page) {
        if (kCoilPages[page].symbol == edit)
            return page;
    }
    return -1;
}

// Groups of radio buttons of which one is checked.
const std::vector<std::vector<C>> &radioGroups()
{
    // Built once on first use: the kind radios, both output-mode sets, then each operand's on/off
    // pair.
    static const std::vector<std::vector<C>> groups = [] {
        std::vector<std::vector<C>> all;
        all.emplace_back(std::begin(kKindRadios), std::end(kKindRadios));
        all.emplace_back(std::begin(kCoilOutputs), std::end(kCoilOutputs));
        all.emplace_back(std::begin(kFlagOutputs), std::end(kFlagOutputs));
        for (const Operand &operand : kAllOperands)
            all.push_back({operand.on, operand.off});
        return all;
    }();
    return groups;
}

const std::vector<C> *radioGroupOf(C control)
{
    // A control in no group gives nullptr, and putChecked then only checks the control itself.
    for (const auto &group : radioGroups()) {
        for (C member : group) {
            if (member == control)
                return &group;
        }
    }
    return nullptr;
}

// A value read from a box: text that is no number reads as 0.
Currency boxValue(const QString &text)
{
    return TextToCurrencyDef(text, false, Currency());
}

// value × scale rounded to a whole number, halves to the even one.
qint64 scaledHalfEven(const QString &text, qint64 scale)
{
    // With halves going to the even number, "1.25" at scale 10 is 12.5 and gives 12, while "1.35"
    // gives 14; a scale of 0 always gives 0.
    return (boxValue(text) * Currency::fromWhole(scale)).roundedHalfEven();
}

// A 16-bit value divided by 10^decimalsShift, shown with decimals decimals.
QString wordText(quint16 word, int divisorDecimals, int decimals)
{
    // raw starts at the word times 10000 and each step divides by ten, so word 1234 with two
    // divisor decimals ends at 123400, that is 12.34.
    qint64 raw = qint64(word) * 10000;
    for (int i = 0; i < divisorDecimals; ++i)
        raw /= 10;
    return PlcBoxText(decimals, Currency::fromRaw(raw));
}

QString zeroText(int decimals)
{
    return PlcBoxText(decimals, Currency());
}

// The time base item's scale of a timer value: tenths for 0.1 s, whole for 1 s and 1 min, 0 for
// no base.
qint64 timeBaseScale(int item)
{
    // Item 0 counts tenths, so 1.5 s stores 15; items 1 and 2 store whole seconds or minutes; an
    // unchosen base (-1) scales every value to 0.
    switch (item) {
    case 0: return 10;
    case 1:
    case 2: return 1;
    default: return 0;
    }
}

} // namespace

// Gathers the controls changed by one operation and tells the widgets once at its end.
class PlcEditState::Batch
{
public:
    // Only the outermost Batch flushes, so a handler that calls other batched handlers still emits
    // a single controlsChanged at its end.
    explicit Batch(PlcEditState &state) : m_state(state) { ++m_state.m_batchDepth; }
    ~Batch()
    {
        if (--m_state.m_batchDepth == 0)
            m_state.flush();
    }
    // Not copyable: a copy would decrement the depth twice and flush early.
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

private:
    PlcEditState &m_state;
};

PlcEditState::PlcEditState(PlcState &plc, IPrompt &prompt, QObject *parent)
    : QObject(parent), m_plc(plc), m_prompt(prompt)
{
    Batch batch(*this);

    // The layout's fixed lists and captions.
    at(C::OutputControl).index = Page::Relay;
    // These counts repeat those of kCoilPages; each display starts at "1" to match index 0.
    const struct
    {
        C combo, display;
        int count, entry;
    } numberCombos[] = {
        {C::CoilSelect, C::Count, 3, SelectedElementPage::Relay},
        {C::FlagSelect, C::FlagCount, 15, SelectedElementPage::Auxiliary},
        {C::TimerSelect, C::TimerCount, 8, SelectedElementPage::Timer},
        {C::CounterSelect, C::CounterCount, 8, SelectedElementPage::Counter},
        {C::CompareASelect, C::CMPACount, 8, SelectedElementPage::Comparator},
        {C::OperationSelect, C::OPRCount, 8, SelectedElementPage::Operation},
        {C::ASSelect, C::ASCount, 4, SelectedElementPage::AddSubtract},
        {C::MDSelect, C::MDCount, 4, SelectedElementPage::MultDiv},
    };
    for (const auto &number : numberCombos) {
        at(number.combo).items = NumberItems(number.count);
        at(number.combo).index = 0;
        if (number.display != C::Count)
            at(number.display).text = QStringLiteral("1");
    }
    // Seven timer modes, four counter modes and three comparator modes; their labels are set by
    // the change handlers that ResetForShow runs.
    at(C::TimerMode).items = NumberItems(7);
    at(C::TimerMode).index = 0;
    at(C::Countermode).items = NumberItems(4);
    at(C::Countermode).index = 0;
    at(C::Compare_A_mode).items = NumberItems(3);
    at(C::Compare_A_mode).index = 0;
    // Each contact starts at its first kind; its number list is built further down by
    // contactKindChanged.
    for (const Contact &contact : kAllContacts) {
        at(contact.kind).items = ContactKindItems();
        at(contact.kind).index = 0;
        at(contact.number).index = 0;
    }
    // The compared value offers its own source list; every operand starts with its on radio
    // checked.
    for (const Operand &operand : kAllOperands) {
        at(operand.source).items = operand.compared ? ComparedValueItems() : OperandSourceItems();
        at(operand.source).index = 0;
        at(operand.number).index = 0;
        at(operand.on).checked = true;
    }
    for (C selection : {C::Operation_Set_Frequency_Selection, C::Operation_Step_Frequency_Selection}) {
        at(selection).items = FrequencySelectionItems();
        at(selection).index = 0;
    }
    for (C errorSelect : {C::AS_ErrorCoilSelect, C::MD_ErrorCoilSelect}) {
        at(errorSelect).items = ErrorCoilItems();
        at(errorSelect).index = 0;
    }
    for (C errorSignal : {C::AS_ErrorCoilSignal, C::MD_ErrorCoilSignal}) {
        at(errorSignal).items = NumberItems(kErrorCoilNumberCount);
        at(errorSignal).index = 0;
    }
    const QString kindCaptions[Page::Count] = {
        QStringLiteral("Output Coil"),           QStringLiteral("Internal/Aux. Coil"),
        QStringLiteral("Timer"),                 QStringLiteral("Counter"),
        QStringLiteral("Compare (Analog)"),      QStringLiteral("Operation Instruction"),
        QStringLiteral("Add / Subtract Instruction"), QStringLiteral("Multiply / Divide Instruction"),
    };
    for (int page = 0; page < Page::Count; ++page)
        at(kKindRadios[page]).text = kindCaptions[page];
    const QString outputCaptions[4] = {QStringLiteral("Normal"), QStringLiteral("Set"), QStringLiteral("Reset"),
                                       QStringLiteral("Pulse")};
    for (int i = 0; i < 4; ++i) {
        at(kCoilOutputs[i]).text = outputCaptions[i];
        at(kFlagOutputs[i]).text = outputCaptions[i];
    }
    for (const Operand &operand : kAllOperands) {
        at(operand.on).text = QStringLiteral("1-6, 7 (On)");
        at(operand.off).text = QStringLiteral("7 (Off)");
    }
    // Set directly rather than through putChecked; the marks are discarded at the end of
    // construction anyway.
    at(C::C001).checked = true;
    at(C::Coil_Output1).checked = true;
    at(C::Flag_Output1).checked = true;
    at(C::TIMER_ON_LABEL).text = QStringLiteral("ON");
    at(C::TIMER_OFF_LABEL).text = QStringLiteral("OFF");
    at(C::TIMER_OFF_LABEL2).text = QStringLiteral("OFF");
    at(C::TIMER_ON_EXT2).text = QStringLiteral("sec.");
    at(C::TIMER_OFF_EXT2).text = QStringLiteral("sec.");
    at(C::COUNTER_PRESET_VALUE).text = zeroText(0);

    // Creation: the contact kinds' number lists, page 0, the time bases.
    for (const Contact &contact : kAllContacts)
        contactKindChanged(contact);
    for (C base : {C::TIMER_ON_TIMEBASE, C::TIMER_OFF_TIMEBASE}) {
        at(base).items = TimeBaseItems();
        at(base).index = 0;
    }
    // The rest of the pages as a show leaves them, so every dependent control matches.
    ResetForShow();
    // Clears the marks made during construction, so the batch's flush at the end of the
    // constructor emits nothing and widgets must take the initial state as it stands.
    m_dirty.fill(false);
}

// ---- Reading and writing -------------------------------------------------------------------------

QString PlcEditState::itemText(PlcControl c) const
{
    // An index of -1 or past the list gives an empty string.
    const PlcControlState &state = control(c);
    if (state.index < 0 || state.index >= state.items.size())
        return {};
    return state.items.at(state.index);
}

// Sets the index without running the control's change handler; chooseItem is the one that also
// updates dependent controls.
void PlcEditState::setItemIndex(PlcControl c, int index)
{
    Batch batch(*this);
    putIndex(c, index);
}

void PlcEditState::setText(PlcControl c, const QString &text)
{
    Batch batch(*this);
    putText(c, text);
}

void PlcEditState::setChecked(PlcControl c)
{
    Batch batch(*this);
    putChecked(c);
}

// An out-of-range page is ignored; checking the kind radio unchecks the others through their
// group.
void PlcEditState::setPage(int page)
{
    Batch batch(*this);
    if (page < 0 || page >= Page::Count)
        return;
    at(C::OutputControl).index = page;
    touch(C::OutputControl);
    putChecked(kKindRadios[page]);
}

void PlcEditState::chooseItem(PlcControl c, int index)
{
    Batch batch(*this);
    // The index is stored first because each handler reads it back; an index outside the list is
    // stored as -1, which the handlers treat as no choice.
    putIndex(c, index);
    switch (c) {
    case C::TimerMode: TimerModeChange(); break;
    case C::TIMER_ON_TIMEBASE: TIMER_ON_TIMEBASEChange(); break;
    case C::TIMER_OFF_TIMEBASE: TIMER_OFF_TIMEBASEChange(); break;
    case C::Countermode: CountermodeChange(); break;
    case C::Compare_A_mode: Compare_A_modeChange(); break;
    case C::TIMER_RESET_SELECTION: TIMER_RESET_SELECTIONChange(); break;
    case C::Counter_Direction_Selection: Counter_Direction_SelectionChange(); break;
    case C::Counter_Reset_Selection: Counter_Reset_SelectionChange(); break;
    case C::Operation_Direction_Selection: Operation_Direction_SelectionChange(); break;
    case C::Operation_Control_Selection: Operation_Control_SelectionChange(); break;
    case C::TM_ON_Preset: TM_ON_PresetChange(); break;
    case C::TM_OFF_Preset: TM_OFF_PresetChange(); break;
    case C::Counter_Preset: Counter_PresetChange(); break;
    case C::Compare_Preset: Compare_PresetChange(); break;
    case C::Compare_Upper_Preset: Compare_Upper_PresetChange(); break;
    case C::Compare_Lower_Preset: Compare_Lower_PresetChange(); break;
    case C::AS_Preset1: AS_Preset1Change(); break;
    case C::AS_Preset2: AS_Preset2Change(); break;
    case C::AS_Preset3: AS_Preset3Change(); break;
    case C::MD_Preset1: MD_Preset1Change(); break;
    case C::MD_Preset2: MD_Preset2Change(); break;
    case C::MD_Preset3: MD_Preset3Change(); break;
    case C::Operation_Set_Frequency_Selection: Operation_Set_Frequency_SelectionChange(); break;
    case C::Operation_Step_Frequency_Selection: Operation_Step_Frequency_SelectionChange(); break;
    case C::AS_ErrorCoilSelect: AS_ErrorCoilSelectChange(); break;
    case C::MD_ErrorCoilSelect: MD_ErrorCoilSelectChange(); break;
    case C::CoilSelect: CoilSelectChange(); break;
    case C::FlagSelect: FlagSelectChange(); break;
    case C::TimerSelect: TimerSelectChange(); break;
    case C::CounterSelect: CounterSelectChange(); break;
    case C::CompareASelect: CompareASelectChange(); break;
    case C::OperationSelect: OperationSelectChange(); break;
    case C::ASSelect: ASSelectChange(); break;
    case C::MDSelect: MDSelectChange(); break;
    default: break;
    }
}

void PlcEditState::leave(PlcControl c)
{
    Batch batch(*this);
    // Runs when focus leaves a box: typed values are pulled into their range, and the comparator's
    // current value is reset.
    switch (c) {
    case C::OPERATION_SET_FREQUENCY_VALUE:
    case C::OPERATION_STEP_FREQUENCY_VALUE: CHECK_FREQUENCY(c); break;
    case C::Operation_Accel_Time:
    case C::Operation_Decel_Time: ACCDEC_CHECK(c); break;
    case C::TIMER_ON_PRESET_VALUE: TIMER_ON_EXIT(); break;
    case C::TIMER_OFF_PRESET_VALUE: TIMER_OFF_Exit(); break;
    case C::COUNTER_PRESET_VALUE: COUNTER_PRESET_VALUEExit(c); break;
    case C::COMPARE_A_UPPER_LIMIT: COMPARE_A_UPPER_LIMITExit(); break;
    case C::COMPARE_A_LOWER_LIMIT: COMPARE_A_LOWER_LIMITExit(); break;
    case C::COMPARE_A_CURRENT_VALUE: COMPARE_A_CURRENT_VALUEExit(); break;
    case C::AS_Value1:
    case C::AS_Value2:
    case C::AS_Value3:
    case C::MD_Value1:
    case C::MD_Value2:
    case C::MD_Value3: AS_MD_Value_Exit(c); break;
    default: break;
    }
}

bool PlcEditState::acceptsKey(PlcControl c, QChar key) const
{
    // Filters typed characters per box; any box not listed takes every key.
    switch (c) {
    case C::TIMER_ON_PRESET_VALUE:
    case C::TIMER_OFF_PRESET_VALUE:
    case C::COMPARE_A_UPPER_LIMIT:
    case C::COMPARE_A_LOWER_LIMIT:
    case C::OPERATION_SET_FREQUENCY_VALUE:
    case C::OPERATION_STEP_FREQUENCY_VALUE:
    case C::Operation_Accel_Time:
    case C::Operation_Decel_Time: return KEYLOCK(key);
    case C::COUNTER_PRESET_VALUE: return KEYLOCK2(key);
    case C::AS_Value1:
    case C::AS_Value2:
    case C::AS_Value3:
    case C::MD_Value1:
    case C::MD_Value2:
    case C::MD_Value3: return AS_ValueKeyPress(key);
    default: return true;
    }
}

void PlcEditState::touch(PlcControl c)
{
    m_dirty[int(c)] = true;
}

void PlcEditState::flush()
{
    // Controls are reported in enum order, not in the order they changed.
    QList<PlcControl> changed;
    for (int i = 0; i < kPlcControlCount; ++i) {
        if (m_dirty[i])
            changed.append(PlcControl(i));
    }
    // Cleared before emitting, so a slot that changes controls starts a fresh batch and is
    // reported in its own signal instead of being repeated or lost.
    m_dirty.fill(false);
    if (!changed.isEmpty())
        emit controlsChanged(changed);
}

void PlcEditState::putItems(PlcControl c, const QStringList &items)
{
    // Every put method marks a control only when its value really changes, so controlsChanged
    // lists real changes only.
    if (at(c).items == items)
        return;
    at(c).items = items;
    touch(c);
}

void PlcEditState::putIndex(PlcControl c, int index)
{
    PlcControlState &state = at(c);
    // Any index outside the list, such as 5 on a four-item list, becomes -1, meaning no selection.
    if (index < 0 || index >= state.items.size())
        index = -1;
    if (state.index == index)
        return;
    state.index = index;
    touch(c);
}

void PlcEditState::putText(PlcControl c, const QString &text)
{
    if (at(c).text == text)
        return;
    at(c).text = text;
    touch(c);
}

void PlcEditState::putEnabled(PlcControl c, bool enabled)
{
    if (at(c).enabled == enabled)
        return;
    at(c).enabled = enabled;
    touch(c);
}

void PlcEditState::putVisible(PlcControl c, bool visible)
{
    if (at(c).visible == visible)
        return;
    at(c).visible = visible;
    touch(c);
}

void PlcEditState::putChecked(PlcControl c)
{
    // The rest of the control's radio group is unchecked first, each member that changes being
    // marked, and then the control is checked.
    if (const std::vector<C> *group = radioGroupOf(c)) {
        for (C member : *group) {
            if (member != c && at(member).checked) {
                at(member).checked = false;
                touch(member);
            }
        }
    }
    if (!at(c).checked) {
        at(c).checked = true;
        touch(c);
    }
}

void PlcEditState::putLit(PlcControl c, bool lit)
{
    // Lamps reuse the checked flag but belong to no radio group, so lighting one leaves the others
    // alone.
    if (at(c).checked == lit)
        return;
    at(c).checked = lit;
    touch(c);
}

void PlcEditState::message(const QString &text)
{
    // Shown with an OK button and no icon.
    m_prompt.show(text, PromptIcon::None, PromptButton::Ok);
}

// ---- Show -------------------------------------------------------------------------------------

void PlcEditState::ResetForShow()
{
    // Runs every change handler so enabled, visible and label states match the current selections,
    // then puts zeros in the value boxes.
    Batch batch(*this);
    putChecked(C::Coil_Output1);
    putChecked(C::Flag_Output1);

    TimerModeChange();
    TIMER_ON_TIMEBASEChange();
    TIMER_OFF_TIMEBASEChange();
    TM_ON_PresetChange();
    TM_OFF_PresetChange();
    CountermodeChange();
    Counter_PresetChange();
    Compare_PresetChange();
    Compare_Upper_PresetChange();
    Compare_Lower_PresetChange();
    Compare_A_modeChange();
    Operation_Set_Frequency_SelectionChange();
    Operation_Step_Frequency_SelectionChange();
    AS_Preset1Change();
    AS_Preset2Change();
    AS_Preset3Change();
    AS_ErrorCoilSelectChange();
    MD_Preset1Change();
    MD_Preset2Change();
    MD_Preset3Change();
    MD_ErrorCoilSelectChange();

    // Time, accel and decel boxes show zero with one decimal, counter and arithmetic values with
    // none, comparator and frequency values with two, the same decimals the loads use.
    for (C box : {C::TIMER_ON_CURRENT_VALUE, C::TIMER_OFF_CURRENT_VALUE, C::TIMER_ON_PRESET_VALUE,
                  C::TIMER_OFF_PRESET_VALUE, C::Operation_Accel_Time, C::Operation_Decel_Time})
        putText(box, zeroText(1));
    putText(C::COUNTER_CURRENT_VALUE, zeroText(0));
    putText(C::COMPARE_A_CURRENT_VALUE, zeroText(2));
    putText(C::COMPARE_A_LOWER_LIMIT, zeroText(2));
    // The upper limit starts one hundredth above the lower limit's zero.
    putText(C::COMPARE_A_UPPER_LIMIT, PlcBoxText(2, 0.01_cy));
    putText(C::OPERATION_SET_FREQUENCY_VALUE, zeroText(2));
    putText(C::OPERATION_STEP_FREQUENCY_VALUE, zeroText(2));
    for (C box : {C::AS_Value1, C::AS_Value2, C::AS_Value3, C::ADD_SUBTRACT_CURRENT_VALUE, C::MD_Value1, C::MD_Value2,
                  C::MD_Value3, C::MULT_DIVIDE_CURRENT_VALUE})
        putText(box, zeroText(0));
}

// ---- The dialog's flow ---------------------------------------------------------------------------

void PlcEditState::FormShow(int rung)
{
    Batch batch(*this);
    m_dialogShown = true;
    // Reset first so a dialog closed without a successful OK reports 0.
    m_plc.CoilDialogResult = 0;

    for (const CoilPage &page : kCoilPages) {
        int &selected = m_plc.SelectedElement[page.entry];
        // A remembered number out of range is pulled into it: 0 becomes 1, and 12 on the timer
        // page becomes 8.
        selected = std::clamp(selected, 1, page.count);
        putItems(page.combo, NumberItems(page.count));
        putIndex(page.combo, selected - 1);
        if (page.display != C::Count)
            putText(page.display, QString::number(selected));
    }
    // Moves each block page to its lowest free number before the cell is loaded, so a loaded
    // block's own number wins over the free one.
    ShowFreeBlocks();
    ResetForShow();

    // A cell that holds a coil or block opens on its page with its settings and number; an empty
    // cell (or an element button) leaves the page in front as it was.
    if (m_plc.DialogCellType >= 0 && m_plc.DialogCellType < PlcCode::Empty) {
        const PlcCell &cell = m_plc.LadderCells.cell(rung, LadderModel::kCoilColumn);
        // A code that names no page loads nothing and leaves the page in front.
        switch (pageOfCoilCode(cell.CellType)) {
        case Page::Relay: LoadQCoil(cell); break;
        case Page::Auxiliary: LoadMCoil(cell); break;
        case Page::Timer: LoadTimerBlock(cell); break;
        case Page::Counter: LoadCounterBlock(cell); break;
        case Page::Comparator: LoadCompareBlock(cell); break;
        case Page::Operation: LoadOperationBlock(cell); break;
        case Page::AddSubtract: LoadAddSubtractBlock(cell); break;
        case Page::MultDiv: LoadMultiplyDivideBlock(cell); break;
        default: break;
        }
    }

    // Remembers the number each page now shows, including numbers a load chose, for the next show.
    for (const CoilPage &page : kCoilPages) {
        const int index = control(page.combo).index;
        if (index >= 0)
            m_plc.SelectedElement[page.entry] = index + 1;
    }
    // Shows the symbol and lamps of the page and number now in front.
    RefreshCoilPage();
}

void PlcEditState::FormClose()
{
    m_dialogShown = false;
}

void PlcEditState::CancelButtonClick()
{
    m_plc.CoilDialogResult = 0;
}

void PlcEditState::releaseCellBlock(const PlcCell &cell)
{
    // Relay and internal coils have no usage marks, so only function blocks are released.
    if (!PlcCode::IsFunctionBlockCode(cell.CellType))
        return;
    const int row = PlcCode::FunctionBlockRow(cell.CellType);
    // Entry 0 is the row's "any free" flag kept by RefreshFreeFlags, so only numbers from 1 are
    // cleared; a timer 3 cell clears its row's entry 3.
    if (row >= 0 && cell.ElementNumber < m_plc.FunctionBlockUsed[row].size() && cell.ElementNumber > 0)
        m_plc.FunctionBlockUsed[row][cell.ElementNumber] = false;
}

bool PlcEditState::F3OKClick(int rung)
{
    Batch batch(*this);
    const int p = page();
    if (p < 0 || p >= Page::Count)
        return false;
    const CoilPage &coilPage = kCoilPages[p];
    // A combo with no choice gives n = 0, which skips the in-use check; the block stores then
    // refuse it.
    const int n = control(coilPage.combo).index + 1;
    m_plc.DialogElementNumber = n;
    const PlcCell current = m_plc.LadderCells.cell(rung, LadderModel::kCoilColumn);

    if (coilPage.row >= 0) {
        const quint8 code = kKindCodes[p];
        // Storing the cell's own block again under the same number is allowed although it is
        // marked used.
        const bool ownBlock = current.CellType == code && current.ElementNumber == n;
        if (n >= 1 && n <= coilPage.count && m_plc.FunctionBlockUsed[coilPage.row][n] && !ownBlock) {
            message(QString::fromLatin1(coilPage.inUse));
            return false;
        }
    }

    // The page goes into a copy first: a cell the ladder refuses leaves the cell and the usage
    // marks as they were.
    PlcCell stored = current;
    bool written = false;
    switch (p) {
    case Page::Relay: written = StoreQCoil(stored); break;
    case Page::Auxiliary: written = StoreMCoil(stored); break;
    case Page::Timer: written = StoreTimerBlock(stored); break;
    case Page::Counter: written = StoreCounterBlock(stored); break;
    case Page::Comparator: written = StoreCompareBlock(stored); break;
    case Page::Operation: written = StoreOperationBlock(stored); break;
    case Page::AddSubtract: written = StoreAddSubtractBlock(stored); break;
    case Page::MultDiv: written = StoreMultiplyDivideBlock(stored); break;
    default: break;
    }
    // A page store that fails or a ladder that refuses the cell ends here with nothing changed.
    if (!written || !m_plc.LadderCells.setCell(rung, LadderModel::kCoilColumn, stored))
        return false;

    // Releasing before marking matters: when the cell keeps its own block, the mark is cleared and
    // set again, ending as used.
    releaseCellBlock(current);
    if (coilPage.row >= 0 && n >= 1 && n <= coilPage.count)
        m_plc.FunctionBlockUsed[coilPage.row][n] = true;
    // The symbol saved for this page and number is written to the coil column.
    ApplySymbol(m_plc.LadderCells, stored.CellType, stored.ElementNumber, m_plc.OutputSymbols.text(p, n),
                LadderModel::kCoilColumn);
    // The result is page + 1 (1 to 8), so 0 keeps meaning nothing was stored.
    m_plc.CoilDialogResult = p + 1;
    RefreshCoilPage();
    return true;
}

void PlcEditState::OutputControlChange(int page)
{
    Batch batch(*this);
    setPage(page);
    RefreshCoilPage();
}

void PlcEditState::numberChosen(int page)
{
    // A combo with no choice leaves the remembered number, but the symbol and lamps are refreshed
    // anyway.
    const CoilPage &coilPage = kCoilPages[page];
    const int index = control(coilPage.combo).index;
    if (index >= 0) {
        m_plc.SelectedElement[coilPage.entry] = index + 1;
        if (coilPage.display != C::Count)
            putText(coilPage.display, QString::number(index + 1));
    }
    RefreshCoilPage();
}

// Each number combo's handler runs numberChosen for its page inside its own batch.
void PlcEditState::CoilSelectChange()
{
    Batch batch(*this);
    numberChosen(Page::Relay);
}

void PlcEditState::FlagSelectChange()
{
    Batch batch(*this);
    numberChosen(Page::Auxiliary);
}

void PlcEditState::TimerSelectChange()
{
    Batch batch(*this);
    numberChosen(Page::Timer);
}

void PlcEditState::CounterSelectChange()
{
    Batch batch(*this);
    numberChosen(Page::Counter);
}

void PlcEditState::CompareASelectChange()
{
    Batch batch(*this);
    numberChosen(Page::Comparator);
}

void PlcEditState::OperationSelectChange()
{
    Batch batch(*this);
    numberChosen(Page::Operation);
}

void PlcEditState::ASSelectChange()
{
    Batch batch(*this);
    numberChosen(Page::AddSubtract);
}

void PlcEditState::MDSelectChange()
{
    Batch batch(*this);
    numberChosen(Page::MultDiv);
}

void PlcEditState::SpeedButtonClick(int button)
{
    Batch batch(*this);
    // Buttons 9 and 10 would be the digital comparator's, which has no page here.
    static constexpr int kButtonPages[8] = {Page::Auxiliary, Page::Timer,     Page::Counter,     Page::Comparator,
                                            -1,              Page::Operation, Page::AddSubtract, Page::MultDiv};
    // Buttons come in pairs from 1 to 16, odd raising and even lowering the number: button 3
    // raises the timer number and button 4 lowers it; relay coils have no pair.
    if (button < 1 || button > 16)
        return;
    const int p = kButtonPages[(button - 1) / 2];
    if (p < 0)
        return;
    const CoilPage &coilPage = kCoilPages[p];
    int &selected = m_plc.SelectedElement[coilPage.entry];
    const bool up = button % 2 == 1;
    // The number stays between 1 and the page's count, so raising timer 8 keeps 8.
    if (up && selected < coilPage.count)
        ++selected;
    else if (!up && selected > 1)
        --selected;
    // The combo is moved without running its change handler, so the display and refresh are done
    // here.
    putIndex(coilPage.combo, selected - 1);
    if (coilPage.display != C::Count)
        putText(coilPage.display, QString::number(selected));
    RefreshCoilPage();
}

void PlcEditState::SymbolChange(PlcControl edit, const QString &text)
{
    Batch batch(*this);
    const int p = pageOfSymbolEdit(edit);
    // Text the symbol rule refuses leaves both the edit's state and the stored symbol as they
    // were.
    if (p < 0 || !PlcSymbolRule::accepts(text))
        return;
    putText(edit, text);
    const int number = control(kCoilPages[p].combo).index + 1;
    // Stored under the number shown on that page, so each coil or block number keeps its own
    // symbol.
    m_plc.OutputSymbols.setText(p, number, text);
}

void PlcEditState::showBlockLamps(int page)
{
    const CoilPage &coilPage = kCoilPages[page];
    // Relay and internal coil pages have no lamps.
    if (coilPage.row < 0)
        return;
    // A lit lamp means the block is free.
    for (int n = 1; n <= coilPage.count; ++n)
        putLit(blockLamp(coilPage, n), !m_plc.FunctionBlockUsed[coilPage.row][n]);
}

void PlcEditState::ShowFreeBlocks()
{
    Batch batch(*this);
    for (int p = 0; p < Page::Count; ++p) {
        const CoilPage &coilPage = kCoilPages[p];
        if (coilPage.row < 0)
            continue;
        showBlockLamps(p);
        for (int n = 1; n <= coilPage.count; ++n) {
            // Picks the lowest free number; when all are used the page keeps its choice and
            // Timer1Timer blinks its "none free" lamp.
            if (!m_plc.FunctionBlockUsed[coilPage.row][n]) {
                putIndex(coilPage.combo, n - 1);
                m_plc.SelectedElement[coilPage.entry] = n;
                putText(coilPage.display, QString::number(n));
                break;
            }
        }
    }
    RefreshFreeFlags();
}

void PlcEditState::RefreshCoilPage()
{
    Batch batch(*this);
    const int p = page();
    if (p >= 0 && p < Page::Count) {
        const CoilPage &coilPage = kCoilPages[p];
        const QString symbol = m_plc.OutputSymbols.text(p, control(coilPage.combo).index + 1);
        putText(coilPage.symbol, symbol);
        showBlockLamps(p);
    }
    RefreshFreeFlags();
}

void PlcEditState::RefreshFreeFlags()
{
    // Includes the digital comparator row, which has no page in this dialog but still gets its
    // flag.
    const struct
    {
        int row, count;
    } kinds[] = {{PlcBlockRow::Timer, 8},      {PlcBlockRow::Counter, 8},           {PlcBlockRow::Comparator, 8},
                 {PlcBlockRow::Operation, 8},  {PlcBlockRow::DigitalComparator, 4}, {PlcBlockRow::AddSubtract, 4},
                 {PlcBlockRow::MultDiv, 4}};
    for (const auto &kind : kinds) {
        auto &row = m_plc.FunctionBlockUsed[kind.row];
        // Entry 0 holds whether any of entries 1 to count is free: with all eight timers used it
        // becomes false.
        row[0] = std::any_of(row.begin() + 1, row.begin() + 1 + kind.count, [](bool used) { return !used; });
    }
}

void PlcEditState::Timer1Timer()
{
    Batch batch(*this);
    for (const CoilPage &coilPage : kCoilPages) {
        if (coilPage.row < 0)
            continue;
        // While a block is free the "none free" lamp stays dark; with none free it toggles on each
        // tick, so it blinks.
        if (m_plc.FunctionBlockUsed[coilPage.row][0])
            putLit(coilPage.usedLamp, false);
        else
            putLit(coilPage.usedLamp, !control(coilPage.usedLamp).checked);
    }
}

QString PlcEditState::helpTopic() const
{
    const int p = page();
    if (p < 0 || p >= Page::Count)
        return {};
    return QString::fromLatin1(kCoilPages[p].help);
}

// ---- Handlers ----------------------------------------------------------------------------------

void PlcEditState::TimerModeChange()
{
    Batch batch(*this);
    // An index outside the texts leaves every control unchanged.
    const int item = control(C::TimerMode).index;
    if (item < 0 || item >= TimerModeTexts().size())
        return;
    putText(C::TimeModeLabel, TimerModeTexts().at(item));
    // Item indexes are the modes minus one.
    const int mode = item + 1;
    for (C on : {C::TIMER_ON_TIMEBASE, C::TIMER_ON_CURRENT_VALUE, C::TIMER_ON_PRESET_VALUE})
        putVisible(on, true);
    // Only mode 7 uses the off time, so its controls show only then.
    const bool offShown = mode == 7;
    for (C off : {C::TIMER_ON_LABEL, C::TIMER_OFF_LABEL, C::TIMER_OFF_LABEL2, C::TIMER_OFF_EXT2, C::TIMER_OFF_TIMEBASE,
                  C::TIMER_OFF_CURRENT_VALUE, C::TIMER_OFF_PRESET_VALUE, C::TM_OFF_Preset, C::TMR_OFF_PRESET_Signal,
                  C::TimerModeOff1})
        putVisible(off, offShown);
    // Modes 2, 4 and 6 use a reset contact; StoreTimerBlock clears the reset byte for the other
    // modes to match.
    const bool resetUsed = mode == 2 || mode == 4 || mode == 6;
    putEnabled(C::TIMER_RESET_SELECTION, resetUsed);
    putEnabled(C::TIMER_RESET_INPUT, resetUsed);
}

void PlcEditState::timeBaseChanged(PlcControl base, PlcControl unit)
{
    // Items 0 and 1 are in seconds (item 0 in tenths of them), item 2 in minutes; no choice leaves
    // the label as it was.
    switch (control(base).index) {
    case 0:
    case 1: putText(unit, QStringLiteral("sec.")); break;
    case 2: putText(unit, QStringLiteral("Min.")); break;
    default: break;
    }
}

void PlcEditState::TIMER_ON_TIMEBASEChange()
{
    Batch batch(*this);
    timeBaseChanged(C::TIMER_ON_TIMEBASE, C::TIMER_ON_EXT2);
    // The preset is checked again because its allowed range depends on the base.
    TIMER_ON_EXIT();
}

void PlcEditState::TIMER_OFF_TIMEBASEChange()
{
    Batch batch(*this);
    timeBaseChanged(C::TIMER_OFF_TIMEBASE, C::TIMER_OFF_EXT2);
    TIMER_OFF_Exit();
}

void PlcEditState::CountermodeChange()
{
    Batch batch(*this);
    const int item = control(C::Countermode).index;
    if (item >= 0 && item < CounterModeTexts().size())
        putText(C::CounterModeLabel, CounterModeTexts().at(item));
}

void PlcEditState::Compare_A_modeChange()
{
    Batch batch(*this);
    const int item = control(C::Compare_A_mode).index;
    if (item < 0 || item >= CompareModeTexts().size())
        return;
    putText(C::Compare_A_ModeLabel, CompareModeTexts().at(item));
    const int upperSource = control(C::Compare_Upper_Preset).index;
    const int lowerSource = control(C::Compare_Lower_Preset).index;
    const bool upperUsed = item != 0;  // mode 1 compares with the lower limit only
    const bool lowerUsed = item != 1;  // mode 2 with the upper one only

    putEnabled(C::Compare_Upper_Preset, upperUsed);
    // The limit box is editable only when the limit is used and comes from a typed preset value.
    putEnabled(C::COMPARE_A_UPPER_LIMIT, upperUsed && upperSource == PlcSource::PresetValue);
    // The timer on/off radios are disabled for an unused limit and enabled for a timer source; for
    // a used limit with another source they keep their state.
    if (!upperUsed) {
        putEnabled(C::CMP_02_TMode1A, false);
        putEnabled(C::CMP_02_TMode1B, false);
    } else if (upperSource == PlcSource::TimerValue) {
        putEnabled(C::CMP_02_TMode1A, true);
        putEnabled(C::CMP_02_TMode1B, true);
    }

    putEnabled(C::Compare_Lower_Preset, lowerUsed);
    putEnabled(C::COMPARE_A_LOWER_LIMIT, lowerUsed && lowerSource == PlcSource::PresetValue);
    if (!lowerUsed) {
        putEnabled(C::CMP_03_TMode1A, false);
        putEnabled(C::CMP_03_TMode1B, false);
    } else if (lowerSource == PlcSource::TimerValue) {
        putEnabled(C::CMP_03_TMode1A, true);
        putEnabled(C::CMP_03_TMode1B, true);
    }
}

void PlcEditState::contactKindChanged(const Contact &contact)
{
    // The number chosen before is kept when the new list still has it, else the last number is
    // taken: index 5 on a four-item list becomes 3.
    const int remembered = control(contact.number).index;
    const int item = control(contact.kind).index;
    const int size = ContactNumberCount(item);
    // Item 0 disables the number combo and any kind with numbers enables it; a numberless kind
    // other than item 0 leaves it as it was.
    if (item == 0)
        putEnabled(contact.number, false);
    if (size > 0)
        putEnabled(contact.number, true);
    putItems(contact.number, NumberItems(size));
    const int count = int(control(contact.number).items.size());
    // With an empty list count is 0 and the index becomes -1.
    putIndex(contact.number, remembered < count ? remembered : count - 1);
}

void PlcEditState::TIMER_RESET_SELECTIONChange()
{
    Batch batch(*this);
    contactKindChanged(kTimerReset);
}

void PlcEditState::Counter_Direction_SelectionChange()
{
    Batch batch(*this);
    contactKindChanged(kCounterDirection);
}

void PlcEditState::Counter_Reset_SelectionChange()
{
    Batch batch(*this);
    contactKindChanged(kCounterReset);
}

void PlcEditState::Operation_Direction_SelectionChange()
{
    Batch batch(*this);
    contactKindChanged(kOperationDirection);
}

void PlcEditState::Operation_Control_SelectionChange()
{
    Batch batch(*this);
    contactKindChanged(kOperationControl);
}

int PlcEditState::sourceItem(const Operand &operand) const
{
    const int index = control(operand.source).index;
    // The compared value's combo starts one item later in the source list, so its index 0 is
    // source item 1; -1 stays -1.
    if (!operand.compared || index < 0)
        return index;
    return index + 1;
}

void PlcEditState::operandSourceChanged(const Operand &operand)
{
    const int source = sourceItem(operand);
    // Only a timer value has an on or off sense to choose.
    const bool timer = source == PlcSource::TimerValue;
    putEnabled(operand.on, timer);
    putEnabled(operand.off, timer);

    const int remembered = control(operand.number).index;
    const int size = OperandNumberCount(source);
    putItems(operand.number, NumberItems(size));
    const int count = int(control(operand.number).items.size());
    // As with contacts, the earlier number is kept if it still fits, else the last one is taken.
    putIndex(operand.number, remembered < count ? remembered : count - 1);

    // A source with numbers enables the number combo; a source without numbers is typed in the
    // value box instead.
    putEnabled(operand.number, size > 0);
    if (operand.value != C::Count)
        putEnabled(operand.value, size == 0);
}

void PlcEditState::TM_ON_PresetChange()
{
    Batch batch(*this);
    operandSourceChanged(kTimerOnPreset);
}

void PlcEditState::TM_OFF_PresetChange()
{
    Batch batch(*this);
    operandSourceChanged(kTimerOffPreset);
}

void PlcEditState::Counter_PresetChange()
{
    Batch batch(*this);
    operandSourceChanged(kCounterPreset);
}

void PlcEditState::Compare_PresetChange()
{
    Batch batch(*this);
    operandSourceChanged(kComparedValue);
}

void PlcEditState::Compare_Upper_PresetChange()
{
    Batch batch(*this);
    operandSourceChanged(kUpperLimit);
}

void PlcEditState::Compare_Lower_PresetChange()
{
    Batch batch(*this);
    operandSourceChanged(kLowerLimit);
}

void PlcEditState::AS_Preset1Change()
{
    Batch batch(*this);
    operandSourceChanged(kAddSubtractOperands[0]);
}

void PlcEditState::AS_Preset2Change()
{
    Batch batch(*this);
    operandSourceChanged(kAddSubtractOperands[1]);
}

void PlcEditState::AS_Preset3Change()
{
    Batch batch(*this);
    operandSourceChanged(kAddSubtractOperands[2]);
}

void PlcEditState::MD_Preset1Change()
{
    Batch batch(*this);
    operandSourceChanged(kMultDivOperands[0]);
}

void PlcEditState::MD_Preset2Change()
{
    Batch batch(*this);
    operandSourceChanged(kMultDivOperands[1]);
}

void PlcEditState::MD_Preset3Change()
{
    Batch batch(*this);
    operandSourceChanged(kMultDivOperands[2]);
}

void PlcEditState::frequencySelectionChanged(PlcControl selection, PlcControl box)
{
    // Item 0 takes the value typed in the box; items 1 to 3 take a signal, so the box is disabled;
    // any other index leaves it.
    const int item = control(selection).index;
    if (item == 0)
        putEnabled(box, true);
    else if (item >= 1 && item <= 3)
        putEnabled(box, false);
}

void PlcEditState::Operation_Set_Frequency_SelectionChange()
{
    Batch batch(*this);
    frequencySelectionChanged(C::Operation_Set_Frequency_Selection, C::OPERATION_SET_FREQUENCY_VALUE);
}

void PlcEditState::Operation_Step_Frequency_SelectionChange()
{
    Batch batch(*this);
    frequencySelectionChanged(C::Operation_Step_Frequency_Selection, C::OPERATION_STEP_FREQUENCY_VALUE);
}

void PlcEditState::AS_ErrorCoilSelectChange()
{
    Batch batch(*this);
    // Item 1 selects an error coil, whose number is then chosen in the signal combo.
    putEnabled(C::AS_ErrorCoilSignal, control(C::AS_ErrorCoilSelect).index == 1);
}

void PlcEditState::MD_ErrorCoilSelectChange()
{
    Batch batch(*this);
    putEnabled(C::MD_ErrorCoilSignal, control(C::MD_ErrorCoilSelect).index == 1);
}

// ---- Value checks ---------------------------------------------------------------------------------

void PlcEditState::checkBox(PlcControl box, const PlcValueRange &range)
{
    // CheckedBoxText rewrites the box's text to fit the range.
    putText(box, CheckedBoxText(range, control(box).text));
}

void PlcEditState::CHECK_FREQUENCY(PlcControl box)
{
    Batch batch(*this);
    checkBox(box, PlcValueRanges::Frequency);
}

void PlcEditState::ACCDEC_CHECK(PlcControl box)
{
    Batch batch(*this);
    checkBox(box, PlcValueRanges::AccelDecel);
}

void PlcEditState::timerPresetExit(PlcControl base, PlcControl box)
{
    // Base item 0 counts tenths and takes the tenths range; every other base, including none,
    // takes the whole range.
    checkBox(box, control(base).index == 0 ? PlcValueRanges::TimerTenths : PlcValueRanges::TimerWhole);
}

void PlcEditState::TIMER_ON_EXIT()
{
    Batch batch(*this);
    timerPresetExit(C::TIMER_ON_TIMEBASE, C::TIMER_ON_PRESET_VALUE);
}

void PlcEditState::TIMER_OFF_Exit()
{
    Batch batch(*this);
    timerPresetExit(C::TIMER_OFF_TIMEBASE, C::TIMER_OFF_PRESET_VALUE);
}

void PlcEditState::COUNTER_PRESET_VALUEExit(PlcControl box)
{
    Batch batch(*this);
    checkBox(box, PlcValueRanges::CounterPreset);
}

void PlcEditState::COMPARE_A_UPPER_LIMITExit()
{
    Batch batch(*this);
    checkBox(C::COMPARE_A_UPPER_LIMIT, PlcValueRanges::UpperLimit);
}

void PlcEditState::COMPARE_A_LOWER_LIMITExit()
{
    Batch batch(*this);
    checkBox(C::COMPARE_A_LOWER_LIMIT, PlcValueRanges::LowerLimit);
}

void PlcEditState::COMPARE_A_CURRENT_VALUEExit()
{
    Batch batch(*this);
    // Whatever was typed, the box goes back to "0".
    putText(C::COMPARE_A_CURRENT_VALUE, QStringLiteral("0"));
}

void PlcEditState::AS_MD_Value_Exit(PlcControl box)
{
    Batch batch(*this);
    // Qualified with q740:: so the free function of that name is called rather than this member.
    putText(box, q740::AS_MD_Value_Exit(control(box).text));
}

// ---- Pieces of the loads and stores ------------------------------------------------------------

void PlcEditState::beginLoad(int page)
{
    // Brings the page to the front before any check, so a cell of the wrong type still shows its
    // page.
    setPage(page);
}

void PlcEditState::selectNumber(PlcControl combo, PlcControl display, int selectedEntry, int number)
{
    // number counts from 1; 0 becomes index -1 through putIndex, while SelectedElement receives
    // the number unchecked.
    putIndex(combo, number - 1);
    m_plc.SelectedElement[selectedEntry] = number;
    if (display != C::Count)
        putText(display, QString::number(number));
}

void PlcEditState::loadContact(const Contact &contact, quint8 byte, bool comparatorOffset)
{
    putIndex(contact.kind, 0);
    // The high nibble names the contact kind and the low nibble its number; the kind's number list
    // is rebuilt before the number is set so the index fits it.
    putIndex(contact.kind, ContactKindItem(byte >> 4));
    contactKindChanged(contact);
    int number = byte & 0x0F;
    if (comparatorOffset && IsComparatorContactItem(control(contact.kind).index))
        number -= 8;
    putIndex(contact.number, number);
}

int PlcEditState::contactByte(const Contact &contact, bool comparatorOffset) const
{
    const int item = control(contact.kind).index;
    const int code = ContactKindCode(item);
    // -1 tells the store to leave the byte as it was; kind code 0 means no contact and stores 0
    // whatever the number.
    if (code < 0)
        return -1;
    if (code == 0)
        return 0;
    const int number = control(contact.number).index;
    if (number < 0 || number >= ContactNumberCount(item))
        return -1;
    const int offset = comparatorOffset && IsComparatorContactItem(item) ? 8 : 0;
    // The inverse of loadContact: kind code 2 with index 3 gives 35 (0x23), or 43 if that kind is
    // a comparator contact and the offset applies.
    return code * 16 + number + offset;
}

void PlcEditState::loadOperandSource(const Operand &operand, quint8 byte)
{
    const int source = OperandSourceItemOf(byte);
    // The compared value's combo lacks the first item, so its index is the source item minus one;
    // an unknown source gives -1 there and leaves other combos as they were.
    if (operand.compared)
        putIndex(operand.source, source < 0 ? -1 : source - 1);
    else if (source >= 0)
        putIndex(operand.source, source);
    // For a timer value the high nibble picks the off or on sense.
    if (source == PlcSource::TimerValue)
        putChecked((byte >> 4) == PlcSource::KindTimerOff ? operand.off : operand.on);
    // The number list follows the source before the number index is set.
    operandSourceChanged(operand);
    putIndex(operand.number, OperandNumberIndexOf(byte));
}

void PlcEditState::loadOperand(const Operand &operand, bool fromSource, quint8 sourceByte, const QString &valueText,
                               int zeroDecimals)
{
    if (fromSource) {
        // A value from a source shows zero in a disabled box and starts with the on sense, which
        // loadOperandSource may turn to off.
        putText(operand.value, zeroText(zeroDecimals));
        putEnabled(operand.value, false);
        putChecked(operand.on);
        loadOperandSource(operand, sourceByte);
    } else {
        putText(operand.value, valueText);
        putEnabled(operand.value, true);
        // A typed value selects the preset-value source, so the number combo empties and the box
        // is enabled.
        putIndex(operand.source, PlcSource::PresetValue);
        operandSourceChanged(operand);
        putChecked(operand.on);
    }
}

int PlcEditState::operandByte(const Operand &operand, bool offSense) const
{
    // offSense is true when the off radio is the one chosen.
    return EncodeOperandSource(sourceItem(operand), offSense, control(operand.number).index);
}

bool PlcEditState::storeInLadder(int rung, int column, bool (PlcEditState::*store)(PlcCell &))
{
    // Works on a copy: a refused store or a refused cell leaves the ladder as it was.
    PlcCell cell = m_plc.LadderCells.cell(rung, column);
    if (!(this->*store)(cell))
        return false;
    return m_plc.LadderCells.setCell(rung, column, cell);
}

// ---- Relay and internal coils ------------------------------------------------------------------

void PlcEditState::LoadQCoil(const PlcCell &cell)
{
    Batch batch(*this);
    // The page changes even when the cell holds another kind of code.
    beginLoad(Page::Relay);
    if (!PlcCode::IsRelayCoilCode(cell.CellType))
        return;
    const int number = cell.ElementNumber;
    // Numbers from FirstRelayCoil on are offset by it; smaller ones are taken as counting from 1.
    putIndex(C::CoilSelect, number >= PlcCode::FirstRelayCoil ? number - PlcCode::FirstRelayCoil : number - 1);
    // The top two bits of the type pick the output mode: 0 Normal, 1 Set, 2 Reset, 3 Pulse.
    putChecked(kCoilOutputs[cell.CellType >> 6]);
}

bool PlcEditState::StoreQCoil(PlcCell &cell)
{
    Batch batch(*this);
    cell.DataBytes[0] = 0;
    const int item = control(C::CoilSelect).index;
    // Items 0 to 2 map to FirstRelayCoil onward; otherwise the message is shown and the cell keeps
    // its old number.
    if (item >= 0 && item <= 2)
        cell.ElementNumber = quint8(PlcCode::FirstRelayCoil + item);
    else
        message(QStringLiteral("ERROR #1 Coil transfer"));
    constexpr quint8 codes[4] = {PlcCode::RelayNormal, PlcCode::RelaySet, PlcCode::RelayReset, PlcCode::RelayPulse};
    // The checked output radio sets the type; with none checked the type stays as it was.
    for (int i = 0; i < 4; ++i) {
        if (isChecked(kCoilOutputs[i]))
            cell.CellType = codes[i];
    }
    return true;
}

void PlcEditState::LoadMCoil(const PlcCell &cell)
{
    Batch batch(*this);
    beginLoad(Page::Auxiliary);
    if (!PlcCode::IsAuxiliaryCoilCode(cell.CellType))
        return;
    selectNumber(C::FlagSelect, C::FlagCount, SelectedElementPage::Auxiliary, cell.ElementNumber);
    putChecked(kFlagOutputs[cell.CellType >> 6]);
}

bool PlcEditState::StoreMCoil(PlcCell &cell)
{
    Batch batch(*this);
    const int item = control(C::FlagSelect).index;
    // With no number chosen nothing is stored.
    if (item < 0)
        return false;
    cell.CellType = PlcCode::AuxiliaryNormal;
    cell.ElementNumber = quint8(item + 1);
    // Byte 0 holds the number from 0 while ElementNumber counts from 1: internal coil 4 stores 4
    // and 3.
    cell.DataBytes[0] = quint8(item);
    constexpr quint8 codes[4] = {PlcCode::AuxiliaryNormal, PlcCode::AuxiliarySet, PlcCode::AuxiliaryReset,
                                 PlcCode::AuxiliaryPulse};
    for (int i = 0; i < 4; ++i) {
        if (isChecked(kFlagOutputs[i]))
            cell.CellType = codes[i];
    }
    return true;
}

// ---- Timers ----------------------------------------------------------------------------------------

void PlcEditState::loadTimerPreset(const PlcCell &cell, bool on)
{
    const auto &bytes = cell.DataBytes;
    const C base = on ? C::TIMER_ON_TIMEBASE : C::TIMER_OFF_TIMEBASE;
    const bool tenths = control(base).index == 0;
    bool fromSource = false;
    if (on) {
        // The on preset's source flag is bit 3 of byte 0.
        fromSource = (bytes[0] & 0x08) != 0;
    } else {
        const int number = cell.ElementNumber;
        // Off-preset flags are kept per timer in byte 10: timer 3 uses bit 2 (0x04).
        fromSource = number >= 1 && number <= 8 && (bytes[10] & (1 << (number - 1))) != 0;
    }
    const int valueIndex = on ? 2 : 4;
    // The preset word sits at 2 (on) or 4 (off); the byte after it holds the source when the flag
    // is set.
    loadOperand(on ? kTimerOnPreset : kTimerOffPreset, fromSource, bytes[valueIndex + 1],
                wordText(ReadPlcWord(bytes, valueIndex), tenths ? 1 : 0, tenths ? 1 : 0), tenths ? 1 : 0);
}

void PlcEditState::LoadTimerBlock(const PlcCell &cell)
{
    Batch batch(*this);
    beginLoad(Page::Timer);
    if (cell.CellType != PlcCode::TimerBlock) {
        // The page stays on the timers but nothing else is loaded.
        message(QStringLiteral("Incorrect function block defined: ERROR 001 #T"));
        return;
    }
    const auto &bytes = cell.DataBytes;
    selectNumber(C::TimerSelect, C::TimerCount, SelectedElementPage::Timer, cell.ElementNumber);
    // Mode 0 is invalid and is shown as mode 1 after the message.
    const int mode = bytes[0] & 0x07;
    if (mode == 0) {
        message(QStringLiteral("Incorrect function block defined: ERROR 002 #T1"));
        putIndex(C::TimerMode, 0);
    } else {
        putIndex(C::TimerMode, mode - 1);
    }
    // The on and off bases sit above the mode bits; StoreTimerBlock writes each as its item plus
    // one.
    putIndex(C::TIMER_ON_TIMEBASE, TimeBaseItem(bytes[0] >> 4));
    putIndex(C::TIMER_OFF_TIMEBASE, TimeBaseItem(bytes[0] >> 6));
    // The unit labels follow the bases loaded, so a preset in minutes is not shown as seconds.
    timeBaseChanged(C::TIMER_ON_TIMEBASE, C::TIMER_ON_EXT2);
    timeBaseChanged(C::TIMER_OFF_TIMEBASE, C::TIMER_OFF_EXT2);
    loadContact(kTimerReset, bytes[1]);

    const bool onTenths = control(C::TIMER_ON_TIMEBASE).index == 0;
    const bool offTenths = control(C::TIMER_OFF_TIMEBASE).index == 0;
    // Current values use the same decimals as the presets: one with a tenths base, none otherwise.
    putText(C::TIMER_ON_CURRENT_VALUE, wordText(ReadPlcWord(bytes, 6), onTenths ? 1 : 0, onTenths ? 1 : 0));
    putText(C::TIMER_OFF_CURRENT_VALUE, wordText(ReadPlcWord(bytes, 8), offTenths ? 1 : 0, offTenths ? 1 : 0));

    loadTimerPreset(cell, true);
    loadTimerPreset(cell, false);
    // Run last so the shown controls and the reset contact match the loaded mode.
    TimerModeChange();
}

bool PlcEditState::StoreTimerBlock(PlcCell &cell)
{
    Batch batch(*this);
    const int number = control(C::TimerSelect).index;
    if (number < 0)
        return false;
    cell.CellType = PlcCode::TimerBlock;
    cell.ElementNumber = quint8(number + 1);
    auto &bytes = cell.DataBytes;
    // Kept so an unchosen on-source keeps its old flag bit.
    const quint8 before0 = bytes[0];

    const int modeItem = control(C::TimerMode).index;
    const int onBase = control(C::TIMER_ON_TIMEBASE).index;
    const int offBase = control(C::TIMER_OFF_TIMEBASE).index;
    // Byte 0 packs mode, on base and off base: mode item 2, on base 0 and off base 1 give 3 + 0x10
    // + 0x80 = 0x93; an unchosen base adds nothing.
    int byte0 = modeItem + 1;
    if (onBase >= 0 && onBase <= 2)
        byte0 += 0x10 * (onBase + 1);
    if (offBase >= 0 && offBase <= 2)
        byte0 += 0x40 * (offBase + 1);
    bytes[0] = quint8(byte0);

    // Items 0, 2, 4 and 6 are modes 1, 3, 5 and 7, which have no reset contact; an invalid contact
    // leaves the byte as it was.
    if (modeItem == 0 || modeItem == 2 || modeItem == 4 || modeItem == 6) {
        bytes[1] = 0;
    } else if (const int reset = contactByte(kTimerReset); reset >= 0) {
        bytes[1] = quint8(reset);
    }

    const qint64 onScale = timeBaseScale(onBase);
    const qint64 offScale = timeBaseScale(offBase);
    // Scaled by the base: "12.3" on a tenths base stores 123.
    WritePlcWord(bytes, 6, scaledHalfEven(text(C::TIMER_ON_CURRENT_VALUE), onScale));
    WritePlcWord(bytes, 8, scaledHalfEven(text(C::TIMER_OFF_CURRENT_VALUE), offScale));

    const int onSource = control(C::TM_ON_Preset).index;
    if (onSource < 0) {
        // Byte 0 was rebuilt above without bit 3, so the old flag is copied back.
        bytes[0] |= before0 & 0x08;  // no choice: the preset stays as it was
    } else if (onSource != PlcSource::PresetValue) {
        // A source sets bit 3 and puts its byte at 3; the off sense is chosen whenever the on
        // radio is not checked.
        bytes[0] |= 0x08;
        if (const int source = operandByte(kTimerOnPreset, !isChecked(C::TM_ON_TMode1A)); source >= 0)
            bytes[3] = quint8(source);
    } else {
        WritePlcWord(bytes, 2, scaledHalfEven(text(C::TIMER_ON_PRESET_VALUE), onScale));
    }

    // number counts from 0 here, so timer 3 (index 2) uses bit 2, the same bit loadTimerPreset
    // reads.
    const quint8 offBit = quint8(1 << number);
    const int offSource = control(C::TM_OFF_Preset).index;
    // Indexes above PresetValue are sources and PresetValue stores the typed word; an index below
    // it leaves the flag and the word as they were.
    if (offSource > PlcSource::PresetValue) {
        bytes[10] |= offBit;
        if (const int source = operandByte(kTimerOffPreset, !isChecked(C::TM_OFF_TMode1A)); source >= 0)
            bytes[5] = quint8(source);
    } else if (offSource == PlcSource::PresetValue) {
        bytes[10] &= quint8(~offBit);
        WritePlcWord(bytes, 4, scaledHalfEven(text(C::TIMER_OFF_PRESET_VALUE), offScale));
    }
    return true;
}

// ---- Counters --------------------------------------------------------------------------------------

void PlcEditState::LoadCounterBlock(const PlcCell &cell)
{
    Batch batch(*this);
    beginLoad(Page::Counter);
    if (cell.CellType != PlcCode::CounterBlock) {
        message(QStringLiteral("Incorrect function block defined: ERROR 001 #C"));
        return;
    }
    const auto &bytes = cell.DataBytes;
    selectNumber(C::CounterSelect, C::CounterCount, SelectedElementPage::Counter, cell.ElementNumber);
    // The counter's mode sits in the low three bits of byte 1, with the preset's source flag at
    // bit 3.
    const int mode = bytes[1] & 0x07;
    if (mode == 0) {
        message(QStringLiteral("Incorrect function block defined: ERROR 002 #C1"));
        putIndex(C::Countermode, 0);
    } else {
        putIndex(C::Countermode, mode - 1);
    }
    // Preset word at 4 with its source byte at 5, direction contact in byte 2, reset contact in
    // byte 3, current value word at 6, all whole numbers.
    loadOperand(kCounterPreset, (bytes[1] & 0x08) != 0, bytes[5], wordText(ReadPlcWord(bytes, 4), 0, 0), 0);
    loadContact(kCounterDirection, bytes[2]);
    loadContact(kCounterReset, bytes[3]);
    putText(C::COUNTER_CURRENT_VALUE, wordText(ReadPlcWord(bytes, 6), 0, 0));
    // The mode text follows the mode loaded, so the information panel and the report that read it
    // after a load describe this counter and not the one shown before.
    CountermodeChange();
}

bool PlcEditState::StoreCounterBlock(PlcCell &cell)
{
    Batch batch(*this);
    const int number = control(C::CounterSelect).index;
    if (number < 0)
        return false;
    cell.CellType = PlcCode::CounterBlock;
    cell.ElementNumber = quint8(number + 1);
    auto &bytes = cell.DataBytes;
    // Kept so a mode the combo cannot show and an unchosen preset source keep their old bits.
    const quint8 before1 = bytes[1];

    bytes[0] = 0;
    // A loaded mode 6 was put as index 5, which putIndex turned into -1, so it arrives here as no
    // choice.
    const int modeItem = control(C::Countermode).index;
    // A mode the four items do not show (5 to 7 from a drive) stays as it was.
    bytes[1] = quint8(modeItem < 0 ? (before1 & 0x07) : modeItem + 1);

    const int presetSource = control(C::Counter_Preset).index;
    if (presetSource < 0) {
        bytes[1] |= before1 & 0x08;
    } else if (presetSource != PlcSource::PresetValue) {
        bytes[1] |= 0x08;
        // The word's low byte is cleared before the source byte goes into byte 5.
        bytes[4] = 0;
        if (const int source = operandByte(kCounterPreset, !isChecked(C::CTR_ON_TMode1A)); source >= 0)
            bytes[5] = quint8(source);
    } else {
        // Whole counts: "12.5" stores 12 by the halves rule.
        WritePlcWord(bytes, 4, scaledHalfEven(text(C::COUNTER_PRESET_VALUE), 1));
    }
    if (const int direction = contactByte(kCounterDirection); direction >= 0)
        bytes[2] = quint8(direction);
    if (const int reset = contactByte(kCounterReset); reset >= 0)
        bytes[3] = quint8(reset);
    WritePlcWord(bytes, 6, scaledHalfEven(text(C::COUNTER_CURRENT_VALUE), 1));
    return true;
}

// ---- Analog comparators --------------------------------------------------------------------------

void PlcEditState::LoadCompareBlock(const PlcCell &cell)
{
    Batch batch(*this);
    beginLoad(Page::Comparator);
    if (cell.CellType != PlcCode::ComparatorBlock) {
        message(QStringLiteral("Incorrect function block defined: ERROR 001 #G"));
        return;
    }
    const auto &bytes = cell.DataBytes;
    selectNumber(C::CompareASelect, C::CMPACount, SelectedElementPage::Comparator, cell.ElementNumber);
    // Mode 0 gives index -1, and modes beyond three are turned into -1 by putIndex.
    putIndex(C::Compare_A_mode, (bytes[0] & 0x07) - 1);

    // The compared value's source is byte 1.
    loadOperandSource(kComparedValue, bytes[1]);
    Compare_A_modeChange();

    // Upper limit: flag 0x10, word 2, source byte 3; lower limit: flag 0x08, word 4, source byte
    // 5; typed limits have two decimals, so word 1234 shows 12.34.
    loadOperand(kUpperLimit, (bytes[0] & 0x10) != 0, bytes[3], wordText(ReadPlcWord(bytes, 2), 2, 2), 2);
    loadOperand(kLowerLimit, (bytes[0] & 0x08) != 0, bytes[5], wordText(ReadPlcWord(bytes, 4), 2, 2), 2);
    // Run again after the limits, since loading them re-enables their controls; this pass disables
    // the limit the mode does not use.
    Compare_A_modeChange();
}

bool PlcEditState::StoreCompareBlock(PlcCell &cell)
{
    Batch batch(*this);
    const int number = control(C::CompareASelect).index;
    if (number < 0)
        return false;
    cell.CellType = PlcCode::ComparatorBlock;
    cell.ElementNumber = quint8(number + 1);
    auto &bytes = cell.DataBytes;
    const quint8 before0 = bytes[0];

    const int modeItem = control(C::Compare_A_mode).index;
    // A mode the combo cannot show keeps its old bits, as on the counter page.
    bytes[0] = quint8(modeItem < 0 ? (before0 & 0x07) : modeItem + 1);
    if (const int compared = operandByte(kComparedValue, !isChecked(C::CMP_01_TMode1A)); compared >= 0)
        bytes[1] = quint8(compared);

    const struct
    {
        const Operand &operand;
        quint8 flag;
        int valueIndex;
    } limits[] = {{kUpperLimit, 0x10, 2}, {kLowerLimit, 0x08, 4}};
    for (const auto &limit : limits) {
        const int source = control(limit.operand.source).index;
        if (source < 0) {
            // No chosen source keeps this limit's old flag.
            bytes[0] |= before0 & limit.flag;
        } else if (source != PlcSource::PresetValue) {
            bytes[0] |= limit.flag;
            // The word's low byte is cleared before the source byte is written into the next one.
            bytes[limit.valueIndex] = 0;
            if (const int byte = operandByte(limit.operand, !isChecked(limit.operand.on)); byte >= 0)
                bytes[limit.valueIndex + 1] = quint8(byte);
        } else {
            // Two decimals: "12.34" stores 1234.
            WritePlcWord(bytes, limit.valueIndex, scaledHalfEven(text(limit.operand.value), 100));
        }
    }
    return true;
}

// ---- Operation blocks ------------------------------------------------------------------------------

void PlcEditState::loadFrequencyReference(const PlcCell &cell, bool first)
{
    const auto &bytes = cell.DataBytes;
    const C selection = first ? C::Operation_Set_Frequency_Selection : C::Operation_Step_Frequency_Selection;
    const C box = first ? C::OPERATION_SET_FREQUENCY_VALUE : C::OPERATION_STEP_FREQUENCY_VALUE;
    const int valueIndex = first ? 8 : 10;
    // The set frequency uses flag 0x02 of byte 1 and word 8, the step frequency flag 0x01 and word
    // 10.
    if (bytes[1] & (first ? 0x02 : 0x01)) {
        putText(box, zeroText(2));
        const quint8 source = bytes[valueIndex + 1];
        // Only a signal source can be shown; anything else shows the message and leaves the
        // selection as it was.
        if ((source >> 4) != PlcSource::KindSignal) {
            message(QStringLiteral("Invalid selection"));
            return;
        }
        const int signal = source & 0x0F;
        // Signals 3 to 5 map to items 1 to 3, any other signal to item 1.
        putIndex(selection, signal >= 3 && signal <= 5 ? signal - 2 : 1);
    } else {
        putIndex(selection, 0);
        // A typed frequency has two decimals.
        putText(box, wordText(ReadPlcWord(bytes, valueIndex), 2, 2));
    }
}

void PlcEditState::LoadOperationBlock(const PlcCell &cell)
{
    Batch batch(*this);
    beginLoad(Page::Operation);
    if (cell.CellType != PlcCode::OperationBlock) {
        message(QStringLiteral("Incorrect function block defined: ERROR 001 #F"));
        return;
    }
    const auto &bytes = cell.DataBytes;
    selectNumber(C::OperationSelect, C::OPRCount, SelectedElementPage::Operation, cell.ElementNumber);
    loadFrequencyReference(cell, true);
    loadFrequencyReference(cell, false);
    // The control contact is the one stored with the comparator offset.
    loadContact(kOperationControl, bytes[2], true);
    loadContact(kOperationDirection, bytes[3]);
    // Accel and decel times have one decimal.
    putText(C::Operation_Accel_Time, wordText(ReadPlcWord(bytes, 4), 1, 1));
    putText(C::Operation_Decel_Time, wordText(ReadPlcWord(bytes, 6), 1, 1));
}

bool PlcEditState::StoreOperationBlock(PlcCell &cell)
{
    Batch batch(*this);
    const int number = control(C::OperationSelect).index;
    if (number < 0)
        return false;
    cell.CellType = PlcCode::OperationBlock;
    cell.ElementNumber = quint8(number + 1);
    auto &bytes = cell.DataBytes;

    // Byte 1 is rebuilt from the two references' flags.
    bytes[1] = 0;
    const struct
    {
        C selection, box;
        quint8 flag;
        int valueIndex;
    } references[] = {
        {C::Operation_Set_Frequency_Selection, C::OPERATION_SET_FREQUENCY_VALUE, 0x02, 8},
        {C::Operation_Step_Frequency_Selection, C::OPERATION_STEP_FREQUENCY_VALUE, 0x01, 10},
    };
    for (const auto &reference : references) {
        // FrequencySignalByte gives a source byte for a signal item and a negative value for the
        // typed-value item.
        if (const int signal = FrequencySignalByte(control(reference.selection).index); signal >= 0) {
            bytes[1] |= reference.flag;
            bytes[reference.valueIndex] = 0;
            bytes[reference.valueIndex + 1] = quint8(signal);
        } else {
            // A typed frequency at two decimals: "50.5" stores 5050.
            WritePlcWord(bytes, reference.valueIndex, scaledHalfEven(text(reference.box), 100));
        }
    }
    if (const int selectContact = contactByte(kOperationControl, true); selectContact >= 0)
        bytes[2] = quint8(selectContact);
    if (const int direction = contactByte(kOperationDirection); direction >= 0)
        bytes[3] = quint8(direction);
    // Times at one decimal: "2.5" stores 25.
    WritePlcWord(bytes, 4, scaledHalfEven(text(C::Operation_Accel_Time), 10));
    WritePlcWord(bytes, 6, scaledHalfEven(text(C::Operation_Decel_Time), 10));
    return true;
}

// ---- Add/subtract and multiply/divide blocks ---------------------------------------------------

void PlcEditState::loadArithmeticBlock(const PlcCell &cell, bool multDiv)
{
    const ArithmeticPage &page = multDiv ? kMultDivPage : kAddSubtractPage;
    beginLoad(page.page);
    // Unlike the other loads, the number is selected before the type check, so a cell of the wrong
    // type still moves the number combo.
    selectNumber(page.select, page.display, page.selectedEntry, cell.ElementNumber);
    if (cell.CellType != page.code) {
        message(QString::fromLatin1(page.typeError));
        return;
    }
    const auto &bytes = cell.DataBytes;
    // A high nibble of 1 in byte 0 means an error coil; the low nibble is its number, with 15
    // shown as the first.
    const bool coil = (bytes[0] >> 4) == 1;
    putIndex(page.errorSelect, coil ? 1 : 0);
    putEnabled(page.errorSignal, coil);
    const int low = bytes[0] & 0x0F;
    putIndex(page.errorSignal, low == 15 ? 0 : low);

    for (int k = 0; k < 3; ++k) {
        const int valueIndex = 2 + 2 * k;
        // Operand k uses flag bit k of byte 1, word 2 + 2k and the byte after it for a source;
        // typed values are whole numbers.
        loadOperand(page.operands[k], (bytes[1] & (1 << k)) != 0, bytes[valueIndex + 1],
                    wordText(ReadPlcWord(bytes, valueIndex), 0, 0), 0);
    }
}

bool PlcEditState::storeArithmeticBlock(PlcCell &cell, bool multDiv)
{
    const ArithmeticPage &page = multDiv ? kMultDivPage : kAddSubtractPage;
    const int number = control(page.select).index;
    if (number < 0)
        return false;
    cell.CellType = page.code;
    cell.ElementNumber = quint8(number + 1);
    auto &bytes = cell.DataBytes;
    // Kept so an operand without a chosen source keeps its flag.
    const quint8 before1 = bytes[1];

    const int errorItem = control(page.errorSelect).index;
    const int errorNumber = control(page.errorSignal).index;
    // No coil stores 0 and a coil stores 0x10 plus its number, so coil index 3 gives 0x13; without
    // a number the byte stays.
    if (errorItem == 0)
        bytes[0] = 0;
    else if (errorItem == 1 && errorNumber >= 0)
        bytes[0] = quint8(0x10 + errorNumber);

    bytes[1] = 0;
    for (int k = 0; k < 3; ++k) {
        const Operand &operand = page.operands[k];
        const quint8 flag = quint8(1 << k);
        const int valueIndex = 2 + 2 * k;
        const int source = control(operand.source).index;
        if (source < 0) {
            bytes[1] |= before1 & flag;
        } else if (source != PlcSource::PresetValue) {
            bytes[1] |= flag;
            // The off radio picks the off sense; being the on radio's partner in a group, this
            // matches the test on the other pages.
            if (const int byte = operandByte(operand, isChecked(operand.off)); byte >= 0)
                bytes[valueIndex + 1] = quint8(byte);
        } else {
            // Typed values are rounded by RoundHalfAway, not half-even as on the other pages.
            WritePlcWord(bytes, valueIndex, RoundHalfAway(boxValue(text(operand.value))));
        }
    }
    return true;
}

void PlcEditState::LoadAddSubtractBlock(const PlcCell &cell)
{
    Batch batch(*this);
    loadArithmeticBlock(cell, false);
}

void PlcEditState::LoadMultiplyDivideBlock(const PlcCell &cell)
{
    Batch batch(*this);
    loadArithmeticBlock(cell, true);
}

bool PlcEditState::StoreAddSubtractBlock(PlcCell &cell)
{
    Batch batch(*this);
    return storeArithmeticBlock(cell, false);
}

bool PlcEditState::StoreMultiplyDivideBlock(PlcCell &cell)
{
    Batch batch(*this);
    return storeArithmeticBlock(cell, true);
}

// ---- The same on the ladder's cells -----------------------------------------------------------------

void PlcEditState::LoadQCoil(int rung, int column)
{
    // Each cell overload loads from a copy of the ladder's cell at that rung and column.
    LoadQCoil(m_plc.LadderCells.cell(rung, column));
}

void PlcEditState::LoadMCoil(int rung, int column)
{
    LoadMCoil(m_plc.LadderCells.cell(rung, column));
}

void PlcEditState::LoadTimerBlock(int rung, int column)
{
    LoadTimerBlock(m_plc.LadderCells.cell(rung, column));
}

void PlcEditState::LoadCounterBlock(int rung, int column)
{
    LoadCounterBlock(m_plc.LadderCells.cell(rung, column));
}

void PlcEditState::LoadCompareBlock(int rung, int column)
{
    LoadCompareBlock(m_plc.LadderCells.cell(rung, column));
}

void PlcEditState::LoadOperationBlock(int rung, int column)
{
    LoadOperationBlock(m_plc.LadderCells.cell(rung, column));
}

void PlcEditState::LoadAddSubtractBlock(int rung, int column)
{
    LoadAddSubtractBlock(m_plc.LadderCells.cell(rung, column));
}

void PlcEditState::LoadMultiplyDivideBlock(int rung, int column)
{
    LoadMultiplyDivideBlock(m_plc.LadderCells.cell(rung, column));
}

bool PlcEditState::StoreQCoil(int rung, int column)
{
    // Each cell overload stores through storeInLadder, so the ladder changes only when both the
    // store and setCell succeed.
    return storeInLadder(rung, column, &PlcEditState::StoreQCoil);
}

bool PlcEditState::StoreMCoil(int rung, int column)
{
    return storeInLadder(rung, column, &PlcEditState::StoreMCoil);
}

bool PlcEditState::StoreTimerBlock(int rung, int column)
{
    return storeInLadder(rung, column, &PlcEditState::StoreTimerBlock);
}

bool PlcEditState::StoreCounterBlock(int rung, int column)
{
    return storeInLadder(rung, column, &PlcEditState::StoreCounterBlock);
}

bool PlcEditState::StoreCompareBlock(int rung, int column)
{
    return storeInLadder(rung, column, &PlcEditState::StoreCompareBlock);
}

bool PlcEditState::StoreOperationBlock(int rung, int column)
{
    return storeInLadder(rung, column, &PlcEditState::StoreOperationBlock);
}

bool PlcEditState::StoreAddSubtractBlock(int rung, int column)
{
    return storeInLadder(rung, column, &PlcEditState::StoreAddSubtractBlock);
}

bool PlcEditState::StoreMultiplyDivideBlock(int rung, int column)
{
    return storeInLadder(rung, column, &PlcEditState::StoreMultiplyDivideBlock);
}

} // namespace q740
