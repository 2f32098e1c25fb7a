/*
 * Turns each chart outcome into the sentence shown to the user, with one text per enumerator.
 */
#include "monitor/stripchart/StripChartTypes.h"

QString StripChartOutcomeText(StripChartOutcome outcome)
{
    switch (outcome) {
    case StripChartOutcome::Ok:
        return QStringLiteral("Done.");
    case StripChartOutcome::BufferFull:
        return QStringLiteral("The chart's sample buffer is full.");
    case StripChartOutcome::IndexOutOfRange:
        return QStringLiteral("No sample at that data index.");
    case StripChartOutcome::NoSuchChannel:
        return QStringLiteral("The chart has no such channel.");
    case StripChartOutcome::NoValue:
        return QStringLiteral("The channel holds no value at that data index.");
    case StripChartOutcome::EmptyRange:
        return QStringLiteral("An axis range needs a maximum above its minimum; the range is empty.");
    case StripChartOutcome::InvertedRange:
        return QStringLiteral("An axis range needs a maximum above its minimum; the range is inverted.");
    case StripChartOutcome::NotFinite:
        return QStringLiteral("The number is not finite.");
    }
    // A value outside the enumerators gives an empty string.
    return QString();
}
