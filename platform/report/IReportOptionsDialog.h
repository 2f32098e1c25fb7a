#pragma once

#include "platform/report/ReportFormat.h"

namespace q740 {

struct ReportOutputOptions;

// The format's options step of the export dialog: the page range for every format, resolution
// and quality for pictures. Edits options in place; false when the user cancelled.
class IReportOptionsDialog
{
public:
    virtual ~IReportOptionsDialog() = default;
    virtual bool edit(ReportFormat format, int pageCount, ReportOutputOptions &options) = 0;
};

} // namespace q740
