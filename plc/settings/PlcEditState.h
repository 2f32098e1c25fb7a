#pragma once

// The coil dialog without a screen, as one front door: the controls' values (PlcDialogControls),
// the dialog's own state (PlcCoilDialogState: page, element numbers, the in-use rule, the flow from
// show to Select) and one settings object per page (coils, timer, counter, comparator, operation
// block with its frequency references, add/subtract and multiply/divide), each with its loads,
// stores, change handlers and value checks. The dialog's widgets follow controlsChanged; the
// information panel, the report and the live view read and write the same state through the names
// below. One instance stands for the one dialog, so a load for the panel or the report leaves it
// holding that element.

#include "plc/settings/PlcArithmeticSettings.h"
#include "plc/settings/PlcCoilDialogState.h"
#include "plc/settings/PlcCoilSettings.h"
#include "plc/settings/PlcComparatorSettings.h"
#include "plc/settings/PlcCounterSettings.h"
#include "plc/settings/PlcDialogControls.h"
#include "plc/settings/PlcOperationSettings.h"
#include "plc/settings/PlcTimerSettings.h"

#include <QList>
#include <QObject>

class PlcState;

namespace q740 {

class IPrompt;

class PlcEditState : public QObject
{
    Q_OBJECT

public:
    // Starts as the dialog is once created: the contact kinds on "Not Used" with their number
    // combos holding "-" and disabled, both time bases on "0.1 sec.", page 0 in front.
    PlcEditState(PlcState &plc, IPrompt &prompt, QObject *parent = nullptr);

    // ---- Reading ---------------------------------------------------------------------------------
    const PlcControlState &control(PlcControl c) const { return m_controls.control(c); }
    // The selected item's text; empty when nothing is selected.
    QString itemText(PlcControl c) const { return m_controls.itemText(c); }
    int itemIndex(PlcControl c) const { return control(c).index; }
    QString text(PlcControl c) const { return control(c).text; }
    bool isChecked(PlcControl c) const { return control(c).checked; }
    bool isEnabled(PlcControl c) const { return control(c).enabled; }
    bool isVisible(PlcControl c) const { return control(c).visible; }
    // The page of OutputControl in front (0 relay coils .. 7 multiply/divide).
    int page() const { return control(PlcControl::OutputControl).index; }

    // ---- Writing, as a widget or the live view does, without running a handler -----------------
    // An index outside the list selects nothing (-1), as a combo box does.
    void setItemIndex(PlcControl c, int index);
    void setText(PlcControl c, const QString &text);
    // Checks a radio button and clears the others of its group.
    void setChecked(PlcControl c);
    // Brings a page to the front and checks its kind radio.
    void setPage(int page);

    // ---- The user's actions, with the handler bound to the control ------------------------------
    // Selects an item and runs the combo's change handler.
    void chooseItem(PlcControl c, int index);
    // Runs the check of an edit box being left (controls without one are left alone).
    void leave(PlcControl c);
    // The key filter of an edit box: whether the typed character reaches it.
    bool acceptsKey(PlcControl c, QChar key) const;

    // What showing the dialog sets again before a cell is loaded: both output options on "Normal",
    // every change handler run once, the value edits reset (the counter preset keeps its text).
    void ResetForShow();

    // ---- The dialog's flow ------------------------------------------------------------------------
    // Showing the dialog for the coil cell of rung: the result values reset, every page's number
    // clamped into its range and selected, the first free number of each block kind preselected,
    // the settings reset, and, when DialogCellType names a coil or block, that cell loaded with its
    // page in front; otherwise the page last in front stays.
    void FormShow(int rung);
    // The window was closed (by Select, Cancel, Esc or its close box).
    void FormClose();
    // True from FormShow to FormClose; the live view fills the dialog's live fields meanwhile.
    bool ContactCoilDialogShown() const { return m_dialog.ContactCoilDialogShown(); }
    // Cancel: CoilDialogResult := 0.
    void CancelButtonClick();
    // Select for the coil cell of rung: false, with a message and nothing but DialogElementNumber
    // changed, when the chosen block stands elsewhere in the ladder or the cell could not be
    // written; true when the page was stored into the cell (the dialog then closes).
    bool F3OKClick(int rung);

    // A page brought to the front by its kind radio or its tab.
    void OutputControlChange(int page);
    // Up (odd buttons) and Down (even buttons) of the pages: 1/2 internal coils, 3/4 timers,
    // 5/6 counters, 7/8 comparators, 11/12 operation blocks, 13/14 add/subtract, 15/16
    // multiply/divide.
    void SpeedButtonClick(int button);
    // The number combos' change handlers (chooseItem runs them).
    void CoilSelectChange();
    void FlagSelectChange();
    void TimerSelectChange();
    void CounterSelectChange();
    void CompareASelectChange();
    void OperationSelectChange();
    void ASSelectChange();
    void MDSelectChange();
    // A page's symbol edit changed to text (typed, or filled by the dialog): the edit keeps the
    // text whole and OutputSymbols of the page's kind and number gets its first 25 characters. A
    // text the symbol rule refuses changes nothing.
    void SymbolChange(PlcControl edit, const QString &text);

    // Lights the lamp of every free block number on each function-block page and selects the lowest
    // free number of each kind (the selection stays where none is free).
    void ShowFreeBlocks();
    // The page in front: its symbol and, on a function-block page, its lamps.
    void RefreshCoilPage();
    // Entry 0 of each FunctionBlockUsed row: whether at least one number of the kind is free.
    void RefreshFreeFlags();
    // Every 250 ms: each kind's "none free" lamp blinks while no number of it is free and is off
    // otherwise.
    void Timer1Timer();
    // The help topic of the page in front.
    QString helpTopic() const;

