/*
 * Builds fixed report data for the tests. The report header has three lines of text, a title, a
 * name and two flags. The monitor report has four meters over two nodes and that header. The
 * status report is made by StatusReportState::of from a status display with named lamps lit and
 * labels filled in. Each call builds a new value the same way.
 */
#pragma once

// The monitor panel and the diagnosis window as their reports read them, in a state a drive
// running a pump might show: shared by the report tests, the picture program and the benchmark.

#include "monitor/panel/MonitorReport.h"
#include "monitor/diagnosis/StatusReport.h"

namespace q740::test {

// By default the drive is online and no demo is running.
inline ReportHeader sampleReportHeader(bool driveOnline = true, bool demoRunning = false)
{
    return {{QStringLiteral("Pump station 3, line B"), QStringLiteral("Commissioned by the service team"),
             QStringLiteral("Motor 7.5 kW, 400 V")},
            QStringLiteral("Pump station"),
            QStringLiteral("J. Smith"),
            driveOnline,
            demoRunning};
}

inline MonitorReportState sampleMonitorReport(bool multiDrop = true)
{
    MonitorReportState state;
    state.Meters = {{
        {QStringLiteral("Output Frequency"), QStringLiteral("Node 001"), 48.5, 2, QStringLiteral("Hz")},
        {QStringLiteral("Output Voltage"), QStringLiteral("Node 001"), 385.2, 1, QStringLiteral("V")},
        {QStringLiteral("Output Current"), QStringLiteral("Node 002"), 12.34, 2, QStringLiteral("A")},
        {QStringLiteral("Motor Speed"), QStringLiteral("Node 002"), 1456.0, 0, QStringLiteral("rpm")},
    }};
    // multiDrop is passed through as given, and the meters name two nodes either way.
    state.MultiDrop = multiDrop;
    state.Header = sampleReportHeader();
    return state;
}

inline StatusReportState sampleStatusReport()
{
    StatusDisplay display;
    // Sets the lamp that StatusLedIndex finds for the name. Only the listed lamps are set true.
    const auto lit = [&display](const char *name) { display.Leds[std::size_t(StatusLedIndex(name))] = true; };
    for (const char *name : {"READY", "RUN", "FWD", "FREQAGREE", "SETFREQAGREE", "S1", "S3", "R1A"})
        lit(name);
    const auto label = [&display](const char *name, const char *text) {
        display.Labels[std::size_t(StatusLabelIndex(name))] = QString::fromLatin1(text);
    };
    label("U01", "50.00");
    label("U02", "49.98");
    label("U03", "12.4");
    label("U04", "385.2");
    label("U05", "562");
    label("U06", "6.10");
    label("U07", "1456");
    label("FLTCODE", "No Fault");
    label("FLT1", "oC - Over Current");
    label("FLT2", "ov - Over Voltage");
    label("FLT3", "No Fault");
    label("FLT4", "No Fault");
    // All four analog inputs and outputs get the same percent, volt and milliamp readings.
    for (const char *name : {"AI1_PCT", "AI2_PCT", "AO1_PCT", "AO2_PCT"})
        label(name, "83.3");
    for (const char *name : {"AI1_V", "AI2_V", "AO1_V", "AO2_V"})
        label(name, "8.33");
    for (const char *name : {"AI1_MA", "AI2_MA", "AO1_MA", "AO2_MA"})
        label(name, "17.33");
    return StatusReportState::of(display, sampleReportHeader());
}

} // namespace q740::test
