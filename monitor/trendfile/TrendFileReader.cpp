/*
 * Parses trend recording files line by line, tracking the current section in m_section and
 * collecting signal rows, scaling, units and active flags into the TrendFile* members. It shares
 * driveFileParser() with drive file reading: that object classifies drive type and FLASH NO.
 * lines, records which were read and holds the abort flag. ParseTrendLine classifies a line,
 * handleLine turns its kind into prompts and a continue-or-stop decision, and checkLines drives
 * both, either at once through readChecked or in batches through startCheck and checkSome. A
 * successful read only marks settings pending; ApplyTrendFileSettings must follow to emit them.
 */
#include "monitor/trendfile/TrendFileReader.h"

#include "model/FileDrive.h"
#include "model/FileText.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "monitor/MonitorSignalIds.h"
#include "platform/IPrompt.h"
#include "platform/TextFile.h"

#include <QFileInfo>

#include <limits>

namespace q740 {

namespace {

// Info section limits: at most 20 lines are kept, each cut to 200 characters.
constexpr int kMaxInfoLines = 20;
constexpr int kInfoLineLength = 200;
// Data lines up to this length are skipped without a word.
constexpr int kShortDataLine = 71;
constexpr int kFieldPitch = 12;   // "Sn=" + 8 value characters + ";"
constexpr int kValueWidth = 8;
constexpr int kTimeColumn = 75;   // 0-based start of the time text after "TM="
// Full line lengths: 75 + 12 time characters + ";" gives 88, or 75 + 8 + ";" gives 84 when the
// time has no milliseconds.
constexpr int kLineWithMs = 88;
constexpr int kLineWithoutMs = 84;

// Scans "<key><digit 1..6>=<value>;" entries. A key character outside a value starts an entry
// and needs at least MinRemaining characters from itself to the end of the line; other
// characters between entries are skipped. False on a broken entry.
bool scanEntries(const QString &line, QLatin1StringView keys, int minRemaining, QStringList &values)
{
    // inValue turns on after "<key><digit>=" and off at ';', so key letters inside a value are
    // taken as value text. Example with keys "VM": "V1=-3.25;V2=0.00;" yields "-3.25" and "0.00".
    bool inValue = false;
    QString current;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inValue) {
            if (c == QLatin1Char(';')) {
                values << current;
                inValue = false;
            } else {
                current += c;
            }
            continue;
        }
        if (!keys.contains(c))
            continue;
        // Three characters are the minimum for key, digit and '='; minRemaining adds the caller's
        // stricter bound, for example 8 for scaling lines.
        if (line.size() - i < minRemaining || line.size() - i < 3)
            return false;
        const QChar digit = line[i + 1];
        if (digit < QLatin1Char('1') || digit > QLatin1Char('6') || line[i + 2] != QLatin1Char('='))
            return false;
        // Skips the digit and '='; the loop's increment then moves to the first value character.
        i += 2;
        inValue = true;
        current.clear();
    }
    // A last entry without a closing ';' is kept too, so a value may run to the end of the line.
    if (inValue)
        values << current;
    return true;
}

// Classifies a model or FLASH NO. line with the drive file's parser, in that section.
DriveLineKind classifyDriveHeaderLine(bool DriveFileParser::*section, const QString &line)
{
    // All section flags of the shared parser are cleared and only the requested one is set, so the
    // line is classified as content of that section whatever the parser's earlier state was.
    DriveFileParser &parser = driveFileParser();
    parser.InDriveTypeSection = parser.InControlModeSection = parser.InFlashNoSection = false;
    parser.InParameterSection = parser.InHeaderSection = parser.InInfoSection = false;
    parser.InProjectNameSection = parser.InUserNameSection = false;
    parser.*section = true;
    return parser.classify(line);
}

