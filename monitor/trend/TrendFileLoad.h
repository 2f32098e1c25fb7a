#pragma once

// Loading a trend recording for playback, once the reader has checked it: the drive model and
// software version switched to the file's (with a drive online only when the user agrees, the
// project offered for saving first, and the old selection given back when the switch cannot be
// completed), the times of the data lines checked
// and turned into points in time, and every sample plotted into the recorder's chart and kept in
// the CSV ring. At most 50000 samples are loaded. Messages go through the prompt service.

#include "foundation/KroShared.h"
#include "model/ProgramSnapshot.h"
#include "monitor/trendfile/TrendFileFormat.h"
#include "monitor/trendfile/TrendFileReader.h"
#include "platform/TextFile.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct OscilUnitState;

namespace q740 {

class IPrompt;
class TrendChartController;
class TrendCsvRing;
class TrendFileReader;

namespace TrendLoadText {
inline constexpr const char *NoData = "File contains no data.";
inline constexpr const char *NoInformation = "DATA FILE CONTAINS NO INFORMATION!";
inline constexpr const char *VersionNotSupported = "Software Version not supported by program.";
inline constexpr const char *ModelNotSupported = "Q740 type not supported by program.";
inline constexpr const char *FlashFileFailed = "Unable to activate selected flash file.";
inline constexpr const char *LoadEvent = "Trend Recorder: Load playback file, ";
} // namespace TrendLoadText

// The drive the program is online with, as the link found it.
struct TrendOnlineDrive
{
    int softwareNumber = -1; // FLASH NO.
    int modelCode = -1;
};

// The question before a recording of another software version (or model) replaces the program's
// selection while a drive is online: it names the file's version and the drive's, and their models
// when given (where they differ).
QString TrendSwitchQuestion(const QString &fileVersion, const QString &fileModel, const QString &driveVersion,
                            const QString &driveModel);
// The software version a FLASH NO. is shown as (its version's display text; the number when the
// program has no such version).
QString TrendVersionText(int softwareNumber);

// The one thing the loader cannot do without the program around the recorder: the project
// belongs to the application, which alone can offer to save it (with its own dialog and save
// command) before a new drive selection replaces its values. Everything else the loader changes
// in the window it sends as signals.
class ITrendLoadHost
{
public:
    virtual ~ITrendLoadHost() = default;

    // Offers to save the project before a new selection replaces its values: true to go on.
    virtual bool offerSaveBeforeReplace() = 0;
};

// The chart's x range at the first sample of a loaded recording (its first view).
struct TrendFileView
{
    TDateTime minimum = 0.0;
    TDateTime maximum = 0.0;
};

// The time of day of a data line's time text: hh:mm:ss:zzz with milliseconds, hh:mm:ss without;
// the separators are not looked at. Nothing when a digit place holds another character or the
// digits form no valid time.
std::optional<double> TrendLineTimeOfDay(const QString &timeText, bool withMs);

// What a look over the data lines' times found.
struct TrendTimeCheck
{
    bool ok = true;
    int errorLine = 0;  // the file's line with a time that is no time
    int midnights = 0;  // how often the time of day went back
};

class TrendFileLoad : public QObject
{
    Q_OBJECT

public:
    // The table build for the selection in driveState(); BuildAllTables(1) unless replaced.
    using TableRebuild = std::function<bool()>;

    // oscil: the trend recorder's unit state (its signal lists' version and time span).
    TrendFileLoad(TrendFileReader &reader, TrendChartController &chart, TrendCsvRing &csv, ITrendLoadHost &loadHost,
                  IPrompt &prompt, OscilUnitState &oscil);

    void setTableRebuild(TableRebuild rebuild);
    // The drive online (nothing while offline), handed in before a load switches the selection.
    void setOnlineDrive(std::optional<TrendOnlineDrive> drive) { m_onlineDrive = drive; }
    // The first view of the plot last started (nothing until its first sample is plotted); the
    // playback keeps it for its rewind and time-span commands.
    std::optional<TrendFileView> firstView() const { return m_firstView; }

