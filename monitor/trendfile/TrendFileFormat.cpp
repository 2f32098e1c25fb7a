/*
 * Builds the text of trend recording files: the fixed-width data lines, the header and scaling
 * blocks, and the long-term interval and file-name helpers. appendValueField writes values
 * straight into characters and serves both TrendValueField (CSV cells) and TrendDataLine (file
 * lines), so both give identical fields. The header lines come before the scaling lines, and the
 * scaling lines end with the data section header, after which data lines follow. The reader's
 * fixed-column parse depends on the layout produced here.
 */
#include "monitor/trendfile/TrendFileFormat.h"

#include "model/FileDrive.h"
#include "model/VarDriveNumbers.h"
#include "platform/IPrompt.h"

#include <algorithm>

namespace q740 {

// Columns are Minute, Hour and Text. Rows 0 and 14 have both set to zero, which LongTermIntervalMs
// maps to no time limit.
const std::array<TLongTermFrequencyValue, kLongTermFrequencyCount> LongTermFrequencies{{
    {0, 0, "The buffer is full"},
    {5, 0, "5 minutes has elapsed"},
    {10, 0, "10 minutes has elapsed"},
    {20, 0, "20 minutes has elapsed"},
    {30, 0, "30 minutes has elapsed"},
    {40, 0, "40 minutes has elapsed"},
    {50, 0, "50 minutes has elapsed"},
    {0, 1, "1 hour has elapsed"},
    {0, 2, "2 hours has elapsed"},
    {0, 3, "3 hours has elapsed"},
    {0, 4, "4 hours has elapsed"},
    {0, 5, "5 hours has elapsed"},
    {0, 10, "10 hours has elapsed"},
    {0, 24, "24 hours has elapsed"},
    {0, 0, "Signal is triggered"},
}};

namespace {

// Appends Value with two decimals (halves away from zero, as FormatCurrency rounds), "." and no
// grouping, right-aligned in 8 characters. Data lines are written many thousand times a
// recording, so this goes straight to characters.
void appendValueField(QString &text, Currency Value)
{
    const bool negative = Value.isNegative();
    // Hundredths of the magnitude; unsigned so that the most negative value does not overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(Value.raw()) : quint64(Value.raw());
    // Rounds to hundredths from a raw value with two more decimal places. Example: raw 123456
    // (12.3456) gives 1234, plus 1 because 56 >= 50, which is 1235.
    quint64 hundredths = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    char digits[32];
    int length = 0;
    // Digits are produced least significant first. place < 3 forces at least three digits, with
    // '.' before the third, so 0 gives 0.00 and 5 gives 0.05. For 1235 the buffer is built
    // backwards as "53.21".
    for (int place = 0; place < 3 || hundredths != 0; ++place) {
        if (place == 2)
            digits[length++] = '.';
        digits[length++] = char('0' + hundredths % 10);
        hundredths /= 10;
    }
    // -0.004 is shown as 0.00, as FormatCurrency shows it.
    const bool minus = negative && !std::all_of(digits, digits + length, [](char c) { return c == '0' || c == '.'; });
    if (minus)
        digits[length++] = '-';
    // Padding only reaches 8 characters; a longer field such as -12345.67 (9 characters) is
    // written without padding.
    for (int pad = length; pad < 8; ++pad)
        text += QLatin1Char(' ');
    // Reading the buffer backwards gives "   12.35".
    while (length > 0)
        text += QLatin1Char(digits[--length]);
}

} // namespace

QString TrendValueField(Currency Value)
{
    QString text;
    appendValueField(text, Value);
    return text;
}

QString TrendTimeText(const QTime &Time)
{
    // The separator is ":" whatever the locale: the reader takes the digits by position.
    return Time.toString(QStringLiteral("hh:mm:ss:zzz"));
}

QString TrendDataLine(const TrendValues &Values, const QTime &Time)
{
    QString line;
    // A normal line is 88 characters, so one reservation covers it.
    line.reserve(96);
    // Each field is 12 characters ("Sn=", 8 value characters, ";"). Six fields make 72, and "TM="
    // puts the time at column 75, the numbers the reader's fixed-position parse uses.
    for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
        line += QLatin1Char('S');
        line += QLatin1Char(char('0' + slot));
        line += QLatin1Char('=');
        appendValueField(line, Values[size_t(slot - 1)]);
        line += QLatin1Char(';');
    }
    line += QLatin1String("TM=");
    line += TrendTimeText(Time);
    line += QLatin1Char(';');
    return line;
}

