/*
 * Reads a flash definition text file into a FlashFileContent and, when asked, writes it into the
 * parameter and monitor tables. FlashParser::run walks the lines, switches section on bracketed
 * headers and hands definition lines to parseDefinition (which, for list parameters, also reads
 * the following list block through readList) and default lines to parseDefaults. Every check
 * reports through the prompt and stops the parse at the first error. m_latestDefinition lets later
 * lines be checked against rows that earlier lines of the same file defined. ApplyFlashFile then
 * merges definitions and defaults into the table rows in file line order and records the flash
 * number, name and case titles in the drive state.
 */
#include "model/FlashFile.h"

#include "model/FileDrive.h"
#include "model/FileText.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/tables/RegisterWordRange.h"
#include "platform/AppFolders.h"
#include "platform/IPrompt.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>

using q740::asciiUpper;
using q740::trimBelow33;

namespace {

// A definition line has 18 fields: identifier, title, range text, address, four defaults, minimum,
// maximum, divisor, four visibility flags, edit type, running flag and help type.
constexpr int kDefinitionFields = 18;
// A default line holds the identifier and one value for each of the four control modes.
constexpr int kDefaultFields = 5;
// A list item holds its text and four enable flags, one per control mode.
constexpr int kItemFields = 5;
// Case title lines are cut to this length, and only the first two are kept.
constexpr int kTitleLength = 80;
// Counted after spaces are removed, so "12 34" counts as four characters.
constexpr int kFlashNoMaxLength = 6;
// Monitor identifiers run from U1-01 to U1-44.
constexpr int kHighestSignalNumber = 44;
// Software-version indexes in which rows from a flash file exist.
constexpr int kFirstParameterVersion = 8;
constexpr int kFirstSignalVersion = 5;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Gives the value of one hex digit in either case, for example 'b' gives 11, and -1 for any other
// character.
int hexDigit(QChar c)
{
    if (isDigit(c))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    return -1;
}

// Builds the key used in messages and in m_latestDefinition, for example ('A', '1', 5) gives
// "A1-05". rightJustified pads but never cuts, so 123 gives "A1-123".
QString identifierText(QChar group, QChar subGroup, int number)
{
    return QString(group) + subGroup + QLatin1Char('-') + QString::number(number).rightJustified(2, QLatin1Char('0'));
}

// Split results, from best to worst: all fields present, more fields than required, fewer fields
// or an empty last field, and no field list at all.
enum class Split : quint8 { Ok, TooMany, TooFew, Empty };

// The fields of a line before its ";", each trimmed. A line without ";" or without any text
// before it has no field list.
Split splitFields(const QString &line, int required, QStringList &fields)
{
    // Text after the first ";" is ignored and can hold a remark.
    const qsizetype end = line.indexOf(QLatin1Char(';'));
    if (end < 0)
        return Split::Empty;
    const QString content = line.left(end);
    if (trimBelow33(content).isEmpty())
        return Split::Empty;
    fields = content.split(QLatin1Char(','));
    // The count is checked before trimming, so "a,b,c,d;" with three required gives TooMany.
    if (fields.size() > required)
        return Split::TooMany;
    for (QString &field : fields)
        field = trimBelow33(field);
    // A trailing comma leaves an empty last field: "a,b,;" with three required gives TooFew.
    if (fields.size() < required || fields.last().isEmpty())
        return Split::TooFew;
    return Split::Ok;
}

// Accepts only whole numbers within low..high, so with 0..65535 the text "12.5" fails and "40000"
// passes. value is left unchanged on failure.
bool parseWhole(const QString &text, qint64 low, qint64 high, int &value)
{
    Currency number;
    if (!TryTextToCurrency(text, true, number) || !number.isWhole() || number.truncated() < low
        || number.truncated() > high)
        return false;
    value = int(number.truncated());
    return true;
}

// ---- Limit keywords ----

enum class Field : quint8 { Default, Minimum, Maximum };

// Each marker says whether the keyword is accepted in the default, minimum or maximum field.
// nullopt means the keyword is not accepted in that field.
struct LimitKeyword
{
    const char *name;
    std::optional<qint64> defaultMarker;
    std::optional<qint64> minimumMarker;
    std::optional<qint64> maximumMarker;
};

// Markers of limits that depend on the drive (input voltage, DC bus, rated current). They are
// whole values far beyond any 16-bit register, so a line that uses one cannot be loaded.
const std::vector<LimitKeyword> &limitKeywords()
{
    // Names are matched in upper case. For example "INVRC05" is accepted only as a minimum, and
    // "INVRC10" is accepted in all three fields.
    static const std::vector<LimitKeyword> keywords{
        {"MININPV", -1000000, -1000000, std::nullopt},
        {"MAXINPV", -1000001, std::nullopt, 1000000},
        {"DCBUSLVN", 1000001, std::nullopt, std::nullopt},
        {"MINDCBUS", -1000002, -1000001, std::nullopt},
        {"MAXDCBUS", 1000002, std::nullopt, 1000001},
        {"MAXINPV08", 1000000, std::nullopt, std::nullopt},
        {"INVRC01", -999999, -999999, std::nullopt},
        {"INVRC02", -999998, -999998, std::nullopt},
        {"INVRC03", -999997, -999997, std::nullopt},
        {"INVRC04", -999996, -999996, std::nullopt},
        {"INVRCI4+5", -999995, std::nullopt, std::nullopt},
        {"INVRC05", std::nullopt, -999995, std::nullopt},
        {"INVRC06", -999994, -999994, std::nullopt},
        {"INVRC07", -999993, -999993, std::nullopt},
        {"INVRC08", -999992, -999992, std::nullopt},
        {"INVRC09", -999991, -999991, std::nullopt},
        {"INVRC10", -999990, -999990, 999999},
        {"INVRC11", std::nullopt, std::nullopt, 999998},
        {"INVRC12", std::nullopt, std::nullopt, 999997},
        {"INVRC13", std::nullopt, std::nullopt, 999996},
        {"INVRC14", std::nullopt, std::nullopt, 999995},
        {"INVRC15", std::nullopt, std::nullopt, 999994},
        {"INVRC16", std::nullopt, std::nullopt, 999993},
        {"INVRC17", std::nullopt, std::nullopt, 999992},
        {"INVRC18", std::nullopt, std::nullopt, 999991},
        {"INVRC19", std::nullopt, std::nullopt, 999990},
        {"INVRC20", std::nullopt, std::nullopt, 999989},
    };
    return keywords;
}

// isAllowedDivisor does not list this value, so a line whose divisor field is INVRSTEP is reported
// as a default out of range.
constexpr qint64 kStepDivisorMarker = 999100; // "INVRSTEP"

// A number with "." as decimal point, or a keyword that the field accepts.
bool parseLimit(const QString &text, Field field, Currency &value)
{
    // A keyword name is compared without regard to case. When the keyword has no marker for this
    // field, the loop stops and the text is parsed as a number instead.
    const QString upper = asciiUpper(text);
    for (const LimitKeyword &keyword : limitKeywords()) {
        if (upper != QLatin1String(keyword.name))
            continue;
        const std::optional<qint64> &marker = field == Field::Default   ? keyword.defaultMarker
                                              : field == Field::Minimum ? keyword.minimumMarker
                                                                        : keyword.maximumMarker;
        if (!marker)
            break;
        value = Currency::fromWhole(*marker);
        return true;
    }
    return TryTextToCurrency(text, true, value);
}

// The divisor scales a value to its register word: 12.5 with divisor 10 is stored as 125.
bool isAllowedDivisor(Currency divisor)
{
    return divisor == 1_cy || divisor == 10_cy || divisor == 100_cy || divisor == 1000_cy || divisor == 10000_cy;
}

// The value times the divisor is a whole number the register carries: -32768..32767 for a
// signed row (minimum below 0), else 0..65535.
bool fitsRegister(Currency value, Currency divisor, bool isSigned)
{
    // A value with more decimals than the divisor allows is rejected: 12.34 with divisor 10 gives
    // 123.4, which is not whole.
    const Currency scaled = value * divisor;
    if (!scaled.isWhole())
        return false;
    const qint64 whole = scaled.truncated();
    return q740::fitsRegisterWord(whole, isSigned);
}

// The row identity is the group letter, the subgroup character and the number, as in A1-05.
bool matches(const PRM_REC &record, QChar group, QChar subGroup, int number)
{
    return record.Menu == group && record.Menu_Sub == subGroup && record.PRMNUM == number;
}

// ---- The parser ----

enum class Section : quint8 {
    // None covers the lines before the first header. Lines in None, Information and SerialAddress
    // are read and ignored.
    None, Information, FlashNo, FlashName, CaseTitle, SerialAddress, Defaults, Parameters, Monitor,
};

// One parser serves one parse. It writes straight into the caller's FlashFileContent and reads on
// from the same reader when a list block follows.
class FlashParser
{
public:
    FlashParser(q740::TextFileReader &reader, const QString &fileName, const PrmTable &parameters,
                const PrmTable &signalRows, FlashFileContent &content, q740::IPrompt &prompt)
        : m_reader(reader), m_fileName(fileName), m_parameters(parameters), m_signals(signalRows), m_content(content),
          m_prompt(prompt)
    {
    }

