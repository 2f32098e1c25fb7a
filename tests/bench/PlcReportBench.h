#pragma once

// The PLC report of a full 80-rung ladder in the report benchmark: the fill and the layout (target
// under 0.1 s), then the PDF, which draws the ladder pages (target under 1 s), then its preview
// opened offscreen up to the first paint of its pages, and one Find in it (target under 0.1 s
// each). Returns 0, or 1 when a step failed.
int plcReportCase();
