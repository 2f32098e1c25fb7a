/*
 * Reads and writes the ladder text file one line at a time. PlcFileParser tracks the section and
 * the rung as lines arrive. Cell lines are split into 16 fields, checked against the file's limits
 * and PlcCode::IsValidCell, and filed into PlcFileContent together with their symbols. ReadPlcFile
 * stops at the first result that has an error text, and LoadPlcFile then drops the content.
 * Writing goes the other way: CopyCells takes the cells, PlcFileLines formats them and
 * WritePlcFileLines saves them.
 */
#include "plc/ladder/PlcFile.h"

#include "platform/IPrompt.h"
#include "platform/TextFile.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcSymbolRule.h"
#include "plc/ladder/VarPlc.h"

namespace PlcFileLine {

// ReadPlcFile ends the read on any result that has a non-empty text here, so a new error result
// needs its message in this switch.
QString ErrorText(quint8 result)
{
    switch (result) {
    case CellNotValid: return QStringLiteral("Cell data not valid!");
    case CellRangeExceeded: return QStringLiteral("Cell data range exceeded!");
    case NotEnoughCellData: return QStringLiteral("Not enough cell data!");
    case TooManyRungs: return QStringLiteral("Maximum number of rungs exceeded!");
    case ColumnOutOfRange: return QStringLiteral("Rung column out of range!");
    case CellIdOutOfRange: return QStringLiteral("Cell ID out of range!");
    case NumberOutOfRange: return QStringLiteral("Cell input number of range!");
    default: return {};
    }
}

} // namespace PlcFileLine

namespace {

const QString kRungStart = QStringLiteral("[RUNG START]");
const QString kRungEnd = QStringLiteral("[RUNG END]");
const QString kFileInfo = QStringLiteral("[FILE INFO]");
const QString kProjectName = QStringLiteral("[PROJECT NAME]");
const QString kUserName = QStringLiteral("[USER NAME]");
const QString kInfo = QStringLiteral("[INFO]");

// A field of digits as a number; anything above limit reads as limit + 1, so fields of up to 50
// digits never overflow.
int saturated(const QString &digits, int limit)
{
    int value = 0;
    for (QChar c : digits) {
        // The early return keeps value at most limit * 10 + 9, so the int never overflows. For
        // example, "300" with limit 255 goes 3, 30, 300 and returns 256; an empty field reads as
        // 0.
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return limit + 1;
    }
    return value;
}

// The low 8 bits of a field of digits, however long.
quint8 lowByte(const QString &digits)
{
    unsigned value = 0;
    // Masking after each digit keeps the value below 256 and gives the full number mod 256: "300"
    // reads as 44.
    for (QChar c : digits)
        value = (value * 10 + unsigned(c.unicode() - u'0')) & 0xFFu;
    return quint8(value);
}

// The highest element number a type code may carry in a column of the file.
int numberLimit(int column, int code)
{
    if (column == 7) {
        switch (code) {
        case 0x00: case 0x40: case 0x80: case 0xC0: return 3;
        case 0x10: case 0x50: case 0x90: case 0xD0: return 15;
        case 0x20: case 0x30: case 0x60: case 0xA0: return 8;
        case 0x70: case 0xB0: return 4;
        case 255: return 255;
        default: return 0;
        }
    }
    // These contact limits are stricter than IsValidCell's 1 to 16: an input contact read from a
    // file may carry only 1 to 6. Codes not listed get 0.
    switch (code) {
    case 0: case 1: case 255: return 255;
    case 9: case 10: return 1;
    case 0x10: case 0x90: return 6;
    case 0x20: case 0xA0: case 0x30: case 0xB0: case 0x50: case 0xD0: case 0x60: case 0xE0: return 8;
    case 0x40: case 0xC0: return 15;
    case 0x70: case 0xF0: return 3;
    default: return 0;
    }
}

bool numberWithin(int number, int limit)
{
    // A limit below 1 accepts only numbers up to it, so limit 0 lets number 0 through. Type 5 in
    // column 3 with number 0 passes here and is then refused by IsValidCell.
    return number <= limit && (limit < 1 || number >= 1);
}

// The symbol table a cell files its symbol into: false for codes without one.
bool symbolEntry(int column, quint8 code, quint8 number, PlcFileSymbol &entry)
{
    if (column == 7) {
        const int kind = PlcCode::CoilSymbolKind(code);
        if (kind < 0)
            return false;
        entry.Output = true;
        entry.Kind = kind;
        // Relay coils are numbered 9 to 11 in the cell but filed as 1 to 3, so number 10 becomes
        // entry 2.
        entry.Number = kind == OutputSymbolKind::Relay ? number - 8 : number;
        return true;
    }
    // A differential contact keeps its own entry, the one its page and the contact dialog show:
    // filed under the input of the same number it would overwrite that input's symbol.
    entry.Output = false;
    entry.Kind = PlcCode::ContactSymbolKind(code);
    // Connectors, ContactNone and unknown codes have no contact kind and file no symbol.
    if (entry.Kind < 0)
        return false;
    entry.Number = number;
    return true;
}

// A symbol as a cell can hold it: characters the symbol rule refuses (controls, "," and ";")
// become blanks, and the first 25 characters are kept.
QString cleanSymbol(const QString &text)
{
    QString clean = text.left(q740::PlcSymbolRule::kStoredLength);
    for (QChar &c : clean) {
        if (!q740::PlcSymbolRule::isAcceptedCharacter(c))
            c = QLatin1Char(' ');
    }
    return clean;
}

} // namespace

