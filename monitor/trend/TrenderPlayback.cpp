/*
 * Loads recorded trend files into the trend window and moves through them once they are shown. A
 * load is split into two phases driven by zero-delay single-shot timers: OpenTrendFile starts the
 * file check, loadStep checks kLinesPerStep lines per step, afterRead accepts or refuses the data
 * and calls beginPlot, then loadStep plots in the same steps until finishPlot. finishOpen ends
 * each load that reaches a step, restoring the caption and the reader's results when the load
 * fails and enabling the controls again. m_phase, m_interactiveLoad, m_captionChanged,
 * m_captionBefore and m_shownBefore carry the load's state between these calls. After loading, the
 * step buttons, the playback bar and Timer1 scroll the chart, and Timer1 also drives the clock and
 * the blinking indicators.
 */
#include "monitor/trend/TrenderPlayback.h"

#include "foundation/KroUiHelper.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "model/FileDrive.h"
#include "model/VarDriveEdit.h"
#include "model/VarDriveState.h"
#include "monitor/ColourSwatch.h"
#include "monitor/DayTime.h"
#include "monitor/trend/TrendUnits.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TLoadTrendWindow.h"
#include "monitor/trend/TOscTransfer.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderReport.h"
#include "monitor/trend/TrendPlayback.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <exception>

