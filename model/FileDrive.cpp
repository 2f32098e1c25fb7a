/*
 * Reads and writes the drive's text parameter file. ParseDriveFile feeds each line to the one
 * program-lifetime DriveFileParser, whose classify keeps track of the section and leaves Key,
 * Value or FileSectionText behind. ApplyDriveFileValues then matches the values to rows by SaveId
 * in the drive-value column, asks once about missing and out-of-range values, and restores that
 * column on cancel; StoreDriveFileHeader keeps the header figures. LoadDriveFile adds the version
 * and model checks, a table rebuild and the copy into the active column, and goes back to a
 * snapshot on any failure. Writing builds the lines with DriveFileLines and hands them to a text
 * writer.
 */
#include "model/FileDrive.h"

#include "model/FileText.h"
#include "model/FlashFile.h"
#include "model/ProgramSnapshot.h"
#include "model/RangeEstimate.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "model/VersionDefinitions.h"
#include "platform/AppFolders.h"
#include "platform/IPrompt.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <vector>

namespace {

using q740::asciiUpper;
using q740::PromptButton;
using q740::PromptIcon;
using q740::trimBelow33;

constexpr int kParseWindow = 30;     // characters of a parameter line that are looked at
constexpr int kValueFieldWidth = 25; // key, "=", value and ";" end in column 26
constexpr int kUnitWidth = 7;
constexpr int kListTitleWidth = 30;
constexpr int kInfoLineLength = 80;
constexpr int kFlashNoMaxLength = 6; // a FLASH NO. line of 7 characters or more is broken

// An empty member means the built-in behaviour: no project-info editor, or today's date. Each Set
// function swaps in one member and returns the old one.
struct Hooks
{
    q740::TableRebuild rebuild; // null: BuildAllTables(1) through the loader's prompt
    q740::ProjectInfoEditor projectInfoEditor;
    q740::FileDateSource dateSource;
};

// The reader's parser and the calls it makes out, kept together: one record lives as long as the
// program.
struct DriveFileState
{
    Hooks hooks;
    DriveFileParser parser;
};

// A function-local static created on first use, so every read and write shares one parser and one
// set of hooks.
DriveFileState &driveFileState()
{
    static DriveFileState state;
    return state;
}

Hooks &hooks()
{
    return driveFileState().hooks;
}

bool isValueCharacter(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char(':') || c == QLatin1Char('=');
}

bool hasProjectInfo()
{
    const ProjectState &project = projectState();
    if (!project.CurrentProjectName.isEmpty() || !project.ProjectUserName.isEmpty())
        return true;
    for (const INFO_REC &line : project.ProjectInfoLines) {
        if (!line.LINE.isEmpty())
            return true;
    }
    return false;
}

// FLASHNO_INDEX holds one bit per software version. A row belongs to the selected version when its
// bit at SoftwareVersionIndex is set, and an index outside the bitset counts as absent.
bool existsInSelectedVersion(const PRM_REC &record)
{
    const int index = driveState().SoftwareVersionIndex;
    return index >= 0 && index < int(record.FLASHNO_INDEX.size()) && record.FLASHNO_INDEX.test(size_t(index));
}

// What names a line that cannot be read in the list of such lines: its key, or its start.
QString errorLineKey(const QString &line)
{
    // Gives the text before the first separator past position 0 within the parse window, so
    // "F0001=abc;" gives "F0001". A line without one gives its first 30 characters with runs of
    // spaces collapsed.
    const QString trimmed = trimBelow33(line);
    for (qsizetype i = 0; i < trimmed.size() && i < kParseWindow; ++i) {
        if (isSeparator(trimmed[i]) && i > 0)
            return trimmed.left(i);
    }
    return trimmed.left(kParseWindow).simplified();
}

} // namespace

// ---- Line classification ---------------------------------------------------------------------

