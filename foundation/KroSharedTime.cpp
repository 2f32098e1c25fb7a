// KroShared: time.

#include "foundation/KroShared.h"

#include <cmath>
#include <limits>

namespace {

// Milliseconds in one day. Dividing a count of milliseconds by this gives the fraction of a day
// that a TDateTime holds, and multiplying reverses it.
constexpr qint64 kMsPerDay = 86400000;

} // namespace

TDateTime MsToTime(quint32 milliseconds)
{
    // Both operands become TDateTime before the division, so it is not integer division. For
    // example, 43,200,000 ms gives 0.5.
    return TDateTime(milliseconds) / TDateTime(kMsPerDay);
}

TDateTime MicrosecondsToDateTime(qint64 microseconds)
{
    // Whole milliseconds only: a reading of 999.9 ms must not show as a full second.
    return TDateTime(microseconds / 1000) / TDateTime(kMsPerDay);
}

QString FormatDuration(int flags, TDateTime value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const bool negative = value < 0;
    // Only the magnitude is split into units, rounded to the nearest millisecond. The sign is
    // added back at the end. For example, 0.5 day becomes 43,200,000 ms.
    const qint64 totalMs = std::llround(std::fabs(value) * TDateTime(kMsPerDay));
    // Example: a totalMs of 3,723,500 splits into 1 hour, 2 minutes, 3 seconds and 500 ms.
    const qint64 hours = totalMs / 3600000;
    const qint64 minutes = totalMs / 60000 % 60;
    const qint64 seconds = totalMs / 1000 % 60;
    const qint64 ms = totalMs % 1000;
    const bool alwaysHours = (flags & kdfAlwaysHours) != 0;
    const bool alwaysMinutes = (flags & kdfAlwaysMinutes) != 0;

    QString text;
    if ((flags & kdfLabelled) != 0) {
        const QString blank = QStringLiteral(" ");
        if (hours != 0 || alwaysHours)
            AppendWithSeparator(text, QStringLiteral("%1 h").arg(hours), blank);
        // In the labelled form, alwaysHours also forces the minutes and seconds parts.
        // Milliseconds appear only when they are not zero.
        if (minutes != 0 || alwaysHours || alwaysMinutes)
            AppendWithSeparator(text, QStringLiteral("%1 min").arg(minutes), blank);
        if (seconds != 0 || alwaysHours || alwaysMinutes)
            AppendWithSeparator(text, QStringLiteral("%1 s").arg(seconds), blank);
        if (ms != 0)
            AppendWithSeparator(text, QStringLiteral("%1 ms").arg(ms), blank);
    } else {
        // Once a larger unit is shown, every smaller one follows with two digits: h:mm:ss, m:ss.
        const bool showHours = hours != 0 || alwaysHours;
        // Examples: 3,723,500 ms gives "1:02:03.500", 65,000 ms gives "1:05", and 500 ms alone
        // gives "0.500".
        const bool showMinutes = showHours || minutes != 0 || alwaysMinutes;
        const bool showSeconds = showMinutes || seconds != 0;
        if (showHours)
            text += QString::number(hours) + QLatin1Char(':');
        if (showMinutes)
            text += (showHours ? QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) : QString::number(minutes))
                + QLatin1Char(':');
        if (showSeconds)
            text += showMinutes ? QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0')) : QString::number(seconds);
        // Milliseconds always with three digits, and after a whole second ("0.500", never a bare "500").
        if (ms != 0)
            text += (showSeconds ? QString() : QStringLiteral("0")) + QLatin1Char('.')
                + QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
    }
    // A zero duration, including a tiny negative value that rounds to 0 ms, yields "0" without a
    // minus sign.
    if (text.isEmpty())
        return QStringLiteral("0");
    return negative ? QStringLiteral("-") + text : text;
}
