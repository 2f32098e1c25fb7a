#pragma once

// The monitor panel as the setup file commands see it, recording what they apply; used by the
// setup file tests and the fuzz target of the reader.

#include "model/VarDriveState.h"
#include "monitor/panel/IMonitorSetupHost.h"
#include "monitor/panel/MonitorReadPlan.h"
#include "monitor/MonitoringUnits.h"

#include <vector>

namespace q740::test {

// Rows of the built-in monitor table.
namespace MonitorRow {
inline constexpr int NotUsed = 1;       // "NotUsd", older files' 0
inline constexpr int TerminalS1 = 24;   // "TrmS1", older files' 11 (as is Analog AI1)
inline constexpr int TerminalS2 = 25;   // "TrmS2", older files' 12 (as is Analog AI2)
inline constexpr int Frequency = 33;    // "OtpFrq", older files' 2 (as is Warning)
inline constexpr int Current = 34;      // "OtpCur", older files' 3
} // namespace MonitorRow

// The panel double: its signal boxes hold "NOT USED" and every monitored signal, as the window's.
class FakeSetupHost : public IMonitorSetupHost
{
public:
    // unit: the monitor panel's unit state the commands under test are given.
    explicit FakeSetupHost(const MonitorUnitState &unit) : m_unit(unit) {}

    struct AppliedKind
    {
        int meter;
        int kind;
        bool dialogShown; // ShowMeterDialog while it was applied
        bool operator==(const AppliedKind &) const = default;
    };

    void StopMonitoring() override { ++stops; }
    MonitorSetupSelection CurrentSetup() const override { return setup; }
    bool SelectSignal(int Meter, int Row) override
    {
        if (Row != MonitorRow::NotUsed && !IsMonitoredRow(Tables(), Row))
            return false;
        setup.SignalRows[std::size_t(Meter - 1)] = Row;
        return true;
    }
    void ApplyMeterKind(int Meter, int Kind) override
    {
        setup.MeterKinds[std::size_t(Meter - 1)] = Kind;
        applied.push_back({Meter, Kind, m_unit.ShowMeterDialog});
    }

    MonitorSetupSelection setup;
    std::vector<AppliedKind> applied;
    int stops = 0;

private:
    const MonitorUnitState &m_unit;
};

} // namespace q740::test