    bool run();

private:
    // The message is prefixed with the file name. The method always returns false so a caller can
    // return its result directly.
    bool fail(const QString &text)
    {
        m_prompt.error(m_fileName + text);
        return false;
    }
    bool failAtLine(const char *text, int line, const char *tail)
    {
        return fail(QLatin1String(text) + QString::number(line) + QLatin1String(tail));
    }

    // The required fields of parameter line number (a definition or a default line); a line with
    // more, fewer or no fields is reported and gives false.
    bool splitParameterLine(const QString &line, int number, int required, QStringList &fields)
    {
        switch (splitFields(line, required, fields)) {
        case Split::TooMany:
            return failAtLine(" To many variables in Parameter line ", number, " Error, flash file not loaded!");
        case Split::TooFew:
            return failAtLine(" To few variables in Parameter line ", number, " Error, flash file not loaded!");
        case Split::Empty:
            return failAtLine(" Variables Parameter line ", number, " Error, flash file not loaded!");
        case Split::Ok:
            break;
        }
        return true;
    }
    bool parseDefinition(const QString &line, int number, bool monitor);
    bool parseDefaults(const QString &line, int number);
    bool readList(FlashDefinition &definition);
    // The row as this file leaves it so far: the latest definition of the file for it, else the
    // first table row with the identifier; null when there is none.
    const PRM_REC *currentRow(QChar group, QChar subGroup, int number, bool monitor) const;

