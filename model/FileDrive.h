#pragma once

// The drive parameter file: the text file in which a parameter set is kept, as a project
// (.Q740Proj) or as a recovery backup (.Q7B). Windows-1252 with CR LF, sections in square
// brackets:
//
//   [FILE INFO]          FILE TYPE and DATE lines
//   [DRIVE TYPE]         the model name ("Q740-2001")
//   [FLASH NO.]          the software version's FLASH NO.
//   [PARAMETERS Q740]    one line per row: SaveId=value; unit title [- item]
//   [PROJECT NAME] [USER NAME] [INFO]   the project information, when there is any
//
// Older files may carry "[CONTROL MODE]" with "V/F CONTROL" or "VECTOR CONTROL"; it is read and
// ignored. Readers take CR LF and LF.
//
// Nothing is changed while a file is being read: the whole file is parsed first (questions about
// bad lines are asked then), and its values and project information are applied only when the
// read succeeds. Saves go through a temporary beside the target, so a failed save leaves the old
// file whole; failures return false with a message and never end the program.

#include "model/VarDrive.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace q740 {
class IPrompt;
class TextFileReader;
}

// ---- Line classification ---------------------------------------------------------------------

// What ClassifyDriveFileLine found in a line. The numbers are those the file readers of the
// monitor and trend files compare against.
enum DriveLineKind : quint8 {
    dlkIgnored = 0,              // too short or starting with a separator (parameter section)
    dlkParameterSection = 1,     // "[PARAMETERS Q740]" after model and FLASH NO.
    dlkHeaderSection = 2,        // "[FILE INFO]", "[PROJECT NAME]", "[USER NAME]"
    dlkInfoSection = 3,          // "[INFO]"
    dlkValue = 4,                // a parameter line: Key and Value of the parser hold it
    dlkInfoLine = 5,             // a line of the information section (FileSectionText)
    dlkEmpty = 6,                // an empty line
    dlkFlashNoSection = 8,       // "[FLASH NO.]"
    dlkErrorLine = 9,            // a parameter line that cannot be read
    dlkFlashNoError = 11,        // a FLASH NO. of 7 or more characters
    dlkFlashNo = 12,             // the FLASH NO. (FileFlashNumber of the parser)
    dlkControlModeError = 13,    // other text in "[CONTROL MODE]"
    dlkControlMode = 14,         // "V/F CONTROL" or "VECTOR CONTROL"
    dlkControlModeSection = 15,  // "[CONTROL MODE]"
    dlkDriveTypeError = 16,      // a model line that names no model
    dlkDriveType = 17,           // a model name (FileDriveModelCode of the parser)
    dlkDriveTypeSection = 18,    // "[DRIVE TYPE]"
    dlkParameterSectionEarly = 20, // "[PARAMETERS Q740]" before model or FLASH NO.
    dlkProjectName = 21,         // the project name (FileSectionText)
    dlkUserName = 22,            // the user name (FileSectionText)
};

// Parser state of the drive file reader; the monitor and trend file readers reuse it. All flags
// are false when a read starts (reset()).
struct DriveFileParser
{
    // The current section.
    bool InDriveTypeSection = false;
    bool InControlModeSection = false;
    bool InFlashNoSection = false;
    bool InParameterSection = false;
    bool InHeaderSection = false;
    bool InInfoSection = false;
    bool InProjectNameSection = false;
    bool InUserNameSection = false;
    // Header lines seen.
    bool DriveTypeLineRead = false;
    bool FlashNoLineRead = false;
    bool ControlModeLineRead = false;
    bool FileReadAborted = false;

    // Results of the line last classified.
    QString FileSectionText;     // project name, user name or information line
    QString Key;                 // dlkValue: the text before the separator
    Currency Value;              // dlkValue: the value
    // Results of the header.
    quint16 FileFlashNumber = 0;
    int FileDriveModelCode = 0;
    qint16 FileControlMode = 99; // older files: 0 V/f, 1 vector; 99 none
    int InfoLinesTaken = 0;      // information lines taken (at most 20)
    int FileErrorLine = 0;       // line number named in "Error in line" messages

    void reset() { *this = DriveFileParser(); }
    // Classifies one line and updates the state; see ClassifyDriveFileLine.
    DriveLineKind classify(const QString &Line);
};

// The parser of the drive file reader.
DriveFileParser &driveFileParser();

// Classifies a line with driveFileParser(). The line is trimmed of characters below 33 and
// compared in upper case with the section headers; other lines belong to the current section.
// A parameter line is read within its first 30 characters: the key up to the first ",", ":" or
// "=", the value up to the next ";", made of "-", "." and digits only.
DriveLineKind ClassifyDriveFileLine(const QString &Line);