    // ---- Loads and stores of a cell of the ladder ------------------------------------------------
    // The loads fill the kind's page from LadderCells[rung][column]; the stores write the page
    // into it and return false when the ladder refused the result or nothing was written.
    void LoadQCoil(int rung, int column);
    void LoadMCoil(int rung, int column);
    void LoadTimerBlock(int rung, int column);
    void LoadCounterBlock(int rung, int column);
    void LoadCompareBlock(int rung, int column);
    void LoadOperationBlock(int rung, int column);
    void LoadAddSubtractBlock(int rung, int column);
    void LoadMultiplyDivideBlock(int rung, int column);
    bool StoreQCoil(int rung, int column);
    bool StoreMCoil(int rung, int column);
    bool StoreTimerBlock(int rung, int column);
    bool StoreCounterBlock(int rung, int column);
    bool StoreCompareBlock(int rung, int column);
    bool StoreOperationBlock(int rung, int column);
    bool StoreAddSubtractBlock(int rung, int column);
    bool StoreMultiplyDivideBlock(int rung, int column);

    // The same on a cell held elsewhere. A store whose number combo selects nothing writes nothing
    // and returns false; bytes the kind does not list are kept.
    void LoadQCoil(const PlcCell &cell);
    void LoadMCoil(const PlcCell &cell);
    void LoadTimerBlock(const PlcCell &cell);
    void LoadCounterBlock(const PlcCell &cell);
    void LoadCompareBlock(const PlcCell &cell);
    void LoadOperationBlock(const PlcCell &cell);
    void LoadAddSubtractBlock(const PlcCell &cell);
    void LoadMultiplyDivideBlock(const PlcCell &cell);
    bool StoreQCoil(PlcCell &cell);
    bool StoreMCoil(PlcCell &cell);
    bool StoreTimerBlock(PlcCell &cell);
    bool StoreCounterBlock(PlcCell &cell);
    bool StoreCompareBlock(PlcCell &cell);
    bool StoreOperationBlock(PlcCell &cell);
    bool StoreAddSubtractBlock(PlcCell &cell);
    bool StoreMultiplyDivideBlock(PlcCell &cell);

    // ---- Handlers ----------------------------------------------------------------------------------
    void TimerModeChange();
    void TIMER_ON_TIMEBASEChange();
    void TIMER_OFF_TIMEBASEChange();
    void CountermodeChange();
    void Compare_A_modeChange();

    // Contact kinds: rebuild the number list for the chosen kind.
    void TIMER_RESET_SELECTIONChange();
    void Counter_Direction_SelectionChange();
    void Counter_Reset_SelectionChange();
    void Operation_Direction_SelectionChange();
    void Operation_Control_SelectionChange();

    // Operand sources: rebuild the number list and enable the number or the value.
    void TM_ON_PresetChange();
    void TM_OFF_PresetChange();
    void Counter_PresetChange();
    void Compare_PresetChange();
    void Compare_Upper_PresetChange();
    void Compare_Lower_PresetChange();
    void AS_Preset1Change();
    void AS_Preset2Change();
    void AS_Preset3Change();
    void MD_Preset1Change();
    void MD_Preset2Change();
    void MD_Preset3Change();

    void Operation_Set_Frequency_SelectionChange();
    void Operation_Step_Frequency_SelectionChange();
    void AS_ErrorCoilSelectChange();
    void MD_ErrorCoilSelectChange();

    // Value checks of boxes being left. The frequency, acceleration/deceleration, counter preset
    // and operand checks act on the box named; the others on their own box.
    void CHECK_FREQUENCY(PlcControl box);
    void ACCDEC_CHECK(PlcControl box);
    void TIMER_ON_EXIT();
    void TIMER_OFF_Exit();
    void COUNTER_PRESET_VALUEExit(PlcControl box);
    void COMPARE_A_UPPER_LIMITExit();
    void COMPARE_A_LOWER_LIMITExit();
    void COMPARE_A_CURRENT_VALUEExit();
    void AS_MD_Value_Exit(PlcControl box);

signals:
    // The controls whose items, selection, text, check, enabling or visibility changed, once per
    // load, store, handler or write.
    void controlsChanged(const QList<q740::PlcControl> &controls);

public:
    using OperandControls = PlcOperandControls;
    using ContactControls = PlcContactControls;

    // The parts, for code that works on one page or on the dialog's own state. Their writes are
    // told when a PlcDialogControls::Batch on controls() ends, so such code opens one around them.
    PlcDialogControls &controls() { return m_controls; }
    PlcCoilDialogState &dialog() { return m_dialog; }
    PlcTimerSettings &timer() { return m_timer; }
    PlcCounterSettings &counter() { return m_counter; }
    PlcComparatorSettings &comparator() { return m_comparator; }
    PlcOperationSettings &operation() { return m_operation; }
    PlcArithmeticSettings &addSubtract() { return m_addSubtract; }
    PlcArithmeticSettings &multiplyDivide() { return m_multiplyDivide; }

private:
    using Batch = PlcDialogControls::Batch;
    bool storeInLadder(int rung, int column, PlcPageSettings &page);
    void loadPage(PlcPageSettings &page, const PlcCell &cell);
    bool storePage(PlcPageSettings &page, PlcCell &cell);

    PlcState &m_plc;
    PlcDialogControls m_controls;
    PlcCoilSettings m_relayCoil;
    PlcCoilSettings m_flagCoil;
    PlcTimerSettings m_timer;
    PlcCounterSettings m_counter;
    PlcComparatorSettings m_comparator;
    PlcOperationSettings m_operation;
    PlcArithmeticSettings m_addSubtract;
    PlcArithmeticSettings m_multiplyDivide;
    PlcCoilDialogState m_dialog;
};

} // namespace q740