// Only the four drive header results count; any other kind, such as a blank line, is ignored.
TrendLineKind headerContentKind(DriveLineKind kind)
{
    switch (kind) {
    case dlkDriveType:
        return TrendLineKind::DriveType;
    case dlkDriveTypeError:
        return TrendLineKind::DriveTypeUnknown;
    case dlkFlashNo:
        return TrendLineKind::FlashNo;
    case dlkFlashNoError:
        return TrendLineKind::FlashNoTooLong;
    default:
        return TrendLineKind::Ignored;
    }
}

bool isFormatError(TrendLineKind kind)
{
    switch (kind) {
    case TrendLineKind::DataFormatError:
    case TrendLineKind::SignalFormatError:
    case TrendLineKind::MinimumFormatError:
    case TrendLineKind::MaximumFormatError:
    case TrendLineKind::UnitsFormatError:
    case TrendLineKind::ActiveScalingFormatError:
        return true;
    default:
        return false;
    }
}

// DataFormatError and any unlisted kind share the data line message.
const char *formatErrorText(TrendLineKind kind)
{
    switch (kind) {
    case TrendLineKind::SignalFormatError:
        return TrendFileText::SignalLineError;
    case TrendLineKind::MinimumFormatError:
        return TrendFileText::MinLineError;
    case TrendLineKind::MaximumFormatError:
        return TrendFileText::MaxLineError;
    case TrendLineKind::UnitsFormatError:
        return TrendFileText::UnitsLineError;
    case TrendLineKind::ActiveScalingFormatError:
        return TrendFileText::ActiveScalingLineError;
    default:
        return TrendFileText::DataLineError;
    }
}

} // namespace

TrendFileReader::TrendFileReader(IPrompt &Prompt)
    : m_prompt(Prompt)
{
    // Before any file named them, every slot is on the "NOT USED" row.
    TrendFileSignalRows.fill(1);
}

// Called before every read. It clears the section state, the read flags and the info lines, but
// keeps the signal rows, scales, units and active flags of an earlier file until new lines replace
// them.
void TrendFileReader::resetParser()
{
    driveFileParser().reset();
    m_section = Section::None;
    m_outOfOrder.clear();
    SignalLineRead = TrendScalingLineRead = TrendChannelLineRead = TrendUnitsRead = false;
    TrendMinLegacyValues = TrendMaxLegacyValues = false;
    TrendFileInfoLines.clear();
}

TrendLineKind TrendFileReader::parseSection(const QString &Upper)
{
    DriveFileParser &parser = driveFileParser();
    const auto enter = [this](Section section) {
        m_section = section;
        return TrendLineKind::Section;
    };
    // Only exact upper-cased section lines match; an unknown bracketed line returns Ignored and is
    // then handled as content by ParseTrendLine.
    if (Upper == QLatin1String(DriveFileSection::DriveType))
        return enter(Section::DriveType);
    if (Upper == QLatin1String(DriveFileSection::FlashNo))
        return enter(Section::FlashNo);
    if (Upper == QLatin1String(DriveFileSection::ControlMode)
        || Upper == QLatin1String(DriveFileSection::FileInfo))
        return enter(Section::Skipped);
    if (Upper == QLatin1String(DriveFileSection::Info))
        return enter(Section::Info);
    if (Upper == QLatin1String(TrendFileText::MinScaling) || Upper == QLatin1String(TrendFileText::MinValues)) {
        // The "... VALUES" variants mark older files whose limits are taken from the monitor table
        // instead of the line.
        TrendMinLegacyValues = Upper.contains(QLatin1String("VALUES"));
        return enter(Section::Minimum);
    }
    if (Upper == QLatin1String(TrendFileText::MaxScaling) || Upper == QLatin1String(TrendFileText::MaxValues)) {
        TrendMaxLegacyValues = Upper.contains(QLatin1String("VALUES"));
        return enter(Section::Maximum);
    }
    if (Upper == QLatin1String(TrendFileText::ScaleActive))
        return enter(Section::ActiveScaling);
    if (Upper == QLatin1String(TrendFileText::Units))
        return enter(Section::Units);
    const bool signalSection = Upper == QLatin1String(TrendFileText::Signals);
    const bool data = Upper == QLatin1String(TrendFileText::Data);
    if (!signalSection && !data)
        return TrendLineKind::Ignored;
    // The signals and data sections need the drive type and FLASH NO. to have been read, and data
    // also needs the signal line. Each missing item adds its own message, and m_section stays
    // unchanged when any is missing.
    m_outOfOrder.clear();
    if (!parser.FlashNoLineRead)
        m_outOfOrder << QLatin1String(TrendFileText::FlashNoBeforeSection);
    if (!parser.DriveTypeLineRead)
        m_outOfOrder << QLatin1String(TrendFileText::DriveTypeBeforeSection);
    if (data && !SignalLineRead)
        m_outOfOrder << QLatin1String(TrendFileText::SignalsBeforeData);
    if (!m_outOfOrder.isEmpty())
        return TrendLineKind::SectionOutOfOrder;
    return enter(signalSection ? Section::Signals : Section::Data);
}