// ---- Reading -----------------------------------------------------------------------------------

// One parameter line of a file.
struct DriveFileValue
{
    QString Key;
    Currency Value;
    int Line = 0;
};

// Everything a drive file holds, read without changing anything in the program.
struct DriveFileContent
{
    quint16 FlashNumber = 0;
    int DriveModelCode = 0;
    qint16 ControlMode = 99;            // of older files: 0 V/f, 1 vector; 99 none
    bool DriveTypeLineRead = false;
    bool FlashNoLineRead = false;
    QString ProjectName;
    QString UserName;
    QStringList InfoLines;              // at most 20, each at most 80 characters
    QList<DriveFileValue> Values;      // in file order
};

namespace q740 {

// Reads a whole file into Content, asking and telling through Prompt: a line that cannot be read asks
// "Error in line: N." (Cancel aborts), a broken header line aborts with its message, and a file
// without model or FLASH NO. says which is missing. False when the read was aborted or the
// header is incomplete; Content is then not to be used.
bool ParseDriveFile(TextFileReader &Reader, DriveFileContent &Content, IPrompt &Prompt);

} // namespace q740

// Reads a drive file. Mode 0 reads the header and the project information only; modes 1
// (project) and 2 (backup or comparison) also put the file's values into column 7 of Table
// (rows matched by SaveId, ignoring case; unknown keys are skipped) and check them as
// ApplyDriveFileValues does (Cancel gives false). On success the header results (FileFlashNumber, FileDriveModelCode,
// FileInfoLineCount) and the project name, user name and information lines are stored in the
// shared state. A file larger than any drive file (8 MiB) is refused unread. On failure nothing is
// changed: column 7, the header results and the project
// information keep what they held. Questions and messages go through Prompt.
bool ReadDriveFile(const QString &FileName, PrmTable &Table, int Mode, q740::IPrompt &Prompt);

namespace q740 {

// Drive, monitor, trend and flash files are a few hundred kilobytes at most; anything larger is
// not read into memory.
inline constexpr qint64 kMaxReadableFileBytes = 8 * 1024 * 1024;
// Opens FileName for one of the file readers; false after saying why through Prompt ("Unable to
// open file for read access.", or that the file is too large).
bool OpenFileForReading(const QString &FileName, TextFileReader &Reader, IPrompt &Prompt);

// ReadDriveFile on a reader that already holds the text.
bool ReadDriveText(TextFileReader &Reader, PrmTable &Table, int Mode, IPrompt &Prompt);

// Why a file's values go into column 7. A load has just rebuilt the tables for the file's
// selection, so the active column holds the defaults and every row of that selection is expected
// from the file; a comparison or a plain read keeps the program's values beside the file's.
enum class DriveFileApply : quint8 { Compare, Load };

// Puts Content's values into column 7 of Table, each rounded to its row's resolution, and checks
// them. For a load, when the file leaves rows of the selected version out, one question names
// their groups (Cancel ends the read). Values outside their range are listed in one question: keep them, take
// the active column's values for them, or cancel. False (column 7 as it was) when cancelled. The
// questions go through Prompt.
bool ApplyDriveFileValues(const DriveFileContent &Content, PrmTable &Table, IPrompt &Prompt,
                          DriveFileApply Purpose = DriveFileApply::Compare);

// Stores the header results and the project information of Content in the shared state.
void StoreDriveFileHeader(const DriveFileContent &Content);

// ---- Loading into the program ------------------------------------------------------------------

enum class DriveFileVariant : quint8 { Project, Backup };

enum class DriveFileLoad : quint8 {
    Loaded,
    NotRead,             // the file could not be read, or its header is broken (the reader said so)
    VersionNotSupported, // "Software Version not supported by program."
    ModelNotSupported,   // "Q740 model not supported by program."
    RebuildFailed,       // the tables could not be built for the file's selection
    FlashFileFailed,     // "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!"
    Cancelled,           // the user cancelled at the question about missing or out-of-range values
};

// Rebuilds the tables for the selection in driveState() (every program value back to the
// defaults of that selection); false when it failed, after saying so. BuildAllTables(1), through
// the loader's prompt, unless another is installed.
using TableRebuild = std::function<bool()>;
// Installs the rebuild the loader uses (null: BuildAllTables(1)); returns the previous one.
TableRebuild SetTableRebuild(TableRebuild Rebuild);

// Opens a project or backup file into the program: reads and checks the whole file, selects its
// model and software version, rebuilds the tables, loads a flash definition file for a version
// beyond the built-in ones, puts the values into the active column and takes the project
// information. A project becomes ProjectFileName and is unmodified afterwards; a backup clears
// ProjectFileName. Whatever goes wrong, the selection, the tables with their values and the
// project state are left as they were before the call. Questions and messages go through Prompt.
DriveFileLoad LoadDriveFile(const QString &FileName, DriveFileVariant Variant, IPrompt &Prompt);

// ---- Writing -----------------------------------------------------------------------------------

// Shows the project information window before a save; true when it was closed with Accept.
using ProjectInfoEditor = std::function<bool()>;
// Installs the window shown before a save; returns the previous one. Without one no question is
// asked.
ProjectInfoEditor SetProjectInfoEditor(ProjectInfoEditor Editor);

// The date written in the DATE line: today's date from a clock in a locale's short format.
struct FileDateSource
{
    std::function<QDate()> Today; // null: the system clock
    QLocale Locale;               // the system locale unless set
};
// Installs the date source of the file writers; returns the previous one.
FileDateSource SetFileDateSource(FileDateSource Source);
// "DATE       : " is followed by this.
QString FileDateText();

struct DriveFileWriteOptions
{
    // Ask whether the project information is to be viewed first (with an installed editor).
    bool AskProjectInfo = true;
    // Show messages (a list value without an item, a failed save). A recovery backup written on
    // the way out of a failure shows none.
    bool ShowMessages = true;
};

// The lines of the file for the active control-mode column of Table (without line ends).
// WithProjectInfo adds the project sections. List values that no item holds are written as
// "Unknown setting"; with Messages (not null) the user is told about each through it.
QStringList DriveFileLines(const PrmTable &Table, bool WithProjectInfo, IPrompt *Messages);

// Writes the file; false when it could not be written whole (ErrorText says why), the previous
// file then left as it was. The question and the messages the options ask for go through Prompt.
bool WriteParameterFile(const PrmTable &Table, const QString &FileName, const DriveFileWriteOptions &Options,
                        IPrompt &Prompt, QString *ErrorText = nullptr);

// The recovery backup of the current parameter set: no question, no message, ProjectFileName and
// ProjectModified untouched.
bool WriteRecoveryBackup(const QString &FileName, QString *ErrorText = nullptr);

} // namespace q740

