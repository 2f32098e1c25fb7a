/*
 * These are the trend recorder's small acquisition rules, kept as free functions with no state of
 * their own. They cover the per-round trigger test, which mutates only the TrendTriggerState it is
 * handed, and the mapping of the sample box to a divisor. They also parse and bound the "Sample
 * Rate" entry, filter keys and convert text for the trigger level, and format an elapsed span in
 * days as hours, minutes and seconds.
 */
#include "monitor/trend/TrendAcquisitionRules.h"

#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"

#include <cmath>

namespace q740 {

bool TriggerConditionHolds(Currency value, Currency level, bool onFall)
{
    // Equality satisfies both directions: value 5 at level 5 holds on rise and on fall.
    return onFall ? value <= level : value >= level;
}

bool TestTrendTrigger(TrendTriggerState &state, Currency value, Currency level, bool onFall, bool singleShot)
{
    // An unarmed trigger returns before hit is touched, so hit keeps whatever the last armed test
    // left.
    if (!state.armed)
        return true;
    if (!TriggerConditionHolds(value, level, onFall)) {
        state.hit = false;
        return false;
    }
    state.hit = true;
    // With single shot this disarms the trigger, so every later round returns true at the unarmed
    // check above.
    state.armed = !singleShot;
    return true;
}

int SampleDivisorOf(int itemIndex, int customRate)
{
    switch (itemIndex) {
    case 0: return 1;
    case 1: return 5;
    case 2: return 10;
    case 3: return 15;
    case 4: return 20;
    case kCustomSampleItem: return customRate;
    default: return 10;
    }
}

int EffectiveSampleDivisor(int divisor)
{
    // The rate is a word: a custom rate kept out of bounds (Enter, then the title bar's close)
    // counts as the word it is.
    const int word = int(quint16(divisor));
    // Examples: 65536 keeps word 0 and becomes 1, while -1 becomes 65535.
    return word == 0 ? 1 : word;
}

quint16 SampleRateEntered(const QString &text)
{
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+'))) {
        negative = text[at] == QLatin1Char('-');
        ++at;
    }
    qint64 value = 0;
    bool digits = false;
    for (; at < text.size() && text[at].isDigit() && text[at].unicode() < 128; ++at) {
        digits = true;
        // Wider entries than a word keep only their low bits, as a 16-bit store does.
        value = (value * 10 + (text[at].unicode() - '0')) & 0xFFFF;
    }
    if (!digits)
        return 0;
    // Negation wraps through the quint16 cast, and "-0" gives 0.
    return quint16(negative ? -value : value);
}

quint16 SampleRateBounded(const QString &text)
{
    const quint16 value = SampleRateEntered(text);
    if (value == 0)
        return 1;
    // Traced: "-5" enters as 65531 and is cut to 9999, while "" enters as 0 and becomes 1.
    return value > kMaxSampleRate ? quint16(kMaxSampleRate) : value;
}

bool SampleRateKeyAllowed(QChar key)
{
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('-');
}

bool TriggerLevelKeyAllowed(QChar key)
{
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('-')
           || key == LocaleDecimalSeparator();
}

Currency TriggerLevelOf(const QString &text, Currency previous)
{
    Currency level;
    // A text that does not parse leaves the level unchanged.
    return TryTextToCurrency(text, false, level) ? level : previous;
}

QString TriggerLevelText(Currency level)
{
    return FormatCurrency(0, 2, false, level);
}

QString ElapsedText(double days)
{
    // The small epsilon keeps a product that lands just under a whole second from losing that
    // second. Non-finite, zero or negative spans show "00:00:00", and hours do not wrap: 1.5 days
    // gives "36:00:00".
    const qint64 seconds = std::isfinite(days) && days > 0.0 ? qint64(std::floor(days * 86400.0 + 1e-6)) : 0;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace q740