DriveLineKind DriveFileParser::classify(const QString &Line)
{
    // Section headers are matched on the upper-case copy, so their case does not matter; content
    // lines below use the trimmed text.
    const QString trimmed = trimBelow33(Line);
    const QString upper = asciiUpper(trimmed);

    // enter clears all eight section flags and then sets the one named by the member pointer, so
    // after a header line only that section is active.
    const auto enter = [this](bool DriveFileParser::*section) {
        InDriveTypeSection = InControlModeSection = InFlashNoSection = InParameterSection = false;
        InHeaderSection = InInfoSection = InProjectNameSection = InUserNameSection = false;
        if (section)
            this->*section = true;
    };

    if (upper == QLatin1String("[CONTROL MODE]")) {
        enter(&DriveFileParser::InControlModeSection);
        return dlkControlModeSection;
    }
    if (upper == QLatin1String("[DRIVE TYPE]")) {
        enter(&DriveFileParser::InDriveTypeSection);
        return dlkDriveTypeSection;
    }
    if (upper == QLatin1String("[PARAMETERS Q740]")) {
        // A parameter section that comes before both a FLASH NO. line and a DRIVE TYPE line is not
        // entered; the reader then aborts.
        if (!FlashNoLineRead || !DriveTypeLineRead)
            return dlkParameterSectionEarly;
        enter(&DriveFileParser::InParameterSection);
        return dlkParameterSection;
    }
    if (upper == QLatin1String("[FLASH NO.]")) {
        enter(&DriveFileParser::InFlashNoSection);
        return dlkFlashNoSection;
    }
    if (upper == QLatin1String("[FILE INFO]")) {
        enter(&DriveFileParser::InHeaderSection);
        return dlkHeaderSection;
    }
    if (upper == QLatin1String("[PROJECT NAME]")) {
        enter(&DriveFileParser::InProjectNameSection);
        return dlkHeaderSection;
    }
    if (upper == QLatin1String("[USER NAME]")) {
        enter(&DriveFileParser::InUserNameSection);
        return dlkHeaderSection;
    }
    if (upper == QLatin1String("[INFO]")) {
        enter(&DriveFileParser::InInfoSection);
        return dlkInfoSection;
    }

    // Information lines are taken as they stand, empty ones included.
    if (InInfoSection) {
        // Lines past kProjectInfoLineCount are ignored. Each kept line is cut to 80 characters and
        // is not trimmed.
        if (InfoLinesTaken >= kProjectInfoLineCount)
            return dlkIgnored;
        FileSectionText = Line.left(kInfoLineLength);
        ++InfoLinesTaken;
        return dlkInfoLine;
    }
    // Empty lines are skipped in every section except INFO.
    if (trimmed.isEmpty())
        return dlkEmpty;

    if (InDriveTypeSection) {
        // FindModelByText returns -1 for text that names no model, and that ends the read.
        const int code = FindModelByText(trimmed);
        if (code == -1)
            return dlkDriveTypeError;
        FileDriveModelCode = code;
        DriveTypeLineRead = true;
        return dlkDriveType;
    }
    if (InControlModeSection) {
        if (upper == QLatin1String("V/F CONTROL") || upper == QLatin1String("VECTOR CONTROL")) {
            ControlModeLineRead = true;
            // Mode 0 is V/F control and 1 is vector control.
            FileControlMode = upper == QLatin1String("V/F CONTROL") ? 0 : 1;
            return dlkControlMode;
        }
        return dlkControlModeError;
    }
    if (InFlashNoSection) {
        // Spaces inside the number are removed, so "1 23" reads as 123. More than six remaining
        // characters is an error.
        QString digits = trimmed;
        digits.remove(QLatin1Char(' '));
        if (digits.isEmpty())
            return dlkEmpty;
        if (digits.size() > kFlashNoMaxLength)
            return dlkFlashNoError;
        FileFlashNumber = TextToWordDef(digits, 0, true);
        FlashNoLineRead = true;
        return dlkFlashNo;
    }
    if (InParameterSection) {
        // Lines shorter than four characters, or starting with a separator, are passed over
        // quietly rather than reported.
        if (trimmed.size() < 4 || isSeparator(trimmed[0]))
            return dlkIgnored;
        // Only the first 30 characters are parsed, so the separator, the value and the ';' must
        // all lie within them.
        const QString window = trimmed.left(kParseWindow);
        qsizetype separator = -1;
        for (qsizetype i = 0; i < window.size(); ++i) {
            if (isSeparator(window[i])) {
                separator = i;
                break;
            }
        }
        if (separator < 0)
            return dlkErrorLine;
        const qsizetype end = window.indexOf(QLatin1Char(';'), separator + 1);
        if (end < 0)
            return dlkErrorLine;
        // Example: "F0001=60.00;" gives separator 5 and end 11, so the value is "60.00", the Key
        // "F0001" and the Value 60.0000.
        const QString value = window.mid(separator + 1, end - separator - 1);
        if (value.isEmpty() || !std::all_of(value.begin(), value.end(), isValueCharacter))
            return dlkErrorLine;
        // Only a number is a value: "1-2" or "." would otherwise be read as 0 without a word.
        Currency number;
        if (!TryTextToCurrency(value, true, number))
            return dlkErrorLine;
        Key = window.left(separator);
        Value = number;
        return dlkValue;
    }
    if (InProjectNameSection) {
        FileSectionText = trimmed;
        return dlkProjectName;
    }
    if (InUserNameSection) {
        FileSectionText = trimmed;
        return dlkUserName;
    }
    // The file header and anything before the first section.
    return dlkIgnored;
}

DriveFileParser &driveFileParser()
{
    return driveFileState().parser;
}

DriveLineKind ClassifyDriveFileLine(const QString &Line)
{
    return driveFileParser().classify(Line);
}

// ---- Reading -----------------------------------------------------------------------------------

