#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportOutput.h"

#include <functional>

namespace q740 {

// Writes each page of the range as a picture painted on white by the page painter at the chosen
// resolution: JPG (at the chosen quality), BMP and TIFF through QImageWriter, GIF through giflib.
// Page 1 goes to the chosen name, page N to NAME_N.ext beside it. The files replace older ones
// only once every page is written.
class ReportPictureWriter
{
public:
    static ReportOutcome write(ReportFormat format, const LaidOutReport &report, const QString &fileName,
                               const ReportOutputOptions &options);
    // "/a/Report.jpg", 3 -> "/a/Report_3.jpg"; page 1 keeps the name.
    static QString pageFileName(const QString &fileName, int pageNumber);
    // The picture in the format's bytes; empty, with the reason in error, when it cannot be made
    // (writable: the formats the image writer can write).
    static QByteArray encode(ReportFormat format, const QImage &page, int quality, const QList<QByteArray> &writable,
                             QString *error);
    // The formats QImageWriter offers, or the options' stand-in (Qt always searches its own plugin
    // folder, so a missing plugin cannot be staged by changing the plugin path).
    static QList<QByteArray> writableFormats(const ReportOutputOptions &options);
};

} // namespace q740
