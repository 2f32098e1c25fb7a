/*
 * Plots a checked trend recording into the recorder's chart and CSV ring, switching the drive
 * selection to the recording's own first. takeFileSelection copies the model and FLASH NO. from
 * the file parser, and SelectFileModelAndVersion then applies them; it keeps a ProgramSnapshot so
 * that restoreSelection can undo the switch. checkTimes stores its result under the file's name,
 * and the next beginData of that file uses it once. Plotting either runs to the end in
 * LoadTrendFile, or runs in steps through startPlot, plotSome and finishPlot. In both cases m_run
 * holds the open text and the running date, and m_plotOpen records whether the chart's update
 * bracket is still open.
 */
#include "monitor/trend/TrendFileLoad.h"

#include "model/DriveItems.h"
#include "model/FileDrive.h"
#include "model/FlashFile.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "monitor/DayTime.h"
#include "monitor/trend/TrendUnits.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/trend/TrendChartController.h"
#include "monitor/trendfile/TrendCsvRing.h"
#include "monitor/trendfile/TrendFileReader.h"
#include "platform/IPrompt.h"
#include "platform/TextFile.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <cmath>

namespace q740 {

namespace {

// Files without milliseconds in their times are spaced 0.000001 day (86.4 ms).
constexpr TDateTime kSpacingWithoutMs = 0.000001;

// Gives false past the end of the text, so a time text that is too short makes TrendLineTimeOfDay
// give nothing instead of reading beyond it.
bool isDigitAt(const QString &text, int at)
{
    return at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9');
}

// Does no bounds check, so callers first confirm every place with isDigitAt. Example: "07" gives
// 0*10+0 = 0, then 0*10+7 = 7.
int digitsAt(const QString &text, int at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (text[at + i].unicode() - u'0');
    return value;
}

} // namespace

// The first table entry carrying the number decides: its display text, else its FlashStr, else the
// plain number. A number no entry carries, such as 123, also gives "123".
QString TrendVersionText(int softwareNumber)
{
    const TableState &tables = Tables();
    for (int i = 0; i < std::min(tables.FlashVersionCount, kMaxFlashVersions); ++i) {
        const FLASH_REC *entry = tables.FlashVersionTable[size_t(i)].get();
        if (!entry || entry->FlashNum != softwareNumber)
            continue;
        if (!entry->FlashVersionDisplay.isEmpty())
            return entry->FlashVersionDisplay;
        if (!entry->FlashStr.isEmpty())
            return entry->FlashStr;
        break;
    }
    return QString::number(softwareNumber);
}

QString TrendSwitchQuestion(const QString &fileVersion, const QString &fileModel, const QString &driveVersion,
                            const QString &driveModel)
{
    // Example: version "5.2" with model "X" gives "software 5.2 (X)"; with no model it gives
    // "software 5.2".
    const auto describe = [](const QString &version, const QString &model) {
        return model.isEmpty() ? QStringLiteral("software %1").arg(version)
                               : QStringLiteral("software %1 (%2)").arg(version, model);
    };
    // The message uses %1 twice, and QString::arg fills every %1 with the file's description.
    return QStringLiteral("This trend file was recorded with drive %1, but the drive online has %2.\n\n"
                          "Playing it back switches the program to %1: the parameter grid then shows that "
                          "version's parameters, without the drive's values.\n\n"
                          "Switch and play the file back?")
        .arg(describe(fileVersion, fileModel), describe(driveVersion, driveModel));
}

// Only the digit places 0-1, 3-4, 6-7 (and 9-11 with milliseconds) are checked. Example:
// "13:45:10:250" gives 49510250 ms, and 49510250 / 86400000 is about 0.573035 of a day. "25:00:00"
// passes the digit checks but QTime rejects it.
std::optional<double> TrendLineTimeOfDay(const QString &timeText, bool withMs)
{
    for (int at : {0, 1, 3, 4, 6, 7}) {
        if (!isDigitAt(timeText, at))
            return std::nullopt;
    }
    int ms = 0;
    if (withMs) {
        for (int at : {9, 10, 11}) {
            if (!isDigitAt(timeText, at))
                return std::nullopt;
        }
        ms = digitsAt(timeText, 9, 3);
    }
    const QTime time(digitsAt(timeText, 0, 2), digitsAt(timeText, 3, 2), digitsAt(timeText, 6, 2), ms);
    if (!time.isValid())
        return std::nullopt;
    return double(time.msecsSinceStartOfDay()) / 86400000.0;
}

TrendFileLoad::TrendFileLoad(TrendFileReader &reader, TrendChartController &chart, TrendCsvRing &csv,
                             ITrendLoadHost &loadHost, IPrompt &prompt, OscilUnitState &oscil)
    : m_reader(reader), m_chart(chart), m_csv(csv), m_loadHost(loadHost), m_prompt(prompt), m_oscil(oscil)
{
}

void TrendFileLoad::setTableRebuild(TableRebuild rebuild)
{
    m_rebuild = std::move(rebuild);
}

// Must run before SelectFileModelAndVersion, which reads only these copies.
void TrendFileLoad::takeFileSelection()
{
    const DriveFileParser &parser = driveFileParser();
    m_fileFlashNumber = parser.FileFlashNumber;
    m_fileModelCode = parser.FileDriveModelCode;
}

// ---- Selection -------------------------------------------------------------------------------

bool TrendFileLoad::SelectFileModelAndVersion(bool Interactive)
{
    // Reset first, so selectionSwitched reports true only when this call switches.
    m_before.reset();
    // 1.
    ResetCurrentMaxima();
    // Slot and scale labels are reset even when no switch follows.
    for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
        m_chart.setSlotLabel(slot, QString::number(slot) + QLatin1Char(':'));
        m_chart.setScaleLabel(slot, QLatin1String(TrendChartText::NoValue));
    }
    DriveState &drive = driveState();
    // The file's model and number are recorded before the early return, so they are set in every
    // case.
    drive.FileFlashNumber = m_fileFlashNumber;
    drive.FileDriveModelCode = m_fileModelCode;
    // 2.
    if (m_fileModelCode == drive.DriveModelCode && m_fileFlashNumber == drive.SelectedFlashNo)
        return true;
    // 3.
    const TableState &tables = Tables();
    // version is the index into FlashVersionTable of the first entry with the file's FLASH NO.,
    // not the number itself.
    int version = -1;
    for (int i = 0; i < std::min(tables.FlashVersionCount, kMaxFlashVersions) && version < 0; ++i) {
        const FLASH_REC *entry = tables.FlashVersionTable[size_t(i)].get();
        if (entry && entry->FlashNum == m_fileFlashNumber)
            version = i;
    }
    if (version < 0) {
        if (Interactive)
            m_prompt.warn(QLatin1String(TrendLoadText::VersionNotSupported));
        return false;
    }
    // FindModelIndex returning 0 means no model; the stored indexes are 0-based, hence model - 1.
    const int model = FindModelIndex(m_fileModelCode, 0);
    if (model == 0) {
        if (Interactive)
            m_prompt.warn(QLatin1String(TrendLoadText::ModelNotSupported));
        return false;
    }
    // Asked before the save offer and before the snapshot, so declining either one leaves nothing
    // captured and nothing changed.
    if (!confirmSwitchFromDrive(version))
        return false;
    // The switch puts every program value back to the new selection's defaults.
    if (!m_loadHost.offerSaveBeforeReplace())
        return false;

