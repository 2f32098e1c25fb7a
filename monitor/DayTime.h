#pragma once

// Points in time as day values: days since 1899-12-30 in local time, the time of day as the
// fraction. Charts, trend files and their spans count in these units, so constants such as a
// scroll step of 1/86400 day keep their meaning.

#include "foundation/KroShared.h"

#include <QDateTime>
#include <QString>

// Local date and time to a day value (millisecond resolution).
TDateTime DayTimeFromDateTime(const QDateTime &dateTime);
// A day value to local date and time, rounded to the nearest millisecond.
QDateTime DateTimeFromDayTime(TDateTime value);
// The current local time as a day value.
TDateTime NowDayTime();

// Formats a day value with the date-time pattern letters the chart and trend texts use:
// yyyy yy mm m dd d (date), hh h nn n ss s zzz z (time; mm/m right after an hour means minutes),
// "ampm" (AM/PM, and a 12-hour clock) and "am/pm" (am/pm). Text in single or double quotes
// and every other character are copied as they stand. Pattern letters are read regardless of case.
QString FormatDayTime(const QString &format, TDateTime value);
