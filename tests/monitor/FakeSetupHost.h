#pragma once

// The monitor panel as the setup file commands see it: the setup it shows (handed to "Save"), and
// what the commands send back applied and recorded. Used by the setup file tests and the fuzz
// target of the reader.

#include "model/VarDriveState.h"
#include "monitor/panel/MonitorReadPlan.h"
#include "monitor/panel/MonitorSetupCommands.h"
#include "monitor/units/MonitoringUnits.h"

#include <QObject>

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
class FakeSetupHost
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

    // Applies what the commands send from now on, as the panel does.
    void attach(MonitorSetupCommands &commands)
    {
        QObject::connect(&commands, &MonitorSetupCommands::stopRequested, &commands, [this] { ++stops; });
        QObject::connect(&commands, &MonitorSetupCommands::signalRowsRead, &commands,
                         [this](const MonitorMeterValues &rows) {
                             for (int n = 1; n <= kMeterCount; ++n)
                                 selectSignal(n, rows[std::size_t(n - 1)]);
                         });
        QObject::connect(&commands, &MonitorSetupCommands::meterKindsRead, &commands,
                         [this](const MonitorMeterValues &kinds) {
                             for (int n = 1; n <= kMeterCount; ++n) {
                                 if (kinds[std::size_t(n - 1)] >= 0)
                                     applyMeterKind(n, kinds[std::size_t(n - 1)]);
                             }
                         });
    }
    // The box keeps its item when it has none tagged with Row.
    void selectSignal(int Meter, int Row)
    {
        if (Row != MonitorRow::NotUsed && !IsMonitoredRow(Tables(), Row))
            return;
        setup.SignalRows[std::size_t(Meter - 1)] = Row;
    }
    void applyMeterKind(int Meter, int Kind)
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
