#pragma once

// The monitor report and the status report in the report benchmark: the fill from a sample
// window and the layout, timed over several rounds (target: under 0.1 s each). Returns 0, or 1
// when a layout failed.
int windowReportCases();
