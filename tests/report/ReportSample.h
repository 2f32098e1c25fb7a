#pragma once

#include "platform/report/ReportDocument.h"

#include <QStringList>

namespace q740::test {

// Report descriptions for tests, the benchmark and the gallery: a parameter list with a title
// block, a column header, heading rows, red bold markers, every second line shaded, a footer with
// the page count, and optional free pages with a picture.
struct ReportSample
{
    // rows: data rows (a heading row comes before every groupSize rows and counts as a row too).
    static ReportDocument parameterList(int rows, int freePages = 0, int groupSize = 12);
    // A picture of size w x h: left half blue, right half orange, a black border.
    static QImage testPicture(int w, int h);
    // The cell texts of the sample's rows, by column key.
    static QStringList keys();
};

} // namespace q740::test
