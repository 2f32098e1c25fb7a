/*
 * Owns the dialog's control states, the eight page settings and the dialog logic, and is the
 * single entry through which the widgets write values and raise events. Every entry that may write
 * opens a Batch, so whatever the page or dialog code changes underneath, including nested handler
 * calls, reaches the widgets as one controlsChanged. Writes go through setters that only store a
 * value, or through chooseItem and leave, which also run the handler tied to that control. Loads
 * and stores route a cell, or a ladder position, to the matching page.
 */
#include "plc/settings/PlcEditState.h"

#include "plc/ladder/VarPlc.h"

namespace q740 {

using C = PlcControl;

// Every page and the dialog share m_controls by reference, and the dialog receives the eight pages
// in PlcPage order, from relay coil to multiply/divide.
PlcEditState::PlcEditState(PlcState &plc, IPrompt &prompt, QObject *parent)
    : QObject(parent),
      m_plc(plc),
      m_relayCoil(true, m_controls, plc, prompt),
      m_flagCoil(false, m_controls, plc, prompt),
      m_timer(m_controls, plc, prompt),
      m_counter(m_controls, plc, prompt),
      m_comparator(m_controls, plc, prompt),
      m_operation(m_controls, plc, prompt),
      m_addSubtract(false, m_controls, plc, prompt),
      m_multiplyDivide(true, m_controls, plc, prompt),
      m_dialog(m_controls,
               {&m_relayCoil, &m_flagCoil, &m_timer, &m_counter, &m_comparator, &m_operation, &m_addSubtract,
                &m_multiplyDivide},
               plc, prompt)
{
    // Relays the controls' notice as this object's own signal.
    connect(&m_controls, &PlcDialogControls::controlsChanged, this, &PlcEditState::controlsChanged);
    // This Batch spans the whole construction, and settle() clears the dirty marks before it ends,
    // so building the initial state is never announced.
    Batch batch(m_controls);
    // The layout's fixed lists and captions, and what creating the dialog runs: the contact kinds'
    // number lists, page 0, the time bases.
    m_dialog.init();
    // Each page's init runs after the dialog's init, in page order.
    for (PlcPageSettings *page : std::initializer_list<PlcPageSettings *>{
             &m_relayCoil, &m_flagCoil, &m_timer, &m_counter, &m_comparator, &m_operation, &m_addSubtract,
             &m_multiplyDivide})
        page->init();
    // The rest of the pages as a show leaves them, so every dependent control matches.
    ResetForShow();
    m_controls.settle();
}

// ---- Writing, and the user's actions -------------------------------------------------------------

void PlcEditState::setItemIndex(PlcControl c, int index)
{
    Batch batch(m_controls);
    // Only the index is stored; unlike chooseItem, no change handler runs.
    m_controls.putIndex(c, index);
}

void PlcEditState::setText(PlcControl c, const QString &text)
{
    Batch batch(m_controls);
    m_controls.putText(c, text);
}

void PlcEditState::setChecked(PlcControl c)
{
    Batch batch(m_controls);
    m_controls.putChecked(c);
}

// putPage ignores a page outside 0 .. 7, in which case this Batch has nothing to tell.
void PlcEditState::setPage(int page)
{
    Batch batch(m_controls);
    m_controls.putPage(page);
}

void PlcEditState::chooseItem(PlcControl c, int index)
{
    Batch batch(m_controls);
    // The value is written before the handler runs, so the handler reads the new selection. The
    // handler's own Batch nests inside this one, so only one notice goes out.
    m_controls.putIndex(c, index);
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
    // Any other control gets only the write.
    default: break;
    }
}

void PlcEditState::leave(PlcControl c)
{
    Batch batch(m_controls);
    // Runs the check that belongs to the edit being left; the checks that take a box receive the
    // control itself.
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
    // Decides whether a typed key may enter the edit. It writes nothing, so it opens no Batch.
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
    // Every other control accepts any key.
    default: return true;
    }
}

void PlcEditState::ResetForShow()
{
    Batch batch(m_controls);
    // The constructor also calls this, nested inside its own Batch.
    m_dialog.resetForShow();
}

// ---- The dialog's flow ---------------------------------------------------------------------------

void PlcEditState::FormShow(int rung)
{
    Batch batch(m_controls);
    m_dialog.FormShow(rung);
}

void PlcEditState::FormClose()
{
    m_dialog.FormClose();
}

void PlcEditState::CancelButtonClick()
{
    m_dialog.CancelButtonClick();
}

bool PlcEditState::F3OKClick(int rung)
{
    Batch batch(m_controls);
    return m_dialog.F3OKClick(rung);
}

void PlcEditState::OutputControlChange(int page)
{
    Batch batch(m_controls);
    m_dialog.OutputControlChange(page);
}

