#pragma once

// The parts the twelve setting bytes of a coil or function block are made of, and the fixed item
// texts of the coil dialog's choices: the contact reference byte (kind in the high nibble, number
// − 1 in the low one), the operand source byte (where a preset, limit or operand comes from), the
// time bases, the error coil and the operation block's signal references. 16-bit values are
// stored high byte first and keep their low 16 bits.

#include <QString>
#include <QStringList>

#include <array>

namespace q740 {

using PlcDataBytes = std::array<quint8, 12>;

// ---- 16-bit values ------------------------------------------------------------------------------

// Bytes index and index + 1, high byte first.
quint16 ReadPlcWord(const PlcDataBytes &bytes, int index);
// The low 16 bits of value into bytes index and index + 1, high byte first.
void WritePlcWord(PlcDataBytes &bytes, int index, qint64 value);

// ---- Contact reference byte ------------------------------------------------------------------

inline constexpr int kContactKindItemCount = 15;
// "Not Used", "I, Input NO" ... "F, Operation NC", in the kind combo's order.
const QStringList &ContactKindItems();
// The high-nibble code of a kind item (0 for "Not Used", 1 I, 7 Q, 4 M, 2 T, 3 C, 6 G, 5 F, plus
// 8 for the normally closed items); -1 for an index outside the list.
int ContactKindCode(int item);
// The kind item of a high-nibble code; "Not Used" (0) for 0 and for 8, which names no contact.
int ContactKindItem(int code);
// How many numbers the kind offers (I 6, Q 3, M 15, T, C, G and F 8); 0 for "Not Used" and for no
// item, whose number list holds the single item "-".
int ContactNumberCount(int item);
// Comparator contacts ("G, CMP Analog NO" and "NC").
bool IsComparatorContactItem(int item);

// ---- Operand source byte ---------------------------------------------------------------------

namespace PlcSource {
// Items of a source combo that offers a fixed value; the comparator's compared value lacks
// PresetValue, so its items are these minus one.
inline constexpr int PresetValue = 0, TimerValue = 1, CounterValue = 2, SignalValue = 3, AddSubtractValue = 4,
                     MultDivValue = 5, Count = 6;
// High nibble of the source byte.
inline constexpr int KindTimerOn = 0, KindTimerOff = 1, KindCounter = 2, KindSignal = 3, KindAddSubtract = 4,
                     KindMultDiv = 5;
} // namespace PlcSource

// "Preset Value", "Timer Value", "Counter Value", "Signal Value", "Add/Subtract Value",
// "Multiply/Divide Value".
const QStringList &OperandSourceItems();
// The compared value's five items, from "Timer Value".
const QStringList &ComparedValueItems();
// How many numbers a source item offers (timers and counters 8, signals 7, add/subtract and
// multiply/divide 4); 0 for "Preset Value" and no item, whose number list holds the single "-".
int OperandNumberCount(int sourceItem);
// The source byte of a source item other than "Preset Value" with its number index; the timer's
// "7 (Off)" sense gives kind 1. Signals carry their own number (index + 1). -1 when the item
// names no source or no number is chosen.
int EncodeOperandSource(int sourceItem, bool offSense, int numberIndex);
// The source item a byte names (PlcSource items), or -1 for a high nibble of 6 or more.
int OperandSourceItemOf(quint8 sourceByte);
// The number index a byte names: the low nibble, one less for a signal.
int OperandNumberIndexOf(quint8 sourceByte);

// "#1: Set frequency: (12-16)" ... "#7: Output Torque (12-27)": the signals a source may name.
const QStringList &PlcSignalTexts();

// ---- Timers -------------------------------------------------------------------------------------

// "On-delay timer mode 1" ... "Flash timer mode 3" for modes 1 to 7.
const QStringList &TimerModeTexts();
// The time base item of a two-bit code: 0 and 1 the 0.1 s item, 2 the 1 s item, 3 the 1 min item.
int TimeBaseItem(int code);
// "0.1 sec." (0.1 in the system's number format), "1 sec.", "1 min.".
QStringList TimeBaseItems();

// ---- Counters and comparators -----------------------------------------------------------------

// The four counter mode texts and the three comparator mode texts.
const QStringList &CounterModeTexts();
const QStringList &CompareModeTexts();

// ---- Operation block ----------------------------------------------------------------------------

// "Preset Value", "V3: AI1 Input", "V4: AI2 Input", "V5: Keypad".
const QStringList &FrequencySelectionItems();
// Source byte of a signal reference (items 1 to 3 give 0x33 to 0x35); -1 for item 0 or none.
int FrequencySignalByte(int item);

// ---- Add/subtract and multiply/divide blocks ---------------------------------------------------

// "Not Used (NOP)", "M - Coil".
const QStringList &ErrorCoilItems();
inline constexpr int kErrorCoilNumberCount = 15;

// "1" .. "count"; a count of 0 or less gives the single item "-".
QStringList NumberItems(int count);

} // namespace q740
