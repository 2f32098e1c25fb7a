#pragma once

// The monitor setup file (.Q7M): the four signals, node choices and meter kinds of the monitor
// panel, as Windows-1252 text with CR LF:
//
//   [FILE INFO]                       FILE TYPE, DATE, the signal and node texts as shown
//   [DRIVE TYPE]                      the model name ("Q740-2001")
//   [FLASH NO.]                       the software version's FLASH NO.
//   [MONITOR SIGNALS Q740]            S1=OtpFrq;S2=NotUsd;S3=OtpCur;S4=NotUsd;
//   [MONITOR NETWORK NODES]           N1= 0;N2= 0;N3=-1;N4= 2;  (written, not applied)
//   [METER TYPE SETUP]                M1= 0;M2= 3;M3= 0;M4= 4;  (fixed columns, 24 characters)
//
// The writer works on the panel's choices handed to it as a value; the reader checks a whole
// file and keeps its results apart from the panel, which applies them only after a complete read.

#include "model/Currency.h"
#include "monitor/panel/MonitorMeters.h"

#include <QString>
#include <QStringList>

#include <array>

namespace q740 {

class IPrompt;
class TextFileReader;

// What the panel shows, as the file keeps it. Meter n is element n - 1.
struct MonitorSetupSelection
{
    std::array<QString, kMeterCount> SignalTexts;  // text of the signal boxes
    std::array<int, kMeterCount> SignalRows{};     // monitor-table row of each (GetNum; -1 none)
    std::array<QString, kMeterCount> NodeTexts;    // text of the node boxes
    std::array<int, kMeterCount> NodeIndexes{};    // item index of each node box (-1 none)
    std::array<int, kMeterCount> MeterKinds{};
};

// The 34 lines of a file (without line ends). A signal row that is no row of the monitor table
// is written as row 1's id.
QStringList MonitorFileLines(const MonitorSetupSelection &Selection, const QString &DateText,
                             const QString &ModelName, quint16 FlashNo);

// Writes Selection with today's date (FileDateText), the selected model and FLASH NO. through a
// temporary beside FileName; false (ErrorText says why, the previous file left whole) when the
// file could not be written completely.
bool WriteMonitorFile(const QString &FileName, const MonitorSetupSelection &Selection, QString *ErrorText = nullptr);

// What ParseMonitorLine found in a line.
enum class MonitorLineKind : quint8 {
    Ignored,            // empty, a section header, a line of an ignored section, a short meter line
    DriveType,          // the model name (FileDriveModelCode of the drive file parser)
    FlashNo,            // the FLASH NO. (FileFlashNumber of the drive file parser)
    SignalLine,
    MeterTypeLine,
    SignalFormatError,
    MeterTypeFormatError,
    FlashNoTooLong,
    DriveTypeUnknown,
    SectionOutOfOrder,  // the signal section before the FLASH NO. or the model
};

// Reads monitor setup files. The header flags and results live in the shared drive file parser
// (driveFileParser()); the signal rows and meter kinds of the last complete read are kept here
// and survive later reads, so a file that leaves a meter out gives it the row of the file before.
class MonitorFileReader
{
public:
    // prompt: where the messages and the questions of a read go.
    explicit MonitorFileReader(IPrompt &prompt);

    // Reads and checks FileName, asking and telling through the prompt service. True when the
    // file has its model, FLASH NO. and signal line; only then are FileSignalRows and
    // FileMeterKinds changed.
    bool ReadMonitorFile(const QString &FileName);
    // The same on a reader that already holds the text.
    bool ReadMonitorText(TextFileReader &Reader);

    // Starts a new classification: the drive file parser and the section and line flags; the
    // pending results start from the kept ones.
    void resetParser();
    // Classifies one line and updates the pending results.
    MonitorLineKind ParseMonitorLine(const QString &Line);

    // Results of the last complete read; meter n is element n - 1. A row of 0 names none.
    std::array<int, kMeterCount> FileSignalRows{};
    std::array<Currency, kMeterCount> FileMeterKinds{};
    // Line flags of the last read.
    bool SignalLineRead = false;
    bool MeterTypeLineRead = false;
    // Section flags.
    bool InMonitorSignalSection = false;
    bool InMeterTypeSection = false;

    // The messages of a signal section out of order, in the order they are shown.
    QStringList outOfOrderMessages() const { return m_outOfOrder; }
    // Results of the lines classified since resetParser().
    const std::array<int, kMeterCount> &pendingSignalRows() const { return m_rows; }
    const std::array<Currency, kMeterCount> &pendingMeterKinds() const { return m_kinds; }

private:
    enum class Section : quint8 { None, Ignored, DriveType, FlashNo, Signals, MeterTypes };

    IPrompt &prompt() const { return m_prompt; }
    bool enterSection(const QString &Upper, MonitorLineKind &Kind);
    MonitorLineKind parseSignalLine(const QString &Trimmed);
    MonitorLineKind parseMeterTypeLine(const QString &Upper);
    // Acts on a line's kind; false ends the read.
    bool handleLine(MonitorLineKind Kind, int LineNumber);
    bool finishRead();

    IPrompt &m_prompt;
    Section m_section = Section::None;
    QStringList m_outOfOrder;
    std::array<int, kMeterCount> m_rows{};
    std::array<Currency, kMeterCount> m_kinds{};
};

// The monitor file's own sections (the others are DriveFileSection's) and the reader's messages.
namespace MonitorFileText {
inline constexpr const char *Signals = "[MONITOR SIGNALS Q740]";
inline constexpr const char *Nodes = "[MONITOR NETWORK NODES]";
inline constexpr const char *MeterTypes = "[METER TYPE SETUP]";
inline constexpr const char *FileError = "FILE ERROR!";
inline constexpr const char *LineError = "Error in line : ";
inline constexpr const char *FlashNoLineError = "FLASH NO. line Error, file transfer aborted !";
inline constexpr const char *DriveTypeLineError = "Q740 TYPE line Error, file transfer aborted !";
inline constexpr const char *FlashNoBeforeSignals =
    "Flash number Information must be set before parameter section !, file transfer aborted !";
inline constexpr const char *DriveTypeBeforeSignals =
    "Q740 TYPE Information must be set before parameter section !, file transfer aborted !";
inline constexpr const char *DriveTypeMissing = "Q740 TYPE INFORMATION MISSING !";
inline constexpr const char *FlashNoMissing = " FLASH NUMBER MISSING !";
inline constexpr const char *SignalsMissing = " SIGNAL INFORMATION MISSING !";
} // namespace MonitorFileText

} // namespace q740