TrendLineKind TrendFileReader::parseSignalLine(const QString &Line)
{
    const bool read = ForEachSignalEntry(Line, kTrendSignalCount, [this](int slot, QString value) {
        // Older files named a signal by its position: one or two digits.
        if (!value.isEmpty() && value.size() < 3 && !value[0].isLetter())
            value = SaveIdOfOlderSignalNumber(value);
        const int row = MonitorRowOfSaveId(value);
        // An id with no monitor row leaves the slot's earlier row in place, the "NOT USED" row at
        // first.
        if (row > 0)
            TrendFileSignalRows[size_t(slot - 1)] = row;
    });
    if (!read)
        return TrendLineKind::SignalFormatError;
    SignalLineRead = true;
    return TrendLineKind::SignalLine;
}

TrendLineKind TrendFileReader::parseScalingLine(const QString &Upper, bool Maximum)
{
    const TrendLineKind error = Maximum ? TrendLineKind::MaximumFormatError : TrendLineKind::MinimumFormatError;
    QStringList values;
    // Keys are checked on the upper-cased line: minima use V or M, maxima Z or A, each needing 8
    // characters from the key on. Fewer than six entries is a format error.
    if (!scanEntries(Upper, Maximum ? QLatin1StringView("ZA") : QLatin1StringView("VM"), 8, values)
        || values.size() < kTrendSignalCount)
        return error;
    const bool legacy = Maximum ? TrendMaxLegacyValues : TrendMinLegacyValues;
    TrendValues &target = Maximum ? TrendFileMaxScale : TrendFileMinScale;
    const PrmTable &table = Tables().MonitorTable;
    for (int entry = 0; entry < kTrendSignalCount; ++entry) {
        const int row = TrendFileSignalRows[size_t(entry)];
        // Legacy sections ignore the line's values and take each slot's limit from the monitor
        // table row set by the signal line, so those rows must already have been read.
        if (legacy)
            target[size_t(entry)] = Maximum ? GetSignalMaximum(table, row) : GetSignalMinimum(table, row);
        else
            target[size_t(entry)] = TextToCurrency(values[entry].trimmed(), true);
    }
    if (Maximum)
        return TrendLineKind::MaximumLine;
    // Only the minimum line sets TrendScalingLineRead.
    TrendScalingLineRead = true;
    return TrendLineKind::MinimumLine;
}

TrendLineKind TrendFileReader::parseUnitsLine(const QString &Line)
{
    QStringList values;
    if (!scanEntries(Line, QLatin1StringView("U"), 4, values) || values.size() < kTrendSignalCount)
        return TrendLineKind::UnitsFormatError;
    // Either legacy section makes the units come from the monitor table too. Line is the trimmed
    // original text, so units keep their case.
    const bool legacy = TrendMinLegacyValues || TrendMaxLegacyValues;
    for (int entry = 0; entry < kTrendSignalCount; ++entry) {
        TrendFileUnits[size_t(entry)] = legacy ? GetSignalUnitText(Tables().MonitorTable, TrendFileSignalRows[size_t(entry)], false)
                                               : values[entry];
    }
    TrendUnitsRead = true;
    return TrendLineKind::UnitsLine;
}

