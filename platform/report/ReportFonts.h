#pragma once

#include "platform/report/ReportDocument.h"

#include <QFont>

namespace q740 {

// Layout units: report positions are worked out at this fixed resolution, whatever draws them,
// so a report breaks its lines and pages the same way on screen, paper and in a PDF. At 2400 per
// inch a size in 96-per-inch pixels is a whole number of units (× 25).
namespace ReportUnits {
constexpr double kPerInch = 2400.0;
constexpr double kPerMm = kPerInch / 25.4;
constexpr double kPerPixel96 = kPerInch / 96.0;
inline double fromMm(double mm) { return mm * kPerMm; }
inline double toMm(double units) { return units / kPerMm; }
} // namespace ReportUnits

// The fonts reports are drawn with. The Windows families reports name are drawn with their
// metric-compatible Liberation twins; a family that resolves to anything else is refused rather
// than laid out with other widths.
class ReportFonts
{
public:
    // Registers the substitutions once per process (Arial, Times New Roman, Courier New).
    static void install();
    // The font in layout units for a report font (hinting off, so widths do not depend on the device).
    static QFont layoutFont(const ReportFont &font);
    // Empty when the family (or its twin) is installed; else why it cannot be used.
    static QString check(const QString &family);
};

} // namespace q740