void PlcEditState::SpeedButtonClick(int button)
{
    Batch batch(m_controls);
    m_dialog.SpeedButtonClick(button);
}

void PlcEditState::SymbolChange(PlcControl edit, const QString &text)
{
    Batch batch(m_controls);
    m_dialog.SymbolChange(edit, text);
}

void PlcEditState::ShowFreeBlocks()
{
    Batch batch(m_controls);
    m_dialog.ShowFreeBlocks();
}

void PlcEditState::RefreshCoilPage()
{
    Batch batch(m_controls);
    m_dialog.RefreshCoilPage();
}

void PlcEditState::RefreshFreeFlags()
{
    m_dialog.RefreshFreeFlags();
}

void PlcEditState::Timer1Timer()
{
    Batch batch(m_controls);
    m_dialog.Timer1Timer();
}

QString PlcEditState::helpTopic() const
{
    return m_dialog.helpTopic();
}

// The number combos' change handlers.
#define Q740_NUMBER_CHOSEN(handler, page)                                                                              \
    void PlcEditState::handler()                                                                                       \
    {                                                                                                                  \
        Batch batch(m_controls);                                                                                       \
        m_dialog.numberChosen(page);                                                                                   \
    }
// Each line defines one number-combo handler that tells the dialog which page's number changed.
Q740_NUMBER_CHOSEN(CoilSelectChange, PlcPage::Relay)
Q740_NUMBER_CHOSEN(FlagSelectChange, PlcPage::Auxiliary)
Q740_NUMBER_CHOSEN(TimerSelectChange, PlcPage::Timer)
Q740_NUMBER_CHOSEN(CounterSelectChange, PlcPage::Counter)
Q740_NUMBER_CHOSEN(CompareASelectChange, PlcPage::Comparator)
Q740_NUMBER_CHOSEN(OperationSelectChange, PlcPage::Operation)
Q740_NUMBER_CHOSEN(ASSelectChange, PlcPage::AddSubtract)
Q740_NUMBER_CHOSEN(MDSelectChange, PlcPage::MultDiv)
#undef Q740_NUMBER_CHOSEN

// ---- The pages' handlers and checks, each one change told at its end --------------------------------

#define Q740_PAGE_HANDLER(handler, call)                                                                               \
    void PlcEditState::handler()                                                                                       \
    {                                                                                                                  \
        Batch batch(m_controls);                                                                                       \
        call;                                                                                                          \
    }
#define Q740_BOX_CHECK(handler, call)                                                                                  \
    void PlcEditState::handler(PlcControl box)                                                                         \
    {                                                                                                                  \
        Batch batch(m_controls);                                                                                       \
        call;                                                                                                          \
    }
Q740_PAGE_HANDLER(TimerModeChange, m_timer.TimerModeChange())
Q740_PAGE_HANDLER(TIMER_ON_TIMEBASEChange, m_timer.TIMER_ON_TIMEBASEChange())
Q740_PAGE_HANDLER(TIMER_OFF_TIMEBASEChange, m_timer.TIMER_OFF_TIMEBASEChange())
Q740_PAGE_HANDLER(TIMER_RESET_SELECTIONChange, m_timer.TIMER_RESET_SELECTIONChange())
Q740_PAGE_HANDLER(TM_ON_PresetChange, m_timer.TM_ON_PresetChange())
Q740_PAGE_HANDLER(TM_OFF_PresetChange, m_timer.TM_OFF_PresetChange())
Q740_PAGE_HANDLER(TIMER_ON_EXIT, m_timer.TIMER_ON_EXIT())
Q740_PAGE_HANDLER(TIMER_OFF_Exit, m_timer.TIMER_OFF_Exit())
Q740_PAGE_HANDLER(CountermodeChange, m_counter.CountermodeChange())
Q740_PAGE_HANDLER(Counter_Direction_SelectionChange, m_counter.Counter_Direction_SelectionChange())
Q740_PAGE_HANDLER(Counter_Reset_SelectionChange, m_counter.Counter_Reset_SelectionChange())
Q740_PAGE_HANDLER(Counter_PresetChange, m_counter.Counter_PresetChange())
Q740_BOX_CHECK(COUNTER_PRESET_VALUEExit, m_counter.COUNTER_PRESET_VALUEExit(box))
Q740_PAGE_HANDLER(Compare_A_modeChange, m_comparator.Compare_A_modeChange())
Q740_PAGE_HANDLER(Compare_PresetChange, m_comparator.Compare_PresetChange())
Q740_PAGE_HANDLER(Compare_Upper_PresetChange, m_comparator.Compare_Upper_PresetChange())
Q740_PAGE_HANDLER(Compare_Lower_PresetChange, m_comparator.Compare_Lower_PresetChange())
Q740_PAGE_HANDLER(COMPARE_A_UPPER_LIMITExit, m_comparator.COMPARE_A_UPPER_LIMITExit())
Q740_PAGE_HANDLER(COMPARE_A_LOWER_LIMITExit, m_comparator.COMPARE_A_LOWER_LIMITExit())
Q740_PAGE_HANDLER(COMPARE_A_CURRENT_VALUEExit, m_comparator.COMPARE_A_CURRENT_VALUEExit())
Q740_PAGE_HANDLER(Operation_Direction_SelectionChange, m_operation.Operation_Direction_SelectionChange())
Q740_PAGE_HANDLER(Operation_Control_SelectionChange, m_operation.Operation_Control_SelectionChange())
Q740_PAGE_HANDLER(Operation_Set_Frequency_SelectionChange,
                  m_operation.frequency().Operation_Set_Frequency_SelectionChange())
