#pragma once

// The monitor report, the status report and the trend report in the report benchmark: the fill
// from a sample window and the layout, timed over several rounds (target: under 0.1 s each; the
// trend report with its chart picture under 0.2 s). Returns 0, or 1 when a layout failed.
int windowReportCases();
