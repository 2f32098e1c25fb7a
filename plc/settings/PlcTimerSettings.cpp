/*
 * Binds a timer block's page of the coil dialog to a cell's setting bytes. init fills the fixed
 * lists once, resetForShow runs the change handlers and zeros the value boxes each time the dialog
 * shows, load decodes a cell into the controls and store encodes them back. Byte 0 holds the mode
 * in bits 0-2, the ON-source flag in bit 3 and the ON and OFF bases in bits 4-5 and 6-7. Byte 1
 * holds the reset contact, the words at 2, 4, 6 and 8 hold the ON and OFF presets and current
 * values, and byte 10 holds one OFF-source bit per timer. The time base decides both the decimals
 * a word is shown with and the scale it is stored with, so bases must be in place before presets
 * and values are read or written.
 */
#include "plc/settings/PlcTimerSettings.h"

#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

namespace q740 {

using C = PlcControl;

namespace {

// The time base item's scale of a timer value: tenths for 0.1 s, whole for 1 s and 1 min, 0 for
// no base.
qint64 timeBaseScale(int item)
{
    switch (item) {
    case 0: return 10;
    case 1:
    case 2: return 1;
    default: return 0;
    }
}

} // namespace

void PlcTimerSettings::init()
{
    // Seven modes; item i stands for mode i + 1 everywhere below.
    m_controls.initial(C::TimerMode).items = NumberItems(7);
    m_controls.initial(C::TimerMode).index = 0;
    initContact(PlcOperands::TimerReset);
    initOperand(PlcOperands::TimerOn);
    initOperand(PlcOperands::TimerOff);
    m_controls.initial(C::TIMER_ON_LABEL).text = QStringLiteral("ON");
    m_controls.initial(C::TIMER_OFF_LABEL).text = QStringLiteral("OFF");
    m_controls.initial(C::TIMER_OFF_LABEL2).text = QStringLiteral("OFF");
    m_controls.initial(C::TIMER_ON_EXT2).text = QStringLiteral("sec.");
    m_controls.initial(C::TIMER_OFF_EXT2).text = QStringLiteral("sec.");
    // Builds the reset contact's number list for the kind initContact chose, as the kind combo's
    // handler would.
    contactKindChanged(PlcOperands::TimerReset);
    for (C base : {C::TIMER_ON_TIMEBASE, C::TIMER_OFF_TIMEBASE}) {
        m_controls.initial(base).items = TimeBaseItems();
        m_controls.initial(base).index = 0;
    }
}

void PlcTimerSettings::resetForShow()
{
    // Runs each change handler so visibility, unit labels, clamped presets and operand number
    // lists match the controls before a cell is loaded; the value boxes are then zeroed as 0.0.
    TimerModeChange();
    TIMER_ON_TIMEBASEChange();
    TIMER_OFF_TIMEBASEChange();
    TM_ON_PresetChange();
    TM_OFF_PresetChange();
    for (C box : {C::TIMER_ON_CURRENT_VALUE, C::TIMER_OFF_CURRENT_VALUE, C::TIMER_ON_PRESET_VALUE,
                  C::TIMER_OFF_PRESET_VALUE})
        m_controls.putText(box, PlcZeroText(1));
}

// ---- Handlers and checks ---------------------------------------------------------------------------

void PlcTimerSettings::TimerModeChange()
{
    const int item = m_controls.index(C::TimerMode);
    // An item outside the mode list (none selected) leaves visibility and the reset contact as
    // they were.
    if (item < 0 || item >= TimerModeTexts().size())
        return;
    m_controls.putText(C::TimeModeLabel, TimerModeTexts().at(item));
    const int mode = item + 1;
    for (C on : {C::TIMER_ON_TIMEBASE, C::TIMER_ON_CURRENT_VALUE, C::TIMER_ON_PRESET_VALUE})
        m_controls.putVisible(on, true);
    // Only mode 7 uses an OFF delay, so its labels, base, values, operand and option show only
    // then.
    const bool offShown = mode == 7;
    for (C off : {C::TIMER_ON_LABEL, C::TIMER_OFF_LABEL, C::TIMER_OFF_LABEL2, C::TIMER_OFF_EXT2, C::TIMER_OFF_TIMEBASE,
                  C::TIMER_OFF_CURRENT_VALUE, C::TIMER_OFF_PRESET_VALUE, C::TM_OFF_Preset, C::TMR_OFF_PRESET_Signal,
                  C::TimerModeOff1})
        m_controls.putVisible(off, offShown);
    // Modes 1, 3, 5 and 7 have no reset, and store clears byte 1 for them.
    const bool resetUsed = mode == 2 || mode == 4 || mode == 6;
    m_controls.putEnabled(C::TIMER_RESET_SELECTION, resetUsed);
    m_controls.putEnabled(C::TIMER_RESET_INPUT, resetUsed);
}

void PlcTimerSettings::timeBaseChanged(PlcControl base, PlcControl unit)
{
    // Both 0.1 s and 1 s count seconds and item 2 is minutes; no selection keeps the label.
    switch (m_controls.index(base)) {
    case 0:
    case 1: m_controls.putText(unit, QStringLiteral("sec.")); break;
    case 2: m_controls.putText(unit, QStringLiteral("Min.")); break;
    default: break;
    }
}

void PlcTimerSettings::TIMER_ON_TIMEBASEChange()
{
    timeBaseChanged(C::TIMER_ON_TIMEBASE, C::TIMER_ON_EXT2);
    // Re-clamps the preset to the new base's range, e.g. 5000 under 1 s becomes 999.9 when
    // switched to 0.1 s.
    TIMER_ON_EXIT();
}

void PlcTimerSettings::TIMER_OFF_TIMEBASEChange()
{
    timeBaseChanged(C::TIMER_OFF_TIMEBASE, C::TIMER_OFF_EXT2);
    TIMER_OFF_Exit();
}

void PlcTimerSettings::TIMER_RESET_SELECTIONChange()
{
    contactKindChanged(PlcOperands::TimerReset);
}

void PlcTimerSettings::TM_ON_PresetChange()
{
    operandSourceChanged(PlcOperands::TimerOn);
}

void PlcTimerSettings::TM_OFF_PresetChange()
{
    operandSourceChanged(PlcOperands::TimerOff);
}

void PlcTimerSettings::timerPresetExit(PlcControl base, PlcControl box)
{
    // Any base other than 0.1 s, including none selected, uses the whole-number range.
    checkBox(box, m_controls.index(base) == 0 ? PlcValueRanges::TimerTenths : PlcValueRanges::TimerWhole);
}

void PlcTimerSettings::TIMER_ON_EXIT()
{
    timerPresetExit(C::TIMER_ON_TIMEBASE, C::TIMER_ON_PRESET_VALUE);
}

void PlcTimerSettings::TIMER_OFF_Exit()
{
    timerPresetExit(C::TIMER_OFF_TIMEBASE, C::TIMER_OFF_PRESET_VALUE);
}

// ---- Load and store --------------------------------------------------------------------------------

void PlcTimerSettings::loadPreset(const PlcCell &cell, bool on)
{
    const auto &bytes = cell.DataBytes;
    const C base = on ? C::TIMER_ON_TIMEBASE : C::TIMER_OFF_TIMEBASE;
    const bool tenths = m_controls.index(base) == 0;
    bool fromSource = false;
    if (on) {
        // The ON preset's from-source flag is bit 3 of byte 0. The OFF one is bit ElementNumber −
        // 1 of byte 10, shared by the eight timers, so an element number outside 1..8 always reads
        // as a typed value.
        fromSource = (bytes[0] & 0x08) != 0;
    } else {
        const int number = cell.ElementNumber;
        fromSource = number >= 1 && number <= 8 && (bytes[10] & (1 << (number - 1))) != 0;
    }
    // The ON word starts at byte 2 and the OFF word at byte 4; the byte after each start, 3 or 5,
    // is where store writes the source reference. With the 0.1 s base a word of 125 shows 12.5,
    // otherwise 125.
    const int valueIndex = on ? 2 : 4;
    loadOperand(on ? PlcOperands::TimerOn : PlcOperands::TimerOff, fromSource, bytes[valueIndex + 1],
                PlcWordText(ReadPlcWord(bytes, valueIndex), tenths ? 1 : 0, tenths ? 1 : 0), tenths ? 1 : 0);
}

void PlcTimerSettings::load(const PlcCell &cell)
{
    // loadBlock has already shown the type error for a cell of another code.
    if (!loadBlock(cell, PlcBlocks::Timer))
        return;
    const auto &bytes = cell.DataBytes;
    loadMode(C::TimerMode, bytes[0] & 0x07, "Incorrect function block defined: ERROR 002 #T1");
    m_controls.putIndex(C::TIMER_ON_TIMEBASE, TimeBaseItem(bytes[0] >> 4));
    m_controls.putIndex(C::TIMER_OFF_TIMEBASE, TimeBaseItem(bytes[0] >> 6));
    // The unit labels follow the bases loaded, so a preset in minutes is not shown as seconds.
    timeBaseChanged(C::TIMER_ON_TIMEBASE, C::TIMER_ON_EXT2);
    timeBaseChanged(C::TIMER_OFF_TIMEBASE, C::TIMER_OFF_EXT2);
    loadContact(PlcOperands::TimerReset, bytes[1]);

    // Read after the bases were put, so the current values use the loaded bases' decimals.
    const bool onTenths = m_controls.index(C::TIMER_ON_TIMEBASE) == 0;
    const bool offTenths = m_controls.index(C::TIMER_OFF_TIMEBASE) == 0;
    m_controls.putText(C::TIMER_ON_CURRENT_VALUE,
                       PlcWordText(ReadPlcWord(bytes, 6), onTenths ? 1 : 0, onTenths ? 1 : 0));
    m_controls.putText(C::TIMER_OFF_CURRENT_VALUE,
                       PlcWordText(ReadPlcWord(bytes, 8), offTenths ? 1 : 0, offTenths ? 1 : 0));

    loadPreset(cell, true);
    loadPreset(cell, false);
    // Last, so visibility and reset enabling follow the mode just loaded.
    TimerModeChange();
}

bool PlcTimerSettings::store(PlcCell &cell)
{
    const int number = m_controls.index(C::TimerSelect);
    // With no timer selected, the cell is left untouched.
    if (number < 0)
        return false;
    cell.CellType = PlcCode::TimerBlock;
    cell.ElementNumber = quint8(number + 1);
    auto &bytes = cell.DataBytes;
    // Kept because byte 0 is rebuilt below, and the ON-source flag must survive when no source is
    // chosen.
    const quint8 before0 = bytes[0];

    const int modeItem = m_controls.index(C::TimerMode);
    const int onBase = m_controls.index(C::TIMER_ON_TIMEBASE);
    const int offBase = m_controls.index(C::TIMER_OFF_TIMEBASE);
    // Example: mode 2 (item 1), ON base 0.1 s (item 0) and OFF base 1 min (item 2) give 2 + 0x10 +
    // 0xC0 = 0xD2, with bit 3 starting clear.
    int byte0 = modeItem + 1;
    if (onBase >= 0 && onBase <= 2)
        byte0 += 0x10 * (onBase + 1);
    if (offBase >= 0 && offBase <= 2)
        byte0 += 0x40 * (offBase + 1);
    bytes[0] = quint8(byte0);

    // Items 0, 2, 4 and 6 are modes 1, 3, 5 and 7, which have no reset; otherwise a contact byte
    // of -1 leaves byte 1 unchanged.
    if (modeItem == 0 || modeItem == 2 || modeItem == 4 || modeItem == 6) {
        bytes[1] = 0;
    } else if (const int reset = contactByte(PlcOperands::TimerReset); reset >= 0) {
        bytes[1] = quint8(reset);
    }

    // With 0.1 s the word stores tenths, so "12.5" becomes 125; no base selected gives scale 0, so
    // the value written is 0.
    const qint64 onScale = timeBaseScale(onBase);
    const qint64 offScale = timeBaseScale(offBase);
    WritePlcWord(bytes, 6, PlcScaledHalfEven(m_controls.text(C::TIMER_ON_CURRENT_VALUE), onScale));
    WritePlcWord(bytes, 8, PlcScaledHalfEven(m_controls.text(C::TIMER_OFF_CURRENT_VALUE), offScale));

    const int onSource = m_controls.index(C::TM_ON_Preset);
    if (onSource < 0) {
        bytes[0] |= before0 & 0x08;  // no choice: the preset stays as it was
    } else if (onSource != PlcSource::PresetValue) {
        bytes[0] |= 0x08;
        // offSense is the inverse of the "1-6, 7 (On)" option; a source byte of -1 leaves byte 3
        // as it was.
        if (const int source = operandByte(PlcOperands::TimerOn, !m_controls.isChecked(C::TM_ON_TMode1A));
            source >= 0)
            bytes[3] = quint8(source);
    } else {
        WritePlcWord(bytes, 2, PlcScaledHalfEven(m_controls.text(C::TIMER_ON_PRESET_VALUE), onScale));
    }

    // number is the combo index, ElementNumber − 1, so this is the same bit load tests for the OFF
    // source.
    const quint8 offBit = quint8(1 << number);
    const int offSource = m_controls.index(C::TM_OFF_Preset);
    // An item above PresetValue takes the OFF preset from a source, and PresetValue clears the bit
    // and stores the typed word; any other item leaves byte 10 and bytes 4 and 5 as they were.
    if (offSource > PlcSource::PresetValue) {
        bytes[10] |= offBit;
        if (const int source = operandByte(PlcOperands::TimerOff, !m_controls.isChecked(C::TM_OFF_TMode1A));
            source >= 0)
            bytes[5] = quint8(source);
    } else if (offSource == PlcSource::PresetValue) {
        bytes[10] &= quint8(~offBit);
        WritePlcWord(bytes, 4, PlcScaledHalfEven(m_controls.text(C::TIMER_OFF_PRESET_VALUE), offScale));
    }
    return true;
}

} // namespace q740