    // The reader is shared with readList, so the lines of a list block are used up before run sees
    // the next line.
    q740::TextFileReader &m_reader;
    QString m_fileName;
    const PrmTable &m_parameters;
    const PrmTable &m_signals;
    FlashFileContent &m_content;
    q740::IPrompt &m_prompt;
    // Filled only after a definition passes every check, so a rejected line never shadows a table
    // row.
    QHash<QString, qsizetype> m_latestDefinition; // "A1-05" (or "U1-05" for signals) -> index
};

const PRM_REC *FlashParser::currentRow(QChar group, QChar subGroup, int number, bool monitor) const
{
    // A definition from this file takes precedence, so later lines are checked against the
    // redefined range and type.
    const auto found = m_latestDefinition.constFind(identifierText(group, subGroup, number));
    if (found != m_latestDefinition.constEnd())
        return &m_content.Definitions[found.value()].Record;
    const PrmTable &table = monitor ? m_signals : m_parameters;
    // Tables are read from row 1 through count(), and rows for which row() gives null are skipped.
    // Only the first match is used.
    for (int row = 1; row <= table.count(); ++row) {
        const PRM_REC *record = table.row(row);
        if (record && matches(*record, group, subGroup, number))
            return record;
    }
    return nullptr;
}

bool FlashParser::run()
{
    Section section = Section::None;
    QString line;
    while (m_reader.readLine(line)) {
        const int number = m_reader.lineNumber();
        const QString trimmed = trimBelow33(line);
        const QString upper = asciiUpper(trimmed);

        // Headers are compared with the upper-cased, trimmed line, so "[Flash Name]" matches as
        // well.
        static const QHash<QString, Section> headers{
            {QStringLiteral("[FLASH FILE INFORMATION]"), Section::Information},
            {QStringLiteral("[FLASH NO.]"), Section::FlashNo},
            {QStringLiteral("[FLASH NAME]"), Section::FlashName},
            {QStringLiteral("[CASE TITLE]"), Section::CaseTitle},
            {QStringLiteral("[SERIAL ADDRESS]"), Section::SerialAddress},
            {QStringLiteral("[DEFAULT PARAMETERS]"), Section::Defaults},
            {QStringLiteral("[FLASH PARAMETERS]"), Section::Parameters},
            {QStringLiteral("[FLASH MONITOR]"), Section::Monitor},
        };
        const auto header = headers.constFind(upper);
        if (header != headers.constEnd()) {
            section = header.value();
            // Parameter definitions need FLASH NO. and FLASH NAME read first. Both missing items
            // are reported before the parse stops. Monitor and default sections have no such
            // check.
            if (section == Section::Parameters && (!m_content.FlashNoLineRead || !m_content.FlashNameRead)) {
                if (!m_content.FlashNoLineRead)
                    fail(QStringLiteral(" Software Version Information must be set before parameter section!, flash file not loaded!"));
                if (!m_content.FlashNameRead)
                    fail(QStringLiteral(" FLASH NAME Information must be set before parameter section!, flash file not loaded!"));
                return false;
            }
            // A header line itself carries no data.
            continue;
        }
        if (trimmed.isEmpty())
            continue;

        switch (section) {
        case Section::FlashNo: {
            // Spaces inside the number are removed before the length check.
            QString digits = trimmed;
            digits.remove(QLatin1Char(' '));
            if (digits.size() > kFlashNoMaxLength)
                return fail(QStringLiteral(" FLASH NO. line Error, flash file not loaded!"));
            m_content.FlashNumber = TextToWordDef(digits, 0, true);
            m_content.FlashNoLineRead = true;
            break;
        }
        case Section::FlashName:
            m_content.FlashName = trimmed;
            m_content.FlashNameRead = true;
            break;
        case Section::CaseTitle:
            // Title lines after the second are dropped.
            if (m_content.CaseTitles.size() < 2)
                m_content.CaseTitles.append(trimmed.left(kTitleLength));
            break;
        case Section::Parameters:
        case Section::Monitor:
            if (!parseDefinition(trimmed, number, section == Section::Monitor))
                return false;
            break;
        case Section::Defaults:
            if (!parseDefaults(trimmed, number))
                return false;
            break;
        case Section::None:
        case Section::Information:
        case Section::SerialAddress:
            break;
        }
    }

    // Both items are also required at the end. This catches files that have no parameter section.
    if (!m_content.FlashNameRead || !m_content.FlashNoLineRead) {
        if (!m_content.FlashNameRead)
            fail(QStringLiteral(" FLASH NAME INFORMATION MISSING! flash file not loaded!"));
        if (!m_content.FlashNoLineRead)
            fail(QStringLiteral(" Software Version MISSING! flash file not loaded!"));
        return false;
    }
    return true;
}

// The steps are: split the fields, check the identifier and address, check the edit and help
// types, check the limits, divisor and defaults, check the register fit, find the row, then build
// the record. The first failed step ends the parse.
bool FlashParser::parseDefinition(const QString &line, int number, bool monitor)
{
    QStringList f;
    if (!splitParameterLine(line, number, kDefinitionFields, f))
        return false;

    FlashDefinition definition;
    definition.Monitor = monitor;
    definition.Line = number;

    // Identifier: "A1-05" for parameters (groups A to F, H, L, O, P), "U1-01" to "U1-44" for signals.
    const QString id = asciiUpper(f[0]);
    // The identifier must have five characters: a letter, a digit, "-" and two digits.
    const bool shapeOk = id.size() == 5 && isDigit(id[1]) && id[2] == QLatin1Char('-') && isDigit(id[3]) && isDigit(id[4]);
    // -1 is used only when the shape check fails, and in that case idOk is false anyway.
    const int idNumber = shapeOk ? id.mid(3).toInt() : -1;
    // Monitor identifiers must be U1 with a number from 1 to 44, so "U1-45" is rejected. Parameter
    // identifiers need a group letter from the list and a line longer than 11 characters.
    const bool idOk = shapeOk
                      && (monitor ? id[0] == QLatin1Char('U') && id[1] == QLatin1Char('1') && idNumber >= 1
                                        && idNumber <= kHighestSignalNumber
                                  : QStringLiteral("ABCDEFHLOP").contains(id[0]) && line.size() > 11);
    int address = 0;
    // The address must be a whole number that fits in 0..65535.
    if (!idOk || !parseWhole(f[3], 0, 65535, address))
        return failAtLine(" Unknown Parameter line : ", number, ", flash file not loaded!");
    definition.Group = id[0];
    definition.SubGroup = id[1];
    definition.Number = idNumber;

    int editType = -1;
    int helpType = -1;
    // Monitor lines accept edit types 0, 1 and 12. Parameter lines accept the Number and List edit
    // types.
    const bool typeOk = parseWhole(f[15], 0, 255, editType)
                        && (monitor ? editType == 0 || editType == 1 || editType == 12
                                    : editType == PrmEditType::Number || editType == PrmEditType::List);
    if (!typeOk || !parseWhole(f[17], 0, 255, helpType))
        return failAtLine(" Unknown Type specified in Line : ", number, ", flash file not loaded!");
    // Monitor lines of a list type have nothing a signal row can take.
    if (monitor && editType == 1)
        return true;

    // A monitor line of type 1 has already returned without being stored, so it is never entered
    // in m_latestDefinition.
    Currency minimum;
    Currency maximum;
    // Keywords are allowed in both limits. A minimum greater than the maximum is rejected.
    if (!parseLimit(f[8], Field::Minimum, minimum) || !parseLimit(f[9], Field::Maximum, maximum) || minimum > maximum)
        return failAtLine(" Range check Error in line : ", number, ", flash file not loaded!");

    const char *notInRange = " Default value not in range in Line : ";
    const char *tail = ", flash file not loaded!";
    Currency divisor;
    // A bad divisor is reported with the default-out-of-range message.
    if (asciiUpper(f[10]) == QLatin1String("INVRSTEP"))
        divisor = Currency::fromWhole(kStepDivisorMarker);
    else if (!TryTextToCurrency(f[10], true, divisor))
        return failAtLine(notInRange, number, tail);
    if (!isAllowedDivisor(divisor))
        return failAtLine(notInRange, number, tail);

    // There is one default per control mode. Each must lie within minimum..maximum and must be
    // whole for a list. A keyword default such as MININPV can pass this check when the minimum is
    // the same keyword, but it then fails the register check below.
    std::array<Currency, 4> defaults{};
    for (int mode = 0; mode < 4; ++mode) {
        Currency &value = defaults[size_t(mode)];
        if (!parseLimit(f[4 + mode], Field::Default, value) || value < minimum || value > maximum
            || (editType == PrmEditType::List && !value.isWhole()))
            return failAtLine(notInRange, number, tail);
    }

    // Every limit and default must be a word of the row's register.
    const bool isSigned = minimum < 0_cy;
    // The register is signed when the minimum is below zero. For example minimum -10, maximum 10
    // and divisor 100 give -1000..1000, which fits.
    const bool fits = fitsRegister(minimum, divisor, isSigned) && fitsRegister(maximum, divisor, isSigned)
                      && std::all_of(defaults.begin(), defaults.end(),
                                     [&](Currency d) { return fitsRegister(d, divisor, isSigned); });
    if (!fits)
        return failAtLine(" Value does not fit a 16-bit register in line : ", number, tail);

    // The identifier must already exist in the table or in an earlier definition of this file.
    // Otherwise the line is reported as unknown.
    const PRM_REC *existing = currentRow(definition.Group, definition.SubGroup, idNumber, monitor);
    const QString identifier = definition.identifier();
    if (!existing) {
        return monitor ? fail(QStringLiteral(" UNKNOWN MONITOR PARAMETER : LIST %1! flash file not loaded!").arg(identifier))
                       : fail(QStringLiteral(" UNKNOWN PARAMETER : LIST %1! file not loaded!").arg(identifier));
    }
    // Outside group P, a line may not change whether a row is a drop-down list.
    if (!monitor && definition.Group != QLatin1Char('P') && existing->EDIT_TYPE != editType) {
        return existing->EDIT_TYPE == PrmEditType::List
                   ? failAtLine(" Parameter is a Drop Down List in line : ", number, tail)
                   : failAtLine(" Parameter is not a Drop Down List in line : ", number, tail);
    }

    // Only these fields are filled in. mergeDefinition copies the same set into the table row.
    PRM_REC &record = definition.Record;
    record.Menu = definition.Group;
    record.Menu_Sub = definition.SubGroup;
    record.PRMNUM = quint16(idNumber);
    record.PRMADDR = quint16(address);
    record.Title = f[1];
    record.Range_Step.Divisor = divisor;
    record.Range_Step.Ranges = {TPrmRange{minimum, maximum, f[2]}};
    for (int mode = 0; mode < 4; ++mode) {
        record.Value_Index[size_t(mode)] = defaults[size_t(mode)];
        record.Visible_M1[size_t(mode)] = asciiUpper(f[11 + mode]) == QLatin1String("V");
    }
    record.EDIT_TYPE = quint8(editType);
    record.RUNNING = asciiUpper(f[16]) == QLatin1String("R");
    record.HELP_TYPE = quint8(helpType);
    // Marks the row as present from the first version index with flash rows (5 for signals, 8 for
    // parameters) up to 255.
    record.FLASHNO_INDEX = FlashSetRange(monitor ? kFirstSignalVersion : kFirstParameterVersion, 255);

    // The list block is read here, before the definition is stored, so a list failure stores
    // nothing.
    if (!monitor && editType == PrmEditType::List && !readList(definition))
        return false;

    // The index is taken before the append, so it is the position of the new element. A later line
    // with the same identifier overwrites the entry.
    m_latestDefinition.insert(identifierText(definition.Group, definition.SubGroup, idNumber), m_content.Definitions.size());
    m_content.Definitions.append(definition);
    return true;
}

// Reads the list block that must follow a list definition and checks each item against the
// record's single range and its defaults.
bool FlashParser::readList(FlashDefinition &definition)
{
    const QString id = definition.identifier();
    PRM_REC &record = definition.Record;
    const Currency minimum = record.Range_Step.Ranges.front().Minimum;
    const Currency maximum = record.Range_Step.Ranges.front().Maximum;

    QString line;
    // A file that ends right after a list parameter is incomplete; there is nothing more to say.
    if (!m_reader.readLine(line))
        return false;
    // The list header is compared with exact case, unlike section headers.
    if (trimBelow33(line) != QLatin1String("[LIST START]"))
        return fail(QStringLiteral(" LIST HEADER DOES NOT MATCH : LIST %1 flash file not loaded!").arg(id));

    // Starting at -1 lets the first item take any value from 0 up.
    int previous = -1;
    for (;;) {
        if (!m_reader.readLine(line))
            return fail(QStringLiteral(" Unexpected end of flash file! flash file not loaded!"));
        const QString item = trimBelow33(line);
        if (item == QLatin1String("[LIST END]"))
            break;
        if (item.isEmpty())
            continue;
        // An item needs at least two hex digits and a separator.
        if (item.size() <= 2)
            return fail(QStringLiteral(" LIST ITEM ERROR : LIST %1! Flash file not loaded!").arg(id));
        // For example, "0A-Auto,V,V,V,V;" gives value 10, separator "-" and the text "Auto" taken
        // from the first field after its third character.
        const int high = hexDigit(item[0]);
        const int low = hexDigit(item[1]);
        if (high < 0 || low < 0 || (item[2] != QLatin1Char('-') && item[2] != QLatin1Char(':')))
            return fail(QStringLiteral(" LIST ITEM IDENTIFICATION ERROR : LIST %1! flash file not loaded!").arg(id));
        QStringList f;
        // The whole item is split, so it needs a ";" and five fields. The first field still starts
        // with the hex prefix.
        if (splitFields(item, kItemFields, f) != Split::Ok)
            return fail(QStringLiteral(" LIST ITEM ERROR : LIST %1!").arg(id));
        const int value = high * 16 + low;
        // Values must rise strictly, so a repeated value is rejected.
        if (value <= previous)
            return fail(QStringLiteral(" LIST ERROR, NOT IN ASCENDING ORDER! : LIST %1! Flash file not loaded!").arg(id));
        if (Currency::fromWhole(value) < minimum || Currency::fromWhole(value) > maximum)
            return fail(QStringLiteral(" LIST ERROR, LIST ITEM NOT IN SPECIFIED RANGE! : LIST %1! Flash file not loaded!").arg(id));
        previous = value;
        std::array<bool, 4> enabled{};
        for (int mode = 0; mode < 4; ++mode)
            enabled[size_t(mode)] = asciiUpper(f[1 + mode]) == QLatin1String("V");
        // The item text as every list item of the program holds it: decimal value, ":", text.
        const QString text = QString::asprintf("%.2d:", value) + trimBelow33(f[0].mid(3));
        // A false result from AddItem is reported as too many items.
        if (!record.ValueSTR.AddItem(text, quint16(value), enabled))
            return fail(QStringLiteral(" MAX. NUMBER OF ITEMS EXCEEDED : LIST %1! flash file not loaded!").arg(id));
        definition.ItemValues.append(value);
    }
    if (record.ValueSTR.TOTAL == 0)
        return fail(QStringLiteral(" LIST CONTAINS NO ITEMS : LIST %1 flash file not loaded!").arg(id));

    // A default that the list offers in its control mode.
    bool defaultListed = false;
    // It is enough for one mode's default to equal an item enabled in that same mode. Example: a
    // default of 10 in mode 0 with item 0A enabled in column 0 passes.
    for (int mode = 0; mode < 4 && !defaultListed; ++mode) {
        const Currency value = record.Value_Index[size_t(mode)];
        for (int i = 0; i < record.ValueSTR.TOTAL; ++i) {
            if (value == Currency::fromWhole(record.ValueSTR.TRVALUE[size_t(i)])
                && record.ValueSTR.ENABLE_A[size_t(i)][size_t(mode)]) {
                defaultListed = true;
                break;
            }
        }
    }
    if (!defaultListed)
        return fail(QStringLiteral(" DEFAULT VALUE NOT IN LIST : LIST %1!").arg(id));
    return true;
}

// Checks a default line and stores it. Every value must be a whole number within the int range,
// the row must exist, and the value must fit the row's range and register.
bool FlashParser::parseDefaults(const QString &line, int number)
{
    const char *notInRange = " Default value not in range in Line : ";
    const char *tail = ", flash file not loaded!";
    QStringList f;
    if (!splitParameterLine(line, number, kDefaultFields, f))
        return false;
    const QString id = asciiUpper(f[0]);
    // A default line must be longer than 13 characters, and the same identifier shape as a
    // parameter definition applies.
    const bool idOk = id.size() == 5 && QStringLiteral("ABCDEFHLOP").contains(id[0]) && isDigit(id[1])
                      && id[2] == QLatin1Char('-') && isDigit(id[3]) && isDigit(id[4]) && line.size() > 13;
    if (!idOk)
        return failAtLine(" Unknown Parameter line : ", number, tail);

    FlashDefaults defaults;
    defaults.Group = id[0];
    defaults.SubGroup = id[1];
    defaults.Number = id.mid(3).toInt();
    defaults.Line = number;
    for (int mode = 0; mode < 4; ++mode) {
        int value = 0;
        if (!parseWhole(f[1 + mode], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value))
            return failAtLine(notInRange, number, tail);
        defaults.Values[size_t(mode)] = Currency::fromWhole(value);
    }

    // Found through currentRow, so defaults are checked against a definition made earlier in this
    // file when there is one.
    const PRM_REC *row = currentRow(defaults.Group, defaults.SubGroup, defaults.Number, false);
    if (!row)
        return fail(QStringLiteral(" UNKNOWN PARAMETER : LIST %1! file not loaded!").arg(defaults.identifier()));
    // Group P rows are exempt from the range check below, but not from the register check.
    const Currency minimum = GetRangeValue(row->Range_Step, rkMinimum);
    const Currency maximum = GetRangeValue(row->Range_Step, rkMaximum);
    for (const Currency value : defaults.Values) {
        if (defaults.Group != QLatin1Char('P') && (value < minimum || value > maximum))
            return failAtLine(notInRange, number, tail);
        // The register size follows the row's own divisor and the sign of its minimum.
        if (!fitsRegister(value, row->Range_Step.Divisor, minimum < 0_cy))
            return failAtLine(" Value does not fit a 16-bit register in line : ", number, tail);
    }
    m_content.Defaults.append(defaults);
    return true;
}

// ---- Applying ----

void setDefaultColumns(PRM_REC &record, const std::array<Currency, 4> &defaults, bool signalRow)
{
    // Columns 0 to 3 take the four mode defaults. The default column takes the default of the
    // active control mode, and so does the drive value column, but only for parameter rows. All
    // other columns are cleared. The active mode is clamped to 0..3, so a value of 5 uses column
    // 3.
    const int active = driveState().ControlModeColumn;
    for (int column = 0; column < kValueColumns; ++column) {
        if (column < 4)
            record.Value_Index[size_t(column)] = defaults[size_t(column)];
        else if (column == kDefaultColumn || (column == kDriveValueColumn && !signalRow))
            record.Value_Index[size_t(column)] = defaults[size_t(qBound(0, active, 3))];
        else if (column != kDriveValueColumn)
            record.Value_Index[size_t(column)] = Currency();
    }
    record.Refresh_Prm = true;
}

// The fields a definition line gives; everything else of the row stays.
void mergeDefinition(PRM_REC &row, const FlashDefinition &definition)
{
    // Copies the fields a definition line sets into the table row, then rewrites the default
    // columns from the line's four defaults.
    const PRM_REC &given = definition.Record;
    row.PRMADDR = given.PRMADDR;
    row.Title = given.Title;
    row.Range_Step = given.Range_Step;
    row.Visible_M1 = given.Visible_M1;
    row.EDIT_TYPE = given.EDIT_TYPE;
    row.RUNNING = given.RUNNING;
    row.HELP_TYPE = given.HELP_TYPE;
    row.FLASHNO_INDEX = given.FLASHNO_INDEX;
    // A list's items replace the row's items only for parameter list rows.
    if (given.EDIT_TYPE == PrmEditType::List && !definition.Monitor)
        row.ValueSTR = given.ValueSTR;
    std::array<Currency, 4> defaults{};
    for (int mode = 0; mode < 4; ++mode)
        defaults[size_t(mode)] = given.Value_Index[size_t(mode)];
    setDefaultColumns(row, defaults, definition.Monitor);
}

} // namespace

