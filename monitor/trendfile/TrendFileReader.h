#pragma once

// Reads and checks a trend recording file: the header (model, FLASH NO., the six signals), the
// scaling, units and active-scaling sections and the data lines, also in the older forms (minima
// and maxima taken from the signal table, numeric signal ids, data lines without milliseconds).
// A broken line is named with its number and the read gives false; the results of a read that
// failed are not to be applied. The loader of recordings also classifies lines one by one with
// ParseTrendLine after a successful read.

#include "monitor/trendfile/TrendFileFormat.h"
#include "platform/TextFile.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace q740 {

class IPrompt;
class TextFileReader;

// What ParseTrendLine found in a line.
enum class TrendLineKind : quint8 {
    Ignored,              // an empty line, a header line, a section the reader skips
    Section,              // a section header
    DataLine,             // TrendFileSample and TrendFileLastTime hold it
    InfoLine,             // a line of the information section
    FlashNo,
    DriveType,
    SignalLine,
    MinimumLine,          // with six entries
    MaximumLine,
    UnitsLine,
    ActiveScalingLine,
    FlashNoTooLong,
    DriveTypeUnknown,
    SectionOutOfOrder,    // the signal or data section before what it needs
    DataFormatError,
    SignalFormatError,
    MinimumFormatError,
    MaximumFormatError,
    UnitsFormatError,
    ActiveScalingFormatError,
};

// The results of a read that describe the recording (not the line-by-line state), kept by the
// playback so that a file it refuses leaves the one on display described as it was.
struct TrendFileResults
{
    std::array<int, kTrendSignalCount> signalRows{};
    TrendValues minScale{};
    TrendValues maxScale{};
    TrendTexts units;
    std::array<bool, kTrendSignalCount> activeScaling{};
};

// What a file taken for playback gives the set-up page: the unit fields (when the file has units)
// and the special-scaling boxes (when it has an active-scaling line). Index slot - 1.
struct TrendFileSlotSettings
{
    std::optional<TrendTexts> units;
    std::optional<std::array<bool, kTrendSignalCount>> specialScaling;
};

// Where a read or load done in steps stands after one step.
enum class TrendStep { Running, Done, Failed };

class TrendFileReader : public QObject
{
    Q_OBJECT

public:
    // A recording is read into memory only up to this size (one of 50001 samples is under 5 MB).
    static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
    // Its model, software version and signal line come in its first 25 lines (a few more in the
    // older forms): a file whose header is not complete after this many lines is refused with the
    // message for the first missing piece, without reading the rest.
    static constexpr int kMaxHeaderLines = 1000;
    // After the header come at most 50001 data lines; a file of far more lines is no recording,
    // and is refused with the file error when its read reaches this line.
    static constexpr int kMaxFileLines = kMaxHeaderLines + 2 * (kTrendMaxSamples + 1);

    // Prompt: the read's messages and its "continue?" questions.
    explicit TrendFileReader(IPrompt &Prompt);

    // Opens a recording's text (at most kMaxFileBytes); false after the file error when it is no
    // regular file, too large or unreadable.
    static bool OpenTrendText(IPrompt &Prompt, const QString &FileName, TextFileReader &Text);

    // Reads and checks FileName. SampleCount receives the number of data lines when CountMode is
    // 0 (with 1 it stays 0). On success the unit fields get the file's units and, after a question,
    // the special-scaling boxes the file's active scaling (slotSettingsTaken). Messages go through
    // the reader's prompt.
    bool ReadTrendFile(const QString &FileName, int CountMode, int &SampleCount);
    // The same on a reader that already holds the text.
    bool ReadTrendText(TextFileReader &Reader, int CountMode, int &SampleCount);
    // ReadTrendFile without touching the window: the file's units and active scaling wait for
    // ApplyTrendFileSettings, so a caller can still refuse the file after the read.
    bool CheckTrendFile(const QString &FileName, int CountMode, int &SampleCount);
    // Gives the window the units and active scaling of the last file checked (once): the units
    // with every special-scaling box off, then, when the user takes the file's scaling after a
    // question, the boxes the file names.
    void ApplyTrendFileSettings();

