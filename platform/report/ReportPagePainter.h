#pragma once

#include "platform/report/LaidOutReport.h"

#include <QImage>

class QPainter;

namespace q740 {

// Draws laid-out pages on any painter: printer, PDF writer, preview, image. The painter's origin
// is the paper's top left corner and pixelsPerMm its scale, so every target gets the same page.
class ReportPagePainter
{
public:
    // highlightMm, when not empty, is marked over the page (a find match). A drawn picture goes
    // through raster when one is given, and reaches the painter as the pixels of its own
    // resolution (what files, printers and pictures carry): pass the same image for a run of
    // pages and they share its memory instead of each taking a fresh page-sized picture. Without
    // one, it is drawn straight onto the painter.
    static void paint(QPainter &painter, const LaidOutPage &page, double pixelsPerMm, const QRectF &highlightMm = {},
                      QImage *raster = nullptr);
    // One page on white at the given resolution.
    static QImage render(const LaidOutReport &report, int pageIndex, double dpi);
    // The same into the image given, which is reused when it already has the page's size and
    // format: a run of pages then paints into one buffer instead of mapping a new one per page.
    static void renderInto(QImage &image, const LaidOutReport &report, int pageIndex, double dpi);
};

} // namespace q740