TrendLineKind TrendFileReader::parseActiveScalingLine(const QString &Upper)
{
    QStringList values;
    if (!scanEntries(Upper, QLatin1StringView("C"), 5, values) || values.size() < kTrendSignalCount)
        return TrendLineKind::ActiveScalingFormatError;
    // The values are parsed into a local array, so a bad value leaves the previous flags
    // untouched. A value above zero marks a slot active.
    std::array<bool, kTrendSignalCount> active{};
    for (int entry = 0; entry < kTrendSignalCount; ++entry) {
        Currency value;
        if (!TryTextToCurrency(values[entry].trimmed(), true, value))
            return TrendLineKind::ActiveScalingFormatError;
        active[size_t(entry)] = value > Currency();
    }
    TrendFileActiveScaling = active;
    TrendChannelLineRead = true;
    return TrendLineKind::ActiveScalingLine;
}

bool TrendFileReader::readDataLineBySeparators(const QString &Upper)
{
    // Fallback for lines whose fields are not at fixed columns: it needs six parts, each
    // "Sn=<number>" with n in order.
    const QStringList parts = Upper.split(QLatin1Char(';'));
    if (parts.size() < kTrendSignalCount)
        return false;
    TrendValues values{};
    for (int entry = 0; entry < kTrendSignalCount; ++entry) {
        const QString part = parts[entry].trimmed();
        const QString key = QLatin1Char('S') + QString::number(entry + 1) + QLatin1Char('=');
        if (!part.startsWith(key) || !TryTextToCurrency(part.mid(key.size()), true, values[size_t(entry)]))
            return false;
    }
    TrendFileSample = values;
    if (parts.size() > kTrendSignalCount) {
        const QString time = parts[kTrendSignalCount].trimmed();
        if (time.startsWith(QLatin1String("TM="))) {
            const QString text = time.mid(3);
            // Only a 12-character time (with milliseconds) or an 8-character time is kept; any
            // other length leaves TrendFileLastTime empty without failing the line.
            if (text.size() == 12 || text.size() == 8) {
                TrendFileLastTime = text;
                TrendFileTimeHasMs = text.size() == 12;
            }
        }
    }
    return true;
}

TrendLineKind TrendFileReader::parseDataLine(const QString &Upper)
{
    // Lines of 71 characters or fewer cannot hold six 12-character fields and are ignored without
    // a report; in longer lines every fixed index up to 71 exists.
    if (Upper.size() <= kShortDataLine)
        return TrendLineKind::Ignored;
    // Cleared first so that a line without a readable time does not keep the previous sample's
    // time.
    TrendFileLastTime.clear();
    TrendFileTimeHasMs = false;
    bool fixed = true;
    for (int entry = 0; entry < kTrendSignalCount && fixed; ++entry) {
        // Example for entry 2: at = 24, so column 24 must be 'S', column 25 '3' and column 35 ';',
        // with the value in columns 27..34.
        const int at = entry * kFieldPitch;
        fixed = Upper[at] == QLatin1Char('S') && Upper[at + 1] == QChar(u'1' + entry)
                && Upper[at + kFieldPitch - 1] == QLatin1Char(';');
    }
    TrendValues values{};
    for (int entry = 0; entry < kTrendSignalCount && fixed; ++entry)
        fixed = TryTextToCurrency(Upper.mid(entry * kFieldPitch + 3, kValueWidth), true, values[size_t(entry)]);
    if (!fixed) {
        // A value too wide for its 8 columns moves the fields after it; the separators still tell them.
        return readDataLineBySeparators(Upper) ? TrendLineKind::DataLine : TrendLineKind::DataFormatError;
    }
    TrendFileSample = values;
    // The time is taken only when the line has exactly one of the two full lengths and ends with
    // ';'; otherwise the sample is kept without a time.
    if (Upper.size() == kLineWithMs && Upper[kLineWithMs - 1] == QLatin1Char(';')) {
        TrendFileLastTime = Upper.mid(kTimeColumn, 12);
        TrendFileTimeHasMs = true;
    } else if (Upper.size() == kLineWithoutMs && Upper[kLineWithoutMs - 1] == QLatin1Char(';')) {
        TrendFileLastTime = Upper.mid(kTimeColumn, 8);
    }
    return TrendLineKind::DataLine;
}

