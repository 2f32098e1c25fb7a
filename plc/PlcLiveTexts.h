#pragma once

// What the PLC editor's live view makes of the words it reads, without a screen or a link: the
// live state words decoded into element states, the status indicator for a run state, and the
// value lines of the information page and the coil dialog in the system's number format. Pure
// functions; the live view reads, these say what to show.

#include "foundation/instruments/ColorValues.h"
#include "plc/ladder/VarPlc.h"

#include <QString>

#include <optional>
#include <span>

namespace PlcLive {

// The live state words: read as one block of ten from the input status register
// (PlcRegisterServices::kInputStatus, the drive's PLC register offset added), the first nine used.
inline constexpr int kLiveWordsRead = 10;
inline constexpr int kLiveWordsUsed = 9;

// The words in register order (0xA401 inputs, timers, counters, M, F, G, Q, AS, MD), bits as read:
// I1-I7 bits 8-14, T/C/F/G 1-8 bits 8-15, M1-M8 bits 8-15 and M9-M15 bits 0-6, Q1-Q3 bits 8-10,
// AS/MD 1-4 bits 8-11. I8 is never set. Fewer than nine words decode as all off.
PlcElementStates DecodeLiveWords(std::span<const quint16> words);
// The coil side's states: the Q, M, T, C, G, F, AS and MD states of contacts; inputs off.
PlcElementStates CoilStatesOf(const PlcElementStates &contacts);

// ---- The status indicator --------------------------------------------------------------------

enum class RunLamp { Red, Green, Yellow };

struct RunIndicator
{
    RunLamp lamp = RunLamp::Yellow;
    q740::ColorValue colour = q740::Colors::kYellow;
    QString text;
    q740::ColorValue textColour = q740::Colors::kBlack;
    QString hint;

    bool operator==(const RunIndicator &) const = default;
};

// 0: red "STOP" in white; 1: green "RUN" in black; anything else (9999: not read): yellow "OFF".
RunIndicator IndicatorFor(quint16 runState);
// Offline: yellow "OFF", hint "PLC Status".
RunIndicator OfflineIndicator();

// ---- Value texts -------------------------------------------------------------------------------

// The time base of a timer value from the timer's mode byte: value 1 bits 4-5, value 2 bits 6-7.
int TimeBaseOf(quint16 mode, int valueNumber);
// Base 1: value / 10 with one decimal " sec"; 2: value " sec"; 3: value " min"; 0 (and any other):
// "0.0 sec".
QString TimeValueText(quint16 value, int base);
// An unsigned whole number.
QString WholeValueText(quint16 value);

// The comparator's compared value kinds, as its operand list offers them.
enum ComparedKind { TimerValue = 0, CounterValue = 1, SignalValue = 2, AddSubtractValue = 3, MultDivValue = 4 };
// The drive signal whose internal value is scaled by the maximum output frequency.
inline constexpr int kFrequencySignal = 5;

// The comparator's internal value: value / 100 with two decimals; for signal 5 value /
// maxFrequency with two decimals, "0.00" when maxFrequency is 0 or could not be read (nullopt).
QString ComparatorInternalText(quint16 value, int kind, int signal, std::optional<quint16> maxFrequency);
// The comparator's actual value by operand kind and signal number (1 to 7): " sec", whole
// numbers, " Hz", " V", "V / ... mA" (the analog input), " A", " %"; "0.00" for signal 5 without
// a maximum frequency.
QString ComparatorActualText(quint16 value, int kind, int signal, std::optional<quint16> maxFrequency);

// ---- The information page's value lines ------------------------------------------------------

// R1_Label, REALTIME_LABEL1, R2_Label, REALTIME_LABEL2 and the top of the first line.
struct LiveLines
{
    QString r1;
    QString value1;
    QString r2;
    QString value2;

    bool operator==(const LiveLines &) const = default;
};

// A single value line is centred in its panel: top 12 when the first label has text and the
// second none, else 4.
int LabelTop(const LiveLines &lines);

LiveLines CoilStatusLines(bool closed);
// "Timer Value:", or "Timer Value 1:" and "Timer Value 2:" in mode 7 (mode byte bits 0-2).
LiveLines TimerLines(quint16 value1, quint16 value2, quint16 mode);
LiveLines CounterLines(quint16 value);
LiveLines ComparatorLines(quint16 value, int kind, int signal, std::optional<quint16> maxFrequency);
// An add/subtract or multiply/divide block's result.
LiveLines ResultLines(quint16 value);

} // namespace PlcLive
