#pragma once

// The small rules of the trend recorder's acquisition, without the loop: the level trigger of one
// round, the "1 of n samples" choice, the entry rules of the "Sample Rate" dialog and of the
// trigger level, and the elapsed-time text.

#include "model/Currency.h"

#include <QChar>
#include <QString>

namespace q740 {

// The "Custom" item of the sample box.
inline constexpr int kCustomSampleItem = 5;
// The largest custom rate the "Sample Rate" dialog keeps once its edit is left.
inline constexpr int kMaxSampleRate = 9999;

// The trigger of a run: armed (tested each round) and whether its condition held at the last test.
struct TrendTriggerState
{
    bool armed = false;
    bool hit = false;
};

// The trigger condition: Rise v >= level, Fall v <= level.
bool TriggerConditionHolds(Currency value, Currency level, bool onFall);
// One round's trigger test on the trigger signal's value; true when the round is sampled. An
// unarmed trigger samples every round. Armed, the condition decides: without single shot the
// trigger is a gate (only rounds in which it holds are sampled), with single shot the first hit
// disarms it and every later round is sampled. A round that is not sampled clears hit.
bool TestTrendTrigger(TrendTriggerState &state, Currency value, Currency level, bool onFall, bool singleShot);

// The divisor of a sample box item: 1, 5, 10, 15, 20, or customRate for "Custom"; any other
// index gives 10.
int SampleDivisorOf(int itemIndex, int customRate);
// The divisor as the rounds are counted: 0 (and a rate that does not fit a positive word) stores
// every round, as 1 does.
int EffectiveSampleDivisor(int divisor);

// The leading whole number of an entry (an optional sign, then digits; 0 when there is none),
// kept in 16 bits as Enter stores it: "-5" gives 65531.
quint16 SampleRateEntered(const QString &text);
// The entry as leaving the edit bounds it: 0 gives 1, above 9999 as unsigned (every negative
// entry too) gives 9999.
quint16 SampleRateBounded(const QString &text);
// A character the rate's edit takes: the digits and "-".
bool SampleRateKeyAllowed(QChar key);

// A character the trigger level's edit takes: the digits, "-" and the system's decimal separator.
bool TriggerLevelKeyAllowed(QChar key);
// The trigger level a typed text gives: the number in the system's format, or previous when the
// text is none.
Currency TriggerLevelOf(const QString &text, Currency previous);
// How the trigger level's edit shows a level: two decimals in the system's number format.
QString TriggerLevelText(Currency level);

// "hh:mm:ss" of a span in days (whole hours past 24 go on counting).
QString ElapsedText(double days);

} // namespace q740