TrendLineKind TrendFileReader::ParseTrendLine(const QString &Line)
{
    DriveFileParser &parser = driveFileParser();
    // The trimmed text is used for section tests, info lines and blank checks; the upper-cased
    // copy goes to the parsers that compare keys.
    const QString trimmed = trimBelow33(Line);
    const QString upper = asciiUpper(trimmed);
    // Section headers are tested before the current section's content rules, so a header inside
    // the data section switches sections.
    if (trimmed.startsWith(QLatin1Char('['))) {
        const TrendLineKind kind = parseSection(upper);
        if (kind != TrendLineKind::Ignored)
            return kind;
    }
    switch (m_section) {
    // Info lines are stored even when empty, because this case comes before the blank-line test.
    case Section::Info:
        if (TrendFileInfoLines.size() >= kMaxInfoLines)
            return TrendLineKind::Ignored;
        TrendFileInfoLines << trimmed.left(kInfoLineLength);
        return TrendLineKind::InfoLine;
    case Section::DriveType:
        // Drive header sections get the raw line, not the trimmed one, and blank lines go to the
        // drive parser too.
        return headerContentKind(classifyDriveHeaderLine(&DriveFileParser::InDriveTypeSection, Line));
    case Section::FlashNo:
        return headerContentKind(classifyDriveHeaderLine(&DriveFileParser::InFlashNoSection, Line));
    default:
        break;
    }
    if (trimmed.isEmpty())
        return TrendLineKind::Ignored;
    switch (m_section) {
    case Section::Signals:
        return parseSignalLine(trimmed);
    case Section::Minimum:
        return parseScalingLine(upper, false);
    case Section::Maximum:
        return parseScalingLine(upper, true);
    case Section::Units:
        return parseUnitsLine(trimmed);
    case Section::ActiveScaling:
        return parseActiveScalingLine(upper);
    case Section::Data:
        return parseDataLine(upper);
    default:
        // Lines outside any known content section are kept in FileSectionText and otherwise
        // ignored.
        parser.FileSectionText = trimmed;
        return TrendLineKind::Ignored;
    }
}

bool TrendFileReader::handleLine(TrendLineKind Kind, int LineNumber, int CountMode, int &SampleCount)
{
    DriveFileParser &parser = driveFileParser();
    IPrompt &prompt = m_prompt;
    const auto stop = [&parser] {
        parser.FileReadAborted = true;
        return false;
    };
    // Data lines are counted only in CountMode 0; other modes count nothing here.
    if (Kind == TrendLineKind::DataLine) {
        if (CountMode == 0)
            ++SampleCount;
        return true;
    }
    if (Kind == TrendLineKind::FlashNoTooLong || Kind == TrendLineKind::DriveTypeUnknown) {
        // messageDue is emitted before every prompt in this reader.
        emit messageDue();
        prompt.error(QLatin1String(Kind == TrendLineKind::FlashNoTooLong ? TrendFileText::FlashNoLineError
                                                                          : TrendFileText::DriveTypeLineError));
        // Header errors end the read and set the shared abort flag.
        return stop();
    }
    if (Kind == TrendLineKind::SectionOutOfOrder) {
        emit messageDue();
        for (const QString &message : std::as_const(m_outOfOrder))
            prompt.error(message);
        return stop();
    }
    if (isFormatError(Kind)) {
        parser.FileErrorLine = LineNumber;
        emit messageDue();
        if (prompt.show(QLatin1String(formatErrorText(Kind)) + QString::number(LineNumber) + QLatin1Char('!'),
                        PromptIcon::Question, PromptButton::Ok | PromptButton::Cancel)
            == PromptButton::Cancel)
            parser.FileReadAborted = true;
        return false;
    }
    // Every other kind, including sections, content lines and Ignored, lets the read go on.
    return true;
}