QStringList TrendHeaderLines(const QString &DateText, const TrendTexts &SignalTexts, const QString &ModelName,
                             quint16 FlashNo, const TrendTexts &SignalIds)
{
    // The first five lines are the file-info section, a blank line, the file type, the date line
    // and a blank line.
    QStringList lines{QLatin1String(DriveFileSection::FileInfo), QString(), QLatin1String(DriveFileText::FileType),
                      QLatin1String(DriveFileText::DatePrefix) + DateText, QString()};
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        lines << QStringLiteral("Signal %1 : ").arg(slot) + SignalTexts[size_t(slot - 1)];
    // After the six signal texts come the drive type section and model, the FLASH NO. section and
    // number, and the signals section, for 23 lines so far; the id line and a blank line make 25.
    lines << QString() << QLatin1String(DriveFileSection::DriveType) << QString() << ModelName << QString()
          << QLatin1String(DriveFileSection::FlashNo) << QString() << QString::number(FlashNo) << QString()
          << QString()
          << QLatin1String(TrendFileText::Signals) << QString();
    QString ids;
    // Example id line: S1=<id 1>;...;S6=<id 6>; with each id as given, possibly empty.
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        ids += QLatin1Char('S') + QString::number(slot) + QLatin1Char('=') + SignalIds[size_t(slot - 1)] + QLatin1Char(';');
    lines << ids << QString();
    return lines;
}

namespace {

QString scalingEntries(QChar key, const TrendValues &values)
{
    QString text;
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        text += key + QString::number(slot) + QLatin1Char('=') + FormatCurrency(0, 2, true, values[size_t(slot - 1)])
                + QLatin1Char(';');
    return text;
}

} // namespace

QStringList TrendScalingLines(const TrendValues &Minima, const TrendValues &Maxima, const TrendTexts &Units)
{
    QString units;
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        units += QStringLiteral("U%1=").arg(slot) + Units[size_t(slot - 1)] + QLatin1Char(';');
    // V entries carry minima and Z entries maxima, keys the reader accepts among "VM" and "ZA".
    // The list ends with the data section header, so samples are written directly after it.
    return {QLatin1String(TrendFileText::MinScaling), QString(), scalingEntries(QLatin1Char('V'), Minima), QString(),
            QLatin1String(TrendFileText::MaxScaling), QString(), scalingEntries(QLatin1Char('Z'), Maxima), QString(),
            QLatin1String(TrendFileText::Units), QString(), units, QString(), QLatin1String(TrendFileText::Data)};
}

qint64 LongTermIntervalMs(int Index)
{
    // Indexes outside the table give 0.
    if (Index < 0 || Index >= kLongTermFrequencyCount)
        return 0;
    const TLongTermFrequencyValue &entry = LongTermFrequencies[size_t(Index)];
    if (entry.Hour == 0 && entry.Minute == 0)
        return 0;
    // 24 hours gives 86,399,999 ms, one millisecond short of a day.
    if (entry.Hour == 24)
        return 24LL * 3600 * 1000 - 1;
    // Example: row 3 (20 minutes) gives 1,200,000 ms and row 8 (2 hours) gives 7,200,000 ms.
    if (entry.Hour <= 23 && entry.Minute < 60)
        return (qint64(entry.Hour) * 60 + entry.Minute) * 60 * 1000;
    return 0;
}

QString LongTermFileName(const QString &BaseName, const QDateTime &Start, const QString &Suffix)
{
    // Only an extension of the file's own name goes, not a dot in a folder name.
    const qsizetype slash = BaseName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = BaseName.lastIndexOf(QLatin1Char('.'));
    // Example: "/rec.d/run.q7o" keeps "/rec.d/run", while in "/rec.d/run" the last dot comes
    // before the slash, so the name is kept whole.
    const QString base = dot > slash ? BaseName.left(dot) : BaseName;
    // Suffix goes between the start time and the extension.
    return base + QLatin1Char('.') + Start.toString(QStringLiteral("yyyy_MM_dd__HH_mm_ss")) + Suffix
           + QLatin1String(TrendFileText::Extension);
}

bool TrendFileError(IPrompt &Prompt, const QString &ErrorText)
{
    // ErrorText only decides whether to warn; the warning always shows the fixed message, not
    // ErrorText.
    if (ErrorText.isEmpty())
        return false;
    Prompt.warn(QLatin1String(TrendFileText::FileError));
    return true;
}

} // namespace q740
