/*
 * Puts every part of the monitoring record to its start state. Each part is first replaced by a
 * default-constructed object, so a repeated call drops any earlier values too; the lines after
 * each reset then set that part's listed fields to their start values. The trigger and sampler
 * parts keep their defaults.
 */
#include "monitor/units/MonitoringUnits.h"

void InitializeMonitoringUnits(MonitoringUnitsState &units)
{
    units.MoniSet = MeterSelectionUnitState();
    units.MoniSet.Meters.SelectedMeter = 1;
    units.MoniSet.Meters.MeterKind.fill(0);
    units.MoniSet.Meters.MeterLedColour.fill(0);
    units.MoniSet.Meters.MeterTimeSpan.fill(0);
    units.MoniSet.Meters.MeterTraceColour.fill(0);
    units.Status = StatusUnitState();
    units.Status.NodeIndex = 0;
    units.Status.KeypadHandOver = 0;
    units.Status.HistoryIdle = true;
    units.Panel = PanelUnitState();
    units.Panel.LastFilledControlMode = 9;
    units.Panel.NodeIndex = 0;
    units.Panel.MonitorSlot = 0;
    units.Monitor = MonitorUnitState();
    units.Monitor.LastFilledFlashNo = 1000;
    units.Monitor.ScaleMinimum = 0.0;
    units.Monitor.ScaleMaximum = 0.0;
    units.Monitor.NodeIndex.fill(0);
    units.Scl = ScalingUnitState();
    // Every custom scale maximum starts at the whole value 100, and none of the custom scales
    // starts active.
    units.Scl.CustomScaleMaximum.fill(Currency::fromWhole(100));
    units.Scl.CustomScaleActive.fill(false);
    units.Scl.ScaleMeter = 1;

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

    units.Sim = KeypadDemoState();
    units.Sim.SimMotorPoles = 4.0;
    units.AutoTune = AutoTuneUnitState();
    units.AutoTune.PollingEnabled = false;

    units.Trigger = TriggerUnitState();
    units.Sampler = SamplerUnitState();
}