const char *TrendFileReader::missingHeaderText() const
{
    const DriveFileParser &parser = driveFileParser();
    // Checked in this order, so only the first missing item is reported.
    if (!parser.DriveTypeLineRead)
        return TrendFileText::DriveTypeMissing;
    if (!parser.FlashNoLineRead)
        return TrendFileText::VersionMissing;
    return SignalLineRead ? nullptr : TrendFileText::SignalsMissing;
}

void TrendFileReader::refuseIncomplete(const char *Missing)
{
    emit messageDue();
    m_prompt.error(QLatin1String(Missing));
}

bool TrendFileReader::finishRead()
{
    if (const char *missing = missingHeaderText()) {
        refuseIncomplete(missing);
        return false;
    }
    // A complete read only records what ApplyTrendFileSettings should emit; units and scaling are
    // offered only when their lines were read.
    m_settingsPending = true;
    m_pendingUnits = TrendUnitsRead;
    m_pendingScaling = TrendChannelLineRead;
    return true;
}

void TrendFileReader::ApplyTrendFileSettings()
{
    // Runs at most once per successful read; the pending flag is cleared before anything is
    // emitted.
    if (!m_settingsPending)
        return;
    m_settingsPending = false;
    TrendFileSlotSettings taken;
    if (m_pendingUnits)
        taken.units = TrendFileUnits;
    // An all-false array first switches every slot's special scaling off, in the same signal as
    // the units.
    if (m_pendingScaling)
        taken.specialScaling = std::array<bool, kTrendSignalCount>{};
    if (taken.units || taken.specialScaling)
        emit slotSettingsTaken(taken);
    if (m_pendingScaling) {
        // The question is asked only when the file marks at least one slot active; a no leaves all
        // slots off.
        const bool any = std::find(TrendFileActiveScaling.begin(), TrendFileActiveScaling.end(), true)
                         != TrendFileActiveScaling.end();
        // The boxes are off while the question is shown.
        if (any && m_prompt.confirm(QLatin1String(TrendFileText::SpecialScalingQuestion))) {
            TrendFileSlotSettings scaling;
            scaling.specialScaling = TrendFileActiveScaling;
            emit slotSettingsTaken(scaling);
        }
    }
}

bool TrendFileReader::readChecked(TextFileReader &Reader, int CountMode, int &SampleCount)
{
    SampleCount = 0;
    m_settingsPending = false;
    resetParser();
    TrendStep step = TrendStep::Running;
    while (step == TrendStep::Running)
        step = checkLines(Reader, std::numeric_limits<int>::max(), CountMode, SampleCount);
    return step == TrendStep::Done;
}

TrendStep TrendFileReader::checkLines(TextFileReader &Reader, int MaxLines, int CountMode, int &SampleCount)
{
    const DriveFileParser &parser = driveFileParser();
    QString line;
    for (int n = 0; n < MaxLines; ++n) {
        // The shared abort flag is tested before each line, so an abort set in handleLine ends the
        // loop.
        if (parser.FileReadAborted)
            return TrendStep::Failed;
        // End of file is the only way to Done, and only when the header checks in finishRead pass.
        if (!Reader.readLine(line))
            return finishRead() ? TrendStep::Done : TrendStep::Failed;
        if (!handleLine(ParseTrendLine(line), Reader.lineNumber(), CountMode, SampleCount))
            return TrendStep::Failed;
        // At line kMaxHeaderLines the header must be complete, so a file missing drive type, FLASH
        // NO. or signals is refused there rather than at its end.
        if (const char *missing = Reader.lineNumber() == kMaxHeaderLines ? missingHeaderText() : nullptr) {
            refuseIncomplete(missing);
            return TrendStep::Failed;
        }
        // A file is refused as soon as it passes kMaxFileLines lines.
        if (Reader.lineNumber() > kMaxFileLines) {
            emit messageDue();
            TrendFileError(m_prompt, QStringLiteral("More lines than a recording holds."));
            return TrendStep::Failed;
        }
    }
    // Running means MaxLines lines were handled and the caller may continue with another
    // checkSome.
    return parser.FileReadAborted ? TrendStep::Failed : TrendStep::Running;
}

