#pragma once

// The trend recorder's playback: opening a recording (the last one or a file from disk) with its
// progress window, plotting it, and the playback bar's buttons, slide bar and automatic playback,
// and the recorder's clock tick (time and date, chart hints, automatic playback, blinking
// indicators). The loading rules are TrendFileLoad's, the navigation rules TrendPlayback's; this
// class applies them to the recorder window's controls.

#include "foundation/KroShared.h"
#include "monitor/trend/TrendPlaybackState.h"
#include "monitor/trend/TrendFileLoad.h"
#include "monitor/trendfile/TrendFileReader.h"

#include <QObject>

#include <functional>

namespace q740 {

class DriveSession;
class IPrompt;
class TLoadTrendWindow;
class TTrender;

class TrenderPlayback : public QObject, public ITrendLoadHost
{
    Q_OBJECT

public:
    // The "Trend File" choice: 0 cancelled, 1 the last recording, 2 a file from disk.
    using SourceChooser = std::function<int()>;
    // The progress window (null: none is shown).
    using LoadWindowFinder = std::function<TLoadTrendWindow *()>;
    using Clock = std::function<TDateTime()>;

    TrenderPlayback(TTrender &window, DriveSession &session, IPrompt &prompt);
    ~TrenderPlayback() override;

    TrendFileLoad &loader() { return m_load; }
    // Automatic playback and the loaded recording's first view.
    TrendPlaybackState &state() { return m_state; }
    const TrendPlaybackState &state() const { return m_state; }
    // The source chooser (the program's "Trend File" dialog; a dialog of the window's own until set).
    void setSourceChooser(SourceChooser chooser) { m_chooseSource = std::move(chooser); }
    // The progress window (the program's; one of the window's own until set).
    void setLoadWindowFinder(LoadWindowFinder finder) { m_findLoadWindow = std::move(finder); }
    // The clock of the time and date display (the local wall clock unless replaced).
    void setClock(Clock clock) { m_now = std::move(clock); }

    // ---- Loading ----
    void PlaybackClick();
    // Loads FileName for playback, the file's lines read and plotted a few hundred at a time on
    // the event loop so that the window and its load window's Abort stay live; Interactive shows
    // the progress window and the selection messages. trendFileOpened tells the end; the window's
    // controls are enabled again on every path. A file asked for while one loads is not taken.
    void OpenTrendFile(const QString &FileName, bool Interactive);
    bool loading() const { return m_phase != LoadPhase::Idle; }
    void ShowLoadWindow();
    void HideLoadWindow();

    // ---- Moving through the data ----
    void FASTREVERSE();
    void REVNORMAL();
    void FWDNORMAL();
    void FASTFORWARD();
    void AUTOMATIC();
    void PLAYBACKBARChange();
    void Timer1Timer();

    // The trigger is tested each round (set by the recorder's run).
    bool TriggerArmed = false;
    bool TriggerLedPhase = false;
    bool RecordLedPhase = false;

signals:
    // The load OpenTrendFile started has ended: loaded, or refused, failed or aborted.
    void trendFileOpened(bool loaded);

public:
    // ---- ITrendLoadHost ----
    bool offerSaveBeforeReplace() override;

    // ---- What the loader sends ----
    void setLoadProgress(int percent);
    void switchOnAutomaticScaling();
    void RefillTrendSignalBoxes();
    // The drive online; nothing while offline (handed to the loader before it switches the
    // selection).
    std::optional<TrendOnlineDrive> onlineDrive() const;

private:
    enum class LoadPhase { Idle, Reading, Plotting };
    // Lines of the file each step of a load reads or plots before the event loop runs again.
    static constexpr int kLinesPerStep = 400;

    void scheduleLoadStep();
    void loadStep();
    // The file has been read (or the read failed): its times checked, the selection switched,
    // the plot started.
    void afterRead(bool read);
    // Prepares the chart and the controls and starts plotting the loaded file (false: nothing
    // to plot).
    bool beginPlot();
    // The plot has ended; false when it did not complete (the chart is then empty).
    bool finishPlot(bool plotted);
    void finishOpen(bool loaded);

    void scrollBy(TDateTime days);
    bool stepBackAllowed() const;
    bool stepForwardAllowed() const;
    // The value labels and On/Off boxes, the speed bar, the playback buttons and the slide bar
    // as automatic playback needs them (running: the manual ones off).
    void setAutomaticControls(bool running);
    // Step 2 and step 8 of opening a file.
    void disableForLoad();
    void enableAfterLoad();
    int visiblePlaybackSignals() const;
    void tickIndicators();
    TLoadTrendWindow *loadWindow();

    TTrender &m_window;
    DriveSession &m_session;
    IPrompt &m_prompt;
    TrendFileLoad m_load;
    TrendPlaybackState m_state;
    SourceChooser m_chooseSource;
    LoadWindowFinder m_findLoadWindow;
    TLoadTrendWindow *m_ownLoadWindow = nullptr;
    Clock m_now;
    bool m_interactiveLoad = false;
    QString m_fileName; // the file being loaded
    LoadPhase m_phase = LoadPhase::Idle;
    // What the load under way gives back when it does not complete: the description of the
    // recording on display and the window's caption.
    TrendFileResults m_shownBefore;
    QString m_captionBefore;
    bool m_captionChanged = false;
};

} // namespace q740
