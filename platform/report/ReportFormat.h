#pragma once

#include "platform/report/ReportOutcome.h"

#include <QList>
#include <QString>

namespace q740 {

// The formats a report can be exported to, in the order their buttons stand.
enum class ReportFormat { Pdf, Xls, Rtf, Html, Jpg, Gif, Bmp, Tiff };

// What the export dialog needs to know of a format. The spreadsheet keeps its button caption
// "XLS" but is written as .xlsx.
struct ReportFormatInfo
{
    ReportFormat format = ReportFormat::Pdf;
    QString caption; // the button's caption
    QString filter;  // for the save dialog, in the prompt service's form
    QString suffix;  // without its dot
    bool picture = false; // one image file per page, with resolution (and JPG quality) options

    static ReportFormatInfo of(ReportFormat format);
    static QList<ReportFormat> all();
};

// The commands of a report's export buttons, one a format: each exports in its format.
class ReportFormatClicks
{
public:
    virtual ReportOutcome exportClick(ReportFormat format) = 0;
    ReportOutcome PDFClick() { return exportClick(ReportFormat::Pdf); }
    ReportOutcome XLSClick() { return exportClick(ReportFormat::Xls); }
    ReportOutcome RTFClick() { return exportClick(ReportFormat::Rtf); }
    ReportOutcome HTMLClick() { return exportClick(ReportFormat::Html); }
    ReportOutcome JPGClick() { return exportClick(ReportFormat::Jpg); }
    ReportOutcome GIFClick() { return exportClick(ReportFormat::Gif); }
    ReportOutcome BMPClick() { return exportClick(ReportFormat::Bmp); }
    ReportOutcome TIFFClick() { return exportClick(ReportFormat::Tiff); }

protected:
    ~ReportFormatClicks() = default;
};

} // namespace q740