bool q740::ParseDriveFile(TextFileReader &Reader, DriveFileContent &Content, IPrompt &Prompt)
{
    // The shared parser is reset so no section or flag of an earlier file carries over; Content is
    // cleared for the same reason.
    DriveFileParser &parser = driveFileParser();
    parser.reset();
    Content = DriveFileContent();

    // Lines that cannot be read are asked about together once the file is through, not one box each.
    QStringList errorLines;
    // A parameter given twice takes its later value, as rows are matched key by key; the user is
    // told which, since an edited file that repeats a line is more likely a mistake than meant.
    QStringList repeatedLines;
    QHash<QString, int> lineOfKey;
    QSet<QString> repeatedKeys;
    QString line;
    // An error case that sets the abort flag stops the loop at once, and the remaining lines are
    // not read.
    while (!parser.FileReadAborted && Reader.readLine(line)) {
        const int number = Reader.lineNumber();
        switch (parser.classify(line)) {
        case dlkValue: {
            Content.Values.append({parser.Key, parser.Value, number});
            // Keys compare case-insensitively. operator[] inserts 0 for a new key, so a non-zero
            // entry means an earlier line already gave this key.
            int &earlier = lineOfKey[parser.Key.toUpper()];
            if (earlier != 0) {
                // repeatedKeys holds each key once however often it repeats, while repeatedLines
                // gets one entry per repetition.
                repeatedKeys.insert(parser.Key.toUpper());
                repeatedLines << QStringLiteral("%1: given again in line %2 (first in line %3); the value of line %2 is used.")
                                     .arg(parser.Key)
                                     .arg(number)
                                     .arg(earlier);
            } else {
                earlier = number;
            }
            break;
        }
        case dlkInfoLine:
            Content.InfoLines.append(parser.FileSectionText);
            break;
        case dlkErrorLine:
            // The parser keeps only the last error line's number; every such line is listed in
            // errorLines.
            parser.FileErrorLine = number;
            errorLines << QStringLiteral("%1: Error in line: %2.").arg(errorLineKey(line)).arg(number);
            break;
        case dlkFlashNoError:
            Prompt.error(QString::fromLatin1(DriveFileText::FlashNoLineError));
            parser.FileReadAborted = true;
            break;
        case dlkControlModeError:
            Prompt.error(QString::fromLatin1(DriveFileText::ControlModeLineError));
            parser.FileReadAborted = true;
            break;
        case dlkDriveTypeError:
            Prompt.error(QString::fromLatin1(DriveFileText::DriveTypeLineError));
            parser.FileReadAborted = true;
            break;
        case dlkParameterSectionEarly:
            // A missing FLASH NO. line, a missing DRIVE TYPE line, or both are reported before the
            // abort.
            if (!parser.FlashNoLineRead)
                Prompt.error(QString::fromLatin1(DriveFileText::VersionBeforeParameters));
            if (!parser.DriveTypeLineRead)
                Prompt.error(QString::fromLatin1(DriveFileText::TypeBeforeParameters));
            parser.FileReadAborted = true;
            break;
        case dlkProjectName:
            Content.ProjectName = parser.FileSectionText;
            break;
        case dlkUserName:
            Content.UserName = parser.FileSectionText;
            break;
        default:
            break;
        }
    }
    if (parser.FileReadAborted)
        return false;
    // Unreadable lines and repeats share one question. Any answer other than Ok discards the whole
    // file.
    if (!errorLines.isEmpty() || !repeatedLines.isEmpty()) {
        QStringList parts;
        if (!errorLines.isEmpty())
            parts << (errorLines.size() == 1
                          ? QStringLiteral("1 line of the file cannot be read and is left out.")
                          : QStringLiteral("%1 lines of the file cannot be read and are left out.").arg(errorLines.size()));
        if (!repeatedKeys.isEmpty())
            parts << (repeatedKeys.size() == 1
                          ? QStringLiteral("1 parameter is given more than once; its last value is used.")
                          : QStringLiteral("%1 parameters are given more than once; the last value of each is used.")
                                .arg(repeatedKeys.size()));
        parts << QStringLiteral("Read the rest of the file?");
        Prompt.beep();
        if (Prompt.showList(parts.join(QLatin1Char(' ')), PromptIcon::Question,
                            PromptButton::Ok | PromptButton::Cancel, PromptButton::Ok, errorLines + repeatedLines)
            != PromptButton::Ok)
            return false;
    }

    Content.FlashNumber = parser.FileFlashNumber;
    Content.DriveModelCode = parser.FileDriveModelCode;
    Content.ControlMode = parser.FileControlMode;
    Content.FlashNoLineRead = parser.FlashNoLineRead;
    Content.DriveTypeLineRead = parser.DriveTypeLineRead;
    // The drive type is checked before the flash number, so a file that lacks both reports only
    // the type.
    if (!parser.DriveTypeLineRead) {
        Prompt.error(QString::fromLatin1(DriveFileText::TypeMissing));
        return false;
    }
    if (!parser.FlashNoLineRead) {
        Prompt.error(QString::fromLatin1(DriveFileText::VersionMissing));
        return false;
    }
    return true;
}

