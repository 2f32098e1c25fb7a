#pragma once

// What the monitor panel's loop asks of its window: the meters' signal and node choices, the
// controls it enables, and the meters it draws. The window implements it; tests give a recording
// stand-in.

#include "monitor/panel/MonitorMeters.h"

#include <QString>

namespace q740 {

class IMonitorPanelView
{
public:
    virtual ~IMonitorPanelView() = default;

    // The MonitorTable row of meter n's signal (the tag of the chosen item; -1 with none chosen).
    virtual int GetNum(int Meter) const = 0;
    // The text of meter n's node box ("Node 007", or "No Network").
    virtual QString NodeText(int Meter) const = 0;
    virtual void SetSignalBoxesEnabled(bool Enabled) = 0;
    // The "&Keypad" menu item.
    virtual void SetKeypadMenuEnabled(bool Enabled) = 0;
    // The "Monitor" page of the selection pages comes to the front.
    virtual void ShowMonitorPage() = 0;
    // Every strip chart's time axis from now over its meter's span, with its title.
    virtual void SetChartTimeAxes() = 0;
    virtual void ResetAllGauges() = 0;
    // Each meter's unit label and gauge dial show the unit of its signal.
    virtual void ShowUnitTexts() = 0;
    // Meter n draws the prepared value.
    virtual void UpdateMeter(int Meter, PreparedSignal &Prepared) = 0;
    // The link is gone: the caption says offline and no meter shows a value as the drive's present
    // one. Called before anything is said about the loss.
    virtual void ShowLinkLost() = 0;
    // The demonstration (the panel's offline show of simulated values).
    virtual bool DemoRunning() const { return false; }
    virtual void StopDemo() {}
    // The window closes.
    virtual void CloseWindow() {}
};

} // namespace q740