    // 4.
    OscilUnitState &oscil = m_oscil;
    // Captured before any field below is written; the oscil unit's signal-list version is kept
    // beside it for restoreSelection.
    m_before = ProgramSnapshot::capture();
    m_signalVersionBefore = oscil.LastSignalVersionIndex;
    drive.SoftwareVersionIndex = version;
    oscil.LastSignalVersionIndex = quint16(version);
    drive.SelectionVersionIndex = version;
    drive.SelectedFlashNo = m_fileFlashNumber;
    drive.DriveModelIndex = model - 1;
    drive.SelectionModelIndex = model - 1;
    drive.DriveModelCode = m_fileModelCode;
    ResetCurrentMaxima();
    // A failed rebuild puts the old selection back at once.
    if (!RebuildTrendTables()) {
        restoreSelection();
        return false;
    }
    // 5. A version beyond the built-in ones takes its definitions from its flash file.
    if (version > tables.LastFlashVersionIndex) {
        // Needed only for indexes past the built-in versions; a failure undoes the switch even
        // though the tables were already rebuilt.
        if (!LoadFlashFile(FlashFileName(m_fileFlashNumber), Tables().ParameterTable, 1, m_prompt)) {
            if (Interactive)
                m_prompt.warn(QLatin1String(TrendLoadText::FlashFileFailed));
            restoreSelection();
            return false;
        }
        // Emitted again because the flash file changed the parameter table after the rebuild's own
        // signal.
        emit signalListsChanged();
    }
    return true;
}