namespace q740 {

// The loader is given this object, so its progress, scale and signal-list signals arrive here.
// m_chooseSource opens the source dialog by default; PlaybackClick treats an empty chooser as
// source 0 and does nothing.
TrenderPlayback::TrenderPlayback(TTrender &window, DriveSession &session, IPrompt &prompt)
    : m_window(window), m_session(session), m_prompt(prompt),
      m_load(window.player(), window.chartRules(), window.csvRing(), *this, prompt, window.oscilUnit()),
      m_now(NowDayTime)
{
    TrenderLayout &ui = m_window.controls();
    // Playback asks for its source and its file: right after the step on the line when one is on it.
    connect(ui.PlayBack1, &QPushButton::clicked, this, window.clicks().slot("PlayBack", [this] { PlaybackClick(); }));
    connect(ui.FastReverse1, &QToolButton::clicked, this, &TrenderPlayback::FASTREVERSE);
    connect(ui.Reverse1, &QToolButton::clicked, this, &TrenderPlayback::REVNORMAL);
    connect(ui.AutomaticPlayback1, &QToolButton::clicked, this, &TrenderPlayback::AUTOMATIC);
    connect(ui.Forward1, &QToolButton::clicked, this, &TrenderPlayback::FWDNORMAL);
    connect(ui.FastForward1, &QToolButton::clicked, this, &TrenderPlayback::FASTFORWARD);
    connect(ui.PLAYBACKBAR, &QScrollBar::valueChanged, this, &TrenderPlayback::PLAYBACKBARChange);
    // Timer1 is the clock tick and also paces automatic playback, so Timer1Timer changes its
    // interval on every tick.
    connect(ui.Timer1, &QTimer::timeout, this, &TrenderPlayback::Timer1Timer);
    connect(&m_load, &TrendFileLoad::progressChanged, this, &TrenderPlayback::setLoadProgress);
    connect(&m_load, &TrendFileLoad::scaleExceeded, this, &TrenderPlayback::switchOnAutomaticScaling);
    connect(&m_load, &TrendFileLoad::signalListsChanged, this, &TrenderPlayback::RefillTrendSignalBoxes);
    m_chooseSource = [this] {
        TOscTransfer dialog(&m_window);
        return dialog.ChooseTrendSource();
    };
}

TrenderPlayback::~TrenderPlayback() = default;

// ---- Loading ---------------------------------------------------------------------------------

void TrenderPlayback::PlaybackClick()
{
    // Source 1 plays the temporary recording in the recording folder and source 2 asks for a file.
    // Any other value, including 0, returns without loading.
    const int source = m_chooseSource ? m_chooseSource() : 0;
    if (source == 1) {
        const QString file = QDir(m_window.recordingFolder()).filePath(QLatin1String(TrenderText::RecordingTempFile));
        if (QFileInfo::exists(file))
            OpenTrendFile(file, true);
        else
            m_prompt.inform(QLatin1String(TrendPlaybackText::NoRecording));
        return;
    }
    if (source != 2)
        return;
    FileDialogRequest request;
    request.title = QLatin1String(TrendPlaybackText::OpenTitle);
    request.filter = QLatin1String(TrendPlaybackText::OpenFilter);
    request.fileName = QLatin1String(TrendPlaybackText::OpenName);
    const QString file = m_prompt.openFileName(request);
    // An empty name from the file prompt opens nothing.
    if (!file.isEmpty())
        OpenTrendFile(file, true);
}

void TrenderPlayback::OpenTrendFile(const QString &FileName, bool Interactive)
{
    // A second request during a load is ignored, because both loads would share m_phase, the saved
    // caption and the saved results.
    if (loading())
        return;
    TrenderLayout &ui = m_window.controls();
    TrendFileWriter &writer = m_window.recorder();
    TrendFileReader &reader = m_window.player();
    // 1. The demonstration stops (the window shows its settings again); automatic playback ends.
    // It stops as "Trender Off" stops it: a recorder still counted as running would keep the show
    // from restoring the selection.
    if (ui.DemoTimer->isActive()) {
        m_window.reportCommands().demo().Stop();
        m_window.FormShow();
    }
    // HOME runs while AutoPlaybackOn is still true; the flag is cleared only after it.
    if (m_state.AutoPlaybackOn)
        m_window.HOME();
    // 2.
    m_state.AutoPlaybackOn = false;
    reader.TrendFileTimeHasMs = false;
    // These controls stay disabled until finishOpen calls enableAfterLoad, and that happens on
    // every path that ends a load.
    disableForLoad();
    // 3. An armed recording ends with its file.
    if (writer.TrendRecording) {
        writer.CloseTrendFile();
        writer.TrendRecording = false;
        ui.Recording_Off1->setEnabled(false);
        ui.Recording1->setEnabled(true);
        m_window.EnableLongTermControls(true);
    }
    // 4.
    m_interactiveLoad = Interactive;
    m_fileName = FileName;
    m_captionChanged = false;
    if (Interactive)
        ShowLoadWindow();
    writer.TrendStopRequested = false;

    // 5. A read that fails has said why; one the user aborted needs no word. The file's units and
    // scaling reach the window only once the file is taken; until then the recording on display
    // keeps what describes it.
    m_shownBefore = reader.results();
    // When startCheck fails, no step is scheduled. afterRead(false) reports "no data" unless the
    // user aborted, then calls finishOpen(false).
    if (!reader.startCheck(FileName, 0)) {
        afterRead(false);
        return;
    }
    m_phase = LoadPhase::Reading;
    scheduleLoadStep();
}

void TrenderPlayback::scheduleLoadStep()
{
    // Each step is queued on the event loop, so the window keeps working between chunks. Because
    // this object is the context, a queued step is dropped if the object is destroyed.
    QTimer::singleShot(0, this, &TrenderPlayback::loadStep);
}

void TrenderPlayback::loadStep()
{
    if (m_phase == LoadPhase::Reading) {
        // checkSome returns Running until the check stops. Done passes true to afterRead, and any
        // other result counts as a failed read.
        const TrendStep step = m_window.player().checkSome(kLinesPerStep);
        if (step == TrendStep::Running)
            scheduleLoadStep();
        else
            afterRead(step == TrendStep::Done);
    } else if (m_phase == LoadPhase::Plotting) {
        const TrendStep step = m_load.plotSome(kLinesPerStep);
        if (step == TrendStep::Running) {
            scheduleLoadStep();
            return;
        }
        // finishPlot can still turn a Done plot into a failure, so its result decides the restore
        // below.
        const bool loaded = finishPlot(step == TrendStep::Done);
        if (!loaded) {
            // A load that did not complete leaves the selection it found.
            m_window.chartRules().TrendFileLoaded = false;
            m_load.restoreSelection();
        }
        finishOpen(loaded);
    }
}

void TrenderPlayback::afterRead(bool read)
{
    TrendFileReader &reader = m_window.player();
    // A failed read counts as zero samples, so hasData is false for it.
    const int count = read ? reader.checkedSampleCount() : 0;
    const bool aborted = driveFileParser().FileReadAborted;
    const bool hasData = read && count > 0;
    const bool interactive = m_interactiveLoad;
    m_phase = LoadPhase::Idle;
    if (hasData)
        m_load.takeFileSelection();
    // A time that is no time refuses the file before the selection or the chart change.
    if (hasData && m_load.checkTimes(m_fileName, std::min(count, kTrendMaxSamples))) {
        // 6.
        m_captionBefore = m_window.windowTitle();
        m_captionChanged = true;
        // The caption shows the file's modification date, or today's date when the file system
        // gives no valid time.
        const QDateTime written = QFileInfo(m_fileName).lastModified();
        const QDate date = written.isValid() ? written.date() : QDate::currentDate();
        m_window.setWindowTitle(QLatin1String(TrenderText::Caption) + QStringLiteral(" : ")
                                + QFileInfo(m_fileName).fileName() + QStringLiteral(" : ")
                                + RecorderDateText(date));
        m_session.LogEvent(QLatin1String(TrendLoadText::LoadEvent) + m_fileName);
        // 7.
        m_load.setOnlineDrive(onlineDrive());
        // A refused model or version also goes to finishOpen(false), which restores the caption
        // set just above.
        if (m_load.SelectFileModelAndVersion(interactive)) {
            reader.ApplyTrendFileSettings();
            if (interactive)
                ShowLoadWindow();
            m_window.chartRules().TrendFileLoaded = true;
            // The playback bar runs to the last sample plotted.
            m_load.TrendFileSampleTotal = std::min(count, kTrendMaxSamples);
            if (beginPlot()) {
                m_phase = LoadPhase::Plotting;
                scheduleLoadStep();
                return;
            }
            // A plot that cannot start still goes through finishPlot so the controls come back,
            // then drops the file's selection.
            finishPlot(false);
            m_window.chartRules().TrendFileLoaded = false;
            m_load.restoreSelection();
        }
    } else if (!hasData && !aborted) {
        if (interactive)
            HideLoadWindow();
        m_prompt.inform(QLatin1String(TrendLoadText::NoData));
    }
    // Every path that does not start plotting ends here as a failed load.
    finishOpen(false);
}

void TrenderPlayback::finishOpen(bool loaded)
{
    m_phase = LoadPhase::Idle;
    // On failure, the caption is restored only if afterRead replaced it, and the reader's results
    // go back to the snapshot taken before startCheck.
    if (!loaded) {
        if (m_captionChanged)
            m_window.setWindowTitle(m_captionBefore);
        m_window.player().restoreResults(m_shownBefore);
    }
    m_captionChanged = false;
    // 8.
    if (m_interactiveLoad)
        HideLoadWindow();
    m_interactiveLoad = false;
    enableAfterLoad();
    // Emitted once per load that reaches a step, whether it succeeded or failed.
    emit trendFileOpened(loaded);
}

bool TrenderPlayback::beginPlot()
{
    TrenderLayout &ui = m_window.controls();
    TrendFileReader &reader = m_window.player();
    // 1.
    ui.CLEAR1->setEnabled(false);
    ui.OSC1->model().setMode(StripChartMode::Plot);
    // 2. The file's signals in the boxes and on the chart channels.
    for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
        const size_t i = size_t(slot - 1);
        SelectComboTag(ui.Signal[i], reader.TrendFileSignalRows[i]);
        // Each slot's signal box is set to the file's row for that slot before its chart channels
        // are set up from the slot's checkbox and label.
        m_window.SetupSlotChannels(slot, ui.SCC[i], true, ui.SC[i]);
    }
    // 3.
    m_window.Disable_control();
    {
        // The blocker stops PLAYBACKBARChange from moving the chart while the range and value are
        // reset. std::max keeps the range valid when the total is 0, giving 1..1.
        const QSignalBlocker quiet(ui.PLAYBACKBAR);
        ui.PLAYBACKBAR->setEnabled(true);
        ui.PLAYBACKBAR->setRange(1, std::max(1, m_load.TrendFileSampleTotal));
        ui.PLAYBACKBAR->setValue(1);
    }
    // Until the bar moves, the readout shows the sample total and not the position.
    ui.POSREADOUT->setValue(m_load.TrendFileSampleTotal);
    return m_load.startPlot(m_fileName);
}

