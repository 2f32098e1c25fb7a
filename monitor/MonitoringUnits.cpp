/*
 * Holds the one shared record of every monitoring unit's window state and puts the keypad, trend
 * recorder and trigger parts back to their start values.
 */
#include "monitor/MonitoringUnits.h"

MonitoringUnitsState &monitoringUnits()
{
    // A function-local static, created on the first call and shared by every caller after that.
    static MonitoringUnitsState state;
    return state;
}

void InitializeMonitoringUnits()
{
    MonitoringUnitsState &units = monitoringUnits();
    // Each part is first reset to a fresh default record, then its fields are set to the start
    // values. Only Panel, Oscil and Trigger are reset; the other units keep whatever they hold.
    units.Panel = PanelUnitState();
    units.Panel.LastFilledControlMode = 9;
    units.Panel.NodeIndex = 0;
    units.Panel.MonitorSlot = 0;

    units.Oscil = OscilUnitState();
    units.Oscil.PercentFactor = 100;
    units.Oscil.LastSignalVersionIndex = 9999;
    units.Oscil.SampleDivisor = 1;
    units.Oscil.SampleRateIndex = 0;
    units.Oscil.TrendTimeSpan = 0.000034722;
    units.Oscil.TriggerChannel = 0;
    units.Oscil.TriggerLevel = Currency();
    units.Oscil.TriggerOnFall = false;
    units.Oscil.TrendWindowReady = false;

    units.Trigger = TriggerUnitState();
}
