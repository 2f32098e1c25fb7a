#pragma once

// Flash definition files (NNNN.Q73 in the program folder): for a drive software version beyond
// the built-in ones, parameter and monitor-signal definitions that replace rows of the built-in
// tables, and new defaults.
//
//   [FLASH FILE INFORMATION]  free text
//   [FLASH NO.]               the version's FLASH NO.
//   [FLASH NAME]              its name
//   [CASE TITLE]              two title lines
//   [SERIAL ADDRESS]          accepted, not used
//   [DEFAULT PARAMETERS]      A1-05,d0,d1,d2,d3;
//   [FLASH PARAMETERS]        18 fields: id,title,unit,register,d0..d3,min,max,divisor,V,V,V,V,edit,R,help;
//                             a list (edit 1) is followed by [LIST START], items "0A:text,V,V,V,V;",
//                             [LIST END]
//   [FLASH MONITOR]           18 fields as above, identifiers U1-01 to U1-44
//
// The whole file is parsed into a staging copy and checked before anything is applied, so a file
// with an error changes no row. A replaced row keeps what the file does not give (identifiers,
// SaveId, flags, dependencies, bindings); a list's item values come from the two hexadecimal
// digits of its items. Every value must fit the row's 16-bit register, which the limit keywords
// (markers of limits that depend on the drive) never do: a line using one is refused.

#include "model/VarDrive.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace q740 {
class IPrompt;
class TextFileReader;
}

// "0130.Q73" for FLASH NO. 130: four digits, zeros in front.
QString FlashFileName(int FlashNo);

// One definition line of a flash file, parsed and checked on its own.
struct FlashDefinition
{
    QChar Group;           // 'A' to 'F', 'H', 'L', 'O', 'P' (upper case), or 'U' for a signal
    QChar SubGroup;        // a digit
    int Number = 0;        // 0 to 99
    bool Monitor = false;  // a [FLASH MONITOR] line
    int Line = 0;
    PRM_REC Record;        // the fields the line gives, the rest as a fresh record holds them
    QList<int> ItemValues; // of the list items, parallel to Record.ValueSTR

    // "A1-05": group, sub-group, "-", two digits.
    QString identifier() const;
};

// One line of [DEFAULT PARAMETERS].
struct FlashDefaults
{
    QChar Group;
    QChar SubGroup;
    int Number = 0;
    int Line = 0;
    std::array<Currency, 4> Values{};

    QString identifier() const;
};

// A flash file read whole.
struct FlashFileContent
{
    quint16 FlashNumber = 0;
    bool FlashNoLineRead = false;
    QString FlashName;
    bool FlashNameRead = false;
    QList<QString> CaseTitles;     // at most 2
    QList<FlashDefinition> Definitions;
    QList<FlashDefaults> Defaults;
};

namespace q740 {

// Reads and checks a flash file held by Reader against Parameters and Signals (the tables it is
// to change). Every error shows its message through Prompt (it begins with FileName) and gives
// false; nothing is changed either way.
bool ParseFlashFile(TextFileReader &Reader, const QString &FileName, const PrmTable &Parameters,
                    const PrmTable &Signals, FlashFileContent &Content, IPrompt &Prompt);

// Applies a checked file to the tables: definitions replace the matching rows' given fields,
// defaults the matching rows' values.
void ApplyFlashFile(const FlashFileContent &Content, PrmTable &Parameters, PrmTable &Signals);

// LoadFlashFile on a reader that already holds the text.
bool LoadFlashText(TextFileReader &Reader, const QString &FileName, PrmTable &Table, int Mode, IPrompt &Prompt);

} // namespace q740

// Reads FileName (without folder) from the program folder and checks it; mode 1 then applies it
// to Table and to MonitorTable, any other mode only checks. True when the whole file was read
// with its FLASH NO. and flash name and without error; a file with an error changes nothing. What
// is wrong with a file is said through Prompt.
bool LoadFlashFile(const QString &FileName, PrmTable &Table, int Mode, q740::IPrompt &Prompt);