bool TrendFileLoad::confirmSwitchFromDrive(int versionIndex)
{
    const std::optional<TrendOnlineDrive> drive = m_onlineDrive;
    // Back to the drive's own version and model needs no question.
    if (!drive || (drive->softwareNumber == m_fileFlashNumber && drive->modelCode == m_fileModelCode))
        return true;
    // A missing entry falls back to the bare FLASH NO.
    const FLASH_REC *entry = Tables().FlashVersionTable[size_t(versionIndex)].get();
    const QString fileVersion = entry ? TrendVersionText(entry->FlashNum) : QString::number(m_fileFlashNumber);
    // The models are named only where they differ.
    const bool otherModel = drive->modelCode != m_fileModelCode;
    const QString question =
        TrendSwitchQuestion(fileVersion, otherModel ? GetModelName(m_fileModelCode) : QString(),
                            TrendVersionText(drive->softwareNumber), otherModel ? GetModelName(drive->modelCode) : QString());
    // Cancel is the default button, and only Ok lets the switch go on.
    return m_prompt.show(question, PromptIcon::Warning, PromptButton::Ok | PromptButton::Cancel, {},
                         PromptButton::Cancel)
        == PromptButton::Ok;
}

bool TrendFileLoad::RebuildTrendTables()
{
    // The flag is cleared whether or not the build succeeds.
    projectState().ProjectModified = false;
    const bool built = m_rebuild ? m_rebuild() : BuildAllTables(1, m_prompt);
    if (built)
        emit signalListsChanged();
    return built;
}

void TrendFileLoad::restoreSelection()
{
    // Without a snapshot (no switch, or already restored) this does nothing.
    if (!m_before)
        return;
    m_before->restoreWithViews();
    m_oscil.LastSignalVersionIndex = m_signalVersionBefore;
    // Dropped after use, so selectionSwitched then reports false.
    m_before.reset();
    emit signalListsChanged();
}

// ---- Times -----------------------------------------------------------------------------------

TrendTimeCheck TrendFileLoad::CheckTrendTimes(const QString &FileName, int Last)
{
    TrendTimeCheck check;
    TextFileReader text;
    // A failed open gives errorLine 0, and checkTimes then shows no line message.
    if (!TrendFileReader::OpenTrendText(m_prompt, FileName, text)) {
        check.ok = false;
        return check;
    }
    // Parser state from an earlier read would otherwise carry into this pass.
    m_reader.resetParser();
    std::optional<double> previous;
    int i = 0;
    QString line;
    while (text.readLine(line)) {
        if (m_reader.ParseTrendLine(line) != TrendLineKind::DataLine)
            continue;
        // i counts data lines only; header and other lines are not numbered.
        ++i;
        const bool withMs = m_reader.TrendFileTimeHasMs;
        // Without milliseconds only the first line's time counts (the others are spaced from it).
        if (!withMs && (i > 1 || m_reader.TrendFileLastTime.isEmpty()))
            continue;
        // A bad time past Last is skipped; one within Last refuses the file with its text line
        // number.
        const std::optional<double> time = TrendLineTimeOfDay(m_reader.TrendFileLastTime, withMs);
        if (!time) {
            if (i > Last)
                continue;
            check.ok = false;
            check.errorLine = text.lineNumber();
            return check;
        }
        // Example: 23:58 (about 0.9986) followed by 00:01 (about 0.0007) counts one midnight.
        if (withMs && previous && *previous > *time)
            ++check.midnights;
        // previous moves only on valid times that carry milliseconds.
        if (withMs)
            previous = time;
    }
    return check;
}

bool TrendFileLoad::checkTimes(const QString &FileName, int Last)
{
    m_checked = CheckTrendTimes(FileName, Last);
    // The result is kept under the file's name only when ok, so a failed check is redone on the
    // next load.
    m_checkedFile = m_checked.ok ? FileName : QString();
    // errorLine 0 means the file did not open, so no line message is shown.
    if (!m_checked.ok && m_checked.errorLine > 0)
        m_prompt.error(QLatin1String(TrendFileText::DataLineError) + QString::number(m_checked.errorLine)
                       + QLatin1Char('!'));
    return m_checked.ok;
}

