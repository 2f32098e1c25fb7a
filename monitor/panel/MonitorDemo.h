#pragma once

// The monitor panel's demonstration: the meters show simulated values of the demonstration
// signals (the rows bound to deiDemoMode1..deiDemoMode4), one meter per tick of the window's
// 100 ms timer, so each meter changes every 400 ms. It runs offline and, started with its button,
// online too; it and the polling loop exclude each other, each stopping the other first.

#include "monitor/panel/MonitorMeters.h"

#include <QString>

namespace q740 {

// What the demonstration asks of the monitor window.
class IMonitorDemoView
{
public:
    virtual ~IMonitorDemoView() = default;

    // Chooses the item of meter n's signal box tagged with row; false when there is none.
    virtual bool SelectSignal(int Meter, int Row) = 0;
    // Chooses the item at index of meter n's signal box (0: "NOT USED").
    virtual void SelectSignalItem(int Meter, int Index) = 0;
    // Meter n's box shows a signal (an item after "NOT USED").
    virtual bool SignalIsSelected(int Meter) const = 0;
    virtual void SetSignalBoxesEnabled(bool Enabled) = 0;
    // Every gauge's dial text and unit label empty.
    virtual void ClearUnitTexts() = 0;
    // Meter n's unit label.
    virtual void SetUnitText(int Meter, const QString &Text) = 0;
    virtual void UpdateMeter(int Meter, PreparedSignal &Prepared) = 0;
    virtual void ResetAllGauges() = 0;
    // The window's demonstration timer.
    virtual void StartDemoTimer() = 0;
    virtual void StopDemoTimer() = 0;
    virtual bool DemoTimerActive() const = 0;
    // The polling loop and its "Monitor Off".
    virtual bool LoopRunning() const = 0;
    virtual void StopMonitoring() = 0;
};

class MonitorDemo
{
public:
    static constexpr int kIntervalMs = 100;

    explicit MonitorDemo(IMonitorDemoView &view) : m_view(view) {}

    // Shown in the status bar; cleared each time the window is shown.
    bool Running() const { return m_running; }
    void ClearRunning() { m_running = false; }
    // The meter of the next tick (1 to 4).
    int DemoSlot() const { return m_slot; }

    // "Demo On/Off" and "Demo Mode": starts the demonstration, or stops one that runs.
    void DemoModeClick();
    // One tick: the meter DemoSlot shows a new simulated value of its signal.
    void DemoTimerTimer();
    // "Monitor Off" (and whatever else stops it) while the timer runs: the meters back to 0 and
    // the signal boxes left disabled.
    void Stop();

    // The MonitorTable row bound to deiDemoMode1..deiDemoMode4 for meter n; -1 when unbound.
    static int DemoRow(int Meter);

private:
    IMonitorDemoView &m_view;
    bool m_running = false;
    int m_slot = 1;
};

} // namespace q740
