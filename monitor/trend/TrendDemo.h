#pragma once

// The trend recorder's demonstration: offline, every 100 ms the chart gets a sample at the time
// of the tick with simulated values of the demonstration signals (the monitor rows bound to
// deiDemoMode1..deiDemoMode4) in slots 1 to 4. It makes no request and is no client of the line
// scheduler: it runs only offline, when no trend loop is on the line. Its state is its timer's;
// the recorder's window treats a running demonstration as a run of the recorder.

#include "monitor/trend/TrendChartController.h"

#include <QString>

struct OscilUnitState;

namespace q740 {

class IPrompt;

namespace TrendDemoText {
inline constexpr const char *OnlyOffline = "Demo mode can only be used offline.";
} // namespace TrendDemoText

// What the demonstration asks of the trend recorder window.
class ITrendDemoView
{
public:
    virtual ~ITrendDemoView() = default;

    virtual bool DriveOnline() const = 0;
    // A trend file is shown for playback.
    virtual bool PlaybackLoaded() const = 0;
    // The shown file rewound to its start (HOME) and let go: no file is shown any more.
    virtual void UnloadPlayback() = 0;
    // "Trender Off", which also ends a running demonstration (TrendDemo::Stop).
    virtual void StopRecorder() = 0;
    // Chooses the item of slot n's signal box tagged with row; false when no item carries it.
    virtual bool SelectSignal(int Slot, int Row) = 0;
    // Chooses the item at index of slot n's signal box (0: "No Signal Selected").
    virtual void SelectSignalItem(int Slot, int Index) = 0;
    // The demonstration has replaced the signal selection (the window's show restores it).
    virtual void SetDemoSelectionActive() = 0;
    virtual bool DemoTimerActive() const = 0;
    virtual void StartDemoTimer() = 0;
    virtual void StopDemoTimer() = 0;
    // Slot n's chart channels from its selection, its On/Off box checked as it has a signal.
    virtual TrendSlotSetup PrepareDemoChannel(int Slot) = 0;
    // The special-scaling boxes of the six slots unchecked.
    virtual void ClearSpecialScaling() = 0;
    // The chart mode buttons, the playback buttons and the playback bar; disabled, nothing is
    // left to play back.
    virtual void SetDemoControlsEnabled(bool Enabled) = 0;
    // The window's first page ("Trender").
    virtual void ShowFirstPage() = 0;
};

class TrendDemo
{
public:
    static constexpr int kIntervalMs = 100;
    static constexpr int kDemoSlotCount = 4;

    // oscil: the trend recorder's unit state (the time span a fresh chart covers).
    TrendDemo(ITrendDemoView &view, TrendChartController &chart, IPrompt &prompt, const OscilUnitState &oscil);

    // "Demo On/Off" and "Demo Mode": refused online; offline a shown file is let go first, the
    // demonstration signals are selected and the demonstration starts, or stops when it runs.
    void DemoModeClick();
    // One tick: a sample at now, slots 1 to 4 plotted with simulated values.
    void DemoTimerTimer();
    // The demonstration's part of "Trender Off": the timer stopped, the chart mode and playback
    // controls back.
    void Stop();
    // Its timer runs.
    bool Running() const;

    // The MonitorTable row bound to deiDemoMode1..deiDemoMode4 for slot 1..4; -1 when unbound.
    static int DemoRow(int Slot);

private:
    ITrendDemoView &m_view;
    TrendChartController &m_chart;
    IPrompt &m_prompt;
    const OscilUnitState &m_oscil;
};

} // namespace q740
