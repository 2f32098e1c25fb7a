#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutcome.h"

#include <QDateTime>
#include <QLocale>

namespace q740 {

struct ReportLayoutOptions
{
    QDateTime now;                     // [<Date>] and [<Time>]; invalid: the current time
    QLocale locale = QLocale::system(); // their short formats
};

struct ReportLayoutResult
{
    ReportOutcome outcome;
    LaidOutReport report;
};

// Lays a report description out into pages: texts measured at the layout resolution, cells
// wrapped, a row as tall as its tallest cell and never split (a row taller than the whole body
// starts a page and is cut at its end), column header on every band page, page footer at the
// bottom of each, then the free pages. Pages are counted first, so [TotalPages#] is known when
// the texts are drawn.
class ReportLayouter
{
public:
    static ReportLayoutResult layout(const ReportDocument &document, const ReportLayoutOptions &options = {});
};

} // namespace q740