bool TrenderPlayback::finishPlot(bool plotted)
{
    TrenderLayout &ui = m_window.controls();
    const bool playbackOnly = m_session.polling().TrendPlaybackOnly;
    plotted = m_load.finishPlot(plotted);
    // The first view's bounds become the file's X limits. The step checks and PlaybackWindowStart
    // rely on them.
    if (const std::optional<TrendFileView> view = m_load.firstView()) {
        m_state.TrendFileXMin = view->minimum;
        m_state.TrendFileXMax = view->maximum;
    }
    m_window.Enable_control();
    // 4.
    if (!playbackOnly) {
        ui.CLEAR1->setEnabled(true);
        ui.CustRate->setEnabled(true);
        ui.SampleBox->setEnabled(true);
    }
    // 5.
    m_window.UpdateYAxisRange(false);
    // Only a successful plot changes the visible X range; the chart is repainted either way.
    if (plotted)
        ui.OSC1->model().setXRange(m_state.TrendFileXMin, m_state.TrendFileXMax);
    ui.OSC1->update();
    return plotted;
}

// ---- Moving through the data -------------------------------------------------------------------

void TrenderPlayback::scrollBy(TDateTime days)
{
    m_window.controls().OSC1->model().scrollX(days);
}

bool TrenderPlayback::stepBackAllowed() const
{
    // Going back is allowed by comparing the chart's current left edge with the file's first time.
    // Going forward compares the right edge with the file's end time.
    return CanStepBack(m_window.chartRules().TrendFileLoaded, m_window.controls().OSC1->model().xAxis().minimum,
                       m_state.TrendFileXMin);
}