bool TrendFileReader::OpenTrendText(IPrompt &Prompt, const QString &FileName, TextFileReader &Text)
{
    // Only a regular file of a bounded size is read into memory: a device or a pipe could be endless.
    const QFileInfo info(FileName);
    // A missing file passes this test and fails at open below, which reports its own error text.
    if (info.exists() && (!info.isFile() || info.size() > kMaxFileBytes)) {
        TrendFileError(Prompt, QStringLiteral("Not a trend recording: not a file, or too large."));
        return false;
    }
    if (!Text.open(FileName, kMaxFileBytes)) {
        // Falls back to a fixed text when the reader gives none, since TrendFileError shows
        // nothing for an empty text.
        TrendFileError(Prompt, Text.errorText().isEmpty() ? QStringLiteral("The file cannot be read.") : Text.errorText());
        return false;
    }
    return true;
}

bool TrendFileReader::startCheck(const QString &FileName, int CountMode)
{
    // Any check in progress is dropped first; the new reader is kept only if it opened.
    m_checking.reset();
    m_checkMode = CountMode;
    m_checkCount = 0;
    m_settingsPending = false;
    auto reader = std::make_unique<TextFileReader>();
    if (!OpenTrendText(m_prompt, FileName, *reader))
        return false;
    // The parser is reset only after the file opened, so a failed start leaves the earlier parse
    // state.
    resetParser();
    m_checking = std::move(reader);
    return true;
}

TrendStep TrendFileReader::checkSome(int MaxLines)
{
    if (!m_checking)
        return TrendStep::Failed;
    const TrendStep step = checkLines(*m_checking, MaxLines, m_checkMode, m_checkCount);
    // A finished or failed check releases the reader, so later checkSome calls give Failed until
    // startCheck runs again. After Done the caller still has to call ApplyTrendFileSettings.
    if (step != TrendStep::Running)
        m_checking.reset();
    return step;
}

bool TrendFileReader::CheckTrendFile(const QString &FileName, int CountMode, int &SampleCount)
{
    SampleCount = 0;
    m_settingsPending = false;
    TextFileReader reader;
    // Opens, reads and checks but applies nothing; the settings stay pending for
    // ApplyTrendFileSettings.
    return OpenTrendText(m_prompt, FileName, reader) && readChecked(reader, CountMode, SampleCount);
}

bool TrendFileReader::ReadTrendText(TextFileReader &Reader, int CountMode, int &SampleCount)
{
    if (!readChecked(Reader, CountMode, SampleCount))
        return false;
    ApplyTrendFileSettings();
    return true;
}

bool TrendFileReader::ReadTrendFile(const QString &FileName, int CountMode, int &SampleCount)
{
    if (!CheckTrendFile(FileName, CountMode, SampleCount))
        return false;
    ApplyTrendFileSettings();
    return true;
}

TrendFileResults TrendFileReader::results() const
{
    // A copy of what a read collected, to be put back later with restoreResults.
    return {TrendFileSignalRows, TrendFileMinScale, TrendFileMaxScale, TrendFileUnits, TrendFileActiveScaling};
}

void TrendFileReader::restoreResults(const TrendFileResults &Results)
{
    TrendFileSignalRows = Results.signalRows;
    TrendFileMinScale = Results.minScale;
    TrendFileMaxScale = Results.maxScale;
    TrendFileUnits = Results.units;
    TrendFileActiveScaling = Results.activeScaling;
    // Restoring also cancels any settings pending from a later read, so a following
    // ApplyTrendFileSettings does nothing.
    m_settingsPending = false;
}

} // namespace q740
