#pragma once

// The tables the benchmarks that read signals need: built once, with the monitoring units.

#include "BenchServices.h"
#include "model/TableBuildSequence.h"
#include "monitor/units/MonitoringUnits.h"

#include <cstdio>

namespace q740::bench {

// Builds the tables and fills the monitoring units; false, with a message naming program, when
// the table build fails.
inline bool buildMonitoringTables(const char *program, MonitoringUnitsState &units)
{
    PrintingPrompt prompt(program);
    if (!InitializeTableBuilder(prompt)) {
        std::fprintf(stderr, "%s: table build: %s\n", program, qPrintable(LastTableBuildError()));
        return false;
    }
    InitializeMonitoringUnits(units);
    return true;
}

} // namespace q740::bench
