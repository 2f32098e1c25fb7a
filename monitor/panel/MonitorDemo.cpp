/*
 * Runs the panel's demonstration through an IMonitorDemoView: DemoModeClick toggles it,
 * DemoTimerTimer draws one meter per tick and cycles m_slot from 1 to 4, and Stop zeroes the
 * meters.
 */
#include "monitor/panel/MonitorDemo.h"

#include "model/DriveItems.h"
#include "model/Maxima.h"
#include "model/SignalValues.h"
#include "model/VarDriveState.h"

namespace q740 {

int MonitorDemo::DemoRow(int Meter)
{
    static const TDependencyIndex kIdentities[kMeterCount] = {deiDemoMode1, deiDemoMode2, deiDemoMode3, deiDemoMode4};
    // The array index is Meter - 1, so only 1..kMeterCount is looked up; any other meter gives -1,
    // the same as an unbound identity.
    if (Meter < 1 || Meter > kMeterCount)
        return -1;
    return Tables().BoundRow(kIdentities[Meter - 1]);
}

void MonitorDemo::DemoModeClick()
{
    SelectMaximaSlot(Tables().MaximaTable, 1);
    ResetCurrentMaxima();
    m_view.ClearUnitTexts();
    m_slot = 1;
    // A running timer means this click is the toggle off.
    if (m_view.DemoTimerActive()) {
        // "Monitor Off" ends it and leaves the boxes disabled; this command gives them back.
        m_view.StopMonitoring();
        m_view.SetSignalBoxesEnabled(true);
        return;
    }
    if (m_view.LoopRunning())
        m_view.StopMonitoring();
    m_view.StartDemoTimer();
    m_running = true;
    for (int n = 1; n <= kMeterCount; ++n) {
        const int row = DemoRow(n);
        // An unbound row, or one no item is tagged with, leaves the box on item 0.
        if (row < 0 || !m_view.SelectSignal(n, row))
            m_view.SelectSignalItem(n, 0);
    }
}

void MonitorDemo::DemoTimerTimer()
{
    m_view.SetSignalBoxesEnabled(false);
    const int meter = m_slot;
    const int row = DemoRow(meter);
    if (m_view.SignalIsSelected(meter) && row >= 0) {
        PrmTable &table = Tables().MonitorTable;
        m_view.SetUnitText(meter, GetSignalUnitText(table, row, false));
        PreparedSignal prepared = LoadSignalValue(table, row, true);
        m_view.StopDemoTimer();
        m_view.UpdateMeter(meter, prepared);
    }
    // The slot advances even when no value was drawn: 4 % 4 + 1 wraps to 1, and 2 % 4 + 1 gives 3.
    m_slot = m_slot % kMeterCount + 1;
    m_view.StartDemoTimer();
}

void MonitorDemo::Stop()
{
    m_running = false;
    m_view.StopDemoTimer();
    m_view.ResetAllGauges();
    m_view.SetSignalBoxesEnabled(false);
}

} // namespace q740