QString FlashDefinition::identifier() const
{
    return identifierText(Group, SubGroup, Number);
}

QString FlashDefaults::identifier() const
{
    return identifierText(Group, SubGroup, Number);
}

// The number is padded to four digits: 12 gives "0012.Q73", while 12345 stays "12345.Q73".
QString FlashFileName(int FlashNo)
{
    return QString::number(FlashNo).rightJustified(4, QLatin1Char('0')) + QStringLiteral(".Q73");
}

bool q740::ParseFlashFile(TextFileReader &Reader, const QString &FileName, const PrmTable &Parameters,
                          const PrmTable &Signals, FlashFileContent &Content, IPrompt &Prompt)
{
    // Content is reset first. A failed parse can leave it holding the lines read before the error.
    Content = FlashFileContent();
    FlashParser parser(Reader, FileName, Parameters, Signals, Content, Prompt);
    return parser.run();
}

// The two lists are merged by line number. Each entry is applied to every matching row, whereas
// currentRow checked only the first.
void q740::ApplyFlashFile(const FlashFileContent &Content, PrmTable &Parameters, PrmTable &Signals)
{
    // In file order, so a later line for the same row wins as it would when read line by line.
    qsizetype d = 0;
    qsizetype v = 0;
    while (d < Content.Definitions.size() || v < Content.Defaults.size()) {
        // Definitions are taken while their line comes first. Once the defaults are used up, the
        // remaining definitions follow.
        const bool takeDefinition = v >= Content.Defaults.size()
                                    || (d < Content.Definitions.size() && Content.Definitions[d].Line < Content.Defaults[v].Line);
        if (takeDefinition) {
            const FlashDefinition &definition = Content.Definitions[d++];
            PrmTable &table = definition.Monitor ? Signals : Parameters;
            for (int row = 1; row <= table.count(); ++row) {
                PRM_REC *record = table.row(row);
                if (record && matches(*record, definition.Group, definition.SubGroup, definition.Number))
                    mergeDefinition(*record, definition);
            }
        } else {
            const FlashDefaults &defaults = Content.Defaults[v++];
            // Default lines apply only to the parameter table, and signal rows are left alone.
            for (int row = 1; row <= Parameters.count(); ++row) {
                PRM_REC *record = Parameters.row(row);
                if (record && matches(*record, defaults.Group, defaults.SubGroup, defaults.Number))
                    setDefaultColumns(*record, defaults.Values, false);
            }
        }
    }
    DriveState &state = driveState();
    state.FileFlashNumber = Content.FlashNumber;
    state.FileFlashName = Content.FlashName;
    // value() gives an empty string for a title the file did not have.
    state.FileCaseTitles = {Content.CaseTitles.value(0), Content.CaseTitles.value(1)};
}

// Always parses and checks the whole file. Only Mode 1 then writes the result into Table and the
// monitor table. Other modes only validate.
bool q740::LoadFlashText(TextFileReader &Reader, const QString &FileName, PrmTable &Table, int Mode, IPrompt &Prompt)
{
    FlashFileContent content;
    if (!ParseFlashFile(Reader, FileName, Table, Tables().MonitorTable, content, Prompt))
        return false;
    if (Mode == 1)
        ApplyFlashFile(content, Table, Tables().MonitorTable);
    return true;
}

bool LoadFlashFile(const QString &FileName, PrmTable &Table, int Mode, q740::IPrompt &Prompt)
{
    q740::TextFileReader reader;
    // The path is resolved against the program folder, while messages use the name as given.
    return q740::OpenFileForReading(QDir(q740::AppFolders::programFolder()).filePath(FileName), reader, Prompt)
           && q740::LoadFlashText(reader, FileName, Table, Mode, Prompt);
}
