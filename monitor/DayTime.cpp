/*
 * Converts between QDateTime and day values, which are fractional days counted from dayZero, and
 * formats day values with a letter pattern. Both conversion directions split a value into whole
 * days and rounded milliseconds. NowDayTime builds its value from the UTC clock plus a cached
 * local offset rather than through a QDateTime. FormatDayTime converts once, then walks the
 * pattern a token at a time, carrying one flag that says whether the last token was an hour, so a
 * following m reads as minutes.
 */
#include "monitor/DayTime.h"

#include <cmath>

namespace {

constexpr qint64 kMsPerDay = 86400000;

QDate dayZero()
{
    return QDate(1899, 12, 30);
}

// Splits a day value into whole days and milliseconds of the day, carrying a rounded-up
// 86,400,000 ms into the next day.
void splitDayTime(TDateTime value, qint64 &days, qint64 &ms)
{
    // floor rather than truncation keeps the fraction non-negative before day zero: -0.25 gives
    // days -1 and 64,800,000 ms.
    const double whole = std::floor(value);
    days = qint64(whole);
    ms = qint64(std::llround((value - whole) * double(kMsPerDay)));
    // Rounding can reach a full day, e.g. a fraction of 0.9999999999 gives 86,400,000 ms, which
    // becomes the next day at 0 ms.
    if (ms >= kMsPerDay) {
        ++days;
        ms -= kMsPerDay;
    }
}

// Counts how often ch repeats from pos (case-insensitive).
int runLength(const QString &text, qsizetype pos, QChar ch)
{
    int n = 0;
    // ch must already be lower case; the caller passes the lowered character.
    while (pos + n < text.size() && text.at(pos + n).toLower() == ch)
        ++n;
    return n;
}

bool startsWithAt(const QString &text, qsizetype pos, QLatin1StringView token)
{
    // mid clips at the end of the text, so a token running past it compares shorter and does not
    // match.
    return QStringView(text).mid(pos, token.size()).compare(token, Qt::CaseInsensitive) == 0;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

TDateTime DayTimeFromDateTime(const QDateTime &dateTime)
{
    // The date and time are taken as the QDateTime shows them, with no conversion between zones.
    const qint64 days = dayZero().daysTo(dateTime.date());
    return double(days) + double(dateTime.time().msecsSinceStartOfDay()) / double(kMsPerDay);
}

QDateTime DateTimeFromDayTime(TDateTime value)
{
    // NaN and infinities give an invalid QDateTime.
    if (!std::isfinite(value))
        return QDateTime();
    qint64 days = 0;
    qint64 ms = 0;
    splitDayTime(value, days, ms);
    // After the split ms is below one day, so it fits an int.
    return QDateTime(dayZero().addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime NowDayTime()
{
    // The local offset from UTC is looked up again once a second at most: asking the time zone on
    // every call rereads the zone's file each time, and the meters ask once for every value they show.
    constexpr qint64 kOffsetRecheckMs = 1000;
    thread_local bool offsetKnown = false;
    thread_local qint64 offsetCheckedAtMs = 0;
    thread_local qint64 offsetMs = 0;
    const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
    // The offset is also read again when the clock has gone backwards; the cache is thread_local,
    // so each thread keeps its own without locking.
    if (!offsetKnown || utcMs < offsetCheckedAtMs || utcMs - offsetCheckedAtMs >= kOffsetRecheckMs) {
        offsetKnown = true;
        offsetMs = qint64(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc()) * 1000;
        offsetCheckedAtMs = utcMs;
    }
    constexpr qint64 kUnixEpochDay = 25569; // 1970-01-01 counted from 1899-12-30
    const qint64 localMs = utcMs + offsetMs;
    // Division rounds towards minus infinity here: -1 ms gives days -1 and 86,399,999 ms of the
    // day.
    const qint64 days = localMs >= 0 ? localMs / kMsPerDay : -((-localMs + kMsPerDay - 1) / kMsPerDay);
    const qint64 msOfDay = localMs - days * kMsPerDay;
    return double(kUnixEpochDay + days) + double(msOfDay) / double(kMsPerDay);
}

QString FormatDayTime(const QString &format, TDateTime value)
{
    const QDateTime dateTime = DateTimeFromDayTime(value);
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // The clock mode holds for the whole pattern, so an h placed before "ampm" is already 12-hour.
    const bool twelveHour = format.contains(QLatin1String("ampm"), Qt::CaseInsensitive)
        || format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);

    QString out;
    bool lastWasHour = false;
    qsizetype pos = 0;
    while (pos < format.size()) {
        const QChar c = format.at(pos);
        const QChar lower = c.toLower();
        // An unclosed quote copies the rest of the pattern; pos then passes the end and the loop
        // stops.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(c, pos + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(pos + 1, stop - pos - 1);
            pos = stop + 1;
            continue;
        }
        // The AM/PM tokens are matched before the letter runs, or the m in them would print a
        // month or minutes.
        if (startsWithAt(format, pos, QLatin1StringView("ampm"))) {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            pos += 4;
            continue;
        }
        if (startsWithAt(format, pos, QLatin1StringView("am/pm"))) {
            // The first letter's case sets the output: "AM/PM" gives "AM", "am/pm" gives "am".
            const bool upper = c.isUpper();
            const QString text = time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            out += upper ? text.toUpper() : text;
            pos += 5;
            continue;
        }
        const int n = runLength(format, pos, lower);
        bool isHour = false;
        if (lower == QLatin1Char('y')) {
            // Three or more y give the year padded to four digits; shorter runs give its last two,
            // e.g. "yy" in 2024 gives "24".
            out += n >= 3 ? QString::number(date.year()).rightJustified(4, QLatin1Char('0'))
                          : twoDigits(date.year() % 100);
        } else if (lower == QLatin1Char('m')) {
            const int v = lastWasHour ? time.minute() : date.month();
            out += n >= 2 ? twoDigits(v) : QString::number(v);
        } else if (lower == QLatin1Char('d')) {
            out += n >= 2 ? twoDigits(date.day()) : QString::number(date.day());
        } else if (lower == QLatin1Char('h')) {
            int hour = time.hour();
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += n >= 2 ? twoDigits(hour) : QString::number(hour);
            isHour = true;
        } else if (lower == QLatin1Char('n')) {
            out += n >= 2 ? twoDigits(time.minute()) : QString::number(time.minute());
        } else if (lower == QLatin1Char('s')) {
            out += n >= 2 ? twoDigits(time.second()) : QString::number(time.second());
        } else if (lower == QLatin1Char('z')) {
            // "zzz" and longer runs give three digits: a fourth z adds nothing readable.
            out += n >= 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'))
                          : QString::number(time.msec());
        } else {
            out += c;
            pos += 1;
            // Separators between the hour and "mm" keep the minutes reading.
            continue;
        }
        // Any other letter token clears the flag, so in "h d m" the m is a month.
        lastWasHour = isHour;
        pos += n;
    }
    return out;
}