TDateTime TrendFileLoad::fileStartDate(const QString &FileName, int midnights) const
{
    // The recording's file is last written with its last line.
    const QDateTime written = QFileInfo(FileName).lastModified();
    // Falls back to today's date when the file has no valid last-write time.
    const QDate date = written.isValid() ? written.date() : QDate::currentDate();
    // Midnight of the written day, less the crossings. Example: written on day D with 2 midnights
    // crossed gives a start of D-2.
    return std::floor(DayTimeFromDateTime(QDateTime(date, QTime(0, 0)))) - midnights;
}

// ---- Plotting --------------------------------------------------------------------------------

bool TrendFileLoad::LoadTrendFile(const QString &FileName)
{
    // Runs the stepped plot to its end in one call.
    if (!startPlot(FileName))
        return false;
    TrendStep step = TrendStep::Running;
    while (step == TrendStep::Running)
        step = plotSome(std::numeric_limits<int>::max());
    // The chart is kept only when the run reached Done.
    return finishPlot(step == TrendStep::Done);
}

bool TrendFileLoad::startPlot(const QString &FileName)
{
    m_chart.Osc1_ClearData();
    // Clamped to the chart's sample limit.
    TrendFileSampleTotal = std::min(TrendFileSampleTotal, kTrendMaxSamples);
    m_chart.chart().setNextIndex(0);
    // Zero or fewer samples: warned, and the bracket is never opened, so m_plotOpen stays false.
    if (TrendFileSampleTotal <= 0) {
        m_prompt.warn(QLatin1String(TrendLoadText::NoInformation));
        return false;
    }
    m_chart.Osc1_BeginUpdate();
    // Tells finishPlot that there is a bracket to close, so it is closed once.
    m_plotOpen = true;
    m_chart.Osc1_ClearData();
    m_csv.ResetCsvBuffer();
    m_csv.TrendCsvCount = 0;
    // startPlot still returns true. With m_run empty, plotSome gives Failed, and finishPlot clears
    // the chart and closes the bracket.
    if (!beginData(FileName, 1, TrendFileSampleTotal))
        m_run.reset();
    return true;
}

TrendStep TrendFileLoad::plotSome(int MaxLines)
{
    // Without a run there is nothing to read, so the plot counts as failed.
    return m_run ? plotLines(MaxLines) : TrendStep::Failed;
}

bool TrendFileLoad::finishPlot(bool Plotted)
{
    // The run and its open text are freed even when no bracket was open.
    m_run.reset();
    if (!m_plotOpen)
        return false;
    m_plotOpen = false;
    // An incomplete plot leaves no partial curves behind.
    if (!Plotted)
        m_chart.Osc1_ClearData();
    m_chart.Osc1_EndUpdate();
    return Plotted;
}

bool TrendFileLoad::LoadTrendData(const QString &FileName, int First, int Last)
{
    // Opens no bracket and clears nothing; the caller provides both.
    if (!beginData(FileName, First, Last))
        return false;
    TrendStep step = TrendStep::Running;
    while (step == TrendStep::Running)
        step = plotLines(std::numeric_limits<int>::max());
    return step == TrendStep::Done;
}

bool TrendFileLoad::beginData(const QString &FileName, int First, int Last)
{
    // Dropped first, so a refused begin leaves neither a run nor an old first view.
    m_run.reset();
    m_firstView.reset();
    // 1.
    const auto &rows = m_reader.TrendFileSignalRows;
    // No slot is bound to a signal row, so there is nothing to plot.
    if (std::none_of(rows.begin(), rows.end(), [](int row) { return row > 0; }))
        return false;
    // The times first (unless just checked): a time that is no time refuses the file before
    // anything is plotted, and the midnights the recording crossed give the day it started.
    if (m_checkedFile != FileName && !checkTimes(FileName, Last))
        return false;
    // The stored check is used once: clearing its file name makes the next load check the times
    // again.
    const int midnights = m_checked.midnights;
    m_checkedFile.clear();
    auto run = std::make_unique<PlotRun>();
    // 2.
    run->date = fileStartDate(FileName, midnights);
    // Starting previous at the date keeps the first line from counting as a midnight.
    run->previous = run->date;
    run->first = First;
    run->last = Last;
    // 3.
    if (!TrendFileReader::OpenTrendText(m_prompt, FileName, run->text))
        return false;
    // The time check read the file with the same parser, so its state is reset again.
    m_reader.resetParser();
    // Stored only once the open has succeeded.
    m_run = std::move(run);
    return true;
}

