#pragma once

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

} // namespace q740
