/*
 * Maps each export format to its button caption, save-dialog filter, file suffix and whether it is
 * written as one picture per page, and lists the formats in button order.
 */
#include "platform/report/ReportFormat.h"

namespace q740 {

ReportFormatInfo ReportFormatInfo::of(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Pdf:
        // Only JPG, GIF, BMP and TIFF set the picture flag; the other four are document formats.
        return {format, QStringLiteral("PDF"), QStringLiteral("PDF file (*.pdf)"), QStringLiteral("pdf"), false};
    case ReportFormat::Xls:
        return {format, QStringLiteral("XLS"), QStringLiteral("Excel workbook (*.xlsx)"), QStringLiteral("xlsx"), false};
    case ReportFormat::Rtf:
        return {format, QStringLiteral("RTF"), QStringLiteral("Rich text file (*.rtf)"), QStringLiteral("rtf"), false};
    case ReportFormat::Html:
        return {format, QStringLiteral("HTM"), QStringLiteral("HTML file (*.htm *.html)"), QStringLiteral("htm"), false};
    case ReportFormat::Jpg:
        return {format, QStringLiteral("JPG"), QStringLiteral("JPEG picture (*.jpg *.jpeg)"), QStringLiteral("jpg"), true};
    case ReportFormat::Gif:
        return {format, QStringLiteral("GIF"), QStringLiteral("GIF picture (*.gif)"), QStringLiteral("gif"), true};
    case ReportFormat::Bmp:
        return {format, QStringLiteral("BMP"), QStringLiteral("Bitmap picture (*.bmp)"), QStringLiteral("bmp"), true};
    case ReportFormat::Tiff:
        return {format, QStringLiteral("TIFF"), QStringLiteral("TIFF picture (*.tif *.tiff)"), QStringLiteral("tif"), true};
    }
    // A value outside the enum falls through to a default-constructed info: Pdf with empty texts.
    return {};
}

QList<ReportFormat> ReportFormatInfo::all()
{
    // Same order as the enum, so a format's position in the list equals its underlying value.
    return {ReportFormat::Pdf, ReportFormat::Xls, ReportFormat::Rtf,  ReportFormat::Html,
            ReportFormat::Jpg, ReportFormat::Gif, ReportFormat::Bmp, ReportFormat::Tiff};
}

} // namespace q740