bool TrenderPlayback::stepForwardAllowed() const
{
    return CanStepForward(m_window.chartRules().TrendFileLoaded, m_window.controls().OSC1->model().xAxis().maximum,
                          m_load.TrendFileEndTime);
}

void TrenderPlayback::FASTREVERSE()
{
    if (stepBackAllowed())
        scrollBy(-kPlaybackFastStep);
}

void TrenderPlayback::REVNORMAL()
{
    if (stepBackAllowed())
        scrollBy(-kPlaybackStep);
}

void TrenderPlayback::FWDNORMAL()
{
    if (stepForwardAllowed())
        scrollBy(kPlaybackStep);
}

void TrenderPlayback::FASTFORWARD()
{
    if (stepForwardAllowed())
        scrollBy(kPlaybackFastStep);
}

void TrenderPlayback::AUTOMATIC()
{
    // A toggle: one button both starts and stops automatic playback.
    m_state.AutoPlaybackOn = !m_state.AutoPlaybackOn;
    setAutomaticControls(m_state.AutoPlaybackOn);
}

void TrenderPlayback::setAutomaticControls(bool running)
{
    TrenderLayout &ui = m_window.controls();
    for (int i = 0; i < kTrendSlotCount; ++i) {
        ui.SC[size_t(i)]->setEnabled(!running);
        ui.SCC[size_t(i)]->setEnabled(!running);
    }
    // The interval follows the speed bar from the start, so the first tick already runs at
    // playback speed.
    ui.Timer1->setInterval(AutoPlaybackInterval(ui.Speedbar->value()));
    ui.Speedbar->setEnabled(running);
    m_window.EnablePlaybackButtons(!running);
    // The rewind button stops a running playback.
    if (running)
        ui.HOMEStartPoint1->setEnabled(true);
    ui.PLAYBACKBAR->setEnabled(!running);
}

void TrenderPlayback::PLAYBACKBARChange()
{
    TrenderLayout &ui = m_window.controls();
    const int total = m_load.TrendFileSampleTotal;
    // With no file loaded or a total of 0, the bar is reset to 0 without triggering this handler
    // again.
    if (total <= 0 || !m_window.chartRules().TrendFileLoaded) {
        const QSignalBlocker quiet(ui.PLAYBACKBAR);
        ui.PLAYBACKBAR->setValue(0);
        return;
    }
    const int position = ui.PLAYBACKBAR->value();
    ui.POSREADOUT->setValue(position);
    // The bar position in 1..total picks a start time between the file's minimum and its end. The
    // chart then shows TrendTimeSpan from that start.
    const TDateTime start = PlaybackWindowStart(m_state.TrendFileXMin, m_load.TrendFileEndTime, total, position);
    ui.OSC1->model().setXRange(start, start + m_window.oscilUnit().TrendTimeSpan);
}

