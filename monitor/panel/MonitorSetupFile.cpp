/*
 * Writes and reads monitor setup files. Writing builds every line from a selection value and sends
 * them through a TextFileWriter whose commit decides success. Reading resets the shared drive file
 * parser, then classifies each line by its current section (ParseMonitorLine). handleLine acts on
 * each line's kind and may prompt or abort. At the end, finishRead requires the model, FLASH NO.
 * and signal line before copying the pending rows and kinds into the kept results. Pending results
 * start as copies of the kept ones, so entries a file leaves out keep their earlier values.
 */
#include "monitor/panel/MonitorSetupFile.h"

#include "foundation/KroShared.h"
#include "model/FileDrive.h"
#include "model/FileText.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "monitor/MonitorSignalIds.h"
#include "platform/IPrompt.h"
#include "platform/TextFile.h"

namespace q740 {

namespace {

// A FLASH NO. of 7 characters or more cannot be one.
constexpr int kFlashNoMaxLength = 6;
// The meter-type line's columns: entry n starts at (n - 1) * 6 with "M", its digit, "=", two
// characters of value and ";". Lines up to 23 characters are older forms and are skipped.
constexpr int kMeterEntryPitch = 6;
constexpr int kShortMeterLine = 23;

// Gives one entry per meter. With key 'N' and values " 0", " 0", "-1", " 2", the result is "N1=
// 0;N2= 0;N3=-1;N4= 2;".
QString entryList(QChar key, const std::array<QString, kMeterCount> &values)
{
    QString line;
    for (int n = 1; n <= kMeterCount; ++n)
        line += key + QString::number(n) + QLatin1Char('=') + values[std::size_t(n - 1)] + QLatin1Char(';');
    return line;
}

QString rightAligned(int value)
{
    // Pads to two characters: 3 becomes " 3" and -1 stays "-1". A longer number is kept whole, not
    // cut.
    return QString::number(value).rightJustified(2, QLatin1Char(' '));
}

// The SaveId written for a monitor-table row; row 1's for anything that is no row.
QString saveIdOfRow(int row)
{
    const PrmTable &table = Tables().MonitorTable;
    // Row 0, -1 and rows past the table's end all fall back to row 1.
    const PRM_REC *record = row >= 1 && row <= table.count() ? table.row(row) : nullptr;
    if (!record)
        record = table.row(1);
    // When row 1 gives no record either, an empty id is written.
    return record ? record->SaveId : QString();
}

} // namespace

// ---- Writing -------------------------------------------------------------------------------------

QStringList MonitorFileLines(const MonitorSetupSelection &Selection, const QString &DateText,
                             const QString &ModelName, quint16 FlashNo)
{
    std::array<QString, kMeterCount> ids;
    std::array<QString, kMeterCount> nodes;
    std::array<QString, kMeterCount> kinds;
    for (std::size_t i = 0; i < std::size_t(kMeterCount); ++i) {
        ids[i] = saveIdOfRow(Selection.SignalRows[i]);
        nodes[i] = rightAligned(Selection.NodeIndexes[i]);
        kinds[i] = rightAligned(Selection.MeterKinds[i]);
    }
    // The file starts with five header lines, then four signal texts, a blank line and four node
    // texts, making 14 lines. The list below adds 20 more.
    QStringList lines{QLatin1String(DriveFileSection::FileInfo),
                      QString(),
                      QLatin1String(DriveFileText::FileType),
                      QLatin1String(DriveFileText::DatePrefix) + DateText,
                      QString()};
    for (int n = 1; n <= kMeterCount; ++n)
        lines << QStringLiteral("Signal %1 : ").arg(n) + Selection.SignalTexts[std::size_t(n - 1)];
    lines << QString();
    for (int n = 1; n <= kMeterCount; ++n)
        lines << QStringLiteral("Node %1 : ").arg(n) + Selection.NodeTexts[std::size_t(n - 1)];
    // DRIVE TYPE and FLASH NO. come before MONITOR SIGNALS, because the reader rejects a signal
    // section that precedes either of them.
    lines << QString() << QLatin1String(DriveFileSection::DriveType) << QString() << ModelName << QString()
          << QLatin1String(DriveFileSection::FlashNo) << QString() << QString::number(FlashNo) << QString()
          << QLatin1String(MonitorFileText::Signals) << QString() << entryList(QLatin1Char('S'), ids) << QString()
          << QLatin1String(MonitorFileText::Nodes) << QString() << entryList(QLatin1Char('N'), nodes) << QString()
          << QLatin1String(MonitorFileText::MeterTypes) << QString() << entryList(QLatin1Char('M'), kinds);
    return lines;
}

bool WriteMonitorFile(const QString &FileName, const MonitorSetupSelection &Selection, QString *ErrorText)
{
    const DriveState &drive = driveState();
    TextFileWriter writer(FileName);
    bool written = writer.open();
    if (written) {
        const QStringList lines =
            MonitorFileLines(Selection, FileDateText(), GetModelName(drive.DriveModelCode), drive.SelectedFlashNo);
        for (const QString &line : lines)
            writer.writeLine(line);
        // Success depends on both the open and the commit. The error text is taken when either one
        // fails.
        written = writer.commit();
    }
    if (!written && ErrorText)
        *ErrorText = writer.errorText();
    return written;
}

// ---- Reading -------------------------------------------------------------------------------------

MonitorFileReader::MonitorFileReader(IPrompt &prompt)
    : m_prompt(prompt)
{
}

void MonitorFileReader::resetParser()
{
    // The parser is shared, so its header flags and results are cleared for any other code that
    // reads it.
    driveFileParser().reset();
    m_section = Section::None;
    m_outOfOrder.clear();
    SignalLineRead = MeterTypeLineRead = false;
    InMonitorSignalSection = InMeterTypeSection = false;
    // Pending results start from the kept ones, so a meter a file never names keeps its earlier
    // row and kind.
    m_rows = FileSignalRows;
    m_kinds = FileMeterKinds;
}

// Matches the whole trimmed, upper-cased line against each header. Any header returns true. The
// node section is recognised only so that its lines are ignored.
bool MonitorFileReader::enterSection(const QString &Upper, MonitorLineKind &Kind)
{
    static const struct
    {
        const char *header;
        Section section;
    } kSections[] = {{DriveFileSection::ControlMode, Section::Ignored}, {MonitorFileText::Nodes, Section::Ignored},
                     {DriveFileSection::FileInfo, Section::Ignored},    {DriveFileSection::Info, Section::Ignored},
                     {DriveFileSection::DriveType, Section::DriveType}, {DriveFileSection::FlashNo, Section::FlashNo},
                     {MonitorFileText::MeterTypes, Section::MeterTypes}, {MonitorFileText::Signals, Section::Signals}};
    for (const auto &entry : kSections) {
        if (Upper != QLatin1String(entry.header))
            continue;
        Kind = MonitorLineKind::Ignored;
        if (entry.section == Section::Signals) {
            const DriveFileParser &parser = driveFileParser();
            // The list is cleared on each signal header, so it holds only this header's
            // complaints: the FLASH NO. one first, then the model one.
            m_outOfOrder.clear();
            if (!parser.FlashNoLineRead)
                m_outOfOrder << QLatin1String(MonitorFileText::FlashNoBeforeSignals);
            if (!parser.DriveTypeLineRead)
                m_outOfOrder << QLatin1String(MonitorFileText::DriveTypeBeforeSignals);
            if (!m_outOfOrder.isEmpty()) {
                Kind = MonitorLineKind::SectionOutOfOrder;
                // The section is left unchanged, and handleLine aborts the read on the returned
                // kind.
                return true;
            }
        }
        m_section = entry.section;
        InMonitorSignalSection = m_section == Section::Signals;
        InMeterTypeSection = m_section == Section::MeterTypes;
        return true;
    }
    return false;
}

MonitorLineKind MonitorFileReader::parseSignalLine(const QString &Trimmed)
{
    // Works on a copy. A malformed line therefore drops even the entries parsed before the error,
    // and m_rows stays as it was.
    std::array<int, kMeterCount> rows = m_rows;
    const bool read = ForEachSignalEntry(Trimmed, kMeterCount, [&rows](int meter, QString value) {
        // Older files numbered the signals: one or two characters.
        if (value.size() < 3)
            value = SaveIdOfOlderSignalNumber(value);
        // A save id that maps to no row (0 or below) leaves that meter's earlier row.
        if (const int row = MonitorRowOfSaveId(value); row > 0)
            rows[std::size_t(meter - 1)] = row;
    });
    if (!read)
        return MonitorLineKind::SignalFormatError;
    m_rows = rows;
    return MonitorLineKind::SignalLine;
}

MonitorLineKind MonitorFileReader::parseMeterTypeLine(const QString &Upper)
{
    // Four entries of six characters need 24 characters, so every index read below (at most 23)
    // lies inside the line.
    if (Upper.size() <= kShortMeterLine)
        return MonitorLineKind::Ignored;
    std::array<Currency, kMeterCount> kinds{};
    for (int n = 1; n <= kMeterCount; ++n) {
        // For n = 3, at is 12: "M" is at 12, "3" at 13, the value at 15–16 and ";" at 17. The "="
        // at 14 is not checked.
        const int at = (n - 1) * kMeterEntryPitch;
        if (Upper[at] != QLatin1Char('M') || Upper[at + 1] != QChar(u'0' + n)
            || Upper[at + kMeterEntryPitch - 1] != QLatin1Char(';'))
            return MonitorLineKind::MeterTypeFormatError;
        kinds[std::size_t(n - 1)] = TextToCurrency(Upper.mid(at + 3, 2).trimmed(), true);
    }
    // The kinds are stored only when all four entries pass.
    m_kinds = kinds;
    return MonitorLineKind::MeterTypeLine;
}

MonitorLineKind MonitorFileReader::ParseMonitorLine(const QString &Line)
{
    DriveFileParser &parser = driveFileParser();
    const QString trimmed = trimBelow33(Line);
    // Headers and the meter line are matched on the upper-cased text. The model, FLASH NO. and
    // signals use the trimmed text.
    const QString upper = asciiUpper(trimmed);
    MonitorLineKind kind = MonitorLineKind::Ignored;
    // Headers are tested before the empty check, and a header line never reaches the section
    // switch.
    if (enterSection(upper, kind))
        return kind;
    if (trimmed.isEmpty())
        return MonitorLineKind::Ignored;
    switch (m_section) {
    case Section::DriveType: {
        const int code = FindModelByText(trimmed);
        // A code of -1 means the text names no known model.
        if (code == -1)
            return MonitorLineKind::DriveTypeUnknown;
        parser.FileDriveModelCode = code;
        parser.DriveTypeLineRead = true;
        return MonitorLineKind::DriveType;
    }
    case Section::FlashNo: {
        QString digits = trimmed;
        // Spaces are removed before the length check: "1 234" counts as four characters.
        digits.remove(QLatin1Char(' '));
        if (digits.size() > kFlashNoMaxLength)
            return MonitorLineKind::FlashNoTooLong;
        parser.FileFlashNumber = TextToWordDef(digits, 0, true);
        parser.FlashNoLineRead = true;
        return MonitorLineKind::FlashNo;
    }
    case Section::Signals:
        return parseSignalLine(trimmed);
    case Section::MeterTypes:
        return parseMeterTypeLine(upper);
    default:
        // Lines outside the sections that are read are only recorded, so the last such line is
        // what remains.
        parser.FileSectionText = trimmed;
        return MonitorLineKind::Ignored;
    }
}

bool MonitorFileReader::handleLine(MonitorLineKind Kind, int LineNumber)
{
    DriveFileParser &parser = driveFileParser();
    // Format errors always return false and end the read; Cancel also marks it aborted. The fatal
    // header errors return true but set FileReadAborted, so the loop stops before the next line.
    switch (Kind) {
    case MonitorLineKind::SignalLine:
        SignalLineRead = true;
        return true;
    case MonitorLineKind::MeterTypeLine:
        MeterTypeLineRead = true;
        return true;
    case MonitorLineKind::SignalFormatError:
    case MonitorLineKind::MeterTypeFormatError:
        parser.FileErrorLine = LineNumber;
        if (prompt().show(QLatin1String(MonitorFileText::LineError) + QString::number(LineNumber)
                              + QStringLiteral(" !"),
                          PromptIcon::Question, PromptButton::Ok | PromptButton::Cancel)
            == PromptButton::Cancel)
            parser.FileReadAborted = true;
        return false;
    case MonitorLineKind::FlashNoTooLong:
        prompt().error(QLatin1String(MonitorFileText::FlashNoLineError));
        parser.FileReadAborted = true;
        return true;
    case MonitorLineKind::DriveTypeUnknown:
        prompt().error(QLatin1String(MonitorFileText::DriveTypeLineError));
        parser.FileReadAborted = true;
        return true;
    case MonitorLineKind::SectionOutOfOrder:
        for (const QString &message : std::as_const(m_outOfOrder))
            prompt().error(message);
        parser.FileReadAborted = true;
        return true;
    default:
        return true;
    }
}

bool MonitorFileReader::finishRead()
{
    const DriveFileParser &parser = driveFileParser();
    // Only the first missing item is reported, in this order. A meter-type line is not required;
    // without one, the kinds keep their earlier values.
    const char *missing = !parser.DriveTypeLineRead ? MonitorFileText::DriveTypeMissing
                          : !parser.FlashNoLineRead ? MonitorFileText::FlashNoMissing
                          : !SignalLineRead         ? MonitorFileText::SignalsMissing
                                                    : nullptr;
    if (missing) {
        prompt().error(QLatin1String(missing));
        return false;
    }
    // This is the only place the kept results change, and only after a complete read.
    FileSignalRows = m_rows;
    FileMeterKinds = m_kinds;
    return true;
}

bool MonitorFileReader::ReadMonitorText(TextFileReader &Reader)
{
    resetParser();
    const DriveFileParser &parser = driveFileParser();
    QString line;
    // An abort takes effect before the next line; after the last line the completeness check
    // decides.
    while (Reader.readLine(line)) {
        if (!handleLine(ParseMonitorLine(line), Reader.lineNumber()))
            return false;
        // An abort raised on the last line falls through to the completeness check.
        if (parser.FileReadAborted && !Reader.atEnd())
            return false;
    }
    return finishRead();
}

bool MonitorFileReader::ReadMonitorFile(const QString &FileName)
{
    // Only a regular file of a bounded size is read into memory: a device or a pipe could be endless.
    TextFileReader reader;
    if (!reader.open(FileName, kMaxReadableFileBytes)) {
        // An open failure gives the same message as a write failure.
        prompt().warn(QLatin1String(MonitorFileText::FileError));
        return false;
    }
    return ReadMonitorText(reader);
}

} // namespace q740