PlcCellGrid CopyCells(const q740::LadderModel &ladder)
{
    PlcCellGrid cells{};
    for (int rung = 1; rung <= kPlcFileRungCount; ++rung)
        for (int column = 1; column <= q740::LadderModel::kCoilColumn; ++column)
            cells[std::size_t(rung)][std::size_t(column)] = ladder.cell(rung, column);
    return cells;
}

void TrimLeadingSpaces(QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    s.remove(0, i);
}

void TrimTrailingSpaces(QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
}

// ---- Reading -------------------------------------------------------------------------------------

PlcFileParser::PlcFileParser(PlcFileContent &content, int mode) : m_content(content), m_mode(mode) {}

int PlcFileParser::SplitCellLine(const QString &line, std::array<QString, 16> &fields)
{
    // Cleared first so that fields past where the line stops are empty rather than left over from
    // the caller's array.
    for (QString &field : fields)
        field.clear();
    if (line.isEmpty())
        return 4;
    int field = 1;
    for (QChar c : line) {
        if (c == QLatin1Char(',')) {
            // A complete line has fifteen commas, as in "3,16,2,0,0,0,0,0,0,0,0,0,0,0,0,Start;":
            // column, type, number, twelve data bytes and the symbol. A sixteenth comma gives 2.
            if (++field == 17)
                return 2;
            continue;
        }
        if (c == QLatin1Char(';'))
            return field < 16 ? 7 : 0;
        // Only the symbol field may hold non-digits, so a blank inside a number field gives 1.
        if (field < 16 && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return 1;
        QString &text = fields[std::size_t(field - 1)];
        // Characters beyond kPlcFileFieldLength are dropped silently, which bounds the digit loops
        // of saturated and lowByte.
        if (text.size() < kPlcFileFieldLength)
            text.append(c);
    }
    return field == 16 ? 0 : 3;
}

quint8 PlcFileParser::checkCell(const std::array<QString, 16> &fields)
{
    using namespace PlcFileLine;
    // The checks run in the order column, type, number, so the first bad field decides the result.
    // Type "256" gives CellIdOutOfRange, and number "999" reads as 256 and gives NumberOutOfRange.
    const int column = saturated(fields[0], 255);
    if (column < 1 || column > 7)
        return ColumnOutOfRange;
    const int type = saturated(fields[1], 255);
    if (type > 255)
        return CellIdOutOfRange;
    const int number = saturated(fields[2], 255);
    if (number > 255)
        return NumberOutOfRange;
    const auto code = quint8(type);
    const int limit = numberLimit(column, type);
    // Relay coil codes must carry 9 to 11 here. Code 0 with number 0 is refused even though
    // IsValidCell takes it as an empty coil, which is why PlcFileLines writes the empty coil as
    // 255.
    if (column == 7 && PlcCode::IsRelayCoilCode(code)) {
        if (number < PlcCode::FirstRelayCoil || number > PlcCode::LastRelayCoil)
            return NumberOutOfRange;
    } else if (column == 7 && type != 255) {
        if (!numberWithin(number, limit))
            return NumberOutOfRange;
    } else if (column < 7 && type != 0 && type != 255 && !PlcCode::IsConnectorCode(code)) {
        if (!numberWithin(number, limit))
            return NumberOutOfRange;
    }
    // A code the file format lets through with number 0 but that names nothing the ladder can
    // hold in that column.
    if (!PlcCode::IsValidCell(column, code, quint8(number)))
        return CellIdOutOfRange;

    PlcCell cell;
    cell.CellType = code;
    cell.ElementNumber = quint8(number);
    for (std::size_t i = 0; i < cell.DataBytes.size(); ++i)
        cell.DataBytes[i] = lowByte(fields[3 + i]);
    cell.CellSymbol = cleanSymbol(fields[15]);

    // Each element cell files a symbol entry in both modes, even an empty one.
    PlcFileSymbol entry;
    if (symbolEntry(column, code, quint8(number), entry)) {
        entry.Text = cell.CellSymbol;
        m_content.Symbols.push_back(entry);
    }
    // The rung index counts the [RUNG START] lines, and ReadPlcFile stops at TooManyRungs, which
    // keeps it within 1 to 80 here. A column repeated within a rung overwrites the earlier cell.
    if (m_mode == 1)
        m_content.Cells[std::size_t(m_rung)][std::size_t(column)] = cell;
    return ValidCell;
}

quint8 PlcFileParser::ParsePlcFileLine(const QString &line)
{
    using namespace PlcFileLine;
    // Markers are matched after trimming blanks only, so a marker with a tab beside it is read as
    // an ordinary line of the current section.
    QString trimmed = line;
    TrimLeadingSpaces(trimmed);
    TrimTrailingSpaces(trimmed);

    if (trimmed == kRungStart) {
        m_section = Section::Rung;
        ++m_rung;
        return m_rung > kPlcFileRungCount ? TooManyRungs : RungStart;
    }
    if (trimmed == kRungEnd) {
        m_section = Section::None;
        return RungEnd;
    }
    // [FILE INFO] leaves the section at None, so the file type and date lines are not checked.
    if (trimmed == kFileInfo) {
        m_section = Section::None;
        return Header;
    }
    if (trimmed == kProjectName) {
        m_section = Section::ProjectName;
        return Header;
    }
    if (trimmed == kUserName) {
        m_section = Section::UserName;
        return Header;
    }
    if (trimmed == kInfo) {
        m_section = Section::Info;
        return InfoHeader;
    }

    switch (m_section) {
    case Section::Rung: {
        if (trimmed.isEmpty())
            return Text;
        std::array<QString, 16> fields;
        switch (SplitCellLine(trimmed, fields)) {
        case 0: return checkCell(fields);
        case 1: return CellNotValid;
        case 2: return CellRangeExceeded;
        case 3: return NotEnoughCellData;
        case 7: return Ignored;
        default: return Text;
        }
    }
    case Section::ProjectName:
        if (trimmed.isEmpty())
            return Text;
        // Cut from the untrimmed line, so the name keeps its blanks; each further non-empty line
        // in the section replaces it.
        m_content.Info.ProjectName = line.left(kPlcNameLength);
        return ProjectName;
    case Section::UserName:
        if (trimmed.isEmpty())
            return Text;
        m_content.Info.UserName = line.left(kPlcNameLength);
        return UserName;
    case Section::Info:
        // Info lines are taken even when empty, up to 20. m_infoCount is never reset, so a second
        // [INFO] section continues after the lines already filled.
        if (m_infoCount >= int(m_content.Info.InfoLines.size()))
            return Text;
        m_content.Info.InfoLines[std::size_t(m_infoCount++)] = line.left(kPlcInfoLineLength);
        return InfoLine;
    case Section::None:
        break;
    }
    return Text;
}

quint8 ReadPlcFile(q740::TextFileReader &reader, PlcFileContent &content, int mode)
{
    // Result 0 means the whole file was read. It shares its value with Ignored, which has no error
    // text and so never ends the loop.
    content = PlcFileContent{};
    PlcFileParser parser(content, mode);
    QString line;
    while (reader.readLine(line)) {
        const quint8 result = parser.ParsePlcFileLine(line);
        if (!PlcFileLine::ErrorText(result).isEmpty())
            return result;
    }
    return 0;
}

bool LoadPlcFile(const QString &fileName, PlcFileContent &content, int mode, q740::IPrompt &prompt)
{
    content = PlcFileContent{};
    q740::TextFileReader reader;
    if (!reader.open(fileName, q740::FileRead::kMaxTextFileBytes, kPlcFileMaxLines)) {
        CheckFileError(1, prompt);
        return false;
    }
    const quint8 result = ReadPlcFile(reader, content, mode);
    if (result != 0) {
        prompt.show(PlcFileLine::ErrorText(result), q740::PromptIcon::Error, q740::PromptButton::Ok);
        // The partly filled content is dropped, so a caller that ignores the false result still
        // cannot apply half a file.
        content = PlcFileContent{};
        return false;
    }
    return true;
}

// ---- Writing -------------------------------------------------------------------------------------

QString PlcFileDate::text() const
{
    const QDate day = Today ? Today() : QDate::currentDate();
    return Locale.toString(day, QLocale::ShortFormat);
}

QStringList PlcFileLines(const PlcCellGrid &cells, const PlcProjectInfo *info, const QString &date)
{
    QStringList lines;
    lines.reserve(5 + kPlcFileRungCount * 9 + 30);
    lines << kFileInfo << QString() << QStringLiteral("FILE TYPE  : ZEMO Q740 PLC FILE1.00.00")
          << QStringLiteral("DATE       : ") + date << QString();
    for (int rung = 1; rung <= kPlcFileRungCount; ++rung) {
        lines << kRungStart;
        for (int column = 1; column <= 7; ++column) {
            const PlcCell &cell = cells[std::size_t(rung)][std::size_t(column)];
            int type = cell.CellType;
            int number = cell.ElementNumber;
            // An empty coil is written as "7,255,0,..." because checkCell refuses relay code 0
            // with a number outside 9 to 11.
            if (column < 7 && type == 0)
                number = 0;
            else if (column == 7 && type == PlcCode::RelayNormal && number == 0)
                type = PlcCode::Empty; // an empty coil cell
            QString line = QString::number(column) + QLatin1Char(',') + QString::number(type) + QLatin1Char(',')
                + QString::number(number);
            for (quint8 byte : cell.DataBytes)
                line += QLatin1Char(',') + QString::number(byte);
            QString symbol = cell.CellSymbol.left(q740::PlcSymbolRule::kStoredLength);
            // Commas and semicolons are blanked because SplitCellLine would read them as a 17th
            // field or as an early end of the line. Other characters are cleaned on reading.
            symbol.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
            line += QLatin1Char(',') + symbol + QLatin1Char(';');
            lines << line;
        }
        lines << kRungEnd;
    }
    if (info) {
        lines << QString() << kProjectName << info->ProjectName.left(kPlcNameLength) << kUserName
              << info->UserName.left(kPlcNameLength) << QString() << kInfo;
        for (const QString &infoLine : info->InfoLines)
            lines << infoLine.left(kPlcInfoLineLength);
        lines << QString();
    }
    return lines;
}

bool WritePlcFileLines(const QString &fileName, const QStringList &lines, QString *errorText)
{
    q740::TextFileWriter writer(fileName);
    bool written = writer.open();
    if (written) {
        for (const QString &line : lines)
            writer.writeLine(line);
        // The result of commit decides success for the whole write, and a failed open skips the
        // lines.
        written = writer.commit();
    }
    if (!written && errorText)
        *errorText = writer.errorText();
    return written;
}

PlcProjectInfo ProjectInfoOf(const PlcState &state)
{
    PlcProjectInfo info;
    info.ProjectName = state.PlcProjectName;
    info.UserName = state.PlcUserName;
    for (std::size_t i = 0; i < info.InfoLines.size(); ++i)
        info.InfoLines[i] = state.PlcInfoLines[i];
    return info;
}

void ApplyPlcFileContent(PlcState &state, const PlcFileContent &content)
{
    {
        // The scoped BulkUpdate brackets the 560 setCell calls and ends before the project
        // information and symbol tables change.
        q740::LadderModel::BulkUpdate update(state.LadderCells);
        for (int rung = 1; rung <= kPlcFileRungCount; ++rung)
            for (int column = 1; column <= q740::LadderModel::kCoilColumn; ++column)
                state.LadderCells.setCell(rung, column, content.Cells[std::size_t(rung)][std::size_t(column)]);
    }
    state.PlcProjectName = content.Info.ProjectName;
    state.PlcUserName = content.Info.UserName;
    for (std::size_t i = 0; i < content.Info.InfoLines.size(); ++i)
        state.PlcInfoLines[i] = content.Info.InfoLines[i];
    // Symbols are applied in file order, so the last line for a kind and number wins; entries the
    // file does not name keep their current text.
    for (const PlcFileSymbol &symbol : content.Symbols)
        (symbol.Output ? state.OutputSymbols : state.InputSymbols).setText(symbol.Kind, symbol.Number, symbol.Text);
}

bool SavePlcFile(PlcState &state, const QString &fileName, q740::IPrompt &prompt,
                 const std::function<bool()> &editInformation, const PlcFileDate &date)
{
    // The cells are copied before the question, while the project information is read after the
    // dialog, so an accepted edit is saved.
    const PlcCellGrid cells = CopyCells(state.LadderCells);
    bool withInformation = false;
    if (prompt.confirm(QStringLiteral("Would you like to change or view the project information before saving this file?")))
        withInformation = editInformation && editInformation();
    const PlcProjectInfo info = ProjectInfoOf(state);
    if (!WritePlcFileLines(fileName, PlcFileLines(cells, withInformation ? &info : nullptr, date.text()))) {
        CheckFileError(1, prompt);
        return false;
    }
    return true;
}