namespace {

// The value rounded to Decimals places, half away from zero: what the screen shows of it, so that
// the screen, the next save and the word sent to the drive agree on one number.
Currency roundToDecimals(Currency Value, int Decimals)
{
    // Four or more decimals is already Currency's own resolution, so nothing is rounded.
    if (Decimals >= 4)
        return Value;
    // Example: 2 decimals gives scale 100. Raw 12345 (1.2345) has rest 45 and stays at 1.23, while
    // raw 12350 has rest 50 and becomes 1.24.
    qint64 scale = 1;
    for (int i = Decimals; i < 4; ++i)
        scale *= 10;
    const qint64 raw = Value.raw();
    qint64 units = raw / scale;
    const qint64 rest = raw % scale;
    // The remainder is compared by size, so halves round away from zero for both signs: raw -12350
    // gives units -123 and rest -50, and since 100 >= 100 the result is -1.2400.
    if (2 * (rest < 0 ? -rest : rest) >= scale)
        units += raw < 0 ? -1 : 1;
    return Currency::fromRaw(units * scale);
}

bool isStoredRow(const PRM_REC &record)
{
    // A stored row has a save key, is not monitor-only and exists in the selected version;
    // DriveFileLines filters rows the same way.
    return !record.SaveId.isEmpty() && !record.MONITOR_ONLY && existsInSelectedVersion(record);
}

QString rangeValueText(const PrmTable &Table, int Row, Currency Value)
{
    // List values print as whole item numbers; other values use the row's decimals in the drive
    // column.
    if (IsListParameter(Table, Row))
        return QString::number(RoundHalfAway(Value));
    return FormatCurrency(0, GetParameterDecimals(Table, Row, kDriveValueColumn), false, Value);
}

// "00-14  Upper Frequency Limit: 650.00 (range 0.00 to 599.00 Hz)" for the question about
// out-of-range values.
QString outOfRangeLine(const PrmTable &Table, int Row, Currency Value)
{
    const PRM_REC &record = *Table.row(Row);
    // The unit gets a leading space only when there is one, so an empty unit leaves no gap before
    // the closing text.
    QString unit = GetParameterUnitText(Table, Row, kDriveValueColumn).trimmed();
    if (!unit.isEmpty())
        unit.prepend(QLatin1Char(' '));
    return QStringLiteral("%1  %2: %3 (range %4 to %5%6%7)")
        .arg(record.PARAMETER_ID, record.Title, rangeValueText(Table, Row, Value),
             rangeValueText(Table, Row, GetParameterMinimum(Table, Row, kDriveValueColumn)),
             rangeValueText(Table, Row, GetParameterMaximum(Table, Row, kDriveValueColumn)), unit,
             q740::IsRangeEstimated(Table, Row) ? QStringLiteral(", estimated") : QString());
}

// The rows of the selected version the file did not give, as "N of M rows" by group.
QStringList missingRowGroups(const PrmTable &Table, const QSet<int> &Given, int &Missing)
{
    QStringList groups;
    QHash<QString, int> countOfGroup;
    Missing = 0;
    for (int row = 1; row <= Table.count(); ++row) {
        const PRM_REC *record = Table.row(row);
        if (!record || !isStoredRow(*record) || Given.contains(row))
            continue;
        ++Missing;
        // Rows are grouped by menu and sub-menu name. A row whose group name is "<->" uses the
        // first two characters of its parameter ID instead.
        QString group = GroupName(QString(record->Menu) + record->Menu_Sub);
        if (group == QLatin1String("<->"))
            group = record->PARAMETER_ID.left(2);
        // groups keeps the order in which groups are first met while the hash counts them, so the
        // lines follow table order.
        if (!countOfGroup.contains(group))
            groups << group;
        ++countOfGroup[group];
    }
    QStringList lines;
    for (const QString &group : std::as_const(groups))
        lines << QStringLiteral("%1: %2 %3").arg(group).arg(countOfGroup.value(group)).arg(countOfGroup.value(group) == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    return lines;
}

} // namespace

bool q740::ApplyDriveFileValues(const DriveFileContent &Content, PrmTable &Table, IPrompt &Prompt,
                                DriveFileApply Purpose)
{
    const int count = Table.count();
    // Column 7 as it was, for a cancelled read.
    std::vector<std::pair<Currency, bool>> saved(size_t(count) + 1);
    QHash<QString, int> rowOfKey;
    // Rows are 1-based, so index 0 of saved stays unused. Walking downward lets a lower row
    // overwrite a higher one with the same key.
    for (int row = count; row >= 1; --row) {
        const PRM_REC *record = Table.row(row);
        if (!record)
            continue;
        saved[size_t(row)] = {record->Value_Index[kDriveValueColumn], record->Refresh_Prm};
        if (!record->SaveId.isEmpty())
            rowOfKey.insert(record->SaveId.toUpper(), row); // going down, so the first row wins
    }
    // Puts back the value and refresh mark of every row, so a cancel also undoes the rounding and
    // any out-of-range replacements.
    const auto restore = [&] {
        for (int row = 1; row <= count; ++row) {
            if (PRM_REC *record = Table.row(row)) {
                record->Value_Index[kDriveValueColumn] = saved[size_t(row)].first;
                record->Refresh_Prm = saved[size_t(row)].second;
            }
        }
    };

    QSet<int> given;
    // Keys without a row are dropped silently. A key given twice is set twice in file order, so
    // the later value stays.
    for (const DriveFileValue &value : Content.Values) {
        const auto found = rowOfKey.constFind(value.Key.toUpper());
        if (found == rowOfKey.constEnd())
            continue;
        SetRowValue(Table, found.value(), kDriveValueColumn, value.Value, false);
        given.insert(found.value());
    }
    // Units are applied only for the parameter table, and before rounding, so the decimals used
    // come from the units the file has just set.
    if (&Table == &Tables().ParameterTable)
        ApplyUnitDependencies(kDriveValueColumn);
    // A value finer than its row's resolution would show as one number, be saved as another and
    // reach the drive as a third; it is taken as the screen shows it, with the units now in force.
    for (int row : std::as_const(given)) {
        // Non-editable rows and continuation rows keep the value as set.
        if (!IsEditableParameter(Table, row) || Table.row(row)->IsContinuation)
            continue;
        const Currency value = GetRowValue(Table, row, kDriveValueColumn);
        // Example: 60.005 in a row with 2 decimals becomes 60.01.
        SetRowValue(Table, row, kDriveValueColumn,
                    roundToDecimals(value, GetParameterDecimals(Table, row, kDriveValueColumn)), false);
    }

    // A cut-off file would otherwise load as success with the rest of the rows at their defaults.
    int missing = 0;
    // missing counts the stored rows of the selected version that the file did not give. Only a
    // Load asks about them, with Cancel as the default button.
    const QStringList groups = missingRowGroups(Table, given, missing);
    if (missing > 0 && Purpose == DriveFileApply::Load) {
        const QString text = QStringLiteral("The file gives no value for %1 of the parameters of this software version, "
                                            "in the groups listed below. Those parameters keep %2.\r\r"
                                            "The file may be incomplete. Load it anyway?")
                                 .arg(missing)
                                 .arg(Purpose == DriveFileApply::Load ? QStringLiteral("their default values")
                                                                       : QStringLiteral("the program's values"));
        if (Prompt.showList(text, PromptIcon::Warning, PromptButton::Ok | PromptButton::Cancel, PromptButton::Cancel,
                            groups,
                            {{PromptButton::Ok, QStringLiteral("&Load anyway")},
                             {PromptButton::Cancel, QStringLiteral("&Cancel the load")}})
            != PromptButton::Ok) {
            restore();
            return false;
        }
    }

    // Every out-of-range value in one question: the ranges of many rows are estimates, and a file
    // written from a drive's values may hold what the drive accepts beyond them.
    const int active = driveState().ControlModeColumn;
    QList<int> outside;
    QStringList lines;
    // Every valid row is checked, not only the given ones. Rows the file left out, and
    // monitor-only rows, take the active control-mode column's value without a question.
    for (int row = 1; row <= count; ++row) {
        if (!IsValidParameterRow(Table, row))
            continue;
        const Currency value = GetRowValue(Table, row, kDriveValueColumn);
        if (IsValueInRange(Table, row, kDriveValueColumn, value))
            continue;
        // Rows no file holds take the program's value without a word.
        if (Table.row(row)->MONITOR_ONLY || !given.contains(row)) {
            SetRowValue(Table, row, kDriveValueColumn, GetRowValue(Table, row, active), false);
            continue;
        }
        // Out-of-range values that the file gave are collected, one line each, for a single
        // question.
        outside << row;
        lines << outOfRangeLine(Table, row, value);
    }
    if (outside.isEmpty())
        return true;
    const QString text = QStringLiteral("%1 of the file's values lie outside the range of their parameter. "
                                        "Ranges marked \"estimated\" are not given by the drive's documents.\r\r"
                                        "Keep the file's values, use %2 for them, or cancel the load?")
                             .arg(outside.size())
                             .arg(Purpose == DriveFileApply::Load ? QStringLiteral("the default values")
                                                                   : QStringLiteral("the program's values"));
    const PromptButton answer = Prompt.showList(
        text, PromptIcon::Warning, PromptButton::Yes | PromptButton::No | PromptButton::Cancel, PromptButton::Cancel, lines,
        {{PromptButton::Yes, QStringLiteral("&Keep the file's values")},
         {PromptButton::No, Purpose == DriveFileApply::Load ? QStringLiteral("Use the &defaults")
                                                             : QStringLiteral("Use the &program's values")},
         {PromptButton::Cancel, QStringLiteral("&Cancel the load")}});
    // Yes keeps the file's values. No replaces only the listed rows with the active column's
    // value. Any other answer restores column 7 and fails.
    if (answer == PromptButton::Yes)
        return true;
    if (answer != PromptButton::No) {
        restore();
        return false;
    }
    for (int row : std::as_const(outside))
        SetRowValue(Table, row, kDriveValueColumn, GetRowValue(Table, row, active), false);
    return true;
}

void q740::StoreDriveFileHeader(const DriveFileContent &Content)
{
    DriveState &drive = driveState();
    drive.FileFlashNumber = Content.FlashNumber;
    drive.FileDriveModelCode = Content.DriveModelCode;
    drive.FileControlMode = Content.ControlMode;
    drive.FileInfoLineCount = int(Content.InfoLines.size());

    ProjectState &project = projectState();
    project.CurrentProjectName = Content.ProjectName;
    project.ProjectUserName = Content.UserName;
    // Slots beyond the file's info lines are cleared, so no line of an earlier project remains;
    // file lines past the array's size are not copied.
    for (size_t i = 0; i < project.ProjectInfoLines.size(); ++i)
        project.ProjectInfoLines[i].LINE = i < size_t(Content.InfoLines.size()) ? Content.InfoLines[qsizetype(i)] : QString();
}

bool q740::ReadDriveText(TextFileReader &Reader, PrmTable &Table, int Mode, IPrompt &Prompt)
{
    DriveFileContent content;
    if (!ParseDriveFile(Reader, content, Prompt))
        return false;
    // Mode 0 leaves the table alone and only stores the header and sections.
    if (Mode != 0 && !ApplyDriveFileValues(content, Table, Prompt))
        return false;
    StoreDriveFileHeader(content);
    return true;
}

bool q740::OpenFileForReading(const QString &FileName, TextFileReader &Reader, IPrompt &Prompt)
{
    const QFileInfo info(FileName);
    // The size limit applies only to a file that exists; a missing file reaches Reader.open and
    // fails there.
    if (info.exists() && info.size() > kMaxReadableFileBytes) {
        Prompt.error(QStringLiteral("The file %1 is too large to be a Q740 file.").arg(info.fileName()));
        return false;
    }
    if (!Reader.open(FileName)) {
        Prompt.error(QString::fromLatin1(DriveFileText::CannotRead));
        return false;
    }
    return true;
}

bool ReadDriveFile(const QString &FileName, PrmTable &Table, int Mode, q740::IPrompt &Prompt)
{
    q740::TextFileReader reader;
    return q740::OpenFileForReading(FileName, reader, Prompt) && q740::ReadDriveText(reader, Table, Mode, Prompt);
}

// ---- Loading into the program ------------------------------------------------------------------

q740::TableRebuild q740::SetTableRebuild(TableRebuild Rebuild)
{
    // The old hook is moved out before the new one goes in and is returned, so the caller can put
    // it back.
    TableRebuild previous = std::move(hooks().rebuild);
    hooks().rebuild = std::move(Rebuild);
    return previous;
}

q740::DriveFileLoad q740::LoadDriveFile(const QString &FileName, DriveFileVariant Variant, IPrompt &Prompt)
{
    TextFileReader reader;
    if (!OpenFileForReading(FileName, reader, Prompt))
        return DriveFileLoad::NotRead;
    DriveFileContent content;
    if (!ParseDriveFile(reader, content, Prompt))
        return DriveFileLoad::NotRead;

    // The version entry: the last one with the file's FLASH NO., the first for standard software.
    TableState &tables = Tables();
    int position = -1;
    // Example: if entries 2 and 5 both have FLASH NO. 17, position is 5; with FLASH NO. 0 the loop
    // stops at the first match.
    for (int i = 0; i < kMaxFlashVersions; ++i) {
        const FLASH_REC *version = tables.FlashVersionTable[size_t(i)].get();
        if (!version || version->FlashNum != content.FlashNumber)
            continue;
        position = i;
        if (content.FlashNumber == 0)
            break;
    }
    if (position < 0) {
        Prompt.warn(QString::fromLatin1(DriveFileText::VersionNotSupported));
        return DriveFileLoad::VersionNotSupported;
    }
    // FindModelIndex returns 0 for an unknown code and otherwise a 1-based index; DriveModelIndex
    // stores it 0-based.
    const int model = FindModelIndex(content.DriveModelCode, 0);
    if (model == 0) {
        Prompt.warn(QString::fromLatin1(DriveFileText::ModelNotSupported));
        return DriveFileLoad::ModelNotSupported;
    }
    // The snapshot is taken before any drive state changes, so each later failure can return the
    // program, views included, to it.
    const ProgramSnapshot before = ProgramSnapshot::capture();
    DriveState &drive = driveState();
    if (content.FlashNumber == 0)
        drive.StandardSoftwareVariant = 0;
    drive.SelectedFlashNo = content.FlashNumber;
    drive.SoftwareVersionIndex = position;
    drive.DriveModelIndex = model - 1;
    drive.DriveModelCode = content.DriveModelCode;
    // A rebuild hook that is set replaces BuildAllTables(1, Prompt).
    if (!(hooks().rebuild ? hooks().rebuild() : BuildAllTables(1, Prompt))) {
        before.restoreWithViews();
        return DriveFileLoad::RebuildFailed;
    }
    // A version past LastFlashVersionIndex needs its flash file loaded into the rebuilt parameter
    // table before the values are applied.
    if (position > tables.LastFlashVersionIndex
        && !LoadFlashFile(FlashFileName(drive.SelectedFlashNo), tables.ParameterTable, 1, Prompt)) {
        Prompt.warn(QString::fromLatin1(DriveFileText::FlashFileNotActivated));
        before.restoreWithViews();
        return DriveFileLoad::FlashFileFailed;
    }
    PrmTable &table = tables.ParameterTable;
    if (!ApplyDriveFileValues(content, table, Prompt, DriveFileApply::Load)) {
        before.restoreWithViews();
        return DriveFileLoad::Cancelled;
    }

    // The file's values become the program's.
    const int active = drive.ControlModeColumn;
    // Column 7 is copied into the active control-mode column only for rows of the selected
    // version.
    for (int row = 1; row <= table.count(); ++row) {
        const PRM_REC *record = table.row(row);
        if (record && existsInSelectedVersion(*record))
            SetRowValue(table, row, active, record->Value_Index[kDriveValueColumn], true);
    }
    // Recalculated after the copy, so the unit dependencies follow the new program values.
    RecalcUnitDependencies();
    StoreDriveFileHeader(content);

    ProjectState &project = projectState();
    // Only a project load keeps the file name and marks the project unmodified; other variants
    // clear the name.
    if (Variant == DriveFileVariant::Project) {
        project.ProjectFileName = FileName;
        project.ProjectModified = false;
    } else {
        project.ProjectFileName.clear();
    }
    return DriveFileLoad::Loaded;
}

// ---- Writing -----------------------------------------------------------------------------------

q740::ProjectInfoEditor q740::SetProjectInfoEditor(ProjectInfoEditor Editor)
{
    ProjectInfoEditor previous = std::move(hooks().projectInfoEditor);
    hooks().projectInfoEditor = std::move(Editor);
    return previous;
}

q740::FileDateSource q740::SetFileDateSource(FileDateSource Source)
{
    FileDateSource previous = std::move(hooks().dateSource);
    hooks().dateSource = std::move(Source);
    return previous;
}

QString q740::FileDateText()
{
    const FileDateSource &source = hooks().dateSource;
    // Without a Today hook the current date is used, formatted in the hook's locale in short form.
    const QDate today = source.Today ? source.Today() : QDate::currentDate();
    return source.Locale.toString(today, QLocale::ShortFormat);
}

namespace {

// The text of a list parameter's value: its item's text, or "Unknown setting".
QString listValueText(const PrmTable &Table, int Row, int Column, Currency Value, q740::IPrompt *Messages)
{
    const PRM_REC &record = *Table.row(Row);
    // The value is matched after rounding half away from zero, so 2.6 selects the item whose value
    // is 3.
    const qint64 rounded = RoundHalfAway(Value);
    const DESC_REC &items = record.ValueSTR;
    // The search ends at TOTAL or the array size, whichever comes first.
    for (int i = 0; i < items.TOTAL && i < int(items.TRVALUE.size()); ++i) {
        if (items.TRVALUE[size_t(i)] != rounded)
            continue;
        // An item that the active control mode does not offer still names the stored value.
        if (!items.ENABLE_A[size_t(i)][size_t(Column)] && Messages)
            Messages->warn(QStringLiteral("Parameter Setting Disabled: %1, #%2").arg(record.PARAMETER_ID).arg(Row));
        return items.STRARRAY[size_t(i)];
    }
    if (Messages) {
        Messages->beep();
        Messages->warn(QStringLiteral("Parameter setting %1 not found for %2").arg(rounded).arg(record.Title));
    }
    return QString::fromLatin1(DriveFileText::UnknownSetting);
}

QString parameterLine(const PrmTable &Table, int Row, q740::IPrompt *Messages)
{
    const PRM_REC &record = *Table.row(Row);
    const int column = driveState().ControlModeColumn;
    const Currency value = GetRowValue(Table, Row, column);
    const bool list = IsListParameter(Table, Row);
    // List rows print with 0 decimals because their value is an item number.
    const int decimals = list ? 0 : GetParameterDecimals(Table, Row);
    // The value field shrinks by the key's length, so the fields line up whatever the key. For
    // example, a five-character key leaves a width of 20.
    QString line = record.SaveId + QLatin1Char('=')
                   + FormatValueField(decimals, kValueFieldWidth - int(record.SaveId.size()), value)
                   + PadToWidth(kUnitWidth, GetParameterUnitText(Table, Row, column));
    if (!list)
        return line + record.Title;
    // List rows add the padded title, a dash and the item's text; other rows end with the title.
    return line + PadToWidth(kListTitleWidth, record.Title) + QStringLiteral(" - ")
           + listValueText(Table, Row, column, value, Messages);
}

} // namespace

QStringList q740::DriveFileLines(const PrmTable &Table, bool WithProjectInfo, IPrompt *Messages)
{
    const DriveState &drive = driveState();
    // The header order suits classify when the file is read back, because DRIVE TYPE and FLASH NO.
    // come before PARAMETERS Q740.
    QStringList lines{QStringLiteral("[FILE INFO]"),
                      QString(),
                      QString::fromLatin1(DriveFileText::FileType),
                      QString::fromLatin1(DriveFileText::DatePrefix) + FileDateText(),
                      QString(),
                      QStringLiteral("[DRIVE TYPE]"),
                      QString(),
                      GetModelName(drive.DriveModelCode),
                      QString(),
                      QStringLiteral("[FLASH NO.]"),
                      QString(),
                      QString::number(drive.SelectedFlashNo),
                      QString(),
                      QStringLiteral("[PARAMETERS Q740]"),
                      QString()};
    for (int row = 1; row <= Table.count(); ++row) {
        const PRM_REC *record = Table.row(row);
        // The same filter as isStoredRow, so a written file holds exactly the rows that the
        // missing-row check expects.
        if (!record || record->SaveId.isEmpty() || record->MONITOR_ONLY || !existsInSelectedVersion(*record))
            continue;
        lines << parameterLine(Table, row, Messages);
    }
    if (WithProjectInfo) {
        const ProjectState &project = projectState();
        lines << QString() << QStringLiteral("[PROJECT NAME]") << project.CurrentProjectName
              << QStringLiteral("[USER NAME]") << project.ProjectUserName << QString() << QStringLiteral("[INFO]");
        // used ends just past the last non-empty info line, so trailing empty lines are dropped
        // while empty lines in between are kept.
        int used = 0;
        for (int i = 0; i < kProjectInfoLineCount; ++i) {
            if (!project.ProjectInfoLines[size_t(i)].LINE.isEmpty())
                used = i + 1;
        }
        for (int i = 0; i < used; ++i)
            lines << project.ProjectInfoLines[size_t(i)].LINE;
    }
    return lines;
}

namespace {

// The writer; a null prompt (the recovery backup) asks nothing and says nothing, whatever the
// options.
bool writeParameterFile(const PrmTable &Table, const QString &FileName, const q740::DriveFileWriteOptions &Options,
                        q740::IPrompt *Prompt, QString *ErrorText)
{
    // Messages need both the option and a prompt.
    const bool showMessages = Options.ShowMessages && Prompt;
    // The project sections go with the file whenever the project has information, so a save never
    // drops what was loaded with the project; a user who views and accepts it empty gets them too.
    bool withProject = false;
    // The editor runs only when the user confirms the question, and its result says whether to
    // include the project sections.
    if (Options.AskProjectInfo && Prompt && hooks().projectInfoEditor
        && Prompt->confirm(QString::fromLatin1(DriveFileText::AskProjectInfo))) {
        withProject = hooks().projectInfoEditor();
    }
    withProject = withProject || hasProjectInfo();

    // Warnings about list settings reach the prompt only when messages are shown.
    const QStringList lines = q740::DriveFileLines(Table, withProject, showMessages ? Prompt : nullptr);

    q740::TextFileWriter writer(FileName);
    // A failed open stops before any line is written. ErrorText is filled even when no message is
    // shown.
    if (!writer.open()) {
        if (ErrorText)
            *ErrorText = writer.errorText();
        if (showMessages)
            Prompt->error(QString::fromLatin1(DriveFileText::CannotWrite));
        return false;
    }
    for (const QString &line : lines)
        writer.writeLine(line);
    // The lines reach the file only on commit. A failed commit passes the writer's error text both
    // to ErrorText and to the message.
    if (!writer.commit()) {
        if (ErrorText)
            *ErrorText = writer.errorText();
        if (showMessages)
            Prompt->error(QStringLiteral("Unable to write file %1. The file was not saved.\r\r%2").arg(FileName, writer.errorText()));
        return false;
    }
    return true;
}

} // namespace

bool q740::WriteParameterFile(const PrmTable &Table, const QString &FileName, const DriveFileWriteOptions &Options,
                              IPrompt &Prompt, QString *ErrorText)
{
    return writeParameterFile(Table, FileName, Options, &Prompt, ErrorText);
}

bool q740::WriteRecoveryBackup(const QString &FileName, QString *ErrorText)
{
    // The backup asks nothing and shows nothing, and passes a null prompt to the writer.
    DriveFileWriteOptions options;
    options.AskProjectInfo = false;
    options.ShowMessages = false;
    return writeParameterFile(Tables().ParameterTable, FileName, options, nullptr, ErrorText);
}

QString ProposedBackupFile()
{
    // A file named BACKUP in the user data folder.
    return QDir(q740::AppFolders::userDataFolder()).filePath(QStringLiteral("BACKUP"));
}

bool WriteDriveFile(const PrmTable &Table, const QString &FileName, q740::IPrompt &Prompt)
{
    return q740::WriteParameterFile(Table, FileName, q740::DriveFileWriteOptions(), Prompt);
}