    // Takes the model and FLASH NO. the reader found (before another classification resets them).
    void takeFileSelection();
    // Switches the drive selection to the file's model and version when they differ; false when
    // the file cannot be played back with the program's tables (said when Interactive), or the
    // user declined the switch away from the online drive's version (asked whenever a drive is
    // online) or cancelled the save offer. Whatever fails, the selection, tables and project are
    // as they were.
    bool SelectFileModelAndVersion(bool Interactive);
    // The tables rebuilt for the selection now in driveState() and the signal boxes refilled.
    bool RebuildTrendTables();
    // Puts the selection of before the last switch back (a load that did not complete).
    void restoreSelection();
    // True when the last SelectFileModelAndVersion changed the selection.
    bool selectionSwitched() const { return m_before.has_value(); }

    // Looks over the first Last data lines: every time must be a time, and the times of day going
    // back count the midnights the recording crossed.
    TrendTimeCheck CheckTrendTimes(const QString &FileName, int Last);
    // CheckTrendTimes with its message ("Error Trend Recorder data , line : n!") for a time that
    // is no time; the result serves the next LoadTrendData of the file.
    bool checkTimes(const QString &FileName, int Last);

    // Clears the chart and plots the file's samples (at most 50000); false (chart cleared) when
    // the plot did not complete.
    bool LoadTrendFile(const QString &FileName);
    // Plots data lines First..Last (1-based) and stores them in the CSV ring.
    bool LoadTrendData(const QString &FileName, int First, int Last);

    // LoadTrendFile a few lines at a time, so that the window's event loop runs between the steps
    // (its load window's Abort sets the parser's FileReadAborted). startPlot clears the chart and
    // opens the update bracket (false: nothing to plot, said, bracket closed); each plotSome plots
    // at most MaxLines further lines; finishPlot closes the bracket, the chart cleared when the
    // plot did not complete.
    bool startPlot(const QString &FileName);
    TrendStep plotSome(int MaxLines);
    bool finishPlot(bool Plotted);

    int TrendFileSampleTotal = 0;
    // The time of the last sample plotted (negative: none).
    TDateTime TrendFileEndTime = -1.0;

signals:
    // The share of the plot done, 0 to 100 (the load window's bar).
    void progressChanged(int percent);
    // A value above the y axis was plotted in actual values while automatic scaling was off:
    // "Automatic Scaling", "Maximum Adjust Enabled" and "Minimum Adjust Enabled" go on.
    void scaleExceeded();
    // The selection in force changed: the six signal boxes are filled for it (list signals left
    // out) with the first item selected in each.
    void signalListsChanged();

private:
    // Online, asks before the selection leaves the drive's version for the file's; true to go on.
    bool confirmSwitchFromDrive(int versionIndex);
    // The plot under way: the file's text from its first data line, and where it stands.
    struct PlotRun
    {
        TextFileReader text;
        int first = 1;
        int last = 0;
        int index = 0; // data lines classified so far
        TDateTime date = 0.0;
        TDateTime previous = 0.0;
        TDateTime spacedStart = 0.0;
    };
    // Opens a plot of data lines First..Last; false when there is nothing to plot.
    bool beginData(const QString &FileName, int First, int Last);
    // Up to MaxLines lines of the plot under way.
    TrendStep plotLines(int MaxLines);

    // The date the recording started: its file's last-write date (now when there is none), less
    // the midnights it crossed.
    TDateTime fileStartDate(const QString &FileName, int midnights) const;

    TrendFileReader &m_reader;
    TrendChartController &m_chart;
    TrendCsvRing &m_csv;
    ITrendLoadHost &m_loadHost;
    IPrompt &m_prompt;
    OscilUnitState &m_oscil;
    TableRebuild m_rebuild;
    std::optional<TrendOnlineDrive> m_onlineDrive;
    std::optional<TrendFileView> m_firstView;
    // The file whose times were checked last, and what the check found.
    QString m_checkedFile;
    TrendTimeCheck m_checked;
    quint16 m_fileFlashNumber = 0;
    int m_fileModelCode = 0;
    // The selection, tables and project of before the last switch, and the version the signal
    // boxes were filled for then.
    std::optional<ProgramSnapshot> m_before;
    std::unique_ptr<PlotRun> m_run;
    bool m_plotOpen = false; // the chart's update bracket of the plot under way
    quint16 m_signalVersionBefore = 0;
};

} // namespace q740