int TrenderPlayback::visiblePlaybackSignals() const
{
    const TrenderLayout &ui = m_window.controls();
    int visible = 0;
    for (int i = 0; i < kTrendSlotCount; ++i) {
        // A slot counts as visible only when a signal past the box's first entry is chosen and its
        // checkbox is ticked.
        if (ui.Signal[size_t(i)]->currentIndex() > 0 && ui.SCC[size_t(i)]->isChecked())
            ++visible;
    }
    return visible;
}

void TrenderPlayback::Timer1Timer()
{
    // A tick that fails leaves the rest of it undone; the next tick tries again.
    try {
        TrenderLayout &ui = m_window.controls();
        StripChartModel &chart = ui.OSC1->model();
        // 1.
        const TDateTime now = m_now();
        ui.Timedisplay->setText(RecorderClockText(now));
        ui.Datedisplay->setText(RecorderDateText(now));
        // 2.
        const QString hint = RecorderModeHint(chart.mode());
        // The hint is written only when it differs, so an unchanged hint is not set again on every
        // tick.
        if (chart.modeHint(chart.mode()) != hint)
            chart.setModeHint(chart.mode(), hint);
        // 3.
        const int visible = visiblePlaybackSignals();
        const int speedInterval = AutoPlaybackInterval(ui.Speedbar->value());
        // The interval is chosen again on each tick: the speed bar's interval during automatic
        // playback, otherwise kRecorderClockInterval.
        ui.Timer1->setInterval(m_state.AutoPlaybackOn ? speedInterval : kRecorderClockInterval);
        if (m_state.AutoPlaybackOn) {
            if (visible == 0) {
                // 4.
                ui.Timer1->stop();
                m_prompt.warn(QLatin1String(TrendPlaybackText::NoSignals));
                ui.Timer1->start();
                // Ended as the rewind button ends it, so the step buttons come back with the rest.
                m_window.HOME();
                ui.Timer1->setInterval(kRecorderClockInterval);
            } else if (PlaybackAtEnd(chart.xAxis().maximum, m_load.TrendFileEndTime)) {
                // 5. The end of the data ends the playback.
                m_window.HOME();
            } else {
                // Each tick during automatic playback scrolls one normal step forward.
                scrollBy(kPlaybackStep);
            }
        }
        // 6. and 7.
        tickIndicators();
    } catch (const std::exception &) {
    }
}

void TrenderPlayback::tickIndicators()
{
    TrenderLayout &ui = m_window.controls();
    // TickIndicators gets the current phases and returns the new LED states and phases. The phases
    // are stored back for the next tick.
    const TrendIndicatorTick tick = TickIndicators(TriggerArmed, TriggerLedPhase, m_window.oscilUnit().TriggerChannel,
                                                   m_window.recorder().TrendRecording, RecordLedPhase);
    ui.TRGLED->setLit(tick.triggerLed);
    TriggerLedPhase = tick.triggerPhase;
    // Only the swatch of hiddenOutlineSlot loses its outline this tick; the other swatches are
    // outlined.
    for (int slot = 1; slot <= kTrendSlotCount; ++slot)
        ui.SIGCOLOR[size_t(slot - 1)]->setOutlined(slot != tick.hiddenOutlineSlot);
    ui.RECORDLED->setLit(tick.recordLed);
    RecordLedPhase = tick.recordPhase;
}

void TrenderPlayback::ShowLoadWindow()
{
    if (TLoadTrendWindow *window = loadWindow())
        window->ShowLoadWindow();
}

void TrenderPlayback::HideLoadWindow()
{
    if (TLoadTrendWindow *window = loadWindow())
        window->HideLoadWindow();
}

TLoadTrendWindow *TrenderPlayback::loadWindow()
{
    // A finder, when set, supplies the window. Otherwise one window is created on first use with
    // the trend window as its Qt parent.
    if (m_findLoadWindow)
        return m_findLoadWindow();
    if (!m_ownLoadWindow)
        m_ownLoadWindow = new TLoadTrendWindow(&m_window);
    return m_ownLoadWindow;
}