// Asks about the project information, then writes the active column of Table to FileName. A
// file that cannot be created or written shows its message (through Prompt) and gives false.
bool WriteDriveFile(const PrmTable &Table, const QString &FileName, q740::IPrompt &Prompt);

// Where the save dialog of a backup file starts: "BACKUP" in the user's data folder, not in
// whatever folder the program was started from.
QString ProposedBackupFile();

// The sections the drive file opens with, which the monitor and trend files share.
namespace DriveFileSection {
inline constexpr const char *FileInfo = "[FILE INFO]";
inline constexpr const char *DriveType = "[DRIVE TYPE]";
inline constexpr const char *FlashNo = "[FLASH NO.]";
inline constexpr const char *ControlMode = "[CONTROL MODE]";
inline constexpr const char *Info = "[INFO]";
} // namespace DriveFileSection

// The exact texts of the drive file.
namespace DriveFileText {
inline constexpr const char *FileType = "FILE TYPE  : ZEMO Q740 FILE 1.8.0.2";
inline constexpr const char *DatePrefix = "DATE       : ";
inline constexpr const char *UnknownSetting = "Unknown setting";
inline constexpr const char *AskProjectInfo =
    "Would you like to change or view the project information before saving this file?";
inline constexpr const char *CannotWrite = "Unable to open file for write access.";
inline constexpr const char *CannotRead = "Unable to open file for read access.";
inline constexpr const char *FlashNoLineError = "Software version line error. File read aborted.";
inline constexpr const char *ControlModeLineError = "Control mode line error. File read aborted.";
inline constexpr const char *DriveTypeLineError = "Q740 type line error. File read aborted.";
inline constexpr const char *VersionBeforeParameters =
    "Software Version information must be set before parameter section. File read aborted.";
inline constexpr const char *TypeBeforeParameters =
    "Q740 type information must be set before parameter section. File read aborted.";
inline constexpr const char *TypeMissing = "Q740 TYPE INFORMATION MISSING!";
inline constexpr const char *VersionMissing = " Software Version MISSING!";
inline constexpr const char *VersionNotSupported = "Software Version not supported by program.";
inline constexpr const char *ModelNotSupported = "Q740 model not supported by program.";
inline constexpr const char *FlashFileNotActivated = "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!";
} // namespace DriveFileText
