#pragma once

// The PLC report of a full 80-rung ladder in the report benchmark: the fill with the ladder pages
// drawn and the layout (target under 0.3 s), then the PDF (target under 1 s). Returns 0, or 1 when
// a step failed.
int plcReportCase();
