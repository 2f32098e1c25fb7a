#pragma once

// The PLC project file (.Q740PLC) and PLC backup (.Q740CPB): one line-oriented text format in
// Windows-1252 with CR LF line ends (LF-only files read too). A header, then the 80 rungs of seven
// cell lines "col,type,number,d1,...,d12,symbol;" each between "[RUNG START]" and "[RUNG END]", then,
// when the project information was accepted before saving, the project name, user name and the 20
// information lines.
//
// The reader parses into a fresh PlcFileContent (cells the file does not hold stay empty) and
// never touches the ladder, the symbol tables or the project information: the caller applies the
// content only when the whole file was read without an error, so a rejected file changes nothing.

#include "plc/ladder/PlcCell.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class PlcState;

namespace q740 {
class IPrompt;
class LadderModel;
class TextFileReader;
} // namespace q740

// Results of ParsePlcFileLine; 40 to 46 are the errors that end the read.
namespace PlcFileLine {
inline constexpr quint8 Ignored = 0;         // a line of fewer than 16 fields ended by ";"
inline constexpr quint8 Header = 2;
inline constexpr quint8 InfoHeader = 3;
inline constexpr quint8 InfoLine = 5;
inline constexpr quint8 Text = 6;            // empty lines and text outside the sections
inline constexpr quint8 RungStart = 15;
inline constexpr quint8 RungEnd = 18;
inline constexpr quint8 ProjectName = 21;
inline constexpr quint8 UserName = 22;
inline constexpr quint8 CellNotValid = 40;
inline constexpr quint8 CellRangeExceeded = 41;
inline constexpr quint8 NotEnoughCellData = 42;
inline constexpr quint8 TooManyRungs = 43;
inline constexpr quint8 ColumnOutOfRange = 44;
inline constexpr quint8 CellIdOutOfRange = 45;
inline constexpr quint8 NumberOutOfRange = 46;
inline constexpr quint8 ValidCell = 50;

// The message of an error result; empty for the others.
QString ErrorText(quint8 result);
} // namespace PlcFileLine

inline constexpr int kPlcFileRungCount = 80;
inline constexpr int kPlcNameLength = 60;      // project name and user name
inline constexpr int kPlcInfoLineLength = 80;
inline constexpr int kPlcFileFieldLength = 50; // characters each field of a cell line keeps
// Lines a file may have. One the program writes has at most 753 (80 rungs of nine lines, the
// header and the project sections); a file of far more is no PLC file, however few its bytes.
inline constexpr qsizetype kPlcFileMaxLines = 10000;

// The project information a file holds.
struct PlcProjectInfo
{
    QString ProjectName;
    QString UserName;
    std::array<QString, 20> InfoLines;

    bool operator==(const PlcProjectInfo &) const = default;
};

// A symbol a cell line files into a symbol table (empty symbols included).
struct PlcFileSymbol
{
    bool Output = false; // OutputSymbols, else InputSymbols
    int Kind = 0;
    int Number = 0;
    QString Text;

    bool operator==(const PlcFileSymbol &) const = default;
};

// [rung][column], rungs 1 to 80 and columns 1 to 7; rung 0 and column 0 unused.
using PlcCellGrid = std::array<std::array<PlcCell, 8>, kPlcFileRungCount + 1>;

// A copy of the ladder's cells.
PlcCellGrid CopyCells(const q740::LadderModel &ladder);

// What a file read without error holds.
struct PlcFileContent
{
    PlcCellGrid Cells{};        // every cell empty (255) until a line of the file sets it
    PlcProjectInfo Info;
    std::vector<PlcFileSymbol> Symbols; // in file order: a later one wins
};

// Blanks (code 32 only) removed at the start or the end; a string of blanks becomes empty.
void TrimLeadingSpaces(QString &s);
void TrimTrailingSpaces(QString &s);

// The reader's state over one file.
class PlcFileParser
{
public:
    // Mode 0 validates only; mode 1 also stores the cells into content.Cells. Both fill the
    // project information and the symbols.
    PlcFileParser(PlcFileContent &content, int mode);

    // Classifies and checks one line (results in PlcFileLine) and acts on it.
    quint8 ParsePlcFileLine(const QString &line);

    // Splits a trimmed cell line into its 16 fields: 0 complete, 1 a non-digit in fields 1 to 15,
    // 2 a 17th field, 3 the line ended early without ";", 4 an empty line, 7 ";" before field 16.
    static int SplitCellLine(const QString &line, std::array<QString, 16> &fields);

    int rungCounter() const { return m_rung; }

private:
    enum class Section { None, Rung, ProjectName, UserName, Info };
    quint8 checkCell(const std::array<QString, 16> &fields);

    PlcFileContent &m_content;
    int m_mode;
    Section m_section = Section::None;
    int m_rung = 0;
    int m_infoCount = 0;
};

// Reads the lines of reader: 0 when the whole file was read, else the error result that ended it
// (its line is reader.lineNumber()).
quint8 ReadPlcFile(q740::TextFileReader &reader, PlcFileContent &content, int mode);

// Reads the file into content (a fresh one: what it held before is dropped). A file that cannot
// be read, or one far beyond any PLC file (FileRead::kMaxTextFileBytes or kPlcFileMaxLines,
// refused before a line is parsed), shows "FILE ERROR!", a bad line the error of its result; false
// then.
bool LoadPlcFile(const QString &fileName, PlcFileContent &content, int mode, q740::IPrompt &prompt);

// The date written into a file: the clock's day in the locale's short date format.
struct PlcFileDate
{
    std::function<QDate()> Today;  // empty: the system's clock
    QLocale Locale;                // the system's locale unless set

    QString text() const;
};

// The lines of a file for cells, with the project sections when info is given. A cell of columns
// 1 to 6 of type 0 is written with number 0, an empty coil (type 0, number 0) as 255; "," and ";"
// in a symbol are written as blanks, and the project texts are cut to their limits, so the file
// always reads back.
QStringList PlcFileLines(const PlcCellGrid &cells, const PlcProjectInfo *info, const QString &date);

// Writes the lines through a temporary beside fileName that replaces it only when everything was
// written; false, and the old file whole, otherwise (errorText says why).
bool WritePlcFileLines(const QString &fileName, const QStringList &lines, QString *errorText = nullptr);

// The information of the PLC state as a file holds it.
PlcProjectInfo ProjectInfoOf(const PlcState &state);
// Applies content read without error: the ladder's cells (the ladder counts as modified until the
// caller says otherwise), the project information and the symbols over the current tables.
void ApplyPlcFileContent(PlcState &state, const PlcFileContent &content);

// Asks "Would you like to change or view the project information before saving this file?"; on
// Yes editInformation shows the project information dialog and answers whether it was accepted.
// The project sections are written only after an accepted dialog. The cells are copied at the
// call. True when the file was written; a failed write shows "FILE ERROR!".
bool SavePlcFile(PlcState &state, const QString &fileName, q740::IPrompt &prompt,
                 const std::function<bool()> &editInformation, const PlcFileDate &date = {});
