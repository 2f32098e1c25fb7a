#pragma once

// The trend recording file (.Q7O): Windows-1252 text with CR LF, a header of sections in square
// brackets, then one data line per sample:
//
//   S1=   50.00;S2=    0.00;S3=   12.50;S4=   -3.25;S5=    0.00;S6=    0.00;TM=14:03:07:250;
//
// six values right-aligned in 8 characters with two decimals and the time of day the sample was
// written. This unit holds the texts, the line builders shared by the writer, the reader and the
// CSV export, and the long-term interval table.

#include "model/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>

namespace q740 {

class IPrompt;

inline constexpr int kTrendSignalCount = 6;
// Samples in a recording file, in the chart and in the CSV ring.
inline constexpr int kTrendMaxSamples = 50000;
// The last long-term interval item: a new file per trigger.
inline constexpr int kLongTermTriggerIndex = 14;

// One value per slot; element 0 is slot 1.
using TrendValues = std::array<Currency, kTrendSignalCount>;
using TrendTexts = std::array<QString, kTrendSignalCount>;

// A value as a data line and the CSV hold it: two decimals (halves away from zero), "." and no
// grouping, right-aligned in 8 characters; wider values take the room they need.
QString TrendValueField(Currency Value);
// hh:mm:ss:zzz, the time of data lines and CSV rows.
QString TrendTimeText(const QTime &Time);
// The data line of one sample written at Time.
QString TrendDataLine(const TrendValues &Values, const QTime &Time);

// Lines 1 to 25 of a file: header, signal texts, model, FLASH NO. and the signal ids.
QStringList TrendHeaderLines(const QString &DateText, const TrendTexts &SignalTexts, const QString &ModelName,
                             quint16 FlashNo, const TrendTexts &SignalIds);
// The lines from the scaling sections to the data header, written before the first sample.
QStringList TrendScalingLines(const TrendValues &Minima, const TrendValues &Maxima, const TrendTexts &Units);

// The long-term interval table; its index is the item index of the interval choice.
struct TLongTermFrequencyValue
{
    quint16 Minute;
    quint16 Hour;
    const char *Text;
};
inline constexpr int kLongTermFrequencyCount = 15;
extern const std::array<TLongTermFrequencyValue, kLongTermFrequencyCount> LongTermFrequencies;

// The interval of a table index in milliseconds: 0 (no time limit) for the buffer-full and trigger
// rows and for anything out of range; one millisecond short of a day for 24 hours.
qint64 LongTermIntervalMs(int Index);

// Base (without its extension) + "." + yyyy_mm_dd__hh_nn_ss of Start + Suffix + ".Q7O".
QString LongTermFileName(const QString &BaseName, const QDateTime &Start, const QString &Suffix = {});

// Reports a failed file operation: an empty ErrorText gives false; otherwise "TREND RECORDER
// DATA FILE ERROR!" (warning) is shown through Prompt and the result is true.
bool TrendFileError(IPrompt &Prompt, const QString &ErrorText);

// The trend file's own sections (the others are DriveFileSection's), names and messages.
namespace TrendFileText {
inline constexpr const char *Signals = "[TREND RECORDER SIGNALS Q740]";
inline constexpr const char *MinScaling = "[TREND RECORDER MIN SCALING]";
inline constexpr const char *MaxScaling = "[TREND RECORDER MAX SCALING]";
inline constexpr const char *MinValues = "[TREND RECORDER MIN VALUES]";
inline constexpr const char *MaxValues = "[TREND RECORDER MAX VALUES]";
inline constexpr const char *ScaleActive = "[TREND RECORDER SCALE ACTIVE]";
inline constexpr const char *Units = "[TREND RECORDER UNITS]";
inline constexpr const char *Data = "[TREND RECORDER DATA]";
inline constexpr const char *NotUsedId = "NotUsd";
inline constexpr const char *TempFileName = "Q740OSC.TMP";
inline constexpr const char *Extension = ".Q7O";

inline constexpr const char *FileError = "TREND RECORDER DATA FILE ERROR!";
inline constexpr const char *RecorderFull = "Trend Recorder is full!";
inline constexpr const char *FlashNoLineError = "FLASH NO. line Error, file transfer aborted!";
inline constexpr const char *DriveTypeLineError = "Q740 TYPE line Error, file transfer aborted!";
inline constexpr const char *FlashNoBeforeSection =
    "Flash number Information must be set before parameter section!, file transfer aborted!";
inline constexpr const char *DriveTypeBeforeSection =
    "Q740 TYPE Information must be set before parameter section!, file transfer aborted!";
inline constexpr const char *SignalsBeforeData = " Signal Information must be before osc. data!";
inline constexpr const char *DataLineError = "Error Trend Recorder data , line : ";
inline constexpr const char *SignalLineError = "Error Trend Recorder signal data , line : ";
inline constexpr const char *MinLineError = "Error Trend Recorder Minimum Scaling Value line : ";
inline constexpr const char *MaxLineError = "Error Trend Recorder Maximum Scaling Value line : ";
inline constexpr const char *UnitsLineError = "Error Trend Recorder Unit Value line : ";
inline constexpr const char *ActiveScalingLineError = "Error Trend Recorder Active Scaling line : ";
inline constexpr const char *SpecialScalingQuestion =
    "This trend file contains special scaling, would you like to activate the special scaling?";
inline constexpr const char *DriveTypeMissing = "Q740 TYPE Information Missing!";
inline constexpr const char *VersionMissing = "Software Version missing!";
inline constexpr const char *SignalsMissing = "Signal information missing!";
} // namespace TrendFileText

} // namespace q740
