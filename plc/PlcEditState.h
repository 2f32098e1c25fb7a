#pragma once

// The state of the coil dialog's controls without a screen: which page is in front, the number
// chosen on each page, the output options, and every combo, edit, radio button and label of the
// function-block pages, with the handlers that keep them consistent, the loads that fill a page
// from a cell's twelve setting bytes and the stores that write a page back into a cell. The
// dialog's widgets follow controlsChanged; the information panel, the report and the live view
// read and write the same state. One instance stands for the one dialog, so a load for the panel
// or the report leaves it holding that element.

#include "plc/PlcBlockSettings.h"
#include "plc/PlcCell.h"
#include "plc/PlcControl.h"
#include "plc/PlcValueChecks.h"

#include <QList>
#include <QObject>

#include <array>
#include <vector>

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
    const PlcControlState &control(PlcControl c) const { return m_controls[int(c)]; }
    // The selected item's text; empty when nothing is selected.
    QString itemText(PlcControl c) const;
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
    bool ContactCoilDialogShown() const { return m_dialogShown; }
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
    // The controls of one operand that may come from another element.
    struct OperandControls
    {
        PlcControl source;
        PlcControl number;
        PlcControl value;  // PlcControl::Count for the compared value, which has none
        PlcControl on;     // "1-6, 7 (On)"
        PlcControl off;    // "7 (Off)"
        bool compared;     // the compared value's combo lacks "Preset Value"
    };
    // A contact chosen by kind and number.
    struct ContactControls
    {
        PlcControl kind;
        PlcControl number;
    };

private:
    class Batch;
    friend class Batch;

    PlcControlState &at(PlcControl c) { return m_controls[int(c)]; }
    void touch(PlcControl c);
    void flush();

    void putItems(PlcControl c, const QStringList &items);
    void putIndex(PlcControl c, int index);
    void putText(PlcControl c, const QString &text);
    void putEnabled(PlcControl c, bool enabled);
    void putVisible(PlcControl c, bool visible);
    void putChecked(PlcControl c);

    void message(const QString &text);
    void beginLoad(int page);
    void selectNumber(PlcControl combo, PlcControl display, int selectedEntry, int number);

    void contactKindChanged(const ContactControls &contact);
    void loadContact(const ContactControls &contact, quint8 byte, bool comparatorOffset = false);
    int contactByte(const ContactControls &contact, bool comparatorOffset = false) const;

    int sourceItem(const OperandControls &operand) const;
    void operandSourceChanged(const OperandControls &operand);
    void loadOperandSource(const OperandControls &operand, quint8 byte);
    void loadOperand(const OperandControls &operand, bool fromSource, quint8 sourceByte, const QString &valueText,
                     int zeroDecimals);
    int operandByte(const OperandControls &operand, bool offSense) const;

    void timeBaseChanged(PlcControl base, PlcControl unit);
    void timerPresetExit(PlcControl base, PlcControl box);
    void frequencySelectionChanged(PlcControl selection, PlcControl box);
    void checkBox(PlcControl box, const PlcValueRange &range);

    void loadTimerPreset(const PlcCell &cell, bool on);
    void loadFrequencyReference(const PlcCell &cell, bool first);
    void loadArithmeticBlock(const PlcCell &cell, bool multDiv);
    bool storeArithmeticBlock(PlcCell &cell, bool multDiv);
    bool storeInLadder(int rung, int column, bool (PlcEditState::*store)(PlcCell &));

    void putLit(PlcControl c, bool lit);
    void numberChosen(int page);
    void showBlockLamps(int page);
    void releaseCellBlock(const PlcCell &cell);

    PlcState &m_plc;
    IPrompt &m_prompt;
    bool m_dialogShown = false;
    std::array<PlcControlState, kPlcControlCount> m_controls;
    std::array<bool, kPlcControlCount> m_dirty{};
    int m_batchDepth = 0;
};

} // namespace q740
