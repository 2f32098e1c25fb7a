#include "monitor/MonitoringUnits.h"

MonitoringUnitsState &monitoringUnits()
{
    static MonitoringUnitsState state;
    return state;
}

void InitializeMonitoringUnits()
{
    MonitoringUnitsState &units = monitoringUnits();
    units.Status = StatusUnitState();
    units.Status.NodeIndex = 0;
    units.Status.KeypadHandOver = 0;
    units.Status.HistoryIdle = true;
    units.Panel = PanelUnitState();
    units.Panel.LastFilledControlMode = 9;
    units.Panel.NodeIndex = 0;
    units.Panel.MonitorSlot = 0;
}