TrendStep TrendFileLoad::plotLines(int MaxLines)
{
    PlotRun &run = *m_run;
    const auto &rows = m_reader.TrendFileSignalRows;
    const DriveFileParser &parser = driveFileParser();
    StripChartModel &chart = m_chart.chart();
    const TDateTime span = m_oscil.TrendTimeSpan;
    // At least 1, so the progress division never divides by zero.
    const int total = std::max(1, TrendFileSampleTotal);
    QString line;
    for (int n = 0; n < MaxLines; ++n) {
        // Checked before each read, and again after the progress signal, since the load window's
        // Abort can set it while that signal is handled.
        if (parser.FileReadAborted)
            return TrendStep::Failed;
        if (!run.text.readLine(line))
            return TrendStep::Done;
        if (m_reader.ParseTrendLine(line) != TrendLineKind::DataLine)
            continue;
        // 4.
        const int i = ++run.index;
        emit progressChanged(int(std::lround(double(i) / total * 100.0)));
        if (parser.FileReadAborted)
            return TrendStep::Failed;
        // Lines before First are counted but not plotted; passing Last ends the run as Done.
        if (i < run.first)
            continue;
        if (i > run.last)
            return TrendStep::Done;
        // 5.
        TDateTime time = 0.0;
        if (m_reader.TrendFileTimeHasMs) {
            const double timeOfDay = TrendLineTimeOfDay(m_reader.TrendFileLastTime, true).value_or(0.0);
            // Example: previous D+0.999 and a time of day of 0.001 gives D+0.001 < previous, so
            // date becomes D+1 and the time D+1.001.
            if (run.previous > run.date + timeOfDay)
                run.date += 1.0; // midnight passed
            time = run.date + timeOfDay;
            run.previous = time;
        } else {
            // Without milliseconds only the first plotted line's time is read, and it stays 0 when
            // that line has no time text.
            if (i == run.first && !m_reader.TrendFileLastTime.isEmpty())
                run.spacedStart = TrendLineTimeOfDay(m_reader.TrendFileLastTime, false).value_or(0.0);
            time = run.spacedStart + run.date + (i - 1) * kSpacingWithoutMs;
        }
        // 6.
        if (i == run.first) {
            // The view spans TrendTimeSpan from the first sample, and the first view is read back
            // from the axis as the chart set it.
            chart.setXRange(time, time + span);
            m_firstView = TrendFileView{chart.xAxis().minimum, chart.xAxis().maximum};
        }
        // Set only when line Last itself is reached.
        if (i == run.last)
            TrendFileEndTime = time;
        // 7.
        if (!chart.addSample(time).ok())
            return TrendStep::Failed;
        // 8.
        for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
            // Slots are 1-based and the reader's arrays 0-based.
            const size_t s = size_t(slot - 1);
            // Slots without a bound row are skipped.
            if (rows[s] <= 0)
                continue;
            const Currency value = m_reader.TrendFileSample[s];
            const TrendChartSettings &settings = m_chart.settings();
            // The raw value over kFixedPointScale gives the real value. The signal can be emitted
            // for each sample above the axis.
            if (settings.realValues && double(value.raw()) / double(kFixedPointScale) > chart.yAxis().maximum
                && !settings.autoScaling)
                emit scaleExceeded();
            m_chart.Plot_Array(0, m_reader.TrendFileMinScale[s], m_reader.TrendFileMaxScale[s], value, slot, 1);
        }
        // 9. The ring keeps each sample with the time it is plotted at.
        m_csv.AppendCsvSample(m_reader.TrendFileSample, DateTimeFromDayTime(time));
        // 10.
        if (chart.nextIndex() > kTrendMaxSamples - 1)
            chart.setNextIndex(0);
    }
    // MaxLines counts every line read, not only data lines, so a step can plot fewer than MaxLines
    // samples.
    return TrendStep::Running;
}

} // namespace q740