    // CheckTrendFile a few lines at a time, so that the window's event loop runs between the
    // steps (its load window's Abort sets the parser's FileReadAborted, which ends the check
    // without a word). startCheck opens the file (false: it has said why); each checkSome reads
    // at most MaxLines further lines.
    bool startCheck(const QString &FileName, int CountMode);
    TrendStep checkSome(int MaxLines);
    // The data lines counted so far by the check under way (CountMode 0).
    int checkedSampleCount() const { return m_checkCount; }

    TrendFileResults results() const;
    void restoreResults(const TrendFileResults &Results);

    // Starts a new classification: the shared parser state and the reader's own section state
    // (the signal rows stay).
    void resetParser();
    // Classifies one line and updates the results.
    TrendLineKind ParseTrendLine(const QString &Line);

    // Results. Slot 1 is element 0.
    std::array<int, kTrendSignalCount> TrendFileSignalRows; // monitor-table rows; kept where a file names none
    TrendValues TrendFileMinScale{};
    TrendValues TrendFileMaxScale{};
    TrendTexts TrendFileUnits;
    std::array<bool, kTrendSignalCount> TrendFileActiveScaling{};
    TrendValues TrendFileSample{};
    QString TrendFileLastTime;          // the time text of the last data line
    bool TrendFileTimeHasMs = false;    // it has milliseconds (hh:mm:ss:zzz)
    // The information lines of the file (at most 20 of 200 characters); they are not applied.
    QStringList TrendFileInfoLines;

    // Line flags of the read.
    bool SignalLineRead = false;
    bool TrendScalingLineRead = false;
    bool TrendChannelLineRead = false;
    bool TrendUnitsRead = false;
    bool TrendMinLegacyValues = false;
    bool TrendMaxLegacyValues = false;

    // The messages for a section header out of order, in the order they are shown.
    QStringList outOfOrderMessages() const { return m_outOfOrder; }

signals:
    // The set-up page takes these (ApplyTrendFileSettings).
    void slotSettingsTaken(const q740::TrendFileSlotSettings &Settings);
    // A message about the file is about to be shown: the load window gets out of its way.
    void messageDue();

private:
    enum class Section : quint8 { None, Skipped, Info, DriveType, FlashNo, Signals, Minimum, Maximum, ActiveScaling, Units, Data };

    TrendLineKind parseSection(const QString &Upper);
    TrendLineKind parseSignalLine(const QString &Line);
    TrendLineKind parseScalingLine(const QString &Upper, bool Maximum);
    TrendLineKind parseUnitsLine(const QString &Line);
    TrendLineKind parseActiveScalingLine(const QString &Upper);
    TrendLineKind parseDataLine(const QString &Upper);
    bool readDataLineBySeparators(const QString &Upper);
    bool handleLine(TrendLineKind Kind, int LineNumber, int CountMode, int &SampleCount);
    // The message for the first piece of the header not read yet; null when it is complete.
    const char *missingHeaderText() const;
    // Shows the message of an incomplete header.
    void refuseIncomplete(const char *Missing);
    // The file is complete; its units and active scaling are then pending.
    bool finishRead();
    bool readChecked(TextFileReader &Reader, int CountMode, int &SampleCount);
    // Up to MaxLines lines of Reader; Running while lines are left.
    TrendStep checkLines(TextFileReader &Reader, int MaxLines, int CountMode, int &SampleCount);

    // The check under way (startCheck).
    IPrompt &m_prompt;
    std::unique_ptr<TextFileReader> m_checking;
    int m_checkMode = 0;
    int m_checkCount = 0;
    Section m_section = Section::None;
    QStringList m_outOfOrder;
    // What the last complete file gives the window, until applied.
    bool m_settingsPending = false;
    bool m_pendingUnits = false;
    bool m_pendingScaling = false;
};

} // namespace q740