Q740_PAGE_HANDLER(Operation_Step_Frequency_SelectionChange,
                  m_operation.frequency().Operation_Step_Frequency_SelectionChange())
Q740_BOX_CHECK(CHECK_FREQUENCY, m_operation.frequency().CHECK_FREQUENCY(box))
Q740_BOX_CHECK(ACCDEC_CHECK, m_operation.ACCDEC_CHECK(box))
Q740_PAGE_HANDLER(AS_Preset1Change, m_addSubtract.PresetChange(0))
Q740_PAGE_HANDLER(AS_Preset2Change, m_addSubtract.PresetChange(1))
Q740_PAGE_HANDLER(AS_Preset3Change, m_addSubtract.PresetChange(2))
Q740_PAGE_HANDLER(AS_ErrorCoilSelectChange, m_addSubtract.ErrorCoilSelectChange())
Q740_PAGE_HANDLER(MD_Preset1Change, m_multiplyDivide.PresetChange(0))
Q740_PAGE_HANDLER(MD_Preset2Change, m_multiplyDivide.PresetChange(1))
Q740_PAGE_HANDLER(MD_Preset3Change, m_multiplyDivide.PresetChange(2))
Q740_PAGE_HANDLER(MD_ErrorCoilSelectChange, m_multiplyDivide.ErrorCoilSelectChange())
Q740_BOX_CHECK(AS_MD_Value_Exit, m_addSubtract.AS_MD_Value_Exit(box))
#undef Q740_BOX_CHECK
#undef Q740_PAGE_HANDLER

// ---- Loads and stores ----------------------------------------------------------------------------

void PlcEditState::loadPage(PlcPageSettings &page, const PlcCell &cell)
{
    // Loading inside a Batch means every control a page's load sets reaches the widgets in one
    // notice.
    Batch batch(m_controls);
    page.load(cell);
}

bool PlcEditState::storePage(PlcPageSettings &page, PlcCell &cell)
{
    Batch batch(m_controls);
    return page.store(cell);
}

bool PlcEditState::storeInLadder(int rung, int column, PlcPageSettings &page)
{
    // Works on a copy of the ladder's cell, so when the page refuses to store, the ladder is not
    // touched.
    PlcCell cell = m_plc.LadderCells.cell(rung, column);
    if (!storePage(page, cell))
        return false;
    // The result is whatever setCell reports.
    return m_plc.LadderCells.setCell(rung, column, cell);
}

// Gives each page four entries: load and store against a cell the caller holds, and against the
// ladder cell at a given rung and column.
#define Q740_LOAD_STORE(Load, Store, page)                                                                             \
    void PlcEditState::Load(const PlcCell &cell) { loadPage(page, cell); }                                             \
    bool PlcEditState::Store(PlcCell &cell) { return storePage(page, cell); }                                          \
    void PlcEditState::Load(int rung, int column) { loadPage(page, m_plc.LadderCells.cell(rung, column)); }          \
    bool PlcEditState::Store(int rung, int column) { return storeInLadder(rung, column, page); }
// One line per page, in PlcPage order.
Q740_LOAD_STORE(LoadQCoil, StoreQCoil, m_relayCoil)
Q740_LOAD_STORE(LoadMCoil, StoreMCoil, m_flagCoil)
Q740_LOAD_STORE(LoadTimerBlock, StoreTimerBlock, m_timer)
Q740_LOAD_STORE(LoadCounterBlock, StoreCounterBlock, m_counter)
Q740_LOAD_STORE(LoadCompareBlock, StoreCompareBlock, m_comparator)
Q740_LOAD_STORE(LoadOperationBlock, StoreOperationBlock, m_operation)
Q740_LOAD_STORE(LoadAddSubtractBlock, StoreAddSubtractBlock, m_addSubtract)
Q740_LOAD_STORE(LoadMultiplyDivideBlock, StoreMultiplyDivideBlock, m_multiplyDivide)
#undef Q740_LOAD_STORE

} // namespace q740