void TrenderPlayback::disableForLoad()
{
    TrenderLayout &ui = m_window.controls();
    // Disabling the Trigger group box also disables the controls inside it.
    for (QWidget *control : std::initializer_list<QWidget *>{ui.CustRate, ui.PlayBack1, ui.Print1, ui.SampleBox,
                                                            ui.SaveRecord1, ui.Speedbar, ui.Trigger1, ui.RealVal})
        control->setEnabled(false);
    m_window.EnableChartModeButtons(false);
    ui.CopytoClipboard1->setEnabled(false);
    // Every scale label shows the "no value" text until a plot writes new values.
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        m_window.chartRules().setScaleLabel(slot, QLatin1String(TrendChartText::NoValue));
}

void TrenderPlayback::enableAfterLoad()
{
    TrenderLayout &ui = m_window.controls();
    ui.CopytoClipboard1->setEnabled(true);
    ui.PlayBack1->setEnabled(true);
    ui.Print1->setEnabled(true);
    ui.RealVal->setEnabled(true);
    m_window.EnableChartModeButtons(true);
    // In a playback-only session, the trigger, rate and recording controls keep the state the load
    // left them in.
    if (!m_session.polling().TrendPlaybackOnly) {
        ui.CustRate->setEnabled(true);
        ui.SampleBox->setEnabled(true);
        ui.Trigger1->setEnabled(true);
        const bool recording = m_window.recorder().TrendRecording;
        ui.Recording_Off1->setEnabled(recording);
        ui.Recording1->setEnabled(!recording);
        m_window.EnableLongTermControls(!recording);
        // Save and copy are available only when nothing is being recorded.
        if (!recording) {
            ui.CopytoClipboard1->setEnabled(true);
            ui.SaveRecord1->setEnabled(true);
        }
    }
    ui.MainPageControl->setCurrentIndex(0);
}

// ---- What the loader sends, what it asks --------------------------------------------------------------------------

void TrenderPlayback::setLoadProgress(int percent)
{
    // Non-interactive loads show no progress.
    if (!m_interactiveLoad)
        return;
    if (TLoadTrendWindow *window = loadWindow())
        window->setProgress(percent);
}

void TrenderPlayback::switchOnAutomaticScaling()
{
    TrenderLayout &ui = m_window.controls();
    ui.AutoScaleCheckBox->setChecked(true);
    ui.MaxScaleAdjust->setChecked(true);
    ui.MinScaleAdjust->setChecked(true);
}

void TrenderPlayback::RefillTrendSignalBoxes()
{
    TrenderLayout &ui = m_window.controls();
    // The six signal boxes are copied into a list for the filler. They go back to their first
    // entry only when the filler returns more than zero, but the chart settings are sent in every
    // case.
    const QList<QComboBox *> boxes(ui.Signal.begin(), ui.Signal.end());
    if (FillSignalComboBoxes(boxes, false, m_prompt) > 0) {
        for (QComboBox *box : boxes)
            box->setCurrentIndex(0);
    }
    m_window.sendChartSettings();
}

bool TrenderPlayback::offerSaveBeforeReplace()
{
    return m_window.hooks().offerSaveBeforeReplace();
}

std::optional<TrendOnlineDrive> TrenderPlayback::onlineDrive() const
{
    const LinkState &link = m_session.linkState();
    // Offline, there is no online drive, so the loader gets nullopt.
    if (!link.DriveOnline)
        return std::nullopt;
    // Going online selects the drive's version and model; the scan's figures stay the drive's
    // after a recording switched the selection away from them.
    const DriveState &drive = driveState();
    TrendOnlineDrive online;
    // The scanned software number is used when it is 0 or more, and the scanned model code when it
    // is above 0. Otherwise the drive state's selected values are used.
    online.softwareNumber = link.ScannedSoftwareNumber >= 0 ? link.ScannedSoftwareNumber : drive.SelectedFlashNo;
    online.modelCode = link.ScannedModelCode > 0 ? link.ScannedModelCode : drive.DriveModelCode;
    return online;
}

} // namespace q740
